// One input of the figure file fuzz target (fuzz/FigureFileFuzz.cpp), shared
// with the test that replays the kept inputs.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <wx/mstream.h>

#include "document/vxDoc.h"
#include "fileformat/vxDocIO.h"

// Loads the bytes after the first into a document holding one variable (the
// first byte odd: as a compressed file, even: plain); true unless a failed
// load changed the document.
inline bool FuzzOneFigureFile(const std::string& input, const std::filesystem::path& scratch)
{
    const bool compressed = !input.empty() && (static_cast<unsigned char>(input[0]) & 1) != 0;
    const std::filesystem::path path = scratch / (compressed ? "input.qv" : "input.xml");
    {
        std::ofstream out(path, std::ios::binary);
        if (!input.empty())
            out.write(input.data() + 1, static_cast<std::streamsize>(input.size() - 1));
    }
    vxDoc doc;
    doc.GetVariables().entries[u"k"] =
        vxVariable(SCName::ConstructText(u"k"), SymScalar::ConstructReal(SCReal(3.0)), true);
    doc.documentHeader = u"kept";
    std::string before;
    vxDocIO::WriteSnapshotText(doc, before);
    if (vxDocIO::LoadDocument(doc, wxString(path.string()), compressed))
        return true;
    std::string after;
    vxDocIO::WriteSnapshotText(doc, after);
    return before == after;
}

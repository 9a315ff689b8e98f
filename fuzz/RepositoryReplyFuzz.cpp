// Online library replies from outside: the parser never crashes, and a reply
// it refuses leaves no records. Bytes that the connection would refuse (a
// zero byte, invalid UTF-8) are skipped as it skips them. Seeds and kept
// inputs are in tests/gallery/reply_corpus, replayed by test_remote_gallery.
// The records hold bitmaps, so the toolkit starts as a GUI: run under
// xvfb-run.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <wx/app.h>
#include <wx/dataobj.h>
#include <wx/image.h>
#include <wx/log.h>

#include "gallery/vxGalleryReporter.h"
#include "gallery/vxRepositoryXMLParser.h"
#include "gallery/wxHTTPEx.h"

// The records' clipboard format, without the view that normally makes it.
wxDataFormat MakeXmlDataFormat() { return wxDataFormat("XML"); }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (!wxEntryStart(*argc, *argv)) {
        std::fprintf(stderr, "the toolkit did not start (no display?)\n");
        std::abort();
    }
    wxLog::SetLogLevel(wxLOG_FatalError);
    wxInitAllImageHandlers();
    SetGalleryReporter([](const wxString&, const wxString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!IsCleanUtf8(bytes))
        return 0;
    static vxRepositoryXMLParser parser;
    for (const int kind : {vxRepositoryXMLParser::kCategoryReply, vxRepositoryXMLParser::kFigureReply})
        if (!parser.Parse(wxString::FromUTF8(bytes), kind) && (!parser.Categories().empty() || !parser.Figures().empty())) {
            std::fprintf(stderr, "a refused reply left records\n");
            std::abort();
        }
    return 0;
}

// Small services of the document core: the compressed-file test of names and
// the file name kept by a save that fails.
#include <gtest/gtest.h>

#include <cstdio>

#include <wx/filename.h>
#include <wx/log.h>

#include "document/vxDoc.h"

namespace {

TEST(DocumentCore, OnlyXmlNamesAreUncompressed)
{
    const std::pair<const char*, bool> cases[] = {
        {"figure.xml", false}, {"FIGURE.XML", false}, {"a/b.Xml", false},
        {"figure.pen", true},  {"figure", true},      {"figure.xml.gz", true},
    };
    for (const auto& [path, compressed] : cases)
        EXPECT_EQ(vxDoc::IsCompressedFileName(path), compressed) << path;
}

TEST(DocumentCore, AFailedSaveKeepsTheFileName)
{
    vxDoc doc;
    const wxString old = wxFileName(wxFileName::GetTempDir(), "pl_old.pen").GetFullPath();
    doc.SetFilename(old, false);
    {
        wxLogNull quiet;
        EXPECT_FALSE(doc.OnSaveDocument("/nonexistent-folder-of-pentaline/new.pen"));
    }
    EXPECT_EQ(doc.GetFilename(), old);
    const wxString saved = wxFileName(wxFileName::GetTempDir(), "pl_saved.xml").GetFullPath();
    EXPECT_TRUE(doc.OnSaveDocument(saved));
    EXPECT_EQ(doc.GetFilename(), saved);
    std::remove(saved.ToStdString().c_str());
}

} // namespace

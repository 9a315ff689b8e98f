#pragma once
// A document's file and snapshot texts as UTF-8, and a text read into a
// document as opening a file reads it.
#include <gtest/gtest.h>

#include <string>

#include <wx/string.h>
#include <wx/strconv.h>

#include "document/vxDoc.h"
#include "fileformat/vxDocIO.h"

namespace filetext {

inline std::string Utf8(const std::string& utf16)
{
    return std::string(wxString(utf16.data(), wxMBConvUTF16LE(), utf16.size()).utf8_str());
}

inline std::string FileText(vxDoc& doc)
{
    std::string bytes;
    EXPECT_TRUE(vxDocIO::WriteFileText(doc, bytes));
    return Utf8(bytes);
}

inline std::string SnapshotText(vxDoc& doc)
{
    std::string bytes;
    EXPECT_TRUE(vxDocIO::WriteSnapshotText(doc, bytes));
    return Utf8(bytes);
}

inline void Open(vxDoc& into, const std::string& utf8)
{
    std::u16string text;
    for (wxUniChar c : wxString::FromUTF8(utf8))
        text += static_cast<char16_t>(c.GetValue());
    ASSERT_TRUE(vxDocIO::ReadText(into, text));
}

}  // namespace filetext

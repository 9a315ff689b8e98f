// Figure files that hold what no figure can are refused whole: a reference
// of the wrong kind, a line that is none, a number that is not finite, a
// picture claiming more pixels than any may have, more than the memory
// holds. The open fails with a message that says what, and the open figure
// and its history stay as they were. An element without its engine place
// takes the next free one.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <wx/image.h>
#include <zlib.h>

#include "FigureTextSupport.h"
#include "FileFormatTestSupport.h"
#include "document/vxDoc.h"
#include "document/vxDocXmlCommand.h"
#include "fileformat/vxDocIO.h"
#include "items/vxImageManager.h"
#include "numeric/s_line.h"
#include "toolkit/Base64.h"
#include "toolkit/WxText.h"

namespace {

std::string FileBytes(const std::string& utf8)
{
    const std::u16string text = ToU16String(wxString::FromUTF8(utf8));
    std::string bytes("\xFF\xFE", 2);
    bytes.reserve(2 + 2 * text.size());
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

// The saved text but for the file name the document took.
std::string SavedText(vxDoc& doc)
{
    std::string bytes;
    EXPECT_TRUE(vxDocIO::WriteFileText(doc, bytes));
    return std::regex_replace(Narrow(Utf16(bytes, 0)), std::regex(R"(<document name="[^"]*")"), "<document name=\"\"");
}

// A line, a point on it, two free points held at the distance t, and a
// picture of one pixel.
void MakeFigure(vxDoc& doc)
{
    FigureEngine& f = *doc.GetFigureEngine();
    const vxItemWeak line = doc.AddLineInfinite(s_line(s_vector(SCReal(0.0), SCReal(1.0)), SCReal(-1.0)), {});
    const vxItemWeak onLine = doc.AddPointItem(f.AddPoint(0.5, 1.0));
    doc.AddIncidence(onLine, line);
    const vxItemWeak a = doc.AddPointItem(f.AddPoint(2.0, 3.0));
    const vxItemWeak b = doc.AddPointItem(f.AddPoint(4.0, 3.5));
    doc.AddDistanceConstraint(a, b, vxValue::ConstructFromText(u"t", 0));
    doc.AddPictureFromImage(wxImage(1, 1));
}

// The PNG bytes with the size in their header changed (and its checksum
// made right again, so that only the size is wrong).
std::string ClaimingPng(std::string png, std::uint32_t width, std::uint32_t height)
{
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
    };
    put(16, width);
    put(20, height);
    put(29, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17)));
    return png;
}

std::string DecodeBase64(const std::string& text)
{
    std::size_t size = Base64DecodedSize(text.size());
    std::string bytes(size, '\0');
    EXPECT_TRUE(Base64Decode(wxString::FromAscii(text.c_str()), bytes.data(), &size));
    bytes.resize(size);
    return bytes;
}

// A document with a figure and a history of its own, opened into.
struct Target {
    vxDoc doc;
    std::string before;
    std::size_t steps = 0;
    Target()
    {
        FigureEngine& f = *doc.GetFigureEngine();
        doc.AddPointItem(f.AddPoint(-7.0, 1.5));
        doc.AddPointItem(f.AddPoint(1.0, -2.0));
        before = SavedText(doc);
        steps = CommandHistory(doc).GetCommands().size();
    }
    void ExpectUnchanged(const std::string& where)
    {
        EXPECT_EQ(SavedText(doc), before) << where;
        EXPECT_EQ(CommandHistory(doc).GetCommands().size(), steps) << where;
    }
};

} // namespace

TEST(RefusedFigures, WhatNoFigureHoldsRefusesTheWholeFileAndSaysWhat)
{
    vxDoc source;
    MakeFigure(source);
    const std::string text = SavedText(source);
    const std::smatch png = [&] {
        std::smatch m;
        EXPECT_TRUE(std::regex_search(text, m, std::regex(R"(<!\[CDATA\[([A-Za-z0-9+/=]+)\]\]>)")));
        return m;
    }();
    const std::string claimedPng = ClaimingPng(DecodeBase64(png[1]), 100000, 100000);
    const std::string claimed(Base64EncodeBytes(claimedPng.data(), static_cast<long>(claimedPng.size())).ToAscii());
    struct Case {
        const char* what;
        const char* pattern;
        std::string replacement;
        const char* message;
    };
    const Case cases[] = {
        {"an incidence whose point is the line", R"((<incidence[^>]* point=")1")", "$014\"", "as a point"},
        {"a line without a direction", R"( a="[^"]*" b="[^"]*")", " a=\"0\" b=\"1e308\"", "give no line"},
        {"a point at infinity", R"((<point name="B"[^>]* x=")[^"]*")", "$01inf\"", "not finite"},
        {"a label at no number", R"((<label[^>]* y=")[^"]*")", "$01-nan\"", "not finite"},
        {"a variable's value", R"((<variable name="t" value=")[^"]*")", "$01NaN\"", "not finite"},
        {"a value's variable", R"(variable-value = "[^"]*")", "variable-value = \"NaN\"", "not finite"},
        {"a picture claiming 100,000 x 100,000 pixels", R"(<!\[CDATA\[[A-Za-z0-9+/=]+\]\]>)",
         "<![CDATA[" + claimed + "]]>", "100000 x 100000"},
    };
    // The figure as written opens: what follows is refused for its one change.
    {
        Target target;
        ASSERT_TRUE(target.doc.OpenFigureBytes(FileBytes(text), "figure.xml"));
        ExpectNearlySameText(SavedText(target.doc), text, "the figure itself");
    }
    for (const Case& c : cases) {
        const std::string changed = std::regex_replace(text, std::regex(c.pattern), c.replacement,
                                                       std::regex_constants::format_first_only);
        ASSERT_NE(changed, text) << c.what;
        Target target;
        EXPECT_FALSE(target.doc.OpenFigureBytes(FileBytes(changed), "figure.xml")) << c.what;
        EXPECT_NE(target.doc.GetLastOpenError().utf8_string().find(c.message), std::string::npos)
            << c.what << ": " << target.doc.GetLastOpenError();
        target.ExpectUnchanged(c.what);
    }
}

// The open checks the whole text once, before anything is read: a text cut
// short, one broken near its end and a sound one whose root is no figure
// are refused, and the open figure and its history stay as they were.
TEST(RefusedFigures, TextNotSoundWholeOrNoFigureIsRefusedBeforeAnythingIsRead)
{
    vxDoc source;
    MakeFigure(source);
    const std::string text = SavedText(source);
    const std::size_t end = text.rfind("</");
    ASSERT_NE(end, std::string::npos);
    struct Case {
        const char* what;
        std::string changed;
    } cases[] = {
        {"cut in the middle", text.substr(0, text.size() / 2)},
        {"the last element broken", text.substr(0, end) + "</vx"},
        {"no figure at its root", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><figure>" + text.substr(text.find("<vx")) +
                                       "</figure>"},
    };
    for (const Case& c : cases) {
        Target target;
        EXPECT_FALSE(target.doc.OpenFigureBytes(FileBytes(c.changed), "figure.xml")) << c.what;
        EXPECT_FALSE(target.doc.GetLastOpenError().empty()) << c.what;
        target.ExpectUnchanged(c.what);
    }
    // The same text whole opens.
    Target target;
    ASSERT_TRUE(target.doc.OpenFigureBytes(FileBytes(text), "figure.xml"));
    ExpectNearlySameText(SavedText(target.doc), text, "the figure itself");
}

TEST(RefusedFigures, PictureBytesClaimingTooManyPixelsAreNeverDecoded)
{
    wxImage pixel(1, 1);
    std::string png;
    {
        vxDoc doc;
        MakeFigure(doc);
        std::smatch m;
        const std::string text = SavedText(doc);
        ASSERT_TRUE(std::regex_search(text, m, std::regex(R"(<!\[CDATA\[([A-Za-z0-9+/=]+)\]\]>)")));
        png = DecodeBase64(m[1]);
    }
    // At the cap a picture is taken; one pixel beyond it, in either
    // direction, it is refused with the size it claims.
    const struct {
        std::uint32_t width, height;
        bool taken;
    } sizes[] = {{1, 1, true}, {100000, 100000, false}, {16385, 1, false}, {1, 16385, false}};
    for (const auto& size : sizes) {
        const std::string bytes = ClaimingPng(png, size.width, size.height);
        wxString error;
        EXPECT_EQ(vxImageManager::CheckPictureSize(bytes.data(), bytes.size(), error), size.width <= 16384 && size.height <= 16384)
            << size.width << " x " << size.height;
        if (size.taken)
            continue;
        EXPECT_NE(error.utf8_string().find(std::to_string(size.width) + " x " + std::to_string(size.height)),
                  std::string::npos)
            << error;
        Target target;
        EXPECT_TRUE(target.doc.AddPictureFromData(bytes).expired());
        target.ExpectUnchanged("AddPictureFromData");
    }
    // The other headers the check reads: GIF, BMP, JPEG and TIFF.
    auto le16 = [](std::uint32_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
    auto le32 = [&](std::uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); };
    const std::string gif = "GIF89a" + le16(20000) + le16(3) + std::string(8, '\0');
    const std::string bmp = "BM" + std::string(16, '\0') + le32(5) + le32(static_cast<std::uint32_t>(-20000)) +
                            std::string(8, '\0');
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x4E\x20\x00\x05", 17) +
                             std::string(8, '\0');
    const std::string tiff = std::string("II*\0\x08\0\0\0", 8) + le16(2) + le16(256) + le16(3) + le32(1) +
                             le16(30000) + le16(0) + le16(257) + le16(4) + le32(1) + le32(7);
    for (const std::string& bytes : {gif, bmp, jpeg, tiff}) {
        wxString error;
        EXPECT_FALSE(vxImageManager::CheckPictureSize(bytes.data(), bytes.size(), error)) << bytes.substr(0, 4);
        EXPECT_FALSE(error.empty());
    }
}

TEST(RefusedFigures, ElementWithoutItsPlaceTakesTheNextFreeOne)
{
    vxDoc source;
    MakeFigure(source);
    const std::string text = SavedText(source);
    // Point B's place is 3: without it, it still takes 3, the one no
    // element holds, and nothing after it moves.
    const std::string unplaced =
        std::regex_replace(text, std::regex(R"((<point name="B"[^>]*) index="3")"), "$1",
                           std::regex_constants::format_first_only);
    ASSERT_NE(unplaced, text);
    vxDoc doc;
    ASSERT_TRUE(doc.OpenFigureBytes(FileBytes(unplaced), "figure.xml"));
    const std::string saved = SavedText(doc);
    ExpectNearlySameText(saved, text, "read without the place");
    vxDoc again;
    ASSERT_TRUE(again.OpenFigureBytes(FileBytes(saved), "figure.xml"));
    EXPECT_EQ(SavedText(again), saved);
}

namespace {

// Opens the file's bytes with budget MB of address space beyond what the
// process holds: 0 when the open failed, said why and kept the figure.
int OpenWithBoundedMemory(const std::string& bytes, rlim_t budget)
{
    Target target;
    long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    const rlim_t limit = static_cast<rlim_t>(pages) * 4096 + (budget << 20);
    const rlimit bound{limit, limit};
    if (pages == 0 || setrlimit(RLIMIT_AS, &bound) != 0)
        return 3;
    const bool opened = target.doc.OpenFigureBytes(bytes, "big.xml");
    const bool said = !target.doc.GetLastOpenError().empty();
    const bool same = SavedText(target.doc) == target.before;
    return opened ? 1 : !said ? 2 : !same ? 4 : 0;
}

} // namespace

// Run in a child process whose address space is bounded: the file's text
// fits the file cap, reading it does not fit the memory left.
TEST(RefusedFiguresDeathTest, FigureTooLargeForTheMemoryIsRefusedNotThrown)
{
    // A point whose name is 100 million characters: 200 MB of text, within
    // the 256 MB a figure file may have.
    const std::string name(100'000'000, 'n');
    std::string bytes = FileBytes("<?xml version=\"1.0\" encoding=\"UTF-16\"?><vx app=\"Pentaline\" version=\"3.0.35\">"
                                  "<document name=\"\" id=\"0\" type=\"geometry\" title=\"\"><point name=\"");
    bytes.reserve(bytes.size() + 2 * name.size() + 200);
    for (char c : name) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    const std::string tail = FileBytes("\" id=\"1\" index=\"0\" x=\"1\" y=\"2\" draw_index=\"0\"/></document></vx>");
    bytes += tail.substr(2);
    ASSERT_LE(bytes.size(), vxDoc::kMaxFigureFileBytes);
    GTEST_FLAG_SET(death_test_style, "fast");
    // Short of memory while the text is decoded, and later while it is read.
    for (const rlim_t budget : {rlim_t{250}, rlim_t{600}})
        EXPECT_EXIT(std::_Exit(OpenWithBoundedMemory(bytes, budget)), testing::ExitedWithCode(0), "") << budget << " MB";
}

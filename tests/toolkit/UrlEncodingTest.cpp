/*
 * Checks EncodeUrlForm against fixed tables and against Python's own unquoting. The random test
 * writes 500 encoded texts to a file, one per line, runs a script over it once and compares the
 * hex of each decoded line with the hex of the expected text's UTF-8.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include <wx/string.h>

#include "toolkit/UrlEncoding.h"
#include "toolkit/WxText.h"
#include "ToolkitTestSupport.h"

namespace {

// Gives two lower-case digits per byte, the form of Python's bytes.hex(), so U+00E9 reads "c3a9".
std::string Utf8Hex(const std::u16string& text)
{
    const wxString converted = ToWxString(text);
    const wxScopedCharBuffer utf8 = converted.utf8_str();
    std::ostringstream hex;
    for (std::size_t i = 0; i < utf8.length(); ++i) {
        static const char kDigits[] = "0123456789abcdef";
        // Where char is signed, a byte such as 0xC3 would be negative without this cast and would
        // index outside the digits.
        const auto byte = static_cast<unsigned char>(utf8.data()[i]);
        hex << kDigits[byte >> 4] << kDigits[byte & 15];
    }
    return hex.str();
}

std::u16string RandomText(std::mt19937& random)
{
    // No range holds surrogates, so each random text is well formed and comes back unchanged from
    // UTF-8.
    static const char32_t kRanges[][2] = {{0x20, 0x7E}, {0xC0, 0x17F}, {0x391, 0x3C9}, {0x20AC, 0x20AC},
                                          {0x2200, 0x22FF}, {0x1D400, 0x1D4FF}, {0x1F600, 0x1F64F}};
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> kind(0, 19);
    std::u16string text;
    for (int i = length(random); i > 0; --i) {
        const int k = kind(random);
        if (k == 0) {
            text += u"\r\n";
        } else if (k == 1) {
            text += u'\n';
        } else {
            // Here k runs from 2 to 19, which reaches all seven ranges; k = 16, for example, picks
            // range 16 % 7 = 2.
            const auto& range = kRanges[k % std::size(kRanges)];
            const char32_t c = std::uniform_int_distribution<char32_t>(range[0], range[1])(random);
            text += ToU16String(wxString(wxUniChar(static_cast<wxUint32>(c))));
        }
    }
    return text;
}

void ExpectEncodings(std::initializer_list<std::pair<std::u16string, std::u16string>> cases)
{
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(EncodeUrlForm(text), encoded);
}

// What unquoting gives back: a line feed arrives as CR LF.
std::u16string WithCrLf(const std::u16string& text)
{
    // An existing CR LF becomes CR CR LF, which matches the encoder: it escapes the CR by itself
    // and expands the line feed.
    std::u16string result;
    for (char16_t c : text) {
        if (c == u'\n')
            result += u'\r';
        result += c;
    }
    return result;
}

}  // namespace

TEST(UrlEncodingTest, AsciiFollowsTheFormEncodingTable)
{
    // The comparison is case-sensitive: ordinary escapes use lower-case digits, while a line feed
    // gives upper-case %0D%0A.
    ExpectEncodings({
        {u"", u""},
        {u"aZ09", u"aZ09"},
        {u"-@*_", u"-@*_"},
        {u" ", u"%20"},
        {u".", u"%2e"},
        {u"/", u"%2f"},
        {u"~", u"%7e"},
        {u"\t", u"%09"},
        {u"+", u"%2b"},
        {u"\n", u"%0D%0A"},
        {u"\r\n", u"%0d%0D%0A"},
        {u"a b&c=d", u"a%20b%26c%3dd"},
    });
}

TEST(UrlEncodingTest, CharactersOutsideAsciiBecomeTheirUtf8Escapes)
{
    // A surrogate pair gives one four-byte sequence. The lone 0xD800 has no UTF-8 form and is
    // encoded as U+FFFD, the bytes ef bf bd.
    ExpectEncodings({
        {u"\u00e9", u"%c3%a9"},
        {u"\u03b1", u"%ce%b1"},
        {u"\u20ac", u"%e2%82%ac"},
        {u"\U0001D49C", u"%f0%9d%92%9c"},
        {std::u16string(1, char16_t(0xD800)), u"%ef%bf%bd"},
        {u"x\u00e9y", u"x%c3%a9y"},
    });
}

TEST(UrlEncodingTest, PythonsUnquoteGivesRandomTextsBack)
{
    // The fixed seed repeats the same texts on each run, so the index in a failure message
    // identifies one.
    std::mt19937 random(PrintedSeed(3986, "UrlEncodingTest.PythonsUnquoteGivesRandomTextsBack"));
    TempFolder folder;
    std::vector<std::u16string> texts;
    std::string lines;
    for (int i = 0; i < 500; ++i) {
        texts.push_back(RandomText(random));
        // A newline can end each text because line breaks inside it are already escaped.
        lines += ToWxString(EncodeUrlForm(texts.back())).ToStdString() + "\n";
    }
    WriteBytes(folder.File("encoded"), lines);
    // Strict decoding makes malformed UTF-8 an error instead of replacing it. Printing hex keeps
    // decoded line breaks from splitting a result, and an empty text still gives its own line.
    WriteBytes(folder.File("unquote.py"),
               "import sys, urllib.parse\n"
               "for line in open(sys.argv[1], encoding='ascii'):\n"
               "    print(urllib.parse.unquote(line.rstrip('\\n'), errors='strict').encode('utf-8').hex())\n");
    const std::string output =
        RunCommand("python3 '" + folder.File("unquote.py") + "' '" + folder.File("encoded") + "'");
    std::istringstream decoded(output);
    std::string hex;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_TRUE(std::getline(decoded, hex)) << "python3 gave " << i << " lines";
        ASSERT_EQ(hex, Utf8Hex(WithCrLf(texts[i]))) << "text " << i;
    }
}

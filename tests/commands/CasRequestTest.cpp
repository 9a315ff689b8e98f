// One request of the command server without a socket: the reply bytes the
// client receives, the per-client notation of lists and names, the number
// texts, and the request element's dispatch with no document open.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "commands/vxCasReplyEncoding.h"
#include "commands/vxSocketRequestHandler.h"
#include "commands/vxSocketXMLHandler.h"

namespace {

wxString Chars(std::u32string_view text)
{
    wxString out;
    for (char32_t c : text)
        out += wxUniChar(static_cast<wxUint32>(c));
    return out;
}

const std::string kInvalidCharacters = "The requested value contains invalid characters.";

TEST(CasReplyEncoding, RepliesAreLatin1WithDoubledBackslashesOrTheInvalidCharactersText)
{
    const struct {
        const char* what;
        std::u32string_view reply;
        std::string bytes;
    } cases[] = {
        {"plain", U"Input updated", "Input updated"},
        {"every backslash doubled", U"D:\\data\\fig1.xml", "D:\\\\data\\\\fig1.xml"},
        {"e acute is one byte", U"caf\u00E9", "caf\xE9"},
        {"the last Latin-1 character", U"\u00FF", "\xFF"},
        {"a no-break space is a space", U"a\u00A0b", "a b"},
        {"alpha replaces the whole reply", U"[\u03B1,b]", kInvalidCharacters},
        {"beyond the basic plane too", U"x\U0001D400", kInvalidCharacters},
        {"the empty reply", U"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncodeCasReply(Chars(c.reply)), c.bytes) << c.what;
}

TEST(CasReplyEncoding, RequestsAreReadAsUtf8Only)
{
    wxString text;
    ASSERT_TRUE(DecodeCasRequest("caf\xC3\xA9 \xCE\xB1", text));
    EXPECT_EQ(text, Chars(U"caf\u00E9 \u03B1"));
    EXPECT_TRUE(DecodeCasRequest("", text));
    for (const std::string& bytes : {std::string("caf\xE9"), std::string("\xC3"), std::string("a\0b", 3),
                                    std::string("\xED\xA0\x80"), std::string("\xF8\x88\x80\x80\x80")})
        EXPECT_FALSE(DecodeCasRequest(bytes, text)) << bytes.size();
}

TEST(CasNotation, ListsAreBracketedPerClientAndQuotedWhenAsked)
{
    vxMapleSocketRequestHandler maple;
    vxMathMLSocketRequestHandler mathml;
    vxMathematicaSocketRequestHandler mathematica;
    const std::vector<wxString> two = {"/tmp/a.qv", "/tmp/b c.qv"};
    EXPECT_EQ(maple.FormatList({"x", "y"}, false), "[x,y]");
    EXPECT_EQ(mathematica.FormatList({"x", "y"}, false), "{x,y}");
    EXPECT_EQ(mathml.FormatList(two, true), "[\"/tmp/a.qv\",\"/tmp/b c.qv\"]");
    EXPECT_EQ(mathematica.FormatList(two, true), "{\"/tmp/a.qv\",\"/tmp/b c.qv\"}");
    EXPECT_EQ(maple.FormatList({"x"}, false), "[x]");
    EXPECT_EQ(maple.FormatList({}, true), "");
}

TEST(CasNotation, MapleNamesGoOutAsWordsAndComeBackAsLetters)
{
    vxMapleSocketRequestHandler maple;
    const struct {
        std::u32string_view name;
        const char* word;
    } out[] = {{U"\u03B11", "alpha1"}, {U"x", "x"}, {U"\u03C0", "Pi"}, {U"\u03A0", "pi"}, {U"\u03A7", "CHI"},
               {U"\u03C2", "sigma"},   {U"\u03A2", "Sigma"}, {U"\u03B8\u03B2", "thetabeta"}};
    for (const auto& c : out)
        EXPECT_EQ(maple.ToCasName(Chars(c.name)), c.word) << c.word;

    const struct {
        const char* word;
        std::u32string_view name;
    } back[] = {{"alpha", U"\u03B1"},          {"alpha1", U"alpha1"},          {"Pi", U"\u03C0"},
                {"pi", U"\u03A0"},             {"CHI", U"\u03A7"},             {"alpha[2]", U"\u03B1[2]"},
                {"theta[beta]", U"\u03B8[\u03B2]"}, {"x[alpha]", U"x[\u03B1]"}, {"b", U"b"},
                {"[", U"[]"},                  {"alpha[", U"\u03B1[]"}};
    for (const auto& c : back)
        EXPECT_EQ(maple.FromCasName(c.word), Chars(c.name)) << c.word;
    // The other clients keep names as they are.
    vxMathematicaSocketRequestHandler mathematica;
    vxMathMLSocketRequestHandler mathml;
    EXPECT_EQ(mathematica.FromCasName("alpha"), "alpha");
    EXPECT_EQ(mathml.ToCasName(Chars(U"\u03B1")), Chars(U"\u03B1"));
}

TEST(CasNumbers, SetInputTakesFiniteDecimalNumbersInFullWithAPoint)
{
    const struct {
        const char* text;
        bool taken;
        double value;
    } cases[] = {{"2.5", true, 2.5},     {"-3", true, -3},       {"+1e3", true, 1000}, {"0.000001", true, 1e-6},
                 {".5", true, 0.5},      {"2x", false, 0},       {"", false, 0},       {"nan", false, 0},
                 {"inf", false, 0},      {"-inf", false, 0},     {"1e400", false, 0},  {" 1", false, 0},
                 {"1 ", false, 0},       {"1,5", false, 0},      {"0x10", false, 0},   {"+-1", false, 0},
                 {"+", false, 0},        {"\xCE\xB1", false, 0}};
    for (const auto& c : cases) {
        double value = -99;
        EXPECT_EQ(ParseCasNumber(wxString::FromUTF8(c.text), value), c.taken) << c.text;
        if (c.taken) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
}

TEST(CasNumbers, InputsAreWrittenWithSixDecimalsAndAPointInAnyLocale)
{
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* locale : {"C", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, locale) == nullptr)
            continue;
        EXPECT_EQ(FormatCasNumber(2.5), "2.500000") << locale;
        EXPECT_EQ(FormatCasNumber(-1234567.0000004), "-1234567.000000") << locale;
        double value = 0;
        EXPECT_TRUE(ParseCasNumber("2.5", value) && value == 2.5) << locale;
        EXPECT_FALSE(ParseCasNumber("2,5", value)) << locale;
    }
    std::setlocale(LC_NUMERIC, before.c_str());
}

std::string Ask(const std::string& request)
{
    static const auto handler = std::make_shared<vxSocketXMLHandler>();
    return AnswerCasRequest(handler, request);
}

std::string Command(const std::string& source, const std::string& type, const std::string& attributes = "")
{
    return "<command source=\"" + source + "\" type=\"" + type + "\"" + attributes + "></command>";
}

// No document manager: every command answers its first text, for every
// client; requests the handler cannot read answer the transport's text.
TEST(CasRequests, WithoutDocumentsEachCommandAnswersItsFirstText)
{
    const struct {
        const char* type;
        const char* attributes;
        const char* reply;
    } cases[] = {
        {"Open File", " filename=\"/nonexistent/fig.qv\"", "Could not open File"},
        {"Save File As", " filename=\"/tmp/x.qv\"", "File could not be saved."},
        {"New File", "", "File could not be created."},
        {"Close File", "", "Could not close File"},
        {"Get Files", "", "No Files Found."},
        {"Get Image", " filename=\"/tmp/x.jpg\"", "Invalid XML."},
        {"Get Outputs", "", "No outputs found."},
        {"Get Output", " exprname=\"a\"", "Output not found."},
        {"Get Inputs", "", "No inputs found."},
        {"Get Input", " exprname=\"a\"", "Input not found."},
        {"Set Input", " exprname=\"a\" value=\"1\"", "Input not found."},
        {"Set Input", " exprname=\"a\" value=\"2x\"", "Invalid Input Value."},
        {"Set Input", " exprname=\"a\"", "Invalid Input Value."},
        {"Load XML", "", "Invalid XML."},
    };
    for (const char* source : {"Maple", "MathML", "Mathematica"})
        for (const auto& c : cases)
            EXPECT_EQ(Ask(Command(source, c.type, c.attributes)), c.reply) << source << " " << c.type;
}

TEST(CasRequests, UnknownSourcesTypesAndUnreadableRequestsAreRefused)
{
    const struct {
        const char* what;
        std::string request;
        const char* reply;
    } cases[] = {
        {"source in other letter case", Command("maple", "Get Files"), "Invalid Request"},
        {"type in other letter case", Command("Maple", "get files"), "Invalid Request"},
        {"no source", "<command type=\"Get Files\"></command>", "Invalid Request"},
        {"self-closed", "<command source=\"Maple\" type=\"Get Files\"/>", "No Files Found."},
        {"inside another element", "<r>" + Command("Maple", "Get Files") + "</r>", "No Files Found."},
        {"text around the element", "<command source=\"Maple\" type=\"Load XML\"> <![CDATA[x]]> </command>",
         "Invalid XML."},
        {"not XML", "hello </command>", "Invalid XML"},
        {"no command element", "<other/></command>", "Invalid XML"},
        {"empty", "", "Invalid XML"},
        {"a document type", "<!DOCTYPE command>" + Command("Maple", "Get Files"), "Invalid XML"},
        {"an entity from outside",
         "<!DOCTYPE c [<!ENTITY e SYSTEM \"/etc/passwd\">]><command source=\"Maple\" type=\"Get Files\">&e;"
         "</command>",
         "Invalid XML"},
        {"cut off after the start tag", "<command source=\"Maple\" type=\"Get Files\">", "Invalid XML"},
        {"bytes not UTF-8", "<command source=\"Maple\" type=\"Get Files\" x=\"\xE9\"></command>", "Invalid XML"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ask(c.request), c.reply) << c.what;
    std::string deep = "<command source=\"Maple\" type=\"Get Files\">";
    for (int i = 0; i < 5000; ++i)
        deep += "<a>";
    EXPECT_EQ(Ask(deep + "</command>"), "Invalid XML") << "deep nesting, never closed";
    std::string nested;
    for (int i = 0; i < 5000; ++i)
        nested += "<a>";
    nested += Command("Maple", "Get Files");
    for (int i = 0; i < 5000; ++i)
        nested += "</a>";
    EXPECT_EQ(Ask(nested), "Invalid XML") << "deeper than the parser's limit";
}

// The kept inputs of the fuzz target: each answers some reply and nothing
// crashes.
TEST(CasRequests, KeptFuzzInputsAreAnswered)
{
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PL_CAS_FUZZ_INPUTS)) {
        std::ifstream stream(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        EXPECT_FALSE(Ask(bytes).empty()) << entry.path();
        ++count;
    }
    EXPECT_GT(count, 0u);
}

} // namespace

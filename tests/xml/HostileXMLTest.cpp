// Documents built to hurt a parser. Each is read by the SAX layer (from bytes
// and, where it has one, from its text) and by the DOM parse; every one must
// end quickly with the expected result, and nothing outside the document
// (a local file, a remote resource) may reach a handler or the tree.

#include <optional>

#include <gtest/gtest.h>

#include "xml/XMLLimits.h"
#include "xml/XMLTestSupport.h"

namespace {

// Copies each char into one UTF-16 unit without decoding UTF-8, so it suits ASCII only. The length
// comes from the string, not from a terminator.
std::u16string Widen(const std::string& ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

// A count of zero gives an empty string.
std::string Repeat(const std::string& piece, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// The names k0, k1 and so on are all distinct, so a long list cannot fail as a repeated attribute
// and only the count is tested. A count of 2 gives <a k0="v" k1="v"/>.
std::string WithAttributes(std::size_t count)
{
    std::string text = "<a";
    for (std::size_t i = 0; i < count; ++i)
        text += " k" + std::to_string(i) + "=\"v\"";
    return text + "/>";
}

// The depth includes the root: Nested(2) is <a><a>x</a></a>. Every tag is closed, so the document
// is well formed and only its depth can make it fail.
std::string Nested(std::size_t depth)
{
    return Repeat("<a>", depth) + "x" + Repeat("</a>", depth);
}

// Each entity from l1 on refers ten times to the one before it, so l1 stands for 10 copies of "ha"
// and l9 for 10^9 copies, about two billion characters from a source of under a kilobyte.
const std::string kBillionLaughs =
    "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY l0 \"ha\">"
    "<!ENTITY l1 \"&l0;&l0;&l0;&l0;&l0;&l0;&l0;&l0;&l0;&l0;\">"
    "<!ENTITY l2 \"&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;\">"
    "<!ENTITY l3 \"&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;\">"
    "<!ENTITY l4 \"&l3;&l3;&l3;&l3;&l3;&l3;&l3;&l3;&l3;&l3;\">"
    "<!ENTITY l5 \"&l4;&l4;&l4;&l4;&l4;&l4;&l4;&l4;&l4;&l4;\">"
    "<!ENTITY l6 \"&l5;&l5;&l5;&l5;&l5;&l5;&l5;&l5;&l5;&l5;\">"
    "<!ENTITY l7 \"&l6;&l6;&l6;&l6;&l6;&l6;&l6;&l6;&l6;&l6;\">"
    "<!ENTITY l8 \"&l7;&l7;&l7;&l7;&l7;&l7;&l7;&l7;&l7;&l7;\">"
    "<!ENTITY l9 \"&l8;&l8;&l8;&l8;&l8;&l8;&l8;&l8;&l8;&l8;\">]><a>&l9;</a>";

// A row needs bytes or text. One with neither would make HostileCases dereference an empty
// optional when it fills in the text.
struct HostileCase {
    const char* what;
    // An empty string differs from nullopt here: the empty input row still calls ParseBuffer, with
    // size 0.
    std::optional<std::string> bytes;  // handed to ParseBuffer
    std::optional<std::u16string> text;  // handed to ParseString and to the DOM
    // One expectation serves the buffer, the string and the DOM parse alike.
    bool parses;
    // The row with the unknown declared encoding clears this, so its expectation is checked for
    // the bytes alone.
    bool alsoAsText = true;  // an ASCII buffer is also read as a string
};

std::vector<HostileCase> HostileCases()
{
    const std::u16string loneSurrogate = u"<a>x\xD800y</a>";
    const std::u16string swappedPair = u"<a>\xDE00\xD83D</a>";
    // The explicit length of 10 keeps what follows the NUL; without it the string would end after
    // "<a>x".
    const std::u16string nul(u"<a>x\0y</a>", 10);
    // Each cap has a pair of rows, one exactly at the limit that must parse and one just beyond
    // that must fail, so a limit that is off by one shows up.
    std::vector<HostileCase> cases = {
        {"billion laughs", kBillionLaughs, Widen(kBillionLaughs), false},
        {"external entity naming /etc/passwd",
         "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>", std::nullopt, false},
        {"external entity in an attribute default",
         "<!DOCTYPE a [<!ENTITY e SYSTEM \"/etc/passwd\"><!ATTLIST a k CDATA \"&e;\">]><a/>", std::nullopt, false},
        {"external parameter entity", "<!DOCTYPE a [<!ENTITY % p SYSTEM \"file:///etc/passwd\"> %p;]><a/>",
         std::nullopt, false},
        {"external DTD", "<!DOCTYPE a SYSTEM \"http://127.0.0.1:9/x.dtd\"><a/>", std::nullopt, false},
        {"public DTD of MathML", "<!DOCTYPE math PUBLIC \"-//W3C//DTD MathML 2.0//EN\" \"mathml2.dtd\"><math/>",
         std::nullopt, false},
        {"undeclared entity", "<a>&nbsp;</a>", std::nullopt, false},
        {"100,000 nested elements", Nested(100000), std::nullopt, false},
        {"one level beyond the cap", Nested(kMaxXMLElementDepth + 1), std::nullopt, false},
        {"nesting at the cap", Nested(kMaxXMLElementDepth), std::nullopt, true},
        {"50,000 attributes", WithAttributes(50000), std::nullopt, false},
        {"one attribute beyond the cap", WithAttributes(kMaxXMLAttributes + 1), std::nullopt, false},
        {"attributes at the cap", WithAttributes(kMaxXMLAttributes), std::nullopt, true},
        {"10 MB attribute value", "<a k=\"" + std::string(10'000'000, 'v') + "\"/>", std::nullopt, true},
        {"100,000 siblings", "<r>" + Repeat("<a/>", 100000) + "</r>", std::nullopt, true},
        {"XInclude is not processed",
         "<a xmlns:xi=\"http://www.w3.org/2001/XInclude\"><xi:include href=\"/etc/passwd\" parse=\"text\"/></a>",
         std::nullopt, true},
        {"schema location is not loaded",
         "<a xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:noNamespaceSchemaLocation=\"/etc/passwd\">x</a>",
         std::nullopt, true},
        {"cut in an attribute", "<a><b k=\"v", std::nullopt, false},
        {"cut in a CDATA section", "<a><![CDATA[xyz", std::nullopt, false},
        {"cut in a comment", "<a><!-- x", std::nullopt, false},
        {"mismatched end tag", "<a><b></a></b>", std::nullopt, false},
        {"two root elements", "<a/><a/>", std::nullopt, false},
        {"repeated attribute", "<a k=\"1\" k=\"2\"/>", std::nullopt, false},
        {"bad character reference", "<a>&#xD800;&#0;</a>", std::nullopt, false},
        {"huge character reference", "<a>&#99999999999999999999;</a>", std::nullopt, false},
        {"empty input", "", std::u16string(), false},
        {"text only", "just text", std::nullopt, false},
        {"invalid UTF-8", "<a>\xC3\x28</a>", std::nullopt, false},
        {"overlong UTF-8", "<a>\xC0\xBC</a>", std::nullopt, false},
        {"UTF-8 cut inside a character", "<a>\xE2\x82", std::nullopt, false},
        {"UTF-16 of odd byte count", std::string("<\0a\0/\0>\0\0", 9), std::nullopt, false},
        {"NUL in the text", std::string("<a>x\0y</a>", 10), nul, false},
        {"unknown declared encoding", "<?xml version=\"1.0\" encoding=\"X-NONE\"?><a/>", std::nullopt, false, false},
        {"lone surrogate", std::nullopt, loneSurrogate, false},
        {"swapped surrogate pair", std::nullopt, swappedPair, false},
    };
    for (HostileCase& c : cases) {
        // The test for a missing text comes first, so the surrogate rows, which have no bytes,
        // never reach the dereference. A NUL is not above zero, which is why the NUL row supplies
        // its own text. Where char is signed, a byte such as 0xC3 is negative and keeps the
        // invalid UTF-8 rows out of Widen.
        if (!c.text && c.alsoAsText && std::all_of(c.bytes->begin(), c.bytes->end(), [](char b) { return b > 0; }))
            c.text = Widen(*c.bytes);
    }
    return cases;
}

// Looks for content of the password file, not its path: "/etc/passwd" may rightly appear in a log
// as an attribute value of the document itself.
bool MentionsPasswordFile(const XMLLog& log)
{
    return std::any_of(log.begin(), log.end(), [](const std::u16string& line) { return line.find(u"root:") != line.npos; });
}

TEST(HostileXMLTest, EveryParseEndsWithTheExpectedResultAndReadsNothingOutside)
{
    for (const HostileCase& c : HostileCases()) {
        // Names the row in every failure below, since the expectations don't.
        SCOPED_TRACE(c.what);
        vxXMLParser parser;
        // The names cover the elements used in the table, xi:include among them.
        const auto log = RecordAll(parser, {u"a", u"b", u"math", u"r", u"xi:include"});
        if (c.bytes) {
            EXPECT_EQ(parser.ParseBuffer(c.bytes->data(), c.bytes->size()), c.parses);
        }
        // Most rows have both forms, so this parse usually reuses a parser that has just read, and
        // often rejected, the bytes.
        if (c.text) {
            EXPECT_EQ(parser.ParseString(*c.text), c.parses);
            vxXMLDOM dom;
            EXPECT_EQ(dom.ParseString(*c.text), c.parses);
            // The message must be empty exactly when the parse succeeds.
            EXPECT_EQ(dom.GetErrorMessage().empty(), c.parses);
            RecordingVisitor visitor;
            // Walking the tree after a failed parse must report failure too.
            EXPECT_EQ(dom.Walk(visitor), c.parses);
            EXPECT_FALSE(MentionsPasswordFile(visitor.log));
        }
        // The log was not cleared between the two parses, so this covers both.
        EXPECT_FALSE(MentionsPasswordFile(*log));
        // The parser is still sound afterwards.
        log->clear();
        EXPECT_TRUE(parser.ParseString(u"<a>ok</a>"));
        // The log was emptied first, so its last line can only come from this small document.
        EXPECT_EQ(log->back(), u"end a|ok");
    }
}

// Uses one DOM for both parses, so an error message kept from the first would fail the last check.
TEST(HostileXMLTest, TooManyAttributesIsReportedAsSuch)
{
    vxXMLDOM dom;
    EXPECT_FALSE(dom.ParseString(Widen(WithAttributes(kMaxXMLAttributes + 1))));
    EXPECT_EQ(dom.GetErrorMessage(), u"an element has too many attributes");
    // The next parse starts afresh.
    EXPECT_TRUE(dom.ParseString(Widen(WithAttributes(kMaxXMLAttributes))));
    EXPECT_TRUE(dom.GetErrorMessage().empty());
}

}  // namespace

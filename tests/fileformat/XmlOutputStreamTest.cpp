// The XML text writer: exact bytes of its output, escaping, numbers, and that
// whatever it is given comes out as text an XML parser accepts.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>

#include <wx/mstream.h>

#include "ExternalTools.h"
#include "FileFormatTestSupport.h"
#include "TestSeed.h"
#include "fileformat/wxXmlOutputStream.h"
#include "toolkit/Crc32.h"
#include "xml/vxXMLParser.h"

namespace {

// Runs the calls on a writer and answers the text after the declaration line.
template <class Calls>
std::u16string Written(Calls calls)
{
    // The inner block ends the life of both streams before the memory is read, the writer first
    // because it was declared last.
    wxMemoryOutputStream memory;
    {
        // No byte order mark is asked for, so the text begins directly with the declaration.
        wxUnicodeOutputStream unicode(memory, false);
        wxXmlOutputStream writer(unicode, u"1.0", u"UTF-16");
        calls(writer);
        unicode.Flush();
    }
    const std::u16string all = Utf16(MemoryBytes(memory));
    const std::u16string declaration = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n";
    // The check does not stop the test, and the substr below throws if the output is shorter than
    // the declaration. Output that is exactly the declaration gives an empty string.
    EXPECT_EQ(all.substr(0, declaration.size()), declaration);
    return all.substr(declaration.size());
}

} // namespace

TEST(XmlOutputStreamTest, FiveLineExampleIndentsContentAndEndsTagsWithoutIndentation)
{
    // Q has no content, so it closes itself. R's text gets its own line at two tabs, but its end
    // tag follows directly. The end tag of P comes after child elements and so stands on its own
    // line.
    const std::u16string text = Written([](wxXmlOutputStream& w) {
        w.StartElement(u"P");
        w.WriteAttribute(u"x", 1.5);
        w.StartElement(u"Q");
        w.EndElement();
        w.StartElement(u"R");
        w.WriteText(u"1 < 2");
        w.EndElement();
        w.EndElement();
    });
    EXPECT_EQ(text, u"<P x=\"1.5\">\n\t<Q/>\n\t<R>\n\t\t1 &lt; 2</R>\n</P>\n");
}

TEST(XmlOutputStreamTest, DeclarationAloneAndEmptyAttribute)
{
    EXPECT_EQ(Written([](wxXmlOutputStream&) {}), u"");
    EXPECT_EQ(Written([](wxXmlOutputStream& w) {
                  w.StartElement(u"a");
                  w.WriteAttribute(u"t", u"");
                  // The cast gives the null a character pointer type for choosing the overload. A
                  // null pointer is written like an empty string, not left out.
                  w.WriteAttribute(u"n", static_cast<const char16_t*>(nullptr));
                  w.EndElement();
              }),
              u"<a t=\"\" n=\"\"/>\n");
}

TEST(XmlOutputStreamTest, NumbersAndIntegerLimits)
{
    struct Case {
        double value;
        std::string text;
    };
    // The default form has ten decimals and no exponent. -4e-11 rounds to zero and must then lose
    // its minus sign, while -6e-11 rounds to -0.0000000001 and keeps it.
    const Case cases[] = {
        {0.0, "0.0000000000"},          {-2.5, "-2.5000000000"},
        {2.0 / 3.0, "0.6666666667"},    {1e-11, "0.0000000000"},
        {1e20, "100000000000000000000.0000000000"}, {-1e-17, "0.0000000000"},
        {-0.0, "0.0000000000"},         {-4e-11, "0.0000000000"},
        {-6e-11, "-0.0000000001"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wxXmlOutputStream::FormatDouble(c.value), c.text) << c.value;
    // Both values have all 32 bits set, so they come out differently only if the unsigned and
    // signed overloads stay apart.
    EXPECT_EQ(Written([](wxXmlOutputStream& w) {
                  w.StartElement(u"a");
                  w.WriteAttribute(u"u", std::uint32_t{4294967295u});
                  w.WriteAttribute(u"s", std::int32_t{-1});
                  w.EndElement();
              }),
              u"<a u=\"4294967295\" s=\"-1\"/>\n");
    EXPECT_EQ(wxXmlOutputStream::FormatDouble(1.0 / 0.0), "inf");
    EXPECT_EQ(wxXmlOutputStream::FormatDouble(-1.0 / 0.0), "-inf");
    EXPECT_EQ(wxXmlOutputStream::FormatDouble(std::nan("")), "nan");
}

// The exact form reads back (with the C library's reader, as the figure
// reader does) as the very double, over random bit patterns of every size,
// and never has an exponent.
TEST(XmlOutputStreamTest, ExactNumbersReadBackAsTheSameDouble)
{
    // The seed appears with every failure below, so that the same bit patterns can be drawn again.
    const unsigned seed = TestSeed(77u);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 rng(seed);
    std::vector<double> values = {0.0, -0.0, 1.0, -3.0, 0.1 + 0.2, 2.0 / 3.0, 1e300, -1e-300,
                                  std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max()};
    for (int i = 0; i < 2000; ++i) {
        // Random bits reach all exponents, but about one pattern in 2048 is an infinity or a NaN.
        // Those are left out because their text has no decimal point.
        const double d = std::bit_cast<double>(rng());
        if (std::isfinite(d))
            values.push_back(d);
    }
    for (const double value : values) {
        const std::string text = wxXmlOutputStream::FormatDouble(value, true);
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        EXPECT_NE(text.find('.'), std::string::npos) << text;
        // strtod expects the decimal point of the current C locale, so the round trip relies on
        // that being a full stop.
        const double back = std::strtod(text.c_str(), nullptr);
        // Comparing bits rather than values tells -0.0 from 0.0. The exact form keeps the sign
        // that the ten-decimal form drops.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << text;
    }
    EXPECT_EQ(wxXmlOutputStream::FormatDouble(2.5, true), "2.5");
    EXPECT_EQ(wxXmlOutputStream::FormatDouble(-3.0, true), "-3.0");
    EXPECT_EQ(wxXmlOutputStream::FormatDouble(-1.0 / 0.0, true), "-inf");
    // The switch also governs numbers written as attributes. With ten decimals this sum would read
    // 0.3000000000.
    EXPECT_EQ(Written([](wxXmlOutputStream& w) {
                  w.SetExactDoubles(true);
                  w.StartElement(u"a");
                  w.WriteAttribute(u"x", 0.1 + 0.2);
                  w.EndElement();
              }),
              u"<a x=\"0.30000000000000004\"/>\n");
}

TEST(XmlOutputStreamTest, AttributesAfterContentAreDropped)
{
    // Starting b has already closed the start tag of a with its bracket, so a later attribute has
    // no place to go. The output is the same as if the call had not been made.
    EXPECT_EQ(Written([](wxXmlOutputStream& w) {
                  w.StartElement(u"a");
                  w.StartElement(u"b");
                  w.EndElement();
                  w.WriteAttribute(u"late", std::int32_t{1});
                  w.EndElement();
              }),
              u"<a>\n\t<b/>\n</a>\n");
}

TEST(XmlOutputStreamTest, EscapingOfAttributesTextCDataAndComments)
{
    struct Case {
        std::u16string in, attribute, text;
    };
    // A parser turns a raw tab or line feed in an attribute into a space, so there they become
    // references, while text keeps them. A carriage return is a reference in both, as a raw one
    // would be read as a line feed. Text that is already escaped is escaped again, and a surrogate
    // survives only as half of a pair.
    const Case cases[] = {
        {u"&<>\"'", u"&amp;&lt;&gt;&quot;&apos;", u"&amp;&lt;&gt;&quot;&apos;"},
        {u"&amp;", u"&amp;amp;", u"&amp;amp;"},
        {u"a\tb\nc\rd", u"a&#9;b&#10;c&#13;d", u"a\tb\nc&#13;d"},
        {u"x\x01y\uFFFEz", u"x\uFFFDy\uFFFDz", u"x\uFFFDy\uFFFDz"},
        {u"lone\xD800", u"lone\uFFFD", u"lone\uFFFD"},
        {u"\xD83D\xDE00", u"\xD83D\xDE00", u"\xD83D\xDE00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wxXmlOutputStream::Escape(c.in, true), c.attribute);
        EXPECT_EQ(wxXmlOutputStream::Escape(c.in, false), c.text);
    }
    // CDATA has no escapes, so its end mark is split over two sections: the first holds x]] and
    // the second >y. A comment may not contain two hyphens in a row or end in one, so a space goes
    // after each hyphen that would break this.
    EXPECT_EQ(Written([](wxXmlOutputStream& w) {
                  w.StartElement(u"a");
                  w.WriteCData(u"x]]>y");
                  w.WriteComment(u"a--b-");
                  w.EndElement();
              }),
              u"<a>\n\t<![CDATA[x]]]]><![CDATA[>y]]>\n\t<!--a- -b- -->\n</a>\n");
}

TEST(XmlOutputStreamTest, BannerOfFourteenStars)
{
    // The width comes from the middle line: 3 stars, a space, the 6 letters of points, a space and
    // 3 stars make 14.
    EXPECT_EQ(Written([](wxXmlOutputStream& w) { w.WriteBanner(u"points", u"*", 3); }),
              u"<!--**************-->\n<!--*** points ***-->\n<!--**************-->\n");
}

TEST(XmlOutputStreamTest, ByteOrderMarkAndSurrogatesLowByteFirst)
{
    for (const bool mark : {true, false}) {
        wxMemoryOutputStream memory;
        {
            wxUnicodeOutputStream unicode(memory, mark);
            wxXmlOutputStream writer(unicode, u"1.0", u"UTF-16");
            writer.StartElement(u"a");
            writer.WriteText(u"\xD83D\xDE00");
            writer.EndElement();
            EXPECT_TRUE(unicode.Flush());
        }
        const std::string bytes = MemoryBytes(memory);
        // The lengths are passed explicitly because the strings contain zero bytes, at which a
        // plain literal would end.
        const std::string start = mark ? std::string("\xFF\xFE\x3C\x00\x3F\x00", 6) : std::string("\x3C\x00\x3F\x00", 4);
        EXPECT_EQ(bytes.substr(0, start.size()), start);
        // Each unit has its low byte first, but the pair keeps its order: D83D gives 3D D8, then
        // DE00 gives 00 DE.
        EXPECT_NE(bytes.find(std::string("\x3D\xD8\x00\xDE", 4)), std::string::npos);
    }
}

// Random texts with every kind of unit: the written document always parses,
// and its attribute and CDATA texts read back as written (after the units XML
// forbids became U+FFFD).
TEST(XmlOutputStreamTest, RandomTextsReadBackThroughTheParser)
{
    struct Reader : vxXMLHandler {
        std::u16string attribute, text;
        void StartElement(const std::u16string&, XmlAttributeMap& a) override { attribute = a.Get(u"v"); }
        void EndElement(const std::u16string&, std::u16string t) override { text = t; }
    };
    // A fixed seed and a plain remainder, instead of a library distribution, give the same texts
    // with every standard library.
    std::mt19937 random(12345);
    // The brackets can form the end mark of CDATA, and the hyphens can break a comment. D800
    // followed by DC00 makes a valid pair, but in the reverse order both are forbidden.
    const char16_t alphabet[] = {u'a', u'&', u'<', u'>', u'"', u'\'', u']', u'\t', u'\n', u'\r', 0x01, 0xD800,
                                 0xDC00, 0xFFFF, u'-', u'\u00e9'};
    for (int round = 0; round < 300; ++round) {
        std::u16string value;
        const int length = static_cast<int>(random() % 20);
        for (int i = 0; i < length; ++i)
            value += alphabet[random() % (sizeof alphabet / sizeof alphabet[0])];
        wxMemoryOutputStream memory;
        {
            wxUnicodeOutputStream unicode(memory, true);
            wxXmlOutputStream writer(unicode, u"1.0", u"UTF-16");
            writer.StartElement(u"e");
            writer.WriteAttribute(u"v", value);
            writer.WriteCData(value);
            writer.WriteComment(value);
            writer.EndElement();
        }
        const std::string bytes = MemoryBytes(memory);
        auto reader = std::make_shared<Reader>();
        vxXMLParser parser;
        parser.RegisterHandler(u"e", reader);
        ASSERT_TRUE(parser.ParseBuffer(bytes.data(), bytes.size())) << round;
        // The attribute must match even in its tabs and line ends, since those were written as
        // references.
        const std::u16string clean = wxXmlOutputStream::Sanitize(value);
        EXPECT_EQ(reader->attribute, clean) << round;
        // The CDATA text comes with the indentation and line ends around it
        // and the comment; the parser turns CR LF and CR into LF.
        std::u16string expected;
        // For example, a CR LF b loses the CR here and keeps the LF, while a CR b becomes a LF b.
        // CDATA cannot hold references, so its carriage returns reach the parser raw.
        for (std::size_t i = 0; i < clean.size(); ++i) {
            if (clean[i] == u'\r' && i + 1 < clean.size() && clean[i + 1] == u'\n')
                continue;
            expected += clean[i] == u'\r' ? u'\n' : clean[i];
        }
        EXPECT_EQ(reader->text, u"\n\t" + expected + u"\n\t\n") << round;
    }
}

TEST(XmlOutputStreamTest, GuidForm)
{
    const std::u16string a = NewGuidString(), b = NewGuidString();
    // 32 hex digits and 4 hyphens make 36. The size is asserted first because the loop tells
    // hyphens from digits by position.
    ASSERT_EQ(a.size(), 36u);
    EXPECT_NE(a, b);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(a[i], u'-');
        else
            EXPECT_TRUE((a[i] >= u'0' && a[i] <= u'9') || (a[i] >= u'a' && a[i] <= u'f'));
    }
}

// The checksum against Python's zlib.crc32 on random buffers.
TEST(Crc32Test, EqualsPythonZlibOnRandomBuffers)
{
    // These two checks run even without Python; only the random comparison is skipped.
    EXPECT_EQ(Crc32("", 0), 0u);
    EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
    if (!HasTool("python3"))
        GTEST_SKIP() << "python3 is not installed";
    std::mt19937 random(7);
    std::string program = "import zlib\nfor h in [";
    std::string expected;
    for (int round = 0; round < 20; ++round) {
        std::string bytes(random() % 300, '\0');
        std::string hex;
        for (char& c : bytes) {
            c = static_cast<char>(random() & 0xFF);
            char two[3];
            // Without the cast, a byte of 0x80 or more would be sign-extended where char is signed
            // and print as eight digits, cut here to ff.
            std::snprintf(two, sizeof two, "%02x", static_cast<unsigned char>(c));
            hex += two;
        }
        program += "'" + hex + "',";
        expected += std::to_string(Crc32(bytes.data(), bytes.size())) + "\n";
    }
    program += "]: print(zlib.crc32(bytes.fromhex(h)))\n";
    const std::string path = testing::TempDir() + "crc32_check.py";
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs(program.c_str(), file);
    // Closing the file flushes the program to disk before Python reads it.
    std::fclose(file);
    EXPECT_EQ(RunCommand("python3 " + path), expected);
}

/*
 * Feeds vxXMLParser strings, byte buffers and files, and compares the handler calls with expected
 * log lines. Handlers are found by the exact tag name; a registered element gives reset, then
 * start, then end with its own text, and the calls for registered descendants fall between its
 * start and end. Other tests pin down what a cut-off document, a handler that clears the table, an
 * exception and a nested parse do to the running parse and to the next one. A log keeps growing
 * across parses unless it is cleared, so expected lists may cover several parses.
 */
#include "xml/vxXMLParser.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "xml/XMLTestSupport.h"

namespace {

// One row of the table: what labels a failure, and expected holds RecordingHandler lines, whose
// attributes are sorted, so k before j in the markup is expected as j before k.
struct DispatchCase {
    const char* what;
    const char16_t* document;
    XMLLog expected;
};

// Handlers are registered for a, b and e only.
const DispatchCase kDispatchCases[] = {
    {"an element's own text joins around its child; the child gets only its own",
     u"<a x=\"1\">p<b>q</b>r</a>",
     {u"reset", u"start a x=1", u"reset", u"start b", u"end b|q", u"end a|pr"}},
    {"indentation between children belongs to the parent's text",
     u"<a>\n\t<b>q</b>\n</a>",
     {u"reset", u"start a", u"reset", u"start b", u"end b|q", u"end a|\n\t\n"}},
    {"an empty-element tag gives its attributes, then an empty text",
     u"<e k=\"v\" j=''/>",
     {u"reset", u"start e j= k=v", u"end e|"}},
    {"references in attributes and text are replaced",
     u"<a t=\"x&amp;y&lt;&#x41;&#66;\">&quot;&apos;&gt;&#x1F600;</a>",
     {u"reset", u"start a t=x&y<AB", u"end a|\"'>\U0001F600"}},
    {"CDATA content arrives unchanged, joined with the text around it",
     u"<a>1<![CDATA[<b>&amp;</b>]]>2</a>",
     {u"reset", u"start a", u"end a|1<b>&amp;</b>2"}},
    {"elements without a handler are skipped, their children dispatched",
     u"<root><z>w<b>q</b></z><b/></root>",
     {u"reset", u"start b", u"end b|q", u"reset", u"start b", u"end b|"}},
    {"names are case-sensitive and qualified names are taken as written",
     u"<A><m:a xmlns:m=\"u\"/><a/></A>",
     {u"reset", u"start a", u"end a|"}},
    {"comments and processing instructions add no text",
     u"<?xml version=\"1.0\"?><a>x<!--c-->y<?pi data?>z</a>",
     {u"reset", u"start a", u"end a|xyz"}},
    {"line ends are normalised and attribute white space becomes spaces",
     u"<a k=\"1\t2\n3\">x\r\ny\rz</a>",
     {u"reset", u"start a k=1 2 3", u"end a|x\ny\nz"}},
};

TEST(vxXMLParserTest, DispatchesStartsAndOwnTextsToHandlersByName)
{
    for (const DispatchCase& c : kDispatchCases) {
        SCOPED_TRACE(c.what);
        // A fresh parser and log for each row keep one document's calls out of the next
        // comparison.
        vxXMLParser parser;
        const auto log = RecordAll(parser, {u"a", u"b", u"e"});
        EXPECT_TRUE(parser.ParseString(c.document));
        EXPECT_EQ(*log, c.expected);
    }
}

TEST(vxXMLParserTest, ASecondRegistrationReplacesTheFirstAndFindsIt)
{
    vxXMLParser parser;
    auto first = std::make_shared<XMLLog>();
    auto second = std::make_shared<XMLLog>();
    auto firstHandler = std::make_shared<RecordingHandler>(first);
    auto secondHandler = std::make_shared<RecordingHandler>(second);
    parser.RegisterHandler(u"a", firstHandler);
    EXPECT_EQ(parser.FindHandler(u"a"), firstHandler);
    parser.RegisterHandler(u"a", secondHandler);
    EXPECT_EQ(parser.FindHandler(u"a"), secondHandler);
    // A count of 1 means the local pointer is the sole owner left, so replacing a handler drops
    // the parser's reference at once.
    EXPECT_EQ(firstHandler.use_count(), 1);  // released by the parser
    EXPECT_EQ(parser.FindHandler(u"b"), nullptr);
    EXPECT_TRUE(parser.ParseString(u"<a/>"));
    EXPECT_TRUE(first->empty());
    EXPECT_EQ(second->size(), 3u);
}

TEST(vxXMLParserTest, ACutOffDocumentFailsAfterHandlingWhatCameBefore)
{
    vxXMLParser parser;
    const auto log = RecordAll(parser, {u"a", u"b"});
    // Neither the open a nor the second b gets an end line, so the text r, already read, is not
    // delivered.
    EXPECT_FALSE(parser.ParseString(u"<a><b>q</b><b>r"));
    EXPECT_EQ(*log, (XMLLog{u"reset", u"start a", u"reset", u"start b", u"end b|q", u"reset", u"start b"}));

    // The same parser, its handlers kept, reads the next document afresh.
    log->clear();
    // The a and b left open by the failed parse must be forgotten, or s could not arrive as the
    // text of a new root.
    EXPECT_TRUE(parser.ParseString(u"<b>s</b>"));
    EXPECT_EQ(*log, (XMLLog{u"reset", u"start b", u"end b|s"}));
}

// Clears its parser's handlers at its own start tag.
class AbandoningHandler : public RecordingHandler {
public:
    // The parser is held by reference and must outlive this handler, although the parser's table
    // owns the handler.
    AbandoningHandler(std::shared_ptr<XMLLog> log, vxXMLParser& parser) : RecordingHandler(log), parser_(parser) {}
    void StartElement(const std::u16string& name, XmlAttributeMap& attributes) override
    {
        // Something besides the table must keep this object alive during the callback, since the
        // next line still uses its members.
        parser_.ClearHandlers();  // the last reference held by the table goes here
        RecordingHandler::StartElement(name, attributes);
    }

private:
    vxXMLParser& parser_;
};

TEST(vxXMLParserTest, AHandlerThatClearsTheHandlersAbandonsTheRestAndTheParseSucceeds)
{
    vxXMLParser parser;
    const auto log = std::make_shared<XMLLog>();
    parser.RegisterHandler(u"a", std::make_shared<RecordingHandler>(log));
    parser.RegisterHandler(u"stop", std::make_shared<AbandoningHandler>(log, parser));
    EXPECT_TRUE(parser.ParseString(u"<r><a/><stop/><a/></r>"));
    // Abandoning starts at once: stop gets no end line and the second a is not reported, yet
    // ParseString returns true.
    EXPECT_EQ(*log, (XMLLog{u"reset", u"start a", u"end a|", u"reset", u"start stop"}));
    EXPECT_EQ(parser.FindHandler(u"a"), nullptr);
}

class ThrowingHandler : public vxXMLHandler {
public:
    void StartElement(const std::u16string&, XmlAttributeMap&) override { throw std::runtime_error("stop"); }
};

// Starts a parse of its own parser from inside a callback.
class ReentrantHandler : public vxXMLHandler {
public:
    explicit ReentrantHandler(vxXMLParser& parser) : parser_(parser) {}
    // Starts as true so that false afterwards shows both that the callback ran and that the nested
    // parse was refused.
    bool inner = true;
    void StartElement(const std::u16string&, XmlAttributeMap&) override { inner = parser_.ParseString(u"<x/>"); }

private:
    vxXMLParser& parser_;
};

TEST(vxXMLParserTest, AHandlersExceptionReachesTheCallerAndANestedParseIsRefused)
{
    vxXMLParser parser;
    const auto log = RecordAll(parser, {u"a"});
    parser.RegisterHandler(u"t", std::make_shared<ThrowingHandler>());
    // The exception passes through ParseString unchanged; r has no handler, so t is the first
    // element dispatched and the a after it is not reached.
    EXPECT_THROW(parser.ParseString(u"<r><t/><a/></r>"), std::runtime_error);
    EXPECT_TRUE(log->empty());  // nothing after the throw was dispatched

    auto reentrant = std::make_shared<ReentrantHandler>(parser);
    // Takes the place of the throwing handler under t, so the next parse can run to its end.
    parser.RegisterHandler(u"t", reentrant);
    // The parser must count as idle again after the exception, or this outer parse would be
    // refused like the nested one. The refusal in turn leaves the outer parse able to go on to a.
    EXPECT_TRUE(parser.ParseString(u"<r><t/><a>k</a></r>"));
    EXPECT_FALSE(reentrant->inner);
    EXPECT_EQ(*log, (XMLLog{u"reset", u"start a", u"end a|k"}));
}

TEST(vxXMLParserTest, BuffersAreDecodedFromTheirMarkAndDeclaration)
{
    const std::string utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA9\xF0\x9F\x98\x80</a>";
    const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>";
    // The units are passed in the machine's own byte order, and the leading U+FEFF tells the
    // parser which order that is.
    const std::u16string utf16 = u"\uFEFF<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>\u00e9\U0001F600</a>";
    // The same kind of document in big-endian order, without a declaration, so the mark FE FF
    // alone identifies the encoding.
    const char utf16beBytes[] = "\xFE\xFF\0<\0a\0>\0\xE9\0<\0/\0a\0>";
    // The length is given because the bytes contain zeros, and a plain C string would end after
    // the two-byte mark. Subtracting 1 drops the literal's own final zero, leaving 18 bytes: the
    // mark and eight units.
    const std::string utf16be(utf16beBytes, sizeof utf16beBytes - 1);
    vxXMLParser parser;
    const auto log = RecordAll(parser, {u"a"});
    EXPECT_TRUE(parser.ParseBuffer(utf8.data(), utf8.size()));
    EXPECT_TRUE(parser.ParseBuffer(latin1.data(), latin1.size()));
    // ParseBuffer takes a length in bytes, while size() counts two-byte units.
    EXPECT_TRUE(parser.ParseBuffer(utf16.data(), utf16.size() * 2));
    EXPECT_TRUE(parser.ParseBuffer(utf16be.data(), utf16be.size()));
    EXPECT_EQ(*log, (XMLLog{u"reset", u"start a", u"end a|\u00e9\U0001F600", u"reset", u"start a", u"end a|\u00e9",
                            u"reset", u"start a", u"end a|\u00e9\U0001F600", u"reset", u"start a", u"end a|\u00e9"}));
}

TEST(vxXMLParserTest, AStringIsReadAsUtf16WhateverItsDeclarationSays)
{
    // The first text declares UTF-8 but is held in 16-bit units, so obeying the declaration would
    // misread it. The last has white space before the root, which is allowed because no
    // declaration follows it.
    const char16_t* texts[] = {
        u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\u00e9</a>",
        u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>\u00e9</a>",
        u"\uFEFF<a>\u00e9</a>",
        u"\n  <a>\u00e9</a>\n",
    };
    for (const char16_t* text : texts) {
        SCOPED_TRACE(testing::PrintToString(std::u16string(text)));
        vxXMLParser parser;
        const auto log = RecordAll(parser, {u"a"});
        EXPECT_TRUE(parser.ParseString(text));
        EXPECT_EQ(*log, (XMLLog{u"reset", u"start a", u"end a|\u00e9"}));
    }
}

TEST(vxXMLParserTest, ParseFileReadsLocalFilesOnly)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "pl_xml_parse_file_test.xml";
    {
        // The stream lives in its own block so that its destructor flushes and closes the file
        // before the parser opens it.
        std::ofstream out(path, std::ios::binary);
        out << "<a k=\"v\">text</a>";
    }
    vxXMLParser parser;
    const auto log = RecordAll(parser, {u"a"});
    EXPECT_TRUE(parser.ParseFile(path.u16string()));
    EXPECT_EQ(*log, (XMLLog{u"reset", u"start a k=v", u"end a|text"}));
    std::filesystem::remove(path);
    // The same path that parsed a moment ago now fails because the file is gone.
    EXPECT_FALSE(parser.ParseFile(path.u16string()));
    EXPECT_FALSE(parser.ParseFile(u"http://127.0.0.1:9/a.xml"));
    EXPECT_FALSE(parser.ParseFile(u""));
    // Still the three lines of the first parse, so none of the failed calls reached a handler.
    EXPECT_EQ(log->size(), 3u);
}

}  // namespace

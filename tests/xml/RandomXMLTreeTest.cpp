// Random well-formed documents, written from a model tree with every kind of
// escaping and CDATA: what the SAX handlers and a DOM walk report must match
// the model (each element's attributes and its own text, in document order).

#include <random>

#include <gtest/gtest.h>

#include "xml/XMLTestSupport.h"

namespace {

// One element as the tests should see it: attribute values and ownText are stored unescaped, and
// ownText joins the element's direct text and CDATA but nothing from its children.
struct ModelElement {
    std::u16string name;
    std::vector<std::pair<std::u16string, std::u16string>> attributes;
    std::u16string ownText;
    std::vector<std::size_t> children;  // indices into the writer's elements
};

const char16_t* const kNames[] = {u"a", u"b", u"mi", u"mrow", u"m:x"};
const char16_t* const kAttributeNames[] = {u"k", u"id", u"type", u"x:z"};
// The emoji takes two units, so size() counts it twice and Text must handle each half. Tabs and
// line ends are left out because a parser turns them into spaces inside attribute values.
const std::u16string kAlphabet = u"ab z09&<>\"'];\u00e9\u4e2d\U0001F600";

class TreeWriter {
public:
    explicit TreeWriter(unsigned seed) : random_(seed) {}

    std::vector<ModelElement> elements;  // in start-tag order

    // Writes one element with children down to the given depth; returns its markup.
    std::u16string Element(int depth)
    {
        // Elements are reached by index because the recursive call grows the vector and may move
        // its storage, which would leave a held reference dangling.
        const std::size_t index = elements.size();
        elements.emplace_back();
        elements[index].name = kNames[Pick(std::size(kNames))];
        std::u16string markup = u"<" + elements[index].name;
        for (std::size_t i = 0, n = Pick(3); i < n; ++i) {
            // The first pass draws k or id, the second id or type, so id can come up twice; the
            // check below drops the repeat, since a repeated attribute is not well-formed.
            const std::u16string name = kAttributeNames[i + Pick(2)];
            if (std::any_of(elements[index].attributes.begin(), elements[index].attributes.end(),
                            [&](const auto& a) { return a.first == name; }))
                continue;
            const std::u16string value = Text(6);
            elements[index].attributes.emplace_back(name, value);
            markup += u" " + name + u"=\"" + Escape(value, true) + u"\"";
        }
        const std::size_t pieces = depth > 0 ? Pick(5) : Pick(2);
        // An element without pieces is written at random as one empty-element tag or as a start
        // and end tag pair; both must report an empty text.
        if (pieces == 0 && Pick(2) == 0) {
            return markup + u"/>";
        }
        markup += u">";
        for (std::size_t i = 0; i < pieces; ++i) {
            const std::size_t kind = Pick(4);
            // At depth 0 a kind of 0 drops to the text branch, which is what ends the recursion.
            if (kind == 0 && depth > 0) {
                // Element takes elements.size() as its own index before anything else, so reading
                // it here, before the call, gives the child's index.
                const std::size_t child = elements.size();
                markup += Element(depth - 1);
                elements[index].children.push_back(child);
            } else if (kind == 1) {
                std::u16string content = Text(5);
                std::erase(content, u'>');  // keeps "]]>" out of the section
                elements[index].ownText += content;
                markup += u"<![CDATA[" + content + u"]]>";
            } else if (kind == 2) {
                markup += u"<!--" + std::u16string(Pick(3), u'c') + u"-->";
            } else {
                const std::u16string text = Text(8) + (Pick(3) == 0 ? u"\n\t" : u"");
                elements[index].ownText += text;
                markup += Escape(text, false);
            }
        }
        return markup + u"</" + elements[index].name + u">";
    }

private:
    // Uniform over 0 to n - 1; n must be at least 1, since n - 1 wraps for 0.
    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

    // maxUnits caps the draws, not the units: with 6, six draws of the emoji's first half give 12
    // units, while a draw of its second half adds none.
    std::u16string Text(std::size_t maxUnits)
    {
        std::u16string text;
        for (std::size_t i = 0, n = Pick(maxUnits + 1); i < n; ++i) {
            const std::size_t at = Pick(kAlphabet.size());
            if (kAlphabet[at] >= 0xD800 && kAlphabet[at] < 0xDC00)
                text += kAlphabet.substr(at, 2);
            else if (kAlphabet[at] < 0xDC00 || kAlphabet[at] > 0xDFFF)
                text += kAlphabet[at];
        }
        return text;
    }

    // Double quotes are escaped in attributes because they delimit the value, and > is escaped in
    // text because a raw ]]> is not allowed there.
    static std::u16string Escape(const std::u16string& text, bool attribute)
    {
        std::u16string out;
        for (char16_t c : text) {
            if (c == u'&')
                out += u"&amp;";
            else if (c == u'<')
                out += u"&lt;";
            else if (c == u'>' && !attribute)
                out += u"&gt;";
            else if (c == u'"' && attribute)
                out += u"&quot;";
            else
                out += c;
        }
        return out;
    }

    std::mt19937 random_;
};

// Builds the lines RecordingHandler should log when every name has a handler: a parent's end line
// follows those of its children, so it carries text from before, between and after them.
void AppendExpectedHandlerLog(const std::vector<ModelElement>& elements, std::size_t index, XMLLog& log)
{
    const ModelElement& e = elements[index];
    std::vector<std::u16string> pairs;
    for (const auto& [key, value] : e.attributes)
        pairs.push_back(key + u"=" + value);
    std::sort(pairs.begin(), pairs.end());
    std::u16string start = u"start " + e.name;
    for (const auto& pair : pairs)
        start += u" " + pair;
    log.push_back(u"reset");
    log.push_back(start);
    for (std::size_t child : e.children)
        AppendExpectedHandlerLog(elements, child, log);
    log.push_back(u"end " + e.name + u"|" + e.ownText);
}

// Element ends with their own text gathered from text and CDATA children.
class OwnTextVisitor : public vxXMLDOM::DOMVisitor {
public:
    XMLLog log;
    // Each open element gets its own entry, so a child's text stays out of its parent's.
    void StartElement(const xercesc::DOMElement*) override { texts_.emplace_back(); }
    // Text is gathered here because StartText is not called for CDATA sections.
    void StartNode(const xercesc::DOMNode* node) override
    {
        const auto type = node->getNodeType();
        if (type == xercesc::DOMNode::TEXT_NODE || type == xercesc::DOMNode::CDATA_SECTION_NODE)
            texts_.back() += XMLChString(node->getNodeValue());
    }
    void EndElement(const xercesc::DOMElement* element) override
    {
        log.push_back(u"end " + XMLChString(element->getTagName()) + u"|" + texts_.back());
        texts_.pop_back();
    }

private:
    std::vector<std::u16string> texts_;
};

TEST(RandomXMLTreeTest, HandlersAndTheWalkSeeWhatTheWriterWrote)
{
    const unsigned seed = 20240611;
    for (unsigned round = 0; round < 200; ++round) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round));
        TreeWriter writer(seed + round);
        const std::u16string document = writer.Element(5);
        XMLLog expected;
        AppendExpectedHandlerLog(writer.elements, 0, expected);

        vxXMLParser parser;
        const auto log = RecordAll(parser, {u"a", u"b", u"mi", u"mrow", u"m:x"});
        ASSERT_TRUE(parser.ParseString(document)) << testing::PrintToString(document);
        EXPECT_EQ(*log, expected);

        vxXMLDOM dom;
        // The wrapper r binds the prefixes m and x for the DOM parse; the handler parse above
        // takes m:x unbound.
        ASSERT_TRUE(dom.ParseString(u"<r xmlns:m=\"u\" xmlns:x=\"v\">" + document + u"</r>"))
            << testing::PrintToString(dom.GetErrorMessage());
        OwnTextVisitor visitor;
        EXPECT_TRUE(dom.Walk(visitor));
        // The visitor logs element ends alone, so the reset and start lines are left out of the
        // comparison.
        XMLLog ends;
        for (const auto& line : expected)
            if (line.starts_with(u"end "))
                ends.push_back(line);
        ASSERT_FALSE(visitor.log.empty());
        visitor.log.pop_back();  // the wrapper r
        EXPECT_EQ(visitor.log, ends);
    }
}

}  // namespace

/*
 * Takes vxXMLDOM through parsing, walking and resetting, and reads each walk back as the lines a
 * RecordingVisitor logs. A successful parse gives Walk a document; after a failed parse or a Reset
 * there is none, and Walk returns false without calling the visitor. One dom object is reused
 * within a test, so a failure must not spoil the next parse.
 */
#include "xml/vxXMLDOM.h"

#include <gtest/gtest.h>

#include "xml/XMLLimits.h"
#include "xml/XMLTestSupport.h"

namespace {

TEST(vxXMLDOMTest, WalksTheRootAndItsFollowingSiblingsDepthFirst)
{
    vxXMLDOM dom;
    ASSERT_TRUE(dom.ParseString(u"<!--before--><a>x&amp;y<!--c--><b k=\"v\"/><?p d?><![CDATA[z]]></a><!--after-->"));
    EXPECT_TRUE(dom.GetErrorMessage().empty());
    RecordingVisitor visitor;
    EXPECT_TRUE(dom.Walk(visitor));
    // The digit is the DOM node type: 1 element, 3 text, 4 CDATA, 7 processing instruction, 8
    // comment. The walk starts at the root, so the comment before it is absent while the one after
    // it is logged.
    const XMLLog expected = {
        u"(node 1", u"<a",
        u"(node 3", u"#text[x&y]", u"/#text", u")node 3",
        u"(node 8", u")node 8",
        u"(node 1", u"<b", u">b", u")node 1",
        u"(node 7", u")node 7",
        u"(node 4", u")node 4",  // CDATA is not seen as text
        u">a", u")node 1",
        u"(node 8", u")node 8",
    };
    EXPECT_EQ(visitor.log, expected);
}

TEST(vxXMLDOMTest, AnElementHoldingOnlyCDATAGivesNoText)
{
    vxXMLDOM dom;
    ASSERT_TRUE(dom.ParseString(u"<mi><![CDATA[x]]></mi>"));
    RecordingVisitor visitor;
    EXPECT_TRUE(dom.Walk(visitor));
    EXPECT_EQ(visitor.log, (XMLLog{u"(node 1", u"<mi", u"(node 4", u")node 4", u">mi", u")node 1"}));
}

TEST(vxXMLDOMTest, AFailedParseKeepsTheMessageAndNoDocument)
{
    vxXMLDOM dom;
    RecordingVisitor visitor;
    EXPECT_FALSE(dom.Walk(visitor));  // nothing parsed yet
    ASSERT_TRUE(dom.ParseString(u"<math><mi>x</mi></math>"));
    // The failure also discards the good document parsed just before, so the walk below finds
    // nothing.
    EXPECT_FALSE(dom.ParseString(u"<math><mi>x</math>"));
    EXPECT_FALSE(dom.GetErrorMessage().empty());
    EXPECT_FALSE(dom.Walk(visitor));
    EXPECT_TRUE(visitor.log.empty());

    ASSERT_TRUE(dom.ParseString(u"<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>y</mi></math>"));
    EXPECT_TRUE(dom.GetErrorMessage().empty());
    EXPECT_TRUE(dom.Walk(visitor));
    EXPECT_EQ(visitor.log.size(), 12u);  // math, mi, the text: four lines each

    dom.Reset();
    EXPECT_FALSE(dom.Walk(visitor));
    EXPECT_FALSE(dom.ParseString(u""));
    EXPECT_FALSE(dom.ParseString(u"   "));
}

TEST(vxXMLDOMTest, NestingUpToTheCapParsesAndWalksBeyondItFails)
{
    auto nested = [](std::size_t depth) {
        std::u16string text;
        for (std::size_t i = 0; i < depth; ++i)
            text += u"<m>";
        text += u"x";
        for (std::size_t i = 0; i < depth; ++i)
            text += u"</m>";
        return text;
    };
    vxXMLDOM dom;
    ASSERT_TRUE(dom.ParseString(nested(kMaxXMLElementDepth)));
    RecordingVisitor visitor;
    EXPECT_TRUE(dom.Walk(visitor));
    // Each m gives four lines, and the innermost text x gives the last four.
    EXPECT_EQ(visitor.log.size(), kMaxXMLElementDepth * 4 + 4);
    EXPECT_FALSE(dom.ParseString(nested(kMaxXMLElementDepth + 1)));
    EXPECT_FALSE(dom.GetErrorMessage().empty());
    // The depth count starts afresh for the next document.
    EXPECT_TRUE(dom.ParseString(nested(kMaxXMLElementDepth)));
}

}  // namespace

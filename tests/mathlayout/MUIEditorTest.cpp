// The formula editor's model on the fixed-metric display: typing, structure
// commands with and without a selection, deleting, and the conversions.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "mathlayout/MUIEditor.h"
#include "symbolic/layout/FixedMetricMathDisplay.h"
#include "symbolic/layout/MUIArray.h"
#include "symbolic/layout/MUIFences.h"
#include "symbolic/layout/MUILinearObject.h"
#include "symbolic/layout/MUIScripts.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

// Each UTF-16 unit gives one char, and anything outside ASCII becomes '?', so two different
// non-ASCII characters compare equal here. The texts checked in this file are ASCII.
std::string Narrow(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
        out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

// Counts the marks the editor draws and erases.
class MarkDisplay : public FixedMetricMathDisplay {
public:
    MarkDisplay() : FixedMetricMathDisplay(10, 20) {}
    // Counts calls instead of painting, so a test can tell that the editor asked for a caret
    // without looking at pixels.
    void DrawCaret(int, int, int) override { ++carets; }
    void DrawSelection(int, int, int, int) override { ++selections; }
    int carets = 0;
    int selections = 0;
};

// SetUp makes the display current before a test body builds an editor. TearDown clears the pointer
// before display_ is destroyed, so the current display never dangles between tests.
class MUIEditorTest : public ::testing::Test {
protected:
    void SetUp() override { SetCurrentMathDisplay(&display_); }
    void TearDown() override { SetCurrentMathDisplay(nullptr); }
    MarkDisplay display_;
};

// The cast is unchecked: h must hold a node with two children, such as Divide or Superscript.
// Assert the kind before calling this.
const MUIBinaryObject& Binary(const MUIObjectHandle& h) { return static_cast<const MUIBinaryObject&>(*h); }

}  // namespace

TEST_F(MUIEditorTest, TypingAFractionIntoAnEmptyFormula)
{
    MUIEditor editor(MUIStringHandleEmpty());
    editor.InsertText(u"9");
    EXPECT_TRUE(editor.GetRoot()->IsEmpty());  // no caret yet: nothing typed
    // Layout comes before the click, so the click works on a tree that has been laid out.
    editor.Layout(0, 0);
    editor.ClickAt(0, 0);
    ASSERT_TRUE(editor.IsCaretShown());
    EXPECT_GT(display_.carets, 0);
    editor.InsertText(u"1");
    EXPECT_EQ(Narrow(editor.GetRoot()->ToLinearText()), "1");
    editor.InsertFraction();
    // The handle keeps this row alive, and children below refers into it, while the editor goes on
    // changing the formula.
    const MUIObjectHandle root = editor.GetRoot();
    ASSERT_EQ(root->GetKind(), MUIKind::Row);
    const auto& children = static_cast<const MUILinearObject&>(*root).Children();
    // With nothing selected the fraction goes in after the "1" and does not take it as numerator:
    // the row is ["1", fraction].
    ASSERT_EQ(children.size(), 2u);
    ASSERT_EQ(children[1]->GetKind(), MUIKind::Divide);
    // Compares object identity, not text: the caret must be in the numerator object itself, which
    // is still empty.
    EXPECT_EQ(editor.GetCaret().Get(), Binary(children[1]).First().Get());
    editor.InsertText(u"2");
    // Read through the children reference taken before typing, so the new text must appear in the
    // same numerator object, not in a replaced copy of the tree.
    EXPECT_EQ(Narrow(Binary(children[1]).First()->ToLinearText()), "2");
    editor.Layout(0, 0);
    SymExpression value;
    EXPECT_FALSE(ParseMUIToSymExpression(editor.GetRoot(), value, true, false));  // 1 next to 2/() does not parse
}

TEST_F(MUIEditorTest, StructureCommandsTakeTheSelection)
{
    {
        MUIEditor editor(MUIStringHandleFromText(u"x+1"));
        editor.Layout(0, 0);
        // Positions are the gaps between characters: in "x+1", 0 is before the x and 3 is after
        // the 1, so 0 to 3 selects the whole text.
        editor.SetCursor(MUICursor(editor.GetRoot(), 0));
        editor.SelectTo(MUICursor(editor.GetRoot(), 3));
        ASSERT_TRUE(editor.IsSelectionShown());
        editor.InsertFraction();
        const MUIObjectHandle root = editor.GetRoot();
        // The whole text was selected, so the fraction becomes the root itself, with no row around
        // it.
        ASSERT_EQ(root->GetKind(), MUIKind::Divide);
        EXPECT_EQ(Narrow(Binary(root).First()->ToLinearText()), "x+1");
        // The selection has filled the numerator, so the caret goes to the denominator. Without a
        // selection it starts in the numerator, as in the test above.
        EXPECT_EQ(editor.GetCaret(), MUICursor(Binary(root).Second(), 0));
    }
    {
        MUIEditor editor(MUIStringHandleFromText(u"x"));
        editor.Layout(0, 0);
        editor.SetCursor(MUICursor(editor.GetRoot(), 0));
        editor.SelectTo(MUICursor(editor.GetRoot(), 1));
        // The selected x becomes the base and the caret moves on to the empty exponent.
        editor.InsertSuperscript(false);
        ASSERT_EQ(editor.GetRoot()->GetKind(), MUIKind::Superscript);
        EXPECT_EQ(Narrow(Binary(editor.GetRoot()).First()->ToLinearText()), "x");
        EXPECT_EQ(editor.GetCaret(), MUICursor(Binary(editor.GetRoot()).Second(), 0));
    }
    {
        MUIEditor editor(MUIStringHandleEmpty());
        editor.Layout(0, 0);
        editor.SetCursor(MUICursor(editor.GetRoot(), 0));
        // Passing true puts the base in parentheses. Nothing is selected, so the base is still to
        // be typed and the caret starts inside the parentheses, not in the exponent.
        editor.InsertSuperscript(true);
        const MUIObjectHandle base = Binary(editor.GetRoot()).First();
        ASSERT_EQ(base->GetKind(), MUIKind::Parentheses);
        EXPECT_EQ(editor.GetCaret(), MUICursor(static_cast<const MUIUnaryObject&>(*base).Child(), 0));
    }
    {
        // The piecewise command inside a piecewise adds a row.
        MUIEditor editor(MUIStringHandleEmpty());
        editor.Layout(0, 0);
        editor.SetCursor(MUICursor(editor.GetRoot(), 0));
        editor.InsertPiecewise();
        ASSERT_EQ(editor.GetRoot()->GetKind(), MUIKind::Piecewise);
        // This relies on the first command having left the caret inside the new piecewise. One row
        // is added to the two it starts with, which gives 3.
        editor.InsertPiecewise();
        const auto& piecewise = static_cast<const MUIUnaryObject&>(*editor.GetRoot());
        EXPECT_EQ(static_cast<const MUIArray&>(*piecewise.Child()).GetRows(), 3);
    }
}

TEST_F(MUIEditorTest, BackspaceSelectsAFractionThenRemovesIt)
{
    MUIEditor editor(MUIStringHandleEmpty());
    editor.Layout(0, 0);
    editor.SetCursor(MUICursor(editor.GetRoot(), 0));
    editor.InsertText(u"a");
    editor.InsertFraction();
    editor.InsertText(u"p");
    editor.Layout(0, 0);
    editor.MoveCaret(MUIDirection::Right);  // out of the numerator, right after the fraction
    editor.Layout(0, 0);
    // The root is now the row ["a", fraction]: position 1 lies between the two and position 2
    // after the fraction.
    ASSERT_EQ(editor.GetCaret(), MUICursor(editor.GetRoot(), 2));
    // The first delete only marks the fraction, as the range 1 to 2, and leaves the tree alone.
    // The second delete removes what is marked and brings the caret back.
    editor.Delete(MUIDirection::Left);
    ASSERT_TRUE(editor.IsSelectionShown());
    EXPECT_EQ(editor.GetSelection().GetStart(), 1);
    EXPECT_EQ(editor.GetSelection().GetEnd(), 2);
    editor.Delete(MUIDirection::Left);
    EXPECT_EQ(Narrow(editor.GetRoot()->ToLinearText()), "a");
    EXPECT_TRUE(editor.IsCaretShown());
    // A plain character is deleted at once.
    editor.Layout(0, 0);
    editor.Delete(MUIDirection::Left);
    EXPECT_TRUE(editor.GetRoot()->IsEmpty());
}

TEST_F(MUIEditorTest, ConversionsAndTheRepairsOfTypedText)
{
    struct Row {
        const char* typed;
        const char* prepared;
    };
    // A missing parenthesis is added at the far end, and a comma outside all parentheses gets a
    // pair around the text. One doubled outer pair is dropped, but "(a)+(b)" stays, because its
    // first parenthesis closes before the end. Empty text becomes "()", while blanks are left as
    // they are.
    const Row rows[] = {
        {"x+1)", "(x+1)"}, {"(x+1", "(x+1)"}, {"x,y", "(x,y)"}, {"((x))", "(x)"},
        {"(a)+(b)", "(a)+(b)"}, {"", "()"}, {"  ", "  "}, {"(x,(y,z))", "(x,(y,z))"},
    };
    for (const Row& row : rows) {
        const std::string typed = row.typed;
        EXPECT_EQ(Narrow(PrepareLinearTextForParsing(std::u16string(typed.begin(), typed.end()))), row.prepared)
            << row.typed;
    }
    SymExpression repaired;
    // The unmatched parenthesis is repaired before parsing, so the result must equal what the
    // parser makes of "(x+1)".
    ASSERT_TRUE(ParseMUIToSymExpression(MUIStringHandleFromText(u"x+1)"), repaired, true, true));
    AlgebraParser parser;
    EXPECT_EQ(Narrow(repaired.ToText(15)), Narrow(parser.Parse(u"(x+1)", true).ToText(15)));
    // A failed parse must leave the output argument as it was, so the 3 put in here has to
    // survive.
    SymExpression untouched(SymScalar::ConstructInt(3));
    EXPECT_FALSE(ParseMUIToSymExpression(MUIStringHandleFromText(u"x+"), untouched, true, false));
    EXPECT_EQ(Narrow(untouched.ToText(15)), "3");

    // "x+*" can be laid out but not parsed, which separates the two forms of MathML checked below.
    MUIEditor editor(MUIStringHandleFromText(u"x+*"));
    editor.Layout(0, 0);
    std::u16string mathml;
    // With no selection there is nothing to convert, and the call reports false.
    EXPECT_FALSE(editor.SelectionToMathML(mathml, LayoutOptions()));
    editor.SetCursor(MUICursor(editor.GetRoot(), 0));
    editor.SelectTo(MUICursor(editor.GetRoot(), 3));
    ASSERT_TRUE(editor.SelectionToMathML(mathml, LayoutOptions()));
    // The selected text does not parse, so the result is just the presentation markup inside a
    // math element.
    EXPECT_EQ(Narrow(mathml), "<math>" + Narrow(editor.GetSelection().Extract()->ToPresentationMathML()) + "</math>");
    // SelectTo moves one end and keeps the other at 0, so the selection shrinks from "x+*" to "x".
    // That parses, and the MathML now carries a semantics element.
    editor.SelectTo(MUICursor(editor.GetRoot(), 1));
    SymExpression x;
    ASSERT_TRUE(editor.SelectionToExpression(x));
    EXPECT_EQ(Narrow(x.ToText(15)), "x");
    ASSERT_TRUE(editor.SelectionToMathML(mathml, LayoutOptions()));
    EXPECT_NE(mathml.find(u"<semantics>"), std::u16string::npos);
    // An empty range gives an empty object that can still be asked questions, not a null handle.
    EXPECT_TRUE(MUISelection(editor.GetRoot(), 2, 2).Extract()->IsEmpty());
}

// Random sessions of editing commands: after every command the tree lays
// out, the caret (or the selection) lies inside the edited tree, and the
// tree's linear text can be written.
TEST_F(MUIEditorTest, RandomEditingSessionsKeepTheMarksInsideTheTree)
{
    // The seed is fixed, so the same build repeats the same sessions, and the session and step in
    // a failure message are enough to find the case again.
    std::mt19937 random(105);
    for (int session = 0; session < 40; ++session) {
        MUIEditor editor(MUIStringHandleEmpty());
        editor.Layout(0, 0);
        editor.ClickAt(0, 0);
        for (int step = 0; step < 150; ++step) {
            // There are 17 equally likely values. Typing and moving have two cases each and so
            // come up twice as often; 16 falls to the default.
            const int command = std::uniform_int_distribution<int>(0, 16)(random);
            switch (command) {
            case 0:
            case 1:
                // The letter follows the step number, so step 27 types 'b'.
                editor.InsertText(std::u16string(1, static_cast<char16_t>(u'a' + step % 26)));
                break;
            case 2:
                editor.InsertFraction();
                break;
            case 3:
                editor.InsertSquareRoot();
                break;
            case 4:
                editor.InsertParentheses();
                break;
            case 5:
                editor.InsertAbs();
                break;
            case 6:
                editor.InsertSuperscript(step % 2 == 0);
                break;
            case 7:
                editor.InsertSubscript();
                break;
            case 8:
                editor.InsertPiecewise();
                break;
            case 9:
            case 10:
                editor.MoveCaret(std::uniform_int_distribution<int>(0, 3)(random));
                break;
            case 11:
                editor.ExtendSelection(std::uniform_int_distribution<int>(2, 3)(random));
                break;
            case 12:
                editor.Delete(std::uniform_int_distribution<int>(2, 3)(random));
                break;
            case 13: {
                // The metrics are current because Layout runs before the loop and after each
                // command. The range reaches 5 beyond each edge, so clicks outside the formula are
                // tried too.
                const MUIMetrics& m = editor.GetRoot()->Metrics();
                editor.ClickAt(std::uniform_int_distribution<int>(-5, m.width + 5)(random),
                               std::uniform_int_distribution<int>(-5, m.height + 5)(random));
                break;
            }
            case 14: {
                const MUIMetrics& m = editor.GetRoot()->Metrics();
                editor.DragTo(std::uniform_int_distribution<int>(-5, m.width + 5)(random),
                              std::uniform_int_distribution<int>(-5, m.height + 5)(random));
                break;
            }
            case 15:
                // Runs whether or not something is selected, so it must also cope with having
                // nothing to delete.
                editor.DeleteSelection();
                break;
            default: {
                SymExpression value;
                // The result is ignored: a random tree often has no selection or does not parse.
                // The call only has to return and leave the editor usable.
                editor.SelectionToExpression(value);
                break;
            }
            }
            editor.Layout(0, 0);
            // The caret and the selection exclude each other, though neither need be shown.
            ASSERT_FALSE(editor.IsCaretShown() && editor.IsSelectionShown());
            if (editor.IsCaretShown()) {
                ASSERT_TRUE(Contains(editor.GetRoot(), editor.GetCaret())) << "session " << session << " step " << step;
                // A position equal to the extent is allowed: it is the gap after the last item.
                ASSERT_LE(editor.GetCaret().Position(), editor.GetCaret().Get()->GetExtent());
            }
            if (editor.IsSelectionShown()) {
                ASSERT_TRUE(Contains(editor.GetRoot(), editor.GetSelection().Start()))
                    << "session " << session << " step " << step;
            }
            (void)editor.GetRoot()->ToLinearText();
        }
    }
}

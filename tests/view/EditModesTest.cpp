// The in-place edits on a real view: synthesized keys, clicks and clipboard
// content, the box as painted, the undo history and the canonical dump of
// the figure; typing into the selection and the parent highlight of the
// select tool.
#include <gtest/gtest.h>

#include <random>

#include <wx/clipbrd.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/xrc/xmlres.h>

// Before the view tests' helpers, whose AddPoint its operations must not see.
#include "items/UndoHarness.h"

#include "FigureViewSupport.h"
#include "TestSeed.h"
#include "document/vxDisplayProperties.h"
#include "document/vxDocItemSet.h"
#include "document/vxDocUndo.h"
#include "document/vxItemSymbolicResult.h"
#include "document/vxResult.h"
#include "drawing/images/vxItemImage.h"
#include "engine/symgeom/SymVector.h"
#include "items/vxLabel.h"
#include "items/vxPolygon.h"
#include "items/vxValueItem.h"
#include "items/vxViewTransform.h"
#include "mathlayout/MUIEditor.h"
#include "toolkit/WxText.h"
#include "view/core/vxDataObjectFactory.h"
#include "view/modes/vxEditModes.h"
#include "view/modes/vxSelectMode.h"

namespace {

using EditMode = vxDrawView::EditMode;

// Tests compare this count before and after an edit and check the difference, not the absolute
// number.
int HistoryCount(vxDoc& doc) { return ops::History(doc).GetCount(); }

// The processor has no current command when nothing is recorded or everything is undone. An empty
// name stands for that, so a comparison with an expected name fails instead of dereferencing null.
wxString LastStepName(vxDoc& doc)
{
    wxCommand* current = ops::History(doc).GetCurrentCommand();
    return current != nullptr ? current->GetName() : wxString();
}

// Comparing or printing through UTF-8 makes a failed expectation show readable text.
std::string Utf8(const std::u16string& s) { return ToWxString(s).utf8_string(); }

// Builds the event without a window or a real keyboard. It is returned by value, and callers keep
// it in a local because OnChar takes a reference and may mark the event as skipped.
wxKeyEvent Char(int code, bool shift = false)
{
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = code;
    // Codes below 128 are characters as well as keys: 'x' gives 120 in both fields. A special key
    // such as WXK_LEFT lies above that range and gets 0, so it carries no character to insert.
    event.m_uniChar = code < 128 ? code : 0;
    event.SetShiftDown(shift);
    return event;
}

// Restores the program's default angle mode.
struct AngleModeScope {
    // The old mode is saved in the initializer, before the body sets the new one. The destructor
    // puts it back even when an ASSERT leaves the test early, so later tests do not inherit the
    // mode.
    explicit AngleModeScope(int mode) : saved(GetDefaultAngleMode()) { SetDefaultAngleMode(mode); }
    ~AngleModeScope() { SetDefaultAngleMode(saved); }
    int saved;
};

// A fatal assertion returns from the function it stands in, and that function must return void.
// Here it ends the helper alone; the calling test goes on.
void PutText(const std::u16string& text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes ownership of the data object, so nothing here deletes it.
    wxTheClipboard->SetData(new wxTextDataObject(ToWxString(text)));
    wxTheClipboard->Close();
}

// A figure with the distance |AB| fixed at 3 and a point's label; edits are
// opened on it, driven through the view and painted.
struct EditFigure {
    // Declared first and therefore destroyed last: the item handles below are released before the
    // view and its document go.
    FigureView view;
    vxItemShared a, b, distance;
    // The parameter bx is where B is first placed. The constraint is 3 whatever bx is; the default
    // of 3 agrees with it, so the figure starts out already satisfying its constraint.
    explicit EditFigure(const wxSize& size = wxSize(800, 600), double bx = 3) : view(size)
    {
        vxDoc& doc = view.Doc();
        a = AddPoint(doc, 0, 0);
        b = AddPoint(doc, bx, 0);
        distance = doc.AddDistanceConstraint(a, b, vxValue::ConstructFromText(u"3", 0)).lock();
        // The history starts with the figure's state, so that counts of
        // entries compare edits alone.
        vxDocUndo start(&doc, "Start");
        start.Commit();
        view.Paint();
    }
    vxDoc& Doc() { return view.Doc(); }
    vxDrawView& View() { return view.View(); }
    // Null means the current mode is no edit, which is how the tests check that an edit has
    // closed. The pointer does not own the mode and must not be used after the edit ends.
    EditMode* Mode() { return dynamic_cast<EditMode*>(View().GetCurrentMode().get()); }
    // A rollback reads the figure back: its items are new ones.
    void FindDistanceAgain()
    {
        // There is no break, so the last dimension constraint in the draw order wins. In these
        // figures the distance is the one expected. If none is found, the old handle stays.
        for (const vxItemShared& item : Doc().GetItemSet()->drawOrder.Items())
            if (item->IsDimensionConstraint())
                distance = item;
        view.Paint();
    }
    // The value edit of the distance, its first draw done.
    EditMode* OpenValue(wxKeyEvent* key = nullptr)
    {
        if (!View().EditNewValue(distance, nullptr, nullptr, key, false))
            return nullptr;
        view.Paint();
        return Mode();
    }
    // An edit of a request made here.
    EditMode* Open(const std::shared_ptr<vxEditRequest>& request, const vxItemShared& item)
    {
        request->item = item;
        request->bounds = wxRect(300, 280, 40, 20);
        if (!View().StartEdit(request, nullptr, nullptr, nullptr, false))
            return nullptr;
        view.Paint();
        return Mode();
    }
    // Sends one character event per byte and paints once at the end, so the text should be ASCII.
    // The keys go to the view and reach whatever mode is current there.
    void Type(const std::string& text)
    {
        for (const char c : text) {
            // Without the cast, a byte above 127 would become a negative key code where char is
            // signed.
            wxKeyEvent key = Char(static_cast<unsigned char>(c));
            View().OnChar(key);
        }
        view.Paint();
    }
    // For caret keys, Backspace and Enter, with a paint after the key so that the next check sees
    // the result as drawn.
    void Key(int code, bool shift = false)
    {
        wxKeyEvent key = Char(code, shift);
        View().OnChar(key);
        view.Paint();
    }
    void Enter() { Key(WXK_RETURN); }
    // Unlike the other keys, Esc is sent as a key-down event to OnKeyDown. Nothing is painted
    // afterwards, so a test that needs a fresh picture paints it itself.
    void Escape()
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_ESCAPE;
        View().OnKeyDown(key);
    }
    void Command(const char* name)
    {
        // Through the view's command table, as the menus send it.
        wxCommandEvent event(wxEVT_MENU, wxXmlResource::GetXRCID(name));
        // The event carries the resource ID looked up from the name, so the command runs through
        // the handler bound to that ID and not by a direct call.
        View().ProcessEvent(event);
        view.Paint();
    }
    // Reads whatever the clipboard holds at this moment, so the test fills the clipboard first,
    // with PutText or by hand.
    void Paste()
    {
        wxCommandEvent event(wxEVT_MENU, wxID_PASTE);
        View().OnPaste(event);
        view.Paint();
    }
    // The text in the box, not yet the value of the item. With no edit open it returns a marker
    // that no test expects as content, so a box that closed too early shows up as a plain
    // mismatch.
    std::u16string Content()
    {
        EditMode* mode = Mode();
        return mode && mode->GetEditor() ? mode->GetEditor()->GetRoot()->ToLinearText() : u"<closed>";
    }
    // Reads the constraint itself, not the box, and so tells whether an edit was applied. After a
    // rollback the handle must first be renewed with FindDistanceAgain.
    std::u16string Value()
    {
        ItemValueVisitor visitor(-1);
        distance->Accept(visitor, distance);
        return visitor.value.ToText(15);
    }
};

// Answers the input-error box with the button given, counting the boxes.
class InputErrorAnswer : public wxExpectModalBase<wxMessageDialog, InputErrorAnswer> {
public:
    // The counter belongs to the test and is reached through a pointer, since OnInvoked is const
    // and the test reads the number after the dialog hook is gone.
    InputErrorAnswer(int answer, int* count) : answer_(answer), count_(count) {}

protected:
    // Checks that the box is the expected one, then returns the button as if it had been pressed.
    // The checks are EXPECTs because a fatal ASSERT cannot be used in a function that returns a
    // value.
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), "There was a syntax error with your input.");
        EXPECT_EQ(dialog->GetTitle(), "Input Error");
        ++*count_;
        return answer_;
    }

private:
    int answer_;
    int* count_;
};

}  // namespace

// ---- values -------------------------------------------------------------------------------------

TEST(ValueEdit, ADigitAfterOpeningReplacesTheValueAndEnterRecordsOneStep)
{
    EditFigure f;
    ASSERT_EQ(f.Value(), u"3");
    EditMode* mode = f.OpenValue();
    ASSERT_NE(mode, nullptr);
    // (Opening may record the figure's state as the history's first entry.)
    const int before = HistoryCount(f.Doc());
    EXPECT_EQ(mode->GetKind(), 18);
    EXPECT_EQ(f.Content(), u"3");
    EXPECT_TRUE(mode->GetEditor()->IsSelectionShown());
    f.Type("5");
    EXPECT_EQ(f.Content(), u"5");
    // Writes the painted view out as a picture; nothing in this test compares it.
    FigureView::Save(f.view.Paint(), "edit_box_value_in_place");
    f.Enter();
    // Kind 0 is the mode the view is in once the edit has closed.
    EXPECT_EQ(f.View().GetCurrentModeKind(), 0);
    EXPECT_EQ(f.Value(), u"5");
    EXPECT_EQ(HistoryCount(f.Doc()), before + 1);
    EXPECT_EQ(LastStepName(f.Doc()), "Edit Symbolic Value");
}

TEST(ValueEdit, TheKeyThatOpensTheEditLandsInsideTheSelection)
{
    EditFigure f;
    wxKeyEvent key = Char('4');
    // The key's address is passed along with the edit. OpenValue paints before it returns, which
    // is why the content checked next already includes the 4.
    EditMode* mode = f.OpenValue(&key);
    ASSERT_NE(mode, nullptr);
    // Applied at the first draw, then all of it selected: typing replaces both.
    EXPECT_EQ(f.Content(), u"34");
    EXPECT_TRUE(mode->GetEditor()->IsSelectionShown());
    // The selection covers 34, so the result is 7. Had the caret merely stood at the end, it would
    // be 347.
    f.Type("7");
    EXPECT_EQ(f.Content(), u"7");
}

TEST(ValueEdit, EscAndUndoWhileOpenLeaveTheFigureAndTheHistoryAsTheyWere)
{
    // Both ways of abandoning an edit must give the same result, and each starts from a figure of
    // its own.
    for (const bool useUndo : {false, true}) {
        SCOPED_TRACE(useUndo ? "undo" : "esc");
        EditFigure f;
        // An earlier step that must survive.
        f.Doc().AddPointAtPosition(s_point(1, 2), SCReal(0.0));
        // The dump is taken before opening and the count after it. The figure must return to its
        // state before the edit, while the history may already have gained an entry by the opening
        // itself.
        const std::string dump = CanonicalDump(f.Doc());
        ASSERT_NE(f.OpenValue(), nullptr);
        const int before = HistoryCount(f.Doc());
        // An operator without its right operand does not parse, so this content could not have
        // been applied as a value.
        f.Type("8+");
        if (useUndo) {
            wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
            f.View().OnUndo(undo);
        } else {
            f.Escape();
        }
        EXPECT_EQ(f.Mode(), nullptr);
        EXPECT_EQ(CanonicalDump(f.Doc()), dump);
        EXPECT_EQ(HistoryCount(f.Doc()), before);
        // The rollback has replaced the items, so the value must be read from the new distance.
        f.FindDistanceAgain();
        EXPECT_EQ(f.Value(), u"3");
    }
}

TEST(ValueEdit, AClickOutsideWithInvalidContentAsksAndOkKeepsTheBox)
{
    EditFigure f;
    ASSERT_NE(f.OpenValue(), nullptr);
    // The missing operand makes the content invalid, which is what brings up the box.
    f.Type("2+");
    const wxRect box = f.Mode()->GetBoxRect();
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    // A point 40 pixels beyond the lower right corner lies outside the box, so the click counts as
    // leaving the edit.
    click.SetPosition(wxPoint(box.GetRight() + 40, box.GetBottom() + 40));
    click.SetLeftDown(true);
    int boxes = 0;
    // The expectation is not optional here: the test fails if no box appears. OK returns to the
    // edit with the typed text untouched.
    wxTEST_DIALOG(f.View().OnMouse(click), InputErrorAnswer(wxID_OK, &boxes));
    EXPECT_EQ(boxes, 1);
    ASSERT_NE(f.Mode(), nullptr);
    EXPECT_EQ(f.Content(), u"2+");
    // Cancel ends the edit without applying.
    const int before = HistoryCount(f.Doc());
    const std::string dump = CanonicalDump(f.Doc());
    // The same counter goes on, so after this second box it stands at 2.
    wxTEST_DIALOG(f.Enter(), InputErrorAnswer(wxID_CANCEL, &boxes));
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(f.Mode(), nullptr);
    EXPECT_EQ(f.Value(), u"3");
    EXPECT_EQ(HistoryCount(f.Doc()), before);
    EXPECT_EQ(CanonicalDump(f.Doc()), dump);
}

TEST(ValueEdit, AnotherToolAppliesValidContentSilentlyAndDropsInvalid)
{
    // The value 6 parses and is applied. The unfinished 6+ is dropped, and the distance keeps its
    // 3.
    struct Case {
        const char* typed;
        const char16_t* after;
    } cases[] = {{"6", u"6"}, {"6+", u"3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EditFigure f;
        ASSERT_NE(f.OpenValue(), nullptr);
        f.Type(c.typed);
        int boxes = 0;
        // Optional lets the hook accept that no box comes, and the count below then proves it. If
        // one did come it would be answered and counted instead of leaving the test waiting on a
        // dialog.
        wxTEST_DIALOG(f.View().SetMode(std::make_shared<KindMode>(5)), InputErrorAnswer(wxID_OK, &boxes).Optional());
        EXPECT_EQ(boxes, 0);
        EXPECT_EQ(f.Mode(), nullptr);
        EXPECT_EQ(f.Value(), c.after);
    }
}

// PushMode lays a mode over the edit, whereas SetMode in the test above replaces it. The edit
// therefore survives and comes back with PopMode, but it has already been applied.
TEST(ValueEdit, AModeOverTheEditCommitsItAndALaterEnterAppliesNothingMore)
{
    EditFigure f;
    ASSERT_NE(f.OpenValue(), nullptr);
    f.Type("6");
    // As a right drag covers the edit with the grid-drag mode.
    f.View().PushMode(std::make_shared<KindMode>(4));
    // Read while the other mode is still on top: covering the edit is enough to commit it, without
    // Enter.
    EXPECT_EQ(f.Value(), u"6");
    f.View().PopMode();
    ASSERT_NE(f.Mode(), nullptr);
    f.Type("9");
    f.Enter();
    EXPECT_EQ(f.Mode(), nullptr);
    // The 9 typed after the return is lost. An edit applies its content once, and Enter then
    // merely closes it.
    EXPECT_EQ(f.Value(), u"6");
}

TEST(ValueEdit, ABoxPartlyOutsideTheCanvasScrollsTheViewToItAndBack)
{
    // B far to the right: the distance's value sits near the right edge.
    EditFigure f(wxSize(400, 300));
    // With A at 0 and B at 3, the midpoint is x = 1.5. The canvas width of 400 less the midpoint's
    // device x is the distance in pixels to the right edge; the statement below converts it to
    // figure units and moves the origin by it.
    const wxPoint centre = f.view.Transform().WorldToDevice(s_point(1.5, 0));
    // Move the figure so the value's part lies across the right edge.
    f.view.Transform().SetOriginPosition(
        s_point(f.view.Transform().GetOriginPosition() + f.view.Transform().DeviceSizeToLogical(wxSize(400 - centre.x, 0))));
    f.view.Paint();
    // Taken after the shift and before opening, this is the position the view must come back to.
    const s_point origin = f.view.Transform().GetOriginPosition();
    ASSERT_NE(f.OpenValue(), nullptr);
    const wxRect box = f.Mode()->GetBoxRect();
    // The whole box must lie on the canvas. As the value was at the edge, that takes a scroll,
    // which the next check confirms by the changed x of the origin.
    EXPECT_TRUE(wxRect(0, 0, 400, 300).Contains(box)) << box.x << "," << box.y << " " << box.width;
    EXPECT_NE(f.view.Transform().GetOriginPosition().x.value, origin.x.value);
    f.Escape();
    // Closing the edit undoes the scroll, in both coordinates.
    EXPECT_DOUBLE_EQ(f.view.Transform().GetOriginPosition().x.value, origin.x.value);
    EXPECT_DOUBLE_EQ(f.view.Transform().GetOriginPosition().y.value, origin.y.value);
}

TEST(ValueEdit, PastedTextInsertsTheValueTheLayoutOrTheTextItself)
{
    // The edit opens with 3 selected, so an accepted paste replaces it. In the refused case the 3
    // must still be there, which also shows that a failed paste does not delete the selection
    // first.
    struct Case {
        const char* name;
        std::u16string clipboard;
        std::u16string content;
    } cases[] = {
        {"content MathML", u"<math><apply><plus/><cn>1</cn><cn>2</cn></apply></math>", u"1+2"},
        {"presentation MathML", u"<math><mrow><mi>y</mi><mo>-</mo><mn>4</mn></mrow></math>", u"y-4"},
        {"plain text", u"7*z", u"7*z"},
        // Refused by the reader (not well-formed): nothing is inserted.
        {"broken MathML", u"<math><mrow><mi>y</mrow></math>", u"3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFigure f;
        ASSERT_NE(f.OpenValue(), nullptr);
        PutText(c.clipboard);
        f.Paste();
        EXPECT_EQ(Utf8(f.Content()), Utf8(c.content));
    }
}

// Three kinds of unusable clipboard data are pasted into the same open edit. After each the
// content must still be 3 and, at the end, the document's dump must be what it was.
TEST(ValueEdit, MathMLNestedPastTheReadersDepthOrTruncatedValueBytesInsertNothing)
{
    EditFigure f;
    ASSERT_NE(f.OpenValue(), nullptr);
    // Taken with the edit already open, so it is compared with the figure in that same state.
    const std::string dump = CanonicalDump(f.Doc());
    std::u16string deep = u"<math>";
    // The markup is well-formed, with 5000 rows opened and 5000 closed, so the nesting depth is
    // its one unusual feature.
    for (int i = 0; i < 5000; ++i)
        deep += u"<mrow>";
    deep += u"<mi>x</mi>";
    for (int i = 0; i < 5000; ++i)
        deep += u"</mrow>";
    deep += u"</math>";
    PutText(deep);
    f.Paste();
    EXPECT_EQ(f.Content(), u"3");
    // The value's bytes cut short.
    const RefHandle<SCBufObject> buffer = SymExpression(SymScalar::ConstructInt(42)).WriteToBuffer();
    ASSERT_TRUE(wxTheClipboard->Open());
    auto* data = new wxCustomDataObject(MakeSymExpressionDataFormat());
    // Three bytes fewer than the buffer holds. The data object copies them, so the buffer need not
    // outlive it.
    data->SetData(static_cast<std::size_t>(buffer->GetSize() - 3), buffer->GetData());
    wxTheClipboard->SetData(data);
    wxTheClipboard->Close();
    f.Paste();
    EXPECT_EQ(f.Content(), u"3");
    // Figure data that is no figure: the edit takes no figure data, and the
    // view's own paste does not run over it.
    ASSERT_TRUE(wxTheClipboard->Open());
    auto* xml = new wxCustomDataObject(MakeXmlDataFormat());
    const char16_t junk[] = u"<?xml version=\"1.0\"?><nofigure/>";
    // The size is in bytes and leaves out the terminator: 32 characters make an array of 33 units
    // or 66 bytes, of which 64 are passed on.
    xml->SetData(sizeof junk - sizeof(char16_t), junk);
    wxTheClipboard->SetData(xml);
    wxTheClipboard->Close();
    int boxes = 0;
    // No dialog is expected, and the optional expectation with its count of 0 confirms it.
    wxTEST_DIALOG(f.Paste(), InputErrorAnswer(wxID_OK, &boxes).Optional());
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(f.Content(), u"3");
    ASSERT_NE(f.Mode(), nullptr);
    EXPECT_EQ(CanonicalDump(f.Doc()), dump);
}

TEST(ValueEdit, InDegreesAPastedRadianSineShowsItsDegreeForm)
{
    // Declared before the figure, so the angle mode is in force while the figure is built and is
    // restored only after the figure has been destroyed.
    AngleModeScope degrees(1);
    EditFigure f;
    ASSERT_NE(f.OpenValue(), nullptr);
    const vxValue sine = vxValue::ConstructFromText(u"sin(x)", 0);
    // The clipboard gets this expression itself, not text, so any 180 in the box must come from
    // the paste. The check that the expression's own text has no 180 rules out the other source.
    const SymExpression radians = sine.GetExpression(0);
    ASSERT_FALSE(radians.IsEmpty());
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard owns the object that the factory returns.
    wxTheClipboard->SetData(MakeSymExpressionDataObject(radians));
    wxTheClipboard->Close();
    f.Paste();
    const std::u16string shown = f.Content();
    EXPECT_NE(shown, u"3");
    // The degree form scales the argument by 180/pi; the radian one does not.
    EXPECT_EQ(radians.ToText(15).find(u"180"), std::u16string::npos);
    EXPECT_NE(shown.find(u"180"), std::u16string::npos) << Utf8(shown);
    EXPECT_NE(shown.find(u"sin"), std::u16string::npos) << Utf8(shown);
}

TEST(ValueEdit, TheOperatorCommandsBuildStructures)
{
    EditFigure f;
    ASSERT_NE(f.OpenValue(), nullptr);
    f.Type("1");
    // Shift+Left selects the 1 just typed. The divide command then makes the selection the
    // numerator and leaves the caret in the denominator, where the 4 goes.
    f.Key(WXK_LEFT, true);
    f.Command("OPERATION_DIVIDE");
    f.Type("4");
    EXPECT_EQ(f.Content(), u"(1)/(4)");
    int boxes = 0;
    wxTEST_DIALOG(f.Enter(), InputErrorAnswer(wxID_CANCEL, &boxes).Optional());
    EXPECT_EQ(boxes, 0);
    // The fraction stays exact, as 1/4 and not 0.25.
    EXPECT_EQ(f.Value(), u"1/4");
}

TEST(ValueEdit, APairTypedIntoAPointsCoordinatesWithThePairFlagCommitsThePair)
{
    EditFigure f;
    const vxItemShared fixed = f.Doc()
                                   .AddCoordinateConstraint(f.a, vxValue::ConstructExpression(
                                                                     SymExpression(SymPoint(SymScalar::ConstructInt(0),
                                                                                            SymScalar::ConstructInt(0))),
                                                                     0))
                                   .lock();
    ASSERT_TRUE(fixed);
    f.view.Paint();
    auto request = std::make_shared<vxEditRequestSymbolic>();
    // The flag must be on the request before the edit opens, since the request is what the edit is
    // started with. The typed text then gives a single value with two coordinates.
    request->acceptsPair = true;
    ASSERT_NE(f.Open(request, fixed), nullptr);
    f.Type("1, 2");
    f.Enter();
    EXPECT_EQ(f.Mode(), nullptr);
    ItemValueVisitor visitor(-1);
    fixed->Accept(visitor, fixed);
    // The cast gives null if the edit produced something other than a vector; the failure message
    // then shows what it was.
    const auto* point = dynamic_cast<const SymVector*>(visitor.value.GetObject());
    ASSERT_NE(point, nullptr) << Utf8(visitor.value.ToText(15));
    EXPECT_EQ(SymExpression(point->GetX()).ToText(15), u"1");
    EXPECT_EQ(SymExpression(point->GetY()).ToText(15), u"2");
}

// Random sessions of typing, paste, caret keys, Esc, Enter and Undo.
TEST(ValueEdit, RandomSessionsRollBackOnEscAndUndoAndRecordOneEntryOnValidEnter)
{
    // The seed is added to the trace, so a failing run shows which sequence to repeat.
    const unsigned seed = TestSeed(1031);
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    // One figure serves the whole run, so a value applied in one session is the starting value of
    // the next.
    EditFigure f;
    const char* const pieces[] = {"1", "2", "x", "+", "*", "(", ")", "/"};
    int applied = 0;
    for (int session = 0; session < 24; ++session) {
        SCOPED_TRACE(session);
        const std::string dump = CanonicalDump(f.Doc());
        const std::u16string valueBefore = f.Value();
        ASSERT_NE(f.OpenValue(), nullptr);
        const int before = HistoryCount(f.Doc());
        // Between 1 and 6 steps. Of the five equally likely draws below, two type a piece, and one
        // each moves the caret, deletes and pastes.
        const int steps = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < steps; ++i) {
            switch (random() % 5) {
            case 0: f.Key(WXK_LEFT); break;
            case 1: f.Key(WXK_BACK); break;
            case 2:
                PutText(u"2");
                f.Paste();
                break;
            default: f.Type(pieces[random() % 8]); break;
            }
        }
        const std::u16string typed = f.Content();
        SymExpression parsed;
        // Predicts before Enter whether the content should be applied: it must parse, be non-empty
        // and evaluate to more than 0, as a distance must. The order matters, because the object
        // is read only once the expression is known not to be empty.
        const bool valid = ParseMUIToSymExpression(f.Mode()->GetEditor()->GetRoot(), parsed, true, false) &&
                           !parsed.IsEmpty() && parsed.GetObject()->AsSymScalar().GetValue().value > 0;
        SCOPED_TRACE(Utf8(typed));
        switch (random() % 3) {
        case 0: f.Escape(); break;
        case 1: {
            wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
            f.View().OnUndo(undo);
            break;
        }
        default: {
            int boxes = 0;
            wxTEST_DIALOG(f.Enter(), InputErrorAnswer(wxID_CANCEL, &boxes).Optional());
            EXPECT_EQ(f.Mode(), nullptr);
            f.FindDistanceAgain();
            // Entering the value the distance already has, such as 3 over 3, is not counted as an
            // applied edit, so the comparison with the old value is needed as well as validity.
            if (valid && f.Value() != valueBefore) {
                EXPECT_EQ(HistoryCount(f.Doc()), before + 1);
                ++applied;
                // Goes on with the next session. The checks after the switch expect an unchanged
                // figure, which no longer holds once a value was applied.
                continue;
            }
            // Either the box came up or the content was judged invalid. In both cases Enter
            // followed by Cancel must act as a rollback.
            if (boxes > 0 || !valid) {
                EXPECT_EQ(HistoryCount(f.Doc()), before);
                EXPECT_EQ(CanonicalDump(f.Doc()), dump);
            }
            continue;
        }
        }
        // Reached after Esc and Undo alone, since both paths through Enter end in a continue.
        EXPECT_EQ(f.Mode(), nullptr);
        EXPECT_EQ(HistoryCount(f.Doc()), before);
        EXPECT_EQ(CanonicalDump(f.Doc()), dump);
        // The next session opens its edit on this handle, so it must point to the item the
        // rollback created.
        f.FindDistanceAgain();
    }
    // Guards against a run in which no session applied a value, where the check for a single
    // history entry would never have been made.
    EXPECT_GT(applied, 0);
}

// ---- labels and output names ---------------------------------------------------------------

TEST(LabelEdit, ShiftLeftAfterAClickSelectsOnePositionAndUpDownDoNothing)
{
    EditFigure f;
    const vxItemShared label = f.Doc().FindLabelForPoint(f.a).lock();
    ASSERT_TRUE(label);
    auto request = std::make_shared<vxEditRequestLabel>();
    EditMode* mode = f.Open(request, label);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->GetKind(), 16);
    const std::u16string name = ToU16String(dynamic_cast<vxLabel&>(*label).GetLabelText());
    EXPECT_EQ(f.Content(), name);
    // The name is selected on opening, so Q replaces it instead of being added to it.
    f.Type("Q");
    EXPECT_EQ(f.Content(), u"Q");
    f.Key(WXK_UP);
    f.Key(WXK_DOWN);
    EXPECT_EQ(f.Content(), u"Q");
    // Up and Down must not leave a selection behind either: the box still shows a caret.
    EXPECT_TRUE(mode->GetEditor()->IsCaretShown());
    // A click at the right end, then Shift+Left: one position.
    const wxRect box = mode->GetBoxRect();
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    // Near the right end but inside the box, at half its height. A click outside would try to end
    // the edit instead of placing the caret.
    click.SetPosition(wxPoint(box.GetRight() - 2 * f.view.Canvas().GetCharWidth() - 3, box.y + box.height / 2));
    click.SetLeftDown(true);
    f.View().OnMouse(click);
    f.view.Paint();
    f.Key(WXK_LEFT, true);
    ASSERT_TRUE(mode->GetEditor()->IsSelectionShown());
    SymExpression selected;
    // The content is a single character, so one position to the left selects exactly Q.
    ASSERT_TRUE(mode->GetEditor()->SelectionToExpression(selected));
    EXPECT_EQ(selected.ToText(15), u"Q");
    // Structures do not go into a label.
    f.Command("OPERATION_DIVIDE");
    EXPECT_EQ(f.Content(), u"Q");
    f.Enter();
    // The cast is to a reference, so an item that is no label throws instead of giving null.
    EXPECT_EQ(dynamic_cast<vxLabel&>(*label).GetLabelText(), "Q");
    EXPECT_EQ(LastStepName(f.Doc()), "Edit Label");
}

TEST(OutputNameEdit, LettersDigitsUnderscoreAndBracketsOnly)
{
    // These cases test the filter function by itself; the edit that follows checks that the box
    // refuses the same characters. The empty text is not a valid name.
    struct Case {
        std::u16string text;
        bool accepted;
    } cases[] = {{u"a_1", true}, {u"[2]", true}, {u"Ab9", true}, {u"+", false},
                 {u" ", false},  {u"a b", false}, {u"", false},   {u"x/y", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsOutputNameText(c.text), c.accepted) << Utf8(c.text);

    EditFigure f;
    const vxResultSettings settings = vxResultSettings::ConstructDefault();
    const vxItemShared measure = f.Doc().AddDistanceMeasure(f.b, AddPoint(f.Doc(), 1, 2), 0, nullptr, &settings, true).lock();
    ASSERT_TRUE(measure);
    f.view.Paint();
    EditMode* mode = f.Open(std::make_shared<vxEditRequestOutputName>(), measure);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->GetKind(), 38);
    // The plus, the space and the divide command that follow are ignored, so the content stays
    // a_1.
    f.Type("a_1");
    f.Type("+ ");
    f.Command("OPERATION_DIVIDE");
    EXPECT_EQ(f.Content(), u"a_1");
    // Two deletions turn a_1 into a, and typing the index gives a[2]. Three more lead back to a,
    // and b2 makes it ab2, the name that is entered.
    f.Key(WXK_BACK);
    f.Key(WXK_BACK);
    f.Type("[2]");
    EXPECT_EQ(f.Content(), u"a[2]");
    f.Key(WXK_BACK);
    f.Key(WXK_BACK);
    f.Key(WXK_BACK);
    f.Type("b2");
    f.Enter();
    EXPECT_EQ(f.Mode(), nullptr);
    std::vector<std::u16string> names;
    // Collects names from the whole figure and compares the complete list, so a second symbolic
    // result would fail the test as surely as a wrong name.
    for (const vxItemShared& item : f.Doc().GetItemSet()->drawOrder.Items())
        if (const auto* result = dynamic_cast<const vxItemSymbolicResult*>(item.get()))
            names.push_back(result->GetOutputNameText());
    EXPECT_EQ(names, std::vector<std::u16string>{u"ab2"});
}

// ---- annotations and expressions ----------------------------------------------------------

TEST(AnnotationEdit, EnterAppliesTheTypedLabelAndAnEmptyOneChangesNothing)
{
    EditFigure f;
    const vxItemShared c = AddPoint(f.Doc(), 0, 2);
    const vxItemShared annotation = f.Doc().AddDistanceAnnotation(f.a, c, MUIStringHandleFromText(u"s")).lock();
    ASSERT_TRUE(annotation);
    f.view.Paint();
    EditMode* mode = f.Open(std::make_shared<vxEditRequestAnnotation>(), annotation);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->GetKind(), 19);
    EXPECT_EQ(f.Content(), u"s");
    // Emptied: Enter does nothing and asks nothing.
    f.Key(WXK_BACK);
    int boxes = 0;
    wxTEST_DIALOG(f.Enter(), InputErrorAnswer(wxID_OK, &boxes).Optional());
    EXPECT_EQ(boxes, 0);
    // Enter on an empty box is no commit and no cancel: the edit remains open, and the next text
    // is typed into it.
    ASSERT_NE(f.Mode(), nullptr);
    f.Type("h+k");
    f.Enter();
    EXPECT_EQ(f.Mode(), nullptr);
    const auto* label = dynamic_cast<const vxAnnotation*>(annotation.get());
    ASSERT_NE(label, nullptr);
    // Read from the annotation's stored layout, which shows that the edit changed the item and not
    // just its box.
    EXPECT_EQ(Utf8(label->GetAnnotationObject()->ToLinearText()), "h+k");
    EXPECT_EQ(LastStepName(f.Doc()), "Edit Annotation Value");
}

TEST(ExpressionEdit, EnterAppliesAValidExpressionAndAsksOnAnInvalidOne)
{
    EditFigure f;
    const vxItemShared expression =
        f.Doc().AddExpression(s_point(-2, 2), MUIStringHandleFromText(u"1+1"), 0, nullptr, nullptr, nullptr).lock();
    ASSERT_TRUE(expression);
    f.view.Paint();
    EditMode* mode = f.Open(std::make_shared<vxEditRequestExpression>(), expression);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->GetKind(), 15);
    // Replaces the selected 1+1 and leaves a bracket open, so Enter has to ask.
    f.Type("2*(");
    int boxes = 0;
    wxTEST_DIALOG(f.Enter(), InputErrorAnswer(wxID_OK, &boxes));
    EXPECT_EQ(boxes, 1);
    ASSERT_NE(f.Mode(), nullptr);
    // After OK the caret is still where typing stopped, so this completes the text to 2*(3), which
    // parses.
    f.Type("3)");
    f.Enter();
    EXPECT_EQ(f.Mode(), nullptr);
    ItemValueVisitor visitor(-1);
    expression->Accept(visitor, expression);
    // This is the text of the stored expression, hence bracketed differently from what was typed.
    EXPECT_EQ(Utf8(visitor.value.ToText(15)), "(2*3)");
    EXPECT_EQ(LastStepName(f.Doc()), "Edit Expression");
}

// ---- the box as drawn ----------------------------------------------------------------------------

TEST(EditBoxPicture, EachModeDrawsAWhiteFramedBoxWithABlinkingCaret)
{
    EditFigure f;
    const vxResultSettings settings = vxResultSettings::ConstructDefault();
    const vxItemShared measure = f.Doc().AddDistanceMeasure(f.b, AddPoint(f.Doc(), 1, 2), 0, nullptr, &settings, true).lock();
    const vxItemShared label = f.Doc().FindLabelForPoint(f.b).lock();
    const vxItemShared annotation =
        f.Doc().AddDistanceAnnotation(f.a, AddPoint(f.Doc(), -1, 2), MUIStringHandleFromText(u"s+t")).lock();
    const vxItemShared expression =
        f.Doc().AddExpression(s_point(-2, 2), MUIStringHandleFromText(u"1+1"), 0, nullptr, nullptr, nullptr).lock();
    ASSERT_TRUE(annotation && expression);
    f.view.Paint();
    struct Case {
        const char* name;
        std::shared_ptr<vxEditRequest> request;
        vxItemShared item;
    } cases[] = {
        {"value", std::make_shared<vxEditRequestSymbolic>(), f.distance},
        {"label", std::make_shared<vxEditRequestLabel>(), label},
        {"output_name", std::make_shared<vxEditRequestOutputName>(), measure},
        {"annotation", std::make_shared<vxEditRequestAnnotation>(), annotation},
        {"expression", std::make_shared<vxEditRequestExpression>(), expression},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditMode* mode = f.Open(c.request, c.item);
        ASSERT_NE(mode, nullptr);
        // A caret, not a selection, so that its blink shows.
        f.Key(WXK_RIGHT);
        const wxImage on = f.view.Paint();
        ASSERT_NE(mode->GetCaretTimer(), nullptr);
        EXPECT_TRUE(mode->GetCaretTimer()->IsRunning());
        // Calls the timer's handler directly, which flips the caret without waiting for the
        // interval to pass.
        mode->GetCaretTimer()->Notify();
        const wxImage off = f.view.Paint();
        FigureView::Save(on, std::string("edit_box_") + c.name + "_caret_on");
        FigureView::Save(off, std::string("edit_box_") + c.name + "_caret_off");
        const wxRect box = mode->GetBoxRect();
        // One pixel on the left edge at half height must be black for the frame, and one just
        // inside the lower right corner must be white for the background.
        EXPECT_TRUE(Near(on, box.x, box.y + box.height / 2, *wxBLACK, 40));
        EXPECT_TRUE(Near(on, box.GetRight() - 2, box.GetBottom() - 2, *wxWHITE, 10));
        int changed = 0;
        // Looks at the area inside the frame and counts the pixels where the two paintings differ.
        // Nothing but the blink happened between them, so a count above 0 shows that the caret is
        // really drawn.
        for (int y = box.y + 1; y < box.GetBottom(); ++y)
            for (int x = box.x + 1; x < box.GetRight(); ++x)
                changed += !Near(on, x, y, wxColour(off.GetRed(x, y), off.GetGreen(x, y), off.GetBlue(x, y)), 8);
        EXPECT_GT(changed, 0);
        // Ends this edit before the next case opens another on the same figure.
        f.Escape();
    }
}

// ---- typing into the selection ------------------------------------------------------------------

TEST(SelectTyping, ALowerCaseLetterOpensTheValueEditShiftedKeysAndOtherSelectionsPassOn)
{
    EditFigure f;
    f.View().SetSelectMode();
    struct Case {
        const char* name;
        std::vector<vxItemShared> selected;
        int code;
        bool shift;
        bool opens;
    } cases[] = {
        {"x, one item", {f.distance}, 'x', false, true},
        {"X with Shift", {f.distance}, 'X', true, false},
        {"two items", {f.distance, f.a}, 'x', false, false},
        {"none", {}, 'x', false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings the view back to the select tool, since a case that opens the edit leaves it in
        // another mode.
        f.View().SetSelectMode();
        f.Doc().SetItemsSelected(vxItemWeakList(c.selected.begin(), c.selected.end()), true, true);
        f.Doc().SelectionChanged();
        wxKeyEvent key = Char(c.code, c.shift);
        // Goes straight to the mode, not through the view, so the skipped flag afterwards is the
        // mode's own answer: skipped means that it passed the key on.
        f.View().GetCurrentMode()->OnChar(key);
        f.view.Paint();
        EXPECT_EQ(key.GetSkipped(), !c.opens);
        EXPECT_EQ(f.Mode() != nullptr, c.opens);
        // The letter that opens the edit is added to the old value at the first paint, as in the
        // key test above, hence 3x.
        if (c.opens)
            EXPECT_EQ(f.Content(), u"3x");
    }
}

// ---- parent highlight -----------------------------------------------------------------------------

TEST(ParentHighlight, AnIntersectionHighlightsBothLinesUntilTheShotAndMovesWithTheSelection)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    // The points are the corners of a square and the two segments its diagonals, so they cross at
    // the origin and the intersection exists.
    const vxItemShared p = AddPoint(doc, -1, -1), q = AddPoint(doc, 1, 1);
    const vxItemShared r = AddPoint(doc, -1, 1), s = AddPoint(doc, 1, -1);
    const vxItemShared pq = doc.AddLineSegment(p, q).lock(), rs = doc.AddLineSegment(r, s).lock();
    const vxItemShared x = doc.AddIntersection(pq, rs).lock();
    ASSERT_TRUE(x);
    v.View().SetSelectMode();
    auto* select = dynamic_cast<vxDrawView::SelectMode*>(v.View().GetCurrentMode().get());
    ASSERT_NE(select, nullptr);
    // Changes the selection and then tells the mode about it directly, as the highlight is set in
    // the mode's handler.
    auto choose = [&](std::vector<vxItemShared> items) {
        doc.SetItemsSelected(vxItemWeakList(items.begin(), items.end()), true, true);
        select->OnSelectionChanged(&doc, std::nullopt, false);
    };
    choose({x});
    // In these tests 20 marks a highlighted item and -1 one without highlight.
    EXPECT_EQ(pq->highlight, 20);
    EXPECT_EQ(rs->highlight, 20);
    // The highlight goes one level up: the lines are parents of the intersection, while their end
    // points are not lit.
    EXPECT_EQ(p->highlight, -1);
    EXPECT_TRUE(select->parentHighlight.GetTimer().IsRunning());
    EXPECT_TRUE(select->parentHighlight.GetTimer().IsOneShot());
    // The interval is in milliseconds, so the highlight lasts 3 seconds.
    EXPECT_EQ(select->parentHighlight.GetTimer().GetInterval(), 3000);
    FigureView::Save(v.Paint(), "parent_highlight_intersection");
    // Another single item moves the highlight to its parents.
    choose({pq});
    // The old highlight must be taken off before the new one is set. The line pq was lit as a
    // parent and is now the selected item itself, so it must go dark.
    EXPECT_EQ(pq->highlight, -1);
    EXPECT_EQ(rs->highlight, -1);
    EXPECT_EQ(p->highlight, 20);
    EXPECT_EQ(q->highlight, 20);
    // Fires the one-shot by hand instead of waiting 3 seconds; its handler clears the highlight.
    select->parentHighlight.GetTimer().Notify();
    EXPECT_EQ(p->highlight, -1);
    EXPECT_EQ(q->highlight, -1);
    // Two items highlight nothing.
    choose({pq, rs});
    for (const vxItemShared& item : {p, q, r, s, pq, rs, x})
        EXPECT_EQ(item->highlight, -1);
}

TEST(ParentHighlight, APolygonsPerimeterHighlightsItsCornersAndTheSegmentsJoiningThem)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared p = AddPoint(doc, 0, 0), q = AddPoint(doc, 2, 0), r = AddPoint(doc, 1, 2);
    const vxItemShared other = AddPoint(doc, 3, 3);
    // Two of the triangle's three sides exist as segments; r and p are not joined. The segment
    // away shares the corner r but leads to a point outside the polygon.
    const vxItemShared pq = doc.AddLineSegment(p, q).lock(), qr = doc.AddLineSegment(q, r).lock();
    const vxItemShared away = doc.AddLineSegment(r, other).lock();
    const vxItemShared polygon =
        doc.AddPolygonFromVertices({p->GetEngineObject(), q->GetEngineObject(), r->GetEngineObject()}, {}).lock();
    ASSERT_TRUE(polygon);
    const vxResultSettings settings = vxResultSettings::ConstructDefault();
    const vxItemShared perimeter = doc.AddPerimeterMeasure(polygon, 0, nullptr, &settings, true).lock();
    ASSERT_TRUE(perimeter);
    v.View().SetSelectMode();
    auto* select = dynamic_cast<vxDrawView::SelectMode*>(v.View().GetCurrentMode().get());
    ASSERT_NE(select, nullptr);
    doc.SetItemsSelected({perimeter}, true, true);
    select->OnSelectionChanged(&doc, std::nullopt, false);
    // The perimeter is selected, yet the highlight passes over the polygon to its corners and to
    // the segments whose two ends are both corners.
    for (const vxItemShared& item : {p, q, r, pq, qr})
        EXPECT_EQ(item->highlight, 20);
    // Neither the polygon itself nor what merely touches a corner.
    for (const vxItemShared& item : {polygon, other, away})
        EXPECT_EQ(item->highlight, -1);
    FigureView::Save(v.Paint(), "parent_highlight_perimeter");
}

TEST(ParentHighlight, ACurveApproximationHighlightsItsMembersNotWhatItWasBuiltFrom)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    // The circle has its centre at o and passes through r, so its radius is 2. The point t at (0,
    // 2) lies on it a quarter turn from r, matching the range from 0 to pi/2 used below.
    const vxItemShared o = AddPoint(doc, 0, 0), r = AddPoint(doc, 2, 0), t = AddPoint(doc, 0, 2);
    const vxItemShared circle = ops::AddCircle(doc, o, r);
    ASSERT_TRUE(circle);
    bool ok = false;
    {
        vxDocUndo undo(&doc, "Tie");
        // Placing t on the circle changes the engine directly, so it is wrapped in an undo step.
        // The block closes that step before the approximation is added.
        doc.GetFigureEngine()->AddIncidence(t->GetEngineObject(), circle->GetEngineObject(), ok);
        undo.Commit();
    }
    const vxItemShared made =
        doc.AddCurveApproximation(circle, SCReal(0.0), SCReal(M_PI / 2), SymScalar::ConstructInt(4), r, t).lock();
    auto* approximation = dynamic_cast<vxCurveApproximation*>(made.get());
    ASSERT_NE(approximation, nullptr);
    v.View().SetSelectMode();
    auto* select = dynamic_cast<vxDrawView::SelectMode*>(v.View().GetCurrentMode().get());
    ASSERT_NE(select, nullptr);
    doc.SetItemsSelected({made}, true, true);
    select->OnSelectionChanged(&doc, std::nullopt, false);
    // With no sides the loop below would have nothing to check there and would pass without
    // proving anything.
    ASSERT_FALSE(approximation->Sides().empty());
    // The members are weak references; one whose item is gone is passed over.
    for (const vxItemWeakList* members : {&approximation->Vertices(), &approximation->Sides()})
        for (const vxItemWeak& member : *members)
            if (const vxItemShared item = member.lock())
                EXPECT_EQ(item->highlight, 20);
    // The circle and its centre are what the approximation was made from, and they stay dark.
    EXPECT_EQ(circle->highlight, -1);
    EXPECT_EQ(o->highlight, -1);
}

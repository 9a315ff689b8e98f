// The tools that place expressions and boxes, driven by mouse events
// through the canvas as a user drives them: the items made, the undo
// history, the mode afterwards, and the boxes' rectangles followed through
// the view transform; the box contents answered by scripted dialogs, the
// picture file by the real file dialog.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>
#include <wx/testing.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "GeneratorTestSupport.h"
#include "document/vxDisplayProperties.h"
#include "drawing/images/vxImageDialogs.h"
#include "fileformat/vxDocIO.h"
#include "items/vxExpression.h"
#include "items/vxExpressionAnnotation.h"
#include "items/vxFunction.h"
#include "items/vxPicture.h"
#include "items/vxPlotBox.h"
#include "items/vxTableBox.h"
#include "items/vxText.h"
#include "toolkit/PixelGeometry.h"
#include "view/modes/vxBoxDialogs.h"
#include "view/modes/vxBoxModes.h"
#include "view/modes/vxDrawViewMode.h"
#include "view/modes/vxEditModes.h"
#include "view/modes/vxExpressionMode.h"

namespace {

// The left flag is the button's state during the event, so a press and the moves of a drag pass
// true and a release passes false. Shift is set on the finished event because MouseEvent takes
// only the left button.
void Mouse(GeneratorScene& s, wxEventType type, const wxPoint& at, bool left = false, bool shift = false)
{
    wxMouseEvent event = MouseEvent(type, at.x, at.y, left);
    event.m_shiftDown = shift;
    SendToCanvas(*s.view->GetCanvas(), event);
}

// Press and release fall on the same point with no motion between them, so a box tool sees a drag
// of no size.
void Click(GeneratorScene& s, const wxPoint& at)
{
    Mouse(s, wxEVT_LEFT_DOWN, at, true);
    Mouse(s, wxEVT_LEFT_UP, at);
}

// A left drag from one device point to another, through a point between.
void Drag(GeneratorScene& s, const wxPoint& from, const wxPoint& to, bool shift = false)
{
    // Shift is held from the press through the release, so a tool that reads it only at the end
    // finds it as well as one that reads it while moving.
    Mouse(s, wxEVT_LEFT_DOWN, from, true, shift);
    Mouse(s, wxEVT_MOTION, (from + to) / 2, true, shift);
    Mouse(s, wxEVT_MOTION, to, true, shift);
    Mouse(s, wxEVT_LEFT_UP, to, false, shift);
}

// A figure in a real view, painted once, with a point far off (the first
// paint and the first step start the undo history).
struct PlacementScene : GeneratorScene {
    PlacementScene()
    {
        view->PaintNow();
        ViewHarness::Settle();
        Point(-40, -30);
    }
};

// The file dialog answered with the path (empty: Cancel).
class ChooseFile : public wxExpectModalBase<wxFileDialog> {
public:
    // The object is handed to wxTEST_DIALOG, which calls OnInvoked in place of showing the dialog
    // to a user; the returned id is what the caller gets from ShowModal.
    explicit ChooseFile(const wxString& path) : path_(path) {}

protected:
    int OnInvoked(wxFileDialog* files) const override
    {
        if (path_.empty())
            return wxID_CANCEL;
        // The wait is bounded: up to 400 turns of 5 ms, about two seconds, and then OK is answered
        // whatever path the dialog reports.
        files->SetPath(path_);
        // GTK's chooser takes the path in the background.
        for (int i = 0; i < 400 && files->GetPath() != path_; ++i) {
            // The argument true lets the call return quietly when a yield is already running,
            // where a plain yield would assert.
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        return wxID_OK;
    }

private:
    wxString path_;
};

TestMainFrame& Frame(GeneratorScene& s) { return *s.harness.frame; }

// The logical rectangle the two device corners span now.
wxRect2DDouble LogicalOf(GeneratorScene& s, const wxPoint& a, const wxPoint& b)
{
    // The corners go through the transform in force at the call, so the expected rectangle has to
    // be taken at the same zoom and scroll as the drag it is compared with.
    const s_point p = s.view->GetTransform()->DeviceToLogical(a), q = s.view->GetTransform()->DeviceToLogical(b);
    return Rect2DFromCorners(wxRealPoint(p.x.value, p.y.value), wxRealPoint(q.x.value, q.y.value));
}

// Stored rectangles have gone from pixels through floating-point transforms, so they are compared
// within a tiny absolute tolerance and not for equality.
void ExpectSameRect(const wxRect2DDouble& got, const wxRect2DDouble& wanted)
{
    EXPECT_NEAR(got.m_x, wanted.m_x, 1e-9);
    EXPECT_NEAR(got.m_y, wanted.m_y, 1e-9);
    EXPECT_NEAR(got.m_width, wanted.m_width, 1e-9);
    EXPECT_NEAR(got.m_height, wanted.m_height, 1e-9);
}

bool IsEditOverSelect(vxDrawView& view)
{
    // The view keeps its modes as a stack: a count of two with an EditMode current means that the
    // edit lies over one other mode. The kind of that lower mode is not looked at here.
    return view.GetModeCount() == 2 && dynamic_cast<vxDrawView::EditMode*>(view.GetCurrentMode().get()) != nullptr;
}

// The rich-text editor answered for the scene's life: what it was shown,
// and the text it hands back on OK (nothing on Cancel).
struct ScriptedTextEditor {
    // The whole set of dialogs is copied and only the text editor replaced, so the other dialogs
    // go on working. The lambda holds this, so the object must stay where it was built until the
    // destructor has run.
    ScriptedTextEditor() : saved(GetImageDialogs())
    {
        vxImageDialogs dialogs = saved;
        dialogs.runTextEditor = [this](const wxRect2DDouble& logical, const wxRect& device, const wxFont&,
                                       const wxColour&, const wxString&, wxString& edited) {
            // Cancelled runs are counted too, so a test can tell "not asked" from "asked and
            // refused".
            ++shown;
            shownLogical = logical;
            shownDevice = device;
            // On Cancel the caller's string is left untouched, and the false return is the only
            // sign of it.
            if (ok)
                edited = text;
            return ok;
        };
        SetImageDialogs(std::move(dialogs));
    }
    // Without putting the old set back, later tests would call a lambda whose this is gone.
    ~ScriptedTextEditor() { SetImageDialogs(saved); }
    vxImageDialogs saved;
    // Both ok and text are read when the editor is run, so a test may change them between drags in
    // one scene.
    bool ok = true;
    wxString text = "<body>Hello</body>";
    int shown = 0;
    wxRect2DDouble shownLogical;
    wxRect shownDevice;
};

// The plot and table dialogs: OK fills in a variable, Cancel nothing.
struct ScriptedBoxDialogs {
    struct Plot : vxPlotDialog {
        explicit Plot(ScriptedBoxDialogs& o) : owner(o) {}
        // The variable is written whatever the answer will be. On Cancel the data has therefore
        // changed too, and it is the false return that must keep the box out of the document.
        bool Run(const std::shared_ptr<vxPlotData>& data) override
        {
            ++owner.shown;
            data->variable = u"t";
            return owner.ok;
        }
        // A reference, not a copy of the answer: changing ok on the owner affects the next run,
        // and the counts of both dialogs add up in one place.
        ScriptedBoxDialogs& owner;
    };
    struct Table : vxTableDialog {
        explicit Table(ScriptedBoxDialogs& o) : owner(o) {}
        bool Run(const std::shared_ptr<vxTableData>& data) override
        {
            ++owner.shown;
            data->variable = u"t";
            data->rows = 4;
            return owner.ok;
        }
        ScriptedBoxDialogs& owner;
    };
    ScriptedBoxDialogs()
    {
        // SetMaker hands back the maker it replaces, which is kept for the destructor. The title
        // is recorded when the dialog is made; the table's maker is given none, so title belongs
        // to the last plot dialog.
        plot = vxPlotDialog::SetMaker([this](vxDoc*, wxWindow*, const wxString& title) {
            this->title = title;
            return std::make_unique<Plot>(*this);
        });
        table = vxTableDialog::SetMaker([this](vxDoc*) { return std::make_unique<Table>(*this); });
    }
    // The makers that were there before come back, even when they were null, which lets this
    // object be used inside a test that has taken the makers away.
    ~ScriptedBoxDialogs()
    {
        vxPlotDialog::SetMaker(plot);
        vxTableDialog::SetMaker(table);
    }
    vxPlotDialog::Maker plot;
    vxTableDialog::Maker table;
    bool ok = true;
    int shown = 0;
    wxString title;
};

// The rectangle of the newest box of the class, empty when none.
template <class Box>
std::shared_ptr<Box> NewestBox(GeneratorScene& s)
{
    return s.Newest<Box>();
}

std::string TempPath(const char* stem, const char* extension)
{
    return (wxFileName::CreateTempFileName(stem) + extension).ToStdString();
}

void Keep(GeneratorScene& s, const std::string& name)
{
    // Painting first brings the canvas up to date, as the picture is read from what was last
    // drawn. It is stored for looking at and compared with nothing.
    s.view->PaintNow();
    SaveScreenshot(ReadBackCanvas(s.view->GetCanvas()), "placement_" + name);
}

}  // namespace

// ---- expressions ----

TEST(ExpressionTool, AClickMakesOneExpressionOpenForTypingOverTheSelectTool)
{
    PlacementScene s;
    for (const auto& [command, annotation, label] :
         std::vector<std::tuple<const char*, bool, const char*>>{
             {"DRAW_EXPRESSION_MODE", false, "Add Expression"},
             {"DRAW_EXPRESSION_ANNOTATION_MODE", true, "Add Annotation Expression"}}) {
        SCOPED_TRACE(command);
        // Both tools run in one scene, so each round starts from the select tool; choosing a tool
        // that is already on would turn it off.
        s.view->SetSelectMode();
        RunMenu(*s.view, command);
        ASSERT_EQ(s.view->GetCurrentModeKind(), annotation ? 25 : 24);
        const int steps = StepCount(*s.doc);
        // The mark is taken just before the click, so ItemsSince returns what the click made and
        // not the scene's far point or the item of the round before.
        const std::uint64_t since = NextCreation();
        Click(s, wxPoint(300, 200));
        const std::vector<vxItemShared> made = s.ItemsSince(since);
        ASSERT_EQ(made.size(), 1u);
        // A plain expression passes both casts and an annotation only the second, so the first
        // cast is the one that tells the two apart.
        EXPECT_EQ(dynamic_cast<vxExpression*>(made[0].get()) != nullptr, !annotation);
        EXPECT_NE(dynamic_cast<vxExpressionAnnotation*>(made[0].get()), nullptr);
        // The edit of the new value is open over a new select tool.
        EXPECT_TRUE(IsEditOverSelect(*s.view));
        Keep(s, annotation ? "expression_annotation_editing" : "expression_editing");
        // Leaving for the select tool ends the open edit. The steps are counted only afterwards,
        // so making the item and closing its edit must together come to one step.
        s.view->SetSelectMode();
        EXPECT_EQ(StepCount(*s.doc), steps + 1);
        EXPECT_EQ(LastStep(*s.doc), label);
        EXPECT_EQ(s.view->GetCurrentModeKind(), 0);
    }
}

TEST(ExpressionTool, ChoosingTheSameFlavourAgainSelectsAndMovingMakesNothing)
{
    PlacementScene s;
    RunMenu(*s.view, "DRAW_EXPRESSION_MODE");
    ASSERT_EQ(s.view->GetCurrentModeKind(), 24);
    EXPECT_EQ(s.view->GetCurrentMode()->GetStatusText(), "Inserting Expressions");
    // The dump is compared after the motion to show that moving with the tool on leaves the
    // document alone.
    const std::string before = CanonicalDump(*s.doc);
    const wxPoint at(250, 180);
    Mouse(s, wxEVT_MOTION, at);
    EXPECT_EQ(CanonicalDump(*s.doc), before);
    const s_point world = s.view->GetTransform()->DeviceToWorld(at);
    EXPECT_FALSE(Frame(s).status2.empty());
    // The status text is first set for another point, so that the next motion has something to
    // change; comparing with the text of the same point would prove nothing.
    s.view->ShowMousePosition(wxPoint(0, 0));
    const wxString elsewhere = Frame(s).status2;
    Mouse(s, wxEVT_MOTION, at);
    EXPECT_NE(Frame(s).status2, elsewhere) << "the status line follows the pointer to " << world.x.value;
    RunMenu(*s.view, "DRAW_EXPRESSION_MODE");
    EXPECT_EQ(s.view->GetCurrentModeKind(), 0);
    // Choosing the tool a second time has just switched it off. Turned on again, it gives way to
    // the other flavour directly, with no return to select between them.
    RunMenu(*s.view, "DRAW_EXPRESSION_MODE");
    RunMenu(*s.view, "DRAW_EXPRESSION_ANNOTATION_MODE");
    EXPECT_EQ(s.view->GetCurrentModeKind(), 25);
}

// ---- boxes ----

TEST(BoxTools, ReversedDragsGiveTheSameBoxWhichIsTheDraggedRectangleAndKeepsItsPageSize)
{
    PlacementScene s;
    ScriptedBoxDialogs dialogs;
    const wxPoint a(120, 90), b(320, 250);
    // The rectangle is worked out once, before any drag, and serves both directions: whichever
    // corner the press was on, the stored box must be the same.
    const wxRect2DDouble wanted = LogicalOf(s, a, b);
    std::vector<std::shared_ptr<vxResizeableBox>> boxes;
    for (const auto& [from, to] : std::vector<std::pair<wxPoint, wxPoint>>{{a, b}, {b, a}}) {
        RunMenu(*s.view, "DRAW_PLOT_MODE");
        ASSERT_EQ(s.view->GetCurrentModeKind(), 33);
        const int steps = StepCount(*s.doc);
        Drag(s, from, to);
        EXPECT_EQ(s.view->GetCurrentModeKind(), 0);
        EXPECT_EQ(StepCount(*s.doc), steps + 1);
        EXPECT_EQ(LastStep(*s.doc), "Add Plot");
        const auto box = NewestBox<vxPlotBox>(s);
        ASSERT_TRUE(box);
        ExpectSameRect(box->GetStoredRect(), wanted);
        boxes.push_back(box);
    }
    EXPECT_EQ(dialogs.title, "Create Plot");
    // Two different items show that the second drag made its own box and that NewestBox did not
    // return the first one again.
    EXPECT_NE(boxes[0], boxes[1]);
    Keep(s, "plot_boxes");
    // The rectangle is on the page: a zoom changes its pixels, not its size.
    const wxRect before = s.view->GetTransform()->LogicalRectToDevice(boxes[0]->GetRect(s.view->GetTransform()));
    RunMenu(*s.view, "VIEW_ZOOM_IN");
    ExpectSameRect(boxes[0]->GetRect(s.view->GetTransform()), wanted);
    // The same page rectangle is turned into pixels with the new transform, so a greater width can
    // come only from the zoom.
    const wxRect after = s.view->GetTransform()->LogicalRectToDevice(boxes[0]->GetRect(s.view->GetTransform()));
    EXPECT_GT(after.width, before.width);
}

TEST(BoxTools, ShiftSquaresTheDragInItsDirectionAndLeavesAStraightDragAsItIs)
{
    PlacementScene s;
    ScriptedBoxDialogs dialogs;
    const wxPoint start(300, 300);
    struct Case {
        wxPoint to;
        wxPoint corner;
    };
    // The longer side sets the square and each side keeps its own sign: a move of (30, 100) ends
    // at (100, 100), and (100, -30) at (100, -100). In (120, 0) the height has no sign to follow,
    // so the drag stays as it is and gives a box of no height.
    const Case cases[] = {
        {start + wxPoint(30, 100), start + wxPoint(100, 100)},
        {start + wxPoint(-30, -100), start + wxPoint(-100, -100)},
        {start + wxPoint(100, -30), start + wxPoint(100, -100)},
        {start + wxPoint(120, 0), start + wxPoint(120, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x - start.x << " x " << c.to.y - start.y);
        RunMenu(*s.view, "DRAW_TABLE_MODE");
        Drag(s, start, c.to, true);
        const auto box = NewestBox<vxTableBox>(s);
        ASSERT_TRUE(box);
        ExpectSameRect(box->GetStoredRect(), LogicalOf(s, start, c.corner));
        EXPECT_EQ(LastStep(*s.doc), "Add Table");
        // With the box removed, NewestBox in the next round cannot return it in place of a box
        // that was not made.
        s.doc->RemoveItem(box);
    }
}

TEST(BoxTools, AClickOrACancelledDialogMakesNoBoxAndTheSelectToolFollows)
{
    PlacementScene s;
    ScriptedBoxDialogs dialogs;
    const std::string before = CanonicalDump(*s.doc);
    const int steps = StepCount(*s.doc);
    // A release without a press in the tool (left over from choosing it).
    RunMenu(*s.view, "DRAW_PLOT_MODE");
    // The tool has seen no press, so it must not take this release for the end of a drag and open
    // its dialog.
    Mouse(s, wxEVT_LEFT_UP, wxPoint(200, 200));
    EXPECT_EQ(dialogs.shown, 0);
    for (const char* command : {"DRAW_PLOT_MODE", "DRAW_TABLE_MODE"}) {
        SCOPED_TRACE(command);
        // The plot tool may still be on after the stray release or the round before, so select
        // comes first and the next command is a fresh choice.
        RunMenu(*s.view, "EDIT_SELECT_MODE");
        RunMenu(*s.view, command);
        Click(s, wxPoint(200, 200));
        EXPECT_EQ(s.view->GetCurrentModeKind(), 0) << "after a click";
        dialogs.ok = false;
        RunMenu(*s.view, command);
        Drag(s, wxPoint(100, 100), wxPoint(200, 180));
        EXPECT_EQ(s.view->GetCurrentModeKind(), 0) << "after Cancel";
        dialogs.ok = true;
    }
    // One run for each cancelled drag, plot and table; the clicks and the stray release must have
    // asked nothing.
    EXPECT_EQ(dialogs.shown, 2);
    EXPECT_EQ(CanonicalDump(*s.doc), before);
    EXPECT_EQ(StepCount(*s.doc), steps);
}

TEST(BoxTools, PlotAndTableToolsWaitForTheirDialogs)
{
    PlacementScene s;
    // Passing null takes the maker away and returns the old one. The checks below are EXPECTs,
    // which do not leave the test early, so the lines that put the makers back are reached when
    // one fails.
    const vxPlotDialog::Maker plot = vxPlotDialog::SetMaker(nullptr);
    const vxTableDialog::Maker table = vxTableDialog::SetMaker(nullptr);
    EXPECT_FALSE(AskUpdate(*s.view, "DRAW_PLOT_MODE").enabled);
    EXPECT_FALSE(AskUpdate(*s.view, "DRAW_TABLE_MODE").enabled);
    // The text tool does not depend on these two makers and stays available without them.
    EXPECT_TRUE(AskUpdate(*s.view, "DRAW_TEXT_MODE").enabled);
    {
        // Its constructor supplies both makers for this block, and its destructor puts the null
        // ones back.
        ScriptedBoxDialogs dialogs;
        EXPECT_TRUE(AskUpdate(*s.view, "DRAW_PLOT_MODE").enabled);
        EXPECT_TRUE(AskUpdate(*s.view, "DRAW_TABLE_MODE").enabled);
    }
    vxPlotDialog::SetMaker(plot);
    vxTableDialog::SetMaker(table);
}

// ---- text boxes ----

TEST(TextTool, ShortDragsGrowToTheLeastBoxAtFullSizeWhicheverWayTheyWent)
{
    PlacementScene s;
    ScriptedTextEditor editor;
    const wxPoint start(200, 150);
    struct Case {
        wxPoint to;       // from start
        wxSize pixels;    // the box at 100 %
    };
    // Pixel sizes count both end pixels: a move of 39 spans 40 pixels.
    const Case cases[] = {
        {wxPoint(39, 49), wxSize(80, 24)},
        {wxPoint(39, 99), wxSize(80, 100)},
        {wxPoint(119, 89), wxSize(120, 90)},
        {wxPoint(-39, -49), wxSize(80, 24)},
    };
    // At scale 1 with no offset, the pixels of the drag are also the pixels of the box at full
    // size, so one table serves for both.
    s.view->GetTransform()->SetZoomState(vxViewTransform::ZoomState{SCReal(1.0), s_vector(0, 0)});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << " x " << c.to.y);
        RunMenu(*s.view, "DRAW_TEXT_MODE");
        ASSERT_EQ(s.view->GetCurrentModeKind(), 23);
        Drag(s, start, start + c.to);
        EXPECT_EQ(s.view->GetCurrentModeKind(), 0);
        const auto text = NewestBox<vxText>(s);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->GetText(), editor.text);
        EXPECT_EQ(LastStep(*s.doc), "Add Text");
        EXPECT_EQ(editor.shownDevice.GetSize(), c.pixels);
        // The stored rectangle is turned back into pixels to check it apart from what the editor
        // was shown. In the last case the drag ends at (161, 101), up and left of the press at
        // (200, 150), and that end is the box's corner.
        const wxRect device = s.view->GetTransform()->LogicalRectToDevice(text->GetStoredRect());
        EXPECT_EQ(device.GetSize(), c.pixels);
        // Grown from the top-left corner of the drag.
        EXPECT_EQ(device.GetTopLeft(), wxPoint(std::min(start.x, start.x + c.to.x), std::min(start.y, start.y + c.to.y)));
        // The editor must have been given the grown rectangle, the one the item stores, and not
        // the raw drag.
        ExpectSameRect(editor.shownLogical, text->GetStoredRect());
        Keep(s, "text_" + std::to_string(c.pixels.x) + "x" + std::to_string(c.pixels.y));
        s.doc->RemoveItem(text);
    }
}

TEST(TextTool, AnEmptyTextACancelledEditorOrABoxLargerThanAPageMakesNothing)
{
    PlacementScene s;
    ScriptedTextEditor editor;
    // The editor's own markup when nothing was typed.
    wxRichTextBuffer empty;
    // An empty buffer still saves as a document with tags, so the string is not empty although the
    // user typed nothing. Writing it with the same rich-text handler avoids relying on a hand-made
    // imitation.
    wxString emptyMarkup;
    {
        wxRichTextXMLHandler handler;
        wxStringOutputStream out(&emptyMarkup);
        ASSERT_TRUE(handler.SaveFile(&empty, out));
    }
    const std::string before = CanonicalDump(*s.doc);
    const int steps = StepCount(*s.doc);
    struct Case {
        const char* why;
        bool ok;
        wxString text;
    };
    const Case cases[] = {
        {"nothing", true, ""},
        {"line breaks in the body", true, "<html><body>\r\n\r\n</body></html>"},
        {"an empty editor", true, emptyMarkup},
        {"Cancel", false, "<body>kept?</body>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        editor.ok = c.ok;
        editor.text = c.text;
        RunMenu(*s.view, "DRAW_TEXT_MODE");
        Drag(s, wxPoint(100, 100), wxPoint(300, 200));
        EXPECT_EQ(s.view->GetCurrentModeKind(), 0);
    }
    // All four cases reached the editor, so the text was judged after it closed and not before it
    // opened.
    EXPECT_EQ(editor.shown, 4);
    // Wider than a Letter page at this zoom: not offered to the editor.
    s.view->GetTransform()->SetZoomState(vxViewTransform::ZoomState{SCReal(0.25), s_vector(0, 0)});
    editor.ok = true;
    editor.text = "<body>x</body>";
    RunMenu(*s.view, "DRAW_TEXT_MODE");
    // The drag is 780 pixels wide; at a quarter scale that is 3120 pixels at full size. The count
    // of four below shows that it was turned away before the editor.
    Drag(s, wxPoint(10, 10), wxPoint(790, 300));
    EXPECT_EQ(editor.shown, 4);
    EXPECT_EQ(s.view->GetCurrentModeKind(), 0);
    EXPECT_EQ(CanonicalDump(*s.doc), before);
    EXPECT_EQ(StepCount(*s.doc), steps);
    // Text around and inside the markup counts.
    EXPECT_FALSE(vxDrawView::TextMode::IsEmptyText("<body>\r\nx</body>"));
    EXPECT_FALSE(vxDrawView::TextMode::IsEmptyText("plain"));
}

// ---- pictures ----

TEST(PictureTool, TheChosenImageFillsTheBoxAndUndecodableFilesMakeNothing)
{
    PlacementScene s;
    const std::string png = TempPath("pl_picture", ".png");
    wxImage image(40, 30);
    image.SetRGB(wxRect(0, 0, 40, 30), 200, 30, 40);
    ASSERT_TRUE(image.SaveFile(png, wxBITMAP_TYPE_PNG));
    std::string bytes;
    ASSERT_TRUE(ReadPictureFile(png, bytes, 1 << 20));
    const std::string truncated = TempPath("pl_truncated", ".png"), text = TempPath("pl_text", ".png");
    // A PNG has an 8-byte signature and a 25-byte header chunk, 33 bytes in all, so the first 40
    // hold the size but no pixels. Each of these temporary streams closes at the end of its
    // statement, so the files are complete before a dialog picks them.
    std::ofstream(truncated, std::ios::binary).write(bytes.data(), 40);
    // The name ends in .png but the content is plain text, so the extension alone must not be
    // enough to make a picture.
    std::ofstream(text) << "not a picture\n";

    const std::string before = CanonicalDump(*s.doc);
    const int steps = StepCount(*s.doc);
    for (const std::string& bad : {truncated, text}) {
        SCOPED_TRACE(bad);
        RunMenu(*s.view, "DRAW_PICTURE_MODE");
        // The drag runs inside the macro because the file dialog opens during it. The macro also
        // reports a failure if the expected dialog does not appear.
        wxTEST_DIALOG(Drag(s, wxPoint(100, 100), wxPoint(200, 180)), ChooseFile(bad));
        EXPECT_EQ(s.view->GetCurrentModeKind(), 0);
    }
    RunMenu(*s.view, "DRAW_PICTURE_MODE");
    wxTEST_DIALOG(Drag(s, wxPoint(100, 100), wxPoint(200, 180)), ChooseFile(wxString()));
    EXPECT_EQ(CanonicalDump(*s.doc), before);
    EXPECT_EQ(StepCount(*s.doc), steps);

    RunMenu(*s.view, "DRAW_PICTURE_MODE");
    // Dragged from the upper right to the lower left, so the box must also come out right when
    // only one direction is reversed.
    wxTEST_DIALOG(Drag(s, wxPoint(220, 90), wxPoint(100, 170)), ChooseFile(png));
    EXPECT_EQ(s.view->GetCurrentModeKind(), 0);
    EXPECT_EQ(StepCount(*s.doc), steps + 1);
    EXPECT_EQ(LastStep(*s.doc), "Add Picture");
    const auto picture = NewestBox<vxPicture>(s);
    ASSERT_TRUE(picture);
    ExpectSameRect(picture->GetStoredRect(), LogicalOf(s, wxPoint(220, 90), wxPoint(100, 170)));
    // The picture's own pixels inside the box on the canvas.
    s.view->PaintNow();
    // The test point (160, 130) is the middle of the box from (100, 90) to (220, 170). The image
    // has one colour throughout, so the stretch to the box does not change it, and the margin of
    // 40 allows for small drawing differences.
    const wxImage shot = ReadBackCanvas(s.view->GetCanvas());
    SaveScreenshot(shot, "placement_picture");
    EXPECT_TRUE(std::abs(shot.GetRed(160, 130) - 200) < 40 && std::abs(shot.GetGreen(160, 130) - 30) < 40 &&
                std::abs(shot.GetBlue(160, 130) - 40) < 40);
    for (const std::string& file : {png, truncated, text})
        wxRemoveFile(file);
}

// ---- the rubber band ----

TEST(BoxTools, TheDragShowsADashedBandFromThePressToThePointer)
{
    PlacementScene s;
    ScriptedBoxDialogs dialogs;
    RunMenu(*s.view, "DRAW_TABLE_MODE");
    // The drag goes up and to the left, which makes the pointer's end the top-left corner; the
    // loops below run from to up to from for that reason.
    const wxPoint from(300, 250), to(120, 110);
    Mouse(s, wxEVT_LEFT_DOWN, from, true);
    // No release follows yet: the band has to be read while the button is still down.
    Mouse(s, wxEVT_MOTION, to, true);
    s.view->PaintNow();
    const wxImage shot = ReadBackCanvas(s.view->GetCanvas());
    SaveScreenshot(shot, "placement_rubber_band");
    auto dark = [&](int x, int y) { return shot.GetRed(x, y) < 100 && shot.GetGreen(x, y) < 100; };
    // Dashes along each edge, gaps between them; nothing inside.
    int top = 0, left = 0, inside = 0;
    for (int x = to.x; x <= from.x; ++x)
        top += dark(x, to.y) ? 1 : 0;
    for (int y = to.y; y <= from.y; ++y)
        left += dark(to.x, y) ? 1 : 0;
    // The samples run along the middle row, y = 180, and stay 5 pixels clear of the side edges, so
    // no dash of the band itself is counted.
    for (int x = to.x + 5; x < from.x - 5; x += 7)
        inside += dark(x, (to.y + from.y) / 2) ? 1 : 0;
    // The top edge is 180 pixels long: more than 45 dark ones show that a line is there, and fewer
    // than 180 that it has gaps.
    EXPECT_GT(top, (from.x - to.x) / 4);
    EXPECT_LT(top, from.x - to.x);
    EXPECT_GT(left, (from.y - to.y) / 4);
    EXPECT_EQ(inside, 0);
    // The release ends the drag, and the scripted dialog answers OK, so the tool finishes in the
    // usual way.
    Mouse(s, wxEVT_LEFT_UP, to);
    EXPECT_EQ(s.view->GetCurrentModeKind(), 0);
}

// ---- saved and reopened ----

TEST(PlacedItems, AFigureOfEveryPlacedKindReopensAsItWasWithItsBoxesInPlace)
{
    PlacementScene s;
    ScriptedTextEditor editor;
    const vxItemShared p = s.Point(1, 1), q = s.Point(4, 2);
    ASSERT_TRUE(s.doc->AddLocus(p, SymScalar::ConstructVariableText(u"t", SCReal(0.0)), SCReal(0.0), SCReal(1.0), true)
                    .lock());
    ASSERT_TRUE(AddParabolaGraph(*s.doc, 1, 0));
    // A hidden point is included so that the hidden state has to survive saving as well.
    s.doc->SetItemHidden(q, true);
    // A text in the editor's own markup.
    wxRichTextBuffer buffer;
    buffer.AddParagraph("Placed text");
    // The scripted default text is cleared first, so that the string holds nothing but the markup
    // written by the handler.
    editor.text.clear();
    {
        wxRichTextXMLHandler handler;
        wxStringOutputStream out(&editor.text);
        ASSERT_TRUE(handler.SaveFile(&buffer, out));
    }
    RunMenu(*s.view, "DRAW_TEXT_MODE");
    Drag(s, wxPoint(420, 80), wxPoint(600, 140));
    ASSERT_TRUE(NewestBox<vxText>(s));
    const std::string png = TempPath("pl_roundtrip", ".png");
    wxImage image(30, 20);
    image.SetRGB(wxRect(0, 0, 30, 20), 20, 160, 60);
    ASSERT_TRUE(image.SaveFile(png, wxBITMAP_TYPE_PNG));
    RunMenu(*s.view, "DRAW_PICTURE_MODE");
    wxTEST_DIALOG(Drag(s, wxPoint(450, 300), wxPoint(600, 420)), ChooseFile(png));
    ASSERT_TRUE(NewestBox<vxPicture>(s));
    RunMenu(*s.view, "DRAW_EXPRESSION_MODE");
    Click(s, wxPoint(150, 450));
    // This closes the edit that the click opened, so the expression is a finished item before the
    // picture and the dump are taken.
    s.view->SetSelectMode();
    ASSERT_TRUE(s.Newest<vxExpression>());

    s.view->PaintNow();
    const wxImage before = ReadBackCanvas(s.view->GetCanvas());
    SaveScreenshot(before, "placement_round_trip_saved");
    const std::string dump = CanonicalDump(*s.doc);
    const wxString path = wxFileName::CreateTempFileName("pl_placed") + ".pen";
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(*s.doc, path, error)) << error;
    vxDoc* reopened = s.harness.NewFigure();
    // Whether to read the file as compressed is decided from its name, so the path passed here
    // must be the one it was saved under.
    ASSERT_TRUE(vxDocIO::LoadDocument(*reopened, path, vxDocIO::IsCompressedName(path)));
    EXPECT_EQ(CanonicalDump(*reopened), dump);
    vxDrawView* view = s.harness.ViewOf(reopened);
    view->PaintNow();
    const wxImage after = ReadBackCanvas(view->GetCanvas());
    SaveScreenshot(after, "placement_round_trip_reopened");
    // The boxes' pixels where they were: the picture, and the text's ink.
    for (const wxRect& box : {wxRect(452, 302, 146, 116), wxRect(420, 80, 181, 61)}) {
        // The picture's rectangle is drawn in by 2 pixels on each side to leave out its edge. Only
        // red is compared, and up to a fiftieth of the pixels may differ: 146 * 116 / 50 gives 338
        // for the picture.
        int differing = 0;
        for (int y = box.y; y < box.GetBottom(); ++y)
            for (int x = box.x; x < box.GetRight(); ++x)
                differing += std::abs(before.GetRed(x, y) - after.GetRed(x, y)) > 40 ? 1 : 0;
        EXPECT_LT(differing, box.width * box.height / 50) << box.x << "," << box.y;
    }
    // The comparison would also pass if both canvases were blank, so the picture's own green is
    // checked at its middle, (525, 360).
    EXPECT_NEAR(after.GetGreen(525, 360), 160, 40);
    wxRemoveFile(path);
    wxRemoveFile(png);
}

// ---- with the real pointer ----

namespace {

// The toolkit's input simulator moves the real pointer over the canvas and
// presses the real button; its events arrive through the event loop.
struct Pointer {
    explicit Pointer(GeneratorScene& scene) : s(scene)
    {
        // Real events go to whichever window is under the pointer, so the test's window is raised
        // above the others first.
        s.view->GetCanvas()->GetParent()->Raise();
        Settle();
    }
    static void Settle()
    {
        // Simulated input arrives some time after the call. Five rounds of events, idle work and
        // 10 ms of sleep give it at least 50 ms to get through.
        for (int i = 0; i < 5; ++i) {
            wxYield();
            wxTheApp->ProcessIdle();
            wxMilliSleep(10);
        }
    }
    void MoveTo(const wxPoint& device)
    {
        // The simulator works in screen coordinates, while the tests think in points of the
        // canvas.
        sim.MouseMove(s.view->GetCanvas()->ClientToScreen(device));
        Settle();
    }
    void Drag(const wxPoint& from, const wxPoint& to)
    {
        MoveTo(from);
        sim.MouseDown();
        Settle();
        // Multiplying before dividing keeps the path even and makes the sixth step land exactly on
        // the end: from (140, 120) to (330, 260) the first stop is (171, 143).
        for (int i = 1; i <= 6; ++i)
            MoveTo(from + (to - from) * i / 6);
        sim.MouseUp();
        Settle();
    }
    GeneratorScene& s;
    // Public, so that a test can click where the pointer stands without a drag.
    wxUIActionSimulator sim;
};

}  // namespace

TEST(PlacementToolsByUser, ADraggedTableAndAClickedExpressionLandWhereThePointerWent)
{
    PlacementScene s;
    ScriptedBoxDialogs dialogs;
    Pointer user(s);
    RunMenu(*s.view, "DRAW_TABLE_MODE");
    const wxPoint from(140, 120), to(330, 260);
    user.Drag(from, to);
    EXPECT_EQ(s.view->GetCurrentModeKind(), 0);
    const auto table = NewestBox<vxTableBox>(s);
    ASSERT_TRUE(table);
    EXPECT_EQ(LastStep(*s.doc), "Add Table");
    const wxRect device = s.view->GetTransform()->LogicalRectToDevice(table->GetStoredRect());
    // A wxRect built from two corners includes both, here 191 by 141 pixels, so the box has to
    // match the pointer's path to the pixel.
    EXPECT_EQ(device, wxRect(from, to));

    RunMenu(*s.view, "DRAW_EXPRESSION_MODE");
    // Taken after the table was made, so the one item expected below can only be the expression.
    const std::uint64_t since = NextCreation();
    user.MoveTo(wxPoint(500, 400));
    user.sim.MouseClick();
    Pointer::Settle();
    ASSERT_EQ(s.ItemsSince(since).size(), 1u);
    EXPECT_TRUE(IsEditOverSelect(*s.view));
    Keep(s, "by_user");
    // The edit is still open after the click and is closed before the scene is destroyed.
    s.view->SetSelectMode();
}

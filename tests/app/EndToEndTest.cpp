// The whole program as a new user meets it, driven only by the display's
// input (wxUIActionSimulator): tool buttons and the canvas clicked, menus
// opened and walked with the keys, values accepted with Enter. A triangle
// drawn, two sides and their angle constrained, its exact area computed and
// checked against a·b·sin θ/2, a vertex dragged and the drag undone, the
// figure saved, closed and reopened from the recent files, exported as PNG
// and EPS and its area copied as MathML, each read back by outside tools.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <wx/aui/auibar.h>
#include <wx/filefn.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include "AppTestSupport.h"
#include "DeskTestSupport.h"
#include "toolkit/DialogAnswer.h"
#include "document/vxBackgroundEvaluate.h"
#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "document/vxResult.h"
#include "items/UndoHarness.h"
#include "items/vxAngle.h"
#include "items/vxCurveMeasures.h"
#include "items/vxDistance.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"
#include "items/vxPolygon.h"
#include "items/vxViewTransform.h"
#include "mathlayout/ContentMathMLReader.h"
#include "symbolic/core/WideString.h"
#include "symbolic/layout/MathCharacterTables.h"
#include "symbolic/nodes/SymScalar.h"
#include "view/core/vxCanvas.h"
#include "view/ViewTestSupport.h"
#include "view/core/vxDrawView.h"
#include "view/export/vxImageExportDialogs.h"
#include "view/modes/vxConflictResolutionMode.h"
#include "view/modes/vxRCCDialog.h"

namespace {

// What a command line prints, and whether it succeeded; the toolkit's
// events go on meanwhile, so that a tool reading our clipboard is served.
struct ToolRun {
    int status = -1;
    std::string output;
};
ToolRun RunTool(const std::string& command)
{
    ToolRun run;
    bool done = false;
    std::thread worker([&] {
        if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
            std::array<char, 4096> chunk{};
            while (fgets(chunk.data(), static_cast<int>(chunk.size()), pipe) != nullptr)
                run.output += chunk.data();
            run.status = pclose(pipe);
        }
        done = true;
    });
    for (int i = 0; i < 1500 && !done; ++i)
        Settle(1);
    worker.join();
    return run;
}

bool Near(const s_point& p, const s_point& q, double tolerance = 1e-9)
{
    return std::abs(p.x.value - q.x.value) <= tolerance && std::abs(p.y.value - q.y.value) <= tolerance;
}
double Length(const s_point& p, const s_point& q) { return std::hypot(q.x.value - p.x.value, q.y.value - p.y.value); }
// The angle between the rays from a to b and from a to c, in [0, π].
double AngleAt(const s_point& a, const s_point& b, const s_point& c)
{
    const double ux = b.x.value - a.x.value, uy = b.y.value - a.y.value;
    const double vx = c.x.value - a.x.value, vy = c.y.value - a.y.value;
    return std::atan2(std::abs(ux * vy - uy * vx), ux * vx + uy * vy);
}
double ShoelaceArea(const s_point& a, const s_point& b, const s_point& c)
{
    return std::abs((b.x.value - a.x.value) * (c.y.value - a.y.value) -
                    (c.x.value - a.x.value) * (b.y.value - a.y.value)) /
           2;
}

// The MathML with the named references it uses (HTML 4.01 names, which
// MathML readers know) declared, so that an XML parser without the MathML
// DTD reads it; an unknown name is declared as character 0, which no
// parser accepts.
std::string WithEntityDeclarations(const std::string& text)
{
    static const std::regex reference("&([A-Za-z][A-Za-z0-9]*);");
    std::set<std::string> declared{"amp", "lt", "gt", "quot", "apos"};
    std::string declarations;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), reference); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        if (!declared.insert(name).second)
            continue;
        const int code = EntityCodeOf(wide_string_detail::FromUtf8("&" + name + ";"));
        declarations += "<!ENTITY " + name + " \"&#" + std::to_string(code) + ";\">";
    }
    return "<!DOCTYPE math [" + declarations + "]>\n" + text;
}

// a·b·sin(θ)/2 minus the value simplifies to 0.
::testing::AssertionResult IsHalfABSinTheta(const SymScalar& value)
{
    const vxValue expected = vxValue::ConstructFromText(u"a*b*sin(θ)/2", 0);
    const SymScalar reference = expected.GetExpression(0).AsSymScalar();
    const SymScalar difference = SymSubtract(value, reference).Expand();
    if (difference.IsZero() || difference.Simplify().IsZero())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the value minus a·b·sin(θ)/2 is "
                                         << wide_string_detail::ToUtf8(difference.ToLinearText());
}

}  // namespace

namespace {

// The figure's three corners and the two constrained sides, as the user
// drew them.
struct Triangle {
    vxItemShared a, b, c;
    std::shared_ptr<vxAreaMeasure> area;
    s_point At(const vxItemShared& point) const { return point->GetEngineObject()->as_point(); }
};


// The triangle's corners on the canvas, clear of the top right corner where
// the conflict dialog sits.
struct Corners {
    wxPoint a, b, c;
    explicit Corners(const wxSize& size)
        : a(size.x / 5, size.y * 3 / 4), b(size.x / 2, size.y * 3 / 4), c(size.x / 3, size.y / 3)
    {
    }
};

// Draws the triangle with the polygon tool (four clicks, the last on the
// first corner) and ends with the select tool.
void DrawTriangle(Desk& d, const Corners& p, Triangle& t)
{
    d.ClickTool("DRAW_POLYGON_MODE");
    for (const wxPoint& corner : {p.a, p.b, p.c, p.a})
        d.Click(corner);
    d.Shot("e2e_1_triangle");
    ASSERT_EQ(d.All<vxPolygon>().size(), 1u);
    ASSERT_EQ(d.All<vxLineSegment>().size(), 3u);
    t.a = PointAt(d, p.a);
    t.b = PointAt(d, p.b);
    t.c = PointAt(d, p.c);
    ASSERT_TRUE(t.a && t.b && t.c) << "the corners lie where they were clicked";
    d.ClickTool("EDIT_SELECT_MODE");
    ASSERT_EQ(d.View()->GetCurrentModeKind(), 0);
}

// Selects the sides by clicks (Shift for the second), runs the command from
// the Constrain menu and leaves its value edit open.
void ConstrainSides(Desk& d, std::initializer_list<wxPoint> sides, const char* command)
{
    bool first = true;
    for (const wxPoint& side : sides) {
        d.Click(side, !first);
        first = false;
    }
    ASSERT_EQ(d.Doc()->GetSelectionCount(), sides.size()) << "the sides are selected";
    const std::size_t before = d.Doc()->GetItemSet()->priority.Items().size();
    ASSERT_TRUE(d.Menu('c', command)) << command;
    ASSERT_GT(d.Doc()->GetItemSet()->priority.Items().size(), before);
    EXPECT_EQ(d.View()->GetModeCount(), 2u) << "the value edit is open";
}

// Constrains AB to a, AC to b and their angle to θ, accepting each proposed
// name with Enter, and computes the area exactly.
void ConstrainAndMeasure(Desk& d, const Corners& p, Triangle& t)
{
    for (const wxPoint& side : {Middle(p.a, p.b), Middle(p.a, p.c)}) {
        ConstrainSides(d, {side}, "CONSTRAIN_DISTANCE");
        if (::testing::Test::HasFatalFailure())
            return;
        d.Shot("e2e_2_distance_edit");
        d.Key(WXK_RETURN);
        EXPECT_EQ(d.View()->GetModeCount(), 1u);
    }
    ASSERT_EQ(d.All<vxDistanceConstraint>().size(), 2u);
    ConstrainSides(d, {Middle(p.a, p.b), Middle(p.a, p.c)}, "CONSTRAIN_ANGLE");
    if (::testing::Test::HasFatalFailure())
        return;
    d.Key(WXK_RETURN);
    ASSERT_EQ(d.All<vxAngleConstraint>().size(), 1u);
    EXPECT_EQ(d.View()->GetModeCount(), 1u);
    EXPECT_EQ(d.View()->GetCurrentModeKind(), 0) << "two sides and their angle leave the figure consistent";
    d.Shot("e2e_3_constrained");

    // The polygon, by a click inside it.
    d.Click(wxPoint((p.a.x + p.b.x + p.c.x) / 3, (p.a.y + p.b.y + p.c.y) / 3));
    ASSERT_EQ(d.Doc()->GetSelectionCount(), 1u);
    ASSERT_TRUE(d.Menu('t', "CALC_AREA_SYMBOLIC"));
    const auto areas = d.All<vxAreaMeasure>();
    ASSERT_EQ(areas.size(), 1u);
    t.area = areas[0];
    d.WaitForResults();
}

// The area as its label shows it: the evaluation's simplest value.
SymScalar ExactArea(const Triangle& t)
{
    vxResult result;
    t.area->GetResult(result);
    EXPECT_EQ(result.status, vxResultComplete);
    EXPECT_TRUE(result.latest.HasExpression());
    return result.latest.GetExpression(0).AsSymScalar();
}

}  // namespace

TEST(EndToEnd, ATriangleByTheUserKeepsItsExactAreaThroughDragsFilesAndOutsideTools)
{
    Desk d;
    ASSERT_NE(d.View(), nullptr);
    Triangle t;
    const Corners corners(d.Canvas()->GetClientSize());
    DrawTriangle(d, corners, t);
    if (HasFatalFailure())
        return;
    ConstrainAndMeasure(d, corners, t);
    if (HasFatalFailure())
        return;

    // The exact area, once no evaluation runs.
    EXPECT_EQ(RunningEvaluationCount(), 0);
    EXPECT_TRUE(IsHalfABSinTheta(ExactArea(t)));
    const wxImage shown = d.Shot("e2e_4_area");
    wxRect label;
    ASSERT_NE(d.View()->itemShapeCache.Find(t.area, label), nullptr) << "the area's label is drawn";
    int ink = 0;
    for (int y = std::max(0, label.y); y < std::min(shown.GetHeight(), label.GetBottom() + 1); ++y)
        for (int x = std::max(0, label.x); x < std::min(shown.GetWidth(), label.GetRight() + 1); ++x)
            ink += shown.GetRed(x, y) + shown.GetGreen(x, y) + shown.GetBlue(x, y) < 3 * 128;
    // The icon, the name and "a·b·sin(θ)" over 2: some glyphs, and much
    // narrower than the engine's first form, which spans three lengths.
    EXPECT_GT(label.width, 4 * label.height / 3) << label.width << " x " << label.height;
    EXPECT_LT(label.width, 5 * label.height) << "the simplified value is drawn, not the engine's first form";
    EXPECT_GT(ink, 60);
    {
        vxResult result;
        t.area->GetResult(result);
        EXPECT_LE(result.latest.GetSize(), vxValue::ConstructFromText(u"a*b*sin(θ)/2", 0).GetSize())
            << "the label shows the simplified area";
    }

    // The constraints fix the corners by the variables' values; a drag of
    // a corner changes those values and nothing else.
    const auto value = [&](const char16_t* name) {
        return d.Doc()->GetVariables().GetVariable(name).value.GetValue().value;
    };
    const auto holds = [&](const char* when) {
        SCOPED_TRACE(when);
        const double a = value(u"a"), b = value(u"b"), theta = value(u"θ");
        EXPECT_NEAR(Length(t.At(t.a), t.At(t.b)), a, 1e-9);
        EXPECT_NEAR(Length(t.At(t.a), t.At(t.c)), b, 1e-9);
        EXPECT_NEAR(AngleAt(t.At(t.a), t.At(t.b), t.At(t.c)), theta, 1e-9);
        const double area = ShoelaceArea(t.At(t.a), t.At(t.b), t.At(t.c));
        EXPECT_NEAR(area, a * b * std::sin(theta) / 2, 1e-9);
        EXPECT_NEAR(t.area->ComputeRealValue().value, area, 1e-9);
        EXPECT_TRUE(IsHalfABSinTheta(ExactArea(t)));
    };
    holds("before the drag");
    const std::string beforeDrag = CanonicalDump(*d.Doc());
    const s_point cBefore = t.At(t.c);
    const double bBefore = value(u"b");
    d.Drag(corners.c, corners.c + wxPoint(-40, 30));
    d.WaitForResults();
    d.Shot("e2e_5_dragged");
    ASSERT_FALSE(Near(t.At(t.c), cBefore, 1e-6)) << "the drag moved the corner";
    EXPECT_NE(value(u"b"), bBefore) << "the drag changed the side's value";
    holds("after the drag");

    d.Key('z', wxMOD_CONTROL);
    EXPECT_EQ(CanonicalDump(*d.Doc()), beforeDrag) << "Ctrl+Z takes the drag back";

    // Saved from the File menu, closed, and opened again from the recent files.
    const std::string path = d.folder.File("triangle.qv");
    bool chosen = false;
    wxTEST_DIALOG(chosen = d.Menu('f', "wxID_SAVE"), ChooseFile(path));
    ASSERT_TRUE(chosen);
    ASSERT_TRUE(wxFileExists(path));
    EXPECT_FALSE(d.Doc()->IsModified());
    ASSERT_TRUE(d.Menu('f', "wxID_CLOSE"));
    EXPECT_EQ(d.Frame().GetNotebook()->GetPageCount(), 0u);
    EXPECT_EQ(d.View(), nullptr);
    ASSERT_TRUE(d.MenuPath('f', d.PathTo(wxID_FILE1))) << "the recent files list the figure";
    ASSERT_NE(d.View(), nullptr);
    EXPECT_EQ(d.Doc()->GetFilename(), path);
    EXPECT_EQ(CanonicalDump(*d.Doc()), beforeDrag);
    d.WaitForResults();
    const auto areas = d.All<vxAreaMeasure>();
    ASSERT_EQ(areas.size(), 1u);
    t.area = areas[0];
    EXPECT_TRUE(IsHalfABSinTheta(ExactArea(t)));

    // The area's label selected and copied as content MathML: the clipboard
    // holds XML that reads back to the area.
    wxRect areaLabel;
    d.Shot("e2e_6_reopened");
    ASSERT_NE(d.View()->itemShapeCache.Find(t.area, areaLabel), nullptr);
    d.Click(wxPoint(areaLabel.x + areaLabel.width / 2, areaLabel.y + areaLabel.height / 2));
    ASSERT_EQ(d.Doc()->GetSelectionCount(), 1u);
    ASSERT_TRUE(d.Menu('e', "COPY_CONTENT_MATHML"));
    const ToolRun clip = RunTool("xclip -o -selection clipboard");
    ASSERT_EQ(clip.status, 0) << clip.output;
    const std::string mathml = d.folder.File("area.mml");
    {
        FILE* out = std::fopen(mathml.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        const std::string declared = WithEntityDeclarations(clip.output);
        std::fwrite(declared.data(), 1, declared.size(), out);
        std::fclose(out);
    }
    const ToolRun lint = RunTool("xmllint --noout " + mathml);
    EXPECT_EQ(lint.status, 0) << lint.output << "\n" << clip.output;
    SymExpression read;
    std::u16string error;
    ASSERT_TRUE(ParseContentMathML(read, wide_string_detail::FromUtf8(clip.output), true, &error))
        << wide_string_detail::ToUtf8(error) << "\n" << clip.output;
    EXPECT_TRUE(IsHalfABSinTheta(read.AsSymScalar())) << clip.output;

    // Nothing selected, then the exports, each of a rectangle dragged over
    // the canvas.
    d.Click(wxPoint(d.Canvas()->GetClientSize().x - 20, d.Canvas()->GetClientSize().y - 20));
    const wxImage canvas = d.Shot("e2e_7_before_export");
    const wxRect region(10, 10, d.Canvas()->GetClientSize().x * 3 / 5, d.Canvas()->GetClientSize().y * 4 / 5);
    const std::string png = d.folder.File("triangle.png");
    wxTEST_DIALOG(d.Menu('f', "FILE_EXPORT_BITMAP"), ChooseFile(png),
                  Answer<vxImageExportDialog>([](vxImageExportDialog*) { return wxID_OK; }));
    d.Drag(region.GetTopLeft(), region.GetBottomRight());
    ASSERT_TRUE(wxFileExists(png));
    const std::string seen = d.folder.File("canvas.png");
    canvas.GetSubImage(region).SaveFile(seen, wxBITMAP_TYPE_PNG);
    const ToolRun compare = RunTool("compare -metric AE -fuzz 10% " + png + " " + seen + " null:");
    const double differing = std::atof(compare.output.c_str());
    EXPECT_LT(differing, 0.01 * region.width * region.height) << compare.output;

    const std::string eps = d.folder.File("triangle.eps");
    // The semi-transparent fill of the polygon is warned of first.
    wxTEST_DIALOG(d.Menu('f', "FILE_EXPORT_EPS"), wxExpectModal<wxMessageDialog>(wxID_OK), ChooseFile(eps));
    d.Drag(region.GetTopLeft(), region.GetBottomRight());
    ASSERT_TRUE(wxFileExists(eps));
    const std::string rendered = d.folder.File("eps.png");
    const ToolRun gs = RunTool("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=png16m -r72 -sOutputFile=" +
                               rendered + " " + eps);
    EXPECT_EQ(gs.status, 0) << gs.output;
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(rendered, wxBITMAP_TYPE_PNG));
    int dark = 0;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            dark += picture.GetRed(x, y) + picture.GetGreen(x, y) + picture.GetBlue(x, y) < 3 * 128;
    EXPECT_GT(dark, 200) << "the EPS shows the triangle";
    std::system(("cp " + rendered + " " + TestProgramFolder() + "/e2e_8_eps.png").c_str());
}

namespace {

// A triangle fixed by a distance on each side, all by the user; the angle
// of AB and AC added last, its value edit still open.
void RigidTriangleWithAnAngleBeingTyped(Desk& d, std::string& beforeAngle)
{
    ASSERT_NE(d.View(), nullptr);
    const Corners p(d.Canvas()->GetClientSize());
    Triangle t;
    DrawTriangle(d, p, t);
    if (::testing::Test::HasFatalFailure())
        return;
    for (const wxPoint& side : {Middle(p.a, p.b), Middle(p.b, p.c), Middle(p.a, p.c)}) {
        ConstrainSides(d, {side}, "CONSTRAIN_DISTANCE");
        if (::testing::Test::HasFatalFailure())
            return;
        d.Key(WXK_RETURN);
    }
    ASSERT_EQ(d.View()->GetCurrentModeKind(), 0) << "three sides hold together";
    beforeAngle = CanonicalDump(*d.Doc());
    ConstrainSides(d, {Middle(p.a, p.b), Middle(p.a, p.c)}, "CONSTRAIN_ANGLE");
}

// The same with the angle's value accepted: the conflict comes up.
void AngleConflictOnARigidTriangle(Desk& d, std::string& beforeAngle)
{
    RigidTriangleWithAnAngleBeingTyped(d, beforeAngle);
    if (!::testing::Test::HasFatalFailure())
        d.Key(WXK_RETURN);
}

vxDrawView::ResolveConstraintConflictMode* Resolution(Desk& d)
{
    return d.View() != nullptr ? dynamic_cast<vxDrawView::ResolveConstraintConflictMode*>(d.View()->GetCurrentMode().get())
                               : nullptr;
}

}  // namespace

// The program's own view takes the document's conflict: the dialog opens
// beside the figure with the frame locked, and its Cancel button, clicked,
// gives back the figure from before the angle.
TEST(EndToEndConflicts, AnAngleOnARigidTriangleRaisesTheDialogAndCancelGivesTheFigureBack)
{
    Desk d;
    std::string before;
    AngleConflictOnARigidTriangle(d, before);
    if (HasFatalFailure())
        return;
    auto* mode = Resolution(d);
    ASSERT_NE(mode, nullptr) << "the conflict is being resolved";
    ASSERT_NE(mode->dialog, nullptr);
    EXPECT_TRUE(mode->dialog->IsShown());
    EXPECT_TRUE(d.Frame().IsModalLocked());
    mode->dialog->Raise();
    d.Pause(4);
    CaptureScreen().SaveFile(TestProgramFolder() + "/e2e_conflict_dialog.png", wxBITMAP_TYPE_PNG);
    wxWindow* cancel = mode->dialog->FindWindow(wxID_CANCEL);
    ASSERT_NE(cancel, nullptr);
    d.user.MouseMove(cancel->ClientToScreen(wxPoint(cancel->GetSize().x / 2, cancel->GetSize().y / 2)));
    d.Pause(3);
    d.user.MouseClick();
    d.Pause(8);
    EXPECT_EQ(Resolution(d), nullptr);
    EXPECT_EQ(d.View()->GetCurrentModeKind(), 0);
    EXPECT_FALSE(d.Frame().IsModalLocked());
    EXPECT_EQ(CanonicalDump(*d.Doc()), before);
}

// On a desktop, as the program starts: a window manager frames the dialog
// once it shows, and its borders take a few pixels of the client area the
// dialog was fitted to (the first sentence then wrapped into a line more
// than its label had room for and lost its end, in every conflict of a
// fresh run). The dialog shows its whole text in the room it has.
TEST(EndToEndConflicts, TheDialogShowsItsWholeTextUnderAWindowManager)
{
    WindowManager manager;
    if (!manager.Running())
        GTEST_SKIP() << "openbox is needed";
    Desk d;
    std::string before;
    AngleConflictOnARigidTriangle(d, before);
    if (HasFatalFailure())
        return;
    // The angle's dialog, then the one of a parallel (no value).
    for (const char* added : {"angle", "parallel"}) {
        auto* mode = Resolution(d);
        ASSERT_NE(mode, nullptr) << added << ": the conflict is being resolved";
        ASSERT_NE(mode->dialog, nullptr) << added;
        // Until the manager has framed it and the dialog has taken its size.
        wxSize client;
        for (int stable = 0, i = 0; i < 400 && stable < 40; ++i) {
            d.Pause(1);
            stable = mode->dialog->GetClientSize() == client ? stable + 1 : 0;
            client = mode->dialog->GetClientSize();
        }
        EXPECT_EQ(TextsCutIn(mode->dialog), "") << added;
        CaptureScreen().SaveFile(TestProgramFolder() + "/e2e_conflict_dialog_managed_" + added + ".png",
                                 wxBITMAP_TYPE_PNG);
        mode->Finish(wxID_CANCEL);
        d.Pause(4);
        EXPECT_EQ(CanonicalDump(*d.Doc()), before) << added;
        if (std::string(added) == "angle") {
            const Corners p(d.Canvas()->GetClientSize());
            d.Click(Middle(p.a, p.b));
            d.Click(Middle(p.a, p.c), true);
            ASSERT_TRUE(d.Menu('c', "CONSTRAIN_PARALLEL"));
            d.Pause(4);
        }
    }
}

// A tab closed while the angle's value is typed: the edit ends, its
// conflict keeps the tab and starts the resolution; once settled, the tab
// closes.
TEST(EndToEndConflicts, ATabCloseDuringTheValueEditEndsItAndItsConflictKeepsTheTab)
{
    Desk d;
    std::string before;
    RigidTriangleWithAnAngleBeingTyped(d, before);
    if (HasFatalFailure())
        return;
    wxAuiNotebook* notebook = d.Frame().GetNotebook();
    const auto requestClose = [&] {
        wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, notebook->GetId());
        close.SetSelection(notebook->GetSelection());
        close.SetEventObject(notebook);
        notebook->ProcessWindowEvent(close);
        d.Pause(6);
    };
    requestClose();
    EXPECT_EQ(notebook->GetPageCount(), 1u);
    ASSERT_NE(Resolution(d), nullptr) << "the ended edit's conflict is being resolved";
    EXPECT_TRUE(d.Frame().IsModalLocked());
    // Esc discards the angle; the tab then closes, the save prompt answered No.
    d.Canvas()->SetFocus();
    d.Key(WXK_ESCAPE);
    EXPECT_EQ(Resolution(d), nullptr);
    EXPECT_EQ(CanonicalDump(*d.Doc()), before);
    wxTEST_DIALOG(requestClose(), wxExpectModal<wxMessageDialog>(wxID_NO));
    EXPECT_EQ(notebook->GetPageCount(), 0u);
}

// A right click on a selected side raises its menu; walked with the keys
// (the pop-up runs a loop of its own, so a timer presses one key a tick)
// to Constrain, then Distance, it constrains the side and opens the value
// edit.
TEST(EndToEndMenus, ARightClickedSidesMenuConstrainsItsLength)
{
    Desk d;
    ASSERT_NE(d.View(), nullptr);
    const Corners corners(d.Canvas()->GetClientSize());
    Triangle t;
    DrawTriangle(d, corners, t);
    if (HasFatalFailure())
        return;
    const wxPoint side = Middle(corners.a, corners.b);
    d.Click(side);
    ASSERT_EQ(d.Doc()->GetSelectionCount(), 1u);
    const std::vector<int> path{XRCID("CONSTRAIN_MENU"), XRCID("CONSTRAIN_DISTANCE")};
    std::size_t level = 0;
    int highlighted = 0, ticks = 0;
    bool chosen = false;
    d.Canvas()->Bind(wxEVT_MENU_HIGHLIGHT, [&](wxMenuEvent& event) {
        highlighted = event.GetMenuId();
        event.Skip();
    });
    wxTimer walker;
    walker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (chosen || ++ticks > 80) {
            walker.Stop();
            return;
        }
        if (highlighted != path[level]) {
            d.user.Char(WXK_DOWN);
        } else if (level + 1 < path.size()) {
            ++level;
            d.user.Char(WXK_RIGHT);
        } else {
            chosen = true;
            walker.Stop();
            d.user.Char(WXK_RETURN);
        }
    });
    walker.Start(150);
    d.MoveTo(side);
    d.user.MouseClick(wxMOUSE_BTN_RIGHT);
    for (int i = 0; i < 200 && !chosen && walker.IsRunning(); ++i)
        d.Pause(1);
    walker.Stop();
    d.Pause(6);
    EXPECT_TRUE(chosen) << "the menu led to Distance";
    EXPECT_EQ(d.All<vxDistanceConstraint>().size(), 1u);
    EXPECT_EQ(d.View()->GetModeCount(), 2u) << "the value edit is open";
    d.Shot("e2e_context_menu_distance");
    d.Key(WXK_RETURN);
    EXPECT_EQ(d.View()->GetModeCount(), 1u);
}

// View > Page Boundaries by the user's keys: the choice is saved with the
// figure (the page-boundary settings record) and a later session that opens
// the figure shows the boundaries again; turned off and saved, it opens off.
TEST(EndToEndMenus, PageBoundariesChosenInTheViewMenuComeBackWithTheFigure)
{
    constexpr int kPageBoundary = 12;
    vxDisplayProperties::SetDefaultVisible(false, kPageBoundary);
    Desk d;
    ASSERT_NE(d.View(), nullptr);
    wxMenuItem* item = d.Frame().GetMenuBar()->FindItem(XRCID("VIEW_PAGE_BOUNDARIES"));
    ASSERT_NE(item, nullptr);
    const std::string path = d.folder.File("page.qv");
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        ASSERT_TRUE(d.Menu('v', "VIEW_PAGE_BOUNDARIES"));
        EXPECT_EQ(vxDisplayProperties().GetVisible(kPageBoundary), shown);
        // A view setting: the figure is not changed by it, so it is saved
        // with Save As.
        bool chosen = false;
        wxTEST_DIALOG(chosen = d.Menu('f', "wxID_SAVEAS"), ChooseFile(path));
        ASSERT_TRUE(chosen);
        std::u16string text;
        wxString error;
        ASSERT_TRUE(vxDoc::ReadFigureFile(path, true, text, error)) << error;
        const std::string file = wide_string_detail::ToUtf8(text);
        const std::size_t record = file.find("<settings index=\"12\">");
        ASSERT_NE(record, std::string::npos);
        EXPECT_NE(file.find(shown ? "visible=\"1\"" : "visible=\"0\"", record), std::string::npos);
        EXPECT_LT(file.find("visible=", record), file.find("</settings>", record));
        ASSERT_TRUE(d.Menu('f', "wxID_CLOSE"));
        // A new session starts with the program's own default.
        vxDisplayProperties::SetDefaultVisible(!shown, kPageBoundary);
        ASSERT_TRUE(d.MenuPath('f', d.PathTo(wxID_FILE1)));
        ASSERT_NE(d.View(), nullptr);
        EXPECT_EQ(vxDisplayProperties().GetVisible(kPageBoundary), shown) << "the reopened figure";
        d.Frame().UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_EQ(item->IsChecked(), shown) << "the View menu shows it";
        d.Shot(shown ? "e2e_page_boundaries_reopened_on" : "e2e_page_boundaries_reopened_off");
    }
    vxDisplayProperties::SetDefaultVisible(false, kPageBoundary);
}

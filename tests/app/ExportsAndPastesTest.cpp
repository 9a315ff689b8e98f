// Exports and pastes driven from the program's menus by a user's keys and
// clicks: what an animation export leaves behind, a paste into a figure of
// its own, a cut of what the clipboard cannot carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include "AppTestSupport.h"
#include "ExternalTools.h"
#include "DeskTestSupport.h"
#include "document/vxDoc.h"
#include "document/vxExportSettings.h"
#include "symbolic/core/WideString.h"
#include "document/vxVariableContainer.h"
#include "items/vxAngle.h"
#include "items/vxDistance.h"
#include "items/vxLineSegment.h"
#include "items/UndoHarness.h"
#include "items/vxPoint.h"
#include "view/export/vxAppletGeneratorDialogs.h"
#include "view/export/vxHtmlExportDialog.h"
#include "view/export/vxHtmlPageWriter.h"
#include "view/export/vxImageExportDialogs.h"

namespace {

struct Sides {
    wxPoint a, b, c;
    explicit Sides(const wxSize& size)
        : a(size.x / 5, size.y * 3 / 4), b(size.x / 2, size.y * 3 / 4), c(size.x / 3, size.y / 3)
    {
    }
};

// A quarter along the side, clear of its length's label in the middle.
wxPoint OnSide(const wxPoint& p, const wxPoint& q) { return p + (q - p) / 4; }

struct Triangle {
    vxItemShared a, b, c;
};

wxPoint At(Desk& d, const vxItemShared& point) { return d.Device(point->GetEngineObject()->as_point()); }

// Clicks the sides (Shift for the others) and runs the command.
void SelectSides(Desk& d, std::initializer_list<std::pair<vxItemShared, vxItemShared>> sides)
{
    bool first = true;
    for (const auto& [p, q] : sides) {
        d.Click(OnSide(At(d, p), At(d, q)), !first);
        first = false;
    }
    ASSERT_EQ(d.Doc()->GetSelectionCount(), sides.size());
}

// Constrain > Distance on the side, the typed value (or the proposed name,
// when empty) accepted with Enter.
void ConstrainSide(Desk& d, const vxItemShared& p, const vxItemShared& q, const std::string& typed)
{
    SelectSides(d, {{p, q}});
    ASSERT_TRUE(d.Menu('c', "CONSTRAIN_DISTANCE"));
    for (const char key : typed)
        d.Key(key);
    d.Key(WXK_RETURN);
}

// ABC by the segment tool (no two clicks in a row on one spot, which
// would be a double click); AB = 8, BC = a, CA = 6.
void DrawTriangle(Desk& d, Triangle& t)
{
    const Sides s(d.Canvas()->GetClientSize());
    d.ClickTool("DRAW_LINE_SEGMENT_MODE");
    for (const auto& [p, q] : {std::pair{s.a, s.b}, std::pair{s.c, s.b}, std::pair{s.c, s.a}}) {
        d.Click(p);
        d.Click(q);
    }
    d.ClickTool("EDIT_SELECT_MODE");
    ASSERT_EQ(d.All<vxLineSegment>().size(), 3u);
    ASSERT_EQ(d.All<vxPoint>().size(), 3u);
    t = {PointAt(d, s.a), PointAt(d, s.b), PointAt(d, s.c)};
    ASSERT_TRUE(t.a && t.b && t.c);
    ConstrainSide(d, t.a, t.b, "8");
    ConstrainSide(d, t.b, t.c, "");
    ConstrainSide(d, t.c, t.a, "6");
    ASSERT_EQ(d.All<vxDistanceConstraint>().size(), 3u);
    ASSERT_EQ(d.Doc()->GetVariables().entries.count(u"a"), 1u);
}

// Calculate > Angle Symbolic on AB and CA: z0, in a.
void MeasureAngle(Desk& d, const Triangle& t)
{
    SelectSides(d, {{t.a, t.b}, {t.c, t.a}});
    ASSERT_TRUE(d.Menu('t', "CALC_ANGLE_SYMBOLIC"));
    d.WaitForResults();
}

// The variable's value and lock, as the Variables pane sets them.
void SetVariable(Desk& d, const std::u16string& name, double value, bool locked)
{
    vxVariable& v = d.Doc()->GetVariables().entries.at(name);
    v.value = SymScalar::ConstructReal(SCReal(value));
    v.flag = locked;
    d.Doc()->GetVariables().ApplyOne(name);
    d.Pause();
}

// The variable values the page's MathML carries.
std::set<std::string> PageValues(const std::string& page)
{
    std::set<std::string> values;
    static const std::regex value(R"re(variable-value = \\?"([^"\\]*)\\?")re");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), value); it != std::sregex_iterator(); ++it)
        values.insert((*it)[1].str());
    return values;
}


// Pixels that differ by more than 10 % between two pictures, as
// ImageMagick's compare counts them; -1 when it cannot compare.
long DifferingPixels(const std::string& a, const std::string& b)
{
    const std::string out = RunCommand("compare -metric AE -fuzz 10% '" + a + "' '" + b + "' null: 2>&1");
    char* end = nullptr;
    const double n = std::strtod(out.c_str(), &end);
    return end != out.c_str() ? static_cast<long>(n) : -1;
}

// The region of an export: the whole canvas, dragged by the user.
void DragWholeCanvas(Desk& d)
{
    const wxSize size = d.Canvas()->GetClientSize();
    d.Drag(wxPoint(5, 5), wxPoint(size.x - 5, size.y - 5));
}

// File > Export > HTML Page of the whole canvas with every result shown
// in MathML; the page's text.
std::string ExportPage(Desk& d, const std::string& name)
{
    vxDoc::ResultMap measurements, expressions;
    d.Doc()->GetMeasurementsAndExpressions(measurements, expressions);
    for (const auto* results : {&measurements, &expressions})
        for (const auto& entry : *results)
            d.Doc()->GetHtmlSettings().SetOutput(vxAppletIOEntry(entry.first, entry.first, 0, true));
    for (const std::u16string& form : HtmlOutputFormNames())
        d.Doc()->GetHtmlSettings().outputForms[form] = form == u"MathML";
    wxTEST_DIALOG(d.Menu('f', "FILE_EXPORT_HTML"), Answer<vxHtmlExportDialog>([&](vxHtmlExportDialog* dialog) {
                      dialog->GetGrid().SetPropertyValueString("Output Directory", wxString(d.folder.Path()));
                      dialog->GetGrid().SetPropertyValueString("File Name", name);
                      // OK as the toolkit presses it.
                      return dialog->Validate() ? wxID_OK : wxID_NONE;
                  }));
    DragWholeCanvas(d);
    return ReadBytes(d.folder.File(name + ".html"));
}

// The variable's value as the page's MathML writes it (15 digits).
std::string WrittenValue(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

}  // namespace

// The triangle with its angle z0 in a, a locked and free: File > Export >
// Animation over a (10 frames a second, the whole canvas) moves the figure
// from frame to frame, and afterwards the figure, its variables and the
// values a page's MathML carries are those of before the export.
TEST(ExportsAndPastes, AnAnimationMovesTheFigureAndLeavesItAsItWas)
{
    if (!HasTool("identify") || !HasTool("compare") || !HasTool("convert"))
        GTEST_SKIP() << "ImageMagick is not installed";
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "a locked" : "a free");
        Desk d;
        // The page's form icons from the program's resources.
        HtmlPageWriter::SetProgramFolderLookup([] { return wxString(PL_SOURCE_RES_DIR "/"); });
        Triangle t;
        DrawTriangle(d, t);
        if (HasFatalFailure())
            return;
        if (locked)
            SetVariable(d, u"a", 8.9607555, true);
        MeasureAngle(d, t);
        if (HasFatalFailure())
            return;
        const double a = d.Doc()->GetVariables().GetVariable(u"a").value.GetValue().value;
        const std::set<std::string> held{WrittenValue(a)};
        ASSERT_EQ(PageValues(ExportPage(d, "before")), held);
        const std::string figure = CanonicalDump(*d.Doc());
        d.Shot(locked ? "animation_locked_before" : "animation_free_before");

        const std::string gif = d.folder.File("anim.gif");
        wxTEST_DIALOG(d.Menu('f', "FILE_EXPORT_ANIM"), ChooseFile(gif),
                      Answer<vxAnimationExportDialog>([](vxAnimationExportDialog* dialog) {
                          dialog->fpsBox->SetValue("10");
                          return wxID_OK;
                      }));
        DragWholeCanvas(d);
        d.WaitForResults();
        // 4 seconds at 10 frames a second, once: 41 frames, the first and
        // the last at either end of a's range.
        EXPECT_EQ(RunCommand("identify -format '%T\n' '" + gif + "' | wc -l"), "41\n");
        const std::string first = d.folder.File("first.png"), last = d.folder.File("last.png");
        RunCommand("convert '" + gif + "[0]' '" + first + "'");
        RunCommand("convert '" + gif + "[40]' '" + last + "'");
        EXPECT_GT(DifferingPixels(first, last), 100) << "the frames follow a";

        EXPECT_EQ(CanonicalDump(*d.Doc()), figure) << "the figure is as before";
        const vxVariable& after = d.Doc()->GetVariables().GetVariable(u"a");
        EXPECT_EQ(after.value.GetValue().value, a);
        EXPECT_EQ(after.flag, locked);
        EXPECT_EQ(PageValues(ExportPage(d, "after")), held) << "the page's MathML has a's value";
        d.Shot(locked ? "animation_locked_after" : "animation_free_after");
    }
}

// Figure 1: the triangle with BC bound to a (8.9607555, free). A new
// figure's own segment, Constrain > Distance, Enter: its own a. Figure 1:
// Edit > Select All, Copy; the new figure: a click on an empty spot, Edit >
// Paste. The target's a keeps its value, range and lock, its segment its
// length, and the pasted side BC takes the target's a; Undo Paste gives the
// figure back.
TEST(ExportsAndPastes, APasteKeepsTheTargetsVariablesAndThePastedItemsTakeThem)
{
    Desk d;
    Triangle t;
    DrawTriangle(d, t);
    if (HasFatalFailure())
        return;
    SetVariable(d, u"a", 8.9607555, true);
    SetVariable(d, u"a", 8.9607555, false);
    vxDoc* source = d.Doc();
    ASSERT_TRUE(d.Menu('f', "wxID_NEW"));
    ASSERT_NE(d.Doc(), source);
    vxDoc* target = d.Doc();
    const wxSize size = d.Canvas()->GetClientSize();
    const wxPoint p(size.x / 3, size.y / 2), q(size.x / 2, size.y / 3);
    d.ClickTool("DRAW_LINE_SEGMENT_MODE");
    d.Click(p);
    d.Click(q);
    d.ClickTool("EDIT_SELECT_MODE");
    const vxItemShared own1 = PointAt(d, p), own2 = PointAt(d, q);
    ASSERT_TRUE(own1 && own2);
    ConstrainSide(d, own1, own2, "");
    ASSERT_EQ(target->GetVariables().entries.count(u"a"), 1u);
    const vxVariable before = target->GetVariables().GetVariable(u"a");
    const auto length = [&](const vxItemShared& m, const vxItemShared& n) {
        const s_point u = m->GetEngineObject()->as_point(), v = n->GetEngineObject()->as_point();
        return std::hypot(u.x.value - v.x.value, u.y.value - v.y.value);
    };
    ASSERT_NEAR(length(own1, own2), before.value.GetValue().value, 1e-9);
    ASSERT_GT(std::abs(before.value.GetValue().value - 8.9607555), 0.5) << "the two a differ";
    const std::string figure = CanonicalDump(*target);

    d.Frame().GetNotebook()->SetSelection(0);
    d.Pause(6);
    ASSERT_EQ(d.Doc(), source);
    ASSERT_TRUE(d.Menu('e', "EDIT_SELECT_ALL"));
    ASSERT_TRUE(d.Menu('e', "wxID_COPY"));
    d.Frame().GetNotebook()->SetSelection(1);
    d.Pause(6);
    ASSERT_EQ(d.Doc(), target);
    d.Click(wxPoint(size.x - 20, size.y - 20));
    ASSERT_TRUE(d.Menu('e', "wxID_PASTE"));
    d.WaitForResults();
    d.Shot("paste_keeps_target_variables");
    ASSERT_EQ(d.All<vxPoint>().size(), 5u) << "the triangle is pasted";

    const vxVariable& after = target->GetVariables().GetVariable(u"a");
    EXPECT_NEAR(after.value.GetValue().value, before.value.GetValue().value, 1e-9);
    EXPECT_EQ(after.minimum.value, before.minimum.value);
    EXPECT_EQ(after.maximum.value, before.maximum.value);
    EXPECT_EQ(after.flag, before.flag);
    EXPECT_NEAR(length(own1, own2), before.value.GetValue().value, 1e-9) << "the target's segment keeps its length";
    // The pasted sides: 8, 6 and the target's a.
    std::vector<double> sides;
    for (const auto& side : d.All<vxDistanceConstraint>())
        sides.push_back(side->ComputeRealValue().value);
    std::sort(sides.begin(), sides.end());
    ASSERT_EQ(sides.size(), 4u);
    EXPECT_NEAR(sides[0], before.value.GetValue().value, 1e-9);
    EXPECT_NEAR(sides[1], before.value.GetValue().value, 1e-9);
    EXPECT_NEAR(sides[2], 6, 1e-9);
    EXPECT_NEAR(sides[3], 8, 1e-9);
    EXPECT_EQ(source->GetVariables().GetVariable(u"a").value.GetValue().value, 8.9607555) << "the source keeps its a";

    d.Key('z', wxMOD_CONTROL);
    EXPECT_EQ(CanonicalDump(*target), figure) << "Undo Paste gives the figure back";
}

// The angle z0 of the triangle clicked alone: the clipboard's figure can
// carry it only with the sides it is measured on. Edit > Cut says so and
// leaves it (no step); Edit > Copy puts the figure it can carry (the point
// labels alone), and a paste of that into another figure says it adds
// nothing and records no step.
TEST(ExportsAndPastes, WhatTheClipboardCannotCarryIsNeitherCutNorPasted)
{
    Desk d;
    Triangle t;
    DrawTriangle(d, t);
    if (HasFatalFailure())
        return;
    MeasureAngle(d, t);
    if (HasFatalFailure())
        return;
    const auto angles = d.All<vxAngleMeasure>();
    ASSERT_EQ(angles.size(), 1u);
    d.Shot("cut_result_figure");
    wxRect label;
    ASSERT_NE(d.View()->itemShapeCache.Find(angles[0], label), nullptr) << "z0's label is drawn";
    d.Click(wxPoint(label.x + label.width / 2, label.y + label.height / 2));
    ASSERT_EQ(d.Doc()->GetSelectionCount(), 1u);
    ASSERT_TRUE(d.Doc()->GetSingleSelection().lock() == angles[0]) << "z0 alone is selected";
    const auto steps = [](Desk& desk) {
        return static_cast<wxCommandProcessor*>(desk.Doc()->GetCommandProcessor())->GetCommands().size();
    };
    const std::string figure = CanonicalDump(*d.Doc());
    const std::size_t before = steps(d);
    wxString said;
    wxTEST_DIALOG(ASSERT_TRUE(d.Menu('e', "wxID_CUT")), Answer<wxMessageDialog>([&](wxMessageDialog* box) {
                      said = box->GetMessage();
                      return wxID_OK;
                  }));
    EXPECT_EQ(said, vxDrawView::CannotCarryMessage());
    EXPECT_EQ(d.All<vxAngleMeasure>().size(), 1u) << "the result stays";
    EXPECT_EQ(CanonicalDump(*d.Doc()), figure);
    EXPECT_EQ(steps(d), before) << "no step";

    ASSERT_TRUE(d.Menu('e', "wxID_COPY"));
    vxDoc* source = d.Doc();
    ASSERT_TRUE(d.Menu('f', "wxID_NEW"));
    ASSERT_NE(d.Doc(), source);
    const wxSize size = d.Canvas()->GetClientSize();
    d.ClickTool("DRAW_POINT_MODE");
    d.Click(wxPoint(size.x / 2, size.y / 2));
    d.ClickTool("EDIT_SELECT_MODE");
    const std::string target = CanonicalDump(*d.Doc());
    const std::size_t targetSteps = steps(d);
    d.Click(wxPoint(size.x - 20, size.y - 20));
    said.clear();
    wxTEST_DIALOG(ASSERT_TRUE(d.Menu('e', "wxID_PASTE")), Answer<wxMessageDialog>([&](wxMessageDialog* box) {
                      said = box->GetMessage();
                      return wxID_OK;
                  }));
    EXPECT_EQ(said, "The clipboard's figure holds nothing this figure can take.");
    EXPECT_EQ(CanonicalDump(*d.Doc()), target);
    EXPECT_EQ(steps(d), targetSteps) << "no Undo Paste";
    d.Shot("paste_of_nothing");
}

// File > Export > Widget… of a drawn segment, the Output Directory set and
// the whole figure taken: the bundle is whole, its icon the program's own
// and its property list, read by Python's plistlib, names the bundle's page.
TEST(ExportsAndPastes, AWidgetBundleIsWholeAndItsPropertyListNamesItsPage)
{
    if (!HasTool("python3"))
        GTEST_SKIP() << "Python is not installed";
    Desk d;
    const wxSize size = d.Canvas()->GetClientSize();
    d.ClickTool("DRAW_LINE_SEGMENT_MODE");
    d.Click(wxPoint(size.x / 3, size.y / 2));
    d.Click(wxPoint(size.x / 2, size.y / 3));
    d.ClickTool("EDIT_SELECT_MODE");
    std::vector<wxString> said;
    wxTEST_DIALOG(d.Menu('f', "FILE_EXPORT_WIDGET"),
                  Answer<vxWidgetGeneratorDialog>([&](vxWidgetGeneratorDialog* dialog) {
                      dialog->GetGrid().SetPropertyValueString("Output Directory", wxString(d.folder.Path()));
                      dialog->GetGrid().SetPropertyValue("Auto-scale", true);
                      return dialog->Validate() ? wxID_OK : wxID_NONE;
                  }),
                  Answer<wxMessageDialog>([&](wxMessageDialog* box) {
                      said.push_back(box->GetMessage());
                      return wxID_OK;
                  }).Optional());
    EXPECT_TRUE(said.empty()) << said.front();
    const std::string name = d.Doc()->GetAppletSettings().name.ToStdString();
    const std::string bundle = d.folder.File(name + ".wdgt");
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(bundle))
        files.insert(entry.path().filename().string());
    std::string page;
    for (const std::string& file : files)
        if (file.size() > 5 && file.substr(file.size() - 5) == ".html")
            page = file;
    EXPECT_EQ(files, (std::set<std::string>{"Default.png", "Icon.png", "Info.plist", page}));
    EXPECT_EQ(ReadBytes(bundle + "/Icon.png"), ReadBytes(PL_SOURCE_RES_DIR "/widget.png"));
    const std::string read = RunCommand("python3 -c \"import plistlib, sys; p = plistlib.load(open(sys.argv[1], 'rb')); "
                                        "print(p['MainHTML'], p['Width'], p['Height'], p['CFBundleName'], "
                                        "p['CFBundleIdentifier'].startswith('com.pentaline.widget.'))\" '" +
                                        bundle + "/Info.plist' 2>&1");
    EXPECT_EQ(read, page + " 768 768 " + name + " True\n");
}

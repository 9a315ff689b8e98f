// What a user types, animates and imports in the running program is kept:
// the Variables pane animating a count, the pane following the current
// figure, a new mechanics quantity's value, a click on a row, the focus after
// a symbol button, the in-place editor's keys and the arrow-key nudges. Each
// is driven by real events on the test display.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <unistd.h>

#include <wx/aui/auibook.h>
#include <wx/choice.h>
#include <wx/choicdlg.h>
#include <wx/listbox.h>
#include <wx/cmdproc.h>
#include <wx/timer.h>
#include <wx/listctrl.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zstream.h>
#include <wx/slider.h>
#include <wx/statusbr.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "DeskTestSupport.h"
#include "PanelTestSupport.h"
#include "ResidentMemory.h"
#include "ToolkitLog.h"
#include "document/vxItemSymbolicResult.h"
#include "document/vxVariableContainer.h"
#include "items/vxFunction.h"
#include "items/vxPolygon.h"
#include "mathlayout/MUIEditor.h"
#include "view/modes/vxEditModes.h"
#include "app/vxToolPanes.h"
#include "toolkit/SmallControls.h"
#include "toolkit/WxText.h"

namespace {

// The Variables pane of the desk's frame with a clock moved by hand.
struct Pane {
    explicit Pane(Desk& desk) : d(desk)
    {
        panel = FramePanel<vxToolPanelVariables>(&d.Frame(), "Variables");
        if (panel == nullptr)
            return;
        auto owned = std::make_unique<SteppedClock>();
        clock = owned.get();
        panel->SetAnimationClock(std::move(owned));
        list = PanelControl<wxListCtrl>(panel, "wxID_PV_LIST");
        value = PanelControl<wxTextCtrl>(panel, "wxID_PVD_VALUE");
        minimum = PanelControl<wxTextCtrl>(panel, "wxID_PVD_VALUE_MIN");
        maximum = PanelControl<wxTextCtrl>(panel, "wxID_PVD_VALUE_MAX");
        slider = PanelControl<wxSlider>(panel, "wxID_PVD_SLIDER");
    }
    // Clicks the middle of the row that names the variable.
    void ClickRow(const wxString& name)
    {
        const long row = list->FindItem(-1, name);
        ASSERT_GE(row, 0) << name << " is listed";
        wxRect rect;
        ASSERT_TRUE(list->GetItemRect(row, rect));
        // The rectangle is in the list's own client area, below its header.
        const wxPoint at = list->ClientToScreen(wxPoint(rect.x + 12, rect.y + rect.height / 2));
        d.user.MouseMove(at);
        d.Pause(2);
        d.user.MouseClick();
        d.Pause(4);
    }
    void ClickInto(wxWindow* control)
    {
        d.user.MouseMove(control->ClientToScreen(wxPoint(control->GetClientSize().x / 2, control->GetClientSize().y / 2)));
        d.Pause(2);
        d.user.MouseClick();
        d.Pause(4);
    }
    // An idle round after the clock moved by ms.
    void Idle(std::int64_t ms)
    {
        clock->now += ms;
        wxIdleEvent idle;
        panel->GetEventHandler()->ProcessEvent(idle);
        d.Pause(1);
    }

    Desk& d;
    vxToolPanelVariables* panel = nullptr;
    SteppedClock* clock = nullptr;
    wxListCtrl* list = nullptr;
    wxTextCtrl* value = nullptr;
    wxTextCtrl* minimum = nullptr;
    wxTextCtrl* maximum = nullptr;
    wxSlider* slider = nullptr;
};

double VariableValue(vxDoc* doc, const std::u16string& name)
{
    return doc->GetVariables().GetVariable(name).value.GetValue().value;
}

// The n-gon's vertices are as many as its count and all apart.
void ExpectProperPolygon(const vxNgon& ngon, int sides, const std::string& when)
{
    const std::vector<s_point> vertices = ngon.GetVertexPositions();
    EXPECT_EQ(static_cast<int>(vertices.size()), sides) << when;
    for (std::size_t i = 0; i < vertices.size(); ++i)
        for (std::size_t j = i + 1; j < vertices.size(); ++j)
            EXPECT_GT(std::hypot((vertices[i].x - vertices[j].x).value, (vertices[i].y - vertices[j].y).value), 1e-6)
                << when << ": vertices " << i << " and " << j << " apart";
}

// A saved figure's text (compressed UTF-16).
wxString SavedFigureText(const std::string& path)
{
    wxFileInputStream file(path);
    wxZlibInputStream unpacked(file);
    wxMemoryOutputStream bytes;
    unpacked.Read(bytes);
    const wxStreamBuffer* buffer = bytes.GetOutputStreamBuffer();
    return wxString(static_cast<const char*>(buffer->GetBufferStart()), wxMBConvUTF16LE(),
                    buffer->GetIntPosition());
}

std::vector<wxString> UndoLabels(vxDoc* doc)
{
    std::vector<wxString> labels;
    for (const wxObject* command : doc->GetCommandProcessor()->GetCommands())
        labels.push_back(static_cast<const wxCommand*>(command)->GetName());
    return labels;
}

}  // namespace

// A regular polygon's count animated from the Variables pane gives the
// polygon of each count it passes (floored), Stop gives the figure back as it
// was, and the undo history holds only the steps that were made.
TEST(KeptInput, AnimatingAPolygonCountKeepsThePolygonAndTheHistory)
{
    LogRecorder log;
    Desk d;
    AnsweredBoxes boxes;
    Pane pane(d);
    ASSERT_NE(pane.panel, nullptr);
    d.ClickPaneButton("DRAW_NGON_MODE");
    d.Click(wxPoint(300, 220));
    d.Click(wxPoint(380, 220));
    {
        const auto edit = std::dynamic_pointer_cast<vxDrawView::EditMode>(d.View()->GetCurrentMode());
        ASSERT_TRUE(edit);
        d.Shot("kept_ngon_edit");
    }
    // The count typed as the variable n.
    d.Key('n');
    d.Key(WXK_RETURN);
    const auto ngons = d.All<vxNgon>();
    ASSERT_EQ(ngons.size(), 1u);
    const std::u16string n = u"n";
    ASSERT_EQ(d.Doc()->GetVariables().entries.count(n), 1u);
    ASSERT_DOUBLE_EQ(VariableValue(d.Doc(), n), 5.0);
    const std::vector<wxString> before = UndoLabels(d.Doc());

    pane.ClickRow("n");
    ASSERT_EQ(pane.panel->GetSelectedVariable(), "n");
    d.ClickPaneButton("wxID_PVD_LOCKED");
    ASSERT_TRUE(d.Doc()->GetVariables().GetVariable(n).flag);
    const vxVariable& variable = d.Doc()->GetVariables().GetVariable(n);
    const double lo = variable.minimum.value, hi = variable.maximum.value;
    ASSERT_LT(lo, 3.0);
    ASSERT_GT(hi, 9.0);
    d.ClickPaneButton("wxID_PVD_PLAY");
    ASSERT_EQ(pane.panel->GetAnimationState(), vxToolPanelVariables::kPlaying);
    // Frames of 16 ms, as idle rounds come: the sweep passes 3 .. 9 and more.
    const std::int64_t step = 16;
    const int frames = static_cast<int>(variable.stepsDivisor * 1000 * 0.95 / step);
    std::set<int> passed;
    for (int i = 0; i < frames && pane.panel->GetAnimationState() == vxToolPanelVariables::kPlaying; ++i) {
        pane.Idle(step);
        const double now = VariableValue(d.Doc(), n);
        const int sides = std::max(3, static_cast<int>(std::floor(now)));
        if (now >= 3.0)
            passed.insert(sides);
        ExpectProperPolygon(*ngons[0], sides, "n = " + std::to_string(now));
        if (i == frames * 3 / 4)
            d.Shot("kept_ngon_animated");
    }
    EXPECT_TRUE(passed.count(7) && passed.count(8)) << "the sweep passed 7 and 8";
    d.ClickPaneButton("wxID_PVD_STOP");
    EXPECT_DOUBLE_EQ(VariableValue(d.Doc(), n), 5.0) << "Stop gives the value back";
    // (Undo and Stop may put back the figure's items whole: asked again.)
    ASSERT_EQ(d.All<vxNgon>().size(), 1u);
    ExpectProperPolygon(*d.All<vxNgon>()[0], 5, "after Stop");
    d.Shot("kept_ngon_stopped");

    std::vector<wxString> expected = before;
    expected.push_back("Lock Variable");
    EXPECT_EQ(UndoLabels(d.Doc()), expected) << "the animation records no step";
    d.Key('z', wxMOD_CONTROL);
    EXPECT_FALSE(d.Doc()->GetVariables().GetVariable(n).flag) << "Ctrl+Z undoes the lock";
    EXPECT_DOUBLE_EQ(VariableValue(d.Doc(), n), 5.0);
    ASSERT_EQ(d.All<vxNgon>().size(), 1u);
    ExpectProperPolygon(*d.All<vxNgon>()[0], 5, "after undo");
    EXPECT_EQ(d.Doc()->GetCommandProcessor()->GetRedoMenuLabel().BeforeFirst('\t'), "&Redo Lock Variable");
    EXPECT_EQ(boxes.shown, 0) << boxes.message;
    for (const wxString& message : log.messages)
        ADD_FAILURE() << "logged: " << message;
}

// The pane shows the current figure's variables: a new figure's pane holds
// none of the last one's, and with no figure open it is empty and greyed.
TEST(KeptInput, TheVariablesPaneShowsTheCurrentFigure)
{
    LogRecorder log;
    Desk d;
    Pane pane(d);
    ASSERT_NE(pane.panel, nullptr);
    d.ClickPaneButton("DRAW_NGON_MODE");
    d.Click(wxPoint(300, 220));
    d.Click(wxPoint(380, 220));
    d.Key('n');
    d.Key(WXK_RETURN);
    pane.ClickRow("n");
    d.ClickPaneButton("wxID_PVD_LOCKED");
    ASSERT_EQ(pane.value->GetValue(), "5");
    auto* name = PanelControl<wxStaticText>(pane.panel, "wxID_PVD_NAME");
    auto* lock = PanelControl<wxBitmapButtonEx>(pane.panel, "wxID_PVD_LOCKED");
    auto* play = PanelControl<wxBitmapButtonEx>(pane.panel, "wxID_PVD_PLAY");
    ASSERT_TRUE(name && lock && play);
    const auto expectEmpty = [&](const char* when) {
        EXPECT_EQ(pane.panel->GetSelectedVariable(), "") << when;
        EXPECT_EQ(name->GetLabel(), "") << when;
        for (wxTextCtrl* field : {pane.value, pane.minimum, pane.maximum}) {
            EXPECT_EQ(field->GetValue(), "") << when;
            EXPECT_FALSE(field->IsEnabled()) << when;
        }
        EXPECT_FALSE(play->IsEnabled()) << when;
        EXPECT_FALSE(lock->IsEnabled()) << when;
        EXPECT_FALSE(lock->on) << when << ": the lock shows no locked variable";
        EXPECT_EQ(pane.slider->GetValue(), 0) << when;
    };
    ASSERT_TRUE(d.Menu('f', "wxID_NEW"));
    d.Pause(6);
    EXPECT_EQ(pane.list->GetItemCount(), 0) << "the new figure has no variables";
    expectEmpty("after File > New");
    WindowPixels(pane.panel).SaveFile(TestProgramFolder() + "/kept_pane_new.png", wxBITMAP_TYPE_PNG);
    // Back on the first figure: its variable is listed again.
    d.Frame().SelectFigurePage(0);
    d.Pause(6);
    EXPECT_GE(pane.list->FindItem(-1, "n"), 0);
    while (!d.run.App().GetDocManager()->GetDocumentsVector().empty()) {
        for (wxDocument* document : d.run.App().GetDocManager()->GetDocumentsVector())
            document->Modify(false);
        ASSERT_TRUE(d.Menu('f', "wxID_CLOSE"));
        d.Pause(6);
    }
    EXPECT_EQ(pane.list->GetItemCount(), 0);
    expectEmpty("with no figure open");
    for (const wxString& message : log.messages)
        ADD_FAILURE() << "logged: " << message;
}

// A mass put on a point starts as a fresh variable of value 1, and Enter in
// its value editor keeps it so, in the pane and in the saved file.
TEST(KeptInput, ANewMassStartsAtOne)
{
    LogRecorder log;
    Desk d;
    AnsweredBoxes boxes;
    Pane pane(d);
    ASSERT_NE(pane.panel, nullptr);
    const vxItemShared a = d.Doc()->AddPointAtPosition(d.View()->GetTransform()->DeviceToWorld(wxPoint(250, 200)),
                                                       SCReal(0.0)).lock();
    ASSERT_TRUE(a);
    d.Shot("kept_mass_point");
    d.Click(wxPoint(250, 200));
    ASSERT_EQ(d.Doc()->GetSingleSelection().lock(), a) << "the point is selected";
    for (int mass = 0; mass < 2; ++mass) {
        ASSERT_TRUE(d.Menu('m', "MECHANICS_MASS"));
        d.Shot(mass == 0 ? "kept_mass_edit" : "kept_mass_edit2");
        d.Key(WXK_RETURN);
        d.Pause(4);
    }
    const auto& variables = d.Doc()->GetVariables().entries;
    int masses = 0;
    for (const auto& [name, variable] : variables) {
        if (name.empty() || name[0] != u'm')
            continue;
        ++masses;
        EXPECT_DOUBLE_EQ(variable.value.GetValue().value, 1.0) << ToWxString(name);
        const long row = pane.list->FindItem(-1, ToWxString(name));
        ASSERT_GE(row, 0);
        double shown = 0;
        EXPECT_TRUE(pane.list->GetItemText(row, 1).ToCDouble(&shown) && shown == 1.0)
            << ToWxString(name) << " shows " << pane.list->GetItemText(row, 1);
    }
    EXPECT_EQ(masses, 2);
    EXPECT_EQ(boxes.shown, 0) << boxes.message;
    const std::string path = d.folder.File("mass.qv");
    ASSERT_TRUE(d.Doc()->OnSaveDocument(path));
    const wxString saved = SavedFigureText(path);
    EXPECT_NE(saved.Find("<variable name=\"m\" value=\"1.0\""), wxNOT_FOUND);
    EXPECT_NE(saved.Find("<variable name=\"m[0]\" value=\"1.0\""), wxNOT_FOUND);
    for (const wxString& message : log.messages)
        ADD_FAILURE() << "logged: " << message;
}

// One click on a row selects its variable and shows its fields, whatever
// had the focus; a field left as it was given asks nothing.
TEST(KeptInput, OneClickOnARowSelectsIt)
{
    LogRecorder log;
    Desk d;
    AnsweredBoxes boxes;
    Pane pane(d);
    ASSERT_NE(pane.panel, nullptr);
    vxDoc* doc = d.Doc();
    const auto point = [&](int x, int y) {
        return doc->AddPointAtPosition(d.View()->GetTransform()->DeviceToWorld(wxPoint(x, y)), SCReal(0.0)).lock();
    };
    const vxItemShared p = point(200, 200), q = point(300, 200), r = point(250, 300);
    ASSERT_TRUE(doc->AddDistanceConstraint(p, q, vxValue::ConstructFromText(u"a", 0)).lock());
    ASSERT_TRUE(doc->AddDistanceConstraint(q, r, vxValue::ConstructFromText(u"b", 0)).lock());
    doc->GetVariables().Refresh();
    doc->UpdateAllViews();
    d.Pause(6);
    pane.panel->HandleMessage(PanelMessage(2, 0, doc));
    pane.ClickRow("a");
    ASSERT_EQ(pane.panel->GetSelectedVariable(), "a");
    pane.ClickInto(pane.value);
    ASSERT_EQ(wxWindow::FindFocus(), pane.value);
    pane.ClickRow("b");
    WindowPixels(pane.panel).SaveFile(TestProgramFolder() + "/kept_pane_row_b.png", wxBITMAP_TYPE_PNG);
    EXPECT_EQ(pane.panel->GetSelectedVariable(), "b") << "one click selects b";
    EXPECT_TRUE(pane.list->GetItemState(pane.list->FindItem(-1, "b"), wxLIST_STATE_SELECTED) != 0);
    EXPECT_FALSE(pane.list->GetItemState(pane.list->FindItem(-1, "a"), wxLIST_STATE_SELECTED) != 0);
    const vxVariable& b = doc->GetVariables().GetVariable(u"b");
    EXPECT_EQ(pane.value->GetValue(), ToWxString(b.GetValueText()));
    EXPECT_EQ(pane.minimum->GetValue(), ToWxString(b.GetMinimumText()));
    EXPECT_EQ(pane.maximum->GetValue(), ToWxString(b.GetMaximumText()));
    EXPECT_TRUE(pane.value->IsEnabled() && pane.minimum->IsEnabled() && pane.maximum->IsEnabled());
    // Into each field and out again onto the canvas: nothing was typed.
    for (wxTextCtrl* field : {pane.minimum, pane.maximum, pane.value})
        pane.ClickInto(field);
    d.Click(wxPoint(500, 450));
    EXPECT_EQ(boxes.shown, 0) << boxes.message;
    auto* duration = PanelControl<wxSpinCtrl>(pane.panel, "wxID_PVD_DURATION");
    ASSERT_NE(duration, nullptr);
    EXPECT_EQ(duration->GetValue(), b.stepsDivisor);
    for (const wxString& message : log.messages)
        ADD_FAILURE() << "logged: " << message;
}

// While the expression tool's editor is open, the editing keys act on it:
// Ctrl+A selects its text (not the figure) and what is typed replaces it;
// Home and End move the caret to either end of the text.
TEST(KeptInput, TheEditingKeysActOnAnOpenEditor)
{
    LogRecorder log;
    Desk d;
    AnsweredBoxes boxes;
    d.ClickPaneButton("DRAW_EXPRESSION_MODE");
    d.Click(wxPoint(300, 250));
    auto edit = std::dynamic_pointer_cast<vxDrawView::EditMode>(d.View()->GetCurrentMode());
    ASSERT_TRUE(edit) << "mode kind " << d.View()->GetCurrentModeKind();
    const auto typed = [&](const char* text) {
        d.user.Text(text);
        d.Pause(4);
    };
    const auto content = [&] { return ToWxString(edit->GetEditor()->GetRoot()->ToLinearText()); };
    typed("12");
    d.Key('a', wxMOD_CONTROL);
    typed("34");
    EXPECT_EQ(content(), "34") << "Ctrl+A selected the editor's text";
    EXPECT_EQ(d.Doc()->GetSelectionCount(), 0u) << "and not the figure";
    d.Key(WXK_HOME);
    typed("5");
    d.Key(WXK_END);
    typed("6");
    EXPECT_EQ(content(), "5346");
    d.Shot("kept_editor_keys");
    d.Key(WXK_RETURN);
    d.WaitForResults();
    EXPECT_NE(d.View()->GetCurrentModeKind(), edit->GetKind()) << "Enter closed the editor";
    EXPECT_EQ(boxes.shown, 0) << boxes.message;
    for (const wxString& message : log.messages)
        ADD_FAILURE() << "logged: " << message;
}

// The arrow keys nudge a selected point by 1, 2 (Ctrl) or 5 (Shift) pixels,
// one "Drag Selection" step per run of presses; a press that moves nothing
// records nothing.
TEST(KeptInput, TheArrowKeysNudgeTheSelection)
{
    LogRecorder log;
    Desk d;
    // Drawn with the point tool, then picked with the select tool.
    d.ClickTool("DRAW_POINT_MODE");
    d.Click(wxPoint(300, 250));
    d.ClickTool("EDIT_SELECT_MODE");
    const vxItemShared a = PointAt(d, wxPoint(300, 250));
    ASSERT_TRUE(a);
    d.Click(wxPoint(300, 250));
    ASSERT_EQ(d.Doc()->GetSingleSelection().lock(), a);
    const auto at = [&] { return d.Device(static_cast<vxPoint&>(*a).GetPosition()); };
    struct Press {
        int key;
        int modifiers;
        wxPoint moved;
    };
    const Press presses[] = {
        {WXK_RIGHT, wxMOD_NONE, wxPoint(1, 0)},
        {WXK_DOWN, wxMOD_CONTROL, wxPoint(0, 2)},
        {WXK_LEFT, wxMOD_SHIFT, wxPoint(-5, 0)},
        {WXK_UP, wxMOD_NONE, wxPoint(0, -1)},
    };
    const std::size_t steps = d.Doc()->GetCommandProcessor()->GetCommands().GetCount();
    for (const Press& press : presses) {
        const wxPoint before = at();
        d.Key(press.key, press.modifiers);
        EXPECT_EQ(at() - before, press.moved) << "key " << press.key << " with " << press.modifiers;
        EXPECT_EQ(d.Doc()->GetCommandProcessor()->GetUndoMenuLabel().BeforeFirst('\t'), "&Undo Drag Selection");
    }
    EXPECT_EQ(d.Doc()->GetCommandProcessor()->GetCommands().GetCount(), steps + 4) << "a step per press";
    // Nothing selected: the keys move nothing and record nothing.
    d.Click(wxPoint(500, 450));
    ASSERT_EQ(d.Doc()->GetSelectionCount(), 0u);
    const std::size_t now = d.Doc()->GetCommandProcessor()->GetCommands().GetCount();
    d.Key(WXK_RIGHT);
    EXPECT_EQ(d.Doc()->GetCommandProcessor()->GetCommands().GetCount(), now);
    for (const wxString& message : log.messages)
        ADD_FAILURE() << "logged: " << message;
}

namespace {

struct ShownResult {
    wxString name;
    wxString formula;
};

std::vector<ShownResult> Results(Desk& d)
{
    std::vector<ShownResult> shown;
    for (const vxItemShared& item : d.Doc()->GetItemSet()->priority.Items())
        if (auto* result = dynamic_cast<vxItemSymbolicResult*>(item.get())) {
            vxResult now;
            result->GetCurrentResult(now);
            const SymExpression value = now.GetLatestValue().GetExpression(0);
            shown.push_back({ToWxString(result->GetOutputNameText()),
                             value.IsEmpty() ? wxString() : ToWxString(value.ToText(0))});
        }
    return shown;
}

}  // namespace

// A pasted figure brings its own names: its result takes a name of its own
// and its formula is in its own figure's parameters, not in the target's.
TEST(KeptInput, APastedFigureBringsItsOwnNames)
{
    LogRecorder log;
    Desk d;
    AnsweredBoxes boxes;
    vxDoc* doc = d.Doc();
    const auto point = [&](int x, int y) {
        return doc->AddPointAtPosition(d.View()->GetTransform()->DeviceToWorld(wxPoint(x, y)), SCReal(0.0)).lock();
    };
    const vxItemShared a = point(150, 300), b = point(300, 300), c = point(200, 180);
    doc->AddLineSegment(a, b);
    doc->AddLineSegment(b, c);
    doc->AddLineSegment(c, a);
    d.Pause(4);
    d.Click(wxPoint(150, 300));
    d.Click(wxPoint(300, 300), true);
    ASSERT_EQ(doc->GetSelectionCount(), 2u);
    wxCommandEvent measure(wxEVT_MENU, wxXmlResource::GetXRCID("CALC_DISTANCE_SYMBOLIC"));
    d.Frame().GetEventHandler()->ProcessEvent(measure);
    d.WaitForResults();
    ASSERT_EQ(Results(d).size(), 1u);
    const std::string saved = d.folder.File("triangle.qv");
    ASSERT_TRUE(doc->OnSaveDocument(saved));
    d.Key('a', wxMOD_CONTROL);
    d.Key('c', wxMOD_CONTROL);
    d.Click(wxPoint(600, 500));
    d.Key('v', wxMOD_CONTROL);
    d.WaitForResults();
    d.Shot("kept_pasted_names");
    // The same figure imported as from the gallery (an import is a paste).
    ASSERT_TRUE(d.View()->PasteImportedFigure(saved));
    d.WaitForResults();
    d.Shot("kept_imported_names");
    const std::vector<ShownResult> results = Results(d);
    ASSERT_EQ(results.size(), 3u);
    for (const ShownResult& r : results)
        EXPECT_FALSE(r.formula.empty()) << r.name << " shows its formula";
    for (std::size_t i = 0; i < results.size(); ++i)
        for (std::size_t j = i + 1; j < results.size(); ++j) {
            EXPECT_NE(results[i].name, results[j].name) << "a pasted or imported result is named anew";
            EXPECT_NE(results[i].formula, results[j].formula)
                << results[i].name << " and " << results[j].name << ": each formula is in its own figure's parameters";
        }
    EXPECT_EQ(boxes.shown, 0) << boxes.message;
    for (const wxString& message : log.messages)
        ADD_FAILURE() << "logged: " << message;
}

// A measurement's value zoomed far in is drawn whole without a picture the
// toolkit cannot draw: nothing is logged, and memory stays bounded.
TEST(KeptInput, AValueAtAHighZoomNeedsNoGiantPicture)
{
    LogRecorder log;
    ToolkitLog toolkit;
    Desk d;
    vxDoc* doc = d.Doc();
    const auto point = [&](int x, int y) {
        return doc->AddPointAtPosition(d.View()->GetTransform()->DeviceToWorld(wxPoint(x, y)), SCReal(0.0)).lock();
    };
    // The measured side just above the canvas's centre, where the zoom
    // keys zoom in.
    const wxSize client = d.Canvas()->GetClientSize();
    const int cx = client.x / 2, cy = client.y / 2;
    const vxItemShared a = point(cx - 30, cy - 12), b = point(cx + 30, cy - 12), c = point(cx, cy - 50);
    doc->AddLineSegment(a, b);
    doc->AddLineSegment(b, c);
    doc->AddLineSegment(c, a);
    d.Pause(4);
    d.Click(wxPoint(cx - 30, cy - 12));
    d.Click(wxPoint(cx + 30, cy - 12), true);
    wxCommandEvent measure(wxEVT_MENU, wxXmlResource::GetXRCID("CALC_DISTANCE_SYMBOLIC"));
    d.Frame().GetEventHandler()->ProcessEvent(measure);
    d.WaitForResults();
    d.Click(wxPoint(600, 500));
    const long before = ResidentKiB();
    long highest = before;
    // Zoomed in on the value, step by step, far beyond a screen's worth.
    for (int i = 0; i < 24; ++i) {
        d.MoveTo(wxPoint(cx, cy));
        d.Key('=', wxMOD_CONTROL | wxMOD_SHIFT);
        d.Shot(("kept_zoom_" + std::to_string(i)).c_str());
        highest = std::max(highest, ResidentKiB());
    }
    EXPECT_GT(d.View()->GetZoom(), 100.0);
    // (A picture per value at each zoom made it grow by 350 MiB here.)
    EXPECT_LT(highest - before, 150L * 1024) << "resident memory grew from " << before << " KiB to " << highest;
    for (const std::string& message : toolkit.Messages())
        ADD_FAILURE() << "the toolkit logged: " << message;
    for (const wxString& message : log.messages)
        ADD_FAILURE() << "logged: " << message;
}

namespace {

// Acts on the shown modal dialog of the class from inside its modal loop,
// one step a timer tick.
template <class Dialog>
class ModalSteps : public wxTimer {
public:
    explicit ModalSteps(std::vector<std::function<void(Dialog&)>> steps) : m_steps(std::move(steps)) { Start(80); }
    ~ModalSteps() override { Stop(); }
    void Notify() override
    {
        Dialog* dialog = nullptr;
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<Dialog*>(w); d != nullptr && d->IsShown() && d->IsModal())
                dialog = d;
        if (dialog == nullptr || !m_seen) {
            m_seen = dialog != nullptr;
            if (++m_waited > 100)
                Stop();
            return;
        }
        if (m_next < m_steps.size())
            m_steps[m_next++](*dialog);
        if (m_next == m_steps.size())
            Stop();
    }
    bool Done() const { return m_next == m_steps.size(); }

private:
    std::vector<std::function<void(Dialog&)>> m_steps;
    std::size_t m_next = 0;
    int m_waited = 0;
    bool m_seen = false;
};

}  // namespace

// A number field takes a negative number typed into it: the function
// dialog's Start of a parametric graph takes "-2.5" and "-3", in a field
// holding a number or emptied first.
TEST(KeptInput, ANumberFieldTakesANegativeNumber)
{
    LogRecorder log;
    Desk d;
    std::vector<wxString> seen;
    const auto field = [](wxDialog& dialog, const char* name) {
        return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(wxXmlResource::GetXRCID(name)));
    };
    const auto typeInto = [&](wxTextCtrl* box, const char* text, bool empty) {
        d.user.MouseMove(box->ClientToScreen(wxPoint(box->GetClientSize().x / 2, box->GetClientSize().y / 2)));
        Settle(2);
        d.user.MouseClick();
        Settle(2);
        box->SelectAll();
        if (empty) {
            d.user.Char(WXK_DELETE);
            Settle(2);
        }
        d.user.Text(text);
        Settle(3);
        seen.push_back(box->GetValue());
    };
    ModalSteps<wxDialog> steps({
        [&](wxDialog& dialog) {
            auto* type = dynamic_cast<wxChoice*>(dialog.FindWindow(wxXmlResource::GetXRCID("EDIT_FUNCTION_TYPE")));
            ASSERT_NE(type, nullptr);
            type->SetSelection(2);
            wxCommandEvent chosen(wxEVT_CHOICE, type->GetId());
            chosen.SetEventObject(type);
            chosen.SetInt(2);
            type->ProcessWindowEvent(chosen);
        },
        [&](wxDialog& dialog) { typeInto(field(dialog, "EDIT_FUNCTION_START"), "-2.5", false); },
        [&](wxDialog& dialog) { typeInto(field(dialog, "EDIT_FUNCTION_START"), "-3", false); },
        [&](wxDialog& dialog) { typeInto(field(dialog, "EDIT_FUNCTION_START"), "-3", true); },
        [&](wxDialog& dialog) {
            wxWindow* ok = dialog.FindWindow(wxID_OK);
            ASSERT_NE(ok, nullptr);
            d.user.MouseMove(ok->ClientToScreen(wxPoint(ok->GetClientSize().x / 2, ok->GetClientSize().y / 2)));
            Settle(2);
            d.user.MouseClick();
            Settle(3);
        },
    });
    wxCommandEvent draw(wxEVT_MENU, wxXmlResource::GetXRCID("DRAW_FUNCTION"));
    d.View()->ProcessEvent(draw);
    d.Pause(4);
    ASSERT_TRUE(steps.Done()) << "the function dialog showed";
    EXPECT_EQ(seen, (std::vector<wxString>{"-2.5", "-3", "-3"}));
    const auto graphs = d.All<vxFunction>();
    ASSERT_EQ(graphs.size(), 1u) << "OK made the graph";
    EXPECT_EQ(graphs[0]->GetDomainStart().value, -3.0);
    for (const wxString& message : log.messages)
        ADD_FAILURE() << "logged: " << message;
}

namespace {

// Where the slider's filled (highlighted) track ends, as a share of the
// slider's width; 0 when no highlight shows.
double DrawnSliderShare(wxSlider* slider)
{
    const wxImage pixels = WindowPixels(slider);
    if (!pixels.IsOk())
        return -1;
    const int y = pixels.GetHeight() / 2;
    int last = -1;
    for (int x = 0; x < pixels.GetWidth(); ++x) {
        const int r = pixels.GetRed(x, y), g = pixels.GetGreen(x, y), b = pixels.GetBlue(x, y);
        if (b > r + 60 && b > g + 20)
            last = x;
    }
    return last < 0 ? 0.0 : static_cast<double>(last) / pixels.GetWidth();
}

}  // namespace

// The slider is drawn where its value is after every typed value.
TEST(KeptInput, TheSliderIsDrawnWhereItsValueIs)
{
    LogRecorder log;
    Desk d;
    AnsweredBoxes boxes;
    Pane pane(d);
    ASSERT_NE(pane.panel, nullptr);
    vxDoc* doc = d.Doc();
    const vxItemShared p =
        doc->AddPointAtPosition(d.View()->GetTransform()->DeviceToWorld(wxPoint(200, 200)), SCReal(0.0)).lock();
    const vxItemShared q =
        doc->AddPointAtPosition(d.View()->GetTransform()->DeviceToWorld(wxPoint(300, 200)), SCReal(0.0)).lock();
    ASSERT_TRUE(doc->AddDistanceConstraint(p, q, vxValue::ConstructFromText(u"t", 0)).lock());
    doc->GetVariables().Refresh();
    doc->UpdateAllViews();
    d.Pause(4);
    pane.panel->HandleMessage(PanelMessage(2, 0, doc));
    pane.ClickRow("t");
    d.ClickPaneButton("wxID_PVD_LOCKED");
    for (const char* typed : {"0.5", "3", "1", "2.5"}) {
        pane.ClickInto(pane.value);
        pane.value->SelectAll();
        d.user.Text(typed);
        d.Pause(2);
        d.user.Char(WXK_RETURN);
        d.Pause(6);
        const double share = pane.slider->GetValue() / 1000.0;
        const double drawn = DrawnSliderShare(pane.slider);
        EXPECT_NEAR(drawn, share, 0.1) << "after " << typed << ": the slider stands at " << pane.slider->GetValue();
    }
    WindowPixels(pane.panel).SaveFile(TestProgramFolder() + "/kept_pane_slider.png", wxBITMAP_TYPE_PNG);
    EXPECT_EQ(boxes.shown, 0) << boxes.message;
    for (const wxString& message : log.messages)
        ADD_FAILURE() << "logged: " << message;
}

// View > Language always lists the program's own language, English,
// checked when it is the one in use; it needs no catalogue.
TEST(KeptInput, TheLanguageMenuListsEnglish)
{
    Desk d;
    wxMenuItem* item = d.Frame().GetMenuBar()->FindItem(wxXmlResource::GetXRCID("LANGUAGE_MENU"));
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->GetSubMenu(), nullptr);
    std::vector<wxString> names;
    bool englishChecked = false;
    for (wxMenuItem* entry : item->GetSubMenu()->GetMenuItems()) {
        names.push_back(entry->GetItemLabelText());
        englishChecked = englishChecked || (entry->GetItemLabelText() == "English" && entry->IsChecked());
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "English"), names.end());
    EXPECT_TRUE(englishChecked);
}

// A right click on a figure's tab selects it and shows the notebook's menu
// with the tab's title; so does one on the empty tab strip.
TEST(KeptInput, ARightClickOnATabShowsTheNotebookMenu)
{
    LogRecorder log;
    Desk d;
    ASSERT_TRUE(d.Menu('f', "wxID_NEW"));
    d.Pause(6);
    auto* notebook = dynamic_cast<wxAuiNotebook*>(d.Frame().GetFigureNotebook());
    ASSERT_NE(notebook, nullptr);
    ASSERT_EQ(notebook->GetPageCount(), 2u);
    ASSERT_EQ(notebook->GetSelection(), 1);
    wxAuiTabCtrl* tabs = nullptr;
    int tab = -1;
    ASSERT_TRUE(notebook->FindTab(notebook->GetPage(0), &tabs, &tab));
    int menus = 0;
    wxString title;
    notebook->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        ++menus;
        if (event.GetMenu() != nullptr)
            title = event.GetMenu()->GetTitle();
        event.Skip();
    });
    // The open menu is closed from inside its own loop.
    wxTimer close;
    close.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { d.user.Char(WXK_ESCAPE); });
    const auto rightClick = [&](const wxPoint& inTabs) {
        d.user.MouseMove(tabs->ClientToScreen(inTabs));
        d.Pause(2);
        close.StartOnce(600);
        d.user.MouseClick(wxMOUSE_BTN_RIGHT);
        d.Pause(8);
    };
    wxWindow* first = nullptr;
    const wxPoint firstTab(12, tabs->GetClientSize().y / 2);
    ASSERT_TRUE(tabs->TabHitTest(firstTab.x, firstTab.y, &first));
    ASSERT_EQ(first, notebook->GetPage(0));
    rightClick(firstTab);
    EXPECT_EQ(notebook->GetSelection(), 0) << "the click selected the tab";
    EXPECT_EQ(menus, 1) << "and showed the menu";
    EXPECT_EQ(title, notebook->GetPageText(0));
    // Past the last tab.
    rightClick(wxPoint(tabs->GetClientSize().x - 20, tabs->GetClientSize().y / 2));
    EXPECT_EQ(menus, 2) << "the empty strip shows the menu too";
    EXPECT_EQ(notebook->GetSelection(), 0);
    for (const wxString& message : log.messages)
        ADD_FAILURE() << "logged: " << message;
}

// The Variables list takes the height its dock leaves over, at 1600 x 1000
// and 1280 x 800: no empty dock below a list that scrolls.
TEST(KeptInput, TheVariablesListTakesThePanesFreeHeight)
{
    Desk d;
    Pane pane(d);
    ASSERT_NE(pane.panel, nullptr);
    for (const wxSize size : {wxSize(1600, 1000), wxSize(1280, 800)}) {
        d.Frame().SetSize(size);
        d.Frame().GetDockingManager().Update();
        d.Pause(8);
        const wxRect panel = pane.panel->GetScreenRect();
        const wxRect client(d.Frame().ClientToScreen(wxPoint(0, 0)), d.Frame().GetClientSize());
        const int statusHeight = d.Frame().GetStatusBar() != nullptr ? d.Frame().GetStatusBar()->GetSize().y : 0;
        EXPECT_LT(client.GetBottom() - statusHeight - panel.GetBottom(), 24)
            << size.x << " x " << size.y << ": the pane reaches the foot of its dock";
        EXPECT_GT(pane.list->GetClientSize().y, 130) << size.x << " x " << size.y << ": the list grew";
        WindowPixels(&d.Frame()).SaveFile(
            TestProgramFolder() + "/kept_variables_height_" + std::to_string(size.x) + ".png", wxBITMAP_TYPE_PNG);
    }
}


// Every built-in layout, set through View > Tool Configurations > Set
// Configuration..., shows every docked pane's buttons whole, at 1600 x 1000
// and at 1280 x 800.
TEST(KeptInput, EveryBuiltInLayoutShowsEveryPanesButtonsWhole)
{
    Desk d;
    for (const wxSize size : {wxSize(1600, 1000), wxSize(1280, 800)})
        for (const char* layout : {"Geometry Publishing", "Dynamic Geometry"}) {
            SCOPED_TRACE(std::string(layout) + " at " + std::to_string(size.x));
            d.Frame().SetSize(size);
            d.Pause(4);
            ModalSteps<wxSingleChoiceDialog> choose({[&](wxSingleChoiceDialog& dialog) {
                wxListBox* list = nullptr;
                for (wxWindow* child : dialog.GetChildren())
                    if (auto* box = dynamic_cast<wxListBox*>(child))
                        list = box;
                ASSERT_NE(list, nullptr);
                const int index = list->FindString(layout);
                ASSERT_NE(index, wxNOT_FOUND);
                dialog.SetSelection(index);
                dialog.EndModal(wxID_OK);
            }});
            wxCommandEvent set(wxEVT_MENU, wxXmlResource::GetXRCID("VIEW_TOOL_CONFIG_SET"));
            d.Frame().GetEventHandler()->ProcessEvent(set);
            d.Pause(8);
            ASSERT_TRUE(choose.Done());
            std::vector<wxRect> shown;
            for (const vxToolPaneSpec& spec : kToolPanes) {
                wxAuiPaneInfo& pane = d.Frame().GetDockingManager().GetPane(spec.paneName);
                if (!pane.IsOk() || !pane.IsShown() || pane.IsFloating() || pane.window == nullptr)
                    continue;
                const int needs = pane.window->GetBestSize().y;
                EXPECT_GE(pane.window->GetClientSize().y, needs - 2) << spec.paneName << " shows its buttons whole";
                const wxRect rect = pane.window->GetScreenRect();
                for (const wxRect& other : shown)
                    EXPECT_FALSE(rect.Intersects(other)) << spec.paneName << " overlaps another pane";
                shown.push_back(rect);
            }
            WindowPixels(&d.Frame()).SaveFile(TestProgramFolder() + "/kept_layout_" +
                                                  std::string(layout).substr(0, 8) + "_" + std::to_string(size.x) +
                                                  ".png",
                                              wxBITMAP_TYPE_PNG);
        }
}

// Settling a constraint that over-constrains the figure, on a real view with
// its dialog from the interface resources: a triangle fixed by three
// distances, then a fourth constraint added by its command. The dialog's
// choices and buttons are driven by their own events, its states read from
// its update rules, and the figure and its undo history read back.
#include "GeneratorTestSupport.h"
#include "FigureViewSupport.h"

#include <regex>

#include <wx/app.h>
#include <wx/radiobut.h>
#include <wx/uiaction.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include "fileformat/vxDocIO.h"
#include "items/vxAngle.h"
#include "items/vxDistance.h"
#include "items/vxMultiConstraintBase.h"
#include "view/modes/vxConflictResolutionMode.h"
#include "view/modes/vxRCCDialog.h"

namespace {

std::string WithoutAngleLabels(const std::string& dump)
{
    static const std::regex place("^(angle .*) label at [-0-9.]+ [-0-9.]+", std::regex::ECMAScript | std::regex::multiline);
    return std::regex_replace(dump, place, "$1", std::regex_constants::format_default);
}

void LoadConflictDialogs()
{
    static const bool loaded = [] {
        wxXmlResource::Get()->InitAllHandlers();
        for (const char* file : {"/vx_resolve_constraint_conflict_dialog.xrc",
                                 "/vx_resolve_constraint_conflict_qual_dialog.xrc",
                                 "/vx_resolve_constraint_conflict_dialog_draw.xrc"})
            if (!wxXmlResource::Get()->Load(wxString(PL_RESOURCE_DIR) + file))
                return false;
        return true;
    }();
    ASSERT_TRUE(loaded);
}

// A triangle whose three sides have distance constraints.
struct ConflictScene : GeneratorScene {
    vxItemShared a, b, c, ab, bc, ca;
    std::vector<vxItemShared> distances;

    ConflictScene()
    {
        LoadConflictDialogs();
        // The view settles the conflicts the document reports to it.
        doc->SetConstraintReportConsumer(true);
        a = Point(0, 0);
        b = Point(4, 0);
        c = Point(1, 3);
        ab = Segment(a, b);
        bc = Segment(b, c);
        ca = Segment(c, a);
        for (const vxItemShared& side : {ab, bc, ca}) {
            Select({side});
            Run("CONSTRAIN_DISTANCE");
            distances.push_back(Newest<vxDistanceConstraint>());
        }
        Idle();
    }
    // The view's idle time, where a pending conflict becomes the mode.
    void Idle()
    {
        wxIdleEvent idle;
        view->OnIdle(idle);
    }
    vxDrawView::ResolveConstraintConflictMode* Mode()
    {
        return dynamic_cast<vxDrawView::ResolveConstraintConflictMode*>(view->GetCurrentMode().get());
    }
    // Adds the constraint of the command on the items, the conflict taken up.
    vxDrawView::ResolveConstraintConflictMode* Conflict(const char* command, std::initializer_list<vxItemShared> on)
    {
        Select(on);
        Run(command);
        Idle();
        return Mode();
    }
    RCCDialog* Dialog() { return Mode() != nullptr ? Mode()->dialog : nullptr; }
    wxWindow* Control(const char* name) { return Dialog()->FindWindow(XRCID(name)); }
    // What the update rules give the control now.
    struct State {
        bool enabled, checked;
    };
    State StateOf(const char* name)
    {
        wxWindow* control = name[0] == 'w' ? Dialog()->FindWindow(wxID_OK) : Control(name);
        wxUpdateUIEvent event(control->GetId());
        event.SetEventObject(control);
        Dialog()->ProcessWindowEvent(event);
        return {!event.GetSetEnabled() || event.GetEnabled(), event.GetSetChecked() && event.GetChecked()};
    }
    void Choose(const char* radio)
    {
        wxCommandEvent event(wxEVT_RADIOBUTTON, XRCID(radio));
        event.SetEventObject(Control(radio));
        Dialog()->ProcessWindowEvent(event);
    }
    void Press(int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(Dialog()->FindWindow(id));
        Dialog()->ProcessWindowEvent(event);
        // The dialog goes with the toolkit's delayed deletion.
        ViewHarness::Settle();
    }
    // A click on the item where its shapes were recorded.
    void ClickItem(const vxItemShared& item)
    {
        view->PaintNow();
        const ktShapeRecorder* shapes = view->itemShapeCache.Find(item);
        ASSERT_NE(shapes, nullptr);
        const wxRect box = shapes->GetBounds();
        const wxPoint at(box.x + box.width / 2, box.y + box.height / 2);
        wxMouseEvent down = MouseEvent(wxEVT_LEFT_DOWN, at.x, at.y, true);
        SendToCanvas(*view->GetCanvas(), down);
        wxMouseEvent up = MouseEvent(wxEVT_LEFT_UP, at.x, at.y, false);
        SendToCanvas(*view->GetCanvas(), up);
    }
    std::vector<int> VariablesPanelMessages()
    {
        std::vector<int> whats;
        for (const auto& [pane, message] : harness.frame->panelMessages)
            if (pane == "wxID_PANEL_VARIABLES_AUI")
                whats.push_back(message.what);
        return whats;
    }
    bool NoMarksLeft()
    {
        for (const vxItemShared& item : doc->GetItemSet()->priority.Items())
            if (item->highlight != -1 || item->forceShown)
                return false;
        return doc->GetConflictMarkedCount() == 0;
    }
};

}  // namespace

TEST(ConflictResolution, AnAngleOnARigidTriangleOpensTheDialogWithTheAddedOneRelaxed)
{
    ConflictScene s;
    ASSERT_EQ(s.Mode(), nullptr) << "the triangle itself holds";
    auto* mode = s.Conflict("CONSTRAIN_ANGLE", {s.ab, s.ca});
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(s.view->GetCurrentModeKind(), 21);
    EXPECT_TRUE(s.view->toolsLocked);
    EXPECT_EQ(s.harness.frame->lockCalls.back(), true);
    ASSERT_NE(s.Dialog(), nullptr);
    EXPECT_TRUE(s.Dialog()->IsShown());
    // An angle can be relaxed, and so can the three distances.
    EXPECT_TRUE(mode->canRelaxAdded);
    EXPECT_TRUE(mode->canRelaxOther);
    EXPECT_TRUE(mode->IsAddedRelaxed());
    EXPECT_EQ(mode->conflictCount, 0);
    EXPECT_EQ(mode->relaxedCount, 1);
    EXPECT_TRUE(s.StateOf("RCC_DISCARD_ADDED_RADIO").checked);
    EXPECT_TRUE(s.StateOf("wxID_OK").enabled);
    // The variables panel is told to wait, and told again at the end.
    EXPECT_EQ(s.VariablesPanelMessages(), std::vector<int>{1});

    // The update rules as idle time applies them: only discarding is checked.
    s.Dialog()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(s.Control("RCC_DISCARD_ADDED_RADIO"))->GetValue());
    EXPECT_FALSE(dynamic_cast<wxRadioButton*>(s.Control("RCC_RELAX_ADDED_RADIO"))->GetValue());
    EXPECT_FALSE(dynamic_cast<wxRadioButton*>(s.Control("RCC_RELAX_OTHER_RADIO"))->GetValue());
    EXPECT_EQ(dynamic_cast<wxStaticText*>(s.Control("RCC_RELAXED_COUNT_STATIC"))->GetLabel(), "1");
    EXPECT_EQ(s.Control("RCC_CONFLICT_COLOR_STATIC")->GetBackgroundColour(), vxDisplayProperties().GetLineColour(13));
    const wxImage shot = ReadBackWindow(s.Dialog());
    SavePicture(shot, "conflict_dialog.png");
    s.Press(wxID_CANCEL);
    EXPECT_EQ(s.VariablesPanelMessages(), (std::vector<int>{1, 0}));
    EXPECT_FALSE(s.view->toolsLocked);
    EXPECT_EQ(s.view->GetCurrentModeKind(), 0);
}

TEST(ConflictResolution, CancelGivesBackTheFigureFromBeforeTheAddingStep)
{
    ConflictScene s;
    const std::string before = CanonicalDump(*s.doc);
    const int steps = StepCount(*s.doc);
    ASSERT_NE(s.Conflict("CONSTRAIN_ANGLE", {s.ab, s.ca}), nullptr);
    s.Press(wxID_CANCEL);
    EXPECT_EQ(CanonicalDump(*s.doc), before);
    EXPECT_EQ(StepCount(*s.doc), steps);
    EXPECT_TRUE(s.NoMarksLeft());
    EXPECT_FALSE(s.view->resolvingConflict);
}

TEST(ConflictResolution, RelaxingOthersCountsConflictsUntilEnoughAreClicked)
{
    ConflictScene s;
    auto* mode = s.Conflict("CONSTRAIN_ANGLE", {s.ab, s.ca});
    ASSERT_NE(mode, nullptr);
    s.Choose("RCC_RELAX_OTHER_RADIO");
    EXPECT_FALSE(mode->IsAddedRelaxed());
    EXPECT_EQ(mode->conflictCount, 3);
    EXPECT_FALSE(s.StateOf("wxID_OK").enabled);
    EXPECT_TRUE(s.StateOf("RCC_RELAX_OTHER_RADIO").checked);
    for (const auto& d : s.distances)
        EXPECT_EQ(d->highlight, 13);
    EXPECT_EQ(mode->GetAddedItem()->highlight, 15);
    // The conflicting distances drawn in the conflict colour (the dialog in
    // the frame's corner stays clear of the figure's left part).
    s.Dialog()->Move(0, 0);
    s.Dialog()->Hide();
    const wxImage canvas = ReadBackCanvas(s.view->GetCanvas());
    SavePicture(canvas, "conflict_highlight.png");
    s.Dialog()->Show();
    const ktShapeRecorder* shapes = s.view->itemShapeCache.Find(s.distances[0]);
    ASSERT_NE(shapes, nullptr);
    const wxRect box = shapes->GetBounds();
    bool coloured = false;
    for (int x = box.x; x <= box.GetRight() && !coloured; x += 2)
        coloured = NearAround(canvas, x, box.y + box.height / 2, vxDisplayProperties().GetLineColour(13), 2, 40);
    EXPECT_TRUE(coloured);
    // One relaxed distance settles the figure.
    s.ClickItem(s.distances[1]);
    EXPECT_TRUE(mode->IsRelaxed(s.distances[1]));
    EXPECT_EQ(mode->conflictCount, 0);
    EXPECT_EQ(mode->relaxedCount, 1);
    EXPECT_TRUE(s.StateOf("wxID_OK").enabled);
    EXPECT_EQ(mode->GetAddedItem()->highlight, 14);
    // Clicking it again restores and deselects it.
    s.ClickItem(s.distances[1]);
    EXPECT_FALSE(mode->IsRelaxed(s.distances[1]));
    EXPECT_FALSE(s.distances[1]->IsSelected());
    EXPECT_EQ(mode->conflictCount, 3);

    // OK with a distance relaxed: it becomes a measurement in the adding
    // step, which one undo takes back whole.
    s.ClickItem(s.distances[2]);
    const std::size_t distancesBefore = s.All<vxDistanceConstraint>().size();
    const int steps = StepCount(*s.doc);
    s.Press(wxID_OK);
    EXPECT_EQ(s.All<vxDistanceConstraint>().size(), distancesBefore - 1);
    EXPECT_EQ(s.All<vxAngleConstraint>().size(), 1u);
    EXPECT_EQ(StepCount(*s.doc), steps + 1);
    EXPECT_TRUE(s.NoMarksLeft());
    EXPECT_FALSE(s.view->toolsLocked);
    // Saved and opened again, the resolved figure is the same.
    const std::string resolved = CanonicalDump(*s.doc);
    const wxString path = wxFileName::CreateTempFileName("pl_conflict") + ".pen";
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(*s.doc, path, error)) << error;
    vxDoc* reopened = s.harness.NewFigure();
    ASSERT_TRUE(vxDocIO::LoadDocument(*reopened, path, true));
    // (An angle's label comes back elsewhere from any file, resolved or not;
    // its place is left out here.)
    EXPECT_EQ(WithoutAngleLabels(CanonicalDump(*reopened)), WithoutAngleLabels(resolved));
    wxRemoveFile(path);
    HistoryOf(*s.doc).Undo();
    EXPECT_EQ(s.All<vxAngleConstraint>().size(), 0u);
    EXPECT_EQ(s.All<vxDistanceConstraint>().size(), 3u);
}

TEST(ConflictResolution, OkWithTheAddedOneRelaxedMakesItItsMeasurement)
{
    ConflictScene s;
    const int steps = StepCount(*s.doc);
    auto* mode = s.Conflict("CONSTRAIN_ANGLE", {s.ab, s.ca});
    ASSERT_NE(mode, nullptr);
    s.Choose("RCC_RELAX_ADDED_RADIO");
    EXPECT_TRUE(s.StateOf("RCC_RELAX_ADDED_RADIO").checked);
    s.Press(wxID_OK);
    EXPECT_EQ(s.All<vxAngleConstraint>().size(), 0u);
    EXPECT_EQ(s.All<vxAngleMeasure>().size(), 1u);
    EXPECT_EQ(s.All<vxDistanceConstraint>().size(), 3u);
    EXPECT_EQ(StepCount(*s.doc), steps + 1);
    EXPECT_TRUE(s.NoMarksLeft());
    HistoryOf(*s.doc).Undo();
    EXPECT_EQ(s.All<vxAngleMeasure>().size(), 0u);
}

TEST(ConflictResolution, AParallelThatCannotBeRelaxedLeavesDiscardingOrRelaxingOthers)
{
    ConflictScene s;
    const std::string before = CanonicalDump(*s.doc);
    auto* mode = s.Conflict("CONSTRAIN_PARALLEL", {s.ab, s.ca});
    ASSERT_NE(mode, nullptr);
    EXPECT_FALSE(mode->canRelaxAdded);
    EXPECT_FALSE(s.StateOf("RCC_RELAX_ADDED_RADIO").enabled);
    EXPECT_TRUE(s.StateOf("RCC_DISCARD_ADDED_RADIO").checked);
    // OK while discarding is chosen discards.
    s.Press(wxID_OK);
    EXPECT_EQ(CanonicalDump(*s.doc), before);
    EXPECT_TRUE(s.NoMarksLeft());
}

TEST(ConflictResolution, AUserRelaxesADistanceByClicksAndPressesOk)
{
    ConflictScene s;
    auto* mode = s.Conflict("CONSTRAIN_ANGLE", {s.ab, s.ca});
    ASSERT_NE(mode, nullptr);
    wxUIActionSimulator sim;
    const auto settle = [] {
        for (int i = 0; i < 8; ++i) {
            wxYield();
            wxTheApp->ProcessIdle();
            wxMilliSleep(10);
        }
    };
    const auto clickOn = [&](wxWindow* window, const wxPoint& client) {
        sim.MouseMove(window->ClientToScreen(client));
        settle();
        sim.MouseClick();
        settle();
    };
    s.Dialog()->Raise();
    settle();
    wxWindow* other = s.Control("RCC_RELAX_OTHER_RADIO");
    clickOn(other, wxPoint(8, other->GetSize().y / 2));
    ASSERT_FALSE(mode->IsAddedRelaxed());
    EXPECT_EQ(mode->conflictCount, 3);
    // The bottom side's distance, clear of the dialog in the frame's corner.
    s.view->PaintNow();
    const wxRect box = s.view->itemShapeCache.Find(s.distances[0])->GetBounds();
    clickOn(s.view->GetCanvas(), wxPoint(box.x + box.width / 2, box.y + box.height / 2));
    EXPECT_TRUE(mode->IsRelaxed(s.distances[0]));
    EXPECT_EQ(mode->conflictCount, 0);
    s.Dialog()->Raise();
    s.Dialog()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    settle();
    wxWindow* ok = s.Dialog()->FindWindow(wxID_OK);
    ASSERT_TRUE(ok->IsEnabled());
    clickOn(ok, wxPoint(ok->GetSize().x / 2, ok->GetSize().y / 2));
    EXPECT_EQ(s.view->GetCurrentModeKind(), 0);
    EXPECT_EQ(s.All<vxDistanceConstraint>().size(), 2u);
    EXPECT_EQ(s.All<vxAngleConstraint>().size(), 1u);
    EXPECT_TRUE(s.NoMarksLeft());
}

TEST(ConflictResolution, TheDialogSitsInTheParentsTopRightCornerWithinTheScreen)
{
    struct Case {
        wxRect parent;
        wxSize dialog, screen;
        wxPoint want;
    };
    const Case cases[] = {
        {wxRect(100, 50, 800, 600), wxSize(300, 200), wxSize(1920, 1080), wxPoint(600, 50)},
        // Off the right and bottom edges: pulled back inside.
        {wxRect(1800, 1000, 400, 300), wxSize(300, 200), wxSize(1920, 1080), wxPoint(1620, 880)},
        // Off the left and top edges, or a dialog wider than its parent.
        {wxRect(-50, -40, 200, 100), wxSize(300, 200), wxSize(1920, 1080), wxPoint(0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RCCDialog::PlaceInCorner(c.parent, c.dialog, c.screen), c.want);
}

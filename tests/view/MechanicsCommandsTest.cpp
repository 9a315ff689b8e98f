// The construction and mechanics commands the view runs itself: the
// transformation tools, the area under an arc, the spring, damper and
// actuator elements and the enabling rules of the mechanics commands, on a
// figure in a real view.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "DocumentTestEnvironment.h"
#include "ViewCommandsTestSupport.h"
#include "items/DocumentOperations.h"
#include "items/UndoHarness.h"
#include "items/vxArc.h"
#include "items/vxPolygon.h"
#include "items/vxSpringDamperActuator.h"
#include "items/vxViewTransform.h"
#include "ScriptedParameterDialog.h"
#include "view/modes/vxDrawViewMode.h"

namespace {

// An arc of the graph of y = x^2 + 1 from (-1, 2) to (1, 2). The engine
// makes arcs on circles and conics only: the arc item runs on an engine arc
// of the circle through its ends about (0, 2) and names the graph as its
// curve, which is all the command looks at.
struct ArcFigure {
    // Members are initialised in the order they are declared: the harness makes the document, and
    // the view and the graph are then made from it. Moving the harness down would make the others
    // use it before it exists.
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    vxDrawView* view = harness.ViewOf(doc);
    vxItemShared graph = AddParabolaGraph(*doc, 1, 1);
    vxItemWeak start, end;
    vxItemShared circle, arc;

    ArcFigure()
    {
        // The circle about (0, 2) through (1, 2) has radius 1, so (-1, 2) lies on it as well and
        // the incidence added for the end does not have to move that point.
        const vxItemWeak centre = doc->AddPointAtPosition(s_point(0.0, 2.0), SCReal(0.0));
        start = doc->AddPointAtPosition(s_point(1.0, 2.0), SCReal(0.0));
        end = doc->AddPointAtPosition(s_point(-1.0, 2.0), SCReal(0.0));
        circle = doc->AddCircle(centre, start).lock();
        doc->AddIncidence(end, circle);
        // Everything from here to Commit forms one step, so a test that counts steps afterwards
        // starts from a finished figure.
        vxDocUndo undo(doc, "Add Arc");
        FigureEngine& engine = *doc->GetFigureEngine();
        bool ok = false;
        const SCGObject piece = engine.AddArc(circle->GetEngineObject(), ok);
        // Both ends are attached to the engine arc before the item is built from it.
        engine.AddCurveApproximationPoint(start.lock()->GetEngineObject(), piece, 0);
        engine.AddCurveApproximationPoint(end.lock()->GetEngineObject(), piece, -1);
        arc = doc->AddItem(std::make_shared<vxArc>(piece, graph, start, end));
        doc->Modify(true);
        undo.Commit();
    }
    // The item must still exist, because the locked pointer is used without a test.
    s_point At(const vxItemWeak& item) const { return item.lock()->GetEngineObject()->as_point(); }
};

// The dump without the arc item and the engine's nameless objects (its arc
// and edges among them): the undo history is made of figure text, and the
// fixture's arc on a graph cannot be read back from it (the engine makes
// arcs on circles and conics only).
std::string WithoutArcs(const std::string& dump)
{
    std::istringstream in(dump);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        // A nameless line consists of digits and spaces alone and ends in a space, as in "12 7 ".
        // The line "12 7 A" is kept because of its letter, and an empty line is kept too, since
        // back() may not be called on it and the first test rules it out.
        const bool nameless = !line.empty() && line.back() == ' ' && line.find_first_not_of("0123456789 ") == std::string::npos;
        // Searching backwards from position 0 can match only at the start of the line, so a line
        // with "arc " further in stays.
        if (line.rfind("arc ", 0) != 0 && !nameless)
            kept += line + "\n";
    }
    return kept;
}

// A point item at the place, in its own step.
vxItemShared PointAt(vxDoc& doc, double x, double y)
{
    return doc.AddPointAtPosition(s_point(x, y), SCReal(0.0)).lock();
}

// Checks the command's whole result: the two feet, the polygon's place in the draw order, the
// selection left behind, and that a single undo and redo cover all of it.
TEST(AreaUnderArc, FeetBelowTheEndsAndThePolygonBehindAllInOneStep)
{
    ArcFigure f;
    ASSERT_TRUE(f.arc);
    SelectOnly(*f.doc, {f.arc});
    const std::string before = CanonicalDump(*f.doc);
    const int steps = StepCount(*f.doc);
    // Counts the items shown before the command; the twelve or more new ones are measured against
    // it.
    const std::size_t items = f.doc->GetItemSet()->drawOrder.Items().size();
    wxCommandEvent command = Command("CONSTRUCT_AREA_UNDER_ARC");
    f.view->OnConstructAreaUnderArc(command);
    EXPECT_EQ(StepCount(*f.doc), steps + 1);
    EXPECT_EQ(LastStep(*f.doc), "Construct Area Under Arc");

    // The arc keeps its place; each new point lies on the x axis under its end.
    EXPECT_NEAR(f.At(f.start).x.value, 1.0, 1e-9);
    EXPECT_NEAR(f.At(f.start).y.value, 2.0, 1e-9);
    EXPECT_NEAR(f.At(f.end).x.value, -1.0, 1e-9);
    std::vector<s_point> feet;
    std::vector<vxItemShared> polygons;
    for (const vxItemShared& item : f.doc->GetItemSet()->drawOrder.Items()) {
        // A foot is a point item on the x axis that is not an end of the arc. The circle's centre
        // is a point too, but at height 2 it falls out by the y test.
        if (dynamic_cast<vxPoint*>(item.get()) && item != f.start.lock() && item != f.end.lock() &&
            std::fabs(item->GetEngineObject()->as_point().y.value) < 1e-9)
            feet.push_back(item->GetEngineObject()->as_point());
        if (dynamic_cast<vxPolygon*>(item.get()))
            polygons.push_back(item);
    }
    ASSERT_EQ(feet.size(), 2u);
    // The feet may come in either order, so their x values are tested together: a difference of 2
    // and a sum of 0 leave only 1 and -1.
    EXPECT_NEAR(std::fabs(feet[0].x.value - feet[1].x.value), 2.0, 1e-9);
    EXPECT_NEAR(std::fabs(feet[0].x.value + feet[1].x.value), 0.0, 1e-9);
    // Two points with labels, two incidences, three segments, two
    // perpendiculars, the polygon (and the x axis the figure had not shown).
    EXPECT_GE(f.doc->GetItemSet()->drawOrder.Items().size(), items + 12);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(f.doc->GetItemSet()->drawOrder.Items().front(), polygons[0]) << "drawn behind everything";
    // The command replaces the selection: the arc selected before it is no longer selected, and
    // the new polygon is the only item that is.
    vxItemWeakList selected;
    f.doc->GetSelection(selected);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].lock(), polygons[0]);

    // Dumped before the undo, to be compared once the redo has run. Both comparisons go through
    // WithoutArcs because the fixture's arc does not survive the trip through figure text.
    const std::string after = CanonicalDump(*f.doc);
    ASSERT_TRUE(HistoryOf(*f.doc).Undo());
    EXPECT_EQ(WithoutArcs(CanonicalDump(*f.doc)), WithoutArcs(before));
    ASSERT_TRUE(HistoryOf(*f.doc).Redo());
    EXPECT_EQ(WithoutArcs(CanonicalDump(*f.doc)), WithoutArcs(after));
}

// Tests the pixels rather than the items: the same two places are read back before and after the
// command, so what appears between the readings comes from it.
TEST(AreaUnderArc, TheRegionIsPaintedUnderTheArcDownToTheAxis)
{
    ArcFigure f;
    ASSERT_TRUE(f.arc);
    vxViewTransform& transform = *f.view->GetTransform();
    // Inside the region (above the axis, below the arc's ends) and beside it.
    const wxPoint inside = transform.WorldToDevice(s_point(0.5, 0.5));
    // The region spans x from -1 to 1, so this point lies one unit to the right of it at the same
    // height as the inner one.
    const wxPoint outside = transform.WorldToDevice(s_point(2.0, 0.5));
    // The fill is a hatch: pixels in a small box that are not the background.
    auto marked = [](const wxImage& image, const wxPoint& at) {
        // The box reaches 6 pixels each way, 13 by 13 or 169 in all, and a pixel counts when its
        // red or blue falls below 250. The centre must be at least 6 pixels from the image's
        // edges, or the reads leave the image.
        int count = 0;
        for (int dx = -6; dx <= 6; ++dx)
            for (int dy = -6; dy <= 6; ++dy)
                if (image.GetRed(at.x + dx, at.y + dy) < 250 || image.GetBlue(at.x + dx, at.y + dy) < 250)
                    ++count;
        return count;
    };
    const wxImage before = ReadBackCanvas(f.view->GetCanvas());
    // Both places must start empty, otherwise a count after the command would prove nothing; hence
    // ASSERT and not EXPECT.
    ASSERT_EQ(marked(before, inside), 0);
    ASSERT_EQ(marked(before, outside), 0);
    SelectOnly(*f.doc, {f.arc});
    wxCommandEvent command = Command("CONSTRUCT_AREA_UNDER_ARC");
    f.view->OnConstructAreaUnderArc(command);
    // The command leaves the polygon selected. Clearing that keeps the counts from depending on
    // anything the view draws for a selected item.
    f.doc->ClearSelection();
    const wxImage after = ReadBackCanvas(f.view->GetCanvas());
    SavePicture(after, "area_under_arc");
    EXPECT_GT(marked(after, inside), 10) << "the polygon fills the region";
    EXPECT_EQ(marked(after, outside), 0) << "and nothing beside it";
}

TEST(AreaUnderArc, AppliesToTheOneSelectedArcOfAGraphNotTransformed)
{
    ArcFigure f;
    ASSERT_TRUE(f.arc);
    // The cast is unchecked and relies on the fixture's graph being a Cartesian function.
    auto* graph = static_cast<vxCartesianFunction*>(f.graph.get());
    const struct {
        const char* what;
        std::vector<vxItemShared> selection;
        bool transformed;
        bool applies;
    } cases[] = {
        {"the arc", {f.arc}, false, true},
        {"nothing", {}, false, false},
        {"the graph", {f.graph}, false, false},
        {"the arc and its end", {f.arc, f.start.lock()}, false, false},
        {"the arc of a transformed graph", {f.arc}, true, false},
    };
    for (const auto& c : cases) {
        // Set on every pass, so no case inherits the flag from the one before. The last case
        // leaves the graph transformed and its arc selected, which is the refused state the
        // command is run in after the loop.
        graph->SetTransform(c.transformed);
        SelectOnly(*f.doc, c.selection);
        EXPECT_EQ(StateOf(*f.view, &vxDrawView::OnUpdateConstructAreaUnderArc).enabled, c.applies) << c.what;
        // Called with true, the command answers whether it applies; that answer must agree with
        // the menu entry's state in each case.
        EXPECT_EQ(f.view->ConstructAreaUnderArc(true), c.applies) << c.what;
    }
    // Refused, the command records nothing.
    const int steps = StepCount(*f.doc);
    wxCommandEvent command = Command("CONSTRUCT_AREA_UNDER_ARC");
    f.view->OnConstructAreaUnderArc(command);
    EXPECT_EQ(StepCount(*f.doc), steps);
}

// Separates two outcomes that both leave the figure alone: a refused command records no step,
// while one that applies but finds an end that is no point still records its step, with nothing in
// it.
TEST(AreaUnderArc, EndsThatAreNotBothPointsGiveAnEmptyStep)
{
    ArcFigure f;
    // An arc item whose first end names the graph instead of a point.
    vxItemShared odd;
    {
        vxDocUndo undo(f.doc, "Add Arc");
        bool ok = false;
        // A second engine arc on the same circle; unlike in the fixture, no end points are
        // attached to it.
        const SCGObject piece = f.doc->GetFigureEngine()->AddArc(f.circle->GetEngineObject(), ok);
        // The graph stands in twice, once properly as the arc's curve and once as its first end.
        // Only the second end is a real point.
        odd = f.doc->AddItem(std::make_shared<vxArc>(piece, f.graph, f.graph, f.end));
        f.doc->Modify(true);
        undo.Commit();
    }
    SelectOnly(*f.doc, {odd});
    // The check passes although an end is unusable, so the ends matter only when the command runs.
    // Without this assertion the test could not tell an empty step from a refusal.
    ASSERT_TRUE(f.view->ConstructAreaUnderArc(true));
    const std::string before = CanonicalDump(*f.doc);
    const int steps = StepCount(*f.doc);
    wxCommandEvent command = Command("CONSTRUCT_AREA_UNDER_ARC");
    f.view->OnConstructAreaUnderArc(command);
    EXPECT_EQ(StepCount(*f.doc), steps + 1);
    EXPECT_EQ(LastStep(*f.doc), "Construct Area Under Arc");
    // The dump is unchanged even though the step count went up by one.
    EXPECT_EQ(CanonicalDump(*f.doc), before);
}

// ---- spring, damper and actuator ----

struct MechanicsFigure {
    // The four points are the corners of a rectangle 3 wide and 2 high, with low and high as its
    // horizontal sides. The expected lengths below come from this. The points are declared before
    // the segments because the segments are initialised from them.
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    vxDrawView* view = harness.ViewOf(doc);
    vxItemShared p = PointAt(*doc, 0.0, 0.0), q = PointAt(*doc, 3.0, 0.0);
    vxItemShared r = PointAt(*doc, 0.0, 2.0), s = PointAt(*doc, 3.0, 2.0);
    vxItemShared low = doc->AddLineSegment(p, q).lock(), high = doc->AddLineSegment(r, s).lock();

    // The element the last command added, or null.
    std::shared_ptr<vxSpringDamperActuator> LastElement() const
    {
        // Walks the whole draw order and keeps the last match, so it finds the newest element as
        // long as new ones are placed after older ones. This matters where several commands run on
        // one figure.
        std::shared_ptr<vxSpringDamperActuator> found;
        for (const vxItemShared& item : doc->GetItemSet()->drawOrder.Items())
            if (auto element = std::dynamic_pointer_cast<vxSpringDamperActuator>(item))
                found = element;
        return found;
    }
};

// The scripted dialog declines, so these cases look only at what the command offers and must leave
// both figure and history as they were.
TEST(SpringDamperActuator, EachCommandOffersItsPartsAndCancelAddsNothing)
{
    MechanicsFigure f;
    const struct {
        const char* command;
        bool spring, damper, actuator;
    } cases[] = {
        {"MECHANICS_SPRING", true, false, false},
        {"MECHANICS_DAMPER", false, true, false},
        {"MECHANICS_ACTUATOR", false, false, true},
        {"MECHANICS_SPRING_DAMPER_ACTUATOR", true, true, true},
    };
    for (const auto& c : cases) {
        SelectOnly(*f.doc, {f.p, f.q});
        const std::string before = CanonicalDump(*f.doc);
        const int steps = StepCount(*f.doc);
        // Made before the command runs, so that it is there to answer the dialog, and made anew
        // for each case. The two references below read the dialog's own members, so they show what
        // the command filled in later.
        ScriptedParameterDialog dialog(false);
        const vxSpringDamperActuatorParameters& shown = dialog.shown;
        const wxString& title = dialog.title;
        wxCommandEvent command = Command(c.command);
        f.view->OnAddSpringDamperActuator(command);
        EXPECT_EQ(title, "Spring-Damper-Actuator Parameters") << c.command;
        EXPECT_EQ(shown.springPresent, c.spring) << c.command;
        EXPECT_EQ(shown.damperPresent, c.damper) << c.command;
        EXPECT_EQ(shown.actuatorPresent, c.actuator) << c.command;
        // A part offered has its quantities, each a variable.
        if (c.spring) {
            // The condition under EXPECT_FALSE is true if either quantity is missing, so both must
            // be there.
            EXPECT_FALSE(shown.springConstant.IsNull() || shown.springLength.IsNull()) << c.command;
        }
        if (c.damper) {
            EXPECT_FALSE(shown.damperCoefficient.IsNull()) << c.command;
        }
        if (c.actuator) {
            // The same two names are expected in the third and in the fourth case: a cancelled
            // dialog does not use them up.
            EXPECT_EQ(shown.actuatorDistance.ToLinearText(), u"_d");
            EXPECT_EQ(shown.actuatorVelocity.ToLinearText(), u"_v");
        }
        EXPECT_EQ(StepCount(*f.doc), steps) << c.command;
        EXPECT_EQ(CanonicalDump(*f.doc), before) << c.command;
    }
}

// Two points and a lone segment both give the plain element; two segments give the rotational one.
// The spring length starts at the measured distance, while every other quantity starts at 1.
TEST(SpringDamperActuator, TheElementStartsAtThePairsDistanceInOneStep)
{
    MechanicsFigure f;
    const struct {
        const char* what;
        std::vector<vxItemShared> selection;
        double length;
        bool rotational;
    } cases[] = {
        {"two points 3 apart", {f.p, f.q}, 3.0, false},
        {"a segment of length 3 (its end points)", {f.low}, 3.0, false},
        {"two parallel segments 2 apart", {f.low, f.high}, 2.0, true},
    };
    for (const auto& c : cases) {
        SelectOnly(*f.doc, c.selection);
        const int steps = StepCount(*f.doc);
        // This dialog accepts the parameters as they are shown, so the element must carry the
        // offered names and values unchanged.
        ScriptedParameterDialog dialog(true);
        const vxSpringDamperActuatorParameters& shown = dialog.shown;
        wxCommandEvent command = Command("MECHANICS_SPRING_DAMPER_ACTUATOR");
        f.view->OnAddSpringDamperActuator(command);
        EXPECT_EQ(StepCount(*f.doc), steps + 1) << c.what;
        EXPECT_EQ(LastStep(*f.doc), "Add Spring-Damper-Actuator") << c.what;
        // The cases share one figure and their elements pile up, so the last one has to be picked
        // out, not just any.
        const auto element = f.LastElement();
        ASSERT_TRUE(element) << c.what;
        // The element is found through its base type, so this cast is what tells the two kinds
        // apart. The lone segment counts as its pair of end points and must not give a rotational
        // element.
        EXPECT_EQ(dynamic_cast<vxSpringDamperActuatorRotational*>(element.get()) != nullptr, c.rotational);
        vxSpringDamperActuatorParameters made;
        element->GetParameters(made);
        EXPECT_TRUE(made.springPresent && made.damperPresent && made.actuatorPresent) << c.what;
        // The names the dialog showed, with the starting values.
        EXPECT_EQ(made.springLength.ToLinearText(), shown.springLength.ToLinearText()) << c.what;
        // Between lines the distance is signed by their normals.
        EXPECT_NEAR(std::fabs(made.springLength.GetValue().value), c.length, 1e-9) << c.what;
        EXPECT_DOUBLE_EQ(made.springConstant.GetValue().value, 1.0) << c.what;
        EXPECT_DOUBLE_EQ(made.damperCoefficient.GetValue().value, 1.0) << c.what;
        // The actuator's force, distance and velocity go through pointers, so one loop can check
        // them without copying.
        for (const SymScalar* v : {&made.actuatorForce, &made.actuatorDistance, &made.actuatorVelocity})
            EXPECT_DOUBLE_EQ(v->GetValue().value, 1.0) << c.what;
    }
}

// Covers one item too few, a mixed pair of a point and a segment, and an empty selection. A lone
// segment is not among them because it stands for its two end points.
TEST(SpringDamperActuator, APairThatIsNotTwoPointsOrTwoLinesOpensNoDialog)
{
    MechanicsFigure f;
    for (const auto& selection : std::vector<std::vector<vxItemShared>>{{f.p}, {f.p, f.high}, {}}) {
        SelectOnly(*f.doc, selection);
        const int steps = StepCount(*f.doc);
        wxCommandEvent command = Command("MECHANICS_SPRING");
        // Set to accept, so a dialog opened by mistake would go on to add an element and fail the
        // step count as well as the call count.
        ScriptedParameterDialog dialog(true);
        f.view->OnAddSpringDamperActuator(command);
        EXPECT_EQ(dialog.calls, 0) << "no dialog";
        EXPECT_EQ(StepCount(*f.doc), steps);
    }
}

// ---- enabling rules ----

TEST(MechanicsCommands, EnabledByTheSelectionAsTheRulesSay)
{
    MechanicsFigure f;
    // With p and q this point forms the triangle for the polygon, which is built from the current
    // selection; the three points must therefore be selected first.
    const vxItemShared t = PointAt(*f.doc, 1.0, 4.0);
    SelectOnly(*f.doc, {f.p, f.q, t});
    const vxItemShared polygon = f.doc->AddPolygonFromSelection({}).lock();
    const vxItemShared angle =
        f.doc->AddAngleConstraint(ktAngleQuadrant(false, false), f.low, f.doc->AddLineSegment(f.p, t).lock(),
                                  vxValue::ConstructFromText(u"1", 0))
            .lock();
    // The new point at (1, 2) already lies on high, which runs from (0, 2) to (3, 2), so the
    // incidence holds from the start.
    const vxItemShared incidence = f.doc->AddIncidence(PointAt(*f.doc, 1.0, 2.0), f.high).lock();
    // Each of these is a locked pointer that is null if the addition failed. The test stops here
    // rather than judging the rules on a selection with a null in it.
    ASSERT_TRUE(polygon && angle && incidence);

    // The commands and their rules, in this order in each expectation below.
    const std::pair<const char*, UpdateRule> rules[] = {
        {"spring-damper-actuator", &vxDrawView::OnUpdateMechanicsSpringDamperActuator},
        {"spring", &vxDrawView::OnUpdateMechanicsSpring},
        {"damper", &vxDrawView::OnUpdateMechanicsDamper},
        {"actuator", &vxDrawView::OnUpdateMechanicsActuator},
        {"applied force", &vxDrawView::OnUpdateMechanicsAppliedForce},
        {"mass", &vxDrawView::OnUpdateMechanicsMass},
        {"applied torque", &vxDrawView::OnUpdateMechanicsAppliedTorque},
        {"moment", &vxDrawView::OnUpdateMechanicsMoment},
        {"velocity-acceleration", &vxDrawView::OnUpdateMechanicsVelocityAcceleration},
        {"velocity-acceleration symbolic", &vxDrawView::OnUpdateMechanicsVelocityAccelerationSymbolic},
        {"velocity-acceleration real", &vxDrawView::OnUpdateMechanicsVelocityAccelerationReal},
        {"pin reaction symbolic", &vxDrawView::OnUpdateMechanicsPinReactionSymbolic},
        {"pin reaction real", &vxDrawView::OnUpdateMechanicsPinReactionReal},
        {"resultant acceleration symbolic", &vxDrawView::OnUpdateMechanicsResultantAccelerationSymbolic},
        {"resultant acceleration real", &vxDrawView::OnUpdateMechanicsResultantAccelerationReal},
        {"reaction force symbolic", &vxDrawView::OnUpdateMechanicsReactionForceSymbolic},
        {"reaction force real", &vxDrawView::OnUpdateMechanicsReactionForceReal},
    };
    // Each pattern has 17 marks, one for each rule in the table. For one point,
    // "....xx...xx......" has its marks at places 5, 6, 10 and 11: applied force, mass, and the
    // symbolic and real velocity-acceleration. A rule inserted into the table shifts every mark
    // behind it, so all patterns must change with it.
    const struct {
        const char* what;
        std::vector<vxItemShared> selection;
        const char* enabled;  // one mark per rule above: x enabled
    } cases[] = {
        {"nothing", {}, "................."},
        {"two points", {f.p, f.q}, "xxxx............."},
        {"one point", {f.p}, "....xx...xx......"},
        {"one segment", {f.low}, "xxxx..xx.xx......"},
        {"a point and a segment", {t, f.high}, "...........xx...."},
        {"a point and a polygon", {t, polygon}, "...........xx...."},
        {"an angle constraint", {angle}, "........x....xxxx"},
        {"an incidence", {incidence}, "...............xx"},
    };
    // The locked tools of conflict resolution do not count.
    f.view->toolsLocked = true;
    // The states are gathered into one string per selection, so a failure shows the whole row at
    // once and not just the first rule that differs.
    for (const auto& c : cases) {
        SelectOnly(*f.doc, c.selection);
        std::string seen;
        for (const auto& [name, rule] : rules)
            seen += StateOf(*f.view, rule).enabled ? 'x' : '.';
        EXPECT_EQ(seen, c.enabled) << c.what;
    }
    f.view->toolsLocked = false;
}

// ---- transformation tools ----

TEST(TransformationTools, EachPushesItsModeOnTopAndClearsTheSelection)
{
    MechanicsFigure f;
    // Pairs each handler with the kind number its mode must report.
    const std::pair<CommandHandler, int> tools[] = {
        {&vxDrawView::OnConstructRotation, 26},
        {&vxDrawView::OnConstructDilation, 27},
        {&vxDrawView::OnConstructReflection, 28},
        {&vxDrawView::OnConstructTranslation, 29},
    };
    for (const auto& [handler, kind] : tools) {
        SelectOnly(*f.doc, {f.p, f.q});
        // Read anew on each pass, since the loop itself never ends a tool's mode. The expectation
        // is one mode more than whatever is on the stack at that moment.
        const std::size_t depth = f.view->GetModeCount();
        wxCommandEvent command(wxEVT_MENU);
        (f.view->*handler)(command);
        EXPECT_EQ(f.view->GetCurrentModeKind(), kind);
        EXPECT_EQ(f.view->GetModeCount(), depth + 1) << kind;
        // Two points were selected just before, so a count of 0 can only come from the command.
        EXPECT_EQ(f.doc->GetSelectionCount(), 0u) << kind;
    }
}

}  // namespace

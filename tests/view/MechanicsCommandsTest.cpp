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
#include "view/modes/vxDrawViewMode.h"

namespace {

// An arc of the graph of y = x^2 + 1 from (-1, 2) to (1, 2). The engine
// makes arcs on circles and conics only: the arc item runs on an engine arc
// of the circle through its ends about (0, 2) and names the graph as its
// curve, which is all the command looks at.
struct ArcFigure {
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    vxDrawView* view = harness.ViewOf(doc);
    vxItemShared graph = AddParabolaGraph(*doc, 1, 1);
    vxItemWeak start, end;
    vxItemShared circle, arc;

    ArcFigure()
    {
        const vxItemWeak centre = doc->AddPointAtPosition(s_point(0.0, 2.0), SCReal(0.0));
        start = doc->AddPointAtPosition(s_point(1.0, 2.0), SCReal(0.0));
        end = doc->AddPointAtPosition(s_point(-1.0, 2.0), SCReal(0.0));
        circle = doc->AddCircle(centre, start).lock();
        doc->AddIncidence(end, circle);
        vxDocUndo undo(doc, "Add Arc");
        FigureEngine& engine = *doc->GetFigureEngine();
        bool ok = false;
        const SCGObject piece = engine.AddArc(circle->GetEngineObject(), ok);
        engine.AddCurveApproximationPoint(start.lock()->GetEngineObject(), piece, 0);
        engine.AddCurveApproximationPoint(end.lock()->GetEngineObject(), piece, -1);
        arc = doc->AddItem(std::make_shared<vxArc>(piece, graph, start, end));
        doc->Modify(true);
        undo.Commit();
    }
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
        const bool nameless = !line.empty() && line.back() == ' ' && line.find_first_not_of("0123456789 ") == std::string::npos;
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

TEST(AreaUnderArc, FeetBelowTheEndsAndThePolygonBehindAllInOneStep)
{
    ArcFigure f;
    ASSERT_TRUE(f.arc);
    SelectOnly(*f.doc, {f.arc});
    const std::string before = CanonicalDump(*f.doc);
    const int steps = StepCount(*f.doc);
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
        if (dynamic_cast<vxPoint*>(item.get()) && item != f.start.lock() && item != f.end.lock() &&
            std::fabs(item->GetEngineObject()->as_point().y.value) < 1e-9)
            feet.push_back(item->GetEngineObject()->as_point());
        if (dynamic_cast<vxPolygon*>(item.get()))
            polygons.push_back(item);
    }
    ASSERT_EQ(feet.size(), 2u);
    EXPECT_NEAR(std::fabs(feet[0].x.value - feet[1].x.value), 2.0, 1e-9);
    EXPECT_NEAR(std::fabs(feet[0].x.value + feet[1].x.value), 0.0, 1e-9);
    // Two points with labels, two incidences, three segments, two
    // perpendiculars, the polygon (and the x axis the figure had not shown).
    EXPECT_GE(f.doc->GetItemSet()->drawOrder.Items().size(), items + 12);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(f.doc->GetItemSet()->drawOrder.Items().front(), polygons[0]) << "drawn behind everything";
    vxItemWeakList selected;
    f.doc->GetSelection(selected);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].lock(), polygons[0]);

    const std::string after = CanonicalDump(*f.doc);
    ASSERT_TRUE(HistoryOf(*f.doc).Undo());
    EXPECT_EQ(WithoutArcs(CanonicalDump(*f.doc)), WithoutArcs(before));
    ASSERT_TRUE(HistoryOf(*f.doc).Redo());
    EXPECT_EQ(WithoutArcs(CanonicalDump(*f.doc)), WithoutArcs(after));
}

TEST(AreaUnderArc, AppliesToTheOneSelectedArcOfAGraphNotTransformed)
{
    ArcFigure f;
    ASSERT_TRUE(f.arc);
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
        graph->SetTransform(c.transformed);
        f.doc->ClearSelection();
        f.doc->SetItemsSelected(vxItemWeakList(c.selection.begin(), c.selection.end()), true, false);
        f.doc->SelectionChanged();
        EXPECT_EQ(StateOf(*f.view, &vxDrawView::OnUpdateConstructAreaUnderArc).enabled, c.applies) << c.what;
        EXPECT_EQ(f.view->ConstructAreaUnderArc(true), c.applies) << c.what;
    }
    // Refused, the command records nothing.
    const int steps = StepCount(*f.doc);
    wxCommandEvent command = Command("CONSTRUCT_AREA_UNDER_ARC");
    f.view->OnConstructAreaUnderArc(command);
    EXPECT_EQ(StepCount(*f.doc), steps);
}

TEST(AreaUnderArc, EndsThatAreNotBothPointsGiveAnEmptyStep)
{
    ArcFigure f;
    // An arc item whose first end names the graph instead of a point.
    vxItemShared odd;
    {
        vxDocUndo undo(f.doc, "Add Arc");
        bool ok = false;
        const SCGObject piece = f.doc->GetFigureEngine()->AddArc(f.circle->GetEngineObject(), ok);
        odd = f.doc->AddItem(std::make_shared<vxArc>(piece, f.graph, f.graph, f.end));
        f.doc->Modify(true);
        undo.Commit();
    }
    SelectOnly(*f.doc, {odd});
    ASSERT_TRUE(f.view->ConstructAreaUnderArc(true));
    const std::string before = CanonicalDump(*f.doc);
    const int steps = StepCount(*f.doc);
    wxCommandEvent command = Command("CONSTRUCT_AREA_UNDER_ARC");
    f.view->OnConstructAreaUnderArc(command);
    EXPECT_EQ(StepCount(*f.doc), steps + 1);
    EXPECT_EQ(LastStep(*f.doc), "Construct Area Under Arc");
    EXPECT_EQ(CanonicalDump(*f.doc), before);
}

}  // namespace

// Operations on the selection (drag, hide, arrange, the result weight level
// for the selected result) and adding curves, polygons, vectors, traces,
// tangents and the point tool's points, checked against the numeric layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DocOpsTestSupport.h"
#include "items/vxAngle.h"
#include "items/vxPolygon.h"
#include "symbolic/layout/MUIObject.h"

namespace {

using ops::History;
using standin::LastStepName;

// Builds a value from its written form, so that a test can pass "t" or "1/0" where an operation
// takes a value.
vxValue Text(const char16_t* text) { return vxValue::ConstructFromText(text, 0); }

// Three loose points A(0, 0), B(4, 0) and C(1, 3), with no lines between them. Each test builds
// its own document, and the expected coordinates below are worked out from these positions.
struct Figure {
    vxDoc doc;
    vxItemShared a, b, c;
    Figure()
    {
        a = doc.AddPointAtPosition(s_point(0, 0), 0).lock();
        b = doc.AddPointAtPosition(s_point(4, 0), 0).lock();
        c = doc.AddPointAtPosition(s_point(1, 3), 0).lock();
    }
    // Adding the points may already have recorded steps, so the tests compare this count with one
    // taken just before the operation, not with a fixed number.
    int Steps() { return History(doc).GetCount(); }
    s_point At(const vxItemShared& p) { return p->GetEngineObject()->as_point(); }
    // Position in the draw order, 0 being the back. An item that is not in the list gives the
    // list's size, since the search then ends at end().
    int DrawIndex(const vxItemShared& item)
    {
        const auto& items = doc.GetItemSet()->drawOrder.Items();
        return static_cast<int>(std::find(items.begin(), items.end(), item) - items.begin());
    }
    template <class Kind>
    int Count()
    {
        // Counts by dynamic_cast, so items of a class derived from Kind count as well. Each
        // successful cast adds 1 through the bool converted to int.
        int n = 0;
        for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
            n += dynamic_cast<Kind*>(item.get()) != nullptr;
        return n;
    }
};

TEST(SelectionOperations, DraggingMovesTheSelectionButNotTheAxes)
{
    Figure f;
    // This axis is the line y = 0: the checks after the drag expect its normal to have no x part
    // and its constant to be 0.
    const vxItemShared axis = f.doc.AddAxis(SCReal(0.0), SCReal(1.0), SCReal(0.0), 0).lock();
    ASSERT_TRUE(axis);
    standin::SelectOnly(f.doc, {axis, f.c});
    const int steps = f.Steps();
    // The pointer goes from (1, 3) to (2, 5), a shift of (1, 2). C starts at exactly (1, 3), so it
    // must end at (2, 5).
    f.doc.DragSelection(s_point(1, 3), s_point(2, 5), s_point(1, 3), s_point(2, 5));
    EXPECT_EQ(f.Steps(), steps + 1);
    EXPECT_EQ(LastStepName(f.doc), "Drag Selection");
    EXPECT_NEAR(f.At(f.c).x.value, 2.0, 1e-9);
    EXPECT_NEAR(f.At(f.c).y.value, 5.0, 1e-9);
    const s_line line = axis->GetEngineObject()->as_line();
    // An axis that had followed the drag would lie at y = 2 and have a constant other than 0. The
    // normal's sign is left open, as either sign describes the same line.
    EXPECT_NEAR(std::fabs(line.normal.x.value), 0.0, 1e-12);
    EXPECT_NEAR(line.constant.value, 0.0, 1e-12);
    EXPECT_TRUE(axis->IsSelected());
    EXPECT_TRUE(f.c->IsSelected());
    f.doc.DragSelectedItems();
    EXPECT_EQ(f.Steps(), steps + 2) << "the end of a drag is recorded even when nothing changed";
}

TEST(SelectionOperations, AnAngleTakesTheQuadrantItWasDraggedIntoUnlessAnotherShowsIt)
{
    Figure f;
    const vxItemShared ab = standin::AddSegmentItem(f.doc, f.a, f.b), ac = standin::AddSegmentItem(f.doc, f.a, f.c);
    // The two flags give four quadrants. These three are each taken below by an angle between the
    // same two segments, which leaves only (false, false) free.
    const ktAngleQuadrant q1(true, true), q2(false, true), q3(true, false);
    const auto first = std::dynamic_pointer_cast<vxAngle>(f.doc.AddAngleAnnotation(q1, ab, ac, MUIStringHandleEmpty()).lock());
    const auto second = std::dynamic_pointer_cast<vxAngle>(f.doc.AddAngleAnnotation(q2, ab, ac, MUIStringHandleEmpty()).lock());
    const auto fixed = std::dynamic_pointer_cast<vxAngle>(f.doc.AddAngleConstraint(q3, ab, ac, Text(u"1")).lock());
    ASSERT_TRUE(first && second && fixed);
    ASSERT_EQ(first->GetQuadrant(), q1);
    // Dragging an angle only notes the wanted quadrant on the item; DragSelectedItems at the end
    // of the drag decides whether the item gets it.
    first->SetPendingQuadrant(q2);
    f.doc.DragSelectedItems();
    EXPECT_EQ(first->GetQuadrant(), q1) << "the second annotation shows that quadrant";
    ktAngleQuadrant pending;
    // A refused wish is dropped too. If it stayed pending, the end of a later drag could still
    // apply it once the quadrant became free.
    EXPECT_FALSE(first->GetPendingQuadrant(pending));
    const ktAngleQuadrant q4(false, false);
    // No other angle shows (false, false), so this time the wish is granted. That also frees q1,
    // which the constraint takes next.
    first->SetPendingQuadrant(q4);
    f.doc.DragSelectedItems();
    EXPECT_EQ(first->GetQuadrant(), q4);
    // A constraint dragged into a free quadrant takes it on a new edge.
    const SCGObject edge = fixed->GetEngineObject();
    fixed->SetPendingQuadrant(q1);
    f.doc.DragSelectedItems();
    EXPECT_EQ(fixed->GetQuadrant(), q1);
    EXPECT_NE(fixed->GetEngineObject().Get(), edge.Get());
    EXPECT_FALSE(fixed->GetPendingQuadrant(pending));
}

TEST(SelectionOperations, HidingRecordsAStepOnlyWhenSomethingChanged)
{
    Figure f;
    // A and B are hidden beforehand, so that hiding them again as a selection has nothing to
    // change.
    ASSERT_TRUE(f.doc.SetItemHidden(f.a, true));
    ASSERT_TRUE(f.doc.SetItemHidden(f.b, true));
    standin::SelectOnly(f.doc, {f.a, f.b});
    const int steps = f.Steps();
    // The return value tells whether any item changed. Both are hidden already, so it is false and
    // the step count stays as it was.
    EXPECT_FALSE(f.doc.SetSelectionHidden(true));
    EXPECT_EQ(f.Steps(), steps);
    EXPECT_EQ(f.doc.GetSelectionCount(), 0u) << "the selection is cleared in every case";
    // A is hidden and C is visible. One item that really changes is enough for a true result, and
    // the whole selection is recorded as one step.
    standin::SelectOnly(f.doc, {f.a, f.c});
    EXPECT_TRUE(f.doc.SetSelectionHidden(false));
    EXPECT_EQ(f.Steps(), steps + 1);
    EXPECT_EQ(LastStepName(f.doc), "Show Selected Items");
    // Visibility is held per display kind, so it has to be asked for with the item's own kind.
    EXPECT_TRUE(f.a->GetDisplayProperties().GetVisible(f.a->GetDisplayKind()));
}

TEST(SelectionOperations, ArrangeMovesTheSelectionInDrawOrder)
{
    Figure f;
    // Index of the topmost item. Arranging only reorders the list, so this stays the index of the
    // front throughout the test.
    const int last = f.DrawIndex(f.doc.GetItemSet()->drawOrder.Items().back());
    standin::SelectOnly(f.doc, {f.a});
    // A was added before B and C, so there are items above it and a move of one place forward is
    // possible.
    const int at = f.DrawIndex(f.a);
    f.doc.Arrange(1, 1);  // "BRING_FORWARD"
    EXPECT_EQ(f.DrawIndex(f.a), at + 1);
    EXPECT_EQ(LastStepName(f.doc), "Arrange");
    standin::SelectOnly(f.doc, {f.c});
    // C goes to the very back first, so the following move to the front has to carry it across the
    // whole list, from index 0 to last.
    f.doc.Arrange(2, 1);  // "SEND_TO_BACK"
    EXPECT_EQ(f.DrawIndex(f.c), 0);
    f.doc.Arrange(0, 1);  // "BRING_TO_FRONT"
    EXPECT_EQ(f.DrawIndex(f.c), last);
}

TEST(SelectionOperations, TheWeightLevelFollowsTheSelectedResult)
{
    Figure f;
    // A sum of terms whose weight lies between the thresholds of levels 2
    // and 3 (32 and 64).
    vxValue value;
    std::u16string text = u"x1";
    // Adds one term at a time and stops at the first value heavier than 32. The limit on k ends
    // the loop even if the size should never get there, and the assertions below then report it.
    for (int k = 2; k < 100 && value.GetSize() <= 32; ++k) {
        const std::string n = std::to_string(k);
        // The number is plain digits, so copying it character by character into the 16-bit string
        // gives the same text.
        text += u"+x" + std::u16string(n.begin(), n.end()) + u"*y";
        value = Text(text.c_str());
    }
    ASSERT_GT(value.GetSize(), 32);
    // Makes sure that the last term did not carry the size past 64 as well, because the levels
    // expected below hold only between the two thresholds.
    ASSERT_LE(value.GetSize(), 64);
    const vxItemShared measure = f.doc.AddDistanceMeasure(f.a, f.b, 0, &value, nullptr, false).lock();
    // A measurement without a value: it can be selected like the other one but has no result whose
    // size could be taken.
    const vxItemShared empty = f.doc.AddDistanceMeasure(f.a, f.c, 0, nullptr, nullptr, false).lock();
    bool found = true;
    // The level belongs to no single document, so the test starts by setting it to a known value
    // and does not rely on what ran before.
    vxDoc::SetMaxDiagramResultWeight(6);
    EXPECT_FALSE(f.doc.SetSelectedResultTooBig(true)) << "nothing selected";
    standin::SelectOnly(f.doc, {measure});
    EXPECT_EQ(f.doc.GetSelectedResultSize(found), value.GetSize());
    EXPECT_TRUE(found);
    // Calling the result too big picks the highest level whose threshold it exceeds: a size above
    // 32 but not above 64 gives level 2.
    EXPECT_TRUE(f.doc.SetSelectedResultTooBig(true));
    EXPECT_EQ(GetResultWeightLevel(), 2);
    // Saying that it is not too big picks the first level with room for it, here level 3 with its
    // threshold of 64.
    EXPECT_TRUE(f.doc.SetSelectedResultTooBig(false));
    EXPECT_EQ(GetResultWeightLevel(), 3);
    standin::SelectOnly(f.doc, {empty});
    // With no result to measure, the call still succeeds and the level drops to 0.
    EXPECT_TRUE(f.doc.SetSelectedResultTooBig(true));
    EXPECT_EQ(GetResultWeightLevel(), 0);
    // Puts the level back to 6, as it would otherwise stay at 0 for tests that run later in the
    // same process.
    vxDoc::SetMaxDiagramResultWeight(6);
}

TEST(AddShapes, SegmentsAndVectorsOnTheSamePointsAreOneItem)
{
    Figure f;
    const int steps = f.Steps();
    const vxItemShared v = f.doc.AddVector(f.a, f.b).lock();
    ASSERT_TRUE(std::dynamic_pointer_cast<vxVector>(v));
    EXPECT_EQ(LastStepName(f.doc), "Add Vector");
    // The same pair, the reversed pair and a plain segment on that pair all return the existing
    // vector. The step count after the three calls shows that none of them recorded anything.
    EXPECT_EQ(f.doc.AddVector(f.a, f.b).lock(), v);
    EXPECT_EQ(f.doc.AddVector(f.b, f.a).lock(), v);
    EXPECT_EQ(f.doc.AddLineSegment(f.a, f.b).lock(), v);
    EXPECT_EQ(f.Steps(), steps + 1);
    const vxItemShared s = f.doc.AddLineSegment(f.b, f.c).lock();
    ASSERT_TRUE(s);
    // It also holds the other way round: where a segment came first, asking for a vector returns
    // that segment and does not turn it into a vector.
    EXPECT_EQ(f.doc.AddVector(f.c, f.b).lock(), s);
    EXPECT_EQ(f.Steps(), steps + 2);
    // An end point that refers to no item is refused, and the result is an empty reference.
    EXPECT_FALSE(f.doc.AddVector(f.a, vxItemWeak()).lock());
}

TEST(AddShapes, ConicsCirclesAndNgonsAreMadeOnceEach)
{
    Figure f;
    // Each row names the step it expects, and the label doubles as failure text. The calls are
    // kept as functions so that the loop can make the same one twice.
    const struct {
        const char* label;
        std::function<vxItemWeak(Figure&)> add;
    } cases[] = {
        {"Add Ellipse", [](Figure& g) { return g.doc.AddEllipse(g.a, g.b, g.c); }},
        {"Add Hyperbola", [](Figure& g) { return g.doc.AddHyperbola(g.a, g.b, g.c); }},
        {"Add Parabola", [](Figure& g) { return g.doc.AddParabola(g.a, g.c); }},
        {"Add Circle", [](Figure& g) { return g.doc.AddCircle(g.a, g.c); }},
        {"Add N-gon", [](Figure& g) { return g.doc.AddNgonFromPoints(g.a, g.b, SymScalar::ConstructInt(5)); }},
    };
    for (const auto& c : cases) {
        const int steps = f.Steps();
        const vxItemShared item = c.add(f).lock();
        ASSERT_TRUE(item) << c.label;
        EXPECT_EQ(LastStepName(f.doc), c.label);
        // The second call has the same arguments and must find the first item. The step count is
        // read after both calls, so a repeated step would show up there.
        EXPECT_EQ(c.add(f).lock(), item) << c.label;
        EXPECT_EQ(f.Steps(), steps + 1) << c.label;
    }
    // The n-gon's vertices: five points, four of them made for it.
    EXPECT_EQ(f.Count<vxPoint>(), 3 + 4);
    const int steps = f.Steps();
    // The step count alone would miss a change made without a step, so the refused calls are also
    // checked against a dump of the whole document.
    const std::string dump = CanonicalDump(f.doc);
    // 1/0 has no value that could serve as the number of sides, so no n-gon is made.
    EXPECT_FALSE(f.doc.AddNgonFromPoints(f.c, f.b, Text(u"1/0").GetExpression(0).AsSymScalar()).lock());
    EXPECT_FALSE(f.doc.AddCentralConic(f.a, f.b, f.c, 2).lock());
    EXPECT_EQ(f.Steps(), steps);
    EXPECT_EQ(CanonicalDump(f.doc), dump);
}

// An n-gon stands with all its vertex points and sides or not at all: on a
// vertex of an n-gon of radius 0 (whose exact place has no value) it is
// refused with no step, elsewhere in the same figure it is made whole.
TEST(AddShapes, AnNgonComesWithAllItsVerticesAndSidesOrIsRefused)
{
    vxDoc doc;
    // Two separate points at the same place. Used as centre and corner they give the 4-gon its
    // radius of 0.
    const vxItemShared centre = ops::AddPoint(doc, 1, 1), twin = ops::AddPoint(doc, 1, 1);
    ASSERT_TRUE(doc.AddNgon(centre, twin, SymScalar::ConstructInt(4), {}).lock());
    std::vector<vxItemShared> vertices;
    // The twin is itself one corner of the 4-gon. Leaving out the two given points therefore
    // leaves the 3 vertices that were made for it.
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        if (dynamic_cast<vxPoint*>(item.get()) != nullptr && item != centre && item != twin)
            vertices.push_back(item);
    ASSERT_EQ(vertices.size(), 3u);
    const vxItemShared p = ops::AddPoint(doc, 0, 0), q = ops::AddPoint(doc, 2, 0);
    // The argument only carries a type: callers pass a null pointer such as vxPoint*, and decltype
    // turns it into the target of the cast. It is never dereferenced.
    auto count = [&](auto kind) {
        std::size_t n = 0;
        for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
            n += dynamic_cast<decltype(kind)>(item.get()) != nullptr;
        return n;
    };
    // Counts what the numeric layer holds, as an engine object left over from a refused n-gon need
    // not have an item that would show it.
    auto engineObjects = [&] {
        std::size_t n = 0;
        doc.GetFigureEngine()->VisitObjects([&](const SCGObject&) { ++n; });
        return n;
    };
    const struct {
        const char* what;
        vxItemShared centre, corner;
        std::size_t count;
    } cases[] = {
        {"centre on vertex 1 of the 4-gon of radius 0", vertices[0], p, 3},
        {"centre on vertex 2 of the 4-gon of radius 0", vertices[1], q, 4},
        {"centre on vertex 3 of the 4-gon of radius 0", vertices[2], p, 5},
        {"free centre and corner", p, q, 6},
    };
    std::size_t refused = 0;
    // The cases share one document and build on each other, so every count is taken afresh before
    // each attempt.
    for (const auto& c : cases) {
        const int steps = History(doc).GetCount();
        const std::size_t points = count(static_cast<vxPoint*>(nullptr)),
                          sides = count(static_cast<vxLineSegment*>(nullptr)), objects = engineObjects();
        const std::string dump = CanonicalDump(doc);
        const vxItemShared ngon =
            doc.AddNgon(c.centre, c.corner, SymScalar::ConstructInt(static_cast<int>(c.count)), {}).lock();
        refused += !ngon;
        if (ngon) {
            // The corner passed in is already one vertex, so n sides need only n - 1 new points:
            // the 6-gon adds 5 points and 6 segments.
            EXPECT_EQ(count(static_cast<vxPoint*>(nullptr)), points + c.count - 1) << c.what;
            EXPECT_EQ(count(static_cast<vxLineSegment*>(nullptr)), sides + c.count) << c.what;
            EXPECT_EQ(History(doc).GetCount(), steps + 1) << c.what;
        } else {
            EXPECT_EQ(engineObjects(), objects) << c.what;
            EXPECT_EQ(History(doc).GetCount(), steps) << c.what;
            EXPECT_EQ(CanonicalDump(doc), dump) << c.what;
        }
    }
    // The free one is made; a vertex without an exact place refuses one.
    EXPECT_GE(refused, 1u);
    // At least one case refused and at least one made means that both branches above were really
    // run.
    EXPECT_LT(refused, std::size(cases));
}

TEST(AddShapes, APolygonOfTheSelectedPointsAndTheSelectionScaled)
{
    Figure f;
    standin::SelectOnly(f.doc, {f.a, f.b, f.c});
    vxItemWeakList selected;
    // The selection is copied into a list first, because AddPolygonFromSelection takes its points
    // from the list it is given.
    f.doc.GetSelection(selected);
    const int steps = f.Steps();
    const vxItemShared polygon = f.doc.AddPolygonFromSelection(selected).lock();
    ASSERT_TRUE(std::dynamic_pointer_cast<vxPolygon>(polygon));
    EXPECT_EQ(f.Steps(), steps + 1);
    EXPECT_EQ(LastStepName(f.doc), "Add Polygon");
    // Scaling works inside the caller's step (an import) and records none.
    standin::SelectOnly(f.doc, {f.c});
    // Doubling takes C from (1, 3) to (2, 6), which is scaling about the origin. The step count
    // stays at the one step of the polygon.
    f.doc.ScaleSelection(SCReal(2.0));
    EXPECT_NEAR(f.At(f.c).x.value, 2.0, 1e-9);
    EXPECT_NEAR(f.At(f.c).y.value, 6.0, 1e-9);
    EXPECT_EQ(f.Steps(), steps + 1);
}

TEST(AddShapes, ATraceRangesItsVariableInOrder)
{
    Figure f;
    // The constraint's text brings the variable t into the document. The variable table is
    // refreshed before the lookup so that t is found there.
    ASSERT_TRUE(f.doc.AddDistanceConstraint(f.a, f.b, Text(u"t")).lock());
    f.doc.GetVariables().Refresh();
    vxVariable t;
    ASSERT_TRUE(f.doc.GetVariables().LookupVariable(u"t", t));
    const SymScalar parameter = SymScalar::ConstructVariableText(u"t", SCReal(0.0));
    // The bounds are passed with the larger one first, 5 and then 1. The trace must sort them, so
    // that t ends up with minimum 1 and maximum 5.
    const vxItemShared trace = f.doc.AddTrace(parameter, SCReal(5.0), SCReal(1.0), SCReal(10.0), {f.c}, true).lock();
    ASSERT_TRUE(trace);
    EXPECT_EQ(LastStepName(f.doc), "Add Trace");
    ASSERT_TRUE(f.doc.GetVariables().LookupVariable(u"t", t));
    EXPECT_EQ(t.minimum.value, 1.0);
    EXPECT_EQ(t.maximum.value, 5.0);
    // The same parameter and the same point mean the same trace: other bounds and another flag
    // still return the existing item.
    EXPECT_EQ(f.doc.AddTrace(parameter, SCReal(0.0), SCReal(2.0), SCReal(4.0), {f.c}, false).lock(), trace);
}

TEST(AddShapes, ATangentFromAPointOffACircleTouchesIt)
{
    Figure f;
    const vxItemShared circle = f.doc.AddCircle(f.a, f.b).lock();  // radius 4
    // P is sqrt(34), about 5.83, away from the centre, so it lies outside the radius of 4 and a
    // tangent through it exists.
    const vxItemShared p = f.doc.AddPointAtPosition(s_point(3, 5), 0).lock();
    const int steps = f.Steps();
    const vxItemShared line = f.doc.AddTangentToCurve(p, circle).lock();
    ASSERT_TRUE(line);
    EXPECT_EQ(f.Steps(), steps + 1);
    EXPECT_EQ(LastStepName(f.doc), "Add Tangent to Curve");
    // The line comes with an item that holds it to the circle, and both belong to the one recorded
    // step.
    EXPECT_EQ(f.Count<vxTangency>(), 1);
    // Through the point, at the radius from the centre.
    const s_line l = line->GetEngineObject()->as_line();
    // The normal need not have length 1, so the line's equation gives a true distance only after
    // division by this length.
    const double n = std::hypot(l.normal.x.value, l.normal.y.value);
    auto distance = [&](const s_point& q) {
        return std::fabs(l.normal.x.value * q.x.value + l.normal.y.value * q.y.value + l.constant.value) / n;
    };
    EXPECT_NEAR(distance(f.At(p)), 0.0, 1e-9);
    EXPECT_NEAR(distance(f.At(f.a)), 4.0, 1e-9);
    EXPECT_FALSE(f.doc.AddTangentToCurve(p, f.b).lock()) << "a point is no curve";
}

TEST(AddShapes, AnAngleBisectorHalvesTheAngleOfItsQuadrant)
{
    Figure f;
    const vxItemShared ab = standin::AddSegmentItem(f.doc, f.a, f.b), ac = standin::AddSegmentItem(f.doc, f.a, f.c);
    // The two quadrants differ in one flag and so lie side by side. Each needs a bisector of its
    // own, hence one new step per round.
    for (const ktAngleQuadrant q : {ktAngleQuadrant(true, true), ktAngleQuadrant(false, true)}) {
        const int steps = f.Steps();
        const vxItemShared line = f.doc.AddAngleBisector(ab, ac, q).lock();
        ASSERT_TRUE(line);
        EXPECT_EQ(f.Steps(), steps + 1);
        EXPECT_EQ(LastStepName(f.doc), "Add Angle Bisector");
        // Through the vertex, at equal angles to both lines.
        const s_line l = line->GetEngineObject()->as_line();
        const double n = std::hypot(l.normal.x.value, l.normal.y.value);
        // Both segments start at A, the origin, so the constant divided by the normal's length is
        // the vertex's distance from the bisector.
        EXPECT_NEAR(l.constant.value / n, 0.0, 1e-9);
        // The angle between two lines equals the angle between their normals. The absolute value
        // removes the sign, which depends only on which way each normal points.
        auto cosine = [&](const vxItemShared& side) {
            const s_line m = side->GetEngineObject()->as_line();
            return std::fabs(l.normal.x.value * m.normal.x.value + l.normal.y.value * m.normal.y.value) /
                   (n * std::hypot(m.normal.x.value, m.normal.y.value));
        };
        EXPECT_NEAR(cosine(ab), cosine(ac), 1e-9);
    }
    const int steps = f.Steps();
    // Counted as well as the steps, so that a line left behind by the refused call would be
    // noticed.
    const int lines = f.Count<vxLineInfinite>();
    EXPECT_FALSE(f.doc.AddAngleBisector(ab, f.c, ktAngleQuadrant(true, true)).lock()) << "a point is no line";
    EXPECT_EQ(f.Steps(), steps);
    EXPECT_EQ(f.Count<vxLineInfinite>(), lines);
}

TEST(AddShapes, ThePointToolTiesItsPointToOneOfTwoParallelLines)
{
    Figure f;
    // This line is y - 1 = 0 and the next is 2y - 2 = 0, the same line written with a doubled
    // normal. They have no single crossing point, yet (2, 1) lies on both.
    const vxItemShared l1 = f.doc.AddLineInfinite(s_line(s_vector(SCReal(0.0), SCReal(1.0)), SCReal(-1.0)), {}).lock();
    const vxItemShared l2 = f.doc.AddLineInfinite(s_line(s_vector(SCReal(0.0), SCReal(2.0)), SCReal(-2.0)), {}).lock();
    ASSERT_TRUE(l1 && l2);
    standin::SelectOnly(f.doc, {f.c});
    const vxItemShared p =
        f.doc.AddPointOnObjects(s_point(2, 1), l1->GetEngineObject(), l2->GetEngineObject(), SCReal(0.0)).lock();
    ASSERT_TRUE(p);
    // With no crossing to fix the point, it is tied to just one of the two lines, so there is one
    // incidence and not two.
    EXPECT_EQ(f.Count<vxIncidence>(), 1);
    EXPECT_TRUE(f.c->IsSelected()) << "the user's selection stays";
    EXPECT_EQ(f.doc.GetSelectionCount(), 1u);

    // Where two lines already cross at a point on both, no second point is left.
    const vxItemShared m = f.doc.AddLineInfinite(s_line(s_vector(SCReal(1.0), SCReal(0.0)), SCReal(-2.0)), {}).lock();
    ASSERT_TRUE(f.doc.AddIncidence(p, m).lock());
    const int points = f.Count<vxPoint>();
    EXPECT_FALSE(f.doc.AddPointOnObjects(s_point(2, 1), l1->GetEngineObject(), m->GetEngineObject(), SCReal(0.0)).lock());
    // An empty result is not enough here: the unchanged count shows that no point tried out on the
    // way stays in the document.
    EXPECT_EQ(f.Count<vxPoint>(), points);
    EXPECT_TRUE(f.c->IsSelected());
}

} // namespace

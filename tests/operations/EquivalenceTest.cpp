// The equivalence search: each rule on a small figure (either order, in
// order, quadrants relative to the searched lines, last matches, tolerances),
// and a property check against a brute-force comparison of the quantities
// the items stand for, computed numerically at random placements.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>

#include "DocOpsTestSupport.h"
#include "TestSeed.h"
#include "operations/vxMultiConstraintManager.h"
#include "document/vxDocEquivalence.h"
#include "items/vxEquation.h"
#include "items/vxFunction.h"
#include "items/vxMultiConstraintBase.h"
#include "items/vxVectorCoefficient.h"

namespace {

using standin::Add;

// The finders compare engine objects, not items, so the tests unwrap each item here. The item must
// not be null, as it is dereferenced unchecked.
SCGObject O(const vxItemShared& item) { return item->GetEngineObject(); }

// Accepts a temporary visitor or a named one. A named visitor keeps what the walk gathered, so a
// test can still ask it for masks or flags afterwards. With no match the weak result locks to
// null, which is why the tests compare with nullptr.
template <class Visitor>
vxItemShared Find(vxDoc& doc, Visitor&& visitor)
{
    doc.WalkItems(visitor, 0);
    return visitor.GetFoundEquivalentItem().lock();
}

// Four points with no three on a line and six different mutual distances: AB is 4, AC is the root
// of 10, CD the root of 13. A match by mere equal length therefore cannot pass for a match by
// points.
struct Figure {
    // Declared before the items, so it is destroyed after them.
    vxDoc doc;
    vxItemShared a, b, c, d;
    Figure()
    {
        a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 4, 0), c = ops::AddPoint(doc, 1, 3),
        d = ops::AddPoint(doc, -2, 5);
    }
    FigureEngine& F() { return *doc.GetFigureEngine(); }
};

TEST(EquivalenceSearch, DistancesSegmentsVectorsAndCirclesByTheirRules)
{
    Figure f;
    const auto ab = standin::AddDistanceMeasure(f.doc, f.a, f.b);
    // The same pair the other way round, made second. Searching B-A has to return the first
    // measurement and not this one, which shows both that the order of the points is ignored and
    // that the first match wins.
    const auto later = standin::AddDistanceMeasure(f.doc, f.b, f.a);
    const vxItemShared segment = ops::AddSegment(f.doc, f.a, f.b);
    const auto vector = standin::AddMade(f.doc, "Add Vector", MakeVector(f.F().AddVector(O(f.c), O(f.d))));
    // Centre A, rim point C. The two points have different roles, so unlike the ends of a segment
    // they may not be exchanged in a search.
    const auto circle = standin::AddMade(f.doc, "Add Circle", MakeCircle(f.F().AddCircle(O(f.a), O(f.c))));
    using V = vxDoc;
    // All searches run while the array is being filled, before the first expectation, so a failing
    // case cannot affect the ones after it.
    struct Case {
        const char* what;
        vxItemShared found;
        vxItemShared expected;
    };
    const Case cases[] = {
        {"distance B-A after A-B finds the first",
         Find(f.doc, V::FindEquivalentDistanceVisitor(&f.doc, O(f.b), O(f.a))), ab},
        {"distance A-D finds nothing", Find(f.doc, V::FindEquivalentDistanceVisitor(&f.doc, O(f.a), O(f.d))), nullptr},
        {"distance with an empty object finds nothing",
         Find(f.doc, V::FindEquivalentDistanceVisitor(&f.doc, O(f.a), SCGObject())), nullptr},
        {"segment B-A is segment A-B", f.doc.FindEquivalentLineSegment(O(f.b), O(f.a)).lock(), segment},
        {"vector D-C is vector C-D", f.doc.FindEquivalentLineSegment(O(f.d), O(f.c)).lock(), vector},
        {"no segment A-C", f.doc.FindEquivalentLineSegment(O(f.a), O(f.c)).lock(), nullptr},
        {"segment search needs points", f.doc.FindEquivalentLineSegment(O(segment), O(f.a)).lock(), nullptr},
        {"circle centre A through C", Find(f.doc, V::FindEquivalentCircleVisitor(&f.doc, O(f.a), O(f.c))), circle},
        {"circle centre C through A is another circle",
         Find(f.doc, V::FindEquivalentCircleVisitor(&f.doc, O(f.c), O(f.a))), nullptr},
        {"an incidence of C on the circle through C finds the circle",
         Find(f.doc, V::FindEquivalentIncidenceVisitor(&f.doc, O(circle), O(f.c))), circle},
        {"an incidence of B on it finds nothing",
         Find(f.doc, V::FindEquivalentIncidenceVisitor(&f.doc, O(f.b), O(circle))), nullptr},
    };
    // A non-fatal check, so one run reports each failing row together with the name of the item it
    // found.
    for (const Case& c : cases)
        EXPECT_EQ(c.found, c.expected) << c.what << ": found " << standin::NameOf(c.found);
    (void)later;
}

TEST(EquivalenceSearch, AngleQuadrantsAreTakenRelativeToTheSearchedLines)
{
    Figure f;
    const vxItemShared l1 = ops::AddSegment(f.doc, f.a, f.b), l2 = ops::AddSegment(f.doc, f.a, f.c);
    // The two flags belong to the first and the second line. When the lines are exchanged the
    // flags must be exchanged too, so q01 and q10 turn into each other while q11 stays as it is.
    const ktAngleQuadrant q01(false, true), q10(true, false), q11(true, true);
    const auto first = standin::AddAngleMeasure(f.doc, l1, l2, q01);
    const auto second = standin::AddAngleMeasure(f.doc, l1, l2, q11);
    // Stored as (L2, L1) with flags (false, true): relative to (L1, L2), (true, false).
    const auto swapped = standin::AddAngleMeasure(f.doc, l2, l1, q01);

    // Without a quadrant the visitor accepts an angle between the two lines in any quadrant. It
    // keeps the last one and gathers a mask of the quadrants in use.
    vxDoc::FindEquivalentAngleVisitor collect(&f.doc, O(l1), O(l2));
    f.doc.WalkItems(collect, 0);
    EXPECT_EQ(collect.GetFoundEquivalentItem().lock(), swapped);  // the last one
    // Bit 3 stands for (true, true), bits 1 and 2 for the two mixed quadrants. The mask is 4 + 8 +
    // 2 = 14, and bit 0 stays clear because no angle uses (false, false).
    EXPECT_EQ(collect.GetUsedQuadrantMask(), (1 << 2) | (1 << 3) | (1 << 1));

    // The stored angle has the lines as (L2, L1) with (false, true). Exchanging both gives (L1,
    // L2) with (true, false), which is what is searched here.
    EXPECT_EQ(Find(f.doc, vxDoc::FindEquivalentAngleVisitor(&f.doc, q10, O(l1), O(l2))), swapped);
    // The same angle again, now asked for in its stored order, so no exchange is needed.
    EXPECT_EQ(Find(f.doc, vxDoc::FindEquivalentAngleVisitor(&f.doc, q01, O(l2), O(l1))), swapped);
    // Same flags as the search above but with the lines the other way round, so the answer must be
    // a different angle.
    EXPECT_EQ(Find(f.doc, vxDoc::FindEquivalentAngleVisitor(&f.doc, q01, O(l1), O(l2))), first);
    // Of the three angles only the passed one lies in q11, so the item's own quadrant counts as
    // taken.
    EXPECT_TRUE(f.doc.HasEquivalentAngle(second, q11));
    EXPECT_FALSE(f.doc.HasEquivalentAngle(second, ktAngleQuadrant(false, false)));

    // An angle bisector marks its own quadrant and the opposite one.
    const SCGObject bisector = f.F().AddAngleBisector(O(l1), O(l2), SCGObject(), 1, 1);
    // Fatal, because the next line builds an item from this object.
    ASSERT_TRUE(bisector.Get() != nullptr);
    const auto item = Add<vxAngleBisectorConstraint>(f.doc, "Add Angle Bisector", bisector, f.doc.GetItemLookup());
    // The expectations below rest on this quadrant, so there is no point in going on if the
    // engine's two side arguments gave another one.
    ASSERT_EQ(item->GetQuadrant(), q01);
    vxDoc::FindEquivalentAngleBisectorConstraintVisitor bisectors(&f.doc, O(l1), O(l2), SCGObject());
    f.doc.WalkItems(bisectors, 0);
    EXPECT_EQ(bisectors.GetFoundEquivalentItem().lock(), item);
    // One bisector item sets two bits, 4 + 2 = 6, since the line it draws runs through (false,
    // true) and (true, false) alike.
    EXPECT_EQ(bisectors.GetUsedQuadrantMask(), (1 << 2) | (1 << 1));
    EXPECT_EQ(Find(f.doc, vxDoc::FindEquivalentAngleBisectorConstraintVisitor(&f.doc, O(l2), O(l1), q01, SCGObject())),
              item);  // exchanged (true, false) is the opposite of (false, true)
}

TEST(EquivalenceSearch, AxesByKindConicsAndNgonsByTheirPointsInOrder)
{
    Figure f;
    // Builds a line from two integer coefficients, with the third one fixed at 0.
    auto line = [&](int a, int b) {
        return f.F().AddLine(SymScalar::ConstructInt(a), SymScalar::ConstructInt(b), SymScalar::ConstructInt(0));
    };
    const auto x1 = standin::AddMade(f.doc, "Add Axis", MakeAxis(line(0, 1), 0));
    const auto y = standin::AddMade(f.doc, "Add Axis", MakeAxis(line(-1, 0), 1));
    // A second axis of kind 0 on the same line as the first. It makes the difference between first
    // and last match visible, and for axes the last one is expected.
    const auto x2 = standin::AddMade(f.doc, "Add Axis", MakeAxis(line(0, 1), 0));
    EXPECT_EQ(Find(f.doc, vxDoc::FindEquivalentAxisVisitor(0)), x2);  // the last one
    EXPECT_EQ(Find(f.doc, vxDoc::FindEquivalentAxisVisitor(1)), y);
    // No axis of this kind was made, and the two other kinds must not stand in for it.
    EXPECT_EQ(Find(f.doc, vxDoc::FindEquivalentAxisVisitor(2)), nullptr);
    (void)x1;

    // Conics: the kind and the defining points in order; parabolas by two.
    const SCGObject abc = f.F().AddCentralConic(O(f.a), O(f.b), O(f.c), 0);
    const auto ellipse = standin::AddMade(f.doc, "Add Conic", MakeConic(abc));
    // Defined by two points only, so it is searched with the shorter constructor, which takes no
    // kind.
    const auto parabola = standin::AddMade(f.doc, "Add Conic", MakeConic(f.F().AddParabola(O(f.c), O(f.d))));
    using C = vxDoc::FindEquivalentConicVisitor;
    EXPECT_EQ(Find(f.doc, C(&f.doc, O(f.a), O(f.b), O(f.c), 0)), ellipse);
    EXPECT_EQ(Find(f.doc, C(&f.doc, O(f.a), O(f.b), O(f.c), 1)), nullptr);  // a hyperbola is another conic
    // Exchanging the first two points gives nothing although all three points are the right ones.
    EXPECT_EQ(Find(f.doc, C(&f.doc, O(f.b), O(f.a), O(f.c), 0)), nullptr);  // in order
    EXPECT_EQ(Find(f.doc, C(&f.doc, O(f.c), O(f.d))), parabola);
    EXPECT_EQ(Find(f.doc, C(&f.doc, O(f.d), O(f.c))), nullptr);

    bool ok = false;
    const SCGObject ngon = f.F().AddNgon(O(f.a), O(f.b), SymScalar::ConstructInt(5), ok);
    // The item below is made from this object, so a failed construction has to stop the test here.
    ASSERT_TRUE(ok);
    const auto item = Add<vxNgon>(f.doc, "Add N-gon", ngon, SCGObject(), SymScalar::ConstructInt(5), vxItemWeak(), vxItemWeak());
    EXPECT_EQ(Find(f.doc, vxDoc::FindEquivalentNgonVisitor(&f.doc, O(f.a), O(f.b))), item);
    EXPECT_EQ(Find(f.doc, vxDoc::FindEquivalentNgonVisitor(&f.doc, O(f.b), O(f.a))), nullptr);
    // The second object is the polygon itself and not a point, which must end in no match.
    EXPECT_EQ(Find(f.doc, vxDoc::FindEquivalentNgonVisitor(&f.doc, O(f.a), ngon)), nullptr);
}

TEST(EquivalenceSearch, ArcLengthsLociEnvelopesAndProportionalPoints)
{
    Figure f;
    bool ok = false;
    // Arc lengths: by the arc they measure.
    const vxItemShared circle = MakeCircle(f.F().AddCircle(O(f.a), O(f.b)));
    standin::AddMade(f.doc, "Add Circle", circle);
    // Two arcs of one circle, of which only the first gets a length. A finder that compared
    // circles instead of arcs would wrongly return that length for the second arc as well.
    const SCGObject arc = f.F().AddArc(O(circle), ok), other = f.F().AddArc(O(circle), ok);
    const auto arcItem = Add<vxArc>(f.doc, "Add Arc", arc, circle, f.b, f.d);
    const auto otherItem = Add<vxArc>(f.doc, "Add Arc", other, circle, f.d, f.b);
    const auto length = standin::AddMeasure<vxArcDistanceMeasure>(f.doc, "Add Arc Distance Measure", f.b, f.d, arcItem, 0);
    EXPECT_EQ(Find(f.doc, vxDoc::FindEquivalentArcDistanceVisitor(&f.doc, arc)), length);
    EXPECT_EQ(Find(f.doc, vxDoc::FindEquivalentArcDistanceVisitor(&f.doc, other)), nullptr);
    (void)otherItem;

    // Loci: the traced point, the parameter compared canonically, the kind;
    // the other branch of a circle's envelope is told apart.
    const SymScalar t = SymScalar::ConstructVariableText(u"t", SCReal(0.0));
    // A separate object with the same text and value as t. Finding the locus with it shows that
    // the parameter is compared by content and not by identity.
    const SymScalar sameT = SymScalar::ConstructVariableText(u"t", SCReal(0.0));
    const SymScalar u = SymScalar::ConstructVariableText(u"u", SCReal(0.0));
    const SCGObject locus = f.F().AddLocus(O(f.c), t, SCReal(0.0), SCReal(1.0));
    const auto locusItem = Add<vxLocus>(f.doc, "Add Locus", locus, SCReal(0.0), SCReal(1.0));
    // An envelope of the circle on branch 1. It is wrapped in the same item type as the point's
    // locus, so the finder has to tell the two apart by source object and kind.
    const SCGObject branch = f.F().AddCircleEnvelope(O(circle), t, 1, SCReal(0.0), SCReal(1.0));
    const auto branchItem = Add<vxLocus>(f.doc, "Add Locus", branch, SCReal(0.0), SCReal(1.0));
    using L = vxDoc::FindEquivalentLocusVisitor;
    // The locus of a plain point is searched with -1, while envelopes are searched with their
    // branch number.
    EXPECT_EQ(Find(f.doc, L(&f.doc, O(f.c), sameT, -1)), locusItem);
    EXPECT_EQ(Find(f.doc, L(&f.doc, O(f.c), u, -1)), nullptr);
    EXPECT_EQ(Find(f.doc, L(&f.doc, O(f.d), t, -1)), nullptr);
    EXPECT_EQ(Find(f.doc, L(&f.doc, O(circle), t, 1)), branchItem);
    // Kept in a variable because its flag is read after the walk.
    L zero(&f.doc, O(circle), t, 0);
    EXPECT_EQ(Find(f.doc, zero), nullptr);
    // Nothing was found for branch 0, but the walk met branch 1 of the same circle and parameter
    // and reports that separately.
    EXPECT_TRUE(zero.HasOtherKind());

    // Envelopes: the parameter's text and exactly the listed items.
    const auto envelope = Add<vxEnvelope>(f.doc, "Add Trace", t, SCReal(0.0), SCReal(1.0), SCReal(5.0),
                                          vxItemWeakList{f.a, f.b});
    using E = vxDoc::FindEquivalentEnvelopeVisitor;
    // The items are listed in reverse and the parameter is the equal copy, and the envelope is
    // still found: the list is compared as a set.
    EXPECT_EQ(Find(f.doc, E(&f.doc, sameT, {f.b, f.a})), envelope);
    EXPECT_EQ(Find(f.doc, E(&f.doc, u, {f.a, f.b})), nullptr);
    // A part of the list is not enough. The next check has the right number of items with one of
    // them wrong, so comparing lengths alone would not do either.
    EXPECT_EQ(Find(f.doc, E(&f.doc, t, {f.a})), nullptr);
    EXPECT_EQ(Find(f.doc, E(&f.doc, t, {f.a, f.c})), nullptr);

    // Proportional points: the point and the object, in order.
    const vxItemShared segment = ops::AddSegment(f.doc, f.a, f.b);
    // The point (1, 0) lies on segment AB, which runs from (0, 0) to (4, 0). The later point (0,
    // 4) lies on the circle of radius 4 about the origin.
    const vxItemShared p = ops::AddPoint(f.doc, 1, 0);
    const SCGObject onSegment = f.F().AddPointProportional(O(p), O(segment), t, ok);
    ASSERT_TRUE(ok);
    const auto proportional = Add<vxPointProportional>(f.doc, "Add Point Proportionality", onSegment, p, O(p),
                                                       O(segment));
    const vxItemShared q = ops::AddPoint(f.doc, 0, 4);
    const SCGObject onCircle = f.F().AddPointProportional(O(q), O(circle), t, ok);
    ASSERT_TRUE(ok);
    const auto running = Add<vxPointProportional>(f.doc, "Add Point Proportionality", onCircle, q, O(q), O(circle));
    using P = vxDoc::FindEquivalentPointProportionalVisitor;
    EXPECT_EQ(Find(f.doc, P(&f.doc, O(p), O(segment))), proportional);
    EXPECT_EQ(Find(f.doc, P(&f.doc, O(segment), O(p))), nullptr);
    EXPECT_EQ(Find(f.doc, P(&f.doc, O(q), O(circle))), running);
    // The point and the circle each occur in a proportional item, but not in the same one, so both
    // must match within one item.
    EXPECT_EQ(Find(f.doc, P(&f.doc, O(p), O(circle))), nullptr);
}

TEST(EquivalenceSearch, PointFindersUseTolerancesAndLastMatches)
{
    Figure f;
    // The second point is off by (0.05, -0.03), about 0.058 away: inside a tolerance of 0.1 and
    // outside one of 0.01.
    const vxItemShared p = ops::AddPoint(f.doc, 10, 10), q = ops::AddPoint(f.doc, 10.05, 9.97);
    // Near enough for the wide tolerance and made after the two others, but left visible. A finder
    // that ignored the hidden state would return this point as the last match.
    const vxItemShared visible = ops::AddPoint(f.doc, 10.01, 10);
    for (const vxItemShared& item : {p, q})
        ops::SetItemHidden(f.doc, item, true);
    using V = vxDoc;
    // The result is the last hidden point within reach, not the nearest one, since p lies exactly
    // at the searched position.
    EXPECT_EQ(Find(f.doc, V::FindEquivalentHiddenPointVisitor(s_point(10, 10), SCReal(0.1))), q);
    EXPECT_EQ(Find(f.doc, V::FindEquivalentHiddenPointVisitor(s_point(10, 10), SCReal(0.01))), p);
    // With a tolerance of zero even the point at exactly this position is not found, so the
    // distance has to be strictly below the tolerance.
    EXPECT_EQ(Find(f.doc, V::FindEquivalentHiddenPointVisitor(s_point(10, 10), SCReal(0.0))), nullptr);
    // B lies exactly here but is visible, so it does not count.
    EXPECT_EQ(Find(f.doc, V::FindEquivalentHiddenPointVisitor(s_point(4, 0), SCReal(0.1))), nullptr);

    // Points at one position, judged at every scale: an exact comparison
    // misses points placed by different steps, an absolute 1e-12 misses them
    // far from the origin.
    struct Case {
        double x, y, dx;
        int count;
    };
    // The counts include the searched point itself, so 1 means that its neighbour is taken as
    // separate. Offsets of 1e-10 at 1e3 and 1e-16 at 1e-3 are both about 1e-13 of the coordinate
    // and count as one position, while 1e-6 at 1 does not.
    const Case cases[] = {{1e3, -2e3, 1e-10, 2}, {1e-3, 1e-3, 1e-16, 2}, {1.0, 1.0, 1e-6, 1}, {-5e2, 7.0, 0.0, 2}};
    for (const Case& c : cases) {
        const vxItemShared at = ops::AddPoint(f.doc, c.x, c.y), near = ops::AddPoint(f.doc, c.x + c.dx, c.y);
        V::GetEquivalentPointCountVisitor count(&f.doc, O(at));
        f.doc.WalkItems(count, 0);
        EXPECT_EQ(count.GetCount(), c.count) << c.x << " " << c.dx;
        ops::SetItemHidden(f.doc, at, true);
        (void)near;
    }
}

TEST(EquivalenceSearch, IntersectionsAndIncidentObjects)
{
    Figure f;
    // Lines through A (segments from A) and a circle through A; P on both
    // segments by incidences.
    const vxItemShared s1 = ops::AddSegment(f.doc, f.b, f.c), s2 = ops::AddSegment(f.doc, f.b, f.d);
    // Centre C, with A as the rim point. A is thus tied to the circle by its definition, without
    // an incidence.
    const auto circle = standin::AddMade(f.doc, "Add Circle", MakeCircle(f.F().AddCircle(O(f.c), O(f.a))));
    bool ok = false;
    // A is not an end of the first segment, so this incidence is what ties it to that segment for
    // the searches below.
    const auto on1 = Add<vxIncidence>(f.doc, "Add Incidence", f.F().AddIncidence(O(f.a), O(s1), ok));
    ASSERT_TRUE(ok);
    using V = vxDoc;
    // Uses a new visitor for each call, because a visitor gathers points during its walk and would
    // mix the results of two searches.
    auto points = [&](const SCGObject& x, const SCGObject& y) {
        V::FindEquivalentIntersectionVisitor visitor(x, y);
        f.doc.WalkItems(visitor, 0);
        return visitor.GetPoints();
    };
    // B is the end of both segments; A lies on s1 and on the circle.
    EXPECT_EQ(points(O(s1), O(s2)), std::vector<SCGObject>{O(f.b)});
    EXPECT_EQ(points(O(s1), O(circle)), std::vector<SCGObject>{O(f.a)});
    // An object paired with itself has no intersection points, although its ends belong to both
    // sides.
    EXPECT_TRUE(points(O(s1), O(s1)).empty());
    // A point on a graph (by its point-on-curve edge) and on the segment.
    const SymScalar X = SymScalar::ConstructVariableText(u"X", SCReal(0.0));
    const auto graph = standin::AddMade(f.doc, "Add Function",
                                        std::make_shared<vxCartesianFunction>(f.F().AddFunction(X, X), SCReal(0),
                                                                              SCReal(0)));
    const auto onGraph = Add<vxIncidence>(f.doc, "Add Incidence", f.F().AddIncidence(O(f.d), O(graph), ok));
    ASSERT_TRUE(ok);
    ASSERT_EQ(onGraph->GetEngineObject()->GetTypeId(), 70);
    // Puts D on the first segment too. D is not one of its ends, so the match with the graph below
    // rests on two incidences.
    const auto onSegment = Add<vxIncidence>(f.doc, "Add Incidence", f.F().AddIncidence(O(f.d), O(s1), ok));
    ASSERT_TRUE(ok);
    EXPECT_EQ(points(O(graph), O(s1)), std::vector<SCGObject>{O(f.d)});
    V::FindLinesOrCirclesIncidentVisitor incident(O(f.a));
    f.doc.WalkItems(incident, 0);
    // Only the segment that A was placed on by an incidence is listed. The circle that has A as
    // its defining rim point is not.
    EXPECT_EQ(incident.GetObjects(), std::vector<SCGObject>{O(s1)});
    (void)on1;
}

TEST(EquivalenceSearch, ParallelAndCongruenceGroupsAndMarksByTheirMembers)
{
    Figure f;
    FigureEngine& e = f.F();
    const vxItemShared ab = ops::AddSegment(f.doc, f.a, f.b), cd = ops::AddSegment(f.doc, f.c, f.d);
    // BA is a separate segment with the ends of AB and is not itself put into the parallel group.
    // It is there to show that members are compared by their ends.
    const vxItemShared ba = ops::AddSegment(f.doc, f.b, f.a), bc = ops::AddSegment(f.doc, f.b, f.c);
    const vxItemShared ad = ops::AddSegment(f.doc, f.a, f.d);
    bool ok = false;
    // A parallel group of AB and CD (made by hand; its manager comes later).
    const auto parallel = Add<vxParallelConstraint>(f.doc, "Add Parallel Constraint",
                                                    e.AddParallelConstraint(O(ab), O(cd), ok), f.doc.GetItemLookup());
    ASSERT_TRUE(ok);
    // The marks go on segments outside the parallel group, so the table can tell a group found by
    // its member from a mark found by its segment.
    const auto mark = Add<vxParallelAnnotation>(f.doc, "Add Parallel Annotation", bc);
    const auto congruenceMark = Add<vxCongruenceAnnotation>(f.doc, "Add Congruence Annotation", ad);
    // The manager changes the document directly here, so the test opens the undo step itself and
    // commits it before searching.
    vxDocUndo undo(&f.doc, "Add Congruence Constraint");
    vxItemShared congruence;
    // The managers are held by a common base, so the right one is picked by its type. If there
    // were none, the result would stay null and the assertion after the loop would stop the test.
    for (const auto& manager : f.doc.GetItemManagers())
        if (auto* m = dynamic_cast<vxCongruenceConstraintManager*>(manager.get()))
            congruence = m->MakeCongruent(f.doc, cd, bc, true).lock();
    undo.Commit();
    ASSERT_TRUE(congruence);
    using V = vxDoc;
    struct Case {
        const char* what;
        vxItemShared found;
        vxItemShared expected;
    };
    // AB is in the parallel group only and AD has only a congruence mark, so the rows that expect
    // nothing check that one relation is not taken for the other.
    const Case cases[] = {
        {"parallel of CD finds the group", Find(f.doc, V::FindEquivalentParallelVisitor(&f.doc, O(cd))), parallel},
        {"parallel of BA: same ends as AB", Find(f.doc, V::FindEquivalentParallelVisitor(&f.doc, O(ba))), parallel},
        {"parallel of BC finds its mark", Find(f.doc, V::FindEquivalentParallelVisitor(&f.doc, O(bc))), mark},
        {"parallel of AD finds nothing", Find(f.doc, V::FindEquivalentParallelVisitor(&f.doc, O(ad))), nullptr},
        {"congruence of BC finds the group", Find(f.doc, V::FindEquivalentCongruenceVisitor(&f.doc, O(bc))),
         congruence},
        {"congruence of AB finds nothing", Find(f.doc, V::FindEquivalentCongruenceVisitor(&f.doc, O(ab))), nullptr},
        {"congruence of AD finds its mark", Find(f.doc, V::FindEquivalentCongruenceVisitor(&f.doc, O(ad))),
         congruenceMark},
        {"congruence of a point finds nothing", Find(f.doc, V::FindEquivalentCongruenceVisitor(&f.doc, O(f.a))),
         nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found, c.expected) << c.what;
}

TEST(EquivalenceSearch, EquationsByKindAndCurveCoefficientsByVector)
{
    Figure f;
    const auto circle = standin::AddMade(f.doc, "Add Circle", MakeCircle(f.F().AddCircle(O(f.a), O(f.b))));
    // A second circle without an equation, so that a finder which looked only at the kind of
    // equation would be caught.
    const auto other = standin::AddMade(f.doc, "Add Circle", MakeCircle(f.F().AddCircle(O(f.c), O(f.b))));
    const auto implicit = standin::AddMeasure<vxEquationMeasure>(f.doc, "Add Equation Measure", circle,
                                                                 vxEquation::kImplicit, 1);
    const auto vector = standin::AddMade(f.doc, "Add Vector", MakeVector(f.F().AddVector(O(f.c), O(f.d))));
    const auto coefficients =
        standin::AddMeasure<vxVectorCoefficientMeasure>(f.doc, "Add Coefficient Measure", vector, 1);
    using V = vxDoc;
    EXPECT_EQ(Find(f.doc, V::FindEquivalentEquationVisitor(&f.doc, O(circle), vxEquation::kImplicit)), implicit);
    // The circle has an equation, but of another kind. Object and kind must both match.
    EXPECT_EQ(Find(f.doc, V::FindEquivalentEquationVisitor(&f.doc, O(circle), vxEquation::kParametric)), nullptr);
    EXPECT_EQ(Find(f.doc, V::FindEquivalentEquationVisitor(&f.doc, O(other), vxEquation::kImplicit)), nullptr);
    EXPECT_EQ(Find(f.doc, V::FindEquivalentVectorVisitor(&f.doc, O(vector))), coefficients);
    EXPECT_TRUE(coefficients->IsVectorEngineObject(O(vector)));
    // The circle is in the document but has no coefficient measurement, so the search has to end
    // empty.
    EXPECT_EQ(Find(f.doc, V::FindEquivalentVectorVisitor(&f.doc, O(circle))), nullptr);
}

// ---- property: the search agrees with the quantities ----

// Random coordinates for every point object: a quantity is a function of them.
using Placement = std::map<const gobject*, s_point>;

// The coordinates are wrapped numbers, hence the unwrapping of each difference before hypot.
double Distance(const s_point& p, const s_point& q) { return std::hypot((p.x - q.x).value, (p.y - q.y).value); }
// The tolerance is absolute near zero and grows with the first value: 1e-9 at 0 and 5.1e-8 at 50.
bool Same(double x, double y) { return std::fabs(x - y) <= 1e-9 * (1.0 + std::fabs(x)); }
bool Same(const s_point& p, const s_point& q) { return Same(p.x.value, q.x.value) && Same(p.y.value, q.y.value); }

// Whether the item stands for the searched quantity at every placement.
template <class Rule>
bool Agrees(const std::vector<Placement>& placements, Rule rule)
{
    // One placement that disagrees is enough to reject the item. An empty list would accept any
    // item, so the caller has to supply at least one placement.
    for (const Placement& at : placements)
        if (!rule(at))
            return false;
    return true;
}

TEST(EquivalenceSearchProperty, AgreesWithTheQuantitiesAtRandomPlacements)
{
    const unsigned seed = TestSeed(1180u);
    // Printed so that a failing run can be repeated with the same seed. One generator serves all
    // trials, so a later trial depends on the draws of those before it.
    std::printf("EquivalenceSearchProperty seed %u\n", seed);
    std::mt19937 rng(seed);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        Figure f;
        std::vector<vxItemShared> points{f.a, f.b, f.c, f.d};
        for (int i = 0; i < 3; ++i)
            points.push_back(ops::AddPoint(f.doc, uniform(-9, 9), uniform(-9, 9)));
        auto pick = [&] { return points[rng() % points.size()]; };
        // Up to twelve items over seven points. The same pair can be drawn again, also reversed,
        // which brings in the duplicates that test which match is returned.
        for (int i = 0; i < 12; ++i) {
            const vxItemShared p = pick(), q = pick();
            // A point paired with itself would give a degenerate item, so this draw is dropped and
            // not repeated.
            if (p == q)
                continue;
            switch (rng() % 4) {
            case 0: standin::AddDistanceMeasure(f.doc, p, q); break;
            case 1: ops::AddSegment(f.doc, p, q); break;
            case 2: standin::AddMade(f.doc, "Add Vector", MakeVector(f.F().AddVector(O(p), O(q)))); break;
            default: standin::AddMade(f.doc, "Add Circle", MakeCircle(f.F().AddCircle(O(p), O(q)))); break;
            }
        }
        // The placements are independent of where the points lie in the document. Two different
        // quantities that happen to agree at one of them will practically never agree at all
        // three.
        std::vector<Placement> placements(3);
        // Keyed by the engine's point object, which is also what segments and circles refer to.
        // Every point used by an item must be entered, as the lookups below use at(), which throws
        // for an unknown key.
        for (Placement& at : placements)
            for (const vxItemShared& p : points)
                at[O(p).Get()] = s_point(uniform(-50, 50), uniform(-50, 50));
        // Taken once before the searches, which only read the document, so the order stays valid
        // for all 49 ordered pairs of points.
        const std::vector<vxItemShared> items = f.doc.GetItemSet()->priority.Items();
        for (const vxItemShared& x : points)
            for (const vxItemShared& y : points) {
                // Brute force: the first item in priority order whose quantity
                // is the searched one everywhere.
                vxItemShared distance, segment, circle;
                for (const vxItemShared& item : items) {
                    vxItemWeakList parents;
                    item->GetParents(parents);
                    // Null for items of another type, which the tests below rely on. Vectors have
                    // to pass as segments here, because the search for a line segment returns them
                    // too.
                    const auto* g = dynamic_cast<const gsegment*>(O(item).Get());
                    const auto* k = dynamic_cast<const gcircle*>(O(item).Get());
                    // The type is tested before the lambda runs, since only a distance measurement
                    // is known to have the two parents it reads. For a point paired with itself
                    // the expected result stays null.
                    if (!distance && dynamic_cast<vxDistanceMeasure*>(item.get()) && x != y &&
                        Agrees(placements, [&](const Placement& at) {
                            // Compares lengths and not points, so A-B and B-A agree without a
                            // special case.
                            return Same(Distance(at.at(O(parents[0].lock()).Get()), at.at(O(parents[1].lock()).Get())),
                                        Distance(at.at(O(x).Get()), at.at(O(y).Get())));
                        }))
                        distance = item;
                    // A segment is given by its two ends in either order, so both assignments are
                    // tried.
                    if (!segment && g != nullptr && x != y && Agrees(placements, [&](const Placement& at) {
                            const s_point s = at.at(g->start.Get()), e = at.at(g->end.Get());
                            const s_point u = at.at(O(x).Get()), v = at.at(O(y).Get());
                            return (Same(s, u) && Same(e, v)) || (Same(s, v) && Same(e, u));
                        }))
                        segment = item;
                    // Centre and rim point have to match in their roles, so here only one
                    // assignment is tried.
                    if (!circle && k != nullptr && x != y && Agrees(placements, [&](const Placement& at) {
                            const s_point centre = at.at(k->centre.Get()), rim = at.at(k->rim.Get());
                            return Same(centre, at.at(O(x).Get())) && Same(rim, at.at(O(y).Get()));
                        }))
                        circle = item;
                }
                // Compares the items themselves and not just their quantities, so with duplicates
                // the search must return the same first one as the loop above.
                EXPECT_EQ(Find(f.doc, vxDoc::FindEquivalentDistanceVisitor(&f.doc, O(x), O(y))), distance);
                EXPECT_EQ(f.doc.FindEquivalentLineSegment(O(x), O(y)).lock(), segment);
                EXPECT_EQ(Find(f.doc, vxDoc::FindEquivalentCircleVisitor(&f.doc, O(x), O(y))), circle);
            }
        // Stops after the first failing trial, which the trace names, instead of repeating similar
        // failures for the rest.
        if (HasFailure())
            return;
    }
}

} // namespace

// The relational constraint items against the real engine: incidences and
// tangencies (ends, marks, contact points), with a property check of the
// contact point on touching circles and lines the engine placed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>

#include "ItemFigure.h"
#include "RelationalTestSupport.h"
#include "TestSeed.h"
#include "engine/graph/Edges.h"
#include "items/vxIncidence.h"
#include "items/vxMidpointConstraint.h"
#include "items/vxMultiConstraintBase.h"
#include "document/vxItemHandles.h"
#include "items/vxPerpendicular.h"

namespace {

// Comparisons further down call Get() on the result, so they test that two handles name the same
// engine object.
SCGObject O(const vxItemShared& item) { return item->GetEngineObject(); }

// Each coordinate is compared on its own, so the tolerance bounds a square around (x, y), not a
// disc. A NaN coordinate fails, because every comparison with it is false.
bool NearPoint(const s_point& p, double x, double y, double tolerance = 1e-12)
{
    return std::abs(p.x.value - x) <= tolerance && std::abs(p.y.value - y) <= tolerance;
}

// A tangency edge between two objects, outside the planner: the item only
// reads its ends.
SCGObject TangencyEdge(const vxItemShared& a, const vxItemShared& b)
{
    // The new edge goes straight into an SCGObject and is not added to a figure, so nothing moves
    // its ends into contact. Callers have to place the objects themselves before asking for a
    // contact point.
    return SCGObject(new gtangency(O(a).Get(), O(b).Get()));
}

TEST(IncidenceItem, EndsParentsAndMarks)
{
    ItemFigure f;
    auto lookup = std::make_shared<TestLookup>();
    const auto p = lookup->Add(f.Point(3, 4)), q = lookup->Add(f.Point(1, 1));
    // The centre (0, 0) and p = (3, 4) give radius 5, so the tangent at p has a normal along (3,
    // 4).
    const auto circle = lookup->Add(f.Circle(f.Point(0, 0), p));
    const auto line = lookup->Add(f.Line(0, 1, -4));  // y = 4 through p

    // Two points: the first is the point vertex, no object vertex.
    const vxIncidence points(SCGObject(new gincidence(O(p).Get(), O(q).Get())), lookup);
    EXPECT_EQ(points.GetPointVertex().Get(), O(p).Get());
    EXPECT_EQ(points.GetObjectVertex().Get(), nullptr);
    s_line mark;
    EXPECT_FALSE(points.GetTangentLine(mark));

    // An engine incidence of p on the line, given with the line first.
    bool ok = false;
    // The ends go in as line, then point, yet p must still come back as the point vertex: the
    // roles follow the kind of object, not its position in the edge.
    const vxIncidence onLine(f.f.AddIncidence(O(line), O(p), ok), lookup);
    ASSERT_TRUE(ok);
    EXPECT_EQ(onLine.GetPointVertex().Get(), O(p).Get());
    EXPECT_EQ(onLine.GetObjectVertex().Get(), O(line).Get());
    EXPECT_TRUE(onLine.IsBetween(O(line), O(p)));
    EXPECT_TRUE(onLine.IsBetween(O(p), O(line)));
    EXPECT_FALSE(onLine.IsBetween(O(p), O(circle)));
    // The point comes first and the object second, whatever the order of the ends. The parents are
    // found through the lookup, which is why p and line were registered with Add.
    vxItemWeakList parents;
    onLine.GetParents(parents);
    ASSERT_EQ(parents.size(), 2u);
    EXPECT_EQ(parents[0].lock(), p);
    EXPECT_EQ(parents[1].lock(), line);
    ASSERT_TRUE(onLine.GetTangentLine(mark));
    // A normal may point either way, so only its size is compared: for y = 4 both (0, 1) and (0,
    // -1) are right.
    EXPECT_NEAR(std::abs(mark.normal.y.value), 1.0, 1e-12);

    // On the circle: the tangent at p has the radius direction as normal.
    const vxIncidence onCircle(SCGObject(new gincidence(O(p).Get(), O(circle).Get())), lookup);
    ASSERT_TRUE(onCircle.GetTangentLine(mark));
    // The cross product with (3, 4) vanishes when the normal is parallel to the radius; for (0.6,
    // 0.8) it is 2.4 - 2.4. The next check adds that the line passes through p.
    EXPECT_NEAR(std::abs(mark.normal.x.value * 4 - mark.normal.y.value * 3), 0.0, 1e-12);
    EXPECT_NEAR(LineEquationValue(s_point(3.0, 4.0), mark).value, 0.0, 1e-12);
    // The centre itself gives no tangent.
    const auto centre = f.Point(0, 0);
    // This is a separate point with the centre's coordinates. The direction from centre to point
    // has length zero there, so there is no normal to build a tangent from.
    const vxIncidence atCentre(SCGObject(new gincidence(O(f.Point(0, 0)).Get(), O(circle).Get())), lookup);
    EXPECT_FALSE(atCentre.GetTangentLine(mark));
    (void)centre;

    // Another kind of edge: every accessor is empty.
    const vxIncidence wrong(SCGObject(new gtangency(O(p).Get(), O(circle).Get())), lookup);
    EXPECT_EQ(wrong.GetPointVertex().Get(), nullptr);
    EXPECT_EQ(wrong.GetObjectVertex().Get(), nullptr);
    EXPECT_FALSE(wrong.IsBetween(O(p), O(circle)));
    // The list still holds the two parents from the earlier call, so finding it empty shows that
    // GetParents clears its argument even when it has nothing to add.
    wrong.GetParents(parents);
    EXPECT_TRUE(parents.empty());
    EXPECT_TRUE(onLine.IsIncidence());
}

TEST(TangencyItem, ContactPointsOfTheTable)
{
    struct Case {
        const char* what;
        double x1, y1, r1;  // first object: a circle (r1 > 0) or the line y = y1 (r1 = 0)
        double x2, y2, r2;
        double cx, cy;
    };
    // The rows fix which circle the contact is measured from. With radii 3 and 1 and centres 2
    // apart, the larger circle gives 0 + 3 = 3. In the equal-radii row the circles stand apart,
    // reaching x = 1 and x = 3, so the expected 3 can only come from the second one, as 4 - 1. For
    // a circle and a line the answer is the foot of the perpendicular from the centre, here (1,
    // 0).
    const Case cases[] = {
        {"externally touching radii 2 and 1", 0, 0, 2, 3, 0, 1, 2, 0},
        {"internally: the larger is the reference", 0, 0, 3, 2, 0, 1, 3, 0},
        {"the smaller first, the larger second", 2, 0, 1, 0, 0, 3, 3, 0},
        {"equal radii: the second is the reference", 0, 0, 1, 4, 0, 1, 3, 0},
        {"circle at (1, 5) on y = 0", 1, 5, 5, 0, 0, 0, 1, 0},
        {"line first, then the circle", 0, 0, 0, 1, 5, 5, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemFigure f;
        // Lines are given as a, b, c with ax + by + c = 0, so (0, 1, -y) is the horizontal at
        // height y and the x of the row is ignored. A circle is defined by its centre and the
        // point r to the right of it, which makes the radius exact for these values.
        auto object = [&](double x, double y, double r) -> vxItemShared {
            if (r == 0)
                return f.Line(0, 1, -y);
            return f.Circle(f.Point(x, y), f.Point(x + r, y));
        };
        const vxItemShared a = object(c.x1, c.y1, c.r1), b = object(c.x2, c.y2, c.r2);
        // An empty weak item is enough as second argument: the ends and the contact point are
        // found from the edge alone.
        const vxTangency tangency(TangencyEdge(a, b), vxItemWeak());
        s_point contact;
        tangency.GetContactPoint(contact);
        EXPECT_TRUE(NearPoint(contact, c.cx, c.cy, 1e-12)) << Text(contact);
        EXPECT_TRUE(tangency.IsBetween(O(b), O(a)));
        EXPECT_EQ(tangency.GetFirstObject().Get(), O(a).Get());
    }
    // Two lines: no contact point; another edge kind: nothing at all.
    ItemFigure f;
    const auto l1 = f.Line(0, 1, 0), l2 = f.Line(1, 0, 0);
    // Starting at (7, 7) makes a call that leaves its argument untouched fail the check below.
    s_point contact(7.0, 7.0);
    vxTangency(TangencyEdge(l1, l2), vxItemWeak()).GetContactPoint(contact);
    EXPECT_TRUE(NearPoint(contact, 0, 0));
    const vxTangency wrong(SCGObject(new gincidence(O(l1).Get(), O(l2).Get())), vxItemWeak());
    EXPECT_EQ(wrong.GetTangencyEdge(), nullptr);
    EXPECT_FALSE(wrong.IsBetween(O(l1), O(l2)));
    // Drawn with long dashes of width 1 whatever the kind's default says.
    EXPECT_EQ(wrong.GetDisplayProperties().GetLineStyle(3), vxDisplayProperties::kStyleLongDash);
    EXPECT_EQ(wrong.GetDisplayProperties().GetLineWidth(3), 1);
}

TEST(TangencyItem, ConicAndLineTouchAtTheFocalConstruction)
{
    ItemFigure f;
    // Ellipse with foci (+-4, 0) through (5, 0): x^2/25 + y^2/9 = 1; the
    // tangent x = 5 touches at (5, 0), the tangent y = 3 at (0, 3).
    const auto ellipse = f.Conic(f.Point(-4, 0), f.Point(4, 0), f.Point(5, 0), 0);
    s_point contact;
    vxTangency(TangencyEdge(ellipse, f.Line(1, 0, -5)), vxItemWeak()).GetContactPoint(contact);
    EXPECT_TRUE(NearPoint(contact, 5, 0, 1e-9)) << Text(contact);
    // Here the line is the first end and the conic the second, the reverse of the call above, so
    // both orders are covered.
    vxTangency(TangencyEdge(f.Line(0, 1, -3), ellipse), vxItemWeak()).GetContactPoint(contact);
    EXPECT_TRUE(NearPoint(contact, 0, 3, 1e-9)) << Text(contact);
    // Parabola of vertex (0, 0) and focus (0, 1): y = x^2/4; its tangent at
    // (2, 1) is y = x - 1.
    const auto vertex = f.Point(0, 0);
    // The vertex is passed twice, as the first defining point and as the point on the curve.
    // Setting x^2/4 = x - 1 gives (x - 2)^2 = 0, a double root at x = 2, which confirms that the
    // line touches at (2, 1).
    const auto parabola = f.Conic(vertex, f.Point(0, 1), vertex, 2);
    vxTangency(TangencyEdge(parabola, f.Line(1, -1, -1)), vxItemWeak()).GetContactPoint(contact);
    EXPECT_TRUE(NearPoint(contact, 2, 1, 1e-9)) << Text(contact);
}

// ---- property: the contact point of what the engine made touch ----

TEST(TangencyItemProperty, ContactPointLiesOnBothObjectsAndTheLineOfCentres)
{
    // The seed is printed before the trials, so the output of a failing run shows which one it
    // used.
    const unsigned seed = TestSeed(61280u);
    std::printf("tangency contact seed %u\n", seed);
    std::mt19937 rng(seed);
    // All draws share one generator, so adding, removing or reordering a draw changes every later
    // figure for the same seed.
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    int checked = 0;
    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        ItemFigure f;
        // The lower bound of 0.5 keeps the radius well away from zero, where the directions
        // checked below would lose their meaning.
        const double x = uniform(-5, 5), y = uniform(-5, 5), r = uniform(0.5, 3);
        const auto centre1 = f.Point(x, y);
        const auto c1 = f.Circle(centre1, f.Point(x + r, y));
        // Odd trials use a line and even ones a second circle, while trial % 4 below picks which
        // object is the first end. Four trials in a row thus cover both kinds in both orders.
        const bool withLine = trial % 2 == 1;
        vxItemShared other, centre2;
        if (withLine) {
            // The angle gives a unit normal, and half a turn is enough for all directions because
            // a line has no sense.
            const double angle = uniform(0, M_PI);
            other = f.Line(std::cos(angle), std::sin(angle), uniform(-6, 6));
        } else {
            const double x2 = uniform(-5, 5), y2 = uniform(-5, 5), r2 = uniform(0.5, 3);
            centre2 = f.Point(x2, y2);
            other = f.Circle(centre2, f.Point(x2, y2 + r2));
        }
        bool ok = false;
        const SCGObject edge = trial % 4 < 2 ? f.f.AddTangency(O(c1), O(other), ok) : f.f.AddTangency(O(other), O(c1), ok);
        // Not every random pair can be made to touch. Such a trial is dropped, and the count at
        // the end keeps the test from passing on dropped trials alone.
        if (!ok || f.f.ResolveConstraints() != 0)
            continue;
        // The same item is asked again after each drag, so its answer has to follow the current
        // geometry and not the one it was built with.
        const vxTangency tangency(edge, vxItemWeak());
        // Pass 0 checks the first solution as it stands; passes 1 and 2 drag the centre first. A
        // drag that fails skips only its own pass.
        for (int drag = 0; drag < 3; ++drag) {
            graph_result solved = 0;
            if (drag > 0 && (!f.Drag(centre1, uniform(-1, 1), uniform(-1, 1), &solved) || solved != 0))
                continue;
            // A solve that reports success has made the objects touch.
            ASSERT_TRUE(edge->IsSatisfied(SCReal(1e-10)))
                << "drag " << drag << ", residual " << static_cast<const gtangency&>(*edge).Residual().value;
            s_point contact;
            tangency.GetContactPoint(contact);
            const s_circle k1 = O(c1)->as_circle();
            // The rounding error grows with the coordinates, so the tolerance does too. A centre
            // at (3, 4) with radius 2 gives 1 + 5 + 2 = 8 and a limit of 8e-9.
            const double scale = 1.0 + std::hypot(k1.center.x.value, k1.center.y.value) + k1.radius.value;
            auto onCircle = [&](const s_circle& k) {
                return std::abs(std::hypot((contact.x - k.center.x).value, (contact.y - k.center.y).value) -
                                k.radius.value) <= 1e-9 * scale;
            };
            EXPECT_TRUE(onCircle(k1)) << Text(contact);
            if (withLine) {
                // Normalizing the copy turns the value of the line equation into a distance, which
                // can then be compared with a length tolerance.
                s_line l = O(other)->as_line();
                l.Normalize();
                EXPECT_NEAR(LineEquationValue(contact, l).value, 0.0, 1e-9 * scale);
                // The radius to the contact point is normal to the line.
                const s_vector radius = s_vector::Difference(contact, k1.center);
                EXPECT_NEAR(s_vector::Cross(radius, l.normal).value, 0.0, 1e-9 * scale);
            } else {
                const s_circle k2 = O(other)->as_circle();
                EXPECT_TRUE(onCircle(k2)) << Text(contact);
                // The cross product is zero when the contact lies on the line of centres, on
                // either side of the first centre, so it holds for outer and inner contact alike.
                // It multiplies two lengths, hence the squared scale in the limit.
                const s_vector u = s_vector::Difference(k2.center, k1.center);
                const s_vector v = s_vector::Difference(contact, k1.center);
                EXPECT_NEAR(s_vector::Cross(u, v).value, 0.0, 1e-9 * scale * scale);
            }
            ++checked;
        }
    }
    std::printf("tangency contact: %d placements checked\n", checked);
    // The first passes can supply at most 40 checks, one a trial, so a count above 40 proves that
    // some placements were also checked after a drag.
    EXPECT_GT(checked, 40);
}

} // namespace

namespace {

TEST(MidpointAndBisectorItems, MembersAndIsBetween)
{
    ItemFigure f;
    auto lookup = std::make_shared<TestLookup>();
    // The point m starts at (2, 1), not at the true midpoint (2, 0), and the bisector below starts
    // tilted. The membership checks need only the edges, not solved geometry.
    const auto a = lookup->Add(f.Point(0, 0)), b = lookup->Add(f.Point(4, 0)), m = lookup->Add(f.Point(2, 1));
    const auto n = f.Point(5, 5);
    const auto bisector = lookup->Add(f.Line(1, 0.1, -2));
    const vxMidpointConstraint midpoint(f.f.AddMidpoint(O(a), O(b), O(m)), lookup);
    const vxPerpendicularBisectorConstraint perpendicular(f.f.AddPerpendicularBisector(O(a), O(b), O(bisector)),
                                                          lookup);
    EXPECT_EQ(midpoint.GetFirstPoint().Get(), O(a).Get());
    EXPECT_EQ(midpoint.GetSecondPoint().Get(), O(b).Get());
    EXPECT_EQ(midpoint.GetConstrainedObject().Get(), O(m).Get());
    vxItemWeakList parents;
    midpoint.GetParents(parents);
    ASSERT_EQ(parents.size(), 3u);
    EXPECT_EQ(parents[0].lock(), a);
    EXPECT_EQ(parents[2].lock(), m);
    // The item is held by reference, so both constraints must outlive the table. An empty c stands
    // for any third object, while an empty p or q never matches.
    struct Case {
        const char* what;
        const vxThreeMemberConstraint& item;
        SCGObject p, q, c;
        bool between;
    };
    const Case cases[] = {
        {"midpoint B, A, any third", midpoint, O(b), O(a), SCGObject(), true},
        {"midpoint A, B, M", midpoint, O(a), O(b), O(m), true},
        {"midpoint A, B, another point", midpoint, O(a), O(b), O(n), false},
        {"midpoint with an empty point", midpoint, SCGObject(), O(b), SCGObject(), false},
        {"midpoint of other points", midpoint, O(a), O(n), SCGObject(), false},
        {"bisector B, A, its line", perpendicular, O(b), O(a), O(bisector), true},
        {"bisector A, B, another object", perpendicular, O(a), O(b), O(m), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.item.IsBetween(c.p, c.q, c.c), c.between) << c.what;

    // An engine object of the other relation: every member is empty.
    const vxMidpointConstraint replaced(perpendicular.GetEngineObject(), lookup);
    EXPECT_EQ(replaced.GetFirstPoint().Get(), nullptr);
    EXPECT_EQ(replaced.GetSecondPoint().Get(), nullptr);
    EXPECT_EQ(replaced.GetConstrainedObject().Get(), nullptr);
    EXPECT_FALSE(replaced.IsBetween(O(a), O(b), SCGObject()));
    replaced.GetParents(parents);
    EXPECT_TRUE(parents.empty());
    // The engine holds the relations: the midpoint sits between A and B.
    ASSERT_EQ(f.f.ResolveConstraints(), 0);
    // The ends are read after the solve, which may have moved any of the three points; a midpoint
    // computed from the starting positions could be wrong.
    const s_point pa = O(a)->as_point(), pb = O(b)->as_point();
    EXPECT_TRUE(Near(O(m)->as_point(), s_point(0.5 * (pa.x + pb.x).value, 0.5 * (pa.y + pb.y).value), 1e-9))
        << Text(O(m)->as_point());
}

TEST(PerpendicularItems, IsBetweenLinesAndStyle)
{
    ItemFigure f;
    // The first two lines start at 45 degrees to each other, so the right angle checked near the
    // end has to come from the solver. The third belongs to neither item and serves as the
    // outsider.
    const auto l1 = f.Line(1, 0, 0), l2 = f.Line(1, 1, -1), l3 = f.Line(0, 1, 3);
    bool ok = false;
    const vxPerpendicularConstraint constraint(f.f.AddPerpendicularConstraint(O(l1), O(l2), ok), l1, l2);
    ASSERT_TRUE(ok);
    // The annotation takes only the two lines and no engine edge, yet it must answer IsBetween
    // just as the constraint does.
    const vxPerpendicularAnnotation annotation(l1, l2);
    EXPECT_TRUE(constraint.IsBetween(O(l2), O(l1)));
    EXPECT_TRUE(constraint.IsBetween(O(l1), O(l2)));
    EXPECT_FALSE(constraint.IsBetween(O(l1), O(l3)));
    EXPECT_FALSE(constraint.IsBetween(O(l1), SCGObject()));
    EXPECT_TRUE(annotation.IsBetween(O(l2), O(l1)));
    EXPECT_EQ(constraint.GetFirstLine(), l1.get());
    EXPECT_EQ(constraint.GetSecondLine(), l2.get());
    // A line whose engine object is missing.
    const auto bare = f.Keep(std::make_shared<vxLineInfinite>(SCGObject()));
    EXPECT_FALSE(vxPerpendicularAnnotation(l1, bare).IsBetween(O(l1), SCGObject()));
    // A parent that is not a line, and one that has gone.
    std::weak_ptr<vxItem> gone;
    {
        // The only owner dies with this block, so gone has expired when it is used below.
        auto temporary = std::make_shared<vxLineInfinite>(SCGObject());
        gone = temporary;
    }
    // One parent is alive but of the wrong kind, the other no longer exists. Both have to come
    // back as null, without a bad cast or a stale pointer.
    const vxPerpendicularAnnotation odd(f.Point(1, 1), gone);
    EXPECT_EQ(odd.GetFirstLine(), nullptr);
    EXPECT_EQ(odd.GetSecondLine(), nullptr);
    EXPECT_TRUE(odd.HasMissingParent());
    // The engine holds the right angle.
    ASSERT_EQ(f.f.ResolveConstraints(), 0);
    EXPECT_NEAR(s_vector::Dot(O(l1)->as_line().normal, O(l2)->as_line().normal).value, 0.0, 1e-9);

    // Solid and width 1 on the item's own record, whatever the kinds' defaults.
    for (const vxPerpendicular* item : {static_cast<const vxPerpendicular*>(&constraint),
                                        static_cast<const vxPerpendicular*>(&annotation)}) {
        const int kind = item->GetDisplayKind();
        EXPECT_EQ(item->GetDisplayProperties().GetLineStyle(kind), vxDisplayProperties::kStyleSolid);
        EXPECT_EQ(item->GetDisplayProperties().GetLineWidth(kind), 1);
    }
    EXPECT_EQ(annotation.GetDisplayKind(), 25);
    EXPECT_EQ(constraint.GetCategory(), 7);
}

} // namespace

namespace {

// Plain pointers let whole lists be compared by identity and order with one EXPECT_EQ. They own
// nothing, so the objects must be kept alive elsewhere.
std::vector<const gobject*> Raw(const std::vector<SCGObject>& list)
{
    std::vector<const gobject*> out;
    for (const SCGObject& o : list)
        out.push_back(o.Get());
    return out;
}

TEST(MultiConstraintItems, MembersFlagsAndSelection)
{
    ItemFigure f;
    auto lookup = std::make_shared<TestLookup>();
    const auto l1 = lookup->Add(f.Line(0, 1, 0)), l2 = lookup->Add(f.Line(0.1, 1, -1));
    const auto l3 = lookup->Add(f.Line(-0.1, 1, -2)), l4 = f.Line(1, 0, 0);
    bool ok = false;
    // The two edges form a chain that shares l2, which gives the group a member that it meets
    // twice.
    const SCGObject e12 = f.f.AddParallelConstraint(O(l1), O(l2), ok), e23 = f.f.AddParallelConstraint(O(l2), O(l3), ok);
    ASSERT_TRUE(ok);
    vxParallelConstraint group(e12, lookup);
    EXPECT_EQ(group.GetFirstObject().Get(), O(l1).Get());
    group.ReplaceMembers({e12, e23});
    std::vector<SCGObject> members;
    // Members appear in the order in which the edges first mention them, each once: l1, l2 from
    // the first edge, then only l3 from the second.
    group.GetMemberItems(members, false);
    EXPECT_EQ(Raw(members), (std::vector<const gobject*>{O(l1).Get(), O(l2).Get(), O(l3).Get()}));
    // The list already holds three entries and three more make six. With false, as in the
    // congruence group below, the old content is dropped.
    group.GetMemberItems(members, true);
    EXPECT_EQ(members.size(), 6u);
    EXPECT_TRUE(group.ContainsObject(O(l3)));
    EXPECT_FALSE(group.ContainsObject(O(l4)));
    EXPECT_FALSE(group.ContainsObject(SCGObject()));
    vxItemWeakList parents;
    group.GetParents(parents);
    ASSERT_EQ(parents.size(), 3u);
    EXPECT_EQ(parents[2].lock(), l3);
    EXPECT_TRUE(group.IsMultiConstraint());

    EXPECT_FALSE(group.IsSelected());
    group.SetSelected(true);
    EXPECT_EQ(group.GetMemberFlagCount(), 3u);
    EXPECT_TRUE(group.GetMemberFlag(0) && group.GetMemberFlag(1) && group.GetMemberFlag(2));
    EXPECT_TRUE(group.IsSelected());
    // An index past the end or below zero reads as not set; callers need not check the range
    // first.
    EXPECT_FALSE(group.GetMemberFlag(3));
    EXPECT_FALSE(group.GetMemberFlag(-1));
    // Replacing the members clears the selection, engine marks included.
    GObjectRefSetFlag400(e12, true);
    std::vector<SCGObject> links;
    // The same edges are put back, so the selection must be cleared by the replacement itself and
    // not because the membership changed.
    group.CopyMembersTo(links, false);
    group.ReplaceMembers(links);
    EXPECT_FALSE(group.IsSelected());
    EXPECT_FALSE(e12->IsSelected());
    EXPECT_EQ(group.GetMemberFlagCount(), 0u);

    vxParallelConstraint fresh(e12);
    // Writing past the end grows the flags up to that index and fills the gap with false: setting
    // 5 on an empty list gives six entries. The edge joins just two lines, so the number of
    // members is no limit.
    fresh.SetMemberFlag(5, true);
    EXPECT_EQ(fresh.GetMemberFlagCount(), 6u);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(fresh.GetMemberFlag(i));
    EXPECT_TRUE(fresh.GetMemberFlag(5));
    // A negative index is ignored and leaves the size as it was.
    fresh.SetMemberFlag(-2, true);
    EXPECT_EQ(fresh.GetMemberFlagCount(), 6u);

    // A congruence group reads its segments from the engine's congruences;
    // a member of the other kind is skipped.
    const auto a = f.Point(0, 0), b = f.Point(2, 0), c = f.Point(0, 3), d = f.Point(5, 5), e = f.Point(7, 5);
    // s1 and s2 share the point a, while s2 and s3 have no point in common. That is what makes the
    // engine use two different types of congruence, and the group must accept both.
    const auto s1 = f.Segment(a, b), s2 = f.Segment(a, c), s3 = f.Segment(d, e);
    const SCGObject k12 = f.f.AddCongruence(O(s1), O(s2)), k23 = f.f.AddCongruence(O(s2), O(s3));
    ASSERT_TRUE(k12.Get() && k23.Get());
    EXPECT_NE(k12->GetTypeId(), k23->GetTypeId());  // one over three points, one over four
    vxCongruenceConstraint congruence(k12);
    congruence.ReplaceMembers({k12, e12, k23});
    congruence.GetMemberItems(members, false);
    EXPECT_EQ(Raw(members), (std::vector<const gobject*>{O(s1).Get(), O(s2).Get(), O(s3).Get()}));
    EXPECT_FALSE(congruence.ContainsObject(O(l1)));
    EXPECT_EQ(vxCongruenceConstraint(e12).GetFirstObject().Get(), nullptr);
}

TEST(MultiConstraintItems, AnnotationsRememberTheirOwnTicCounts)
{
    // The remembered style is shared by all annotations of a class and outlives each of them, so
    // the test resets it first, and again at the end for the one it changes.
    vxParallelAnnotation::ResetRememberedStyleForTesting();
    vxCongruenceAnnotation::ResetRememberedStyleForTesting();
    ItemFigure f;
    const auto line = f.Line(0, 1, 0);
    const int kind = 25;
    vxParallelAnnotation first(line);
    EXPECT_EQ(first.GetDisplayProperties().GetTicCount(kind), 1);
    vxDisplayProperties style = first.GetDisplayProperties();
    style.SetTicCount(3);
    first.SetDisplayProperties(style);
    first.PrepareStyle(style);
    // An annotation created after the change starts with three tics, while the congruence class on
    // the next line still starts with one: the memory is kept per class.
    EXPECT_EQ(vxParallelAnnotation(line).GetDisplayProperties().GetTicCount(kind), 3);
    EXPECT_EQ(vxCongruenceAnnotation(line).GetDisplayProperties().GetTicCount(kind), 1);
    EXPECT_EQ(first.GetSecondObject().lock(), line);
    std::uint64_t added = 0, kept = 0;
    first.GetDisplayPropertyMasks(added, kept);
    EXPECT_TRUE(added & vxPropertyBit(vxDisplayProperties::kTicCountBit));
    EXPECT_EQ(kept & vxDisplayProperties::kTextGroup, 0u);
    vxParallelAnnotation::ResetRememberedStyleForTesting();
}

// ---- property: the members are those the engine's pairwise constraints join ----

TEST(MultiConstraintItemsProperty, ParallelMembersFollowTheEngineEdges)
{
    const unsigned seed = TestSeed(61300u);
    std::printf("parallel members seed %u\n", seed);
    std::mt19937 rng(seed);
    std::size_t most = 0;
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        ItemFigure f;
        std::vector<vxItemShared> lines;
        // The normals (0.05 i, 1) are slightly tilted against each other, so the lines start
        // nearly but not exactly parallel.
        for (int i = 0; i < 6; ++i)
            lines.push_back(f.Line(0.05 * i, 1, -1.0 * i));
        std::vector<SCGObject> edges;
        // The group begins with no engine object and is reused for all steps, so each replacement
        // also has to get rid of the flags set in the step before.
        vxParallelConstraint group(SCGObject{});
        for (int step = 0; step < 12; ++step) {
            if (!edges.empty() && rng() % 3 == 0) {
                const std::size_t gone = rng() % edges.size();
                // The edge leaves the engine and the list together, since the list may hold only
                // live edges. The erase keeps the order of the rest, on which the expected member
                // order depends.
                f.f.RemoveObject(edges[gone], nullptr, false);
                edges.erase(edges.begin() + static_cast<std::ptrdiff_t>(gone));
            } else {
                // Both indices may pick the same line or a pair already joined. If the engine
                // refuses, the list stays as it is and the group is still checked.
                const std::size_t i = rng() % lines.size(), j = rng() % lines.size();
                bool ok = false;
                const SCGObject e = f.f.AddParallelConstraint(O(lines[i]), O(lines[j]), ok);
                if (ok)
                    edges.push_back(e);
            }
            group.ReplaceMembers(edges);
            most = std::max(most, edges.size());
            // Independently: the ends of the live angle edges, in edge order.
            std::vector<const gobject*> expected;
            // An end counts where it first appears: edges 2-5 and 5-1 give 2, 5, 1.
            for (const SCGObject& e : edges) {
                ASSERT_TRUE(f.f.IsLive(e));
                const edge* angle = AsEdge(e.Get());
                for (const gobject* end : {static_cast<const gobject*>(angle->end1), static_cast<const gobject*>(angle->end2)})
                    if (std::find(expected.begin(), expected.end(), end) == expected.end())
                        expected.push_back(end);
            }
            std::vector<SCGObject> members;
            group.GetMemberItems(members, false);
            EXPECT_EQ(Raw(members), expected);
            group.SetSelected(true);
            // There are at least as many flags as edges plus one, and more if the members need
            // them. Two separate pairs have 2 edges and 4 members, giving max(3, 4) = 4; a closed
            // triangle has 3 edges and 3 members, giving max(4, 3) = 4.
            EXPECT_EQ(group.GetMemberFlagCount(), std::max(edges.size() + 1, members.size()));
            for (std::size_t k = 0; k < members.size(); ++k)
                EXPECT_TRUE(group.GetMemberFlag(static_cast<int>(k)));
        }
    }
    // Unless some step reached four edges, the comparison would have covered only small groups.
    EXPECT_GE(most, 4u);
}

} // namespace

// The symbolic regular n-gon: indices, exact vertices and measures, the
// side lengths it records, the choice of its placing step, what goes with
// it when it is deleted, and the upkeep of its points when the count
// changes (the user's selection untouched, unusable counts refused).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "NgonTestSupport.h"
#include "engine/graph/AngleEngine.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symgeom/SymTransform.h"

namespace {

// Also asked about objects that have been removed, so callers keep an SCGObject from before the
// removal instead of a raw pointer.
bool IsLive(const SCGObject& o) { return o->IsActive(); }

// Whether the segment from a to b (either way) is in the engine.
bool HasSide(const constraint_engine& engine, const gobject* a, const gobject* b)
{
    for (const SCGObject& o : engine.objects.Items())
        if (o->IsActive() && o->GetTypeId() == GType::Segment) {
            const auto* s = static_cast<const gsegment*>(o.Get());
            if ((s->start.Get() == a && s->end.Get() == b) || (s->start.Get() == b && s->end.Get() == a))
                return true;
        }
    return false;
}

int CountOfType(const constraint_engine& engine, int type)
{
    int n = 0;
    // The condition is the whole conjunction, so an inactive object adds nothing even if its type
    // matches.
    for (const SCGObject& o : engine.objects.Items())
        n += o->IsActive() && o->GetTypeId() == type ? 1 : 0;
    return n;
}

// An open n-gon of count n = 5 and a closed one of a plain count, side by
// side in one engine.
struct OpenAndClosed {
    // The open n-gon's count is an expression in n and the closed one's is a literal integer. Both
    // have radius 1 and their centres are 5 apart, so they do not overlap.
    explicit OpenAndClosed(int closedCount)
        : maker(s), n(Var(u"n", 5.0)), open(s, maker, PointAt(0, 0), PointAt(1, 0), n),
          closed(s, maker, PointAt(5, 0), PointAt(6, 0), Int(closedCount))
    {
    }
    // Members are built in the order of declaration, which the constructor relies on: the maker
    // needs the engine, and the open n-gon needs the maker and n.
    SymbolicEngine s;
    TestObjectMaker maker;
    SymScalar n;
    TestNgon open, closed;
};

}  // namespace

// A negative index becomes the count plus the index and any other comes back as it is. With n = 5,
// index -1 gives the expression n - 1 with value 4, so the result still follows n when n changes
// later.
TEST(NgonTest, WrapIndexCountsNegativeIndicesBackFromTheCount)
{
    OpenAndClosed f(6);
    const SymScalar& n = f.n;
    const TestNgon &open = f.open, &six = f.closed;
    // Both the expression and its value are listed, because a plain 4 would have the right value
    // for index -1 of the open n-gon but would not change with n.
    struct Row {
        const SymGNgon* g;
        int k;
        SymScalar expected;
        double value;
    } rows[] = {
        {open.ngon, -1, SymAdd(n, Int(-1)), 4.0},
        {open.ngon, 2, Int(2), 2.0},
        {open.ngon, 0, Int(0), 0.0},
        {six.ngon, -1, SymAdd(Int(6), Int(-1)), 5.0},
        {six.ngon, -6, SymAdd(Int(6), Int(-6)), 0.0},
    };
    for (const Row& r : rows) {
        const SymScalar got = r.g->WrapIndex(r.k);
        EXPECT_TRUE(got.Equals(r.expected)) << r.k << ": " << Utf8(got.ToLinearText());
        EXPECT_DOUBLE_EQ(got.GetValue().value, r.value) << r.k;
    }
    // An index expression takes the count by its numeric sign.
    EXPECT_TRUE(open.ngon->WrapIndexExpression(Var(u"k", -2.0), SCReal(-2.0)).Equals(SymAdd(n, Var(u"k", -2.0))));
    // The second argument alone tells the sign of a symbolic index. At 2 the expression k is
    // returned unchanged, while at -2 the line above expects n + k.
    EXPECT_TRUE(open.ngon->WrapIndexExpression(Var(u"k", 2.0), SCReal(2.0)).Equals(Var(u"k", 2.0)));
}

// A circumradius of 1 gives a hexagon whose measures have short closed forms: side 2 sin 30
// degrees = 1, perimeter 6 and area 3 sqrt(3) / 2, about 2.598.
TEST(NgonTest, HexagonAboutTheOriginHasTheClosedFormMeasures)
{
    SymbolicEngine s;
    TestObjectMaker maker(s);
    TestNgon hexagon(s, maker, PointAt(0, 0), PointAt(1, 0), Int(6));
    SymGNgon& g = *hexagon.ngon;
    // Vertex 1 is vertex 0 turned about the centre by -pi/3.
    const SymPoint v1 = g.GetVertexPoint(Int(1));
    // The expected vertex is built by a rotation matrix of its own, so the formula in
    // GetVertexPoint is checked against a separate route. The angle is negative because vertices
    // run clockwise.
    const SymPoint turned =
        MakeSymRotation(SymNegate(SymDivide(SymPi(), Int(3))), PointAt(0, 0)).ApplyToPoint(PointAt(1, 0));
    EXPECT_TRUE(v1.GetX().Simplify().Equals(turned.GetX().Simplify()));
    EXPECT_TRUE(v1.GetY().Simplify().Equals(turned.GetY().Simplify()));
    EXPECT_NEAR(v1.GetX().GetValue().value, 0.5, 1e-15);
    EXPECT_NEAR(v1.GetY().GetValue().value, -std::sqrt(3.0) / 2, 1e-15);
    struct Row {
        const char* what;
        SymScalar got, expected;
    } rows[] = {
        {"radius", g.GetSymRadius(), Int(1)},
        {"area", g.GetSymArea(), SymDivide(SymMultiply(Int(3), SymSqrt(Int(3))), Int(2))},
        {"perimeter", g.GetSymPerimeter(), Int(6)},
        {"side", g.GetSymSideLength(), Int(1)},
    };
    for (const Row& r : rows) {
        // Both sides are simplified before they are compared as expressions. The values are taken
        // from the expression as it was returned, so an error cannot hide behind the
        // simplification.
        const SymScalar simple = r.got.Simplify();
        EXPECT_TRUE(simple.Equals(r.expected.Simplify())) << r.what << ": " << Utf8(simple.ToLinearText());
        EXPECT_NEAR(r.got.GetValue().value, r.expected.GetValue().value, 1e-14) << r.what;
    }
    // The numeric n-gon agrees.
    EXPECT_NEAR(g.Area().value, 3 * std::sqrt(3.0) / 2, 1e-14);
    EXPECT_NEAR(g.Perimeter().value, 6.0, 1e-14);
}

TEST(NgonTest, VerticesOfEveryIndexLieWhereTheNumericNgonPutsThem)
{
    SymbolicEngine s;
    TestObjectMaker maker(s);
    TestNgon g(s, maker, PointAt(2, -1), PointAt(4.5, 0.5), Var(u"n", 7.0));
    // The range goes past a full turn in both directions. For n = 7, index 7 is vertex 0 again, 8
    // is vertex 1, and -8 is vertex 6.
    for (int k = -8; k <= 8; ++k) {
        const SymPoint p = g.ngon->GetVertexPoint(Int(k));
        const s_point q = g.ngon->CornerPosition(k);
        EXPECT_NEAR(p.GetX().GetValue().value, q.x.value, 1e-12) << k;
        EXPECT_NEAR(p.GetY().GetValue().value, q.y.value, 1e-12) << k;
    }
    // Beyond the computed positions, a point object has to exist for each index from 0 to 6 and
    // stand on its vertex.
    for (int k = 0; k < 7; ++k) {
        ASSERT_NE(g.Vertex(k), nullptr) << k;
        EXPECT_NEAR(PointDistance(g.Vertex(k)->as_point(), g.ngon->CornerPosition(k)).value, 0.0, 1e-12) << k;
    }
}

// A square of radius 1 has side sqrt(2), so the recorded length fits the figure. It is given for
// side 1-2 only, and the other three, the closing side 3-0 among them, have to receive the same
// expression.
TEST(NgonTest, SideOfOneLengthGivesThatLengthToEverySideOfAClosedNgon)
{
    SymbolicEngine s;
    TestObjectMaker maker(s);
    TestNgon square(s, maker, PointAt(0, 0), PointAt(1, 0), Int(4));
    const SymScalar a = s.UserValue(std::sqrt(2.0));
    EXPECT_TRUE(s.engine.AddObject(new SymDistance(square.Vertex(1), square.Vertex(2), a, a.GetValue(), true)));
    // The manager is reset after the distance is added and before the lengths are recorded, so
    // that RecordSideLengths works with the new distance in the figure.
    s.Manager().Reset();
    square.ngon->RecordSideLengths();
    // The index wraps with % 4, so the last round asks for the side from vertex 3 back to vertex
    // 0. Equality with the user's own expression is required, not just an equal number.
    for (int k = 0; k < 4; ++k) {
        SymScalar d;
        ASSERT_TRUE(s.Manager().GetKnownDistance(square.Vertex(k), square.Vertex((k + 1) % 4), d)) << k;
        EXPECT_TRUE(d.Equals(a)) << k << ": " << Utf8(d.ToLinearText());
    }
}

TEST(NgonTest, IndexRangeAndOpenEndsFollowTheCount)
{
    OpenAndClosed f(5);
    const constraint_engine& engine = f.s.engine;
    const TestNgon &open = f.open, &closed = f.closed;
    // Starting at -1 keeps the checks below from passing on values that the call never set.
    int first = -1, last = -1;
    EXPECT_TRUE(open.ngon->GetOpenIndexRange(first, last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 4);
    EXPECT_FALSE(closed.ngon->GetOpenIndexRange(first, last));
    // The open ends of a pentagon with a variable count are vertices 0 and 4, in either order.
    // Vertices 0 and 3 are not a pair of ends, and a closed n-gon has none at all.
    EXPECT_TRUE(open.ngon->IsOpenEndPair(4, 0));
    EXPECT_TRUE(open.ngon->IsOpenEndPair(0, 4));
    EXPECT_FALSE(open.ngon->IsOpenEndPair(0, 3));
    EXPECT_FALSE(closed.ngon->IsOpenEndPair(0, 4));
    EXPECT_TRUE(closed.ngon->HasClosingSide());
    EXPECT_TRUE(HasSide(engine, closed.Vertex(4), closed.Vertex(0)));
    EXPECT_FALSE(open.ngon->HasClosingSide());
    EXPECT_FALSE(HasSide(engine, open.Vertex(4), open.Vertex(0)));
}

// A length and an area are asked for the open piece between points 4 and 0. They have to make up
// exactly what the drawn sides leave out of the whole n-gon.
TEST(NgonTest, ArcMeasuresStandForTheSidesNotBetweenTheOpenEnds)
{
    SymbolicEngine s;
    TestObjectMaker maker(s);
    // n = 7 drawn with points 0..4: the open piece from 4 back to 0 stands
    // for sides 4-5, 5-6 and 6-0.
    TestNgon g(s, maker, PointAt(1, 2), PointAt(3, 2), Var(u"n", 5.0));
    const SymPoint p0 = g.ngon->GetVertexPoint(Int(0)), p4 = g.ngon->GetVertexPoint(Int(4));
    // Here the count is 5, so a single side lies between vertex 4 and vertex 0 and the arc's
    // perimeter is one side: with radius 2, 4 sin 36 degrees, about 2.351.
    const double side = g.ngon->GetSymSideLength().GetValue().value;
    EXPECT_NEAR(g.ngon->GetSymArcPerimeter(p0, p4, 0, 4).GetValue().value, side, 1e-12);
    // Going round 0..4 and back through the arc sweeps the whole pentagon
    // (clockwise, as the vertices run).
    double shoelace = 0.0;
    for (int k = 0; k < 4; ++k) {
        const s_vector a = g.ngon->GetVertexPoint(Int(k)).ToNumericVector();
        const s_vector b = g.ngon->GetVertexPoint(Int(k + 1)).ToNumericVector();
        // Signed trapezoids between each side and the x axis, positive for a clockwise path. Four
        // sides do not close the figure, so this partial sum depends on where the axis lies until
        // the arc's share is added.
        shoelace += (b.x.value - a.x.value) * (b.y.value + a.y.value) / 2;
    }
    // The ends are given from 4 to 0 because the path above stopped at vertex 4. The closed sum is
    // the pentagon's area, 10 sin 72 degrees, about 9.511.
    const double arc = g.ngon->GetSymArcArea(p4, p0, 4, 0).GetValue().value;
    EXPECT_NEAR(shoelace + arc, g.ngon->GetSymArea().GetValue().value, 1e-12);
}

namespace {

// A pentagon of count n = 5 (a variable) and what its count edge says next.
struct CountChange {
    const char* what;
    std::vector<SymScalar> counts;  // the edge's expression, in turn
    int last;                       // then: last index,
    int highest;                    // highest created index,
    bool closing;                   // closing side,
    bool point4;                    // point 4 still in the figure
};

}  // namespace

TEST(NgonTest, CountChangesKeepOrRemoveThePointsAndTheClosingSide)
{
    // The last index is always the final count less one. A count in n leaves the n-gon open and
    // keeps points above the last index, while a literal count closes it and removes them. So n =
    // 4 keeps point 4 as the highest created, and the literal 4 removes it. After the literal 7, n
    // of 3 leaves points up to 6 in place but drops the closing side.
    const CountChange rows[] = {
        {"n becomes 4", {Var(u"n", 4.0)}, 3, 4, false, true},
        {"the literal 4", {Int(4)}, 3, 3, true, false},
        {"n becomes 4, then the literal 4", {Var(u"n", 4.0), Int(4)}, 3, 3, true, false},
        {"n becomes 4, then 5 again", {Var(u"n", 4.0), Var(u"n", 5.0)}, 4, 4, false, true},
        {"n becomes 7", {Var(u"n", 7.0)}, 6, 6, false, true},
        {"the literal 7", {Int(7)}, 6, 6, true, true},
        {"the literal 7, then n of 3", {Int(7), Var(u"n", 3.0)}, 2, 6, false, true},
        {"the literal 5", {Int(5)}, 4, 4, true, true},
    };
    for (const CountChange& r : rows) {
        SymbolicEngine s;
        TestObjectMaker maker(s);
        TestNgon g(s, maker, PointAt(0, 0), PointAt(2, 1), Var(u"n", 5.0));
        // Held from before the changes, so that its state can still be read once the n-gon has let
        // go of the point.
        const SCGObject point4(g.Vertex(4));
        for (const SymScalar& c : r.counts) {
            // A change has to be reported as due before each update and as settled after it.
            // Otherwise an update would be repeated on an n-gon that already has that count.
            ASSERT_TRUE(NgonCountChanged(*g.ngon, c)) << r.what;
            EXPECT_TRUE(UpdateCountedNgon(maker, *g.ngon, c)) << r.what;
            EXPECT_FALSE(NgonCountChanged(*g.ngon, c)) << r.what;
        }
        int first = 0, last = 0;
        g.ngon->GetIndexRange(first, last);
        EXPECT_EQ(last, r.last) << r.what;
        EXPECT_EQ(g.ngon->GetHighestCreatedIndex(), r.highest) << r.what;
        EXPECT_EQ(g.ngon->HasClosingSide(), r.closing) << r.what;
        EXPECT_EQ(IsLive(point4), r.point4) << r.what;
        // The closing side exactly while the flag is set, from the last
        // point in range; sides join every created neighbour pair.
        EXPECT_EQ(HasSide(s.engine, g.Vertex(last), g.Vertex(0)), r.closing) << r.what;
        for (int k = 1; k <= g.ngon->GetHighestCreatedIndex(); ++k)
            EXPECT_TRUE(HasSide(s.engine, g.Vertex(k - 1), g.Vertex(k))) << r.what << " side " << k;
        // Neighbouring points 0 up to the highest give as many sides as the highest index, plus
        // one if closed. The literal 4 has 3 + 1 = 4 segments; the literal 7 followed by n of 3
        // has 6.
        EXPECT_EQ(CountOfType(s.engine, GType::Segment),
                  g.ngon->GetHighestCreatedIndex() + (r.closing ? 1 : 0)) << r.what;
        // The numeric count follows the count in force, not the number of points still in the
        // figure.
        EXPECT_EQ(g.ngon->n, r.last + 1) << r.what;
        // A point above the last index is out of range even while it exists.
        EXPECT_FALSE(g.ngon->IsIndexInRange(r.last + 1)) << r.what;
        EXPECT_TRUE(g.ngon->IsIndexInRange(r.last)) << r.what;
    }
}

// Lowering the count removes objects, which must not disturb what the user has selected. The three
// selected points are one that stays, one outside the n-gon and one that goes.
TEST(NgonTest, CountUpkeepLeavesTheUsersSelectionAsItWas)
{
    SymbolicEngine s;
    TestObjectMaker maker(s);
    TestNgon g(s, maker, PointAt(0, 0), PointAt(2, 1), Var(u"n", 6.0));
    auto* elsewhere = new SymGPoint(s.Context(), PointAt(9, 9));
    ASSERT_TRUE(s.engine.AddObject(elsewhere));
    // The user selected a vertex point, a point elsewhere and a point that
    // the smaller count removes.
    for (gobject* o : {static_cast<gobject*>(g.Vertex(2)), static_cast<gobject*>(elsewhere),
                       static_cast<gobject*>(g.Vertex(5))})
        o->SetShapeFlag(ShapeFlag::selected, true);
    // The snapshot pairs each object with its flags and keeps hold of the object, so those that
    // the update removes can still be asked whether they are live.
    std::vector<std::pair<SCGObject, std::uint16_t>> before;
    for (const SCGObject& o : s.engine.objects.Items())
        before.emplace_back(o, o->shape_flags);
    // A literal count is used because it is the kind that removes points; a smaller value of n
    // would leave points 4 and 5 in the figure.
    ASSERT_TRUE(UpdateCountedNgon(maker, *g.ngon, Int(4)));
    int kept = 0;
    for (const auto& [o, flags] : before) {
        if (!IsLive(o))
            continue;
        ++kept;
        // Only the two selection bits are compared, since the update may have reason to change
        // other shape flags.
        EXPECT_EQ(o->shape_flags & (ShapeFlag::selected | ShapeFlag::selected_by_ends),
                  flags & (ShapeFlag::selected | ShapeFlag::selected_by_ends))
            << "type " << o->GetTypeId();
    }
    // Guards against an empty comparison: if few objects survived, the loop above would have
    // checked next to nothing.
    EXPECT_GT(kept, 10);
    EXPECT_TRUE(g.Vertex(2)->IsSelected());
    EXPECT_TRUE(elsewhere->IsSelected());
    EXPECT_EQ(g.Vertex(5), nullptr);
    // Removals were announced: points 4 and 5 and their sides.
    EXPECT_GE(maker.removed.size(), 4u);
}

// The same change from n = 6 to the literal 4 that removes points 4 and 5 elsewhere leaves them
// here, because the maker was made with false. The closing side from 3 to 0 is still added, so the
// rest of the update goes ahead.
TEST(NgonTest, WithoutAListenerNoPointIsRemoved)
{
    SymbolicEngine s;
    TestObjectMaker maker(s, false);
    TestNgon g(s, maker, PointAt(0, 0), PointAt(2, 1), Var(u"n", 6.0));
    ASSERT_TRUE(UpdateCountedNgon(maker, *g.ngon, Int(4)));
    EXPECT_NE(g.Vertex(5), nullptr);
    EXPECT_NE(g.Vertex(4), nullptr);
    EXPECT_TRUE(maker.removed.empty());
    EXPECT_TRUE(HasSide(s.engine, g.Vertex(3), g.Vertex(0)));
}

// A refused count must leave the n-gon whole: the numeric count, the exact expression and the
// points all stay as they were. Refusal is reported by a false result.
TEST(NgonTest, UnusableCountsKeepTheOldCount)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // The values are fractions and whole numbers below three, zero, a negative, NaN, both
    // infinities, one far beyond any integer type, and one just above the largest count allowed.
    // 2.9 is refused since its whole part is 2.
    for (double bad : {2.9, 2.0, 0.0, -4.0, nan, inf, -inf, 1e300, SymGNgon::MaxSideCount + 1.0}) {
        // A new figure for each value, so that a count wrongly accepted once cannot affect the
        // values after it.
        SymbolicEngine s;
        TestObjectMaker maker(s);
        TestNgon g(s, maker, PointAt(0, 0), PointAt(1, 0), Var(u"n", 5.0));
        EXPECT_FALSE(g.ngon->SetNumericSideCount(SCReal(bad))) << bad;
        EXPECT_EQ(g.ngon->n, 5) << bad;
        // The same variable at that value, or a new expression of it: no
        // change is due.
        EXPECT_FALSE(NgonCountChanged(*g.ngon, Var(u"n", bad))) << bad;
        // A different variable name would normally make a new expression and so a change, but an
        // unusable value takes precedence.
        EXPECT_FALSE(NgonCountChanged(*g.ngon, Var(u"m", bad))) << bad;
        EXPECT_FALSE(UpdateCountedNgon(maker, *g.ngon, Var(u"n", bad))) << bad;
        EXPECT_FALSE(UpdateCountedNgon(maker, *g.ngon, Var(u"m", bad))) << bad;
        EXPECT_EQ(g.ngon->n, 5) << bad;
        EXPECT_TRUE(g.ngon->GetSideCount().Equals(Var(u"n", 5.0))) << bad;
        EXPECT_NE(g.Vertex(4), nullptr) << bad;
    }
    SymbolicEngine s;
    TestObjectMaker maker(s);
    TestNgon g(s, maker, PointAt(0, 0), PointAt(1, 0), Var(u"n", 5.0));
    // A usable fraction is cut to its whole part, not rounded: 3.7 gives 3 sides, and the exact
    // count then has the value 3 as well.
    EXPECT_TRUE(g.ngon->SetNumericSideCount(SCReal(3.7)));
    EXPECT_EQ(g.ngon->n, 3);
    EXPECT_DOUBLE_EQ(g.ngon->GetSideCount().GetValue().value, 3.0);
}

// The n-gon takes its vertex points and sides with it. The centre goes too unless something else
// uses it, which the extra segment in the shared case does.
TEST(NgonTest, DeletingAnNgonTakesItsPointsAndSidesButNotASharedCentre)
{
    for (bool shared : {true, false}) {
        SymbolicEngine s;
        TestObjectMaker maker(s);
        TestNgon g(s, maker, PointAt(0, 0), PointAt(2, 1), Int(5));
        auto* other = new SymGPoint(s.Context(), PointAt(-3, 4));
        ASSERT_TRUE(s.engine.AddObject(other));
        if (shared)
            ASSERT_TRUE(s.engine.AddObject(new SymGSegment(s.Context(), g.centre, other)));
        std::vector<SCGObject> owned;
        // The visitor hands out raw pointers, so each is wrapped at once and can be asked for its
        // state after the removal. The ten objects are five points and five sides of a closed
        // pentagon; the centre is not among them.
        g.ngon->VisitDependentGeometry([&owned](gobject* o) { owned.push_back(SCGObject(o)); });
        ASSERT_EQ(owned.size(), 10u);
        const SCGObject centre(g.centre), ngon(g.ngon);
        maker.RemoveObject(g.ngon);
        for (const SCGObject& o : owned)
            EXPECT_FALSE(IsLive(o)) << "type " << o->GetTypeId();
        EXPECT_FALSE(IsLive(ngon));
        // Without the segment the n-gon was the centre's only user, so the centre disappears with
        // it.
        EXPECT_EQ(IsLive(centre), shared);
        EXPECT_TRUE(other->IsActive());
    }
}

// Lowering n from 6 to 5 leaves point 5 in the figure but out of range. Removing it changes
// nothing about the pentagon, whereas point 2 is one of its vertices and the n-gon cannot stay
// without it.
TEST(NgonTest, RemovingAVertexPointInRangeTakesTheNgonAndAHiddenOneDoesNot)
{
    for (int k : {2, 5}) {
        SymbolicEngine s;
        TestObjectMaker maker(s);
        TestNgon g(s, maker, PointAt(0, 0), PointAt(2, 1), Var(u"n", 6.0));
        ASSERT_TRUE(UpdateCountedNgon(maker, *g.ngon, Var(u"n", 5.0)));
        // Taken before the removal, because for k = 2 the n-gon itself is removed by the next
        // call.
        const SCGObject ngon(g.ngon);
        maker.RemoveObject(g.Vertex(k));
        EXPECT_EQ(IsLive(ngon), k == 5) << k;
    }
}

// Selection by implication is kept apart from selection by the user: implied objects carry
// selected_by_ends, and one the user selected directly does not get that flag on top.
TEST(NgonTest, SelectingAnNgonSelectsItsPointsAndSides)
{
    SymbolicEngine s;
    TestObjectMaker maker(s);
    TestNgon g(s, maker, PointAt(0, 0), PointAt(2, 1), Int(4));
    g.Vertex(1)->SetShapeFlag(ShapeFlag::selected, true);
    // The n-gon is not selected yet, so one selected vertex must not spread to the others.
    g.ngon->SetImpliedSelections();
    EXPECT_FALSE(g.Vertex(2)->HasShape(ShapeFlag::selected_by_ends));
    g.ngon->SetShapeFlag(ShapeFlag::selected, true);
    g.ngon->SetImpliedSelections();
    int visited = 0;
    g.ngon->VisitDependentGeometry([&visited](gobject* o) {
        ++visited;
        EXPECT_TRUE(o->IsSelected() || o->HasShape(ShapeFlag::selected_by_ends));
    });
    // Four points and four sides, which also shows that the visitor above did run. The centre is
    // not visited and stays unselected.
    EXPECT_EQ(visited, 8);
    EXPECT_FALSE(g.Vertex(1)->HasShape(ShapeFlag::selected_by_ends));
    EXPECT_FALSE(g.centre->IsSelectedOrByEnds());
}

namespace {

// A row gives the known edges by their codes and the name of the step they should lead to. A null
// name means that no construction is found, which differs from null_construction, a step that is
// found.
struct ChoiceRow {
    const char* what;
    std::vector<int> edges;  // 37 centre, 38 vertex point, 39 side, 46 count
    const char* step;        // null: no step
};

}  // namespace

TEST(NgonTest, ConstructionChoiceFollowsTheKnownEdges)
{
    // A centre or a vertex point is enough to choose a step, and a second placing edge selects a
    // more specific one. A side counts only together with a centre: alone, or with a vertex point,
    // it gives no step. A count edge does not change the choice.
    const ChoiceRow rows[] = {
        {"none", {}, "null_construction"},
        {"centre", {37}, "SymConstructNgonCenter"},
        {"vertex point", {38}, "SymConstructNgonP"},
        {"centre and count", {37, 46}, "SymConstructNgonCenter"},
        {"vertex point and count", {38, 46}, "SymConstructNgonP"},
        {"centre and vertex point", {37, 38}, "SymConstructNgonCenterP"},
        {"centre and side", {37, 39}, "SymConstructNgonCenterSide"},
        {"two vertex points", {38, 38}, "SymConstructNgonPP"},
        {"two vertex points and count", {38, 38, 46}, "SymConstructNgonPP"},
        {"centre, side and count", {37, 39, 46}, "SymConstructNgonCenterSide"},
        {"side alone", {39}, nullptr},
        {"count alone", {46}, nullptr},
        {"side and count", {39, 46}, nullptr},
        {"vertex point and side", {38, 39}, nullptr},
    };
    for (const ChoiceRow& r : rows) {
        SymbolicEngine s;
        auto* centre = new SymGPoint(s.Context(), PointAt(0, 0));
        auto* v0 = new SymGPoint(s.Context(), PointAt(1, 0));
        SCGObject g(new SymGNgon(s.Context(), centre, v0, Int(5), SCReal(5.0)));
        for (gobject* o : {static_cast<gobject*>(centre), static_cast<gobject*>(v0), g.Get()})
            ASSERT_TRUE(s.engine.AddObject(o));
        // Numbers the vertex edges as they are made, so two of them get indices 0 and 1 and points
        // at (0, 1) and (1, 1), not the same vertex twice.
        int points = 0;
        for (int code : r.edges) {
            gobject* far = new SymGPoint(s.Context(), PointAt(points, 1));
            // Holds the new point until it is added to the engine, as a side or count edge does
            // not refer to it.
            SCGObject keepFar(far);
            gobject* e = nullptr;
            if (code == 37)
                e = new gngon_center(far, g.Get());
            else if (code == 38)
                e = new gngon_point(far, g.Get(), points++);
            else if (code == 39)
                e = new gngon_side(new SymGLine(s.Context(), SymLine::ConstructNormalOffset(PointAt(0, 1), Int(2))),
                                   g.Get(), 0, 1);
            else
                e = new SymCount(g.Get(), Int(5), SCReal(5.0));
            ASSERT_TRUE(s.engine.AddObject(far));
            // A side edge's other end is a line made inside the expression above, so it has to be
            // added on its own before the edge that uses it.
            if (code == 39)
                ASSERT_TRUE(s.engine.AddObject(AsEdge(e)->end1));
            ASSERT_TRUE(s.engine.AddObject(e));
        }
        // The open equations are summed once all edges are in, and the choice of construction is
        // asked for after that.
        g->SumOpenEquations();
        std::unique_ptr<construction> step;
        const bool found = g->GetConstruction(&step, true);
        EXPECT_EQ(found, r.step != nullptr) << r.what;
        if (found && r.step != nullptr) {
            // Has to come before typeid, which throws when it is given a dereferenced null pointer
            // of a polymorphic type.
            ASSERT_NE(step, nullptr) << r.what;
            // The name is that of the object's dynamic type, in a form that depends on the
            // compiler, so the class name is searched for inside it rather than compared whole.
            const std::string name = typeid(*step).name();
            EXPECT_NE(name.find(r.step), std::string::npos) << r.what << ": " << name;
        }
        // With a null pointer the call only answers whether a construction exists, and the answer
        // has to agree with the call that returned one.
        EXPECT_EQ(g->GetConstruction(nullptr, false), r.step != nullptr) << r.what;
    }
}

TEST(NgonTest, AngleBetweenRadiiFollowsTheCountExpression)
{
    // The radius to vertex 2 is the radius to vertex 0 turned by
    // -2 pi 2 / n: with a variable count the measured angle follows n.
    for (bool plain : {true, false}) {
        SymbolicEngine s;
        TestObjectMaker maker(s);
        TestNgon g(s, maker, PointAt(0.5, -0.5), PointAt(2, 1), plain ? Int(5) : Var(u"n", 5.0), false);
        // Builds the line through two points with a unit normal at right angles to their
        // difference, and ties both points to it by incidences. The angle engine thus sees the
        // radii through the figure's relations.
        const auto line = [&s](gpoint* a, gpoint* b) {
            const s_vector d = b->as_point() - a->as_point();
            s_vector normal(-d.y.value, d.x.value);
            normal.Normalize();
            auto* l = new gline(s_line(normal, s_vector::Dot(normal, a->as_point())));
            EXPECT_TRUE(s.engine.AddObject(l));
            EXPECT_TRUE(s.engine.AddObject(new gincidence(a, l)));
            EXPECT_TRUE(s.engine.AddObject(new gincidence(b, l)));
            return l;
        };
        gline* l0 = line(g.centre, g.corner);
        gline* l2 = line(g.centre, g.Vertex(2));
        angle_constraint_engine ae(nullptr);
        // Built after both lines and their incidences are in the engine, since it reads the figure
        // at that moment.
        ae.Build(s.engine);
        SymScalar angle;
        ASSERT_TRUE(ae.Measure(l0, l2, angle));
        // The one measured expression is evaluated at several counts without building a new
        // figure. At 7 the turn is 4 pi / 7 instead of the 4 pi / 5 that was drawn, so an angle
        // frozen at the drawn count fails. A literal count can only be checked at 5.
        for (int m : {5, 7, 9}) {
            if (plain && m != 5)
                continue;
            std::map<std::u16string, double> values;
            CollectValues(angle, values);
            // Replaces the drawn value 5 that CollectValues found for n and leaves the other
            // variables at theirs.
            if (!plain)
                values[u"n"] = m;
            // Lines have no direction, so angles are equal up to multiples of pi. For m = 7 both
            // -4 pi / 7 and 3 pi / 7 are right: adding 4 pi / 7 gives 0 or pi.
            double off = std::fmod(ValueAt(angle, values) + 2 * M_PI * 2 / m, M_PI);
            // Folds the remainder to its distance from the nearest multiple of pi, because
            // rounding can leave it just below pi as easily as just above 0.
            off = std::fmin(std::fabs(off), M_PI - std::fabs(off));
            EXPECT_LT(off, 1e-9) << (plain ? "plain" : "variable") << " at " << m;
        }
    }
}

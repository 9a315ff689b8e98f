// The relations a pass learns and what is derived from them: worked values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "SymbolicTestSupport.h"
#include "engine/graph/CoordinateEdges.h"
#include "engine/graph/Edges.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symobjects/SymGCircle.h"
#include "engine/symobjects/SymPointsAndLines.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct KnownRelationsTest : ::testing::Test {
    SymGPoint* Point(double x, double y)
    {
        auto* p = new SymGPoint(s.Context(), SymPoint(Real(x), Real(y)));
        EXPECT_TRUE(s.engine.AddObject(p));
        return p;
    }
    FigureVariableManager& M() { return s.Manager(); }
    SymbolicEngine s;
};

// An angle's value in [0, 2π).
double Turned(double a) { return std::fmod(std::fmod(a, 2 * kPi) + 2 * kPi, 2 * kPi); }

}  // namespace

TEST_F(KnownRelationsTest, RelationsAreFoundEitherWayRound)
{
    SymGPoint* a = Point(0, 0);
    SymGPoint* b = Point(3, 4);
    M().AddPendingDistance(a, b, Var(u"d", 5.0));
    gobject* found = M().FindDistanceEdge(b, a);
    ASSERT_NE(found, nullptr);
    SymScalar d;
    ASSERT_TRUE(M().GetKnownDistance(b, a, d));
    EXPECT_EQ(NameOf(d), u"d");

    // A direction between points asked the other way: π + a when the end
    // asked for last is a point, −a otherwise.
    M().AddPendingDirection(a, b, Var(u"t", 0.9));
    SymScalar angle;
    ASSERT_TRUE(M().GetDirectionBetween(b, a, angle));
    EXPECT_NEAR(angle.GetValue().value, kPi + 0.9, 1e-15);
    ASSERT_TRUE(M().GetDirectionBetween(a, b, angle));
    EXPECT_EQ(NameOf(angle), u"t");

    SymGPoint* centre = Point(5, 5);
    auto* circle = new SymGCircle(s.Context(), centre, Point(6, 5));
    ASSERT_TRUE(s.engine.AddObject(circle));
    M().AddPendingDirection(circle, a, Var(u"s", 0.4));
    ASSERT_TRUE(M().GetDirectionBetween(a, circle, angle));
    EXPECT_NEAR(angle.GetValue().value, -0.4, 1e-15);
    ASSERT_TRUE(M().GetDirectionBetween(circle, a, angle));
    EXPECT_NEAR(angle.GetValue().value, 0.4, 1e-15);

    // Relations of other pairs never answer.
    EXPECT_EQ(M().FindDistanceEdge(a, centre), nullptr);
    EXPECT_FALSE(M().GetDirectionBetween(b, centre, angle));
}

// Two points of known coordinates: one intermediate angle, recorded, so a
// second call gives the same variable.
TEST_F(KnownRelationsTest, CoordinatesGiveOneIntermediateAngle)
{
    SymGPoint* a = Point(1, 1);
    SymGPoint* b = Point(1, 3);
    ASSERT_TRUE(s.engine.AddObject(new SymCoordinates(a, SymVector(Var(u"p", 1.0), Var(u"q", 1.0)))));
    ASSERT_TRUE(s.engine.AddObject(new SymCoordinates(b, SymVector(Var(u"p", 1.0), Var(u"k", 3.0)))));
    SymScalar first, second;
    ASSERT_TRUE(M().GetDirectionBetween(a, b, first));
    EXPECT_EQ(first.GetTypeId(), NodeType::IntermediateVariable);
    EXPECT_NEAR(first.GetValue().value, kPi / 2, 1e-15);
    ASSERT_TRUE(M().GetDirectionBetween(a, b, second));
    EXPECT_EQ(NameOf(first), NameOf(second));
    EXPECT_EQ(M().GetKnownRelations().Size(), 1u);
    // Without coordinates: nothing known.
    SymGPoint* c = Point(4, 4);
    EXPECT_FALSE(M().GetDirectionBetween(a, c, first));
}

// AddDirection turns an angle that points away from the second object by a
// half turn.
TEST_F(KnownRelationsTest, AddDirectionPointsTowardsTheSecondObject)
{
    SymGPoint* a = Point(2, 0);
    SymGPoint* left = Point(-3, 0);
    SymGPoint* right = Point(5, 0);
    M().AddDirection(a, left, Int(0));
    M().AddDirection(a, right, Int(0));
    M().AddDirection(left, a, SymPi());
    SymScalar angle;
    ASSERT_TRUE(M().GetDirectionBetween(a, left, angle));
    EXPECT_NEAR(angle.GetValue().value, kPi, 1e-15);
    ASSERT_TRUE(M().GetDirectionBetween(a, right, angle));
    EXPECT_NEAR(angle.GetValue().value, 0.0, 1e-15);
    // π does not exceed π: it is turned up, to 2π.
    ASSERT_TRUE(M().GetDirectionBetween(left, a, angle));
    EXPECT_NEAR(angle.GetValue().value, 2 * kPi, 1e-15);
}

// Two points on a circle whose directions from the centre are a and b: the
// chord runs at (a + b)/2 ± π/2, whichever leads from the first point to
// the second.
TEST_F(KnownRelationsTest, ChordDirectionFromTheCentre)
{
    SymGPoint* z = Point(1, 1);
    for (auto [ta, tb] : {std::pair(0.3, 2.0), std::pair(2.0, 0.3), std::pair(5.5, 1.0), std::pair(4.0, 3.0)}) {
        SymbolicEngine fresh;
        auto add = [&fresh](double x, double y) {
            auto* p = new SymGPoint(fresh.Context(), SymPoint(Real(x), Real(y)));
            EXPECT_TRUE(fresh.engine.AddObject(p));
            return p;
        };
        SymGPoint* centre = add(1, 1);
        SymGPoint* a = add(1 + 2 * std::cos(ta), 1 + 2 * std::sin(ta));
        SymGPoint* b = add(1 + 2 * std::cos(tb), 1 + 2 * std::sin(tb));
        fresh.Manager().AddPendingDirection(centre, a, Var(u"s", ta));
        fresh.Manager().AddPendingDirection(centre, b, Var(u"t", tb));
        SymScalar chord;
        ASSERT_TRUE(fresh.Manager().ChordDirection(a, b, centre, chord));
        const double expected = std::atan2(b->as_point().y.value - a->as_point().y.value,
                                           b->as_point().x.value - a->as_point().x.value);
        EXPECT_NEAR(Turned(chord.GetValue().value), Turned(expected), 1e-12) << ta << " " << tb;
        // Exactly (s + t)/2 plus or minus a quarter turn.
        const double half = (ta + tb) / 2;
        const double off = Turned(chord.GetValue().value - half);
        EXPECT_TRUE(std::fabs(off - kPi / 2) < 1e-12 || std::fabs(off - 3 * kPi / 2) < 1e-12) << off;
    }
    EXPECT_NE(z, nullptr);
}

// The angle of two segments from their sides 3, 4 and 5 (5 opposite it):
// arccos(0), a quarter turn, before the figure's orientation is applied.
TEST_F(KnownRelationsTest, SegmentAngleFromItsSides)
{
    SymGPoint* p = Point(0, 0);
    SymGPoint* a = Point(3, 0);
    SymGPoint* b = Point(0, 4);
    auto* pa = new SymGSegment(s.Context(), p, a);
    auto* pb = new SymGSegment(s.Context(), p, b);
    ASSERT_TRUE(s.engine.AddObject(pa));
    ASSERT_TRUE(s.engine.AddObject(pb));
    SymScalar angle;
    EXPECT_FALSE(M().SegmentAngleFromSides(pa, pb, angle));
    M().AddPendingDistance(p, a, Int(3));
    M().AddPendingDistance(p, b, Int(4));
    M().AddPendingDistance(a, b, Int(5));
    ASSERT_TRUE(M().SegmentAngleFromSides(pa, pb, angle));
    EXPECT_NEAR(std::cos(angle.GetValue().value), 0.0, 1e-15);
    // From the height of a over the second segment's line (known as 3): the
    // same angle, by the arc sine; and with the segments the other way round
    // the opposite one.
    EXPECT_FALSE(M().SegmentAngle(pa, pb, angle));
    M().AddPendingDistance(a, pb, Int(3));
    SymScalar fromHeight, reversed;
    ASSERT_TRUE(M().SegmentAngle(pa, pb, fromHeight));
    ASSERT_TRUE(M().SegmentAngleFromSides(pa, pb, angle));
    EXPECT_NEAR(fromHeight.GetValue().value, angle.GetValue().value, 1e-12);
    EXPECT_NE(fromHeight.ToLinearText().find(u"arcsin"), std::u16string::npos) << Utf8(fromHeight.ToLinearText());
    ASSERT_TRUE(M().SegmentAngle(pb, pa, reversed));
    EXPECT_NEAR(reversed.GetValue().value, -fromHeight.GetValue().value, 1e-12);
    EXPECT_NE(angle.ToLinearText().find(u"arccos"), std::u16string::npos) << Utf8(angle.ToLinearText());
}

// Known relations of one pair are read without walking the others: many
// pairs, and the first relation of a pair still wins.
TEST_F(KnownRelationsTest, TheFirstRelationOfAPairWins)
{
    SymGPoint* a = Point(0, 0);
    std::vector<SymGPoint*> others;
    for (int i = 0; i < 200; ++i) {
        others.push_back(Point(i + 1, 0));
        M().AddPendingDistance(a, others.back(), Int(i + 1));
    }
    M().AddPendingDistance(others[7], a, Int(99));
    SymScalar d;
    ASSERT_TRUE(M().GetKnownDistance(a, others[7], d));
    EXPECT_DOUBLE_EQ(d.GetValue().value, 8.0);
    M().Reset();
    EXPECT_EQ(M().FindDistanceEdge(a, others[7]), nullptr);
}

// Intersection relations: found either way round, their ends replaced, and
// released at the next pass; direction constraints read as angle or slope.
TEST_F(KnownRelationsTest, IntersectionsAndDirectionConstraints)
{
    SymGPoint* a = Point(0, 0);
    SymGPoint* b = Point(1, 0);
    SymGPoint* c = Point(2, 0);
    auto* line = new SymGLine(s.Context(), SymLine::ConstructABC(Int(0), Int(1), Var(u"k", -2.0), false));
    ASSERT_TRUE(s.engine.AddObject(line));
    M().AddPendingIntersection(a, b, line);
    EXPECT_EQ(M().FindPendingIntersection(b, a), line);
    const std::optional<SymLine> through = M().FindLineThrough(b, a);
    ASSERT_TRUE(through);
    EXPECT_EQ(NameOf(through->GetOffset()), u"k");
    M().ReplaceInPendingIntersections(b, c);
    EXPECT_EQ(M().FindPendingIntersection(a, b), nullptr);
    EXPECT_EQ(M().FindPendingIntersection(c, a), line);
    M().Reset();
    EXPECT_EQ(M().FindPendingIntersection(c, a), nullptr);

    auto* byAngle = new SymGLine(s.Context(), SymLine::ConstructABC(Int(1), Int(0), Int(0), false));
    auto* bySlope = new SymGLine(s.Context(), SymLine::ConstructABC(Int(1), Int(1), Int(0), false));
    ASSERT_TRUE(s.engine.AddObject(byAngle));
    ASSERT_TRUE(s.engine.AddObject(bySlope));
    ASSERT_TRUE(s.engine.AddObject(new SymDirection(byAngle, FlaggedSymScalar(Var(u"t", 1.5), 0), false)));
    ASSERT_TRUE(s.engine.AddObject(new SymDirection(bySlope, Var(u"m", -1.0), s_vector(1.0, -1.0))));
    SymScalar value;
    ASSERT_TRUE(M().GetKnownDirectionAngle(byAngle, value));
    EXPECT_EQ(NameOf(value), u"t");
    EXPECT_FALSE(M().GetKnownSlope(byAngle, value));
    ASSERT_TRUE(M().GetKnownSlope(bySlope, value));
    EXPECT_EQ(NameOf(value), u"m");
    EXPECT_FALSE(M().GetKnownDirectionAngle(bySlope, value));
    EXPECT_FALSE(M().GetKnownDirectionAngle(line, value));
}

// An apex q with two points a and s equally far from it (the same distance
// expression on both edges): the direction from a to q by reflecting q→s
// across the bisector of the chord, and the chord's direction from the
// apex's directions.
TEST_F(KnownRelationsTest, DirectionsFromEqualDistances)
{
    SymGPoint* q = Point(0, 0);
    SymGPoint* a = Point(2 * std::cos(0.3), 2 * std::sin(0.3));
    SymGPoint* s2 = Point(2 * std::cos(2.0), 2 * std::sin(2.0));
    ASSERT_TRUE(s.engine.AddObject(new SymDistance(q, a, Var(u"d", 2.0), SCReal(2.0), true)));
    ASSERT_TRUE(s.engine.AddObject(new SymDistance(q, s2, Var(u"d", 2.0), SCReal(2.0), true)));
    const s_vector sa = s_vector::Difference(a->as_point(), s2->as_point());
    M().AddPendingDirection(q, s2, Var(u"t", 2.0));
    M().AddPendingDirection(s2, a, Var(u"u", std::atan2(sa.y.value, sa.x.value)));
    SymScalar angle;
    ASSERT_TRUE(M().GetKnownDirection(a, q, angle));
    EXPECT_NEAR(Turned(angle.GetValue().value), Turned(0.3 + kPi), 1e-12);
    EXPECT_TRUE(angle.ContainsNodeType(NodeType::Variable));
    // Recorded once derived; a second time it is read back.
    M().EnsureDirection(a, q);
    ASSERT_NE(M().FindDirectionEdge(a, q), nullptr);
    ASSERT_TRUE(M().GetDirectionBetween(a, q, angle));
    EXPECT_NEAR(Turned(angle.GetValue().value), Turned(0.3 + kPi), 1e-12);

    // The chord a s from the apex's two directions.
    M().AddPendingDirection(q, a, Var(u"p", 0.3));
    ASSERT_TRUE(M().DirectionFromEqualDistances(s2, a, angle));
    EXPECT_NEAR(Turned(angle.GetValue().value), Turned(std::atan2(sa.y.value, sa.x.value)), 1e-12);
    // Different distances: no chord.
    SymGPoint* far = Point(3, 0);
    ASSERT_TRUE(s.engine.AddObject(new SymDistance(q, far, Var(u"e", 3.0), SCReal(3.0), true)));
    M().AddPendingDirection(q, far, Var(u"k", 0.0));
    EXPECT_FALSE(M().DirectionFromEqualDistances(far, a, angle));
}

// Asking for a known direction tries the directions recorded between the
// two, then chords and reflections through the points equally far from
// them. On random figures of points equally far apart (two lengths only),
// with directions recorded in the graph or by the pass, points of known
// coordinates and points on a circle, every pair is answered as each way
// tried in turn answers it, recording the same relations and names.
TEST(KnownRelationsProperty, KnownDirectionIsTheFirstWayThatFindsOne)
{
    std::uint64_t seed = 11;
    auto next = [&seed](int n) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((seed >> 33) % static_cast<std::uint64_t>(n));
    };
    int found = 0, missed = 0, derived = 0;
    for (int figure = 0; figure < 40; ++figure) {
        // The same figure twice: asked one way in one, the other way in the other.
        SymbolicEngine asked, tried;
        std::vector<gobject*> objects[2];
        const int n = 5 + next(3);
        std::vector<std::pair<double, double>> at;
        for (int i = 0; i < n; ++i)
            at.emplace_back(next(100) / 10.0, next(100) / 10.0);
        struct Link {
            int kind, a, b, value;
        };
        std::vector<Link> links;
        for (int k = 0; k < 3 * n; ++k) {
            const int a = next(n), b = next(n);
            if (a != b)
                links.push_back({next(6), a, b, next(2)});
        }
        const bool withCircle = next(2) == 0;
        for (int copy = 0; copy < 2; ++copy) {
            SymbolicEngine& s = copy == 0 ? asked : tried;
            std::vector<gobject*>& o = objects[copy];
            for (const auto& [x, y] : at) {
                auto* p = new SymGPoint(s.Context(), SymPoint(Real(x), Real(y)));
                ASSERT_TRUE(s.engine.AddObject(p));
                o.push_back(p);
            }
            if (withCircle) {
                auto* c = new SymGCircle(s.Context(), static_cast<SymGPoint*>(o[0]), static_cast<SymGPoint*>(o[1]));
                ASSERT_TRUE(s.engine.AddObject(c));
                for (int i = 2; i < 4; ++i)
                    ASSERT_TRUE(s.engine.AddObject(new gincidence(o[i], c)));
                o.push_back(c);
            }
            for (const Link& l : links) {
                const double angle = 0.1 * (l.a + 7 * l.b);
                switch (l.kind) {
                case 0:
                case 1:
                case 2:
                    s.engine.AddObject(new SymDistance(o[l.a], o[l.b], Var(l.value != 0 ? u"d" : u"e", 2.0 + l.value),
                                                       SCReal(2.0 + l.value), true));
                    break;
                case 3: s.engine.AddObject(new SymDirectionBetweenPoints(o[l.a], o[l.b], Var(u"t", angle))); break;
                case 4: s.Manager().AddPendingDirection(o[l.a], o[l.b], Var(u"u", angle)); break;
                default:
                    s.engine.AddObject(new SymCoordinates(o[l.a], SymVector(Var(u"p", at[l.a].first),
                                                                             Var(u"q", at[l.a].second))));
                }
            }
        }
        FigureVariableManager& first = asked.Manager();
        FigureVariableManager& second = tried.Manager();
        for (std::size_t i = 0; i < objects[0].size(); ++i)
            for (std::size_t j = 0; j < objects[0].size(); ++j) {
                if (i == j)
                    continue;
                gobject* a = objects[1][i];
                gobject* b = objects[1][j];
                SymScalar x, y;
                const bool one = first.GetKnownDirection(objects[0][i], objects[0][j], x);
                const bool direct = second.GetDirectionBetween(a, b, y);
                const bool other =
                    direct || second.DirectionFromEqualDistances(a, b, y) || second.DeriveDirection(a, b, y);
                ASSERT_EQ(one, other) << "figure " << figure << ", " << i << " to " << j;
                ASSERT_EQ(first.GetKnownRelations().Size(), second.GetKnownRelations().Size());
                if (one) {
                    ++found;
                    derived += direct ? 0 : 1;
                    EXPECT_EQ(x.ToLinearText(), y.ToLinearText());
                } else {
                    ++missed;
                }
            }
    }
    // Both answers are common.
    EXPECT_GT(found, 100);
    EXPECT_GT(missed, 100);
    EXPECT_GT(derived, 20) << found << " found, " << missed << " missed";
}

// Exact area and perimeter of curvilinear polygons over solved figures,
// checked against the numeric polygon's measures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "NgonTestSupport.h"
#include "SymbolicTestSupport.h"
#include "TestSeed.h"
#include "engine/symobjects/SymGCircle.h"
#include "engine/symobjects/SymGCurveApproximation.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/Transformations.h"
#include "engine/symobjects/SymGCurvilinearPolygon.h"
#include "engine/symobjects/SymPointsAndLines.h"

namespace {

double V(const SymScalar& s) { return s.GetValue().value; }

TEST(CurvilinearPolygonSymTest, UnitSquareTracedBothWays)
{
    SymbolicEngine e;
    const int xy[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    SymGPoint* p[4];
    for (int i = 0; i < 4; ++i) {
        p[i] = new SymGPoint(e.Context(), SymPoint(Int(xy[i][0]), Int(xy[i][1])));
        ASSERT_TRUE(e.engine.AddObject(p[i]));
    }
    struct Case {
        int order[4];
        int contributions[4];
        int sum;
    } cases[] = {{{0, 1, 2, 3}, {0, 1, 0, 0}, 1}, {{0, 3, 2, 1}, {0, 0, -1, 0}, -1}};
    for (const Case& c : cases) {
        SymGCurvilinearPolygon poly(e.Context());
        for (int i = 0; i < 4; ++i)
            poly.pieces.Append(poly.NewSegment(p[c.order[i]], p[c.order[(i + 1) % 4]]).Get());
        SymScalar sum = Int(0);
        for (int i = 0; i < 4; ++i) {
            const auto& piece = static_cast<const SymGPolygonSegment&>(*poly.pieces.At(i));
            EXPECT_EQ(V(piece.GetSymAreaContribution()), c.contributions[i]) << i;
            EXPECT_EQ(V(piece.GetSymPerimeterContribution()), 1.0) << i;
            sum = SymAdd(sum, piece.GetSymAreaContribution());
        }
        EXPECT_EQ(V(sum), c.sum);
        EXPECT_EQ(V(poly.GetSymArea()), 1.0);
        EXPECT_EQ(V(poly.GetSymPerimeter()), 4.0);
    }
}

// Star-shaped polygons around a random centre, the corners free points or
// points at a user's distance from the one before; the polygon built from
// the selected corners or from the selected sides (drawn either way):
// its exact area and perimeter equal the numeric ones at the figure's
// values, and a side's known distance is its perimeter contribution.
TEST(CurvilinearPolygonSymTest, RandomStarShapedPolygonsMeasureAsTheNumericOnes)
{
    const unsigned seed = TestSeed(4471u);
    std::printf("seed %u\n", seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    int measured = 0, fromSides = 0, withKnownSide = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("polygon " + std::to_string(round));
        SymbolicEngine e;
        const int n = 3 + static_cast<int>(rng() % 6);
        const double cx = 10 * unit(rng) - 5, cy = 10 * unit(rng) - 5;
        std::vector<double> angles(n);
        for (double& a : angles)
            a = 2 * M_PI * unit(rng);
        std::sort(angles.begin(), angles.end());
        std::vector<SymGPoint*> corners;
        for (int i = 0; i < n; ++i) {
            const double r = 1 + 4 * unit(rng);
            auto* p = new SymGPoint(e.Context(), SymPoint(Real(cx + r * std::cos(angles[i])),
                                                          Real(cy + r * std::sin(angles[i]))));
            ASSERT_TRUE(e.engine.AddObject(p));
            corners.push_back(p);
        }
        // Every other polygon has its first side's length given.
        SymScalar given;
        if (round % 2 == 1) {
            const s_vector d = corners[1]->as_point() - corners[0]->as_point();
            const double length = std::hypot(d.x.value, d.y.value);
            given = e.UserValue(length);
            ASSERT_TRUE(e.engine.AddObject(new SymDistance(corners[0], corners[1], given, SCReal(length), true)));
        }
        // The sides join the corners; either they or the corners are selected.
        const bool sides = round % 3 != 0;
        std::vector<gobject*> selected;
        for (int i = 0; i < n; ++i) {
            SymGPoint *a = corners[i], *b = corners[(i + 1) % n];
            if (rng() % 2)
                std::swap(a, b);
            auto* s = new SymGSegment(e.Context(), a, b);
            ASSERT_TRUE(e.engine.AddObject(s));
            if (sides)
                selected.push_back(s);
        }
        if (!sides)
            selected.assign(corners.begin(), corners.end());
        if (e.engine.Update() != 0)
            continue;
        for (gobject* o : selected)
            o->SetShapeFlag(ShapeFlag::selected, true);
        SymGCurvilinearPolygon poly(e.Context());
        ASSERT_TRUE(poly.BuildFromSelection(e.engine.objects));
        ASSERT_EQ(poly.pieces.Size(), std::size_t(n));
        const double area = poly.Area().value, perimeter = poly.Perimeter().value;
        EXPECT_NEAR(V(poly.GetSymArea()), area, 1e-9 * area);
        EXPECT_NEAR(V(poly.GetSymPerimeter()), perimeter, 1e-9 * perimeter);
        EXPECT_GT(V(poly.GetSymArea()), 0.0);
        if (round % 2 == 1) {
            EXPECT_TRUE(poly.GetSymPerimeter().Contains(given, false));
            ++withKnownSide;
        }
        // The corners at the figure's values, with an unrelated variable set.
        std::vector<s_vector> at;
        ASSERT_TRUE(poly.EvaluateCorners(Var(u"unused", 0.0), SCReal(2.0), at));
        ASSERT_EQ(at.size(), std::size_t(n));
        for (int i = 0; i < n; ++i) {
            const s_point c = static_cast<gpolygon_segment*>(poly.pieces.At(i))->start->as_point();
            EXPECT_NEAR(at[i].x.value, c.x.value, 1e-9);
            EXPECT_NEAR(at[i].y.value, c.y.value, 1e-9);
        }
        ++measured;
        fromSides += sides;
    }
    std::printf("%d polygons measured, %d from their sides, %d with a known side\n", measured, fromSides,
                withKnownSide);
    EXPECT_GT(measured, 50);
}

// A rotation about a point, standing in for a transformation object.
class Rotation : public gtransform {
public:
    Rotation(gpoint* centre, double angle) : centre_(centre)
    {
        SetTransform(RotationAboutPoint(SCReal(angle), centre->as_point()));
    }
    int GetTypeId() const override { return GType::Rotation; }
    gobject* GetFixedObject() const override { return centre_; }

private:
    gpoint* centre_;
};

// The image of a polygon is a polygon of straight pieces between the images
// of its corners, added to the engine, with the same measures.
TEST(CurvilinearPolygonSymTest, ImageIsStraightPiecesBetweenTheImagesOfTheCorners)
{
    SymbolicEngine e;
    const double xy[3][2] = {{0, 0}, {4, 0}, {1, 3}};
    for (const auto& c : xy) {
        auto* p = new SymGPoint(e.Context(), SymPoint(Real(c[0]), Real(c[1])));
        ASSERT_TRUE(e.engine.AddObject(p));
        p->SetShapeFlag(ShapeFlag::selected, true);
    }
    auto* centre = new SymGPoint(e.Context(), SymPoint(Real(2), Real(-1)));
    ASSERT_TRUE(e.engine.AddObject(centre));
    SymGCurvilinearPolygon poly(e.Context());
    ASSERT_TRUE(poly.BuildFromSelection(e.engine.objects));
    auto* rotation = new Rotation(centre, 0.7);
    ASSERT_TRUE(e.engine.AddObject(rotation));
    gobject* image = poly.MakeImageInEngine(e.engine, *rotation, nullptr);
    ASSERT_NE(image, nullptr);
    EXPECT_GE(e.engine.objects.IndexOfActive(image), 0);
    const auto* copy = dynamic_cast<SymGCurvilinearPolygon*>(image);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->pieces.Size(), 3u);
    const transform m = rotation->GetTransform();
    for (std::size_t i = 0; i < 3; ++i) {
        const gobject* piece = copy->pieces.At(i);
        EXPECT_EQ(typeid(*piece), typeid(SymGPolygonSegment));
        const gobject* source = static_cast<gpolygon_segment*>(poly.pieces.At(i))->start.Get();
        const gobject* corner = static_cast<const gpolygon_segment*>(piece)->start.Get();
        EXPECT_EQ(e.engine.FindImage(rotation, const_cast<gobject*>(source)), corner);
        const s_point moved = TransformPoint(m, source->as_point());
        EXPECT_NEAR(corner->as_point().x.value, moved.x.value, 1e-12);
        EXPECT_NEAR(corner->as_point().y.value, moved.y.value, 1e-12);
    }
    EXPECT_NEAR(copy->Area().value, 6.0, 1e-12);
}

// Six sides of a hexagon take the hexagon's own area; a side piece adds one
// side length to the perimeter, never a multiple; the piece standing for
// the rest of an open n-gon adds the rest.
TEST(CurvilinearPolygonSymTest, NgonPiecesTakeTheNgonsMeasures)
{
    SymbolicEngine s;
    TestObjectMaker maker(s);
    TestNgon hexagon(s, maker, PointAt(1, 2), PointAt(4, 2), Int(6));
    SymGCurvilinearPolygon whole(s.Context());
    for (int k = 0; k < 6; ++k)
        whole.pieces.Append(whole.NewNgonSegment(hexagon.Vertex(k), hexagon.Vertex((k + 1) % 6), hexagon.ngon).Get());
    SymGNgon* found = nullptr;
    ASSERT_TRUE(whole.IsWholeNgon(&found));
    EXPECT_EQ(found, hexagon.ngon);
    EXPECT_TRUE(whole.GetSymArea().Equals(hexagon.ngon->GetSymArea()));
    EXPECT_NEAR(V(whole.GetSymArea()), 1.5 * std::sqrt(3.0) * 9, 1e-12);
    const auto& side = static_cast<const SymGPolygonSegment&>(*whole.pieces.At(2));
    EXPECT_EQ(side.GetTypeId(), SymGNgonPolygonSegment::TypeId);
    EXPECT_TRUE(side.GetSymPerimeterContribution().Equals(hexagon.ngon->GetSymSideLength()));
    EXPECT_NEAR(V(whole.GetSymPerimeter()), 18.0, 1e-12);

    // Two sides and the centre: no whole n-gon, two central triangles.
    SymGCurvilinearPolygon part(s.Context());
    std::vector<gobject*> corners = {hexagon.centre, hexagon.Vertex(0), hexagon.Vertex(1), hexagon.Vertex(2)};
    part.AddPiecesFromPoints(corners);
    EXPECT_FALSE(part.IsWholeNgon(nullptr));
    EXPECT_NEAR(V(part.GetSymArea()), 9 * std::sqrt(3.0) / 2, 1e-12);

    // An open n-gon of count n = 7 over points 0..6: the piece from 4 back
    // to 0 is the rest of the boundary; the closed chain measures it all.
    const SymScalar n = Var(u"n", 7.0);
    TestNgon open(s, maker, PointAt(20, 0), PointAt(22, 0), n);
    SymGCurvilinearPolygon chain(s.Context());
    std::vector<gobject*> points;
    for (int k = 0; k < 7; ++k)
        points.push_back(open.Vertex(k));
    chain.AddPiecesFromPoints(points);
    EXPECT_NEAR(V(chain.GetSymPerimeter()), 7 * 2 * 2 * std::sin(M_PI / 7), 1e-9);
    EXPECT_NEAR(V(chain.GetSymArea()), 7 * 2 * std::sin(2 * M_PI / 7), 1e-9);
    EXPECT_NEAR(chain.Area().value, V(chain.GetSymArea()), 1e-9);
}

namespace {

// Star-shaped figures whose corners lie on a circle, each boundary piece
// from one corner to the next either a straight segment or an exact portion
// of the circle (an arc bulging outward): the polygon's measures are the
// chord polygon's plus, for each arc, its circular segment and the arc's
// excess over its chord.
struct ArcPolygon {
    SymbolicEngine s;
    SymGCircle* circle = nullptr;
    std::vector<SymGPoint*> corners;
    std::vector<double> angles;
};

}  // namespace

TEST(CurvilinearPolygonSymTest, RandomPolygonsOfSegmentsAndArcsMeasureAsTheirGeometry)
{
    const unsigned seed = TestSeed(7714u);
    std::printf("seed %u\n", seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    int arcs = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("polygon " + std::to_string(round));
        ArcPolygon f;
        const double cx = 10 * unit(rng) - 5, cy = 10 * unit(rng) - 5, r = 0.5 + 4 * unit(rng);
        auto* centre = new SymGPoint(f.s.Context(), SymPoint(Real(cx), Real(cy)));
        auto* rim = new SymGPoint(f.s.Context(), SymPoint(Real(cx + r), Real(cy)));
        ASSERT_TRUE(f.s.engine.AddObject(centre));
        ASSERT_TRUE(f.s.engine.AddObject(rim));
        f.circle = new SymGCircle(f.s.Context(), centre, rim);
        ASSERT_TRUE(f.s.engine.AddObject(f.circle));
        const int n = 3 + static_cast<int>(rng() % 6);
        // Corners spread round the circle, no gap a half turn or more.
        for (int i = 0; i < n; ++i)
            f.angles.push_back(2 * M_PI * (i + 0.1 + 0.8 * unit(rng)) / n);
        for (double t : f.angles) {
            auto* p = new SymGPoint(f.s.Context(), f.circle->SymPointAt(Real(t)));
            p->SetPoint(s_vector(cx + r * std::cos(t), cy + r * std::sin(t)));
            ASSERT_TRUE(f.s.engine.AddObject(p));
            f.corners.push_back(p);
        }
        const bool clockwise = rng() % 2 == 1;
        SymGCurvilinearPolygon poly(f.s.Context());
        double chordArea = 0, perimeter = 0, bulge = 0;
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            const double t1 = f.angles[i], t2 = j == 0 ? f.angles[0] + 2 * M_PI : f.angles[j];
            const double delta = t2 - t1;
            const double chord = 2 * r * std::sin(delta / 2);
            SymGPoint *a = f.corners[i], *b = f.corners[j];
            SCGObject piece;
            if (rng() % 2) {
                auto* portion = new SymGCurveApproximation(f.s.Context(), f.circle, Int(3), false, true);
                ASSERT_TRUE(f.s.engine.AddObject(portion));
                portion->SetStartAndStep(Real(f.angles[i]), Int(0));
                portion->SetEnd(Real(f.angles[j]));
                ASSERT_TRUE(f.s.engine.AddObject(new gcurve_approximation_point(a, portion, 0)));
                ASSERT_TRUE(f.s.engine.AddObject(new gcurve_approximation_point(b, portion, 1)));
                piece = clockwise ? poly.NewApproximationSegment(b, a, portion) : poly.NewApproximationSegment(a, b, portion);
                perimeter += r * delta;
                bulge += r * r * (delta - std::sin(delta)) / 2;
                ++arcs;
            } else {
                piece = clockwise ? poly.NewSegment(b, a) : poly.NewSegment(a, b);
                perimeter += chord;
            }
            chordArea += r * r * std::sin(delta) / 2;
            poly.pieces.Append(piece.Get());
        }
        const double area = chordArea + bulge;
        EXPECT_NEAR(V(poly.GetSymArea()), area, 1e-9 * area);
        EXPECT_NEAR(V(poly.GetSymPerimeter()), perimeter, 1e-9 * perimeter);
        // The numeric measures follow the curved pieces.
        EXPECT_NEAR(poly.Area().value, area, 1e-9 * area);
        EXPECT_NEAR(poly.Perimeter().value, perimeter, 1e-9 * perimeter);
    }
    std::printf("%d arcs\n", arcs);
    EXPECT_GT(arcs, 60);
}

// Three arcs round the unit circle, corner to corner: every corner lies on
// two arcs, and each piece counts as curved whichever arc its corners reach
// first; the region is the disc.
TEST(CurvilinearPolygonSymTest, AdjacentArcsAllCountAsCurved)
{
    SymbolicEngine e;
    auto* centre = new SymGPoint(e.Context(), SymPoint(Int(0), Int(0)));
    ASSERT_TRUE(e.engine.AddObject(centre));
    auto* rim = new SymGPoint(e.Context(), SymPoint(Int(1), Int(0)));
    ASSERT_TRUE(e.engine.AddObject(rim));
    auto* circle = new SymGCircle(e.Context(), centre, rim);
    ASSERT_TRUE(e.engine.AddObject(circle));
    std::vector<SymGPoint*> corners;
    for (int k = 0; k < 3; ++k) {
        auto* p = new SymGPoint(e.Context(), circle->SymPointAt(SymDivide(SymMultiply(Int(2 * k), SymPi()), Int(3))));
        ASSERT_TRUE(e.engine.AddObject(p));
        corners.push_back(p);
    }
    SymGCurvilinearPolygon poly(e.Context());
    for (int k = 0; k < 3; ++k) {
        auto* arc = new SymGCurveApproximation(e.Context(), circle, Int(2), false, true);
        ASSERT_TRUE(e.engine.AddObject(arc));
        arc->SetStartAndStep(SymDivide(SymMultiply(Int(2 * k), SymPi()), Int(3)), Int(0));
        arc->SetEnd(SymDivide(SymMultiply(Int(2 * k + 2), SymPi()), Int(3)));
        ASSERT_TRUE(e.engine.AddObject(new gcurve_approximation_point(corners[k], arc, 0)));
        ASSERT_TRUE(e.engine.AddObject(new gcurve_approximation_point(corners[(k + 1) % 3], arc, 1)));
        poly.pieces.Append(poly.NewApproximationSegment(corners[k], corners[(k + 1) % 3], arc).Get());
    }
    EXPECT_EQ(poly.CountCurvedSegments(), 3);
    EXPECT_NEAR(V(poly.GetSymArea()), M_PI, 1e-12);
    EXPECT_NEAR(V(poly.GetSymPerimeter()), 2 * M_PI, 1e-12);
}

// The image of a polygon with an arc piece has a straight piece in its place.
TEST(CurvilinearPolygonSymTest, ImageOfAnArcPieceIsStraight)
{
    SymbolicEngine e;
    auto* centre = new SymGPoint(e.Context(), SymPoint(Int(0), Int(0)));
    auto* rim = new SymGPoint(e.Context(), SymPoint(Int(1), Int(0)));
    ASSERT_TRUE(e.engine.AddObject(centre));
    ASSERT_TRUE(e.engine.AddObject(rim));
    auto* circle = new SymGCircle(e.Context(), centre, rim);
    ASSERT_TRUE(e.engine.AddObject(circle));
    auto* top = new SymGPoint(e.Context(), SymPoint(Int(0), Int(1)));
    ASSERT_TRUE(e.engine.AddObject(top));
    auto* portion = new SymGCurveApproximation(e.Context(), circle, Int(3), false, true);
    ASSERT_TRUE(e.engine.AddObject(portion));
    portion->SetStartAndStep(Int(0), Int(0));
    portion->SetEnd(SymDivide(SymPi(), Int(2)));
    ASSERT_TRUE(e.engine.AddObject(new gcurve_approximation_point(rim, portion, 0)));
    ASSERT_TRUE(e.engine.AddObject(new gcurve_approximation_point(top, portion, 1)));
    SymGCurvilinearPolygon poly(e.Context());
    poly.pieces.Append(poly.NewApproximationSegment(rim, top, portion).Get());
    poly.pieces.Append(poly.NewSegment(top, centre).Get());
    poly.pieces.Append(poly.NewSegment(centre, rim).Get());
    EXPECT_EQ(poly.CountCurvedSegments(), 1);
    EXPECT_NEAR(V(poly.GetSymArea()), M_PI / 4, 1e-12);
    auto* rotation = new Rotation(centre, 0.4);
    ASSERT_TRUE(e.engine.AddObject(rotation));
    auto* image = dynamic_cast<SymGCurvilinearPolygon*>(poly.MakeImageInEngine(e.engine, *rotation, nullptr));
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->pieces.Size(), 3u);
    EXPECT_EQ(typeid(*image->pieces.At(0)), typeid(SymGPolygonSegment));
    EXPECT_NEAR(image->Area().value, 0.5, 1e-12);
}

}  // namespace

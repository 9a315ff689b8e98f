// Points, lines, circles and conics on the real engine facade: what each
// answers is compared with the engine's own numeric values.
#include <gtest/gtest.h>

#include "ItemFigure.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/Vertices.h"
#include "numeric/s_ellipse.h"

namespace {

// ---- points ----

TEST(PointItems, WithoutEngineObjectNoPositionAndTheOrigin)
{
    // Braces are needed here: with round brackets the line would declare a function named point,
    // not an item.
    vxPoint point{SCGObject()};
    // Starts away from the origin, so that a failed call writing even the fallback (0, 0) would
    // show in the check below.
    s_point out(7.0, 8.0);
    EXPECT_FALSE(point.GetPosition(out));
    EXPECT_TRUE(Near(out, s_point(7.0, 8.0)));
    // The two forms differ on failure: the one with an argument returns false and leaves it alone,
    // the one without falls back on the origin.
    EXPECT_TRUE(Near(point.GetPosition(), s_point(0.0, 0.0)));
    EXPECT_EQ(point.GetDisplayKind(), 0);
    EXPECT_EQ(point.GetCategory(), 1);
}

TEST(PointItems, DuplicatesSitAtExactlyTheSamePlace)
{
    struct Case {
        double x1, y1, x2, y2;
        bool duplicate;
    };
    // The comparison has no tolerance. Doubles near 2 are about 4e-16 apart, so 2.0 + 1e-12 is a
    // different number and must not count as the same place, however small the gap looks.
    const Case cases[] = {
        {1.0, 2.0, 1.0, 2.0, true},
        {1.0, 2.0, 1.0, 2.0 + 1e-12, false},      // any non-zero difference
        {1e-9, 0.0, 2e-9, 0.0, false},            // in a figure a billionth across
        {-3e4, 5e4, -3e4, 5e4, true},
    };
    for (const Case& c : cases) {
        ItemFigure fig;
        const auto a = fig.Point(c.x1, c.y1), b = fig.Point(c.x2, c.y2);
        EXPECT_EQ(a->IsSameAs(b), c.duplicate) << c.x2 << " " << c.y2;
        EXPECT_EQ(b->IsSameAs(a), c.duplicate);
        EXPECT_FALSE(a->IsSameAs(a));  // never of itself
        // Near compares with <=, so a tolerance of 0.0 demands equal numbers: the item hands on
        // the engine's position unrounded.
        EXPECT_TRUE(Near(a->GetPosition(), a->GetEngineObject()->as_point(), 0.0));
    }
    ItemFigure fig;
    const auto a = fig.Point(0, 0), b = fig.Point(0, 0);
    EXPECT_FALSE(a->IsSameAs(fig.Segment(a, b)));  // never of another kind
    // An empty weak reference is a valid argument and simply gives false.
    EXPECT_FALSE(a->IsSameAs(vxItemWeak()));
}

// ---- lines ----

TEST(LineItems, AnInfiniteLineHasNoEnds)
{
    ItemFigure fig;
    const auto line = fig.Line(0, 1, -2);  // y = 2
    s_point out(5.0, 5.0);
    EXPECT_FALSE(line->GetPoint1Position(out));
    EXPECT_FALSE(line->GetPoint2Position(out));
    // The point is on the line and still gets 0, as there are no ends to classify it by.
    EXPECT_EQ(line->ClassifyPoint(s_point(0.0, 2.0), SCReal(1e-9)), 0);
    ASSERT_TRUE(line->GetPosition(out));
    // Which point of the line is given is left open; only y = 2 and the line's equation are
    // demanded of it.
    EXPECT_NEAR(out.y.value, 2.0, 1e-12);
    EXPECT_NEAR(LineEquationValue(out, line->GetNumericLine()).value, 0.0, 1e-12);
    const s_vector d = line->GetDirection();
    // Only the right angle to the normal is checked, so the sign and the length of the direction
    // are not fixed here.
    EXPECT_NEAR(s_vector::Dot(d, line->GetNumericLine().normal).value, 0.0, 1e-15);
    EXPECT_EQ(line->GetTypeName(), "infinite line");
}

TEST(LineItems, ClassifyPointAgainstTheEnds)
{
    ItemFigure fig;
    const auto a = fig.Point(0, 0), b = fig.Point(4, 0);
    const auto ab = fig.Segment(a, b);
    struct Case {
        double x, y;
        int expected;
    };
    // With a at (0, 0) and b at (4, 0): 1 is at b, 2 at a, 3 beyond b, 4 beyond a, and 0 none of
    // these. The 0 does not mean "on the segment": (2, 3) gets it while 3 away from the line. The
    // two 1e-10 rows lie within the tolerance of 1e-9 and so count as at the end.
    const Case cases[] = {{4, 0, 1}, {4, 1e-10, 1}, {0, 0, 2}, {5, 0, 3}, {-1, 0, 4}, {2, 3, 0}, {0, -1e-10, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(ab->ClassifyPoint(s_point(c.x, c.y), SCReal(1e-9)), c.expected) << c.x << " " << c.y;
    // A degenerate segment: both ends at p, and end 2 answers first.
    const auto p = fig.Point(1, 1), q = fig.Point(1, 1);
    EXPECT_EQ(fig.Segment(p, q)->ClassifyPoint(s_point(1.0, 1.0), SCReal(1e-9)), 1);
}

TEST(LineItems, CommonEndsAndMeetingPoints)
{
    ItemFigure fig;
    // Corners of a 4 by 3 rectangle: ab is the bottom side, bc the right one, ba the bottom
    // reversed and dc the top.
    const auto a = fig.Point(0, 0), b = fig.Point(4, 0), c = fig.Point(4, 3), d = fig.Point(0, 3);
    const auto ab = fig.Segment(a, b), bc = fig.Segment(b, c), ba = fig.Segment(b, a), dc = fig.Segment(d, c);
    s_point out(9.0, 9.0);
    EXPECT_TRUE(ab->GetCommonEndPoint(*bc, out));
    EXPECT_TRUE(Near(out, s_point(4.0, 0.0)));
    // The successful call above wrote (4, 0); without this reset the check below could not tell
    // whether the three failing calls left out untouched.
    out = s_point(9.0, 9.0);
    EXPECT_FALSE(ab->GetCommonEndPoint(*ba, out));  // both ends shared
    EXPECT_FALSE(ab->GetCommonEndPoint(*ab, out));
    EXPECT_FALSE(ab->GetCommonEndPoint(*dc, out));
    EXPECT_TRUE(Near(out, s_point(9.0, 9.0)));
    EXPECT_FALSE(ab->IntersectWith(*dc, out));  // parallel, no shared end
    EXPECT_TRUE(Near(out, s_point(9.0, 9.0)));
    // Meeting at a common end: the end itself.
    EXPECT_TRUE(bc->IntersectWith(*ab, out));
    // Zero tolerance, because the shared vertex must come back as it is and not as a computed
    // crossing that may be rounded.
    EXPECT_TRUE(Near(out, s_point(4.0, 0.0), 0.0));
    // Lines that cross: the meeting point.
    const auto ac = fig.Segment(a, c), bd = fig.Segment(b, d);
    EXPECT_TRUE(ac->IntersectWith(*bd, out));
    // The diagonals halve each other: (4 / 2, 3 / 2).
    EXPECT_TRUE(Near(out, s_point(2.0, 1.5)));
    // The line y = x meets ab at a's place, yet it has no ends of its own, so this is not the case
    // of a common end.
    const auto diagonal = fig.Line(1, -1, 0);
    EXPECT_TRUE(diagonal->IntersectWith(*ab, out));
    EXPECT_TRUE(Near(out, s_point(0.0, 0.0)));
}

TEST(LineItems, SegmentAndVectorEnds)
{
    ItemFigure fig;
    const auto a = fig.Point(1, 1), b = fig.Point(3, 2), c = fig.Point(0, 5);
    const auto vector = fig.Vector(a, b);
    const auto segment = fig.Segment(a, b);
    // The order of the ends does not matter, not even for a vector, which has a direction.
    EXPECT_TRUE(vector->HasEndPoints(b->GetEngineObject(), a->GetEngineObject()));
    EXPECT_TRUE(vector->HasEndPoints(a->GetEngineObject(), b->GetEngineObject()));
    EXPECT_FALSE(vector->HasEndPoints(a->GetEngineObject(), c->GetEngineObject()));
    EXPECT_FALSE(vector->HasEndPoints(a->GetEngineObject(), segment->GetEngineObject()));  // not a point
    EXPECT_TRUE(segment->HasSameEndPointsAs(*fig.Segment(b, a)));
    EXPECT_FALSE(segment->HasSameEndPointsAs(*vector));  // a vector is no segment
    EXPECT_FALSE(segment->HasSameEndPointsAs(*fig.Segment(a, c)));
    s_point p1, p2;
    // Here the order does count: point 1 is the start a and point 2 the tip b.
    ASSERT_TRUE(vector->GetPoint1Position(p1) && vector->GetPoint2Position(p2));
    EXPECT_TRUE(Near(p1, s_point(1.0, 1.0)) && Near(p2, s_point(3.0, 2.0)));
    EXPECT_EQ(vector->GetDisplayKind(), 32);
    EXPECT_EQ(segment->GetDisplayKind(), 1);
    // A segment item on a vector object has no ends, and the reverse.
    EXPECT_EQ(vxLineSegment(vector->GetEngineObject()).GetFirstVertex().Get(), nullptr);
    EXPECT_EQ(vxVector(segment->GetEngineObject()).GetFirstVertex().Get(), nullptr);
    // Attaching checks the kind of object as well: a segment item refuses a vector's object and
    // reports it by false.
    EXPECT_FALSE(vxLineSegment(SCGObject()).AttachEngineObject(vector->GetEngineObject()));
}

TEST(LineItems, InfiniteLinesOnOneLineAreDuplicates)
{
    struct Case {
        double a, b, c;
        bool duplicate;
    };
    // An equation may be scaled without moving its line: -y + 2 = 0 and 3y - 6 = 0 are both y = 2.
    // The last row is y = 2 - 1e-6 x, which still passes through (0, 2), so only the direction
    // tells it apart.
    const Case cases[] = {
        {0, 1, -2, true},          // the same line
        {0, -1, 2, true},          // opposite normal
        {0, 3, -6, true},          // a normal of another length
        {0, 1, -2 - 1e-6, false},  // parallel, 1e-6 apart
        {1e-6, 1, -2, false},      // turned
    };
    for (const Case& c : cases) {
        ItemFigure fig;
        const auto line = fig.Line(0, 1, -2), other = fig.Line(c.a, c.b, c.c);
        EXPECT_EQ(line->IsSameAs(other), c.duplicate) << c.a << " " << c.b << " " << c.c;
        EXPECT_FALSE(line->IsSameAs(line));
    }
}

TEST(LineItems, AxesKeepTheirNameAndMasks)
{
    ItemFigure fig;
    // To the engine this is an ordinary line, y = 0; the type name, kind and category of an axis
    // come from the item class.
    vxLineAxis axis(fig.f.AddLine(SymScalar::ConstructInt(0), SymScalar::ConstructInt(1), SymScalar::ConstructInt(0)),
                    1);
    EXPECT_EQ(axis.GetTypeName(), "axis line");
    EXPECT_EQ(axis.GetDisplayKind(), 11);
    EXPECT_EQ(axis.GetCategory(), 13);
    std::uint64_t added = 0, kept = 0;
    axis.GetDisplayPropertyMasks(added, kept);
    // Equality, not a bit test: the axis units are the one property an axis adds.
    EXPECT_EQ(added, vxPropertyBit(vxDisplayProperties::kAxisUnitsBit));
    EXPECT_EQ(kept & vxPropertyBit(vxDisplayProperties::kVisibleBit), 0u);
    EXPECT_EQ(kept & vxPropertyBit(vxDisplayProperties::kShowArrowheadsBit), 0u);
    // No engine object is needed, since the masks belong to the kind of item and not to its
    // geometry.
    vxLineInfinite line{SCGObject()};
    line.GetDisplayPropertyMasks(added, kept);
    EXPECT_EQ(kept & vxDisplayProperties::kArrowPlacementGroup, 0u);
    EXPECT_NE(kept & vxPropertyBit(vxDisplayProperties::kShowArrowheadsBit), 0u);
}

// ---- circles and conics ----

TEST(CircleItems, PositionAxesAndVertices)
{
    ItemFigure fig;
    // The radius point is (3, 4) away from the centre, so the radius is 5.
    const auto c = fig.Point(1, 1), r = fig.Point(4, 5);
    const auto circle = fig.Circle(c, r);
    s_point position;
    ASSERT_TRUE(circle->GetPosition(position));
    // The position is the rim point opposite the radius point: (1, 1) - (3, 4) = (-2, -3).
    EXPECT_TRUE(Near(position, s_point(-2.0, -3.0)));
    s_vector centre, axis1, axis2;
    ASSERT_TRUE(circle->GetCurveFrame(centre, axis1, axis2));
    EXPECT_TRUE(Near(centre, s_point(1.0, 1.0)) && Near(axis1, s_vector(5.0, 0.0)) && Near(axis2, s_vector(0.0, 5.0)));
    EXPECT_NEAR(axis1.x.value, circle->GetEngineObject()->as_circle().radius.value, 1e-12);
    EXPECT_TRUE(circle->HasCentreAndRadiusPoint(c->GetEngineObject(), r->GetEngineObject()));
    // The order matters: swapped points would describe another circle, of the same radius around
    // (4, 5).
    EXPECT_FALSE(circle->HasCentreAndRadiusPoint(r->GetEngineObject(), c->GetEngineObject()));
    // Until anchorSet is true the anchor is the circle's position.
    EXPECT_TRUE(circle->GetAnchorPosition(position));
    EXPECT_TRUE(Near(position, s_point(-2.0, -3.0)));
    // (6, 1) is on the rim, 5 to the right of the centre. Both fields have to be set, the flag
    // being what brings the stored point into use.
    circle->anchor = s_point(6.0, 1.0);
    circle->anchorSet = true;
    EXPECT_TRUE(circle->GetAnchorPosition(position) && Near(position, s_point(6.0, 1.0)));
    EXPECT_EQ(circle->GetDisplayKind(), 29);
    EXPECT_EQ(circle->GetSecondaryCategory(), 6);

    // Without an engine circle (or with another object): nothing.
    for (const SCGObject& object : {SCGObject(), c->GetEngineObject()}) {
        // The second object is a live point, so a test for null alone would not be enough: the
        // item has to check the object's type too.
        vxCircle none(object);
        EXPECT_FALSE(none.GetPosition(position));
        EXPECT_FALSE(none.GetCurveFrame(centre, axis1, axis2));
        EXPECT_EQ(none.GetRadiusVertex().Get(), nullptr);
        EXPECT_TRUE(Near(none.GetCenter(), s_point(0.0, 0.0)));
    }
}

// Sets the engine conic's numeric value as a degenerate or broken solve
// would leave it.
void SetNumericConic(const vxConic& conic, const s_ellipse& value)
{
    // The cast is unchecked, so the item must hold a live conic object. Only the numeric value is
    // replaced; the points that define the conic stay as they were.
    static_cast<gellipse*>(conic.GetEngineObject().Get())->conic = value;
}

TEST(ConicItems, KindPositionAndReferencePointFollowTheType)
{
    ItemFigure fig;
    // The foci are 4 apart. The distances of p from them are about 5.02 and 1.12, a difference of
    // 3.91 and so below 4, which a hyperbola through p requires.
    const auto a = fig.Point(-2, 0), b = fig.Point(2, 0), c = fig.Point(0, 1), p = fig.Point(3, 0.5);
    const auto ellipse = fig.Conic(a, b, c, 0), hyperbola = fig.Conic(a, b, p, 1), parabola = fig.Conic(a, b, a, 0);
    struct Case {
        std::shared_ptr<vxConic> conic;
        int type, kind;
        bool hasPosition, hasReference;
    };
    // The display kinds do not run in the order of the types: types 0, 1, 2 give kinds 26, 28, 27.
    for (const Case& k : {Case{ellipse, 0, 26, true, true}, Case{hyperbola, 1, 28, true, true},
                          Case{parabola, 2, 27, false, true}}) {
        // Must hold before the next line, which follows the pointer without a check.
        ASSERT_TRUE(k.conic->GetEngineObject().Get());
        const s_ellipse& e = static_cast<const gellipse*>(k.conic->GetEngineObject().Get())->GetEllipse();
        EXPECT_EQ(k.conic->GetConicType(), k.type);
        EXPECT_EQ(k.conic->GetStoredConicType(), k.type);
        EXPECT_EQ(k.conic->GetDisplayKind(), k.kind);
        s_point position, reference;
        // For a parabola this returns false but still writes a point, the midpoint that is
        // compared further down; a false answer here does not mean an untouched argument.
        EXPECT_EQ(k.conic->GetPosition(position), k.hasPosition);
        EXPECT_EQ(k.conic->GetAnchorPosition(reference), k.hasReference);
        s_vector centre, axis1, axis2;
        ASSERT_TRUE(k.conic->GetCurveFrame(centre, axis1, axis2));
        EXPECT_TRUE(Near(centre, e.GetCenter(), 0.0));
        if (k.type == 2) {
            EXPECT_TRUE(Near(reference, e.GetCenter(), 0.0));
            EXPECT_TRUE(Near(axis2, e.GetFirstAxisEnd() - e.GetCenter(), 0.0));
            EXPECT_TRUE(Near(position, MidpointOfPoints(e.GetFirstAxisEnd(), e.GetCenter()), 0.0));
        } else {
            EXPECT_TRUE(Near(position, e.GetCenter(), 0.0));
            s_vector first, second;
            e.GetAxisVectors(first, second);
            EXPECT_TRUE(Near(axis1, first, 0.0) && Near(axis2, second, 0.0));
            EXPECT_TRUE(Near(reference, e.GetCenter() - second, 0.0));
        }
    }
    EXPECT_TRUE(ellipse->HasDefiningPoints(a->GetEngineObject(), b->GetEngineObject(), c->GetEngineObject()));
    // Swapped foci give the same ellipse but are refused: the points are compared slot by slot.
    EXPECT_FALSE(ellipse->HasDefiningPoints(b->GetEngineObject(), a->GetEngineObject(), c->GetEngineObject()));
    EXPECT_FALSE(parabola->HasDefiningPoints(a->GetEngineObject(), b->GetEngineObject(), b->GetEngineObject()));
    // The focus comes first and the vertex second, the reverse of the order in which the parabola
    // was built.
    EXPECT_TRUE(parabola->HasParabolaPoints(b->GetEngineObject(), a->GetEngineObject()));
    EXPECT_FALSE(ellipse->HasParabolaPoints(b->GetEngineObject(), a->GetEngineObject()));
    EXPECT_TRUE(Near(ellipse->GetVertex3Position(), s_point(0.0, 1.0)));

    // A line pair: the centre as position, no reference point, kind 1.
    SetNumericConic(*hyperbola, s_ellipse::ConstructFromCoefficients(1, -1, 0, 0, 0, 0));
    // The item is still the one built as a hyperbola; its type is read from the engine's present
    // numeric value.
    ASSERT_EQ(hyperbola->GetConicType(), 3);
    EXPECT_EQ(hyperbola->GetDisplayKind(), 1);
    s_point out;
    EXPECT_TRUE(hyperbola->GetPosition(out));
    EXPECT_FALSE(hyperbola->GetAnchorPosition(out));
    // A type outside 0 to 4: 5, kind 1, no position.
    s_ellipse broken = s_ellipse::Construct();
    broken.type = 7;
    SetNumericConic(*hyperbola, broken);
    EXPECT_EQ(hyperbola->GetConicType(), 5);
    EXPECT_EQ(hyperbola->GetDisplayKind(), 1);
    EXPECT_FALSE(hyperbola->GetPosition(out));
    EXPECT_EQ(vxConic(SCGObject()).GetConicType(), 5);
    EXPECT_EQ(vxConic(SCGObject()).GetStoredConicType(), 5);
}

TEST(ConicItems, OnlyAnEllipseHasABoundingRegion)
{
    ItemFigure fig;
    // The foci lie on a slanted line, so the box cannot be read off the lengths of the axes.
    const auto a = fig.Point(-3, 1), b = fig.Point(3, 5), c = fig.Point(0, 6), p = fig.Point(5, 3);
    const auto ellipse = fig.Conic(a, b, c, 0);
    const s_region box = ellipse->GetBoundingRegion();
    ASSERT_EQ(box.state, 1);
    // Every point of the ellipse lies in the box.
    const s_ellipse& e = static_cast<const gellipse*>(ellipse->GetEngineObject().Get())->GetEllipse();
    // 64 steps of pi / 32 make one full turn. The slack of 1e-9 allows for rounding where the
    // curve touches the box. This proves that the box contains the ellipse, not that it is tight.
    for (int i = 0; i < 64; ++i) {
        int status = 0;
        const s_point q = e.PointAt(SCReal(i * M_PI / 32), status);
        EXPECT_TRUE(q.x.value >= box.xmin.value - 1e-9 && q.x.value <= box.xmax.value + 1e-9 &&
                    q.y.value >= box.ymin.value - 1e-9 && q.y.value <= box.ymax.value + 1e-9)
            << Text(q);
    }
    // Hyperbolas and parabolas run to infinity, so their region stays in state 0, where the
    // ellipse had state 1.
    EXPECT_EQ(fig.Conic(a, b, p, 1)->GetBoundingRegion().state, 0);
    EXPECT_EQ(fig.Conic(a, b, a, 0)->GetBoundingRegion().state, 0);
}

} // namespace

// The symbolic part of points, circles, lines, segments and vectors: what it
// stores, how it reads back, and its images under transformations compared
// with the numeric geometry on the same numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "TestSeed.h"
#include "SymbolicTestSupport.h"
#include "engine/symgeom/SymBaseVector.h"
#include "numeric/transform.h"

namespace {

// The point lies on the line, within 1e-9 relative to its size.
bool OnLine(const s_vector& p, const s_line& l)
{
    return std::fabs(LineEquationValue(p, l).value) <= 1e-9 * std::fmax(1.0, std::fabs(p.x.value) + std::fabs(p.y.value));
}

struct ObjectPartTest : ::testing::Test {
    SymbolicEngine s;
};

TEST_F(ObjectPartTest, CircleReadings)
{
    const SymScalar r = Var(u"r", 1.5);
    PartCircle circle(s.Context(), SymCircle(Int(1), Int(2), r));
    const SymScalar area = circle.GetSymArea();
    const SymScalar circumference = circle.GetSymCircumference();
    EXPECT_EQ(Utf8(area.ToLinearText()), Utf8(SymMultiply(SymPi(), SymPower(r, Int(2))).ToLinearText()));
    EXPECT_EQ(Utf8(circumference.ToLinearText()),
              Utf8(SymMultiply(SymMultiply(Int(2), SymPi()), r).ToLinearText()));
    EXPECT_DOUBLE_EQ(area.GetValue().value, SCReal::Pi * 2.25);
    EXPECT_DOUBLE_EQ(circumference.GetValue().value, SCReal::TwoPi * 1.5);
    // A placed circle holds kind 1 and reads the same.
    EXPECT_EQ(circle.GetKind(), 0);
    circle.SetSize(r, 1);
    EXPECT_EQ(circle.GetKind(), 1);
    EXPECT_EQ(Utf8(circle.GetSymArea().ToLinearText()), Utf8(area.ToLinearText()));
}

TEST_F(ObjectPartTest, ValueTypesAndRepresentations)
{
    auto* p = new PartPoint(s.Context(), SymPoint(Int(0), Int(0)));
    auto* q = new PartPoint(s.Context(), SymPoint(Int(2), Int(0)));
    SCGObject hold(new PartSegment(s.Context(), p, q));
    auto* segment = static_cast<PartSegment*>(hold.Get());
    EXPECT_EQ(segment->GetValueType(), SymBasicGeomObj::LineValue);
    EXPECT_EQ(p->GetValueType(), SymBasicGeomObj::PointValue);

    // A vector value turns the part to type 14 and keeps its representation.
    const SymScalar theta = Var(u"t", 0.5);
    segment->SetFromVector(SymVector::ConstructAdopt(std::make_unique<SymPolarVector>(Int(3), theta)));
    EXPECT_EQ(segment->GetValueType(), SymBasicGeomObj::VectorValue);
    EXPECT_EQ(segment->GetSymVector().GetRepresentation().GetKind(), SymVectorRepresentation::Polar);
    EXPECT_TRUE(segment->GetSymVector().GetAngle().Equals(theta));

    // A line from a unit polar normal reads back the same normal and offset.
    const SymScalar c = Var(u"c", -1.0);
    segment->SetFromLine(SymLine(SymVector::ConstructAdopt(std::make_unique<SymPolarVector>(Int(1), theta)), c));
    const SymLine line = segment->GetSymLine();
    EXPECT_EQ(line.GetNormal().GetRepresentation().GetKind(), SymVectorRepresentation::Polar);
    EXPECT_TRUE(line.GetNormal().GetAngle().Equals(theta));
    EXPECT_TRUE(line.GetOffset().Equals(c));

    // The curve parameter: untouched by a point, copied by Assign; 0 when new.
    EXPECT_TRUE(p->GetCurveParameter().IsExactZero());
    p->SetCurveParameter(theta);
    p->SetFromPoint(SymPoint(Int(5), Int(6)));
    EXPECT_TRUE(p->GetCurveParameter().Equals(theta));
    q->Assign(*p);
    EXPECT_TRUE(q->GetCurveParameter().Equals(theta));
    EXPECT_TRUE(q->GetSymPoint().GetX().Equals(Int(5)));
    q->Assign(*q);
    EXPECT_TRUE(q->GetSymPoint().GetY().Equals(Int(6)));
}

TEST_F(ObjectPartTest, SegmentPointAtKeepsItsShape)
{
    const SymPoint pp(Var(u"a", 1.0), Var(u"b", 2.0));
    const SymPoint qp(Var(u"e", 4.0), Var(u"f", -2.0));
    auto* p = new PartPoint(s.Context(), pp);
    auto* q = new PartPoint(s.Context(), qp);
    SCGObject hold(new PartSegment(s.Context(), p, q));
    const SymScalar t = Var(u"t", 0.25);
    const SymPoint at = static_cast<PartSegment*>(hold.Get())->SymPointAt(t);
    // (t·Q + P) − t·P, component by component.
    const SymScalar expected = SymSubtract(SymAdd(SymMultiply(t, qp.GetX()), pp.GetX()), SymMultiply(t, pp.GetX()));
    EXPECT_EQ(Utf8(at.GetX().ToLinearText()), Utf8(expected.ToLinearText()));
    EXPECT_DOUBLE_EQ(at.GetX().GetValue().value, 1.75);
    EXPECT_DOUBLE_EQ(at.GetY().GetValue().value, 1.0);
}

TEST_F(ObjectPartTest, TransformIntoStoresTheImage)
{
    const SymScalar r = Var(u"r", 2.0);
    PartCircle circle(s.Context(), SymCircle(Int(1), Int(0), r));
    PartCircle image(s.Context(), SymCircle(Int(0), Int(0), Int(1)));
    const SymTransform dilation = MakeSymDilation(Int(3), SymVector(Int(0), Int(0)));
    circle.TransformInto(image, dilation, nullptr, 0);
    EXPECT_DOUBLE_EQ(image.GetSymRadius().GetValue().value, 6.0);
    EXPECT_DOUBLE_EQ(image.GetSymPoint().GetX().GetValue().value, 3.0);
    EXPECT_EQ(circle.GetKind(), 0);  // the source is untouched

    // A negative factor still gives a positive radius: |k| r.
    PartCircle flipped(s.Context(), SymCircle(Int(1), Int(0), r));
    flipped.ApplySymTransform(MakeSymDilation(Int(-2), SymVector(Int(0), Int(0))));
    EXPECT_DOUBLE_EQ(flipped.GetSymRadius().GetValue().value, 4.0);
    EXPECT_DOUBLE_EQ(flipped.GetSymPoint().GetX().GetValue().value, -2.0);

    // With the inverse flag, the inverse; mode -1 stores the reversed line.
    int flag = 1;
    circle.TransformInto(image, dilation, &flag, 0);
    EXPECT_DOUBLE_EQ(image.GetSymRadius().GetValue().value, 2.0 / 3.0);
    PartLine line(s.Context(), SymLine::ConstructABC(Int(0), Int(1), Int(-2), false));
    PartLine reversed(s.Context(), SymLine());
    line.TransformInto(reversed, SymTransform(), nullptr, -1);
    EXPECT_DOUBLE_EQ(reversed.GetSymLine().GetOffset().GetValue().value, 2.0);
    EXPECT_DOUBLE_EQ(reversed.GetSymLine().GetNormalY().GetValue().value, -1.0);
}

// Exact random objects moved by random transforms answer what the numeric
// geometry gives on the same numbers.
TEST_F(ObjectPartTest, TransformedPartsMatchTheNumericGeometry)
{
    const unsigned seed = TestSeed(49902u);
    std::printf("seed %u\n", seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> numerator(-40, 40), denominator(1, 7);
    auto exact = [&]() { return SymDivide(Int(numerator(rng)), Int(denominator(rng))); };

    for (int round = 0; round < 200; ++round) {
        // The transform, symbolic and numeric from the same numbers.
        const SymScalar px = exact(), py = exact(), k = exact();
        const s_vector centre(px.GetValue(), py.GetValue());
        SymTransform st;
        transform nt;
        const unsigned kind = rng() % 4;
        SCOPED_TRACE("transform kind " + std::to_string(kind));
        switch (kind) {
        case 0:
            st = MakeSymRotation(k, SymVector(px, py));
            nt = RotationAboutPoint(k.GetValue(), centre);
            break;
        case 1: {
            const SymScalar factor = IsNearZero(k) ? Int(2) : k;
            st = MakeSymDilation(factor, SymVector(px, py));
            nt = DilationAboutPoint(factor.GetValue(), centre);
            break;
        }
        case 2:
            st = MakeSymTranslation(SymVector(px, py));
            nt = TranslationTransform(centre);
            break;
        default: {
            const SymScalar a = exact(), b = IsNearZero(k) ? Int(1) : k, c = exact();
            st = MakeSymReflection(SymLine::ConstructABC(a, b, c, false));
            // The numeric reflection takes a unit normal.
            s_line mirror(s_vector(a.GetValue(), b.GetValue()), c.GetValue());
            mirror.Normalize();
            nt = ReflectionTransform(mirror);
            break;
        }
        }

        // A point.
        PartPoint point(s.Context(), SymPoint(exact(), exact()));
        const s_point p0 = point.GetSymPoint().ToNumericPoint();
        point.ApplySymTransform(st);
        const s_point p1 = TransformPoint(nt, p0);
        EXPECT_TRUE(Near(point.GetSymPoint().GetX().GetValue().value, p1.x.value));
        EXPECT_TRUE(Near(point.GetSymPoint().GetY().GetValue().value, p1.y.value));
        EXPECT_TRUE(Near(point.SymPointAt(exact()).GetX().GetValue().value, p1.x.value));

        // A circle: centre, radius, area and its point at t.
        const SymScalar radius = SymAdd(SymAbs(exact()), Int(1));
        PartCircle circle(s.Context(), SymCircle(exact(), exact(), radius));
        const s_circle c0 = circle.GetSymCircle().ToNumericCircle();
        circle.ApplySymTransform(st);
        const s_circle c1 = TransformCircle(nt, c0);
        EXPECT_EQ(circle.GetKind(), 1);
        EXPECT_TRUE(Near(circle.GetSymPoint().GetX().GetValue().value, c1.center.x.value));
        EXPECT_TRUE(Near(circle.GetSymPoint().GetY().GetValue().value, c1.center.y.value));
        EXPECT_TRUE(Near(circle.GetSymRadius().GetValue().value, c1.radius.value));
        EXPECT_TRUE(Near(circle.GetSymArea().GetValue().value, SCReal::Pi * c1.radius.value * c1.radius.value));
        const SymScalar t = exact();
        const double tv = t.GetValue().value;
        const SymPoint on = circle.SymPointAt(t);
        EXPECT_TRUE(Near(on.GetX().GetValue().value, c1.center.x.value + c1.radius.value * std::cos(tv)));
        EXPECT_TRUE(Near(on.GetY().GetValue().value, c1.center.y.value + c1.radius.value * std::sin(tv)));

        // A line: the images of two of its points lie on the image line, and
        // its point at t lies on it too.
        const SymScalar la = exact(), lb = IsNearZero(k) ? Int(3) : k;
        PartLine line(s.Context(), SymLine::ConstructABC(la, lb, exact(), false));
        const s_line l0 = line.GetSymLine().ToNumericLine();
        const s_vector foot = l0.GetFootFromOrigin();
        const s_vector along(-l0.normal.y.value, l0.normal.x.value);
        line.ApplySymTransform(st);
        const s_line l1 = line.GetSymLine().ToNumericLine();
        for (const s_vector& q : {foot, s_vector::Sum(foot, along)})
            EXPECT_TRUE(OnLine(TransformPoint(nt, q), l1));
        EXPECT_TRUE(OnLine(line.SymPointAt(t).ToNumericVector(), l1));
    }
}

}  // namespace

// Random rational figures at the scales 1e-3, 1 and 1e3, near the origin
// and a thousand units away from it: points, lines, circles, transforms and
// conics, each built once from exact numbers and once from variables holding
// the same values. Every result agrees with the numeric geometry of the same
// values within 1e-9 of the figure's size, and the results the figure fixes
// as rationals (a conic's centre, vertex and semi-axes, the gap of touching
// circles, a rotated point) simplify to those rationals.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>

#include "SymGeomTestSupport.h"
#include "TestSolvingContext.h"
#include "engine/symgeom/SymCircle.h"
#include "engine/symgeom/SymDistances.h"
#include "engine/symgeom/SymEllipse.h"
#include "engine/symgeom/SymLine.h"
#include "engine/symgeom/SymTransform.h"
#include "numeric/LinePlacement.h"
#include "numeric/s_circle.h"
#include "numeric/s_ellipse.h"
#include "numeric/transform.h"

namespace {

constexpr std::uint32_t kSeed = 37103;
constexpr int kTrials = 60;
constexpr double kPi = 3.141592653589793;

// Exact unit directions (x, y) / r.
constexpr int kTriples[][3] = {{3, 4, 5}, {5, 12, 13}, {8, 15, 17}, {1, 0, 1}, {0, 1, 1}, {7, 24, 25}, {20, 21, 29}};

// The integers that fix one random figure; built twice from them.
struct Plan {
    int exponent;  // unit 10^exponent
    bool far;      // moved by (1000, -700) units
    std::array<std::array<int, 2>, 6> coordinates;  // p / q in units
    std::array<int, 4> lengths;                     // q..40 q over q, in units
    std::array<int, 4> denominators;
    int triple, tripleSigns, circleKind, conicType, transformKind, ratio;
};

Plan RandomPlan(std::mt19937& random)
{
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    Plan plan{};
    plan.exponent = 3 * pick(-1, 1);
    plan.far = pick(0, 1) == 1;
    for (auto& c : plan.coordinates)
        c = {pick(-40, 40), pick(1, 9)};
    for (std::size_t i = 0; i < 4; ++i) {
        plan.denominators[i] = pick(1, 9);
        plan.lengths[i] = pick(plan.denominators[i], 40 * plan.denominators[i]);
    }
    plan.triple = pick(0, 6);
    plan.tripleSigns = pick(0, 3);
    plan.circleKind = pick(0, 2);
    plan.conicType = pick(0, 2);
    plan.transformKind = pick(0, 3);
    plan.ratio = pick(2, 9) * (pick(0, 1) == 0 ? 1 : -1);
    return plan;
}

// The figure of a plan, from exact numbers or from variables.
struct Figure {
    SymScalar unit;
    SymPoint p, q, r;
    SymLine line;  // through p and q
    SymCircle c1, c2;
    SymTransform transform;
    SymPoint transformCentre;
    SymVector direction;  // the unit vector u of the plan
    SymEllipse conic;  // from the coefficients of a conic built from its axes
    // What the plan fixes exactly.
    SymPoint conicCentre, conicVertex;
    SymScalar a, b;
    bool touching = false;
};

class Builder {
public:
    Builder(const Plan& plan, bool variables, SolvingContext* context)
        : plan_(plan), numbers_(variables), context_(context)
    {
        unit_ = Ten(plan.exponent);
    }

    Figure Build()
    {
        Figure f;
        f.unit = unit_;
        f.p = Point(0);
        f.q = Point(1);
        f.r = Point(2);
        f.line = SymLine::ConstructNormalPoint(SymVector::Difference(f.q, f.p).Perpendicular(), f.p);

        const int* t = kTriples[plan_.triple];
        const SymVector u(Ratio((plan_.tripleSigns & 1) ? -t[0] : t[0], t[2]),
                          Ratio((plan_.tripleSigns & 2) ? -t[1] : t[1], t[2]));
        const SymPoint centre = Point(3);
        SymScalar r1 = Length(0), r2 = Length(1);
        if (Value(r1) < Value(r2))
            std::swap(r1, r2);
        f.c1 = SymCircle::ConstructCenterRadius(centre, numbers_(r1));
        if (plan_.circleKind == 0) {
            f.c2 = SymCircle::ConstructCenterRadius(Point(4), numbers_(r2));
        } else {
            // Touching from inside or from outside: the centres |r1 -+ r2| apart.
            const SymScalar e = plan_.circleKind == 1 ? SymSubtract(r1, r2) : SymAdd(r1, r2);
            f.c2 = SymCircle::ConstructCenterRadius(AsNumbers(SymVector::Sum(Point(3, false), ScalarTimesVector(e, u))),
                                                    numbers_(r2));
            f.touching = true;
        }

        f.transformCentre = Point(4);
        f.direction = u;
        f.transform = Transform(u, f.transformCentre);

        // The conic: centre, first semi-axis a along u, second b; its
        // coefficients, then the conic given by them.
        SymScalar a = Length(2), b = Length(3);
        if (plan_.conicType == SymEllipse::Ellipse && Value(a) <= Value(b))
            std::swap(a, b);
        if (plan_.conicType == SymEllipse::Ellipse && Value(a) == Value(b))
            a = SymAdd(a, unit_);
        const SymPoint c = Point(5, false);
        const SymPoint vertex(SymVector::Sum(c, ScalarTimesVector(a, u)));
        const SymScalar second = plan_.conicType == SymEllipse::Hyperbola ? SymNegate(SymMultiply(b, b))
                                                                            : SymMultiply(b, b);
        // A parabola: vertex c, focus at a along u.
        const SymEllipse geometric = plan_.conicType == SymEllipse::Parabola
                                         ? SymEllipse::ConstructParabola(nullptr, vertex, c)
                                         : SymEllipse::ConstructGeometry(nullptr, c, vertex, second, plan_.conicType);
        std::array<SymScalar, 6> k;
        geometric.GetRawCoefficients(k[0], k[1], k[2], k[3], k[4], k[5]);
        for (SymScalar& x : k)
            x = numbers_(x.Simplify());
        f.conic = SymEllipse::ConstructCoefficients(context_, k[0], k[1], k[2], k[3], k[4], k[5]);
        f.conicCentre = c;
        f.conicVertex = vertex;
        f.a = a;
        f.b = b;
        return f;
    }

private:
    SymScalar Coordinate(int i, int axis)
    {
        const auto& c = plan_.coordinates[static_cast<std::size_t>((i + axis) % 6)];
        const int p = axis == 0 ? c[0] : -c[0] / 2 + 3;
        SymScalar x = SymMultiply(Ratio(p, c[1]), unit_);
        if (plan_.far)
            x = SymAdd(x, SymMultiply(Int(axis == 0 ? 1000 : -700), unit_));
        return x;
    }

    // The i-th point of the plan, its coordinates as constants or variables
    // (or, for points only derived from, always exact).
    SymPoint Point(int i, bool asNumbers = true)
    {
        const SymPoint exact(Coordinate(i, 0), Coordinate(i, 1));
        return asNumbers ? AsNumbers(exact) : exact;
    }

    SymPoint AsNumbers(const SymVector& v) { return SymPoint(numbers_(v.GetX()), numbers_(v.GetY())); }

    SymScalar Length(int i)
    {
        const std::size_t k = static_cast<std::size_t>(i);
        return SymMultiply(Ratio(plan_.lengths[k], plan_.denominators[k]), unit_);
    }

    SymTransform Transform(const SymVector& u, const SymPoint& centre)
    {
        switch (plan_.transformKind) {
            case 0: {  // a rotation about the centre with the cosine and sine of u
                const SymTransform rotation = MakeSymRotationCosSin(numbers_(u.GetX()), numbers_(u.GetY()));
                return SymTransform::Compose(MakeSymTranslation(centre),
                                             SymTransform::Compose(rotation, MakeSymTranslation(centre.Negated())));
            }
            case 1: return MakeSymDilation(numbers_(Ratio(plan_.ratio, 3)), centre);
            case 2: return MakeSymReflection(SymLine::ConstructNormalPoint(u, centre), nullptr);
            default:
                return SymTransform::Compose(MakeSymTranslation(centre),
                                             MakeSymAxisScaling(numbers_(Ratio(plan_.ratio, 4)), numbers_(Ratio(3, 2))));
        }
    }

    const Plan& plan_;
    Numbers numbers_;
    SolvingContext* context_;
    SymScalar unit_;
};

s_vector N(const SymVector& v) { return s_vector(v.GetX().GetValue(), v.GetY().GetValue()); }

struct Checker {
    double size;  // of the figure: its unit times 40
    std::string what;

    ::testing::AssertionResult Near(double value, double expected, const char* name) const
    {
        if (std::abs(value - expected) <= 1e-9 * size)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << what << ": " << name << " " << value << ", expected " << expected
                                             << " (figure size " << size << ")";
    }

    ::testing::AssertionResult Near(const s_vector& v, const s_vector& expected, const char* name) const
    {
        ::testing::AssertionResult x = Near(v.x.value, expected.x.value, name);
        return x ? Near(v.y.value, expected.y.value, name) : x;
    }
};

// a - b simplifies to 0.
::testing::AssertionResult SimplifiesTo(const SymScalar& a, const SymScalar& b, const char* name)
{
    const SymScalar difference = SymSubtract(a, b).Simplify();
    if (difference.IsZero())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name << ": " << Utf8(a.Simplify()) << " is not " << Utf8(b.Simplify());
}

// The unordered pair of points equals the expected pair.
::testing::AssertionResult SamePair(const Checker& check, const s_vector& a, const s_vector& b, const s_vector& e1,
                                    const s_vector& e2, const char* name)
{
    if (check.Near(a, e1, name) && check.Near(b, e2, name))
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult crossed = check.Near(a, e2, name);
    return crossed ? check.Near(b, e1, name) : crossed;
}

// Type, centre, semi-axes (a parabola: its focus) and foci of the conic
// against the numeric conic of the values; the semi-axes are handed back.
void CompareWithNumeric(const Checker& check, SymEllipse conic, const std::array<SCReal, 6>& values, SymScalar& a,
                        SymScalar& b)
{
    const s_ellipse numeric =
        s_ellipse::ConstructFromCoefficients(values[0], values[1], values[2], values[3], values[4], values[5]);
    EXPECT_EQ(conic.GetConicType(), numeric.type) << check.what;
    EXPECT_TRUE(check.Near(N(conic.GetCenter()), numeric.GetCenter(), "centre"));
    if (numeric.type == s_ellipse::Parabola) {
        EXPECT_TRUE(check.Near(N(conic.GetVertexPoint()), numeric.GetFirstAxisEnd(), "focus"));
    } else {
        conic.GetSemiAxes(a, b);
        EXPECT_TRUE(check.Near(Value(a), (numeric.GetFirstAxisEnd() - numeric.GetCenter()).Length().value,
                               "first semi-axis"));
        EXPECT_TRUE(check.Near(std::abs(Value(b)), (numeric.GetCoVertex() - numeric.GetCenter()).Length().value,
                               "second semi-axis"));
    }
    s_point e1, e2;
    numeric.GetFoci(e1, e2);
    SymPoint f1, f2;
    conic.GetFociCached(f1, f2);
    EXPECT_TRUE(SamePair(check, N(f1), N(f2), e1, e2, "foci"));
}

void CheckFigure(const Plan& plan, Figure f, bool variables)
{
    const double unit = Value(f.unit);
    const Checker check{40 * unit, variables ? "from variables" : "from exact numbers"};
    SCOPED_TRACE(check.what);
    const s_vector p = N(f.p), q = N(f.q), r = N(f.r);

    // Points and the line through two of them.
    EXPECT_TRUE(check.Near(Value(SymDistanceBetweenPoints(f.p, f.q)), PointDistance(p, q).value, "distance"));
    s_line line = LineThroughPoints(p, q, s_line());
    line.Normalize();
    const s_line through = s_line::ConstructFromCoefficients(f.line.GetNormalX().GetValue(),
                                                             f.line.GetNormalY().GetValue(),
                                                             f.line.GetOffset().GetValue());
    const bool lineDefined = PointDistance(p, q).value > 1e-6 * unit;
    if (lineDefined) {
        EXPECT_TRUE(check.Near(Value(SymLineSignedDistance(f.r, f.line)), LineEquationValue(r, line).value,
                               "signed distance"));
        s_line unitThrough = through;
        unitThrough.Normalize();
        EXPECT_TRUE(check.Near(LineEquationValue(r, f.line.ToNumericLine()).value,
                               LineEquationValue(r, unitThrough).value, "drawn line"));
        // Signed angle from the normal of PQ to that of PR, in (-pi, pi].
        const SymLine other = SymLine::ConstructNormalPoint(SymVector::Difference(f.r, f.p).Perpendicular(), f.p);
        const s_vector n1 = through.normal;
        const s_vector n2(other.GetNormalX().GetValue(), other.GetNormalY().GetValue());
        if (n2.Length().value > 1e-6 * unit) {
            const double angle = Value(SymLinesSignedAngle(f.line, other));
            const double expected = std::atan2(s_vector::Cross(n1, n2).value, s_vector::Dot(n1, n2).value);
            EXPECT_GT(angle, -kPi);
            EXPECT_LE(angle, kPi);
            if (kPi - std::abs(expected) > 1e-9) {
                EXPECT_NEAR(angle, expected, 1e-9) << check.what << ": signed angle";
            }
        }
        const double normalAngle = Value(SymLineNormalAngle(f.line));
        EXPECT_GE(normalAngle, 0.0);
        EXPECT_LT(normalAngle, 2 * kPi);
        EXPECT_NEAR(std::remainder(normalAngle - LineNormalAngle(through).value, 2 * kPi), 0.0, 1e-9);
        EXPECT_TRUE(check.Near(Value(SymLineCircleDistance(f.line, f.c1)), CircleLineGap(line, f.c1.ToNumericCircle()).value,
                               "line to circle"));
    }

    // Circles.
    const s_circle c1(N(f.c1.GetCenter()), f.c1.GetRadius().GetValue());
    const s_circle c2(N(f.c2.GetCenter()), f.c2.GetRadius().GetValue());
    EXPECT_TRUE(check.Near(Value(SymPointCircleDistance(f.r, f.c1)),
                           std::abs(PointDistance(r, c1.center).value - c1.radius.value), "point to circle"));
    const SymScalar gap = SymCircleCircleDistance(f.c1, f.c2);
    if (f.touching) {
        EXPECT_TRUE(check.Near(Value(gap), 0.0, "touching circles"));
        if (!variables) {
            EXPECT_TRUE(SimplifiesTo(gap, Int(0), "touching circles"));
        }
    } else {
        EXPECT_TRUE(check.Near(Value(gap), CircleCircleGap(c1, c2).value, "circle to circle"));
    }
    SymCircle back;
    back.SetCoefficients(f.c1.GetCoefficientD(), f.c1.GetCoefficientE(), f.c1.GetCoefficientF());
    EXPECT_TRUE(check.Near(N(back.GetCenter()), c1.center, "circle from its coefficients"));
    EXPECT_TRUE(check.Near(Value(back.GetRadius()), c1.radius.value, "radius from the coefficients"));

    // The transform against its numeric twin, and the image of a point
    // against the map's definition.
    const s_vector c = N(f.transformCentre);
    const SymVector u = f.direction;
    const s_vector nu = N(u);
    transform numeric;
    SymVector image;  // of p, from the definition
    const SymVector d = SymVector::Difference(f.p, f.transformCentre);
    switch (plan.transformKind) {
        case 0:
            numeric = TransformMultiply(TranslationTransform(c),
                                        TransformMultiply(RotationFromCosSin(nu.x, nu.y), TranslationTransform(-c)));
            image = SymVector::Sum(f.transformCentre,
                                   SymVector(SymSubtract(SymMultiply(u.GetX(), d.GetX()), SymMultiply(u.GetY(), d.GetY())),
                                             SymAdd(SymMultiply(u.GetY(), d.GetX()), SymMultiply(u.GetX(), d.GetY()))));
            break;
        case 1:
            numeric = DilationAboutPoint(SCReal(plan.ratio / 3.0), c);
            image = SymVector::Sum(f.transformCentre, ScalarTimesVector(Ratio(plan.ratio, 3), d));
            break;
        case 2: {
            s_line mirror = s_line::ConstructFromCoefficients(nu.x, nu.y, -s_vector::Dot(nu, c));
            mirror.Normalize();
            numeric = ReflectionTransform(mirror);
            image = SymVector::Difference(f.p, ScalarTimesVector(SymMultiply(Int(2), SymVector::Dot(d, u)), u));
            break;
        }
        default:
            numeric = TransformMultiply(TranslationTransform(c), ScalingTransform(SCReal(plan.ratio / 4.0), SCReal(1.5)));
            image = SymVector::Sum(f.transformCentre, SymVector(SymMultiply(Ratio(plan.ratio, 4), f.p.GetX()),
                                                                SymMultiply(Ratio(3, 2), f.p.GetY())));
            break;
    }
    const SymPoint mapped = f.transform.ApplyToPoint(f.p);
    EXPECT_TRUE(check.Near(N(mapped), TransformPoint(numeric, p), "image of a point"));
    EXPECT_TRUE(check.Near(N(f.transform.Inverse().ApplyToPoint(mapped)), p, "inverse of the image"));
    if (!variables) {
        EXPECT_TRUE(SimplifiesTo(mapped.GetX(), image.GetX(), "image x"));
        EXPECT_TRUE(SimplifiesTo(mapped.GetY(), image.GetY(), "image y"));
    }

    // The conic from its coefficients against the numeric conic of their
    // values, and the numbers its axes fix.
    std::array<SymScalar, 6> k;
    f.conic.GetRawCoefficients(k[0], k[1], k[2], k[3], k[4], k[5]);
    std::array<SCReal, 6> values;
    for (std::size_t i = 0; i < 6; ++i)
        values[i] = k[i].GetValue();
    SymScalar a, b;
    CompareWithNumeric(check, f.conic, values, a, b);
    const bool axisParallel = kTriples[plan.triple][0] * kTriples[plan.triple][1] == 0;
    if (!variables) {
        EXPECT_TRUE(SimplifiesTo(f.conic.GetCenter().GetX(), f.conicCentre.GetX(), "centre x"));
        EXPECT_TRUE(SimplifiesTo(f.conic.GetCenter().GetY(), f.conicCentre.GetY(), "centre y"));
        // The semi-axes of a tilted conic, and its parabola's focus, are
        // rational too, but reach it through roots of large squares
        // (sqrt(x) sqrt(y) with x y a square) that the simplifier leaves
        // standing; those are compared by value.
        if (plan.conicType == SymEllipse::Parabola) {
            EXPECT_TRUE(check.Near(N(f.conic.GetVertexPoint()), N(f.conicVertex), "focus as built"));
            if (axisParallel) {
                EXPECT_TRUE(SimplifiesTo(f.conic.GetVertexPoint().GetX(), f.conicVertex.GetX(), "focus x"));
                EXPECT_TRUE(SimplifiesTo(f.conic.GetVertexPoint().GetY(), f.conicVertex.GetY(), "focus y"));
            }
        } else {
            if (axisParallel) {
                EXPECT_TRUE(SimplifiesTo(a, f.a, "first semi-axis"));
                EXPECT_TRUE(SimplifiesTo(SymAbs(b), f.b, "second semi-axis"));
            }
            EXPECT_TRUE(check.Near(Value(a), Value(f.a), "first semi-axis as built"));
            EXPECT_TRUE(check.Near(std::abs(Value(b)), Value(f.b), "second semi-axis as built"));
        }
    }

    // The conic's image under the transform against the numeric image of
    // its equation; the centre of a central conic, and the vertex of a
    // parabola under a similarity, is the image of the old one.
    SymEllipse moved = f.conic;
    moved.TransformBy(f.transform);
    quadratic_form form = quadratic_form::ConstructFromCoefficients(values[0], values[1], values[2], values[3],
                                                                    values[4], values[5]);
    form.TransformBy(numeric);
    const std::array<SCReal, 6> movedValues = {form.q[0][0], form.q[1][1], form.q[0][1],
                                               form.q[0][2], form.q[1][2], form.q[2][2]};
    const Checker scaled{check.size * std::max(1.0, std::abs(plan.ratio / 3.0)), check.what + ", image"};
    CompareWithNumeric(scaled, moved, movedValues, a, b);
    if (!variables && (plan.conicType != SymEllipse::Parabola || plan.transformKind != 3)) {
        const SymPoint centreImage = f.transform.ApplyToPoint(f.conicCentre);
        EXPECT_TRUE(SimplifiesTo(moved.GetCenter().GetX(), centreImage.GetX(), "image centre x"));
        EXPECT_TRUE(SimplifiesTo(moved.GetCenter().GetY(), centreImage.GetY(), "image centre y"));
    }
}

}  // namespace

TEST(SymGeometryScalePropertyTest, RandomRationalFiguresAgreeWithTheNumericGeometryAtEveryScale)
{
    std::printf("seed %u\n", kSeed);
    std::mt19937 random(kSeed);
    TestSolvingContext context;
    for (int trial = 0; trial < kTrials; ++trial) {
        const Plan plan = RandomPlan(random);
        SCOPED_TRACE(testing::Message() << "seed " << kSeed << " trial " << trial << ": unit 1e" << plan.exponent
                                        << (plan.far ? ", far from the origin" : ""));
        for (const bool variables : {false, true}) {
            Builder builder(plan, variables, variables ? &context : nullptr);
            CheckFigure(plan, builder.Build(), variables);
        }
    }
}

// The exact directions in which incidence and distance constraints act on an
// end, and the animation parameter on an exact line, read through the
// symbolic part of a figure object.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "../symgeom/SymGeomTestSupport.h"
#include "engine/graph/AnimationEdge.h"
#include "engine/graph/Edges.h"
#include "engine/graph/SymBasicGeomObj.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/Vertices.h"

namespace {

// A point vertex carrying an exact point; its numeric shape is given apart,
// so that a test can place it at the point's value for any variable values.
class ExactPoint : public gpoint, public SymBasicGeomObj {
public:
    ExactPoint(const SymPoint& p, const s_vector& at) : gpoint(at), point(p) {}
    explicit ExactPoint(const SymPoint& p) : ExactPoint(p, p.ToNumericVector()) {}
    const SymBasicGeomObj* AsSymBasicGeomObj() const override { return this; }
    SymPoint GetSymPoint() const override { return point; }
    SymLine GetSymLine() const override { return SymLine(); }
    SymPoint point;
};

// A line vertex carrying an exact line, numerically the same line with a
// unit normal.
class ExactLine : public gline, public SymBasicGeomObj {
public:
    ExactLine(const SymLine& l, const s_line& at) : gline(at), line(l) {}
    explicit ExactLine(const SymLine& l) : ExactLine(l, l.ToNumericLine()) {}
    const SymBasicGeomObj* AsSymBasicGeomObj() const override { return this; }
    SymPoint GetSymPoint() const override { return SymPoint(); }
    SymLine GetSymLine() const override { return line; }
    SymLine line;
};

SymPoint Pt(int x, int y) { return SymPoint(Int(x), Int(y)); }
SymLine Line(int a, int b, int c) { return SymLine::ConstructABC(Int(a), Int(b), Int(c), false); }

::testing::AssertionResult IsVector(const SymVector& v, double x, double y)
{
    if (std::abs(Value(v.GetX()) - x) < 1e-12 && std::abs(Value(v.GetY()) - y) < 1e-12)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << Value(v.GetX()) << ", " << Value(v.GetY()) << ") against (" << x
                                         << ", " << y << ")";
}

::testing::AssertionResult IsExactZero(const SymVector& v)
{
    if (v.GetX().IsExactZero() && v.GetY().IsExactZero())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << Utf8(v.GetX()) << ", " << Utf8(v.GetY()) << ") is not zero";
}

}  // namespace

TEST(SymbolicDirectionTest, IncidenceNormalIsTheLinesUnitNormalAtThePointEnd)
{
    ExactPoint p(Pt(7, 1));
    ExactLine l(Line(3, 4, -5));
    SymIncidence on(&p, &l);
    EXPECT_TRUE(IsVector(on.NormalAt(&p), 0.6, 0.8));
    // Exact, not only close: the normal is 3/5, 4/5.
    EXPECT_TRUE(on.NormalAt(&p).GetX().Simplify().Equals(SymDivide(Int(3), Int(5)).Simplify()));
    EXPECT_TRUE(IsExactZero(on.NormalAt(&l)));
    // The point end must be end1.
    SymIncidence reversed(&l, &p);
    EXPECT_TRUE(IsExactZero(reversed.NormalAt(&l)));
    EXPECT_TRUE(IsExactZero(reversed.NormalAt(&p)));
    // A line without a symbolic part has no exact normal; the numeric
    // normal is still there.
    gline plain(s_line(s_vector(0.0, 1.0), SCReal(-2.0)));
    SymIncidence onPlain(&p, &plain);
    EXPECT_TRUE(IsExactZero(onPlain.NormalAt(&p)));
    EXPECT_EQ(onPlain.gincidence::NormalAt(&p).y.value, 1.0);
    // A point at end2 is no line.
    ExactPoint q(Pt(0, 0));
    SymIncidence twoPoints(&p, &q);
    EXPECT_TRUE(IsExactZero(twoPoints.NormalAt(&p)));
}

TEST(SymbolicDirectionTest, IncidenceNormalIsNormalisedInItsOwnRepresentation)
{
    ExactPoint p(Pt(0, 0));
    // A polar normal of length 2 at pi/3 stays polar with length 1.
    ExactLine polar(SymLine(SymVector(std::make_unique<SymPolarVector>(Int(2), SymDivide(SymPi(), Int(3)))), Int(1)));
    const SymVector n = SymIncidence(&p, &polar).NormalAt(&p);
    EXPECT_EQ(n.GetRepresentation().GetKind(), SymVectorRepresentation::Polar);
    EXPECT_TRUE(IsInteger(n.GetLength(), 1));
    EXPECT_TRUE(IsVector(n, 0.5, std::sqrt(3.0) / 2));
    // A unit normal is already of length 1.
    const SymScalar theta = Var(u"theta", 0.3);
    ExactLine unit(SymLine::ConstructABC(SymCos(theta, false), SymSin(theta, false), Int(4), true));
    const SymVector u = SymIncidence(&p, &unit).NormalAt(&p);
    EXPECT_EQ(u.GetRepresentation().GetKind(), SymVectorRepresentation::Unit);
    EXPECT_TRUE(IsVector(u, std::cos(0.3), std::sin(0.3)));
}

TEST(SymbolicDirectionTest, DistanceDirectionFromTheOtherPointOrLine)
{
    ExactPoint p(Pt(4, 5)), q(Pt(1, 1));
    SymDistance between(&p, &q, Int(5), SCReal(5.0), true);
    EXPECT_TRUE(IsVector(between.DirectionAt(&p), 0.6, 0.8));
    EXPECT_TRUE(IsVector(between.DirectionAt(&q), -0.6, -0.8));
    // From a line: its unit normal, on either side of it.
    ExactLine l(Line(6, 8, -1));
    SymDistance fromLine(&p, &l, Int(3), SCReal(3.0), true);
    EXPECT_TRUE(IsVector(fromLine.DirectionAt(&p), 0.6, 0.8));
    ExactPoint below(Pt(-4, -5));
    SymDistance fromLineBelow(&l, &below, Int(3), SCReal(3.0), true);
    EXPECT_TRUE(IsVector(fromLineBelow.DirectionAt(&below), 0.6, 0.8));
    // No symbolic part at the far end, or no far end: zero.
    gpoint plain(s_vector(1.0, 1.0));
    SymDistance toPlain(&p, &plain, Int(5), SCReal(5.0), true);
    EXPECT_TRUE(IsExactZero(toPlain.DirectionAt(&p)));
    EXPECT_NEAR(toPlain.gdistance::DirectionAt(&p).x.value, 0.6, 1e-15);
    SymDistance oneEnded(&p, nullptr, Int(5), SCReal(5.0), true);
    EXPECT_TRUE(IsExactZero(oneEnded.DirectionAt(&p)));
    EXPECT_EQ(oneEnded.gdistance::DirectionAt(&p).Length().value, 0.0);
}

// On an exact line the measured parameter is that of the line's own
// parametrisation, foot + t (b, -a) with the normal (a, b) as given.
TEST(SymbolicDirectionTest, AnimationParameterOnAnExactLineUsesItsNormalsLength)
{
    const SymLine exact = SymLine::ConstructABC(Int(0), Int(2), Int(-2), false);
    ExactLine l(exact);
    ExactPoint p(Pt(3, 1));
    SymScalar t = Var(u"t", 0.0);
    SymAnimation a(&p, &l, t);
    EXPECT_NEAR(a.MeasureValue().value, 1.5, 1e-12);
    SymScalar x, y;
    exact.GetParametricEquations(SymScalar::ConstructReal(SCReal(1.5)), x, y);
    EXPECT_NEAR(Value(x), 3.0, 1e-12);
    EXPECT_NEAR(Value(y), 1.0, 1e-12);
    // A point already at the curve point of its parameter answers it as is.
    a.SetNumericValue(SCReal(3.0));
    EXPECT_EQ(a.MeasureValue().value, 3.0);
    // A numeric line keeps its unit parametrisation.
    gline plain(exact.ToNumericLine());
    SymAnimation onPlain(&p, &plain, Var(u"s", 0.0));
    EXPECT_NEAR(onPlain.MeasureValue().value, 3.0, 1e-12);
}

namespace {

constexpr std::uint32_t kSeed = 3015;
constexpr int kTrials = 200;

class RandomFigure : public RandomScalars {
public:
    using RandomScalars::RandomScalars;

    SymScalar Expression(int depth)
    {
        if (depth <= 0 || Pick(3) == 0)
            return Leaf();
        switch (Pick(4)) {
            case 0: return SymAdd(Expression(depth - 1), Expression(depth - 1));
            case 1: return SymMultiply(Expression(depth - 1), Expression(depth - 1));
            case 2: return SymSin(Expression(depth - 1), false);
            default: return SymSubtract(Expression(depth - 1), Expression(depth - 1));
        }
    }

    // Cartesian, unit or polar.
    SymVector Vector()
    {
        switch (Pick(3)) {
            case 0: return SymVector(Expression(2), Expression(2));
            case 1: {
                const SymScalar e = Expression(2);
                return SymVector(SymCos(e, false), SymSin(e, false), true);
            }
            default:
                return SymVector(
                    std::make_unique<SymPolarVector>(SymAdd(SymPower(Expression(2), Int(2)), Int(1)), Expression(2)));
        }
    }
};

struct At {
    const std::array<SymScalar, 3>& variables;
    std::array<SCReal, 3> values;
    double operator()(const SymScalar& s) const { return s.EvaluateAtMany(variables.data(), values.data(), 3).value; }
    s_vector operator()(const SymVector& v) const { return s_vector((*this)(v.GetX()), (*this)(v.GetY())); }
    s_line operator()(const SymLine& l) const
    {
        const s_vector n = (*this)(l.GetNormal());
        const SCReal k = n.Length().Reciprocal();
        return s_line(NumericVectorTimesScalar(n, k), SCRealMultiply(SCReal((*this)(l.GetOffset())), k));
    }
};

}  // namespace

// Exact points and lines at random values of their variables: the symbolic
// direction evaluated there is the numeric direction of the placed figure.
TEST(SymbolicDirectionTest, ExactDirectionsAgreeWithNumericAtRandomValues)
{
    RandomFigure random(kSeed);
    int checked = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE(testing::Message() << "seed " << kSeed << " trial " << trial);
        const SymPoint sp(random.Vector()), sq(random.Vector());
        const SymLine sl(random.Vector(), random.Expression(2));
        const At at{random.variables, random.Values()};
        const s_vector np = at(sp), nq = at(sq), nn = at(sl.GetNormal());
        // Directions between coincident points or from a vanishing normal
        // mean nothing.
        if (nn.Length().value < 1e-3 || s_vector::Difference(np, nq).Length().value < 1e-3)
            continue;
        ++checked;
        ExactPoint p(sp, np), q(sq, nq);
        ExactLine l(sl, at(sl));
        auto expectSame = [&](const SymVector& exact, const s_vector& numeric, const char* what) {
            EXPECT_NEAR(at(exact.GetX()), numeric.x.value, 1e-9) << what;
            EXPECT_NEAR(at(exact.GetY()), numeric.y.value, 1e-9) << what;
        };
        SymIncidence on(&p, &l);
        expectSame(on.NormalAt(&p), on.gincidence::NormalAt(&p), "incidence normal");
        SymDistance between(&p, &q, true);
        expectSame(between.DirectionAt(&p), between.gdistance::DirectionAt(&p), "from point at end1");
        expectSame(between.DirectionAt(&q), between.gdistance::DirectionAt(&q), "from point at end2");
        SymDistance fromLine(&l, &q, true);
        expectSame(fromLine.DirectionAt(&q), fromLine.gdistance::DirectionAt(&q), "from line");
    }
    std::printf("seed %u: %d of %d figures checked\n", kSeed, checked, kTrials);
    EXPECT_GT(checked, kTrials / 2);
}

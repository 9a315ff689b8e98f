// Parametric curves: points, tangents and images, the implicitisation steps,
// and implicit equations checked at random points of their curves.
#include "engine/symgeom/SymParametricCurveOperations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "symbolic/algebra/EvaluatingMorphers.h"
#include "symbolic/core/AlgebraCancel.h"
#include "symbolic/core/AlgebraException.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/SolveRValue.h"
#include "symbolic/nodes/SymScalarList.h"

using namespace SymParametricCurves;

namespace {

// Follows plane curves, given as two expressions in a parameter t, through points, tangents and
// images, and then through the elimination of t into an equation in X and Y. The single steps of
// that elimination are tested first, then Implicitize as a whole, and finally the same work
// started by a morpher on an expression node. An implicit equation is fixed only up to a factor,
// so results are compared by proportionality or by inserting points of the curve. The cancellation
// test alone changes shared state, the current cancel handler, and has to clear it again.
SymScalar Int(int n) { return SymScalar::ConstructInt(n); }
SymScalar Var(const char16_t* name, double value = 0.5) { return SymScalar::ConstructVariableText(name, SCReal(value)); }
std::string Utf8(const SymScalar& s) { return wide_string_detail::ToUtf8(s.ToLinearText()); }

::testing::AssertionResult ExactlyEqual(const SymScalar& a, const SymScalar& b)
{
    // The difference must simplify to the zero node itself; a value near zero is not enough. A
    // failure can thus also mean that Simplify did not get far enough, not only that the two
    // differ.
    const SymScalar difference = SymSubtract(a, b).Simplify();
    if (difference.IsZero())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Utf8(a) << " is not " << Utf8(b) << " (difference " << Utf8(difference)
                                         << ")";
}

// The value of e at X = x, Y = y (and t = t where it still occurs).
double ValueAt(const SymScalar& e, double x, double y)
{
    SymScalar s = e.SubstituteVariable(Var(u"X"), SymScalar::ConstructReal(SCReal(x)), true)
                      .SubstituteVariable(Var(u"Y"), SymScalar::ConstructReal(SCReal(y)), true);
    // The numbers are brought up to date after both substitutions, so that the value read next
    // belongs to the given x and y.
    s.ReevaluateNumeric();
    return s.GetValue().value;
}

// f and g agree up to one constant factor at a few points.
::testing::AssertionResult Proportional(const SymScalar& f, const SymScalar& g)
{
    // Several unrelated points are needed, because any two nonzero values at a single point are
    // proportional.
    const double points[][2] = {{0.3, 1.7}, {-1.2, 0.4}, {2.5, -0.9}, {0.8, 0.6}};
    double k = 0.0;
    for (const auto& p : points) {
        const double a = ValueAt(f, p[0], p[1]), b = ValueAt(g, p[0], p[1]);
        // The factor comes from the first point where f is not zero; as long as f vanishes, k
        // stays 0 and the next point sets it. For a polynomial and its negative k becomes -1.
        if (k == 0.0)
            k = a / b;
        // Written as a negated <= so that NaN counts as a failure. If g is 0 where f is not, k is
        // infinite and k * b is NaN.
        if (!(std::abs(a - k * b) <= 1e-9 * (1.0 + std::abs(a))))
            return ::testing::AssertionFailure() << Utf8(f) << " is not a multiple of " << Utf8(g);
    }
    return ::testing::AssertionSuccess();
}

SymScalar Parameter() { return Var(u"t", 0.5); }

}  // namespace

// ---------------------------------------------------------------------------
// points, tangents, images

TEST(SymParametricCurveTest, PointTangentAndImage)
{
    const SymScalar t = Parameter();
    const SymParametricCurve circle(SymCos(t, false), SymSin(t, false), t);
    const SymPoint p = PointAt(circle, Int(0));
    EXPECT_TRUE(ExactlyEqual(p.GetX(), Int(1)));
    EXPECT_TRUE(ExactlyEqual(p.GetY(), Int(0)));
    // -x + 1 = 0
    const SymLine tangent = TangentAt(circle, Int(0));
    EXPECT_TRUE(ExactlyEqual(tangent.GetNormalX(), Int(-1)));
    EXPECT_TRUE(ExactlyEqual(tangent.GetNormalY(), Int(0)));
    EXPECT_TRUE(ExactlyEqual(tangent.GetOffset(), Int(1)));

    // A cusp: x' and y' vanish, the zero normal is kept.
    const SymParametricCurve cusp(SymMultiply(t, t), SymPower(t, Int(3)), t);
    // Here x' = 2t and y' = 3t^2, both 0 at t = 0. No exception signals the missing direction, so
    // a caller has to test the normal before using the line.
    const SymLine flat = TangentAt(cusp, Int(0));
    EXPECT_TRUE(flat.GetNormalX().Simplify().IsZero());
    EXPECT_TRUE(flat.GetNormalY().Simplify().IsZero());

    // The image is formed by rewriting the two coordinate expressions; the parameter stays the
    // same, so equal t still means corresponding points.
    const SymParametricCurve moved = TransformedBy(circle, MakeSymTranslation(SymVector(Int(1), Int(2))));
    EXPECT_TRUE(ExactlyEqual(moved.xExpression, SymAdd(SymCos(t, false), Int(1))));
    EXPECT_TRUE(ExactlyEqual(moved.yExpression, SymAdd(SymSin(t, false), Int(2))));
    EXPECT_TRUE(moved.parameter.Equals(t));
}

// ---------------------------------------------------------------------------
// building blocks

TEST(SymParametricCurveStepsTest, SolveLinearParameter)
{
    const SymScalar t = Parameter(), X = Var(u"X"), Y = Var(u"Y"), a = Var(u"a", 2.0);
    SymScalar out;
    // X = 2t + 1 is solved for t = (X - 1) / 2, which is then put into Y = t^2.
    ASSERT_TRUE(SolveLinearParameter(X, SymAdd(SymMultiply(Int(2), t), Int(1)), Y, SymMultiply(t, t), t, out));
    ASSERT_EQ(out.GetTypeId(), NodeType::Equal);
    EXPECT_TRUE(out->GetFirstOperand().Equals(Y));
    const SymScalar half = SymDivide(SymSubtract(X, Int(1)), Int(2));
    EXPECT_TRUE(ExactlyEqual(out->GetSecondOperand(), SymMultiply(half, half)));

    // A marker value: the calls that fail must leave the output as it was.
    SymScalar untouched = Int(7);
    // The second pair, Y = t, could be solved, but only the first pair is tried. A caller that
    // wants both chances has to call again with the pairs exchanged.
    EXPECT_FALSE(SolveLinearParameter(X, SymMultiply(t, t), Y, t, t, untouched));
    EXPECT_FALSE(SolveLinearParameter(X, SymSin(t, false), Y, t, t, untouched));
    EXPECT_TRUE(untouched.Equals(Int(7)));
    // The factor of t may be a symbol: X = a t gives t = X / a, and the result is (X / a)^2.
    ASSERT_TRUE(SolveLinearParameter(X, SymMultiply(a, t), Y, SymMultiply(t, t), t, out));
    EXPECT_TRUE(ExactlyEqual(out->GetSecondOperand(), SymPower(SymDivide(X, a), Int(2))));
}

TEST(SymParametricCurveStepsTest, ReduceEliminateAndScan)
{
    const SymScalar t = Parameter(), X = Var(u"X"), Y = Var(u"Y");
    const SymScalar circle = SymSubtract(SymAdd(SymMultiply(X, X), SymMultiply(Y, Y)), Int(1));
    SymScalar repeated = SymMultiply(Int(3), SymPower(circle, Int(2)));
    // Expanding hides the square, so the reduction has to recover the repeated factor from the
    // plain polynomial 3(X^2 + Y^2 - 1)^2.
    repeated = repeated.Expand();
    const SymScalar reduced = ReduceImplicitEquation(repeated, X, Y);
    // The factor 3 and the repetition must go, but the sign of the result is left open, so both
    // are accepted.
    EXPECT_TRUE(ExactlyEqual(reduced, circle) || ExactlyEqual(reduced, SymNegate(circle))) << Utf8(reduced);

    // Both arguments are read as expressions equal to zero. X = t^2 and Y = t^3 share the power
    // t^6, which gives X^3 - Y^2 = 0.
    const SymScalar eliminated =
        EliminateParameter(SymSubtract(X, SymMultiply(t, t)), SymSubtract(Y, SymPower(t, Int(3))), t);
    EXPECT_FALSE(eliminated.Contains(t, true));
    EXPECT_TRUE(Proportional(eliminated, SymSubtract(SymPower(X, Int(3)), SymMultiply(Y, Y))));

    OrderedSymScalarSet roots;
    roots.InsertUnique(SymPower(t, SymScalar(RVRational::ConstructFromInts(1, 3))));
    // A cube root does not count as a radical here, while a square root and an absolute value do.
    // One such member is enough: the set still holds the cube root when the answer turns to true.
    EXPECT_FALSE(ScanForRadicals(roots));
    roots.InsertUnique(SymSqrt(t));
    EXPECT_TRUE(ScanForRadicals(roots));
    OrderedSymScalarSet absolute;
    absolute.InsertUnique(SymAbs(t));
    EXPECT_TRUE(ScanForRadicals(absolute));

    // sqrt(t): X^2 - t with the kernel t; t and sin t are two kernels.
    SymScalar e = SymSqrt(t);
    SymScalar k = t;
    // e and k are both input and output. e goes in as the coordinate expression sqrt(t) and comes
    // back as a polynomial that vanishes when X equals it; k comes back as the kernel that
    // polynomial is written in.
    ASSERT_TRUE(NormalizeCoordinateEquation(e, X, k));
    EXPECT_TRUE(k.Equals(t));
    EXPECT_TRUE(Proportional(e, SymSubtract(SymMultiply(X, X), t)));
    SymScalar mixed = SymAdd(t, SymSin(t, false));
    SymScalar k2 = t;
    EXPECT_FALSE(NormalizeCoordinateEquation(mixed, X, k2));
}

// ---------------------------------------------------------------------------
// implicitisation

TEST(SymParametricCurveImplicitTest, WorkedValues)
{
    const SymScalar t = Parameter(), X = Var(u"X"), Y = Var(u"Y");
    SymScalar out;
    // Dereferencing the unique_ptr gives an lvalue, and the temporary curve lives until the whole
    // statement is done.
    ASSERT_TRUE(Implicitize(*std::make_unique<SymParametricCurve>(SymCos(t, false), SymSin(t, false), t), out));
    EXPECT_TRUE(Proportional(out, SymSubtract(SymAdd(SymMultiply(X, X), SymMultiply(Y, Y)), Int(1)))) << Utf8(out);

    SymParametricCurve parabola(t, SymMultiply(t, t), t);
    ASSERT_TRUE(Implicitize(parabola, out));
    // The result comes in two shapes: a bare polynomial, to be read as equal to zero, as here, or
    // an Equal node, as for the sine below. Callers must check the type before taking operands.
    EXPECT_NE(out.GetTypeId(), NodeType::Equal);
    EXPECT_TRUE(Proportional(out, SymSubtract(Y, SymMultiply(X, X)))) << Utf8(out);

    SymParametricCurve wave(t, SymSin(t, false), t);
    ASSERT_TRUE(Implicitize(wave, out));
    // Y = sin X is not polynomial; with x = t the parameter is simply replaced by X, and the
    // equation arrives solved for Y.
    ASSERT_EQ(out.GetTypeId(), NodeType::Equal);
    EXPECT_TRUE(out->GetFirstOperand().Equals(Y));
    EXPECT_TRUE(out->GetSecondOperand().Equals(SymSin(X, false))) << Utf8(out);

    SymParametricCurve tangled(SymAdd(t, SymSin(t, false)), SymAdd(SymMultiply(t, t), SymCos(t, false)), t);
    SymScalar untouched = Int(5);
    // t occurs both bare and inside sine and cosine, so no single kernel covers it. This is
    // reported by false, without an exception and without touching the output.
    EXPECT_FALSE(Implicitize(tangled, untouched));
    EXPECT_TRUE(untouched.Equals(Int(5)));
}

namespace {

// The coordinates are stored as functions of the parameter, so the same row can build the symbolic
// curve and supply the points to test it with.
struct CurveCase {
    const char* name;
    std::function<SymScalar(const SymScalar&)> x;
    std::function<SymScalar(const SymScalar&)> y;
};

// Keeps the fraction a quotient of two integers, where 0.5 as a double would bring a
// floating-point number into the elimination.
SymScalar R(int p, int q) { return SymDivide(Int(p), Int(q)); }

// The rows cover trigonometric, polynomial, rational, radical and hyperbolic coordinates. A new
// row must be defined on the whole parameter range sampled below, 0.05 to 2.5; the square root,
// for instance, relies on t being positive.
const CurveCase kCurves[] = {
    {"circle", [](const SymScalar& t) { return SymCos(t, false); },
     [](const SymScalar& t) { return SymSin(t, false); }},
    {"ellipse", [](const SymScalar& t) { return SymAdd(Int(1), SymMultiply(Int(2), SymCos(t, false))); },
     [](const SymScalar& t) { return SymSubtract(SymMultiply(Int(3), SymSin(t, false)), Int(2)); }},
    {"cardioid",
     [](const SymScalar& t) {
         return SymMultiply(SymSubtract(Int(1), SymCos(t, false)), SymCos(t, false));
     },
     [](const SymScalar& t) {
         return SymMultiply(SymSubtract(Int(1), SymCos(t, false)), SymSin(t, false));
     }},
    {"cubic", [](const SymScalar& t) { return SymSubtract(SymMultiply(t, t), Int(1)); },
     [](const SymScalar& t) { return SymMultiply(t, SymSubtract(SymMultiply(t, t), Int(1))); }},
    {"rational quartic",
     [](const SymScalar& t) { return SymDivide(SymMultiply(t, t), SymAdd(Int(1), SymPower(t, Int(4)))); },
     [](const SymScalar& t) { return SymDivide(SymPower(t, Int(3)), SymAdd(Int(1), SymPower(t, Int(4)))); }},
    {"rational sextic",
     [](const SymScalar& t) { return SymDivide(SymAdd(SymPower(t, Int(2)), t), SymAdd(Int(1), SymPower(t, Int(6)))); },
     [](const SymScalar& t) {
         // The denominator 1 + t^6 is at least 1 for real t, so no sample can hit a pole.
         return SymDivide(SymSubtract(SymPower(t, Int(5)), t), SymAdd(Int(1), SymPower(t, Int(6))));
     }},
    {"root", [](const SymScalar& t) { return SymSqrt(t); },
     [](const SymScalar& t) { return SymAdd(t, R(1, 2)); }},
    {"hyperbolic", [](const SymScalar& t) { return SymCosh(t); }, [](const SymScalar& t) { return SymSinh(t); }},
};

}  // namespace

TEST(SymParametricCurveImplicitTest, EquationsVanishOnTheirCurves)
{
    const unsigned seed = 2028;
    // The fixed seed repeats the same samples on every run, and the trace prints it beside the
    // curve's name.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> parameter(0.05, 2.5);
    for (const CurveCase& c : kCurves) {
        SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
        const SymScalar t = Parameter();
        SymParametricCurve curve(c.x(t), c.y(t), t);
        SymScalar equation;
        ASSERT_TRUE(Implicitize(curve, equation));
        SymScalar f = equation;
        // Left minus right turns the Equal shape into an expression that should vanish on the
        // curve, so both shapes go through the same checks.
        if (f.GetTypeId() == NodeType::Equal)
            f = SymSubtract(f->GetFirstOperand(), f->GetSecondOperand());
        EXPECT_FALSE(f.Contains(t, true)) << Utf8(f);
        // Not the zero polynomial, which would vanish everywhere.
        EXPECT_GT(std::abs(ValueAt(f, 0.37, -1.91)) + std::abs(ValueAt(f, 2.3, 0.7)), 1e-6) << Utf8(f);
        for (int i = 0; i < 20; ++i) {
            const double v = parameter(random);
            // The points come from the original coordinate functions, independently of the
            // equation under test.
            const double x = c.x(t).EvaluateAt(t, SCReal(v)).value;
            const double y = c.y(t).EvaluateAt(t, SCReal(v)).value;
            // The residual is measured against the size of f a little off the curve, since large
            // coefficients magnify rounding errors. The added 1 keeps the divisor from getting
            // close to zero.
            const double scale = 1.0 + std::abs(ValueAt(f, x + 0.5, y - 0.25));
            EXPECT_NEAR(ValueAt(f, x, y) / scale, 0.0, 1e-9) << "t = " << v << ": " << Utf8(f);
        }
    }
}

TEST(SymParametricCurveImplicitTest, TooLargeFailsAndCancellationStops)
{
    const SymScalar t = Parameter();
    SymParametricCurve high(SymAdd(SymPower(t, Int(9)), t), SymAdd(SymPower(t, Int(7)), Int(1)), t);
    SymScalar out;
    // Degrees 9 and 7 exceed what is attempted, and that is an exception, unlike the plain false
    // for a curve with no usable kernel.
    EXPECT_THROW(Implicitize(high, out), AlgebraException);

    class Cancelled : public AlgebraCancel {
    public:
        // Answers yes from the first question on, so the work has to stop at the first place that
        // asks.
        bool IsCancelled() override { return true; }
    };
    // The handler is shared beyond this test: while it is set, other algebra that asks it would be
    // cancelled too.
    AlgebraCancel::SetCurrent(RefHandle<AlgebraCancel>(new Cancelled));
    SymParametricCurve circle(SymCos(t, false), SymSin(t, false), t);
    // A non-fatal check on purpose of order: even if it fails, control still reaches the line that
    // clears the handler, which an ASSERT would skip by returning.
    EXPECT_THROW(Implicitize(circle, out), AlgebraCancel::Exception);
    AlgebraCancel::ClearCurrent();
}

TEST(SymParametricCurveImplicitTest, StagedSimplificationFindsTheEquation)
{
    const SymScalar t = Parameter(), X = Var(u"X"), Y = Var(u"Y");
    // Here the curve is wrapped in a node that merely stands for its implicit equation; the
    // morpher does the work when it meets the node.
    const SymScalar node(new ImplicitizeRValue(SymCos(t, false), SymSin(t, false), t));
    const SymScalar result = PerformImplicitizationMorpher(0).Morph(node);
    // A node that came back unchanged would still be of type Implicitize, so this separates a
    // finished result from one left as it was.
    EXPECT_NE(result.GetTypeId(), NodeType::Implicitize);
    EXPECT_TRUE(Proportional(result, SymSubtract(SymAdd(SymMultiply(X, X), SymMultiply(Y, Y)), Int(1))))
        << Utf8(result);
}

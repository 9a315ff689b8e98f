// Random exact vectors and points against the numeric vectors: every
// operation, evaluated at random values of its variables, gives what the
// numeric layer computes on the same numbers.
#include "engine/symgeom/SymVector.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>

#include "SymGeomTestSupport.h"
#include "symbolic/algebra/SubstituteAndSimplifyMorphers.h"
#include "symbolic/core/WideString.h"

namespace {

// Shown in the trace of each trial. The second test uses this seed plus one, so it works on other
// vectors than the first.
constexpr std::uint32_t kSeed = 20240917;
constexpr int kTrials = 150;
std::string Utf8(std::u16string_view text) { return wide_string_detail::ToUtf8(text); }

// Near the zero vector angles and normals have no meaning to compare.
bool Degenerate(const s_vector& v) { return v.Length().value < 1e-3; }

// Draws scalars and vectors that are defined for all real values of the variables. This matters
// because an expression is built at one set of values and may be evaluated at another: a root or
// quotient that was fine when built must not fail later.
class RandomVectors : public RandomScalars {
public:
    using RandomScalars::RandomScalars;

    // Each recursive call lowers the depth by one, so the recursion ends at a leaf at the latest
    // when depth reaches 0. A pick of 0 ends a branch earlier and gives trees of uneven shape.
    SymScalar Expression(int depth)
    {
        if (depth <= 0 || Pick(4) == 0)
            return Leaf();
        switch (Pick(6)) {
            case 0: return SymAdd(Expression(depth - 1), Expression(depth - 1));
            case 1: return SymSubtract(Expression(depth - 1), Expression(depth - 1));
            case 2: return SymMultiply(Expression(depth - 1), Expression(depth - 1));
            case 3: return SymSin(Expression(depth - 1), false);
            // A square plus one is at least 1, so the root never sees a negative number, whatever
            // the inner expression evaluates to.
            case 4: return SymSqrt(SymAdd(SymPower(Expression(depth - 1), Int(2)), Int(1)));
            // The divisor is a squared leaf plus 2 and so at least 2; a leaf of -3 gives 11.
            // Dividing by a plain expression could hit zero at the new values.
            default: return SymDivide(Expression(depth - 1), SymAdd(SymPower(Leaf(), Int(2)), Int(2)));
        }
    }

    // Cartesian, unit (cos e, sin e) or polar with a positive length; a
    // vector or a point.
    SymVector Vector()
    {
        const int representation = Pick(3);
        std::unique_ptr<SymBaseVector> r;
        if (representation == 0) {
            r = std::make_unique<SymCartesianVector>(Expression(2), Expression(2));
        } else if (representation == 1) {
            // One angle is drawn and used for both components, since cos(e) and sin(e) of the same
            // e lie on the unit circle. Two separate draws would break the length of one that the
            // Unit representation stands for.
            const SymScalar e = Expression(2);
            r = std::make_unique<SymUnitVector>(SymCos(e, false), SymSin(e, false));
        } else {
            // The radius e^2 + 1 is at least 1, so it can be compared with the numeric length,
            // which is never negative. It also means that only Cartesian pairs can be short enough
            // for Degenerate.
            r = std::make_unique<SymPolarVector>(SymAdd(SymPower(Expression(2), Int(2)), Int(1)), Expression(2));
        }
        SymVector v(std::move(r));
        return Pick(2) == 0 ? v : SymPoint(v);
    }

};

// The numeric twin of a symbolic vector at the values: its stored scalars
// evaluated there, the polar pair turned into x and y by the C library.
struct Evaluator {
    // A reference, so the generator that owns the variables must outlive the evaluator. The values
    // are a copy of their own, which lets a test change one number in a copied evaluator without
    // touching the first.
    const std::array<SymScalar, 3>& variables;
    std::array<SCReal, 3> values;

    // Variables and values are matched by index, and the count 3 is the size of both arrays.
    double operator()(const SymScalar& s) const { return s.EvaluateAtMany(variables.data(), values.data(), 3).value; }

    // Works from the stored scalars and not from GetX and GetY, so an error in the conversion from
    // polar to x and y cannot cancel out in the comparison. Radius 2 at angle 0 gives (2, 0).
    s_vector Twin(const SymVector& v) const
    {
        SymScalar first, second;
        std::int32_t kind = 0;
        v.GetRepresentation().GetComponents(first, second, kind);
        if (kind == SymVectorRepresentation::Polar) {
            const double r = (*this)(first);
            const double t = (*this)(second);
            return s_vector(r * std::cos(t), r * std::sin(t));
        }
        return s_vector((*this)(first), (*this)(second));
    }

    ::testing::AssertionResult Matches(const SymVector& v, const s_vector& expected) const
    {
        // This side does go through GetX and GetY, the symbolic route. The result carries both
        // pairs in its message, so a failing EXPECT_TRUE shows the numbers and not just false.
        const double x = (*this)(v.GetX());
        const double y = (*this)(v.GetY());
        if (Close(x, expected.x.value) && Close(y, expected.y.value))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") against (" << expected.x.value << ", "
                                             << expected.y.value << ")";
    }
};

}  // namespace

// Operations whose expression holds for every value of the variables: the
// results evaluated at new values against the numeric operations there.
TEST(SymVectorPropertyTest, OperationsAgreeWithNumericVectorsAtRandomValues)
{
    RandomVectors random(kSeed);
    int checked = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE(testing::Message() << "seed " << kSeed << " trial " << trial);
        // Sets the cached numbers that the vectors are built with. The evaluator below takes
        // another draw, so a result that is right only at its cached values does not pass by
        // accident.
        random.SetValues(random.Values());
        const SymVector u = random.Vector();
        const SymVector v = random.Vector();
        // The 5 moves the factor away from zero for small draws, as in -2 + 5 = 3; the same k is
        // used as a divisor below.
        const SymScalar k = SymAdd(random.Expression(1), SymScalar::ConstructInt(5));
        const SymScalar angle = random.Expression(2);
        const Evaluator at{random.variables, random.Values()};
        const s_vector nu = at.Twin(u);
        const s_vector nv = at.Twin(v);
        // Left out before the counter is raised, so the check after the loop notices when too many
        // trials are dropped.
        if (Degenerate(nu) || Degenerate(nv))
            continue;
        const SCReal nk(at(k));

        EXPECT_TRUE(at.Matches(u, nu));
        EXPECT_TRUE(at.Matches(SymVector::Sum(u, v), s_vector::Sum(nu, nv)));
        EXPECT_TRUE(at.Matches(SymVector::Difference(u, v), s_vector::Difference(nu, nv)));
        SymVector w = u;
        SymVector::AddInPlace(w, v);
        EXPECT_TRUE(at.Matches(w, s_vector::Sum(nu, nv)));
        // Subtracting v again must lead back to u, although w now holds the longer expression u +
        // v - v.
        SymVector::SubtractInPlace(w, v);
        EXPECT_TRUE(at.Matches(w, nu));
        EXPECT_TRUE(at.Matches(ScalarTimesVector(k, u), ScalarTimesNumericVector(nk, nu)));
        EXPECT_TRUE(at.Matches(VectorTimesScalar(u, k), NumericVectorTimesScalar(nu, nk)));
        EXPECT_TRUE(at.Matches(VectorDivideScalar(u, k), s_vector(nu.x.value / nk.value, nu.y.value / nk.value)));
        EXPECT_TRUE(Close(at(SymVector::Dot(u, v)), s_vector::Dot(nu, nv).value));
        EXPECT_TRUE(Close(at(SymVector::Cross(u, v)), s_vector::Cross(nu, nv).value));
        EXPECT_TRUE(Close(at(u.GetLength()), nu.Length().value));
        EXPECT_TRUE(Close(at(u.GetLengthSquared()), s_vector::Dot(nu, nu).value));
        EXPECT_TRUE(SameAngle(at(u.GetAngle()), s_vector::GetAngle(nu).value));
        EXPECT_TRUE(at.Matches(u.Negated(), nu.Negated()));
        // The perpendicular is (-y, x), a quarter turn counterclockwise: (3, 4) becomes (-4, 3).
        EXPECT_TRUE(at.Matches(u.Perpendicular(), s_vector(nu.y.Negated(), nu.x)));
        EXPECT_TRUE(at.Matches(u.UnitNormal(), nu.UnitNormal()));
        EXPECT_TRUE(Close(at(u.GetComponent(1)), nu.y.value));
        SymVector turned = u;
        turned.Rotate(angle);
        const double c = std::cos(at(angle));
        const double s = std::sin(at(angle));
        EXPECT_TRUE(at.Matches(turned, s_vector(nu.x.value * c - nu.y.value * s, nu.x.value * s + nu.y.value * c)));
        // For two polar vectors the full turn that is added or removed is chosen from the cached
        // angles, so the formula belongs to the values it was built with. That case is left to the
        // next test, which evaluates at the build values.
        if (u.GetRepresentation().GetKind() != SymVectorRepresentation::Polar ||
            v.GetRepresentation().GetKind() != SymVectorRepresentation::Polar) {
            EXPECT_TRUE(SameAngle(at(SymVector::SignedAngle(u, v)), AngleBetweenVectors(nu, nv).value));
        }
        // New values of the same kind hold the same vector.
        const SymExpression simplified = u.SimplifiedExpression();
        EXPECT_EQ(simplified.GetKind(), u.GetKind());
        EXPECT_TRUE(at.Matches(dynamic_cast<const SymVector&>(*simplified.GetObject()), nu));
        // The third field varies between 0 and 0x100, so over the trials the value must be kept
        // under both settings.
        const SimplificationRequest request{5, 15, random.Pick(2) == 0 ? 0u : 0x100u, -1};
        const std::unique_ptr<SymExpressionObject> morphed = u.MorphSimplified(request);
        EXPECT_TRUE(at.Matches(dynamic_cast<const SymVector&>(*morphed), nu));
        // a := b + 1, evaluated where a is b + 1.
        const SymScalar bPlusOne = SymAdd(random.variables[1], SymScalar::ConstructInt(1));
        const SymExpression substituted = u.SubstitutedExpression(random.variables[0], bPlusOne);
        Evaluator moved = at;
        // With b = 2 the variable a takes the value 3. Evaluating the unsubstituted u there must
        // give the same numbers as evaluating the substituted vector at the old values, where the
        // replacement b + 1 does the work.
        moved.values[0] = SCReal(at.values[1].value + 1);
        EXPECT_TRUE(at.Matches(dynamic_cast<const SymVector&>(*substituted.GetObject()), moved.Twin(u)));
        ++checked;
    }
    // At least 135 of the 150 trials have to be compared; otherwise the loop could skip nearly
    // everything and still pass.
    EXPECT_GE(checked, kTrials * 9 / 10) << "seed " << kSeed << ": too many degenerate vectors";
}

// Operations that choose a branch by the cached values: compared at the
// values the vectors were built with.
TEST(SymVectorPropertyTest, BranchChoicesAgreeWithNumericVectorsAtTheBuildValues)
{
    RandomVectors random(kSeed + 1);
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE(testing::Message() << "seed " << kSeed + 1 << " trial " << trial);
        // Drawn once and used twice, for the cached numbers and for the evaluator. In the test
        // above the two differ; here they must be equal, because the branch taken during
        // construction is only right at these values.
        const std::array<SCReal, 3> values = random.Values();
        random.SetValues(values);
        const SymVector u = random.Vector();
        const SymVector v = random.Vector();
        const Evaluator at{random.variables, values};
        const s_vector nu = at.Twin(u);
        const s_vector nv = at.Twin(v);
        if (Degenerate(nu) || Degenerate(nv))
            continue;
        EXPECT_TRUE(Close(u.ToNumericPoint().x.value, nu.x.value));
        EXPECT_TRUE(Close(u.ToNumericVector().y.value, nu.y.value));
        // The expression is either abs(x) or abs(y), picked once by the cached values. At other
        // values the other component could be the larger one.
        EXPECT_TRUE(Close(at(u.GetMaxAbsComponent()), nu.MaxAbsCoordinate().value));
        const double positive = at(SymVector::GetPositiveAngle(u));
        EXPECT_GE(positive, 0.0);
        // Right answers can differ by a full turn: the numeric angle may be -pi/2 where the
        // positive one is 3pi/2. Close would refuse that pair.
        EXPECT_TRUE(SameAngle(positive, s_vector::GetAngle(nu).value));
        const double signedAngle = at(SymVector::SignedAngle(u, v));
        EXPECT_TRUE(SameAngle(signedAngle, AngleBetweenVectors(nu, nv).value))
            << signedAngle << " against " << AngleBetweenVectors(nu, nv).value << ": " << Utf8(u.ToLinearText(15))
            << " to " << Utf8(v.ToLinearText(15)) << " kinds " << u.GetRepresentation().GetKind()
            << v.GetRepresentation().GetKind() << " length " << nu.Length().value << ", " << nv.Length().value;
        const SymExpression numeric = u.NumericExpression();
        const auto& n = dynamic_cast<const SymVector&>(*numeric.GetObject());
        // The cached values are read directly here, without the evaluator, since a numeric vector
        // no longer depends on the variables.
        EXPECT_TRUE(Close(n.GetX().GetValue().value, nu.x.value));
        EXPECT_TRUE(Close(n.GetY().GetValue().value, nu.y.value));
    }
}

// Random exact lines, circles and transforms against the numeric geometry:
// every result, evaluated at random values of its variables, gives what the
// numeric layer computes on the same numbers.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "SymGeomTestSupport.h"
#include "TestSolvingContext.h"
#include "engine/symgeom/SymCircle.h"
#include "engine/symgeom/SymDistances.h"
#include "engine/symgeom/SymLine.h"
#include "engine/symgeom/SymQuadraticForm.h"
#include "engine/symgeom/SymTransform.h"
#include "numeric/LinePlacement.h"
#include "numeric/s_circle.h"
#include "numeric/transform.h"

namespace {

// Each test draws symbolic objects from Random and uses At to put numbers in for their variables.
// At turns the inputs into numeric vectors, lines and circles for the numeric routines, and
// evaluates the symbolic results for comparison with theirs. Two sets of values matter: those
// given to SetValues before anything is built, and those held by At. Where the sets differ, a
// result has to hold as an identity; where they are the same, it may rest on a branch chosen by
// the build values. All draws of a test come from one generator, so adding or moving a draw
// changes every later object in that test.
constexpr std::uint32_t kSeed = 20250311;
// The minimum counts at the ends of two tests derive from this number: 120 usable lines and 30
// conic-line meetings out of 150 trials.
constexpr int kTrials = 150;
class Random : public RandomScalars {
public:
    using RandomScalars::RandomScalars;

    // Builds a random tree whose operators nest at most depth levels above the leaves, apart from
    // the small denominator of a division, which is added on top. Every operation is defined for
    // all real values of the variables, so a tree can later be evaluated at values other than
    // those it was built with.
    SymScalar Expression(int depth)
    {
        // At depth 0 the test stops before Pick, so no random number is used up there. Above that,
        // one draw in four ends the branch early, which mixes shallow and deep trees.
        if (depth <= 0 || Pick(4) == 0)
            return Leaf();
        switch (Pick(5)) {
            case 0: return SymAdd(Expression(depth - 1), Expression(depth - 1));
            case 1: return SymSubtract(Expression(depth - 1), Expression(depth - 1));
            case 2: return SymMultiply(Expression(depth - 1), Expression(depth - 1));
            case 3: return SymSin(Expression(depth - 1), false);
            // The denominator is a leaf squared plus 2, so it is at least 2 whatever the leaf's
            // value: a leaf of -3 gives 11, a leaf of 0 gives 2.
            default: return SymDivide(Expression(depth - 1), SymAdd(SymPower(Leaf(), Int(2)), Int(2)));
        }
    }

    // Away from 0: e^2 + 1/2.
    SymScalar Positive() { return SymAdd(SymPower(Expression(1), Int(2)), SymDivide(Int(1), Int(2))); }
    // The same, either sign.
    SymScalar NonZero() { return Pick(2) == 0 ? Positive() : SymNegate(Positive()); }

    SymPoint Point() { return SymPoint(Expression(2), Expression(2)); }

    SymVector UnitVector()
    {
        // The expression is drawn once and used for both coordinates, so cosine squared plus sine
        // squared stays 1 at any values given later. Two separate draws would lose the unit
        // length.
        const SymScalar e = Expression(2);
        return SymVector(SymCos(e, false), SymSin(e, false), true);
    }

    // From coefficients, through two points, with a unit or a polar normal.
    SymLine Line()
    {
        // The first two kinds can have a zero normal, from zero coefficients or from two points
        // that coincide, so callers check the line with Degenerate before they normalize it.
        switch (Pick(4)) {
            case 0: return SymLine::ConstructABC(Expression(2), Expression(2), Expression(2), false);
            case 1: {
                // The point is kept in a variable because it is needed twice: as one end of the
                // difference that gives the normal, and as the point the line passes through.
                const SymPoint p = Point();
                return SymLine::ConstructNormalPoint(SymVector::Difference(Point(), p).Perpendicular(), p);
            }
            case 2: return SymLine(UnitVector(), Expression(2));
            default:
                return SymLine(SymVector::ConstructAdopt(std::make_unique<SymPolarVector>(Positive(), Expression(2))),
                               Expression(2));
        }
    }

    SymCircle Circle()
    {
        // The radius is a square plus 1/4, so it stays positive at all values of the variables; an
        // expression worth -2 gives 4.25.
        const SymScalar r = SymAdd(SymPower(Expression(1), Int(2)), SymDivide(Int(1), Int(4)));
        return Pick(2) == 0 ? SymCircle(Expression(2), Expression(2), r) : SymCircle::ConstructCenterRadius(Point(), r);
    }

};

// Evaluates symbolic objects at its own values, which need not be the ones last given to
// SetValues. It holds a reference to the generator's variables, so it must not outlive the Random
// object it was made from, and values[i] belongs to variables[i].
struct At {
    const std::array<SymScalar, 3>& variables;
    std::array<SCReal, 3> values;

    // Covers only the three variables a, b and c. An expression that also contains X or Y needs
    // its own EvaluateAtMany call with longer arrays.
    double operator()(const SymScalar& s) const { return s.EvaluateAtMany(variables.data(), values.data(), 3).value; }
    s_vector operator()(const SymVector& v) const { return s_vector((*this)(v.GetX()), (*this)(v.GetY())); }
    // Coefficients as they stand.
    s_line operator()(const SymLine& l) const
    {
        // The normal is not scaled to unit length here, because Degenerate needs its real length
        // and some checks compare the coefficients unscaled. Callers normalize a copy where they
        // need distances.
        return s_line::ConstructFromCoefficients(SCReal((*this)(l.GetNormalX())), SCReal((*this)(l.GetNormalY())),
                                                 SCReal((*this)(l.GetOffset())));
    }
    s_circle operator()(const SymCircle& c) const { return s_circle((*this)(c.GetCenter()), (*this)(c.GetRadius())); }
};

::testing::AssertionResult Matches(const s_vector& v, const s_vector& expected)
{
    // Close is absolute for numbers up to 1 and relative above: coordinates near 0.5 may differ by
    // 1e-9, coordinates near 2000 by 2e-6.
    if (Close(v.x.value, expected.x.value) && Close(v.y.value, expected.y.value))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << v.x.value << ", " << v.y.value << ") against ("
                                         << expected.x.value << ", " << expected.y.value << ")";
}

// Both with unit normals, then coefficient by coefficient.
::testing::AssertionResult SameLine(s_line line, s_line expected)
{
    // Both lines are passed by value, so normalizing them leaves the caller's lines as they were.
    // Since this hides any difference in length, a test that a result already has a unit normal
    // must look at the length separately.
    line.Normalize();
    expected.Normalize();
    if (Close(line.normal.x.value, expected.normal.x.value) && Close(line.normal.y.value, expected.normal.y.value) &&
        Close(line.constant.value, expected.constant.value))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << line.normal.x.value << ", " << line.normal.y.value << ", "
                                         << line.constant.value << ") against (" << expected.normal.x.value << ", "
                                         << expected.normal.y.value << ", " << expected.constant.value << ")";
}

// Dividing by a very short normal would magnify rounding beyond the tolerance. The answer holds
// for one set of values only: the same symbolic line can be degenerate at one set and usable at
// another.
bool Degenerate(const s_line& line) { return line.normal.Length().value < 1e-3; }

::testing::AssertionResult SameTransform(const At& at, const SymTransform& t, const transform& expected)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The inverse is checked along with the matrix, since a transform carries both and
            // they could disagree. The first cell that differs ends the comparison and is the one
            // reported.
            const double m = at(t.GetMatrixCell(i, j));
            const double n = at(t.GetInverseCell(i, j));
            if (!Close(m, expected.matrix[i][j].value) || !Close(n, expected.inverse[i][j].value))
                return ::testing::AssertionFailure()
                       << "cell " << i << j << ": " << m << ", " << n << " against " << expected.matrix[i][j].value
                       << ", " << expected.inverse[i][j].value;
        }
    return ::testing::AssertionSuccess();
}

// One random transform of each kind, with its numeric twin at the values.
struct TransformPair {
    SymTransform symbolic;
    transform numeric;
    bool ownScale;  // the scale is k itself, compared by magnitude
};

// Each numeric twin is computed from the same expressions as its symbolic partner, evaluated
// through at. The first eight entries come in a fixed order and the reflection, which can be left
// out, comes last, so an index in a failure message means the same kind of transform in every
// trial.
std::vector<TransformPair> Transforms(Random& random, const At& at, TestVariableManager& manager)
{
    std::vector<TransformPair> pairs;
    const SymScalar theta = random.Expression(2);
    const SymPoint centre = random.Point();
    pairs.push_back({MakeSymRotation(theta, centre), RotationAboutPoint(SCReal(at(theta)), at(centre)), false});
    pairs.push_back({MakeSymRotationByAngle(theta), RotationTransform(SCReal(at(theta))), false});
    const SymVector u = random.UnitVector();
    const SymVector w = random.UnitVector();
    pairs.push_back({MakeSymRotationCosSin(u.GetX(), u.GetY()),
                     RotationFromCosSin(SCReal(at(u.GetX())), SCReal(at(u.GetY()))), false});
    pairs.push_back({MakeSymRotationBetween(u, w), RotationBetweenVectors(at(u), at(w)), false});
    // Both factors are at least 1/2 in magnitude, so the scalings and the dilation can be
    // inverted, and negative factors occur too.
    const SymScalar k = random.NonZero();
    const SymScalar l = random.NonZero();
    pairs.push_back({MakeSymAxisScaling(k, l), ScalingTransform(SCReal(at(k)), SCReal(at(l))), false});
    pairs.push_back({MakeSymScaling(k), UniformScaling(SCReal(at(k))), true});
    pairs.push_back({MakeSymDilation(k, centre), DilationAboutPoint(SCReal(at(k)), at(centre)), true});
    const SymPoint v = random.Point();
    pairs.push_back({MakeSymTranslation(v), TranslationTransform(at(v)), false});
    const SymLine mirror = random.Line();
    s_line numericMirror = at(mirror);
    // A mirror without a usable direction gives no reflection, and the list then has eight entries
    // instead of nine.
    if (!Degenerate(numericMirror)) {
        numericMirror.Normalize();
        // The symbolic side gets the mirror with its normal as built, the numeric side the
        // normalized one. The manager is passed in about half of the cases, and the result has to
        // agree with the numeric reflection with or without it.
        pairs.push_back({MakeSymReflection(mirror, random.Pick(2) == 0 ? &manager : nullptr),
                         ReflectionTransform(numericMirror), false});
    }
    return pairs;
}

}  // namespace

TEST(SymGeometryPropertyTest, LinesAgreeWithNumericLinesAtRandomValues)
{
    Random random(kSeed);
    int checked = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE(testing::Message() << "seed " << kSeed << " trial " << trial);
        // This must come before the objects are built, so that they are built with these values.
        // The evaluation below uses a second, independent set, so an answer that is right only at
        // the build values fails.
        random.SetValues(random.Values());
        const SymPoint p = random.Point();
        const SymPoint q = random.Point();
        const SymLine line = random.Line();
        const SymScalar t = random.Expression(1);
        const At at{random.variables, random.Values()};
        const s_line n = at(line);
        const s_vector np = at(p);
        const s_vector nq = at(q);
        // Two points closer than 1e-3 fix a line's direction as poorly as a short normal does, so
        // such a trial is dropped and not counted.
        if (Degenerate(n) || s_vector::Difference(nq, np).Length().value < 1e-3)
            continue;

        // The line through two points.
        const SymLine through = SymLine::ConstructNormalPoint(SymVector::Difference(q, p).Perpendicular(), p);
        EXPECT_TRUE(SameLine(at(through), LineThroughPoints(np, nq, s_line())));

        // Normalize changes the line in place, and the later checks still need the line with its
        // original coefficients, so a copy is used.
        SymLine normalized = line;
        normalized.Normalize();
        s_line unit = n;
        unit.Normalize();
        EXPECT_TRUE(SameLine(at(normalized), unit));
        // SameLine normalizes both sides and would pass even if Normalize had done nothing. The
        // length and the offset are therefore read directly from the result.
        EXPECT_TRUE(Close(at(normalized.GetNormal()).Length().value, 1.0));
        EXPECT_TRUE(Close(at(normalized.GetOffset()), unit.constant.value));
        const s_line reversed = at(line.Reversed());
        // Compared without normalizing, so reversing has to keep the length of the normal as well
        // as turn it round.
        EXPECT_TRUE(Matches(reversed.normal, n.Flipped().normal));
        EXPECT_TRUE(Close(reversed.constant.value, n.Flipped().constant.value));

        // Parametric points lie on the line; t = 0 is the foot from the origin.
        SymScalar x, y;
        line.GetParametricEquations(t, x, y);
        const s_vector onLine(at(x), at(y));
        // With a unit normal the equation's value is the distance from the line. The allowance
        // grows with the distance from the origin: a point 5000 units away may be off by 5e-6.
        EXPECT_NEAR(LineEquationValue(onLine, unit).value, 0.0, 1e-9 * std::max(1.0, onLine.Length().value));
        SymScalar x0, y0;
        line.GetParametricEquations(Int(0), x0, y0);
        EXPECT_TRUE(Matches(s_vector(at(x0), at(y0)), ProjectPointOntoLine(s_point(), unit)));

        // The general equation's left side is the line's equation at (X, Y).
        const SymScalar X = SymScalar::ConstructVariableText(u"X", SCReal(1.0));
        const SymScalar Y = SymScalar::ConstructVariableText(u"Y", SCReal(1.0));
        SymScalar lhs = line.GetEquation(false)->GetFirstOperand();
        // Ties the X and Y in the equation to the two variables created here, which are the ones
        // EvaluateAtMany is given numbers for.
        lhs.UseVariableInstance(X);
        lhs.UseVariableInstance(Y);
        const std::array<SymScalar, 5> all{random.variables[0], random.variables[1], random.variables[2], X, Y};
        // The values follow the order of the variables above, with the coordinates of p last, so
        // the equation is evaluated at p. The expected value uses n and not unit, because the
        // equation keeps the line's own scale.
        const std::array<SCReal, 5> values{at.values[0], at.values[1], at.values[2], np.x, np.y};
        EXPECT_TRUE(Close(lhs.EvaluateAtMany(all.data(), values.data(), 5).value, LineEquationValue(np, n).value));

        // Distances and angles.
        EXPECT_TRUE(Close(at(SymDistanceBetweenPoints(p, q)), PointDistance(np, nq).value));
        EXPECT_TRUE(Close(at(SymLineSignedDistance(p, line)), LineEquationValue(np, unit).value));
        EXPECT_TRUE(Close(at(SymLineSignedDistance(p, through)), 0.0));
        const SymLine other = random.Line();
        const s_line nOther = at(other);
        if (!Degenerate(nOther)) {
            // Angles that differ by a full turn are the same direction, so they are compared on
            // the circle and not as plain numbers.
            EXPECT_TRUE(SameAngle(at(SymLinesSignedAngle(line, other)), AngleBetweenLines(n, nOther).value));
            // A parallel line: the normal scaled by a positive factor.
            const SymLine parallel(ScalarTimesVector(SymAdd(SymPower(random.Expression(1), Int(2)), Int(1)),
                                                     line.GetNormal()),
                                   random.Expression(2));
            // The factor is a square plus 1, so this normal is at least as long as the one already
            // checked and needs no check of its own. An expression worth 2 makes it five times as
            // long.
            s_line nParallel = at(parallel);
            nParallel.Normalize();
            EXPECT_TRUE(
                Close(at(SymParallelLinesDistance(line, parallel)), ParallelLinesDistance(unit, nParallel).value));
        }
        EXPECT_TRUE(SameAngle(at(SymLineNormalAngle(line)), LineNormalAngle(n).value));
        ++checked;
    }
    // Skipped trials check nothing, so without this count a generator that gave only degenerate
    // lines would pass. The product is taken first: 150 * 8 / 10 is 120, while 8 / 10 alone would
    // be 0 in integers.
    EXPECT_GE(checked, kTrials * 8 / 10) << "seed " << kSeed << ": too many degenerate lines";
}

// The distances that pick a sign by the cached values, and the numeric
// forms, at the values the objects were built with.
TEST(SymGeometryPropertyTest, BranchChoicesAgreeWithNumericGeometryAtTheBuildValues)
{
    Random random(kSeed + 1);
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE(testing::Message() << "seed " << kSeed + 1 << " trial " << trial);
        // One set serves both for building and for evaluation, because a sign chosen from the
        // build values need not be right at others.
        const std::array<SCReal, 3> values = random.Values();
        random.SetValues(values);
        const SymPoint p = random.Point();
        const SymLine line = random.Line();
        const SymCircle c1 = random.Circle();
        // About one pair in three shares a centre, a case that independent draws would seldom
        // give. Only the radius of the extra circle is used.
        const SymCircle c2 = random.Pick(3) == 0
                                 ? SymCircle::ConstructCenterRadius(c1.GetCenter(), random.Circle().GetRadius())
                                 : random.Circle();
        const At at{random.variables, values};
        const s_line n = at(line);
        if (Degenerate(n))
            continue;
        s_line unit = n;
        unit.Normalize();
        const s_circle n1 = at(c1);
        const s_circle n2 = at(c2);

        EXPECT_TRUE(SameLine(line.ToNumericLine(), unit));
        // Read directly from the result, since SameLine would accept a normal of any other length
        // too.
        EXPECT_TRUE(Close(line.ToNumericLine().normal.Length().value, 1.0));
        EXPECT_TRUE(Close(at(SymPointCircleDistance(p, c1)),
                          std::abs(PointDistance(at(p), n1.center).value - n1.radius.value)));
        EXPECT_TRUE(Close(at(SymLineCircleDistance(line, c1)), CircleLineGap(unit, n1).value));
        EXPECT_TRUE(Close(at(SymCircleCircleDistance(c1, c2)), CircleCircleGap(n1, n2).value));
        const s_circle numeric = c1.ToNumericCircle();
        EXPECT_TRUE(Matches(numeric.center, n1.center));
        EXPECT_TRUE(Close(numeric.radius.value, n1.radius.value));

        // The explicit equation: a point of the line at a random X.
        const SymScalar equation = line.GetEquation(true);
        // Only an equation of this kind has a right side to evaluate. Lines with a small Y
        // coefficient are left out, because solving for Y divides by it and would magnify the
        // rounding.
        if (equation.GetTypeId() == NodeType::Equal && std::abs(n.normal.y.value) > 1e-3) {
            SymScalar rhs = equation->GetSecondOperand();
            const SymScalar X = SymScalar::ConstructVariableText(u"X", SCReal(1.0));
            rhs.UseVariableInstance(X);
            const std::array<SymScalar, 4> all{random.variables[0], random.variables[1], random.variables[2], X};
            const std::array<SCReal, 4> xs{values[0], values[1], values[2], SCReal(0.75)};
            const double y = rhs.EvaluateAtMany(all.data(), xs.data(), 4).value;
            // The computed point is put back into the line's equation, so no separate numeric
            // formula for Y is needed. A steep line gives a large Y and gets a wider allowance in
            // proportion.
            EXPECT_NEAR(LineEquationValue(s_vector(0.75, y), unit).value, 0.0, 1e-9 * std::max(1.0, std::abs(y)));
        }
    }
}

TEST(SymGeometryPropertyTest, CirclesAgreeWithNumericCirclesAtRandomValues)
{
    Random random(kSeed + 2);
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE(testing::Message() << "seed " << kSeed + 2 << " trial " << trial);
        random.SetValues(random.Values());
        const SymCircle circle = random.Circle();
        const SymScalar t = random.Expression(1);
        const At at{random.variables, random.Values()};
        const s_circle n = at(circle);
        const s_vector3D power = n.GetPowerCoordinates();
        // For centre (1, 2) and radius 3 the coefficients are D = -2, E = -4 and F = 1 + 4 - 9 =
        // -4.
        EXPECT_TRUE(Close(at(circle.GetCoefficientD()), -2 * power.x.value));
        EXPECT_TRUE(Close(at(circle.GetCoefficientE()), -2 * power.y.value));
        EXPECT_TRUE(Close(at(circle.GetCoefficientF()), power.z.value));

        SymCircle back;
        // The round trip recovers the circle from its coefficients alone: D = -2, E = -4, F = -4
        // give the centre (1, 2) and the radius sqrt(1 + 4 + 4) = 3.
        back.SetCoefficients(circle.GetCoefficientD(), circle.GetCoefficientE(), circle.GetCoefficientF());
        EXPECT_TRUE(Matches(at(back.GetCenter()), n.center));
        EXPECT_TRUE(Close(at(back.GetRadius()), std::abs(n.radius.value)));

        SymScalar x, y;
        circle.GetParametricEquations(t, x, y);
        EXPECT_TRUE(Close(PointDistance(s_vector(at(x), at(y)), n.center).value, std::abs(n.radius.value)));
        // The distance check above holds for any starting angle. This one ties the parameter to
        // the angle measured from the X direction.
        EXPECT_TRUE(Close(at(x), n.center.x.value + n.radius.value * std::cos(at(t))));
    }
}

TEST(SymGeometryPropertyTest, TransformsAndImagesAgreeWithNumericTransformsAtRandomValues)
{
    Random random(kSeed + 3);
    TestSolvingContext context;
    // A third of the trials is 50, and with eight or nine transforms in each that still makes at
    // least 400 transforms.
    for (int trial = 0; trial < kTrials / 3; ++trial) {
        SCOPED_TRACE(testing::Message() << "seed " << kSeed + 3 << " trial " << trial);
        random.SetValues(random.Values());
        const At at{random.variables, random.Values()};
        const std::vector<TransformPair> pairs = Transforms(random, at, context.manager);
        const SymPoint p = random.Point();
        const SymVector v = random.UnitVector();
        const SymLine line = random.Line();
        const s_line nLine = at(line);
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "transform " << i);
            const SymTransform& t = pairs[i].symbolic;
            const transform& nt = pairs[i].numeric;
            EXPECT_TRUE(SameTransform(at, t, nt));
            EXPECT_TRUE(Close(at(t.GetDeterminant()), nt.determinant.value));
            const double scale = at(t.GetScale());
            // For a factor k of -2 the symbolic scale is -2 and the numeric one is expected to be
            // 2. The other kinds must agree with their sign.
            EXPECT_TRUE(Close(pairs[i].ownScale ? std::abs(scale) : scale, nt.scale.value));
            EXPECT_TRUE(SameTransform(at, t.Inverse(), nt.Inverse()));
            EXPECT_TRUE(Matches(at(t.ApplyToPoint(p)), TransformPoint(nt, at(p))));
            EXPECT_TRUE(Matches(at(t.ApplyToVector(v)), TransformVector(nt, at(v))));
            // Only this check needs a usable line, so a degenerate one skips it and not the whole
            // trial.
            if (!Degenerate(nLine)) {
                EXPECT_TRUE(SameLine(at(t.ApplyToLine(line)), TransformLine(nt, nLine)));
            }
            // Going three places on and wrapping round pairs different kinds, never a transform
            // with itself: with nine entries, entry 7 is composed with entry 1. The order of the
            // factors matters and is the same on both sides.
            const TransformPair& other = pairs[(i + 3) % pairs.size()];
            EXPECT_TRUE(
                SameTransform(at, SymTransform::Compose(t, other.symbolic), TransformMultiply(nt, other.numeric)));

            // The form of a random conic moves as the numeric one does.
            std::array<SymScalar, 6> c;
            for (SymScalar& coefficient : c)
                coefficient = random.Expression(1);
            SymQuadraticForm form = SymQuadraticForm::Construct(nullptr, c[0], c[1], c[2], c[3], c[4], c[5]);
            // TransformBy changes the form in place, so a new form is built from the same
            // coefficients for each transform.
            form.TransformBy(t);
            quadratic_form numeric =
                quadratic_form::ConstructFromCoefficients(SCReal(at(c[0])), SCReal(at(c[1])), SCReal(at(c[2])),
                                                          SCReal(at(c[3])), SCReal(at(c[4])), SCReal(at(c[5])));
            numeric.TransformBy(nt);
            for (int r = 0; r < 3; ++r)
                for (int s = 0; s < 3; ++s)
                    EXPECT_TRUE(Close(at(form.GetCell(r, s)), numeric.q[r][s].value)) << "cell " << r << s;
        }
    }
}

// The numeric transform and the meeting points of a conic and a line, at the
// values they were built with (the solver picks its branches by them).
TEST(SymGeometryPropertyTest, NumericFormsAndConicLineMeetingsAtTheBuildValues)
{
    Random random(kSeed + 4);
    TestSolvingContext context;
    int met = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE(testing::Message() << "seed " << kSeed + 4 << " trial " << trial);
        const std::array<SCReal, 3> values = random.Values();
        random.SetValues(values);
        const At at{random.variables, values};
        for (const TransformPair& pair : Transforms(random, at, context.manager)) {
            const transform numeric = pair.symbolic.ToNumericTransform();
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 3; ++j) {
                    EXPECT_TRUE(Close(numeric.matrix[i][j].value, pair.numeric.matrix[i][j].value));
                    EXPECT_TRUE(Close(numeric.inverse[i][j].value, pair.numeric.inverse[i][j].value));
                }
        }

        // A circle (as a form) and a line through a point inside it.
        const SymCircle circle = random.Circle();
        // The linear terms are halved because the form counts each of them twice. The circle with
        // centre (1, 2) and radius 3 becomes 1, 1, 0, -1, -2, -4, and the numeric form below is
        // given the same six numbers.
        const SymQuadraticForm form =
            SymQuadraticForm::Construct(&context, Int(1), Int(1), Int(0), SymDivide(circle.GetCoefficientD(), Int(2)),
                                        SymDivide(circle.GetCoefficientE(), Int(2)), circle.GetCoefficientF());
        // This is any random line and it may miss the circle, so the expected number of points
        // comes from the numeric form and is not fixed at two.
        const SymLine line = random.Line();
        const s_line nLine = at(line);
        if (Degenerate(nLine))
            continue;
        quadratic_form nForm = quadratic_form::ConstructFromCoefficients(
            SCReal(1.0), SCReal(1.0), SCReal(0.0), SCReal(at(circle.GetCoefficientD()) / 2),
            SCReal(at(circle.GetCoefficientE()) / 2), SCReal(at(circle.GetCoefficientF())));
        s_vector e1, e2;
        int expectedStatus = 0;
        const int expected = nForm.IntersectWithLine(nLine, &e1, &e2, &expectedStatus);
        SymVector first, second;
        std::int32_t status = 0;
        const int count =
            form.IntersectLine(line.GetNormalX(), line.GetNormalY(), line.GetOffset(), first, second, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(count, expected);
        // Points are compared only when both sides found two; otherwise the counts above are the
        // whole check.
        if (count == 2 && expected == 2) {
            const s_vector f = at(first);
            const s_vector s = at(second);
            // The two sides may list the points in either order, so the pairs are matched as a
            // whole. Matching each point on its own would also accept the same point returned
            // twice.
            const bool straight = Matches(f, e1) && Matches(s, e2);
            const bool crossed = Matches(f, e2) && Matches(s, e1);
            EXPECT_TRUE(straight || crossed) << f.x.value << "," << f.y.value << " " << s.x.value << "," << s.y.value
                                             << " against " << e1.x.value << "," << e1.y.value << " " << e2.x.value
                                             << "," << e2.y.value;
            ++met;
        }
    }
    // At least 30 of the 150 trials must have compared two points, or the test would pass having
    // checked little more than counts.
    EXPECT_GE(met, kTrials / 5) << "seed " << kSeed + 4 << ": too few lines met their circle";
}

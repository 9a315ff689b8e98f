// Symbolic transforms, their builders and images, and quadratic forms: the
// worked values and the structural rules.
#include "engine/symgeom/SymTransform.h"

#include <gtest/gtest.h>

#include <array>

#include "SymGeomTestSupport.h"
#include "TestSolvingContext.h"
#include "engine/symgeom/SymQuadraticForm.h"

namespace {

// Rows (m11, m12, m13), (m21, m22, m23) of the matrix.
::testing::AssertionResult HasRows(const SymTransform& t, const std::array<int, 6>& rows, bool inverse = false)
{
    // Counts through the first two rows from left to right: i = 5 is row 1, column 2. The third
    // row is not compared. The first cell that differs ends the loop and is named in the message.
    for (int i = 0; i < 6; ++i) {
        const SymScalar& cell = inverse ? t.GetInverseCell(i / 3, i % 3) : t.GetMatrixCell(i / 3, i % 3);
        ::testing::AssertionResult r = IsInteger(cell, rows[static_cast<std::size_t>(i)]);
        if (!r)
            return r << " at cell " << i;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(SymTransformTest, IdentityInversionAndComposition)
{
    const SymTransform identity = SymTransform::ConstructIdentity();
    EXPECT_TRUE(HasRows(identity, {1, 0, 0, 0, 1, 0}));
    EXPECT_TRUE(identity.GetDeterminant().IsOne());
    EXPECT_TRUE(identity.GetScale().IsOne());

    const SymScalar k = Var(u"k", 3.0);
    // Ratio 3 about the centre (1, 2), so the scale is 3 and the determinant 9.
    const SymTransform dilation = MakeSymDilation(k, SymVector(Var(u"u", 1.0), Var(u"v", 2.0)));
    SymTransform twice = dilation;
    // The transform carries its inverse along, and inverting exchanges the two matrices. That is
    // why a second Invert must bring back the very same nodes, not merely equal values.
    twice.Invert();
    EXPECT_NEAR(Value(twice.GetMatrixCell(0, 0)), 1.0 / 3.0, 1e-15);
    EXPECT_NEAR(Value(twice.GetScale()), 1.0 / 3.0, 1e-15);
    twice.Invert();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(twice.GetMatrixCell(i, j).GetNode(), dilation.GetMatrixCell(i, j).GetNode());
            EXPECT_EQ(twice.GetInverseCell(i, j).GetNode(), dilation.GetInverseCell(i, j).GetNode());
        }
    // Unlike the cells, the determinant is compared by value, with room for the rounding of 9 to
    // 1/9 and back.
    EXPECT_NEAR(Value(twice.GetDeterminant()), 9.0, 1e-14);

    // The builders' shortcuts reduce 0 + x * 1 + ... to the cells themselves.
    const SymTransform left = SymTransform::Compose(identity, dilation);
    const SymTransform right = SymTransform::Compose(dilation, identity);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            EXPECT_TRUE(left.GetMatrixCell(i, j).Equals(dilation.GetMatrixCell(i, j))) << i << j;
            EXPECT_TRUE(right.GetInverseCell(i, j).Equals(dilation.GetInverseCell(i, j))) << i << j;
        }

    // A singular linear part has scale the integer 0.
    SymTransform singular = SymTransform::ConstructFromVectors(
        SymVector(Var(u"a", 1.0), Var(u"b", 2.0)), SymVector(Var(u"c", 2.0), Var(u"d", 4.0)), SymVector(),
        SymVector(), SymVector(), SymVector());
    // 1 * 4 - 2 * 2 = 0, although none of the four entries is zero.
    EXPECT_NEAR(Value(singular.GetDeterminant()), 0.0, 1e-15);
    // The zero is decided from the numeric value of the determinant: the entries are variables,
    // yet the scale is a literal integer and not a root of an expression.
    EXPECT_TRUE(singular.GetScale().IsZero());
    EXPECT_EQ(singular.GetScale().GetTypeId(), NodeType::Integer);
}

TEST(SymTransformTest, BuildersWorkedValues)
{
    // A quarter turn about (1, 0) takes (2, 0) to (1, 1), and back.
    const SymScalar quarter = SymDivide(SymPi(), Int(2));
    const SymTransform rotation = MakeSymRotation(quarter, SymPoint(Int(1), Int(0)));
    // Relative to the centre, (2, 0) is (1, 0); the turn makes it (0, 1), and adding the centre
    // gives (1, 1).
    const SymPoint image = rotation.ApplyToPoint(SymPoint(Int(2), Int(0)));
    EXPECT_TRUE(IsInteger(image.GetX(), 1));
    EXPECT_TRUE(IsInteger(image.GetY(), 1));
    const SymPoint back = rotation.Inverse().ApplyToPoint(SymPoint(Int(1), Int(1)));
    EXPECT_TRUE(IsInteger(back.GetX(), 2));
    EXPECT_TRUE(IsInteger(back.GetY(), 0));
    EXPECT_EQ(image.GetKind(), SymExpressionKind::Point);

    // The mirror in x - 1 = 0, with a unit normal and with the normal (2, 0).
    const SymTransform mirror = MakeSymReflection(SymLine::ConstructABC(Int(1), Int(0), Int(-1), true));
    // The mirror takes x to 2 - x and leaves y. Applying it twice changes nothing, so the inverse
    // has the same rows.
    EXPECT_TRUE(HasRows(mirror, {-1, 0, 2, 0, 1, 0}));
    EXPECT_TRUE(HasRows(mirror, {-1, 0, 2, 0, 1, 0}, true));
    // The determinant shows the change of orientation as -1, while the scale, a ratio of lengths,
    // is 1.
    EXPECT_TRUE(IsInteger(mirror.GetDeterminant(), -1));
    EXPECT_TRUE(IsInteger(mirror.GetScale(), 1));
    // Dividing by n . n = 4 cancels the longer normal: 1 - 2 * 4 / 4 = -1 for the first cell and 2
    // * 2 * 2 / 4 = 2 for the shift.
    const SymTransform mirror2 = MakeSymReflection(SymLine::ConstructABC(Int(2), Int(0), Int(-2), false));
    EXPECT_TRUE(HasRows(mirror2, {-1, 0, 2, 0, 1, 0}));

    // Given a manager, n . n becomes an intermediate variable.
    TestVariableManager manager;
    const SymScalar a = Var(u"a", 3.0);
    const SymTransform named = MakeSymReflection(SymLine::ConstructABC(a, Int(4), Int(-5), false), &manager);
    // One variable serves all cells that need n . n; a count above 1 would mean it was made again
    // for each use.
    EXPECT_EQ(manager.made, 1);
    EXPECT_TRUE(named.GetMatrixCell(0, 2).ContainsNodeType(NodeType::IntermediateVariable));
    // 3x + 4y = 5 mirrors the origin to (6/5, 8/5).
    EXPECT_NEAR(Value(named.GetMatrixCell(0, 2)), 1.2, 1e-15);
    EXPECT_NEAR(Value(named.GetMatrixCell(1, 2)), 1.6, 1e-15);

    // Ratio -1: scale -1 (k itself), determinant 1.
    const SymTransform halfTurn = MakeSymDilation(Int(-1), SymVector(Int(1), Int(1)));
    // A dilation keeps the sign of its ratio in the scale. The root of the determinant would give
    // 1 and lose the half turn.
    EXPECT_TRUE(IsInteger(halfTurn.GetScale(), -1));
    EXPECT_TRUE(IsInteger(halfTurn.GetDeterminant(), 1));
    EXPECT_TRUE(HasRows(halfTurn, {-1, 0, 2, 0, -1, 2}));
    EXPECT_TRUE(HasRows(halfTurn, {-1, 0, 2, 0, -1, 2}, true));

    const SymTransform translation = MakeSymTranslation(SymVector(Int(3), Int(-2)));
    EXPECT_TRUE(HasRows(translation, {1, 0, 3, 0, 1, -2}));
    // The stored inverse shifts by the opposite vector, (-3, 2).
    EXPECT_TRUE(HasRows(translation, {1, 0, -3, 0, 1, 2}, true));
    EXPECT_TRUE(HasRows(MakeSymScaling(Int(2)), {2, 0, 0, 0, 2, 0}));
    EXPECT_TRUE(IsInteger(MakeSymScaling(Int(-2)).GetDeterminant(), 4));
    const SymTransform axes = MakeSymAxisScaling(Int(2), Int(-3));
    EXPECT_TRUE(HasRows(axes, {2, 0, 0, 0, -3, 0}));
    EXPECT_TRUE(IsInteger(axes.GetDeterminant(), -6));
    // With unequal axis factors the scale is the root of the determinant's absolute value, |-6|,
    // so it is positive even though one axis is flipped.
    EXPECT_NEAR(Value(axes.GetScale()), std::sqrt(6.0), 1e-15);
    // From (1, 0) onto (0, 1): a quarter turn.
    EXPECT_TRUE(HasRows(MakeSymRotationBetween(SymVector(Int(0), Int(1)), SymVector(Int(1), Int(0))),
                        {0, -1, 0, 1, 0, 0}));
    // The columns are the images of the axes: (1, 0) goes to (0, 1) and (0, 1) goes to (-1, 0).
    EXPECT_TRUE(HasRows(MakeSymRotationByAngle(quarter), {0, -1, 0, 1, 0, 0}));
}

TEST(SymTransformTest, ImagesOfLinesAndUnitVectors)
{
    // x = 0 moved by (1, 0) is x - 1 = 0.
    const SymLine moved = MakeSymTranslation(SymVector(Int(1), Int(0))).ApplyToLine(SymLine::ConstructDefault());
    EXPECT_TRUE(IsInteger(moved.GetNormalX(), 1));
    EXPECT_TRUE(IsInteger(moved.GetNormalY(), 0));
    EXPECT_TRUE(IsInteger(moved.GetOffset(), -1));

    const SymScalar w = Var(u"w", 0.3);
    // The true marks the vector as having unit length, which holds for whatever value w takes.
    const SymVector unit(SymCos(w, false), SymSin(w, false), true);
    const SymTransform rotation = MakeSymRotationByAngle(Var(u"r", 1.0));
    // The kind of an image depends on the mark of the input and on the transform. A rotation
    // passes Unit on, a dilation by 2 drops it, and (1, 0) given without the mark stays Cartesian
    // although its length is 1.
    EXPECT_EQ(rotation.ApplyToVector(unit).GetRepresentation().GetKind(), SymVectorRepresentation::Unit);
    const SymTransform dilation = MakeSymDilation(Int(2), SymVector());
    EXPECT_EQ(dilation.ApplyToVector(unit).GetRepresentation().GetKind(), SymVectorRepresentation::Cartesian);
    EXPECT_EQ(rotation.ApplyToVector(SymVector(Int(1), Int(0))).GetRepresentation().GetKind(),
              SymVectorRepresentation::Cartesian);

    // The normal of a line follows the same rule as a free vector.
    const SymLine unitLine(unit, Int(1));
    EXPECT_EQ(rotation.ApplyToLine(unitLine).GetNormal().GetRepresentation().GetKind(),
              SymVectorRepresentation::Unit);
    EXPECT_EQ(dilation.ApplyToLine(unitLine).GetNormal().GetRepresentation().GetKind(),
              SymVectorRepresentation::Cartesian);

    // The numeric transform takes the cached values in place.
    const transform numeric = MakeSymTranslation(SymVector(Int(3), Int(-2))).ToNumericTransform();
    EXPECT_DOUBLE_EQ(numeric.matrix[0][2].value, 3.0);
    // Both matrices are carried over: the inverse shift in y is -(-2) = 2.
    EXPECT_DOUBLE_EQ(numeric.inverse[1][2].value, 2.0);
}

TEST(SymQuadraticFormTest, CoefficientsTransformAndLineIntersection)
{
    const SymScalar c[6] = {Var(u"A", 1), Var(u"B", 2), Var(u"C", 3), Var(u"D", 4), Var(u"E", 5), Var(u"F", 6)};
    // The arguments after the context are the two squares, the mixed cell, the two linear cells
    // and the constant. The off-diagonal ones go in undivided, so C stands for half the xy
    // coefficient, and D and E for half those of x and y.
    const SymQuadraticForm form = SymQuadraticForm::Construct(nullptr, c[0], c[1], c[2], c[3], c[4], c[5]);
    EXPECT_EQ(form.GetConstant().GetNode(), c[5].GetNode());
    // Each entry is an index into c. Row 0, column 2 and row 2, column 0 both hold 3, so mirrored
    // cells must share one node, not just one value.
    const int layout[3][3] = {{0, 2, 3}, {2, 1, 4}, {3, 4, 5}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(form.GetCell(i, j).GetNode(), c[layout[i][j]].GetNode()) << i << j;

    // The unit circle moved by (u, v): (x - u)^2 + (y - v)^2 = 1.
    const SymScalar u = Var(u"u", 0.7);
    const SymScalar v = Var(u"v", -1.9);
    // The default form is the unit circle, with 1, 1, -1 on the diagonal and zeros elsewhere.
    SymQuadraticForm circle = SymQuadraticForm::ConstructDefault(nullptr);
    circle.TransformBy(MakeSymTranslation(SymVector(u, v)));
    // The linear cells are half of -2u and -2v, that is -0.7 and 1.9, and the constant is u^2 +
    // v^2 - 1 = 3.1.
    const double expected[3][3] = {{1, 0, -0.7}, {0, 1, 1.9}, {-0.7, 1.9, 0.49 + 3.61 - 1}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(Value(circle.GetCell(i, j)), expected[i][j], 1e-14) << i << j;
    // The centre must survive as a symbol; a form holding only the number 3.1 would pass the value
    // checks above.
    EXPECT_TRUE(circle.GetCell(2, 2).Contains(u, false));

    // x = 0 meets the unit circle at (0, 1) and (0, -1).
    TestSolvingContext context;
    // The form reaches its solver through this pointer, so the context has to be alive whenever
    // IntersectLine is called.
    const SymQuadraticForm unit = SymQuadraticForm::ConstructDefault(&context);
    SymVector first, second;
    // Starts at a value other than the expected 0, so the check shows that the call has written
    // it.
    std::int32_t status = -1;
    // The return value is the number of points found, and the points themselves arrive in first
    // and second.
    EXPECT_EQ(unit.IntersectLine(Int(1), Int(0), Int(0), first, second, status), 2);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(context.lastMode, SolverMode::ConicAndLine);
    EXPECT_NEAR(Value(first.GetX()), 0.0, 1e-15);
    // Only the distance between the two y values is checked, 1 - (-1) = 2, so the order of the
    // points is left open.
    EXPECT_NEAR(std::abs(Value(first.GetY()) - Value(second.GetY())), 2.0, 1e-15);
    // x = 2 misses it: the outputs stay.
    const SymVector marker(Int(7), Int(7));
    // With the marker in place, an output that is overwritten despite a count of 0 would show.
    first = marker;
    EXPECT_EQ(unit.IntersectLine(Int(1), Int(0), Int(-2), first, second, status), 0);
    EXPECT_DOUBLE_EQ(Value(first.GetX()), 7.0);
    // Without a context there is no solver: no points, and a failure status.
    status = 0;
    // The count alone cannot tell this case from a line that misses the circle, as both return 0;
    // the status does.
    EXPECT_EQ(SymQuadraticForm().IntersectLine(Int(1), Int(0), Int(0), first, second, status), 0);
    EXPECT_EQ(status, 1);
    EXPECT_DOUBLE_EQ(Value(first.GetX()), 7.0);
}

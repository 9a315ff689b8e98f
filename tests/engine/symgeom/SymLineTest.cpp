// Symbolic lines: the worked values and the forms of their equations.
#include "engine/symgeom/SymLine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "symbolic/core/WideString.h"

namespace {

// Checks a symbolic line aX + bY + c = 0, built from small integers and named variables, against
// values worked by hand. The helpers make operands and turn results into doubles or text. The
// tests go from construction to numeric lines, to the general, explicit and parametric equations,
// and then to writing numeric values back into the coefficients. Some checks compare node pointers
// instead of values, because reusing the same expression is part of what is expected. Each test
// builds its own lines and variables.
SymScalar Int(int n) { return SymScalar::ConstructInt(n); }
SymScalar Var(const char16_t* name, double value) { return SymScalar::ConstructVariableText(name, SCReal(value)); }
double Value(const SymScalar& s) { return s.GetValue().value; }
std::string Utf8(const SymScalar& s) { return wide_string_detail::ToUtf8(s.ToLinearText()); }

// Value of the expression with X and Y set (by name, as the equations make
// their own variables).
double At(const SymScalar& expression, double x, double y)
{
    // The two arrays run in parallel: values[0] belongs to vars[0]. The 1.0 is only a starting
    // value and plays no part in the result.
    const SymScalar vars[2] = {Var(u"X", 1.0), Var(u"Y", 1.0)};
    const SCReal values[2] = {SCReal(x), SCReal(y)};
    SymScalar e = expression;
    // The equation holds X and Y nodes of its own. They are tied to the instances in vars first,
    // so that the evaluation below finds the variables it is given values for.
    e.UseVariableInstance(vars[0]);
    e.UseVariableInstance(vars[1]);
    return e.EvaluateAtMany(vars, values, 2).value;
}

}  // namespace

TEST(SymLineTest, ConstructorsKeepTheirCoefficients)
{
    // The default line is X = 0: normal (1, 0) and offset 0.
    const SymLine standard = SymLine::ConstructDefault();
    EXPECT_TRUE(standard.GetNormalX().IsOne());
    EXPECT_TRUE(standard.GetNormalY().IsZero());
    EXPECT_TRUE(standard.GetOffset().IsZero());

    const SymScalar a = Var(u"a", 2.0);
    // The last argument declares the normal to be of unit length and is taken at its word: (2, 3)
    // has length sqrt(13), yet the kind becomes Unit.
    const SymLine unit = SymLine::ConstructABC(a, Int(3), Int(5), true);
    EXPECT_EQ(unit.GetNormal().GetRepresentation().GetKind(), SymVectorRepresentation::Unit);
    // Comparing nodes is stricter than comparing values: the line must hold the very expression it
    // was given.
    EXPECT_EQ(unit.GetNormalX().GetNode(), a.GetNode());
    EXPECT_EQ(SymLine::ConstructABC(a, Int(3), Int(5), false).GetNormal().GetRepresentation().GetKind(),
              SymVectorRepresentation::Cartesian);

    // Through (1, 2) with normal (3, 4): offset -(3 + 8).
    const SymLine through = SymLine::ConstructNormalPoint(SymVector(Int(3), Int(4)), SymPoint(Int(1), Int(2)));
    EXPECT_DOUBLE_EQ(Value(through.GetOffset()), -11.0);
    const SymLine copy = SymLine::ConstructCopy(through);
    EXPECT_EQ(copy.GetOffset().GetNode(), through.GetOffset().GetNode());
}

TEST(SymLineTest, NumericLinesHaveUnitNormals)
{
    // a, b, c are the coefficients given; nx, ny, k are what remains after dividing all three by
    // sqrt(a^2 + b^2).
    struct Case {
        int a, b, c;
        double nx, ny, k;
    };
    // For (3, 4, 10) the length is 5, which gives 0.6, 0.8 and 2. The rows with negative
    // coefficients show that the sign is kept: (0, -2, 4) becomes (0, -1, 2), not (0, 1, -2).
    const Case cases[] = {
        {3, 4, 10, 0.6, 0.8, 2.0},
        {1, 0, 0, 1.0, 0.0, 0.0},
        {0, -2, 4, 0.0, -1.0, 2.0},
        {-5, 12, -26, -5.0 / 13, 12.0 / 13, -2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "X + " << c.b << "Y + " << c.c);
        const s_line line = SymLine::ConstructABC(Int(c.a), Int(c.b), Int(c.c), false).ToNumericLine();
        EXPECT_NEAR(line.normal.x.value, c.nx, 1e-15);
        EXPECT_NEAR(line.normal.y.value, c.ny, 1e-15);
        EXPECT_NEAR(line.constant.value, c.k, 1e-15);
    }
    // A vanishing normal cannot be scaled to unit length.
    const s_line degenerate = SymLine::ConstructABC(Int(0), Int(0), Int(1), false).ToNumericLine();
    // No exception is raised; an infinite constant is how a caller recognises such a line.
    EXPECT_TRUE(degenerate.constant.IsInfinite());
}

TEST(SymLineTest, GeneralEquationIsLinearFormEqualsZero)
{
    const SymScalar a = Var(u"a", 2.0);
    const SymLine line = SymLine::ConstructABC(a, Int(-3), Int(7), false);
    const SymScalar equation = line.GetEquation(false);
    // A fatal check, since the lines below take the operands of an Equal node.
    ASSERT_EQ(equation.GetTypeId(), NodeType::Equal);
    EXPECT_DOUBLE_EQ(Value(equation), 0.0);
    EXPECT_TRUE(equation->GetSecondOperand().IsZero());
    const SymScalar lhs = equation->GetFirstOperand();
    // With a = 2 this is 3 + 6 + 7 = 16. The value of the equation node says nothing about the
    // coefficients, so they are tested through the left side.
    EXPECT_DOUBLE_EQ(At(lhs, 1.5, -2.0), 2.0 * 1.5 - 3.0 * -2.0 + 7.0);

    // b the number 0: no Y term at all.
    const SymScalar vertical = SymLine::ConstructABC(a, Int(0), Int(7), false).GetEquation(false);
    // The search uses a newly made variable. The matching check for X shows that such a search
    // does succeed, so the miss for Y means something.
    EXPECT_FALSE(vertical->GetFirstOperand().Contains(Var(u"Y", 1.0), false)) << Utf8(vertical);
    EXPECT_TRUE(vertical->GetFirstOperand().Contains(Var(u"X", 1.0), false)) << Utf8(vertical);
}

// The explicit form: which variable stands alone and what the other side is.
TEST(SymLineTest, ExplicitEquationSolvesForYUnlessBVanishes)
{
    const SymScalar X = Var(u"X", 1.0);
    const SymScalar Y = Var(u"Y", 1.0);
    const SymScalar a = Var(u"a", 2.0);
    const SymScalar c = Var(u"c", 5.0);

    // b exactly 0: X = -c / a.
    const SymScalar vertical = SymLine::ConstructABC(a, Int(0), c, false).GetEquation(true);
    ASSERT_EQ(vertical.GetTypeId(), NodeType::Equal) << Utf8(vertical);
    EXPECT_TRUE(vertical->GetFirstOperand().Equals(X)) << Utf8(vertical);
    // -5 / 2. The zeros for X and Y are fillers, as the expected side depends on neither.
    EXPECT_NEAR(At(vertical->GetSecondOperand(), 0, 0), -2.5, 1e-15);

    // b = 1: Y = -a X - c, no quotient.
    const SymScalar unitB = SymLine::ConstructABC(a, Int(1), c, false).GetEquation(true);
    ASSERT_EQ(unitB.GetTypeId(), NodeType::Equal) << Utf8(unitB);
    EXPECT_TRUE(unitB->GetFirstOperand().Equals(Y)) << Utf8(unitB);
    EXPECT_NEAR(At(unitB->GetSecondOperand(), 3.0, 0), -2.0 * 3.0 - 5.0, 1e-14);
    // A division by 1 would not change the value above, so the text is searched for a quotient.
    EXPECT_EQ(Utf8(unitB).find('/'), std::string::npos) << Utf8(unitB);

    // General b: Y = (-a / b) X - c / b.
    const SymScalar b = Var(u"b", 4.0);
    const SymScalar general = SymLine::ConstructABC(a, b, c, false).GetEquation(true);
    ASSERT_EQ(general.GetTypeId(), NodeType::Equal) << Utf8(general);
    EXPECT_TRUE(general->GetFirstOperand().Equals(Y)) << Utf8(general);
    // With a = 2, b = 4, c = 5 and X = 3 this is -1.5 - 1.25 = -2.75.
    EXPECT_NEAR(At(general->GetSecondOperand(), 3.0, 0), (-2.0 / 4.0) * 3.0 - 5.0 / 4.0, 1e-14);

    // b numerically 0 but not symbolically: both forms behind a zero test.
    const SymScalar tiny = Var(u"e", 1e-9);
    // The current value of b steers the form: 4.0 gave a plain Equal node, while 1e-9 counts as
    // zero numerically and yields an IfZero node. Code that reads operands must therefore check
    // the node type first.
    const SymScalar conditional = SymLine::ConstructABC(a, tiny, c, false).GetEquation(true);
    EXPECT_EQ(conditional.GetTypeId(), NodeType::IfZero) << Utf8(conditional);
}

TEST(SymLineTest, ReversingNormalisingAndParametricForm)
{
    // A polar normal reverses into a Cartesian one.
    const SymLine polar(SymVector::ConstructAdopt(std::make_unique<SymPolarVector>(Int(2), SymPi())), Int(3));
    // Length 2 at angle pi is the vector (-2, 0). Reversing negates normal and offset together,
    // (2, 0) and -3, so the same points stay on the line.
    const SymLine reversed = polar.Reversed();
    EXPECT_EQ(reversed.GetNormal().GetRepresentation().GetKind(), SymVectorRepresentation::Cartesian);
    EXPECT_NEAR(Value(reversed.GetNormalX()), 2.0, 1e-15);
    EXPECT_NEAR(Value(reversed.GetOffset()), -3.0, 1e-15);

    // A unit normal is left as it is.
    SymLine unit = SymLine::ConstructABC(Var(u"p", 0.6), Var(u"q", 0.8), Int(4), true);
    // An unchanged pointer after Normalize shows that no quotient was wrapped around the offset.
    const RValue* offsetNode = unit.GetOffset().GetNode();
    unit.Normalize();
    EXPECT_EQ(unit.GetOffset().GetNode(), offsetNode);
    EXPECT_EQ(unit.GetNormal().GetRepresentation().GetKind(), SymVectorRepresentation::Unit);

    SymLine scaled = SymLine::ConstructABC(Int(3), Int(4), Int(10), false);
    scaled.Normalize();
    // All three coefficients were divided by 5, but the kind stays Cartesian: the result is not
    // promoted to Unit although its length is now 1.
    EXPECT_EQ(scaled.GetNormal().GetRepresentation().GetKind(), SymVectorRepresentation::Cartesian);
    EXPECT_NEAR(Value(scaled.GetNormalX()), 0.6, 1e-15);
    EXPECT_NEAR(Value(scaled.GetNormalY()), 0.8, 1e-15);
    EXPECT_NEAR(Value(scaled.GetOffset()), 2.0, 1e-15);

    // 3X + 4Y + 10 = 0: foot (-1.2, -1.6), direction (4, -3).
    const SymScalar t = Var(u"t", 0.5);
    SymScalar x, y;
    // At t = 0.5 the point is (0.8, -3.1), and 2.4 - 12.4 + 10 = 0 confirms it lies on the line.
    // The direction keeps the normal's length 5, so t does not measure distance.
    SymLine::ConstructABC(Int(3), Int(4), Int(10), false).GetParametricEquations(t, x, y);
    EXPECT_NEAR(Value(x), -1.2 + 0.5 * 4, 1e-15);
    EXPECT_NEAR(Value(y), -1.6 - 0.5 * 3, 1e-15);
}

TEST(SymLineTest, NumericValuesReachTheCoefficients)
{
    const SymScalar a = Var(u"a", 1.0);
    const SymScalar b = Var(u"b", 1.0);
    const SymScalar c = Var(u"c", 1.0);
    SymLine line = SymLine::ConstructABC(a, b, c, false);
    // The coefficients must be plain variables here, since the new numbers are stored in them.
    line.SetNumericValues(s_line::ConstructFromCoefficients(SCReal(0.6), SCReal(-0.8), SCReal(3.0)));
    EXPECT_DOUBLE_EQ(Value(line.GetNormalX()), 0.6);
    EXPECT_DOUBLE_EQ(Value(line.GetNormalY()), -0.8);
    EXPECT_DOUBLE_EQ(Value(line.GetOffset()), 3.0);
    // The variables themselves took the values.
    EXPECT_DOUBLE_EQ(a->GetNumericValue().value, 0.6);

    // A polar normal turns them into length and angle.
    SymLine polar(SymVector::ConstructAdopt(std::make_unique<SymPolarVector>(Var(u"r", 1.0), Var(u"w", 0.0))), c);
    // (0, 2) has length 2 and angle pi / 2. The numeric line keeps its coefficients as given,
    // otherwise the length would come out as 1.
    polar.SetNumericValues(s_line::ConstructFromCoefficients(SCReal(0.0), SCReal(2.0), SCReal(1.0)));
    SymScalar r, w;
    std::int32_t kind = 0;
    // What the two components mean depends on kind, so kind is checked before r is read as length
    // and w as angle.
    polar.GetNormal().GetRepresentation().GetComponents(r, w, kind);
    EXPECT_EQ(kind, SymVectorRepresentation::Polar);
    EXPECT_DOUBLE_EQ(Value(r), 2.0);
    EXPECT_NEAR(Value(w), 3.141592653589793 / 2, 1e-15);
}

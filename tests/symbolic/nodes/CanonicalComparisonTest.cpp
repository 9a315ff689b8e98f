/*
 * Pins the order in which expressions are arranged, as two comparison classes report it. Small
 * helpers build the operands and pass them to Compare, whose result is a code: 0 for equal, 2 when
 * the first argument comes first and 1 when it comes second. The tests go from differing kinds to
 * powers and products, then to the reverse order and to variables told apart by name.
 */
#include "symbolic/nodes/CanonicalComparison.h"

#include <gtest/gtest.h>

#include "symbolic/nodes/NodeTestSupport.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/SumRValue.h"

using namespace nodetest;

namespace {

SymScalar Sum(const SymScalar& a, const SymScalar& b) { return SymScalar(new SumRValue(a, b)); }
SymScalar Product(const SymScalar& a, const SymScalar& b) { return SymScalar(new ProductRValue(a, b)); }
SymScalar Power(const SymScalar& a, const SymScalar& b) { return SymScalar(new PowerRValue(a, b)); }

int Canonical(const SymScalar& a, const SymScalar& b) { return CanonicalComparison().Compare(a, b); }
int Reverse(const SymScalar& a, const SymScalar& b) { return ReverseCanonicalComparison().Compare(a, b); }

}  // namespace

TEST(CanonicalComparisonTest, OrdersKindsNumbersBeforeVariablesBeforeSums)
{
    const SymScalar x = Var("x");
    EXPECT_EQ(Canonical(Int(3), x), 2);
    EXPECT_EQ(Canonical(x, Int(3)), 1);
    EXPECT_EQ(Canonical(x, Sum(Var("a"), Var("b"))), 2);
    // Among numbers the kind decides before the size: integers precede fractions and fractions
    // precede reals, so 2 comes before 1/2. Size counts only within a kind, as with 3/4 after 2/3.
    EXPECT_EQ(Canonical(Int(2), Rat(1, 2)), 2);
    EXPECT_EQ(Canonical(Rat(1, 2), Real(0.1)), 2);
    EXPECT_EQ(Canonical(Int(-7), Int(3)), 2);
    EXPECT_EQ(Canonical(Rat(3, 4), Rat(2, 3)), 1);
    EXPECT_EQ(Canonical(Real(1.5), Real(1.5)), 0);
}

TEST(CanonicalComparisonTest, PowerAndProductArePlacedByFirstOperand)
{
    const SymScalar x = Var("x");
    const SymScalar y = Var("y");
    const SymScalar x2 = Power(x, Int(2));
    // A power is placed where its base belongs. Against the bare base the power comes second, yet
    // x^2 still precedes y.
    EXPECT_EQ(Canonical(x, x2), 2);
    EXPECT_EQ(Canonical(x2, x), 1);
    EXPECT_EQ(Canonical(x2, y), 2);
    EXPECT_EQ(Canonical(x, Product(x, y)), 2);
    EXPECT_EQ(Canonical(Product(x, y), y), 2);
    // Same kind: operand by operand.
    EXPECT_EQ(Canonical(Sum(x, y), Sum(x, y)), 0);
    // The first operands tie, so y against z decides.
    EXPECT_EQ(Canonical(Sum(x, y), Sum(x, Var("z"))), 2);
}

TEST(CanonicalComparisonTest, ReverseOrderPutsNumbersLast)
{
    const SymScalar x = Var("x");
    const SymScalar y = Var("y");
    EXPECT_EQ(Canonical(x, y), 2);
    EXPECT_EQ(Reverse(x, y), 1);
    // The reverse order swaps kinds as well as names, which moves the 3 behind x.
    EXPECT_EQ(Reverse(Int(3), x), 1);
    EXPECT_EQ(Reverse(x, Int(3)), 2);
}

TEST(CanonicalComparisonTest, NamesDecideBetweenVariablesNeverAddresses)
{
    // Equal names are the same variable, whatever node holds them.
    EXPECT_EQ(Canonical(Var("x", 1.0), Var("x", 2.0)), 0);
    EXPECT_EQ(Canonical(Var("a"), Var("b")), 2);
    // A subscripted name follows the plain name it starts with.
    EXPECT_EQ(Canonical(Var("x[1]"), Var("x")), 1);
}

/*
 * Checks what sums and products share as nodes with a list of operands: flattening, operand
 * access, ordering, dependency marks, derivatives, numeric folding and stable sorting. The
 * builders wrap their lists directly in a node, so nesting and empty lists reach the code under
 * test as written. Several checks compare node addresses instead of values, to show that the same
 * operand came back.
 */
#include "symbolic/nodes/NaryRValue.h"

#include <gtest/gtest.h>

#include "symbolic/nodes/NodeTestSupport.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/SumRValue.h"

using namespace nodetest;

namespace {

SymScalar Sum(std::vector<SymScalar> terms) { return SymScalar(new SumRValue(std::move(terms))); }
SymScalar Product(std::vector<SymScalar> factors) { return SymScalar(new ProductRValue(std::move(factors))); }
// Counts the derivatives asked of it.
class DerivativeProbe : public UnaryRValue {
public:
    // The counter is borrowed, so it must outlive the probe and any copy made through CreateLike,
    // which passes on the same pointer.
    DerivativeProbe(const SymScalar& operand, int* calls) : UnaryRValue(operand), calls_(calls) {}
    int GetTypeId() const override { return NodeType::Exp; }
    SymScalar CreateLike(const SymScalar& operand) const override
    {
        return SymScalar(new DerivativeProbe(operand, calls_));
    }
    SCReal EvaluateNumeric(SCReal x) const override { return x; }
    SymScalar Derivative(const SymScalar&) const override
    {
        ++*calls_;
        return Integer(0);
    }

private:
    int* calls_;
};

}  // namespace

TEST(NaryRValueTest, FlattenRemovesNestingOfAnyDepth)
{
    const SymScalar a = Var("a"), b = Var("b"), c = Var("c"), d = Var("d");
    const SymScalar nested = Sum({a, Sum({b, Sum({c, d})})});
    // Flatten works in place on the node, so the same handle shows the result afterwards. The cast
    // is valid because Sum builds a SumRValue.
    static_cast<NaryRValue&>(*nested).Flatten();
    EXPECT_EQ(Text(nested), "(a+b+c+d)");
    // Products inside a sum are left alone.
    const SymScalar mixed = Sum({Product({a, b}), Sum({c, d})});
    static_cast<NaryRValue&>(*mixed).Flatten();
    EXPECT_EQ(Text(mixed), "((a*b)+c+d)");
    // Spliced operands follow the others, shallower nesting first.
    const SymScalar e = Var("e"), f = Var("f");
    const SymScalar layered = Sum({Sum({a, Sum({b, c})}), d, Sum({e, f})});
    static_cast<NaryRValue&>(*layered).Flatten();
    // The first level leaves d and appends a, the inner sum, e and f; opening that inner sum then
    // puts b and c at the end.
    EXPECT_EQ(Text(layered), "(d+a+e+f+b+c)");
}

TEST(NaryRValueTest, OperandAccessAndWithoutLastOperand)
{
    const SymScalar a = Var("a"), b = Var("b"), c = Var("c");
    const SymScalar two = Sum({a, b});
    // Asking for an operand that is not there gives zero.
    EXPECT_TRUE(two->GetThirdOperand().IsZero());
    EXPECT_EQ(two->GetOperandCount(), 2);
    EXPECT_EQ(two->GetLastOperand().GetNode(), b.GetNode());
    // With one factor left, the factor itself comes back and not a product of one; with none left,
    // the result is 1, the empty product.
    EXPECT_EQ(Product({a, b})->WithoutLastOperand().GetNode(), a.GetNode());
    EXPECT_TRUE(Product({a})->WithoutLastOperand().IsOne());
    EXPECT_EQ(Text(Sum({a, b, c})->WithoutLastOperand()), "(a+b)");
    EXPECT_EQ(Sum({})->GetLastOperandCell(), nullptr);
    EXPECT_EQ(Text(Sum({})), "()");
}

TEST(NaryRValueTest, OperandSequencesOrderPrefixFirst)
{
    const SymScalar a = Var("a"), b = Var("b"), c = Var("c");
    const CanonicalComparison canonical;
    const std::vector<SymScalar> ab{a, b}, abc{a, b, c};
    // The result is 2 when the shorter sequence is the first argument, 1 when it is the second and
    // 0 when both are the same.
    EXPECT_EQ(NaryRValue::CompareOperandSequences(canonical, ab, abc), 2);
    EXPECT_EQ(NaryRValue::CompareOperandSequences(canonical, abc, ab), 1);
    EXPECT_EQ(NaryRValue::CompareOperandSequences(canonical, ab, ab), 0);
}

TEST(NaryRValueTest, MarkDependencyMarksEveryOperand)
{
    const SymScalar x = Var("x"), y = Var("y"), z = Var("z");
    SymScalar sum = Sum({x, y, z});
    ClearMarks clear;
    // Marks are stored on the nodes, so they are reset before a new marking pass.
    clear.Visit(sum);
    sum->MarkDependency(x);
    EXPECT_EQ(sum->GetDependencyMark(), DependencyMark::Depends);
    EXPECT_EQ(x->GetDependencyMark(), DependencyMark::Depends);
    // y and z come after x in the list, yet they must be marked Independent and not left Unset:
    // marking may not stop at the first dependent operand.
    EXPECT_EQ(y->GetDependencyMark(), DependencyMark::Independent);
    EXPECT_EQ(z->GetDependencyMark(), DependencyMark::Independent);
}

TEST(NaryRValueTest, IndependentSumDifferentiatesToZeroWithoutVisitingTerms)
{
    int calls = 0;
    const SymScalar y = Var("y");
    const SymScalar sum = Sum({SymScalar(new DerivativeProbe(y, &calls)), y});
    // Since nothing in the sum depends on x, the answer is zero before any term is asked, and the
    // probe's counter stays at 0.
    EXPECT_TRUE(Differentiate(sum, Var("x")).IsZero());
    EXPECT_EQ(calls, 0);
    const SymScalar dependent = Differentiate(Sum({Var("x"), y}), Var("x"));
    // A dependent sum keeps one term per operand, so y leaves an unsimplified 0.
    EXPECT_EQ(Text(dependent), "(1+0)");
}

TEST(NaryRValueTest, NumericFoldAndContentMathML)
{
    const SymScalar sum = Sum({Int(2), Var("x", 3.0)});
    EXPECT_EQ(sum->GetNumericValue().value, 5.0);
    const SymScalar product = Product({Int(2), Var("x", 3.0)});
    EXPECT_EQ(product->GetNumericValue().value, 6.0);
    EXPECT_EQ(Narrow(sum->ToContentMathML({})), "<apply><plus/><cn type = 'integer'>2</cn><ci>x</ci></apply>");
    // Empty lists fold to the neutral element, 0 for a sum and 1 for a product.
    EXPECT_TRUE(Sum({})->GetNumericValue() == SCReal(0.0));
    EXPECT_TRUE(Product({})->GetNumericValue() == SCReal(1.0));
}

TEST(NaryRValueTest, SortOperandsIsStableUnderTies)
{
    // Reals compare by value; equal values keep their relative order.
    std::vector<SymScalar> list;
    // The values run 0, 7, 4, 1, 8, 5, 2, 9, 6, 3 and repeat, so the long list holds 20 nodes of
    // each value and the short one 2.
    for (int i = 0; i < 200; ++i)
        list.push_back(Real(static_cast<double>((i * 37) % 10)));
    std::vector<SymScalar> shortList(list.begin(), list.begin() + 20);
    for (auto* l : {&list, &shortList}) {
        const std::vector<SymScalar> before = *l;
        SortSymScalars(*l, CanonicalComparison());
        for (std::size_t i = 1; i < l->size(); ++i) {
            const double p = (*l)[i - 1].GetValue().value, q = (*l)[i].GetValue().value;
            ASSERT_LE(p, q);
            if (p == q) {
                // Equal values cannot be told apart by value, so a node is found by its address in
                // the copy taken before sorting. The zeros from places 0, 10, 20 and so on must
                // come out in that order.
                const auto pos = [&](const SymScalar& s) {
                    return std::find_if(before.begin(), before.end(),
                                        [&](const SymScalar& t) { return t.GetNode() == s.GetNode(); }) -
                        before.begin();
                };
                EXPECT_LT(pos((*l)[i - 1]), pos((*l)[i]));
            }
        }
    }
}

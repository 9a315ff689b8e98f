// Every node class survives the binary format: one case per type id, each
// written, read back and written again.
#include <functional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "NodeTestSupport.h"
#include "symbolic/core/SCBufObject.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/nodes/SymFunction.h"
#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/nodes/ATan2RValue.h"
#include "symbolic/nodes/BinarySumRValue.h"
#include "symbolic/nodes/DerivativeRValue.h"
#include "symbolic/nodes/DivideRValue.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/EvaluateAtRValue.h"
#include "symbolic/nodes/ExpandRValue.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/IfZeroRValue.h"
#include "symbolic/nodes/InertRValue.h"
#include "symbolic/nodes/IntegralRValue.h"
#include "symbolic/nodes/ListRValue.h"
#include "symbolic/nodes/LogicalRValue.h"
#include "symbolic/nodes/PiecewiseRValue.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/RVAssumption.h"
#include "symbolic/nodes/RValueFactory.h"
#include "symbolic/nodes/SolveRValue.h"
#include "symbolic/nodes/SumRValue.h"
#include "symbolic/nodes/UMinusRValue.h"
#include "symbolic/nodes/UnevaluatedSumRValue.h"

using namespace nodetest;

namespace {

// Names the node class explicitly, for cases that must hold exactly that class. The arguments are
// forwarded to its constructor and the new node goes straight into a handle.
template <class Node, class... Args>
SymScalar Make(Args&&... args)
{
    return SymScalar(new Node(std::forward<Args>(args)...));
}

// Pairs a type id with a function that builds a node of that type, so the coverage test can read
// the ids without building the nodes.
struct RoundTripCase {
    int typeId;
    std::function<SymScalar()> make;
};

// The operands are built once, and the lambdas capture their handles by value, so the cases stay
// usable after this function returns. A new node class needs a row here, or
// EveryClassHasARowAndACase fails.
std::vector<RoundTripCase> Cases()
{
    // The values of x and y suit the functions below: 0.75 lies inside the domains of arcsine,
    // arccosine and inverse hyperbolic tangent and is positive for the logarithm and the root. The
    // inverse hyperbolic cosine needs at least 1 and gets 0.5 + 1 = 1.5.
    const SymScalar x = Var("x", 0.75);
    const SymScalar y = Var("y", 0.5);
    const SymScalar t = Var("t", 0.25);
    const SymScalar sum = SymAdd(x, Int(2));
    // False at these values, since 0.75 is not below 0.5. The piecewise case therefore has to rely
    // on its Otherwise part.
    const SymScalar less = InequalityRValue::Construct(x, y, InequalityRValue::Less);
    // Must be filled before the return statement, where the lambda for the assumptions case
    // captures it.
    SymScalarList assumptions;
    assumptions.AppendCopy(Make<RVAssumption>(x, 0));
    // A named function that takes t to t^2; applied to x it stands for 0.75^2 = 0.5625.
    const SymFunction f = SymGenericFunction::ConstructNamed(
        SCName::ConstructText(u"f"), SymFunctionBody::ConstructParts(SymPower(t, Int(2)), t), true);
    // The round-trip test compares each row's id with the type of the node its lambda returns, so
    // a builder that simplified its operands into another class would fail there.
    return {
        {NodeType::Integer, [] { return Int(-123456789); }},
        {NodeType::Rational, [] { return Rat(-3, 7); }},
        {NodeType::Real, [] { return Real(0.1); }},
        {NodeType::Pi, [] { return SymPi(); }},
        {NodeType::InfiniteNumber, [] { return Infinity(-1); }},
        {NodeType::Indeterminate, [] { return Indeterminate(); }},
        {NodeType::Variable, [] { return SymScalar::ConstructVariable(SCName::ConstructSubscript(u"p", u"2"), 1.5); }},
        {NodeType::IntermediateVariable, [x] { return Make<RVIntermediateVariable>(u"u", SymPower(x, Int(2))); }},
        {NodeType::Sum, [x, y] { return SymAdd(x, y); }},
        {NodeType::Product, [x, y] { return SymMultiply(x, y); }},
        {NodeType::List, [x, y] { return Make<ListRValue>(x, y); }},
        {NodeType::Difference, [x, y] { return Make<DifferenceRValue>(x, y); }},
        {NodeType::Power, [x, y] { return Make<PowerRValue>(x, y); }},
        {NodeType::Divide, [x, y] { return Make<DivideRValue>(x, y); }},
        {NodeType::BinarySum, [x, y] { return Make<BinarySumRValue>(x, y); }},
        {NodeType::BinaryProduct, [x, y] { return Make<BinaryProductRValue>(x, y); }},
        {NodeType::Equal, [x, y] { return EqualRValue::ConstructSides(x, y, true, false); }},
        {NodeType::Inequality,
         [x, y] { return InequalityRValue::Construct(x, y, InequalityRValue::GreaterEqual); }},
        {NodeType::EvaluateAt,
         [x] {
             // The second operand is the equation x = 3, a point that differs from the 0.75 stored
             // in x.
             return Make<EvaluateAtRValue>(SymPower(x, Int(2)), EqualRValue::ConstructSides(x, Int(3), false, true));
         }},
        {NodeType::Derivative, [x] { return Make<DerivativeRValue>(SymPower(x, Int(3)), x); }},
        {NodeType::DelayedEvaluationDerivative,
         [x] { return Make<DelayedEvaluationDerivativeRValue>(SymPower(x, Int(3)), x); }},
        {NodeType::UMinus, [x] { return Make<UMinusRValue>(x); }},
        {NodeType::Log, [x] { return Make<LogRValue>(x); }},
        {NodeType::Exp, [x] { return Make<ExpRValue>(x); }},
        {NodeType::Sin, [x] { return Make<SinRValue>(x); }},
        {NodeType::Cos, [x] { return Make<CosRValue>(x); }},
        {NodeType::Tan, [x] { return Make<TanRValue>(x); }},
        {NodeType::Sinh, [x] { return Make<SinhRValue>(x); }},
        {NodeType::Cosh, [x] { return Make<CoshRValue>(x); }},
        {NodeType::Tanh, [x] { return Make<TanhRValue>(x); }},
        {NodeType::ASin, [x] { return Make<ASinRValue>(x); }},
        {NodeType::ACos, [x] { return Make<ACosRValue>(x); }},
        {NodeType::ATan, [x] { return Make<ATanRValue>(x); }},
        {NodeType::ASinh, [x] { return Make<ASinhRValue>(x); }},
        {NodeType::ACosh, [y] { return Make<ACoshRValue>(SymAdd(y, Int(1))); }},
        {NodeType::ATanh, [x] { return Make<ATanhRValue>(x); }},
        {NodeType::Fabs, [x] { return Make<FabsRValue>(x); }},
        {NodeType::Signum, [x] { return Make<SignumRValue>(x); }},
        {NodeType::Sqrt, [x] { return Make<SqrtRValue>(x); }},
        {NodeType::ATan2, [x, y] { return Make<ATan2RValue>(y, x); }},
        {NodeType::Inert, [sum] { return Make<InertRValue>(sum, 7); }},
        {NodeType::Error, [] { return Make<RVError>(16); }},
        {NodeType::Assumption, [x] { return Make<RVAssumption>(x, 1); }},
        {NodeType::ExpressionWithAssumptions,
         [x, assumptions] { return Make<RVExpressionWithAssumptions>(SymPower(x, Int(2)), assumptions); }},
        {NodeType::Expand, [sum] { return Make<ExpandRValue>(SymPower(sum, Int(2))); }},
        {NodeType::Simplify, [sum] { return Make<SimplifyRValue>(SymAdd(sum, sum)); }},
        {NodeType::GCD, [x, y] { return Make<GCDRValue>(SymMultiply(x, y), x); }},
        {NodeType::EitherOr, [x, y] { return Make<EitherOrRValue>(SymAdd(x, y), x); }},
        {NodeType::Implicitize, [x, y, t] { return Make<ImplicitizeRValue>(SymMultiply(x, t), SymAdd(y, t), t); }},
        {NodeType::IfZero, [x, y] { return Make<IfZeroRValue>(x, y, Int(1)); }},
        {NodeType::FunctionApplication, [f, x] { return FunctionApplication::Construct(f, x); }},
        {NodeType::FunctionDefinition,
         [f, t] { return Make<FunctionDefinition>(FunctionApplication::Construct(f, t), SymPower(t, Int(2))); }},
        {NodeType::Solve,
         [x, y] {
             // With y = 0.5 the equation x^2 = y has the roots 0.7071 and -0.7071, which floating
             // point can hold only approximately. That is why the round-trip test grants this case
             // a wider tolerance.
             const SymScalar equation = EqualRValue::ConstructSides(SymPower(x, Int(2)), y, false, true);
             return Make<SolveRValue>(equation, x, SCReal(1.0));
         }},
        {NodeType::UnevaluatedSum, [x, t] { return Make<UnevaluatedSumRValue>(SymMultiply(t, x), t, Int(1), Int(4)); }},
        {NodeType::Integral, [x, t] { return Make<IntegralRValue>(SymMultiply(t, x), t, Int(0), x); }},
        {NodeType::IndefiniteIntegral, [t] { return Make<IndefiniteIntegralRValue>(SymExp(t), t); }},
        {NodeType::LogicalAnd,
         [less, x] {
             // The first operand is false and the second true at x = 0.75, so the two sides of the
             // conjunction differ.
             return Make<LogicalAndRValue>(less, InequalityRValue::Construct(x, Int(0), InequalityRValue::Greater));
         }},
        {NodeType::LogicalOr, [less] { return Make<LogicalOrRValue>(less, less); }},
        {NodeType::LogicalNot, [less] { return Make<LogicalNotRValue>(less); }},
        {NodeType::Otherwise, [x] { return Make<OtherwiseRValue>(x); }},
        {NodeType::Piecewise,
         [less, x, y] {
             // The list type is spelled out because a bare braced list cannot be deduced through
             // the forwarding parameters of Make.
             return Make<PiecewiseRValue>(
                 NaryRValue::OperandList{Make<PieceRValue>(x, less), Make<OtherwiseRValue>(y)});
         }},
        {NodeType::Piece, [less, x] { return Make<PieceRValue>(x, less); }},
    };
}

// Serialises the expression and copies the bytes out, so the result does not depend on the
// lifetime of the buffer, whose handle ends with this function.
std::vector<std::uint8_t> Bytes(const SymScalar& e)
{
    const RefHandle<SCBufObject> buffer = SymExpression(e).WriteToBuffer();
    return std::vector<std::uint8_t>(buffer->GetData(), buffer->GetData() + buffer->GetSize());
}

}  // namespace

// Ties the factory to the list of cases: an id that yields a node must also have a round-trip
// case, NegativeInfinity excepted.
TEST(RValueFactoryTest, EveryClassHasARowAndACase)
{
    std::set<int> covered;
    for (const RoundTripCase& c : Cases())
        covered.insert(c.typeId);
    // The loop runs past both ends, so -1, 0 and the two ids above Last are checked to give null.
    for (int id = -1; id <= NodeType::Last + 2; ++id) {
        RValue* node = RValueFactory::CreateNode(id);
        // Ids 9, 11, 51 and ScalarPlusCount are gaps inside the range. Giving one of them a class
        // means removing its exclusion here.
        const bool expected = id >= 1 && id <= NodeType::Last && id != 9 && id != 11 && id != 51 &&
                              id != NodeType::ScalarPlusCount;
        EXPECT_EQ(node != nullptr, expected) << "type id " << id;
        // NegativeInfinity does yield a node but is exempt from both checks; the case that builds
        // Infinity(-1) is listed under InfiniteNumber.
        if (node != nullptr && id != NodeType::NegativeInfinity) {
            EXPECT_EQ(node->GetTypeId(), id);
            EXPECT_TRUE(covered.count(id)) << "no round-trip case for type id " << id;
        }
        // The factory returns a raw pointer that the caller has to delete. Deleting null does
        // nothing, so the gaps need no branch.
        delete node;
    }
}

// Compares the node read back in three ways: its texts, the bytes it writes again, and its value
// both as read and as recomputed.
TEST(RValueFactoryTest, EveryClassRoundTripsWithValueAndText)
{
    for (const RoundTripCase& c : Cases()) {
        SymScalar e = c.make();
        ASSERT_EQ(e.GetTypeId(), c.typeId);
        // Set by hand, also on nodes with a positive value such as pi, so that a reader which
        // derived the sign from the value would be caught.
        e->SetSignCode(SignCode::Negative);
        e.ReevaluateNumeric();
        // Has to follow the two calls above, because the bytes must carry the sign code and the
        // value they leave in the node.
        const std::vector<std::uint8_t> bytes = Bytes(e);

        SymExpression read;
        // Fatal on failure, since the checks after it would have no valid expression to work on.
        ASSERT_TRUE(read.ReadFromBuffer(bytes.data(), bytes.size())) << "type id " << c.typeId;
        SymScalar back = read.AsSymScalar();
        EXPECT_EQ(back.GetTypeId(), c.typeId);
        EXPECT_EQ(back->GetStoredSignCode(), SignCode::Negative) << c.typeId;
        EXPECT_EQ(Text(back), Text(e)) << c.typeId;
        EXPECT_EQ(Narrow(back->ToMapleText(15)), Narrow(e->ToMapleText(15))) << c.typeId;
        // Equal bytes catch a field that is lost or altered in reading but shows in neither text.
        EXPECT_EQ(Bytes(back), bytes) << "written again, type id " << c.typeId;
        const SCReal before = e.GetValue();
        // Compared ahead of the ReevaluateNumeric below, which could cover up a wrong value
        // brought back from the bytes.
        EXPECT_TRUE(SCRealEqual(back.GetValue(), before)) << c.typeId;
        back.ReevaluateNumeric();
        EXPECT_EQ(back.GetValue().kind, before.kind) << c.typeId;
        // A solve node searches its root again, to the finder's tolerance.
        const double tolerance = c.typeId == NodeType::Solve ? 1e-4 : 1e-12;
        // Infinite and indeterminate values have no number to compare, so for them the check of
        // the kind has to do.
        if (before.kind == SCReal::Finite) {
            EXPECT_NEAR(back.GetValue().value, before.value, tolerance) << c.typeId;
        }
    }
}

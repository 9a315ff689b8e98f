/*
 * Maps a numeric type id to a newly allocated, empty expression node. A table of function
 * pointers, indexed by the id, is filled once in a constant expression and not changed afterwards.
 * CreateNode checks the id's range, looks up the row and calls the maker found there, while Create
 * is the virtual entry that hands the same result on as the reader's base type. A null row and an
 * id out of range both end in a null result, so callers test one condition for either case.
 */
#include "symbolic/nodes/RValueFactory.h"

#include <array>

#include "symbolic/nodes/ATan2RValue.h"
#include "symbolic/nodes/BinarySumRValue.h"
#include "symbolic/nodes/DerivativeRValue.h"
#include "symbolic/nodes/DivideRValue.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/EvaluateAtRValue.h"
#include "symbolic/nodes/EqualRValue.h"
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
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SolveRValue.h"
#include "symbolic/nodes/SumRValue.h"
#include "symbolic/nodes/UMinusRValue.h"
#include "symbolic/nodes/UnevaluatedSumRValue.h"

namespace {

using Maker = RValue* (*)();

// Gives every node class a creation function of one signature, so that all fit in one table. The
// class needs a default constructor and must derive from RValue, otherwise its row does not
// compile.
template <class Node>
RValue* Make()
{
    return new Node();
}

// Minus infinity has no class of its own: it is the infinite number built with sign -1. Make
// passes no constructor argument, so this row needs its own function.
RValue* MakeMinusInfinity() { return new RVInfiniteNumber(-1); }

// One row per type id; null where no class has the id.
constexpr std::array<Maker, NodeType::Last + 1> MakeTable()
{
    // The braces set every entry to null; ids that get no row below stay that way, and CreateNode
    // relies on it.
    std::array<Maker, NodeType::Last + 1> t{};
    // Each row is placed by its id, so the order of these lines has no effect. If an id were
    // assigned twice, the later line would win.
    t[NodeType::Integer] = &Make<RVInteger>;
    t[NodeType::Rational] = &Make<RVRational>;
    t[NodeType::Real] = &Make<RVReal>;
    t[NodeType::Pi] = &Make<RVPi>;
    t[NodeType::InfiniteNumber] = &Make<RVInfiniteNumber>;
    t[NodeType::NegativeInfinity] = &MakeMinusInfinity;
    t[NodeType::Indeterminate] = &Make<RVIndeterminate>;
    t[NodeType::Variable] = &Make<RVVariable>;
    t[NodeType::IntermediateVariable] = &Make<RVIntermediateVariable>;
    t[NodeType::Sum] = &Make<SumRValue>;
    t[NodeType::Product] = &Make<ProductRValue>;
    t[NodeType::List] = &Make<ListRValue>;
    t[NodeType::Difference] = &Make<DifferenceRValue>;
    t[NodeType::Power] = &Make<PowerRValue>;
    t[NodeType::Divide] = &Make<DivideRValue>;
    t[NodeType::BinarySum] = &Make<BinarySumRValue>;
    t[NodeType::BinaryProduct] = &Make<BinaryProductRValue>;
    t[NodeType::Equal] = &Make<EqualRValue>;
    t[NodeType::Inequality] = &Make<InequalityRValue>;
    t[NodeType::EvaluateAt] = &Make<EvaluateAtRValue>;
    t[NodeType::Derivative] = &Make<DerivativeRValue>;
    t[NodeType::DelayedEvaluationDerivative] = &Make<DelayedEvaluationDerivativeRValue>;
    t[NodeType::UMinus] = &Make<UMinusRValue>;
    t[NodeType::Log] = &Make<LogRValue>;
    t[NodeType::Exp] = &Make<ExpRValue>;
    t[NodeType::Sin] = &Make<SinRValue>;
    t[NodeType::Cos] = &Make<CosRValue>;
    t[NodeType::Tan] = &Make<TanRValue>;
    t[NodeType::Sinh] = &Make<SinhRValue>;
    t[NodeType::Cosh] = &Make<CoshRValue>;
    t[NodeType::Tanh] = &Make<TanhRValue>;
    t[NodeType::ASin] = &Make<ASinRValue>;
    t[NodeType::ACos] = &Make<ACosRValue>;
    t[NodeType::ATan] = &Make<ATanRValue>;
    t[NodeType::ASinh] = &Make<ASinhRValue>;
    t[NodeType::ACosh] = &Make<ACoshRValue>;
    t[NodeType::ATanh] = &Make<ATanhRValue>;
    t[NodeType::Fabs] = &Make<FabsRValue>;
    t[NodeType::Signum] = &Make<SignumRValue>;
    t[NodeType::Sqrt] = &Make<SqrtRValue>;
    t[NodeType::ATan2] = &Make<ATan2RValue>;
    t[NodeType::Inert] = &Make<InertRValue>;
    t[NodeType::Error] = &Make<RVError>;
    t[NodeType::Assumption] = &Make<RVAssumption>;
    t[NodeType::ExpressionWithAssumptions] = &Make<RVExpressionWithAssumptions>;
    // The user's requests expand(..), simplify(..) and gcd(..) are read back
    // too: expressions reach the background worker only in binary form.
    t[NodeType::Expand] = &Make<ExpandRValue>;
    t[NodeType::Simplify] = &Make<SimplifyRValue>;
    t[NodeType::GCD] = &Make<GCDRValue>;
    t[NodeType::EitherOr] = &Make<EitherOrRValue>;
    t[NodeType::Implicitize] = &Make<ImplicitizeRValue>;
    t[NodeType::IfZero] = &Make<IfZeroRValue>;
    t[NodeType::FunctionApplication] = &Make<FunctionApplication>;
    t[NodeType::FunctionDefinition] = &Make<FunctionDefinition>;
    t[NodeType::Solve] = &Make<SolveRValue>;
    t[NodeType::UnevaluatedSum] = &Make<UnevaluatedSumRValue>;
    t[NodeType::Integral] = &Make<IntegralRValue>;
    t[NodeType::IndefiniteIntegral] = &Make<IndefiniteIntegralRValue>;
    t[NodeType::LogicalAnd] = &Make<LogicalAndRValue>;
    t[NodeType::LogicalOr] = &Make<LogicalOrRValue>;
    t[NodeType::LogicalNot] = &Make<LogicalNotRValue>;
    t[NodeType::Otherwise] = &Make<OtherwiseRValue>;
    t[NodeType::Piecewise] = &Make<PiecewiseRValue>;
    t[NodeType::Piece] = &Make<PieceRValue>;
    return t;
}

// Being constexpr, the table is computed during compilation: an id beyond Last used as an index in
// MakeTable is a compile error, and the table is ready before any static initializer runs.
constexpr std::array<Maker, NodeType::Last + 1> kMakers = MakeTable();

}  // namespace

RValue* RValueFactory::CreateNode(std::int32_t typeId)
{
    // The id is signed, so both ends are tested; a negative one would become a huge index in the
    // cast below. Last itself is valid because the table has Last + 1 entries: with Last at 67, id
    // 67 reads the final row and 68 gives null.
    if (typeId < 0 || typeId > NodeType::Last)
        return nullptr;
    const Maker make = kMakers[static_cast<std::size_t>(typeId)];
    // An id inside the range may still have no class, such as 9, and calling its null pointer
    // would be undefined behaviour.
    return make != nullptr ? make() : nullptr;
}

// The conversion to the base pointer keeps null as null, and ownership passes to the caller just
// as with CreateNode.
SCSequenceableObject* RValueFactory::Create(std::int32_t typeId) { return CreateNode(typeId); }

// Flattening of the shared tree into operations (post-order, every node once)
// and the evaluation loop over them.
#include "symbolic/nodes/CompiledEvaluation.h"

#include <cmath>
#include <unordered_map>
#include <utility>

#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/FixedArityRValue.h"
#include "symbolic/nodes/NaryRValue.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/SumRValue.h"

namespace {

// Unary and binary node classes whose value is their EvaluateNumeric of the
// operands' values and nothing else (no nested evaluation, no state).
bool IsPureUnary(int typeId)
{
    return typeId == NodeType::UMinus || (typeId >= NodeType::Log && typeId <= NodeType::Sqrt);
}

bool IsPureBinary(int typeId)
{
    return typeId == NodeType::Difference || typeId == NodeType::Divide || typeId == NodeType::BinarySum ||
           typeId == NodeType::BinaryProduct || typeId == NodeType::ATan2;
}

// The exponent of a square root: the number 1/2, whose cached value (the one
// the node-by-node evaluation passes on) is exactly 0.5.
bool IsSquareRootExponent(const SymScalar& exponent)
{
    const SCReal value = exponent->GetCachedValue();
    return exponent.GetTypeId() == NodeType::Rational && exponent->IsOneHalf() && value.kind == SCReal::Finite &&
           value.value == 0.5;
}

// NodePowerValue(base, 1/2): a finite base whose square root is a normal
// number takes that root, as the power rule's route without pow does; zero,
// negative, subnormal-rooted, infinite and indeterminate bases take the
// power rule itself, so every special value stays its own.
SCReal SquareRootValue(SCReal base)
{
    if (base.kind == SCReal::Finite) {
        const double root = std::sqrt(base.value);
        if (std::isnormal(root))
            return SCReal(root);
    }
    return NodePowerValue(base, SCReal(0.5));
}

}  // namespace

CompiledEvaluation::CompiledEvaluation(const SymScalar& expression, std::span<const SymScalar> variables)
    : expression_(expression), variables_(variables.begin(), variables.end())
{
    if (expression_.IsNull())
        return;
    std::unordered_map<const RValue*, std::int32_t> slotOf;
    // A later entry for the same node wins, as in EvaluateAtMany.
    std::unordered_map<const RValue*, std::int32_t> inputOf;
    for (std::size_t i = 0; i < variables_.size(); ++i)
        inputOf[variables_[i].GetNode()] = static_cast<std::int32_t>(i);

    // The operands a node is computed from here; empty for leaves, inputs and
    // nodes that evaluate themselves.
    const auto operandsOf = [&](RValue* node, OperationKind& kind) -> std::span<const SymScalar> {
        if (inputOf.contains(node)) {
            kind = OperationKind::Input;
            return {};
        }
        const int typeId = node->GetTypeId();
        if (dynamic_cast<RVNumeric*>(node) != nullptr || typeId == NodeType::Pi) {
            kind = OperationKind::Cached;
            return {};
        }
        if (typeId == NodeType::Sum) {
            if (auto* sum = dynamic_cast<SumRValue*>(node)) {
                kind = OperationKind::Sum;
                return sum->Operands();
            }
        } else if (typeId == NodeType::Product) {
            if (auto* product = dynamic_cast<ProductRValue*>(node)) {
                kind = OperationKind::Product;
                return product->Operands();
            }
        } else if (typeId == NodeType::Power) {
            if (auto* power = dynamic_cast<PowerRValue*>(node)) {
                kind = IsSquareRootExponent(power->Operands()[1]) ? OperationKind::Sqrt : OperationKind::Power;
                return power->Operands();
            }
        } else if (IsPureUnary(typeId)) {
            if (auto* unary = dynamic_cast<UnaryRValue*>(node)) {
                kind = OperationKind::Unary;
                if (auto* sine = dynamic_cast<SinRValue*>(node); sine != nullptr && !sine->IsDegrees())
                    kind = OperationKind::Sin;
                if (auto* cosine = dynamic_cast<CosRValue*>(node); cosine != nullptr && !cosine->IsDegrees())
                    kind = OperationKind::Cos;
                return unary->Operands();
            }
        } else if (IsPureBinary(typeId)) {
            if (auto* binary = dynamic_cast<BinaryRValue*>(node)) {
                kind = OperationKind::Binary;
                return binary->Operands();
            }
        }
        kind = OperationKind::Refresh;
        return {};
    };

    // Post-order without recursion: a node is emitted once all its operands
    // have slots. Operands are visited last to first, the order in which the
    // node-by-node evaluation refreshes them.
    struct Frame {
        RValue* node;
        OperationKind kind;
        std::span<const SymScalar> operands;
        std::size_t next;  // operands still to visit, counted from the end
    };
    std::vector<Frame> stack;
    const auto push = [&](RValue* node) {
        OperationKind kind;
        const std::span<const SymScalar> operands = operandsOf(node, kind);
        stack.push_back({node, kind, operands, operands.size()});
    };
    push(expression_.GetNode());
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next > 0) {
            RValue* operand = frame.operands[--frame.next].GetNode();
            if (!slotOf.contains(operand))
                push(operand);
            continue;
        }
        Operation op{frame.kind, 0, 0, frame.node};
        // The common two-operand sums and products without the loop.
        if (frame.operands.size() == 2 && frame.kind == OperationKind::Sum)
            op.kind = OperationKind::Sum2;
        if (frame.operands.size() == 2 && frame.kind == OperationKind::Product)
            op.kind = OperationKind::Product2;
        if (frame.kind == OperationKind::Input) {
            op.first = inputOf.at(frame.node);
        } else {
            op.first = static_cast<std::int32_t>(operandSlots_.size());
            op.count = static_cast<std::int32_t>(frame.operands.size());
            for (const SymScalar& operand : frame.operands)
                operandSlots_.push_back(slotOf.at(operand.GetNode()));
        }
        slotOf.emplace(frame.node, static_cast<std::int32_t>(operations_.size()));
        operations_.push_back(op);
        stack.pop_back();
    }
    values_.assign(operations_.size(), SCReal(0.0));
}

SCReal CompiledEvaluation::Evaluate(const SCReal* values)
{
    if (operations_.empty())
        return SCReal::ConstructFromKind(SCReal::Indeterminate);
    // What EvaluateAtMany does first: a fresh stamp, the inputs set on their
    // nodes (so that nodes evaluating themselves see them too).
    const std::int32_t now = GlobalEvaluationStamp::Advance();
    for (std::size_t i = 0; i < variables_.size(); ++i) {
        variables_[i]->SetCachedValue(values[i]);
        variables_[i]->SetValueStamp(now);
    }
    SCReal* slot = values_.data();
    const std::int32_t* operands = operandSlots_.data();
    for (const Operation& op : operations_) {
        const std::int32_t* args = operands + op.first;
        switch (op.kind) {
        case OperationKind::Input:
            *slot = values[op.first];
            break;
        case OperationKind::Cached:
            *slot = op.node->GetCachedValue();
            break;
        case OperationKind::Refresh:
            op.node->RefreshCachedValue();
            *slot = op.node->GetCachedValue();
            break;
        case OperationKind::Sum2:
            *slot = SCRealAdd(SCRealAdd(SCReal(0.0), values_[args[0]]), values_[args[1]]);
            break;
        case OperationKind::Product2:
            *slot = SCRealMultiply(SCRealMultiply(SCReal(1.0), values_[args[0]]), values_[args[1]]);
            break;
        case OperationKind::Sum: {
            SCReal acc(0.0);
            for (std::int32_t k = 0; k < op.count; ++k)
                acc = SCRealAdd(acc, values_[args[k]]);
            *slot = acc;
            break;
        }
        case OperationKind::Product: {
            SCReal acc(1.0);
            for (std::int32_t k = 0; k < op.count; ++k)
                acc = SCRealMultiply(acc, values_[args[k]]);
            *slot = acc;
            break;
        }
        case OperationKind::Power:
            *slot = NodePowerValue(values_[args[0]], values_[args[1]]);
            break;
        case OperationKind::Sqrt:
            *slot = SquareRootValue(values_[args[0]]);
            break;
        case OperationKind::Sin:
            *slot = SCRealSin(values_[args[0]]);
            break;
        case OperationKind::Cos:
            *slot = SCRealCos(values_[args[0]]);
            break;
        case OperationKind::Unary:
            *slot = static_cast<UnaryRValue*>(op.node)->EvaluateNumeric(values_[args[0]]);
            break;
        case OperationKind::Binary:
            *slot = static_cast<BinaryRValue*>(op.node)->EvaluateNumeric(values_[args[0]], values_[args[1]]);
            break;
        }
        ++slot;
    }
    return values_.back();
}

bool CompiledEvaluation::IsFor(const SymScalar& expression) const noexcept
{
    return !expression_.IsNull() && expression_.GetNode() == expression.GetNode();
}

int CompiledEvaluation::GetFallbackCount() const noexcept
{
    int count = 0;
    for (const Operation& op : operations_)
        count += op.kind == OperationKind::Refresh ? 1 : 0;
    return count;
}

// Flattening of the shared tree into operations (post-order, every node once)
// and the evaluation over them: a fast path over plain doubles while the
// values allow it, the general path over SCReal values otherwise.
#include "symbolic/nodes/CompiledEvaluation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <new>
#include <unordered_map>
#include <utility>

#include "numeric/NumericTolerances.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/FixedArityRValue.h"
#include "symbolic/nodes/NaryRValue.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/ScaledValue.h"
#include "symbolic/nodes/SumRValue.h"
#include "symbolic/nodes/TreeDepthGuard.h"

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

// (0 + a) + b for finite-kind a and b, bit for bit: 0 + a only turns -0
// into +0, which changes the sum only when the sum is zero.
double SumOfTwo(double a, double b)
{
    const double sum = a + b;
    if (sum != 0.0) [[likely]]
        return sum;
    return (0.0 + a) + b;
}

// The node's own refresh with `levels` walk levels opened first, as many as
// the node-by-node evaluation has open above it: a tree too deep for the
// walks fails at the same node.
void RefreshWithLevelsOpen(RValue& node, std::int32_t levels)
{
    if (levels > 0) {
        const TreeDepthGuard level;
        RefreshWithLevelsOpen(node, levels - 1);
        return;
    }
    node.RefreshCachedValue();
}

}  // namespace

CompiledEvaluation::CompiledEvaluation(const SymScalar& expression, std::span<const SymScalar> variables)
{
    held_.reserve(variables.size() + 1);
    held_.push_back(expression);
    held_.insert(held_.end(), variables.begin(), variables.end());
    std::vector<RValue*> inputs;
    for (const SymScalar& variable : variables)
        inputs.push_back(variable.GetNode());
    Compile(expression.GetNode(), std::move(inputs));
}

CompiledEvaluation::CompiledEvaluation(RValue& root, const SymScalar* variables, int n)
{
    std::vector<RValue*> inputs;
    for (int i = 0; i < n; ++i)
        inputs.push_back(variables[i].GetNode());
    Compile(&root, std::move(inputs));
}

void CompiledEvaluation::Compile(RValue* root, std::vector<RValue*> inputs)
{
    root_ = root;
    inputs_ = std::move(inputs);
    if (root_ == nullptr)
        return;
    std::unordered_map<const RValue*, std::int32_t> slotOf;
    // A later entry for the same node wins, as in EvaluateAtMany.
    std::unordered_map<const RValue*, std::int32_t> inputOf;
    for (std::size_t i = 0; i < inputs_.size(); ++i)
        inputOf[inputs_[i]] = static_cast<std::int32_t>(i);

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
                // Exact numbers beyond the double range: the node forms the
                // product in scaled form from its operands, computed here.
                kind = HasWideNumberFactors(product->Operands()) ? OperationKind::Refresh : OperationKind::Product;
                return product->Operands();
            }
        } else if (typeId == NodeType::Power) {
            if (auto* power = dynamic_cast<PowerRValue*>(node)) {
                kind = IsSquareRootExponent(power->Operands()[1]) ? OperationKind::Sqrt : OperationKind::Power;
                if (IsWideNumberBase(power->Base()))
                    kind = OperationKind::Refresh;
                return power->Operands();
            }
        } else if (IsPureUnary(typeId)) {
            if (auto* unary = dynamic_cast<UnaryRValue*>(node)) {
                kind = OperationKind::Unary;
                // A large exact multiple of pi: the node reduces it (Unary).
                double halfTurns = 0.0;
                const bool reduced = LargeMultipleOfPi(unary->Operands()[0], halfTurns);
                if (auto* sine = dynamic_cast<SinRValue*>(node); sine != nullptr && !sine->IsDegrees() && !reduced)
                    kind = OperationKind::Sin;
                if (auto* cosine = dynamic_cast<CosRValue*>(node); cosine != nullptr && !cosine->IsDegrees() && !reduced)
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
    // The stack holds the node's ancestors, whose refreshes are the walk
    // levels open above it in the node-by-node evaluation.
    struct Frame {
        RValue* node;
        OperationKind kind;
        std::span<const SymScalar> operands;
        std::size_t next;  // operands still to visit, counted from the end
        std::int32_t depth;
    };
    std::vector<Frame> stack;
    const auto push = [&](RValue* node) {
        OperationKind kind;
        const std::span<const SymScalar> operands = operandsOf(node, kind);
        stack.push_back({node, kind, operands, operands.size(), static_cast<std::int32_t>(stack.size())});
    };
    push(root_);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next > 0) {
            RValue* operand = frame.operands[--frame.next].GetNode();
            if (!slotOf.contains(operand))
                push(operand);
            continue;
        }
        Operation op{frame.kind, false, 0, 0, frame.node, frame.depth};
        // Inputs are current before the walk starts: it does not enter them.
        if (frame.kind != OperationKind::Input)
            maxDepth_ = std::max(maxDepth_, frame.depth);
        frame.node->MarkInCompiledForm();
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
    CompileFastPath();
}

void CompiledEvaluation::CompileFastPath()
{
    // Uses of each slot (the result's included), and those as a square
    // root's exponent.
    std::vector<int> uses(operations_.size(), 0);
    std::vector<int> exponentUses(operations_.size(), 0);
    for (const std::int32_t slot : operandSlots_)
        ++uses[static_cast<std::size_t>(slot)];
    ++uses.back();
    MarkInlinedProducts(uses);
    fastValues_.assign(operations_.size(), 0.0);
    fastOperations_.reserve(operations_.size() + 1);
    for (const Operation& op : operations_) {
        if (op.kind == OperationKind::Sqrt)
            ++exponentUses[static_cast<std::size_t>(operandSlots_[static_cast<std::size_t>(op.first) + 1])];
    }
    for (std::size_t i = 0; i < operations_.size(); ++i) {
        const Operation& op = operations_[i];
        const auto target = static_cast<std::int32_t>(i);
        if (op.kind == OperationKind::Input)
            fastInputs_.push_back({target, op.first, nullptr});
        else if (op.kind == OperationKind::Cached && exponentUses[i] == uses[i])
            fastStampedNumbers_.push_back(op.node);
        else if (op.kind == OperationKind::Cached)
            fastNumbers_.push_back({target, -1, op.node});
        else if (!op.inlined)
            fastOperations_.push_back(FastOperationFor(op, target));
    }
    ChainPreviousResults();
    fastOperations_.push_back({FastCode::End, 0, 0, 0, 0, 0, nullptr, {nullptr, nullptr}});
    CompileWriteBack();
}

// Inputs are set before the evaluation and nodes that evaluate themselves
// stamp themselves: neither is written back.
void CompiledEvaluation::CompileWriteBack()
{
    writeBackBefore_.reserve(operations_.size() + 1);
    fastWriteBackBefore_.reserve(operations_.size() + 1);
    for (std::size_t i = 0; i < operations_.size(); ++i) {
        writeBackBefore_.push_back(static_cast<std::int32_t>(writeBack_.size()));
        fastWriteBackBefore_.push_back(static_cast<std::int32_t>(fastWriteBack_.size()));
        const Operation& op = operations_[i];
        if (op.kind == OperationKind::Input || op.kind == OperationKind::Refresh)
            continue;
        WriteBackEntry entry{op.node, static_cast<std::int32_t>(i), -1, -1};
        if (op.kind == OperationKind::Cached) {
            entry.slot = -1;
        } else if (op.inlined) {
            entry.a = operandSlots_[static_cast<std::size_t>(op.first)];
            entry.b = operandSlots_[static_cast<std::size_t>(op.first) + 1];
        }
        writeBack_.push_back(entry);
        if (op.kind == OperationKind::Cached || op.inlined)
            fastWriteBack_.push_back(entry);
    }
    writeBackBefore_.push_back(static_cast<std::int32_t>(writeBack_.size()));
    fastWriteBackBefore_.push_back(static_cast<std::int32_t>(fastWriteBack_.size()));
}

// A product whose only use is a sum of two is computed inside that sum.
void CompiledEvaluation::MarkInlinedProducts(const std::vector<int>& uses)
{
    for (const Operation& op : operations_) {
        if (op.kind != OperationKind::Sum2)
            continue;
        for (int k = 0; k < 2; ++k) {
            const auto slot = static_cast<std::size_t>(operandSlots_[static_cast<std::size_t>(op.first + k)]);
            if (operations_[slot].kind == OperationKind::Product2 && uses[slot] == 1)
                operations_[slot].inlined = true;
        }
    }
}

CompiledEvaluation::FastOperation CompiledEvaluation::FastOperationFor(const Operation& op, std::int32_t target)
{
    const auto args = [&](const Operation& of) { return operandSlots_.data() + of.first; };
    const std::int32_t* arg = args(op);
    FastOperation fast{FastCode::Refresh, target, 0, 0, 0, 0, nullptr, {nullptr, nullptr}};
    if (op.count >= 1)
        fast.a = arg[0];
    if (op.count >= 2)
        fast.b = arg[1];
    switch (op.kind) {
    case OperationKind::Input:
    case OperationKind::Cached:
    case OperationKind::Refresh: break;
    case OperationKind::Sum:
    case OperationKind::Product:
        if (op.count == 3) {
            fast.code = op.kind == OperationKind::Sum ? FastCode::Sum3 : FastCode::Product3;
            fast.c = arg[2];
            break;
        }
        fast = {op.kind == OperationKind::Sum ? FastCode::Sum : FastCode::Product,
                target,
                static_cast<std::int32_t>(fastSlots_.size()),
                op.count,
                0,
                0,
                nullptr,
                {nullptr, nullptr}};
        fastSlots_.insert(fastSlots_.end(), arg, arg + op.count);
        break;
    case OperationKind::Sum2: {
        const Operation& left = operations_[static_cast<std::size_t>(arg[0])];
        const Operation& right = operations_[static_cast<std::size_t>(arg[1])];
        const std::int32_t* l = args(left);
        const std::int32_t* r = args(right);
        if (left.inlined && right.inlined)
            fast = {FastCode::MulAddMul, target, l[0], l[1], r[0], r[1], nullptr, {left.node, right.node}};
        else if (left.inlined)
            fast = {FastCode::MulAdd, target, l[0], l[1], arg[1], 0, nullptr, {left.node, nullptr}};
        else if (right.inlined)
            fast = {FastCode::AddMul, target, arg[0], r[0], r[1], 0, nullptr, {right.node, nullptr}};
        else
            fast.code = FastCode::Add;
        break;
    }
    case OperationKind::Product2: fast.code = FastCode::Mul; break;
    case OperationKind::Power: fast.code = FastCode::Power; break;
    case OperationKind::Sqrt: fast.code = FastCode::Sqrt; break;
    case OperationKind::Sin: fast.code = FastCode::Sin; break;
    case OperationKind::Cos: fast.code = FastCode::Cos; break;
    case OperationKind::Unary: fast.code = FastCode::Unary; break;
    case OperationKind::Binary: fast.code = FastCode::Binary; break;
    }
    fast.node = op.node;
    return fast;
}

// An operand that the previous operation has just computed is read from a
// register, not from its slot (EvaluateFast).
void CompiledEvaluation::ChainPreviousResults()
{
    std::int32_t previous = -1;
    for (FastOperation& op : fastOperations_) {
        TakePrevious(op, previous);
        previous = op.target;
    }
}

// The operation's code that takes the previous result as operand `a`,
// where one of its operands is that result. The operands are reordered
// only where the value stays the same to the bit: on the fast path the
// only NaN is the hardware's own, so a sum or product of two is the same
// either way, and (0 + a) + b is the same as (0 + b) + a (it differs from
// a + b only when the sum is zero, and is +0 then either way).
void CompiledEvaluation::TakePrevious(FastOperation& op, std::int32_t previous)
{
    const auto previousFirst = [&](FastCode code) {
        if (op.b == previous)
            std::swap(op.a, op.b);
        if (op.a == previous)
            op.code = code;
    };
    const auto chain = [&](std::int32_t& slot) {
        if (slot == previous)
            slot = PreviousResult;
    };
    switch (op.code) {
    case FastCode::Refresh:
    case FastCode::Power:
    case FastCode::Unary:
    case FastCode::Binary:
        chain(op.a);
        chain(op.b);
        break;
    case FastCode::Sum:
    case FastCode::Product:
        for (std::int32_t k = 0; k < op.b; ++k)
            chain(fastSlots_[static_cast<std::size_t>(op.a + k)]);
        break;
    case FastCode::Add: previousFirst(FastCode::AddPrevious); break;
    case FastCode::Mul: previousFirst(FastCode::MulPrevious); break;
    case FastCode::MulAdd:
        if (op.c == previous && op.a != previous && op.b != previous) {
            // c + a*b: the addend first.
            op = {FastCode::AddMulPrevious, op.target, op.c, op.a, op.b, 0, op.node, {op.products[0], nullptr}};
            break;
        }
        previousFirst(FastCode::MulAddPrevious);
        break;
    case FastCode::AddMul:
        if (op.a == previous) {
            op.code = FastCode::AddMulPrevious;
        } else if (op.b == previous || op.c == previous) {
            // b*c + a: the factor first.
            op = {FastCode::MulAdd, op.target, op.b, op.c, op.a, 0, op.node, {op.products[0], nullptr}};
            previousFirst(FastCode::MulAddPrevious);
        }
        break;
    case FastCode::MulAddMul:
        if ((op.c == previous || op.d == previous) && op.a != previous && op.b != previous) {
            std::swap(op.a, op.c);
            std::swap(op.b, op.d);
            std::swap(op.products[0], op.products[1]);
        }
        previousFirst(FastCode::MulAddMulPrevious);
        break;
    // A last operand that is the previous result is read from its slot.
    case FastCode::Sum3: previousFirst(FastCode::Sum3Previous); break;
    case FastCode::Product3: previousFirst(FastCode::Product3Previous); break;
    case FastCode::Sin:
        if (op.a == previous)
            op.code = FastCode::SinPrevious;
        break;
    case FastCode::Cos:
        if (op.a == previous)
            op.code = FastCode::CosPrevious;
        break;
    case FastCode::Sqrt:
        if (op.a == previous)
            op.code = FastCode::SqrtPrevious;
        break;
    case FastCode::AddPrevious:
    case FastCode::MulPrevious:
    case FastCode::MulAddPrevious:
    case FastCode::AddMulPrevious:
    case FastCode::MulAddMulPrevious:
    case FastCode::Sum3Previous:
    case FastCode::Product3Previous:
    case FastCode::SinPrevious:
    case FastCode::CosPrevious:
    case FastCode::SqrtPrevious:
    case FastCode::End: break;
    }
}

SCReal CompiledEvaluation::Evaluate(const SCReal* values)
{
    if (operations_.empty())
        return SCReal::ConstructFromKind(SCReal::Indeterminate);
    // A node the walk would meet beyond its limit: the walk itself fails
    // there (the levels above it are open here too).
    if (TreeDepthGuard::Depth() + maxDepth_ >= kMaxTreeWalkDepth)
        return EvaluateNodeByNode(values);
    // What EvaluateAtMany does first: a fresh stamp, the inputs set on their
    // nodes (so that nodes evaluating themselves see them too).
    now_ = GlobalEvaluationStamp::Advance();
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
        inputs_[i]->SetCachedValue(values[i]);
        inputs_[i]->SetValueStamp(now_);
    }
    written_ = 0;
    SCReal result;
    if (EvaluateFast(values, result))
        return result;
    for (std::size_t i = 0; i < operations_.size(); ++i)
        values_[i] = OperationValue(i, values);
    WriteBackGeneral(operations_.size());
    return values_.back();
}

SCReal CompiledEvaluation::EvaluateNodeByNode(const SCReal* values)
{
    const std::int32_t now = GlobalEvaluationStamp::Advance();
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
        inputs_[i]->SetCachedValue(values[i]);
        inputs_[i]->SetValueStamp(now);
    }
    root_->RefreshCachedValue();
    return root_->GetCachedValue();
}

// A node that evaluates itself finds the nodes before it current, as in the
// node-by-node evaluation, so it neither computes them again nor walks
// deeper than there.
void CompiledEvaluation::RefreshInPlace(const Operation& op)
{
    RefreshWithLevelsOpen(*op.node, op.depth);
}

// The values and the stamp the node-by-node evaluation leaves in the nodes
// of operations [written_, upTo) (numbers keep their value), on the fast
// path: its operations' nodes are written as they are computed, the
// products computed inside their sums are computed again here from the
// same doubles.
void CompiledEvaluation::WriteBackFast(std::size_t upTo)
{
    if (upTo <= written_)
        return;
    const double* v = fastValues_.data();
    const std::int32_t now = now_;
    const WriteBackEntry* entry = fastWriteBack_.data() + fastWriteBackBefore_[written_];
    const WriteBackEntry* const end = fastWriteBack_.data() + fastWriteBackBefore_[upTo];
    for (; entry != end; ++entry) {
        if (entry->slot >= 0)
            entry->node->SetCachedValue(SCReal(v[entry->a] * v[entry->b]));
        entry->node->SetValueStamp(now);
    }
    written_ = upTo;
}

// As WriteBackFast, every node from the general path's values.
void CompiledEvaluation::WriteBackGeneral(std::size_t upTo)
{
    if (upTo <= written_)
        return;
    const std::int32_t now = now_;
    const WriteBackEntry* entry = writeBack_.data() + writeBackBefore_[written_];
    const WriteBackEntry* const end = writeBack_.data() + writeBackBefore_[upTo];
    for (; entry != end; ++entry) {
        if (entry->slot >= 0)
            entry->node->SetCachedValue(values_[static_cast<std::size_t>(entry->slot)]);
        entry->node->SetValueStamp(now);
    }
    written_ = upTo;
}

// Sums and products of finite-kind values are SCRealAdd's and
// SCRealMultiply's double operations exactly; the rules below keep every
// bit of them:
//   (0 + a) + b  ->  a + b   unless that is zero (SumOfTwo)
//   (1 * a) * b  ->  a * b   1 * a is a (no signalling NaN gets here)
// Which NaN a sum or product of two NaNs keeps depends on the operand order
// the compiler chose, so the fast path holds no NaN but the one the
// hardware makes for an invalid sum or product (inf - inf, 0 * inf), all of
// which are the same: a leaf that is not a finite double, and a function,
// power or node result that is not one, hand over to the general path.
// The previous operation's result is taken from a register: passing each
// value of a chain through memory cost more than the operations themselves.
// False when a leaf is not a finite double (nothing computed: the general
// path starts over); otherwise the result, the general path having taken
// over where needed.
bool CompiledEvaluation::EvaluateFast(const SCReal* values, SCReal& result)
{
    double* v = fastValues_.data();
    const std::int32_t now = now_;
    // Whether every leaf is a finite double, tested once after the copies:
    // a test per leaf had the compiler take the operations below for rarely
    // run code (square roots became library calls).
    bool finite = true;
    for (const FastLeaf& leaf : fastInputs_) {
        const SCReal value = values[leaf.input];
        finite &= IsFiniteNumber(value);
        v[leaf.slot] = value.value;
    }
    for (const FastLeaf& leaf : fastNumbers_) {
        const SCReal value = leaf.node->GetCachedValue();
        leaf.node->SetValueStamp(now);
        finite &= IsFiniteNumber(value);
        v[leaf.slot] = value.value;
    }
    if (!finite) [[unlikely]]
        return false;
    for (RValue* node : fastStampedNumbers_)
        node->SetValueStamp(now);
    const std::int32_t* operands = fastSlots_.data();
    double last = 0.0;  // the previous operation's result
    const auto in = [&](std::int32_t slot) { return slot == PreviousResult ? last : v[slot]; };
    // A value that is not a finite double: the general path takes over.
    const auto leave = [&](const FastOperation& op, SCReal value) {
        result = ContinueAfter(static_cast<std::size_t>(op.target), value, values);
        return true;
    };
    // A product computed inside its sum, written into its node.
    const auto product = [&](RValue* node, double x, double y) {
        const double p = x * y;
        node->SetCachedValue(SCReal(p));
        node->SetValueStamp(now);
        return p;
    };
    // A square root that is not a normal number: the power rule's (as
    // SquareRootValue).
    SCReal stopped;
    const auto otherRoot = [](double x) { return NodePowerValue(SCReal(x), SCReal(0.5)); };
    // Threaded dispatch: each operation jumps to the next one's code, in
    // the order of FastCode.
    static const void* const code[] = {
        &&refresh_,        &&power_,          &&unary_,         &&binary_,           &&sum_,
        &&product_,        &&add_,            &&mul_,           &&mulAdd_,           &&addMul_,
        &&mulAddMul_,      &&sum3_,           &&product3_,      &&sin_,              &&cos_,
        &&sqrt_,           &&addPrevious_,    &&mulPrevious_,   &&mulAddPrevious_,   &&addMulPrevious_,
        &&mulAddMulPrevious_, &&sum3Previous_, &&product3Previous_, &&sinPrevious_, &&cosPrevious_,
        &&sqrtPrevious_,   &&done_,
    };
    static_assert(std::size(code) == static_cast<std::size_t>(FastCode::End) + 1);
    const FastOperation* op = fastOperations_.data();
    double r = 0.0;
    goto *code[static_cast<std::size_t>(op->code)];
    // Sums and products: overflow, inf - inf and 0 * inf stay, as
    // SCRealAdd and SCRealMultiply give them (finite kind).
add_:
    r = SumOfTwo(v[op->a], v[op->b]);
    goto next_;
addPrevious_:
    r = SumOfTwo(last, v[op->b]);
    goto next_;
mul_:
    r = v[op->a] * v[op->b];
    goto next_;
mulPrevious_:
    r = last * v[op->b];
    goto next_;
mulAdd_:
    r = SumOfTwo(product(op->products[0], v[op->a], v[op->b]), v[op->c]);
    goto next_;
mulAddPrevious_:
    r = SumOfTwo(product(op->products[0], last, v[op->b]), v[op->c]);
    goto next_;
addMul_:
    r = SumOfTwo(v[op->a], product(op->products[0], v[op->b], v[op->c]));
    goto next_;
addMulPrevious_:
    r = SumOfTwo(last, product(op->products[0], v[op->b], v[op->c]));
    goto next_;
mulAddMul_:
    r = SumOfTwo(product(op->products[0], v[op->a], v[op->b]), product(op->products[1], v[op->c], v[op->d]));
    goto next_;
mulAddMulPrevious_:
    r = SumOfTwo(product(op->products[0], last, v[op->b]), product(op->products[1], v[op->c], v[op->d]));
    goto next_;
sum3_:
    r = SumOfTwo(v[op->a], v[op->b]) + v[op->c];
    goto next_;
sum3Previous_:
    r = SumOfTwo(last, v[op->b]) + v[op->c];
    goto next_;
product3_:
    r = v[op->a] * v[op->b] * v[op->c];
    goto next_;
product3Previous_:
    r = last * v[op->b] * v[op->c];
    goto next_;
sum_:
    r = 0.0;
    for (std::int32_t k = 0; k < op->b; ++k)
        r = r + in(operands[op->a + k]);
    goto next_;
product_:
    r = 1.0;
    for (std::int32_t k = 0; k < op->b; ++k)
        r = r * in(operands[op->a + k]);
    goto next_;
sin_:
    r = std::sin(v[op->a]);
    if (!std::isfinite(r)) [[unlikely]]
        return leave(*op, SCReal(r));
    goto next_;
sinPrevious_:
    r = std::sin(last);
    if (!std::isfinite(r)) [[unlikely]]
        return leave(*op, SCReal(r));
    goto next_;
cos_:
    r = std::cos(v[op->a]);
    if (!std::isfinite(r)) [[unlikely]]
        return leave(*op, SCReal(r));
    goto next_;
cosPrevious_:
    r = std::cos(last);
    if (!std::isfinite(r)) [[unlikely]]
        return leave(*op, SCReal(r));
    goto next_;
sqrt_:
    r = std::sqrt(v[op->a]);
    if (!std::isnormal(r)) [[unlikely]] {
        stopped = otherRoot(v[op->a]);
        if (!IsFiniteNumber(stopped))
            return leave(*op, stopped);
        r = stopped.value;
    }
    goto next_;
sqrtPrevious_:
    r = std::sqrt(last);
    if (!std::isnormal(r)) [[unlikely]] {
        stopped = otherRoot(last);
        if (!IsFiniteNumber(stopped))
            return leave(*op, stopped);
        r = stopped.value;
    }
    goto next_;
power_:
unary_:
binary_:
refresh_:
    stopped = NodeValue(*op, in(op->a), in(op->b));
    if (!IsFiniteNumber(stopped)) [[unlikely]]
        return leave(*op, stopped);
    r = stopped.value;
next_:
    last = v[op->target] = r;
    op->node->SetCachedValue(SCReal(r));
    op->node->SetValueStamp(now);
    ++op;
    goto *code[static_cast<std::size_t>(op->code)];
done_:
    // The numbers and the products inside sums are written.
    written_ = operations_.size();
    result = SCReal(v[operations_.size() - 1]);
    return true;
}

// The value of a power or of a node's own function at finite-kind
// operands, or the node's own evaluation.
SCReal CompiledEvaluation::NodeValue(const FastOperation& op, double a, double b)
{
    RValue* node = operations_[static_cast<std::size_t>(op.target)].node;
    switch (op.code) {
    case FastCode::Power: return NodePowerValue(SCReal(a), SCReal(b));
    case FastCode::Unary: return static_cast<UnaryRValue*>(node)->EvaluateNumeric(SCReal(a));
    case FastCode::Binary: return static_cast<BinaryRValue*>(node)->EvaluateNumeric(SCReal(a), SCReal(b));
    default: {
        const Operation& self = operations_[static_cast<std::size_t>(op.target)];
        WriteBackFast(static_cast<std::size_t>(op.target));
        RefreshInPlace(self);
        return node->GetCachedValue();
    }
    }
}

// The general path from the operation whose value the fast path does not
// keep. The values before it are the fast path's doubles (of finite kind,
// bit for bit the general path's), except those of the products computed
// inside their sums, which are computed here from them: no node is
// evaluated twice.
SCReal CompiledEvaluation::ContinueAfter(std::size_t stoppedAt, SCReal stoppedValue, const SCReal* values)
{
    // The nodes before it hold their values (the fast path's doubles are the
    // general path's), so the general path writes back from it on.
    WriteBackFast(stoppedAt);
    // Numbers are read from their nodes (not every one has a slot here).
    for (std::size_t i = 0; i < stoppedAt; ++i) {
        const Operation& op = operations_[i];
        values_[i] = op.inlined || op.kind == OperationKind::Cached ? OperationValue(i, values) : SCReal(fastValues_[i]);
    }
    values_[stoppedAt] = stoppedValue;
    for (std::size_t i = stoppedAt + 1; i < operations_.size(); ++i)
        values_[i] = OperationValue(i, values);
    WriteBackGeneral(operations_.size());
    return values_.back();
}

// Which of two NaNs a double sum or product keeps is the compiler's choice
// of operand order, made apart for the node classes and here: a sum or
// product that comes out a NaN takes the node's own value (its operands at
// this evaluation's stamp are the values here), so that it is the
// node-by-node evaluation's to the bit.
SCReal CompiledEvaluation::OperationValue(std::size_t index, const SCReal* values)
{
    const Operation& op = operations_[index];
    if (op.kind == OperationKind::Refresh) {
        WriteBackGeneral(index);
        RefreshInPlace(op);
        return op.node->GetCachedValue();
    }
    const SCReal value = ComputedValue(op, values);
    const bool arithmetic = op.kind == OperationKind::Sum || op.kind == OperationKind::Product ||
                            op.kind == OperationKind::Sum2 || op.kind == OperationKind::Product2;
    if (arithmetic && value.kind == SCReal::Finite && std::isnan(value.value)) [[unlikely]] {
        // Its operands are current in their nodes: the node computes only itself.
        WriteBackGeneral(index);
        op.node->RefreshCachedValue();
        return op.node->GetCachedValue();
    }
    return value;
}

SCReal CompiledEvaluation::ComputedValue(const Operation& op, const SCReal* values)
{
    const std::int32_t* args = operandSlots_.data() + op.first;
    const SCReal* v = values_.data();
    switch (op.kind) {
    case OperationKind::Input:
        return values[op.first];
    case OperationKind::Cached:
        return op.node->GetCachedValue();
    case OperationKind::Refresh:  // OperationValue's
        return op.node->GetCachedValue();
    case OperationKind::Sum2:
        return SCRealAdd(SCRealAdd(SCReal(0.0), v[args[0]]), v[args[1]]);
    case OperationKind::Product2:
        return SCRealMultiply(SCRealMultiply(SCReal(1.0), v[args[0]]), v[args[1]]);
    case OperationKind::Sum: {
        SCReal acc(0.0);
        for (std::int32_t k = 0; k < op.count; ++k)
            acc = SCRealAdd(acc, v[args[k]]);
        return acc;
    }
    case OperationKind::Product: {
        SCReal acc(1.0);
        for (std::int32_t k = 0; k < op.count; ++k)
            acc = SCRealMultiply(acc, v[args[k]]);
        return acc;
    }
    case OperationKind::Power:
        return NodePowerValue(v[args[0]], v[args[1]]);
    case OperationKind::Sqrt:
        return SquareRootValue(v[args[0]]);
    case OperationKind::Sin:
        return SCRealSin(v[args[0]]);
    case OperationKind::Cos:
        return SCRealCos(v[args[0]]);
    case OperationKind::Unary:
        return static_cast<UnaryRValue*>(op.node)->EvaluateNumeric(v[args[0]]);
    case OperationKind::Binary:
        return static_cast<BinaryRValue*>(op.node)->EvaluateNumeric(v[args[0]], v[args[1]]);
    }
    return SCReal::ConstructFromKind(SCReal::Indeterminate);
}

bool CompiledEvaluation::IsFor(const SymScalar& expression) const noexcept
{
    return root_ != nullptr && root_ == expression.GetNode();
}

int CompiledEvaluation::GetFallbackCount() const noexcept
{
    int count = 0;
    for (const Operation& op : operations_)
        count += op.kind == OperationKind::Refresh ? 1 : 0;
    return count;
}

// ---------------------------------------------------------------------------
// The route of EvaluateAtMany and EvaluateAt

namespace {

struct RepeatedEntry {
    // CompiledFormGeneration when the entry was made; 0: empty.
    std::uint64_t generation = 0;
    // The key, by address only: nothing here keeps a node alive.
    const RValue* root = nullptr;
    std::vector<const RValue*> variables;
    // Made when the key comes again.
    std::unique_ptr<CompiledEvaluation> form;
    std::uint64_t lastUse = 0;

    void Clear() noexcept
    {
        generation = 0;
        root = nullptr;
        form.reset();
    }
    bool Matches(const RValue& node, const SymScalar* given, int n) const noexcept
    {
        if (root != &node || variables.size() != static_cast<std::size_t>(n))
            return false;
        for (int i = 0; i < n; ++i) {
            if (variables[static_cast<std::size_t>(i)] != given[i].GetNode())
                return false;
        }
        return true;
    }
};

struct RepeatedEvaluations {
    bool enabled = true;
    bool running = false;
    std::uint64_t uses = 0;
    std::array<RepeatedEntry, 2> entries;
};

thread_local RepeatedEvaluations repeatedEvaluations;

class RunningScope {
public:
    explicit RunningScope(bool& running) noexcept : running_(running) { running_ = true; }
    ~RunningScope() { running_ = false; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    bool& running_;
};

}  // namespace

bool CompiledEvaluation::EvaluateRepeated(RValue& root, const SymScalar* variables, const SCReal* values, int n,
                                          SCReal& result)
{
    RepeatedEvaluations& cache = repeatedEvaluations;
    if (!cache.enabled || cache.running || n < 0)
        return false;
    // The generation first: an entry of an older one may name freed nodes.
    const std::uint64_t generation = CompiledFormGeneration::Current();
    RepeatedEntry* found = nullptr;
    for (RepeatedEntry& entry : cache.entries) {
        if (entry.generation != generation)
            entry.Clear();
        else if (entry.Matches(root, variables, n))
            found = &entry;
    }
    if (found == nullptr) {
        // First time: remembered in an empty or the least recently used entry.
        RepeatedEntry* slot = &cache.entries[0];
        for (RepeatedEntry& entry : cache.entries) {
            if (entry.generation == 0) {
                slot = &entry;
                break;
            }
            if (entry.lastUse < slot->lastUse)
                slot = &entry;
        }
        slot->Clear();
        try {
            slot->variables.clear();
            for (int i = 0; i < n; ++i)
                slot->variables.push_back(variables[i].GetNode());
        } catch (const std::bad_alloc&) {
            return false;
        }
        slot->root = &root;
        slot->generation = generation;
        slot->lastUse = ++cache.uses;
        return false;
    }
    found->lastUse = ++cache.uses;
    if (!found->form) {
        try {
            found->form.reset(new CompiledEvaluation(root, variables, n));
        } catch (const std::bad_alloc&) {
            found->form.reset();
            return false;
        }
    }
    const RunningScope scope(cache.running);
    result = found->form->Evaluate(values);
    return true;
}

void CompiledEvaluation::SetAutomaticEnabled(bool on)
{
    RepeatedEvaluations& cache = repeatedEvaluations;
    cache.enabled = on;
    for (RepeatedEntry& entry : cache.entries)
        entry.Clear();
}

bool CompiledEvaluation::IsAutomaticEnabled() noexcept { return repeatedEvaluations.enabled; }

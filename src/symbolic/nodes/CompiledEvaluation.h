// Repeated evaluation of one expression at new variable values (graph
// sampling, every step of a drag) without walking the node tree: the shared
// tree is flattened once into a straight list of operations over a value
// array, each shared node computed once, and the list is re-used until the
// expression changes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "numeric/SCReal.h"
#include "symbolic/nodes/SymScalar.h"

// Gives bit for bit the values of SymScalar::EvaluateAtMany on the same
// expression and variables, and leaves every node as that evaluation does:
// sums, products, powers and the elementary functions are computed by the
// same value functions in the same order and their values and the
// evaluation's stamp are written back into their nodes; every other node
// (variables that are not inputs, calculus nodes, function applications,
// piecewise nodes, ...) is refreshed through its own evaluation, sub-tree
// and all, after the nodes before it have been written back, with as many
// walk levels open as the node-by-node evaluation would have (so a tree too
// deep fails as there). Like EvaluateAtMany, an evaluation takes a fresh
// evaluation stamp and leaves the input variables holding the given values.
// A node's own evaluation is taken not to start another evaluation pass (the
// nodes that evaluate other expressions do it through ExpressionValueFunction,
// which reads no stamp): the write-back uses the stamp taken at the start.
// Every node the form reads is marked (RValue::MarkInCompiledForm).
//
// SymScalar::EvaluateAtMany and EvaluateAt use it by themselves for an
// expression evaluated again with the same variables (EvaluateRepeated).
//
// A form made with the public constructor holds a reference to the
// expression and to the variables. It stays valid while the expression's
// nodes are not rewritten in place; a new expression needs a new compiled
// form (IsFor tells). Evaluate allocates nothing.
//
// Thread contract: that of the expression (one thread at a time).
class CompiledEvaluation {
public:
    // An empty form: Evaluate gives indeterminate.
    CompiledEvaluation() = default;
    // Flattens the expression with the given nodes as inputs (the handles of
    // EvaluateAtMany's variables, in the order of the values later given).
    CompiledEvaluation(const SymScalar& expression, std::span<const SymScalar> variables);
    CompiledEvaluation(const CompiledEvaluation&) = delete;
    CompiledEvaluation& operator=(const CompiledEvaluation&) = delete;

    // The value of EvaluateAtMany(variables, values, n) for the n variables
    // given at compilation. A tree nested too deep for the walks open on
    // this thread throws AlgebraException(kTreeTooDeepCode), as the
    // node-by-node evaluation does.
    SCReal Evaluate(const SCReal* values);
    // True when this form was compiled for that expression's root node.
    bool IsFor(const SymScalar& expression) const noexcept;

    // The route of EvaluateAtMany and EvaluateAt. The calling thread keeps
    // the last two (root, variables) pairs it was asked for, keyed by node
    // addresses and CompiledFormGeneration; the forms hold no reference, and
    // an entry of an older generation is dropped before anything of it is
    // read. A pair met for the first time gives false (the caller evaluates
    // node by node); met again, it is compiled and evaluated here from then
    // on. False too while the switch is off and inside a compiled
    // evaluation (nodes that evaluate themselves may evaluate other
    // expressions). Exceptions of Evaluate pass through.
    static bool EvaluateRepeated(RValue& root, const SymScalar* variables, const SCReal* values, int n,
                                 SCReal& result);
    // The calling thread's switch of EvaluateRepeated (on by default), for
    // tests that compare with the node-by-node evaluation. Either way the
    // thread's forms are dropped.
    static void SetAutomaticEnabled(bool on);
    static bool IsAutomaticEnabled() noexcept;

    // Operations in the list (one per distinct node reached, inputs included).
    int GetOperationCount() const noexcept { return static_cast<int>(operations_.size()); }
    // Operations that refresh a node through its own evaluation.
    int GetFallbackCount() const noexcept;

private:
    enum class OperationKind : std::uint8_t {
        Input,     // the value of input `first`
        Cached,    // a number's cached value (numbers never recompute theirs)
        Refresh,   // the node's own evaluation, sub-tree and all
        Sum,       // SCRealAdd over the operands from 0, in operand order
        Product,   // SCRealMultiply over the operands from 1, in operand order
        Sum2,      // Sum of two operands
        Product2,  // Product of two operands
        Power,     // NodePowerValue(base, exponent)
        Sqrt,      // NodePowerValue(base, 1/2), its square-root route inline
        Sin,       // SCRealSin of the radian operand
        Cos,       // SCRealCos of the radian operand
        Unary,     // the node's EvaluateNumeric of one operand
        Binary,    // the node's EvaluateNumeric of two operands
    };
    struct Operation {
        OperationKind kind;
        // A product the fast path computes inside the one sum that takes it
        // (its slot there is never written).
        bool inlined = false;
        // Input: the input index; otherwise the first operand slot's position
        // in operandSlots_.
        std::int32_t first;
        std::int32_t count;
        RValue* node;
        // Walk levels open above the node when the node-by-node evaluation
        // refreshes it (the root: 0).
        std::int32_t depth = 0;
    };

    // The fast path: while every value is of finite kind, the values are
    // plain doubles and sums and products are the double operations
    // SCRealAdd and SCRealMultiply reduce to. A single-use product is
    // computed inside the sum that takes it. Functions, powers and nodes
    // check their results: one that is not a finite double hands the rest
    // of the evaluation to the general path.
    // The codes ending in Previous take operand `a` from the previous
    // operation's result (a register) and every other operand from its
    // slot; the others read every operand from its slot, except Refresh to
    // Product, which read PreviousResult slots from the register.
    enum class FastCode : std::uint8_t {
        Refresh,    // the node's own evaluation
        Power,
        Unary,
        Binary,
        Sum,        // 0 + ... over the `b` slots from position `a` of fastSlots_
        Product,    // 1 * ... likewise
        Add,        // a + b
        Mul,        // a * b
        MulAdd,     // a*b + c
        AddMul,     // a + b*c
        MulAddMul,  // a*b + c*d
        Sum3,       // (0 + a + b) + c
        Product3,   // (a * b) * c
        Sin,
        Cos,
        Sqrt,
        AddPrevious,
        MulPrevious,
        MulAddPrevious,
        AddMulPrevious,
        MulAddMulPrevious,
        Sum3Previous,
        Product3Previous,
        SinPrevious,
        CosPrevious,
        SqrtPrevious,
        End,  // after the last operation
    };
    // An operand slot that stands for the previous fast operation's result.
    static constexpr std::int32_t PreviousResult = -1;
    struct FastOperation {
        FastCode code;
        std::int32_t target;  // the slot written (the operation's own)
        std::int32_t a;
        std::int32_t b;
        std::int32_t c;
        std::int32_t d;
        // The operation's node, which takes the result and the stamp.
        RValue* node;
        // The nodes of the products computed inside a sum (MulAdd: the
        // first; MulAddMul: a*b, then c*d), which take their values too.
        RValue* products[2];
    };
    // An input or a number: its value is copied into the double slots at
    // the start of each evaluation (and a number is stamped then).
    struct FastLeaf {
        std::int32_t slot;
        std::int32_t input;  // the input index, or -1 for a number
        RValue* node;
    };

    // A node whose value and stamp an evaluation writes back: a number
    // (stamp only, slot -1), an operation's slot, or a product computed
    // inside its sum (the product of the slots a and b).
    struct WriteBackEntry {
        RValue* node;
        std::int32_t slot;
        std::int32_t a;
        std::int32_t b;
    };

    // A form of EvaluateRepeated, which holds no reference.
    CompiledEvaluation(RValue& root, const SymScalar* variables, int n);
    void Compile(RValue* root, std::vector<RValue*> inputs);
    void CompileFastPath();
    void CompileWriteBack();
    void MarkInlinedProducts(const std::vector<int>& uses);
    FastOperation FastOperationFor(const Operation& op, std::int32_t target);
    void ChainPreviousResults();
    void TakePrevious(FastOperation& op, std::int32_t previous);
    SCReal EvaluateNodeByNode(const SCReal* values);
    bool EvaluateFast(const SCReal* values, SCReal& result);
    SCReal NodeValue(const FastOperation& op, double a, double b);
    SCReal ContinueAfter(std::size_t stoppedAt, SCReal stoppedValue, const SCReal* values);
    SCReal OperationValue(std::size_t index, const SCReal* values);
    SCReal ComputedValue(const Operation& op, const SCReal* values);
    void RefreshInPlace(const Operation& op);
    void WriteBackFast(std::size_t upTo);
    void WriteBackGeneral(std::size_t upTo);

    // The public constructor's references (empty in EvaluateRepeated's forms).
    std::vector<SymScalar> held_;
    RValue* root_ = nullptr;
    std::vector<RValue*> inputs_;
    std::vector<Operation> operations_;
    std::vector<std::int32_t> operandSlots_;
    std::vector<SCReal> values_;
    std::vector<FastOperation> fastOperations_;
    std::vector<FastLeaf> fastInputs_;
    std::vector<FastLeaf> fastNumbers_;
    // Numbers the fast path only stamps: square roots' exponents, whose
    // value the square root does not read.
    std::vector<RValue*> fastStampedNumbers_;
    std::vector<std::int32_t> fastSlots_;  // operand slots of the n-ary sums and products
    std::vector<double> fastValues_;
    // In operation order; writeBackBefore_[i]: the entries of the
    // operations before operation i. The general path writes every node
    // back from these; the fast path writes its operations' nodes and the
    // products inside its sums as it computes them and stamps the numbers
    // as it reads them; the fast lists (numbers, products inside sums)
    // write the nodes before an operation where the fast path stops or a
    // node evaluates itself.
    std::vector<WriteBackEntry> writeBack_;
    std::vector<std::int32_t> writeBackBefore_;
    std::vector<WriteBackEntry> fastWriteBack_;
    std::vector<std::int32_t> fastWriteBackBefore_;
    // The deepest level of a node the node-by-node evaluation refreshes.
    std::int32_t maxDepth_ = 0;
    // The running evaluation's stamp, and the operations before this one
    // whose values and stamps are in their nodes.
    std::int32_t now_ = 0;
    std::size_t written_ = 0;
};

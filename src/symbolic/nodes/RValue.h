// The abstract expression node: every symbolic scalar is a directed acyclic
// graph of RValue nodes held through SymScalar handles (symbolic/nodes/SymScalar.h).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "numeric/SCReal.h"
#include "symbolic/core/SCSequenceableObject.h"
#include "symbolic/nodes/TreeDepthGuard.h"

class SymScalar;
class SymScalarComparison;
class SymScalarFunctional;
class CodeGenerator;
class SCBigInteger;
class MUIObjectHandle;
struct LayoutOptions;

// ---------------------------------------------------------------------------
// Node type ids: the value of GetTypeId, written first in the binary form of
// every node and used to choose the class when reading. The abstract bases
// answer 0; 9, 11 and 51 belong to no class; 6 is only read (minus infinity).
struct NodeType {
    enum Id : std::int32_t {
        None = 0,
        Integer = 1,
        Rational = 2,
        Real = 3,
        Pi = 4,
        InfiniteNumber = 5,
        NegativeInfinity = 6,
        Indeterminate = 7,
        Variable = 8,
        IntermediateVariable = 10,
        Sum = 12,
        Product = 13,
        List = 14,
        Difference = 15,
        Power = 16,
        Divide = 17,
        BinarySum = 18,
        BinaryProduct = 19,
        Equal = 20,
        Inequality = 21,
        EvaluateAt = 22,
        Derivative = 23,
        DelayedEvaluationDerivative = 24,
        UMinus = 25,
        Log = 26,
        Exp = 27,
        Sin = 28,
        Cos = 29,
        Tan = 30,
        Sinh = 31,
        Cosh = 32,
        Tanh = 33,
        ASin = 34,
        ACos = 35,
        ATan = 36,
        ASinh = 37,
        ACosh = 38,
        ATanh = 39,
        Fabs = 40,
        Signum = 41,
        Sqrt = 42,
        ATan2 = 43,
        Inert = 44,
        Error = 45,
        Assumption = 46,
        ExpressionWithAssumptions = 47,
        Expand = 48,
        Simplify = 49,
        GCD = 50,
        ScalarPlusCount = 52,
        EitherOr = 53,
        Implicitize = 54,
        IfZero = 55,
        FunctionApplication = 56,
        FunctionDefinition = 57,
        Solve = 58,
        UnevaluatedSum = 59,
        Integral = 60,
        IndefiniteIntegral = 61,
        LogicalAnd = 62,
        LogicalOr = 63,
        LogicalNot = 64,
        Otherwise = 65,
        Piecewise = 66,
        Piece = 67,
        Last = Piece,
    };
};

// Binding strength of a node (GetPrecedence); a larger number binds more
// loosely. No printer drops parentheses on it: it is reported for callers.
struct Precedence {
    enum Value : int {
        Atom = 0,  // numbers, pi, variables, functions, lists, piecewise, ...
        Power = 2,
        Product = 3,
        Sum = 4,
        Inequality = 5,
        Equation = 6,
        Default = 10,
    };
};

// Precedence of the class with the given type id (Default for unknown ids).
int PrecedenceOfType(int typeId) noexcept;

// Sign codes (GetSignCode): what is known of a node's sign.
struct SignCode {
    enum Value : std::int32_t {
        Unknown = 0,
        // Known not negative: number nodes report it for zero as well, so
        // every rule that needs "strictly positive" tests zero itself
        // (IsKnownNonZero).
        Positive = 1,
        // Strictly negative: a node that may be 0 never reports it (a
        // product of a negative factor and one that may be 0 is unknown).
        Negative = 2,
        BetweenZeroAndPi = 3,  // strictly between 0 and pi (angle values)
    };
};

// Results of canonical comparisons: 0 equal, 1 this after other, 2 this
// before other. The order seen from the other side is 3 - r, 0 staying 0.
constexpr int MirrorOrder(int r) noexcept { return r == 0 ? 0 : 3 - r; }
// The order of two plain values in the same code: 0 equal, 1 a after b, 2 a
// before b (the smaller first).
template <class T>
constexpr int OrderOfValues(const T& a, const T& b) noexcept
{
    return a < b ? 2 : (b < a ? 1 : 0);
}

// Truth values of conditions (GetTruthValue).
struct TruthValue {
    enum Value : int { Unknown = 0, False = 1, True = 2 };
};

// Dependency marks (MarkDependency): 0 unset, 1 depends on the variable being
// processed, 2 does not.
struct DependencyMark {
    enum Value : std::int32_t { Unset = 0, Depends = 1, Independent = 2 };
};

// Options word of the own-syntax printers: the low five bits are the number
// of significant digits, bit 5 selects fixed-point notation.
inline constexpr int kDefaultTextOptions = 15;
inline constexpr int kJavaTextOptions = 18;

// The record handed unchanged down through every ToContentMathML.
struct ContentMathMLOptions {
    std::int32_t digits = kDefaultTextOptions;
    // Variables carry their numeric value in a "variable-value" attribute.
    bool writeVariableValues = false;
    // Reserved by the expression export; false there.
    bool furtherFlag = false;

    // End of a variable's "<ci" start tag: ">" alone, or the value attribute
    // followed by ">" when variable values are written.
    std::u16string CloseVariableTag(std::u16string_view valueText) const;
};

// ---------------------------------------------------------------------------
// The evaluation stamp. Numeric re-evaluation advances it and recomputes every
// node whose value stamp differs; the conservative tree walks advance it too
// and mark the nodes they pass in a separate visit stamp, so a walk never makes
// a stale numeric value look current.
//
// Thread contract: the counter is per thread. Trees never cross threads (they
// travel only in binary form), so one tree always meets one counter.
class GlobalEvaluationStamp {
public:
    static std::int32_t Current() noexcept { return current_; }
    // Advances the calling thread's counter (wrapping) and returns the new value.
    static std::int32_t Advance() noexcept
    {
        current_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(current_) + 1u);
        return current_;
    }

private:
    static inline thread_local constinit std::int32_t current_ = 0;
};

// Tags of the inert wrappers (the pass numbers of the inert-marking walks):
// per thread, like the evaluation stamp, so passes on different threads
// never share a counter.
class InertTagCounter {
public:
    // The next tag of the calling thread.
    static std::int32_t Next() noexcept
    {
        current_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(current_) + 1u);
        return current_;
    }

private:
    static inline thread_local constinit std::int32_t current_ = 0;
};

// Canonical marks. A sum, product or power that a simplification produced,
// over operands that are marked too or are numbers and free variables, is
// marked with the current epoch, and simplifying it again gives it back
// unchanged without a walk. Whatever can change what simplifying an
// unchanged tree gives (binding a variable, its range, its value, a sign
// code) starts a new epoch, which voids every mark at once. The switch turns
// the marks off (they change speed, never results: tests compare both ways).
// Per thread, like the evaluation stamp.
class CanonicalMarks {
public:
    static std::uint32_t Epoch() noexcept { return epoch_; }
    // Voids every mark set so far (0 is never an epoch).
    static void Invalidate() noexcept
    {
        if (++epoch_ == 0)
            epoch_ = 1;
    }
    static bool Enabled() noexcept { return enabled_; }
    static void SetEnabled(bool on) noexcept
    {
        enabled_ = on;
        Invalidate();
    }

private:
    static inline thread_local constinit std::uint32_t epoch_ = 1;
    static inline thread_local constinit bool enabled_ = true;
};

// The generation of the compiled evaluations (symbolic/nodes/
// CompiledEvaluation.h): a node a compiled form reads carries a flag, and
// changing such a node in place or deleting it advances the generation,
// which voids every compiled form made under an older one. One counter for
// all threads (a change on one thread voids the others' forms too, which
// costs a compilation, never a wrong value).
class CompiledFormGeneration {
public:
    static std::uint64_t Current() noexcept { return generation_.load(std::memory_order_relaxed); }
    static void Advance() noexcept { generation_.fetch_add(1, std::memory_order_relaxed); }

private:
    static inline constinit std::atomic<std::uint64_t> generation_{1};
};

// Receives each term of a sum or factor of a product (VisitTerms).
class TermVisitor {
public:
    virtual ~TermVisitor() = default;
    virtual void VisitTerm(const SymScalar& term) = 0;
};

// Lets a caller rewrite every integer leaf (ApplyToIntegers): each integer is
// offered, and replaced when the callback wants it.
class IntegerCallback {
public:
    virtual ~IntegerCallback() = default;
    virtual void Offer(const SCBigInteger& value) = 0;
    virtual bool WantsReplacement() const = 0;
    virtual SCBigInteger Replacement() const = 0;
};

// ---------------------------------------------------------------------------
// RValue: the abstract node.
//
// Ownership: a node is shared by every SymScalar handle and every parent that
// refers to it; its reference count counts those handles and is 32 bits wide.
// The last release deletes it. Nodes are immutable once shared, except for
// their caches (cached value and stamps, dependency mark, serial id, the
// caches of variables and intermediate variables) and the in-place rewriting
// that SymScalar::MakeUnique prepares for.
//
// Thread contract: nodes and handles carry no locks and are never shared
// between threads. A tree is used by one thread at a time; expressions cross
// threads only as private copies of their binary form.
//
// Canonical order (CompareCanonical, then the comparison objects of
// symbolic/nodes/CanonicalComparison.h, which state the whole order):
//  1. A node that is neither a product nor a power, compared with a product
//     or a power, lets that node decide and mirrors its answer.
//  2. Otherwise the smaller type id comes first; equal ids give 0 here.
//  3. Classes with an order of their own refine step 2 within their kind
//     (numbers by value, variables by name, ...), and the comparison object
//     then compares operands with CompareOperands, and after them the
//     class's own fields with CompareOwnFields (degree flag, inequality
//     kind, inert tag, ...).
// Nothing in the order depends on memory addresses: names compare by their
// own total order, and nodes that compare equal are equal expressions.
//
// Operation names: the operations and their defaults below are those every
// class inherits; families and concrete classes override them.
class RValue;
// Marks a simplification's result when it is a sum, product or power over
// marked operands and canonical leaves; other kinds (functions, intermediate
// variables, conditions, ...) may depend on more than their operands.
void MarkWhenCanonical(RValue& node);

class RValue : public SCSequenceableObject {
    // The direct form of the binary round trip (DeepTreeCopy.cpp).
    friend class DeepTreeCopy;
public:
    RValue() noexcept;
    RValue(const RValue& other) noexcept;
    RValue& operator=(const RValue&) = delete;
    virtual ~RValue();

    // Nodes live in per-thread free lists by size (symbolic/nodes/NodeAllocator.h).
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    // --- reference count (used by SymScalar) ---
    void AddReference() noexcept { ++refCount_; }
    // Deletes the node when this was the last reference. Releasing a tree
    // takes constant stack whatever its depth: see DeleteUnreferenced.
    void ReleaseReference() noexcept
    {
        if (refCount_ <= 1)
            DeleteUnreferenced();
        else
            --refCount_;
    }
    std::int32_t GetRefCount() const noexcept { return refCount_; }

private:
    // Clears the flag and advances CompiledFormGeneration.
    void LeaveCompiledForms() noexcept;
    // Deletes this node. The operands that die with it are not deleted from
    // inside its destructor but queued on this thread and deleted one after
    // another by the outermost call, so a chain of any length never nests
    // destructors more than one deep.
    void DeleteUnreferenced() noexcept;

public:

    // --- caches ---
    SCReal GetCachedValue() const noexcept { return value_; }
    void SetCachedValue(SCReal v) noexcept { value_ = v; }
    std::int32_t GetValueStamp() const noexcept { return valueStamp_; }
    void SetValueStamp(std::int32_t s) noexcept { valueStamp_ = s; }
    bool IsValueStale() const noexcept { return valueStamp_ != GlobalEvaluationStamp::Current(); }
    // Recomputes the cached value when its stamp is stale, then stamps it.
    // This is the caller's half of UpdateCachedValue, which never stamps
    // its own node.
    void RefreshCachedValue()
    {
        const std::int32_t now = GlobalEvaluationStamp::Current();
        if (valueStamp_ != now) {
            const TreeDepthGuard level;
            UpdateCachedValue();
            valueStamp_ = now;
        }
    }
    // Visit stamp of the conservative walks (independent of the value stamp).
    std::int32_t GetVisitStamp() const noexcept { return visitStamp_; }
    void SetVisitStamp(std::int32_t s) noexcept { visitStamp_ = s; }
    std::int32_t GetDependencyMark() const noexcept { return dependencyMark_; }
    void SetDependencyMark(std::int32_t m) noexcept { dependencyMark_ = m; }
    // The object id of the binary writer is SCSequenceableObject's.
    // The stored sign code (GetSignCode of classes without a sign rule).
    std::int32_t GetStoredSignCode() const noexcept { return signCode_; }
    // A new sign code may change what simplifications give: marks are void.
    void SetSignCode(std::int32_t code) noexcept
    {
        if (code != signCode_)
            CanonicalMarks::Invalidate();
        signCode_ = code;
    }
    // The canonical mark (see CanonicalMarks): set by Simplify on its result,
    // cleared by every in-place change of the operands.
    bool IsMarkedCanonical() const noexcept
    {
        return canonicalEpoch_ == CanonicalMarks::Epoch() && CanonicalMarks::Enabled();
    }
    // Also forgets the structural hash: both describe the operands as they were.
    // Every in-place change passes here, so it voids the compiled forms that
    // read the node too.
    void ClearCanonicalMark() noexcept
    {
        if (inCompiledForm_) [[unlikely]]
            LeaveCompiledForms();
        canonicalEpoch_ = 0;
        structuralHash_ = 0;
    }
    void MarkCanonical() noexcept { canonicalEpoch_ = CanonicalMarks::Epoch(); }
    // Set by the compiled evaluation on every node it reads (see
    // CompiledFormGeneration); never copied with the node.
    void MarkInCompiledForm() noexcept { inCompiledForm_ = true; }
    bool IsInCompiledForm() const noexcept { return inCompiledForm_; }

    // Structural hash, meant to be equal for nodes the canonical comparison
    // finds equal: numbers hash their value, variables their name, other
    // nodes their kind and operands (own fields are left out, which only
    // makes it coarser). Kept in the node once computed; an in-place change
    // clears it, but an operand changed in place does not clear its parents'.
    // So it only narrows a search (nodes with different hashes are not
    // compared): whatever it finds is confirmed with the comparison, and a
    // search it misleads must still end in the right result.
    std::uint32_t GetStructuralHash() const
    {
        if (structuralHash_ == 0)
            structuralHash_ = ComputeStructuralHash() | 1u;  // 0 means not computed
        return structuralHash_;
    }

    // A new handle on this node, cached value = GetNumericValue.
    SymScalar Self() const;
    // This node as SimplifyOperands gives it back when no operand changed:
    // Simplify goes on with the node itself and never reads the handle's
    // value, so none is computed.
    SymScalar Unchanged() const;

    // --- binary expression format (bodies in RValueBinaryForm.cpp) ---
    // int32 type id, int32 stored sign code; families then write their
    // operands, and classes with fields of their own append them after
    // calling their base's Write.
    void Write(SCWriteFile& file) const override;
    // The stored sign code (the type id was read by the factory); then as
    // Write. Failures are reported on the reader, never thrown.
    void Read(SCReadFile& file) override;

    // --- identity and numeric value ---
    virtual int GetTypeId() const;                        // 0
    virtual int GetPrecedence() const;                    // 10
    // Value from the operands' cached values (held in their handles); 0.
    virtual SCReal GetNumericValue() const;
    // Refreshes stale operand nodes, then stores this node's value; the
    // default stores GetNumericValue. The caller sets the stamp afterwards.
    virtual void UpdateCachedValue();
    virtual void SetNumericValue(SCReal v);               // nothing
    virtual void SetNumericValueIfFree(SCReal v);         // nothing

    // --- per-target text ---
    // Each counts one level of TreeDepthGuard, so a tree nested deeper than
    // the walk limit ends with AlgebraException instead of exhausting the
    // stack; the node classes write their text in the Make* functions below.
    template <class Write>
    static std::u16string Guarded(Write write)
    {
        const TreeDepthGuard level;
        return write();
    }
    std::u16string ToOwnText(int options) const { return Guarded([&] { return MakeOwnText(options); }); }
    std::u16string ToMathematicaText(int options) const
    {
        return Guarded([&] { return MakeMathematicaText(options); });
    }
    std::u16string ToJavaText(int flag) const { return Guarded([&] { return MakeJavaText(flag); }); }
    std::u16string ToCText() const { return Guarded([&] { return MakeCText(); }); }
    std::u16string ToGeneratorText(const CodeGenerator& generator) const
    {
        return Guarded([&] { return MakeGeneratorText(generator); });
    }
    std::u16string ToCSharpText() const { return Guarded([&] { return MakeCSharpText(); }); }
    std::u16string ToVisualBasicText(int flag) const { return Guarded([&] { return MakeVisualBasicText(flag); }); }
    std::u16string ToMapleText(int options) const { return Guarded([&] { return MakeMapleText(options); }); }
    std::u16string ToMuPADText(int options) const { return Guarded([&] { return MakeMuPADText(options); }); }
    std::u16string ToDeriveText(int options) const { return Guarded([&] { return MakeDeriveText(options); }); }
    std::u16string ToMaximaText(int options) const { return Guarded([&] { return MakeMaximaText(options); }); }
    std::u16string ToNspireText(int options) const { return Guarded([&] { return MakeNspireText(options); }); }
    std::u16string ToContentMathML(const ContentMathMLOptions& options) const
    {
        return Guarded([&] { return MakeContentMathML(options); });
    }

protected:
    // This node's value with the given variable taken as value, from its
    // operands' EvaluateWithValues; GetNumericValue.
    virtual SCReal ComputeWithValues(const SymScalar& variable, SCReal value) const;

    // --- per-target text (see the To* wrappers above) ---
    // Own linear syntax, read back by the expression parser; empty.
    virtual std::u16string MakeOwnText(int options) const;
    virtual std::u16string MakeMathematicaText(int options) const;   // own text, 15
    // Java, JavaScript, ActionScript; a set flag makes powers use the
    // guarded power function. Own text, options 18.
    virtual std::u16string MakeJavaText(int flag) const;
    virtual std::u16string MakeCText() const;                          // own text, 15
    virtual std::u16string MakeGeneratorText(const CodeGenerator& generator) const;  // C text
    virtual std::u16string MakeCSharpText() const;                     // C text
    // Visual Basic (flag 0, "Math." prefixes) and VBA (flag 1); C text.
    virtual std::u16string MakeVisualBasicText(int flag) const;
    virtual std::u16string MakeMapleText(int options) const;           // own text, 15
    // "infinity"/"-infinity" for infinite values, else own text with 15.
    virtual std::u16string MakeMuPADText(int options) const;
    // "inf"/"-inf" for infinite values, else own text with 15.
    virtual std::u16string MakeDeriveText(int options) const;
    virtual std::u16string MakeMaximaText(int options) const;
    virtual std::u16string MakeNspireText(int options) const;          // own text, 15
    virtual std::u16string MakeContentMathML(const ContentMathMLOptions& options) const;  // empty

    // Typeset layout (bodies in symbolic/nodes/layout); a text leaf holding
    // ToOwnText with the options' digit count.
    virtual MUIObjectHandle MakeLayout(const LayoutOptions& options) const;

public:
    // The layout, counting one level against the walk limit.
    MUIObjectHandle CreateLayout(const LayoutOptions& options) const;

    // --- calculus and rewriting ---
    // A new product of this node and -1, in that order, not canonicalised
    // (numbers, sums and products replace it with canonical negations).
    virtual SymScalar Negated() const;
    // Derivative by the variable last marked with MarkDependency; 0.
    virtual SymScalar Derivative(const SymScalar& variable) const;
    // 1 when this node equals e canonically, else 0.
    virtual SymScalar DerivativeWithRespectTo(const SymScalar& e) const;
    // 1 when this node equals e canonically, else 0.
    virtual std::uint16_t Degree(const SymScalar& e) const;
    // Copy with the marked variable replaced; descend lets the substitution
    // enter intermediate variables. The node itself.
    virtual SymScalar Substitute(const SymScalar& variable, const SymScalar& value, bool descend) const;
    // Value with the given variable taken as value, reading no stamps and
    // writing no caches. Expressions are graphs with shared sub-expressions:
    // within one call (and the calls nested in it for the same variable and
    // value) each shared node is computed once, by ComputeWithValues.
    SCReal EvaluateWithValues(const SymScalar& variable, SCReal value) const;
    // Exact simplification assuming simplified operands; the node itself.
    virtual SymScalar SimplifyExact() const;
    // SimplifyOperands, then SimplifyExact of the result (of a result not
    // already marked canonical). No class replaces it.
    SymScalar Simplify() const;
    // Node of the same class over simplified operands; the node itself, as
    // Unchanged gives it, when no operand changes. May instead give the
    // node's canonical form, marked, when it comes as cheaply (a term merged
    // into a canonical sum). Only Simplify calls it.
    virtual SymScalar SimplifyOperands() const;
    // True when SimplifyOperands would give the node itself because its
    // operands are already canonical: Simplify then skips building a handle
    // (and computing its value) only to throw it away.
    virtual bool HasCanonicalOperands() const;
    // Heavier rewrite valid for the current numeric values; the node itself.
    virtual SymScalar DoSimplify() const;

    // --- number predicates ---
    // IsZero holds for a real number within 1e-8 of 0: the tests of computed
    // values (truth values, conditions) use it. IsExactZero holds only for a
    // value that is exactly 0: a sum, product, power or quotient is replaced
    // by 0 or infinity, or loses a term or factor, only then. IsOne is exact.
    virtual bool IsMinusOne() const;
    virtual bool IsOne() const;
    virtual bool IsZero() const;
    virtual bool IsExactZero() const;                     // false
    virtual bool IsOneHalf() const;
    virtual bool IsMinusOneHalf() const;
    // A power whose exponent is a rational with even denominator; false.
    virtual bool IsEvenRoot() const;

    // --- binding (variables) ---
    virtual void Bind(const SymScalar& definition);       // nothing
    virtual void Unbind();                                // nothing
    virtual void BindValueZero();                         // Bind(0)
    virtual void ReleaseBinding();                        // Unbind()

    // --- structure ---
    virtual bool IsAssociativeOperation() const;          // false
    virtual bool IsExpandable() const;                    // false
    virtual bool IsExpanded() const;                      // true
    virtual int GetTruthValue() const;                    // unknown (0)
    virtual bool IsCondition() const;                     // false
    // Hands each operand handle, in order, to the functional's Visit,
    // polling the cancellation hook first; nothing.
    virtual void ApplyFunctionalToOperands(SymScalarFunctional& functional);
    // Class-level canonical order (see above).
    virtual int CompareCanonical(const RValue& other) const;
    // Asks the comparison object to compare this node with the other.
    int CompareWith(const RValue& other, const SymScalarComparison& comparison) const;
    // Operand by operand for two nodes of one kind; 0.
    virtual int CompareOperands(const RValue& other, const SymScalarComparison& comparison) const;
    // The fields of the class beyond its operands (flags, kinds, tags, ...)
    // for two nodes of one type id whose operands compare equal; 0 for a
    // class without such fields. Caches and counters are not fields here.
    virtual int CompareOwnFields(const RValue& other, const SymScalarComparison& comparison) const;
    // Integer, rational, real, infinite, indeterminate; false.
    virtual bool IsNumber() const;

    // --- operands (leaves answer with themselves) ---
    virtual SymScalar GetFirstOperand() const;            // the node itself
    virtual SymScalar GetSecondOperand() const;           // GetFirstOperand
    virtual SymScalar GetThirdOperand() const;            // GetSecondOperand
    virtual SymScalar GetFourthOperand() const;           // GetThirdOperand
    // Operand handles inside the node, for in-place rewriting; null.
    virtual SymScalar* GetFirstOperandCell();
    virtual SymScalar* GetSecondOperandCell();            // GetFirstOperandCell
    virtual SymScalar GetLastOperand() const;             // GetSecondOperand
    virtual SymScalar* GetLastOperandCell();              // GetSecondOperandCell
    virtual SymScalar WithoutLastOperand() const;         // the integer 1
    virtual SymScalar LastFactor() const;                 // the node itself
    virtual int GetOperandCount() const;                  // 1
    virtual bool IsVariableOrIntermediate() const;        // false
    virtual bool IsPlainVariable() const;                 // false

    // --- factor and coefficient helpers ---
    virtual SymScalar NumericCoefficient() const;         // 1
    // Returns the numeric coefficient and stores the rest: 1 and the node.
    virtual SymScalar SplitNumericCoefficient(SymScalar& rest) const;
    // Returns a numeric exponent and stores the base: 1 and the node.
    virtual SymScalar SplitNumericExponent(SymScalar& base) const;
    virtual SymScalar NumericExponent() const;            // 1
    // Numeric factor common to a sum's terms; the node itself.
    virtual SymScalar ExtractNumericFactor(bool& found) const;
    // This node times b, multiplied out (a sum argument distributes itself).
    virtual SymScalar MultiplyOut(const SymScalar& b) const;
    // Distributes products and positive integer powers over sums; the node.
    virtual SymScalar Expand() const;
    virtual SymScalar ExpandFraction() const;             // Expand
    // Collects a sum's terms by the expression; the node itself.
    virtual SymScalar CollectIn(const SymScalar& e) const;
    virtual void SortOperandsBy(const SymScalarComparison& comparison);  // nothing
    // Returns this node divided by the factor it shares with other; other is
    // divided too and the factor written to common.
    virtual SymScalar SplitCommonFactor(SymScalar& other, SymScalar& common, bool flag) const;
    virtual SCBigInteger DenominatorLcm() const;          // 1
    virtual SCBigInteger IntegerContent() const;          // 1
    virtual void ApplyToIntegers(IntegerCallback& callback);  // nothing
    // Sum, product, or power with a positive integer exponent; false.
    virtual bool IsPolynomialComposite() const;
    virtual bool HasIntegerExponent() const;              // IsPolynomialComposite
    // The expression itself or a positive integer power of it; false.
    virtual bool IsPositivePowerOf(const SymScalar& x) const;
    virtual bool IsCanonicallyOrdered() const;            // true
    virtual void SortCanonically();                       // nothing
    // Rational multiple of pi reduced modulo 2 (residue, denominator); false.
    virtual bool AsRationalMultipleOfPi(std::int16_t& residue, std::int16_t& denominator) const;

    // --- copies ---
    // New tree whose operator nodes are fresh and whose leaves are shared;
    // leaves return themselves.
    virtual SymScalar CopyTree() const;
    // As CopyTree, but variable leaves are copied too.
    virtual SymScalar CopyTreeAndVariables() const;

    // --- signs ---
    // Known not negative: sign code 1 or 3.
    virtual bool IsKnownPositive() const;
    virtual bool IsKnownNegative() const;                 // code 2
    virtual bool IsKnownBetweenZeroAndPi() const;         // code 3
    // Known not to be 0 (never true for an indeterminate value). Code 1 does
    // not say it: rules that need "strictly positive" ask IsKnownPositive and
    // this. Code 2 and 3 are strict and say it; classes that know more (non-
    // zero numbers, pi, exp) override.
    virtual bool IsKnownNonZero() const;
    virtual std::int32_t GetSignCode() const;             // the stored code
    virtual bool IsSmallInteger() const;                  // false
    // The sign written in front of the node: -1 for a negative number, a
    // product with a negative coefficient, a sum whose first term has -1;
    // +1 otherwise (the default). The symmetry rules of the odd and even
    // functions turn f(x) into f(-x) on -1, and Negated of a canonical node
    // with -1 gives +1 (or the sum inside a product s*(-1), whose own
    // negation then gives +1), so they end.
    virtual std::int16_t GetSignFactor() const;

    // --- fractions and trigonometry ---
    // A sum's terms over a common denominator, unsimplified; ClearDenominators.
    virtual SymScalar Together() const;
    // numerator = the node, denominator = 1.
    virtual void SplitNumeratorDenominator(SymScalar& numerator, SymScalar& denominator, bool flag) const;
    // Trigonometric node of a degree argument as the radian function of the
    // argument times pi/180; the node itself.
    virtual SymScalar ToRadianTrig() const;
    // The reverse rewrite; the node itself.
    virtual SymScalar ToDegreeTrig() const;
    // Together, then simplified; the node itself.
    virtual SymScalar ClearDenominators() const;
    // A sum without its multiples of pi/2, and a code for them; the node, 0.
    virtual SymScalar ExtractPiShift(int& kind) const;
    // Hands the node to the visitor (sums and products hand each operand).
    virtual void VisitTerms(TermVisitor& visitor) const;
    virtual SymScalar CombineTrig() const;                // the node itself
    virtual SymScalar CombineExp() const;                 // the node itself
    // True when the node is known negative, storing its negation; otherwise
    // stores the node and returns false.
    virtual bool SplitNegativeSign(SymScalar& value) const;

    // --- remaining queries ---
    virtual bool IsConstant() const;                      // IsNumber
    virtual bool IsInfinite() const;                      // false
    // Sets the dependency mark for the variable (once per pass); the default
    // marks every leaf independent (2).
    virtual void MarkDependency(const SymScalar& variable);
    virtual std::u16string ToCComment() const;            // "/*" own text "*/"
    virtual std::u16string ToPlainText() const;           // own text, 15
    virtual std::u16string ToCCommentAlt() const;         // ToCComment

protected:
    // Handle of the integer n with its value.
    static SymScalar Integer(int n);
    // The hash of GetStructuralHash; the default mixes the type id alone.
    virtual std::uint32_t ComputeStructuralHash() const;
    // One step of the structural hash: a value mixed into a running hash.
    static constexpr std::uint32_t MixHash(std::uint32_t hash, std::uint64_t value) noexcept
    {
        std::uint64_t x = (static_cast<std::uint64_t>(hash) << 32 | hash) ^ (value + 0x9e3779b97f4a7c15ull);
        x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
        x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
        return static_cast<std::uint32_t>(x ^ (x >> 31));
    }

private:
    std::int32_t refCount_ = 0;
    std::int32_t signCode_ = SignCode::Unknown;
    SCReal value_;
    std::int32_t valueStamp_;
    std::int32_t visitStamp_;
    std::int32_t dependencyMark_ = DependencyMark::Unset;
    std::uint32_t canonicalEpoch_ = 0;
    mutable std::uint32_t structuralHash_ = 0;
    bool inCompiledForm_ = false;
};

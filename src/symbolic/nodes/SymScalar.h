// SymScalar: the value type through which all symbolic code holds a scalar
// expression, and the builders that combine expressions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <string_view>
#include <utility>

#include "numeric/SCReal.h"
#include "symbolic/nodes/NodeAllocator.h"
#include "symbolic/nodes/RValue.h"

class SCName;
class SymScalarFunctional;
class OrderedSymScalarList;
class SymScalarList;
class SymExpression;
class SymVariableArray;
class SymScalarList;
class MUIObjectHandle;
struct LayoutOptions;

// A counted reference to a shared tree of RValue nodes plus the expression's
// numeric value, cached in the handle.
//
// Ownership: the handle owns one reference to its node; copying a handle
// shares the node, never the tree. The node is null only in a handle built
// from a null node pointer (or moved from).
//
// The cached value is a snapshot: it is set by the constructors, assignment,
// the builders and the value setters, and nothing updates it when the node's
// own value changes later.
//
// Thread contract: a handle and the nodes it reaches belong to one thread at
// a time (see RValue). Copy, assignment and release are inline and never
// allocate.
class SymScalar {
public:
    // The integer 0.
    SymScalar();
    // Adopts the node (null allowed); cached value = the node's GetNumericValue.
    explicit SymScalar(RValue* node);
    // Adopts the node with the given cached value.
    SymScalar(RValue* node, SCReal value) noexcept : node_(node), value_(value) { Acquire(); }

    SymScalar(const SymScalar& other) noexcept : node_(other.node_), value_(other.value_) { Acquire(); }
    SymScalar(SymScalar&& other) noexcept
        : node_(std::exchange(other.node_, nullptr)), value_(other.value_) {}
    ~SymScalar() { Release(); }

    SymScalar& operator=(const SymScalar& other) noexcept
    {
        Assign(other);
        return *this;
    }
    SymScalar& operator=(SymScalar&& other) noexcept
    {
        if (this != &other) {
            Release();
            node_ = std::exchange(other.node_, nullptr);
            value_ = other.value_;
        }
        return *this;
    }

    // Takes the other's node and cached value. The new reference is taken
    // before the old one is dropped, so assigning an operand of this very
    // node is safe. Two null handles leave the value alone.
    void Assign(const SymScalar& other) noexcept
    {
        if (node_ != other.node_) {
            RValue* incoming = other.node_;
            if (incoming != nullptr)
                incoming->AddReference();
            Release();
            node_ = incoming;
            value_ = other.value_;
        } else if (node_ != nullptr) {
            value_ = other.value_;
        }
    }

    // --- named constructors ---
    static SymScalar ConstructInt(int n);
    static SymScalar ConstructReal(SCReal x);
    // A new variable of that name and value.
    static SymScalar ConstructVariable(const SCName& name, SCReal value);
    // The same from a text: "x[1]" and "x_1" give x with subscript 1.
    static SymScalar ConstructVariableText(std::u16string_view text, SCReal value);

    // --- node access ---
    RValue* GetNode() const noexcept { return node_; }
    RValue* operator->() const noexcept { return node_; }
    RValue& operator*() const noexcept { return *node_; }
    bool IsNull() const noexcept { return node_ == nullptr; }
    int GetTypeId() const { return node_ != nullptr ? node_->GetTypeId() : NodeType::None; }

    // --- the cached value ---
    SCReal GetValue() const noexcept { return value_; }
    // value = v only.
    void SetCachedValue(SCReal v) noexcept { value_ = v; }
    // value = v, then the node stores v (a variable keeps it as its own value).
    void SetNumericValue(SCReal v);
    // As SetNumericValue, but a fixed variable ignores it.
    void SetNumericValueIfFree(SCReal v);

    // --- queries (the node's; the cached value plays no part) ---
    bool IsZero() const { return node_ != nullptr && node_->IsZero(); }
    bool IsExactZero() const { return node_ != nullptr && node_->IsExactZero(); }
    bool IsOne() const { return node_ != nullptr && node_->IsOne(); }
    bool IsEvenRoot() const { return node_ != nullptr && node_->IsEvenRoot(); }
    // 0 equal, 1 this after other, 2 this before other.
    int CompareWith(const SymScalar& other, const SymScalarComparison& comparison) const;
    // CompareWith under a canonical comparison made for this call.
    static int CompareCanonically(const SymScalar& a, const SymScalar& b);
    // Canonical equality.
    bool Equals(const SymScalar& other) const { return CompareCanonically(*this, other) == 0; }

    // --- forwarders ---
    void BindValueZero();
    void ReleaseBinding();
    // Only for a variable node: stores the range and marks it set. Returns the
    // node's type id.
    int SetVariableRange(SCReal low, SCReal high) const;
    // Kind of symbolic value: 1 for a scalar.
    static constexpr int GetKind() noexcept { return 1; }

    // --- text ---
    // The node's own linear syntax.
    std::u16string ToLinearText(int options = kDefaultTextOptions) const;
    // Program text through the code generators (SymScalarCode.cpp): the
    // expression, or a function of that name when it holds intermediate
    // variables, with the helper definitions it needs in front. Empty in a
    // program without the code generator library.
    std::u16string ToCCode(std::u16string_view name) const;
    std::u16string ToCCodeUnnamed() const;
    std::u16string ToCppCode(std::u16string_view name) const;
    std::u16string ToJavaCode(std::u16string_view name) const;
    std::u16string ToJavaCodeUnnamed() const;
    std::u16string ToJavaScriptCode(std::u16string_view name) const;
    std::u16string ToActionScriptCode(std::u16string_view name) const;
    std::u16string ToCSharpCode(std::u16string_view name) const;
    std::u16string ToLuaCode(std::u16string_view name) const;
    // VBA when the flag is 1, else Visual Basic.
    std::u16string ToVBCode(std::u16string_view name, int vbaFlag) const;
    // Typeset layout (symbolic/nodes/layout/SymScalarLayout.cpp): with the
    // degree form, trigonometric functions for degree arguments; with the
    // definitions, the expression above the definitions of its intermediate
    // variables (a two-row grid); else the root node's layout.
    MUIObjectHandle CreateLayout(const LayoutOptions& options) const;
    MUIObjectHandle CreateLayoutWithDefinitions(const LayoutOptions& options) const;
    // The linear text of the layout.
    std::u16string LayoutText(const LayoutOptions& options) const;
    // The given content MathML followed by the definitions of the
    // expression's intermediate variables, each once, in the order a visit of
    // the tree meets them: one "eq" apply of variable and definition each,
    // all in one "list" element. The text unchanged when there are none.
    std::u16string AppendDefinitionsMathML(const std::u16string& text, const ContentMathMLOptions& options) const;

    // --- rewriting ---
    // Replaces the node by its CopyTree before in-place rewriting; nodes that
    // do not copy themselves (leaves, intermediate variables) stay shared.
    // The cached value stays as it was. Nothing happens for a null node.
    void MakeUnique();
    // The node's Simplify: operands first, then exact simplification.
    SymScalar Simplify() const& { return node_->Simplify(); }
    // The same; a sum held by this handle alone may hand its operands on to
    // the result, the handle then left null.
    SymScalar Simplify() &&;
    // Replaces the node by a separate copy of the whole tree, the one the
    // binary expression format reads back (made directly where it can be,
    // see DeepTreeCopy.h): sharing inside the expression survives,
    // sharing with other expressions is cut; the cached value stays. False,
    // with nothing changed, for a null node or a tree that cannot be read
    // back. (symbolic/nodes/SymExpression.cpp)
    bool DeepCopy();

    // --- binary expression format (symbolic/nodes/SymExpression.cpp) ---
    // int32 kind and float64 of the cached value, then the root node's
    // object reference.
    void Write(SCWriteFile& file) const;
    // The reverse; a missing node fails the read and leaves the handle as
    // it was. False once the reader has failed (list reads stop there).
    bool Read(SCReadFile& file);

    // --- evaluation at variable values ---
    // Value of the expression with the variable set to v: a fresh evaluation
    // stamp, then every stale node is recomputed once. The second evaluation
    // of an expression with the same variables compiles it (see
    // CompiledEvaluation::EvaluateRepeated; same values, same nodes
    // afterwards); after that nothing is allocated.
    // A handle that does not hold a variable gives indeterminate. The
    // variable's own value and the handles' cached values are not changed.
    SCReal EvaluateAt(const SymScalar& variable, SCReal v) const;
    // The same for n variables at once (no type test).
    SCReal EvaluateAtMany(const SymScalar* variables, const SCReal* values, int n) const;
    // Recomputes the cached values of the whole tree under a fresh stamp and
    // refreshes this handle's cached value.
    void ReevaluateNumeric();

    // --- in-place forms (each returns true) ---
    bool AddAssign(const SymScalar& other);
    bool SubtractAssign(const SymScalar& other);
    bool MultiplyAssign(const SymScalar& other);

    // --- tree operations (SymScalarTreeOperations.cpp) ---
    // Polls the cancellation hook, then hands the root's operands to the
    // functional.
    void ApplyFunctional(SymScalarFunctional& functional);
    int NodeCount() const;
    void ResetSerialIds();
    // Expands this handle in place (on private operator nodes) and returns
    // the simplified expansion. Throws AlgebraException when the expanded
    // root has more than 20000 operands.
    SymScalar Expand();
    // x replaced by value; descend also substitutes inside intermediate-
    // variable definitions.
    SymScalar SubstituteVariable(const SymScalar& x, const SymScalar& value, bool descend) const;
    // d/dx of the simplified expression.
    SymScalar Derivative(const SymScalar& x) const;

    // --- variables and trigonometric units (SymScalarTreeOperations.cpp) ---
    // Variables and intermediate variables, into the list.
    void CollectVariables(OrderedSymScalarList& list) const;
    // Makes every occurrence of the variable share other's node.
    void UseVariableInstance(const SymScalar& other);
    // Simplified copies whose trigonometric functions take radians
    // (respectively degrees).
    SymScalar DegreeTrigsToRadianTrigs() const;
    SymScalar RadianTrigsToDegreeTrigs() const;
    // Gives the expression's free variables (and intermediate variables)
    // the values the array holds for the same names (by their text; a later
    // element with the same text wins), stores each as the variable's own
    // value, recomputes the cached values and returns a copy of this handle.
    SymScalar EvaluateWithVariables(const SymVariableArray& variables);

    // --- expression operations of the algebra library (symbolic/algebra:
    //     SymScalarOperations.cpp, SymScalarPolynomialOperations.cpp); a
    //     program that calls them links pl_symalgebra. The nodes never do:
    //     what they need of the polynomial algebra goes through
    //     PolynomialAlgebraHook.h. ---
    // The maximal non-polynomial parts (variables, functions, roots).
    void CollectPolynomialVariables(OrderedSymScalarList& list) const;
    void CollectVariablesExcept(OrderedSymScalarList& list, const SymScalar& x) const;
    void CollectPolynomialVariablesContaining(OrderedSymScalarList& list, const SymScalar& x) const;
    bool ContainsNodeType(int typeId) const;
    // Through the polynomial skeleton only.
    bool PolyContainsNodeType(int typeId) const;
    // A node canonically equal to x; recursive also searches intermediate-
    // variable definitions.
    bool Contains(const SymScalar& x, bool recursive) const;
    bool PolyContains(const SymScalar& x) const;
    // The complexity that simplification strategies minimise.
    int ComputeComplexity() const;
    // Wraps non-polynomial parts in inert nodes of a new tag (returned), in
    // place; RemoveInert removes the wrappers of that tag.
    int MakeInert();
    void RemoveInert(int tag);

    // Intermediate variables (symbolic/algebra/SymScalarIntermediateOperations.cpp).
    // Variable nodes, and with the flag intermediate-variable nodes too,
    // inside definitions as well, each node once, appended to the list.
    void CollectVariablesDeep(SymScalarList& list, bool includeIntermediates) const;
    // Each intermediate variable once (canonically), in visiting order.
    void CollectIntermediateVariables(SymScalarList& list) const;
    // The intermediate variables whose definition contains x replaced by
    // their definitions, on a unique copy; simplified.
    SymScalar SubstituteIntermediatesContaining(const SymScalar& x) const;
    // Simplified, with every reached intermediate-variable definition
    // simplified once (the intermediate variables stay).
    SymScalar SubstituteIntermediates() const;
    // a's cached value > b's (the stored doubles only).
    static bool GreaterByValue(const SymScalar& a, const SymScalar& b);

    SymScalar ExpandNumeratorDenominator() const;
    SymScalar TrigExpand() const;
    SymScalar SubstituteTanHalfAngle(const SymScalar& x) const;
    SymScalar CombineFractions() const;
    void SplitNumeratorDenominator(SymScalar& numerator, SymScalar& denominator) const;
    // The node's ClearDenominators on a private copy, simplified.
    SymScalar RationalSimplify() const;
    // An expression with assumptions gives its expression and inserts the
    // assumptions into the list; anything else gives itself.
    SymScalar SplitAssumptions(OrderedSymScalarList& list) const;
    // The simplified expression, respectively the expression with x replaced
    // by the value and simplified, as a symbolic value.
    SymExpression SimplifiedExpression() const;
    SymExpression SubstitutedExpression(const SymScalar& x, const SymScalar& value, bool descend) const;

    // Polynomial operations. Quotients and gcds are taken in the common
    // variable of least total degree.
    // This handle becomes its primitive part in x; returns the content (0
    // for no coefficients).
    SymScalar ExtractContent(const SymScalar& x);
    // First shared polynomial variable in canonical order; an error node
    // when none.
    SymScalar FirstCommonPolynomialVariable(const SymScalar& b) const;
    SymScalar ChooseCommonVariable(const SymScalar& b) const;
    // The exact quotient this / b (expanded when no remainder was left).
    SymScalar PolynomialQuotient(const SymScalar& b) const;
    // 1 without a common variable or with an indeterminate operand.
    SymScalar PolynomialGCD(const SymScalar& b) const;
    SymScalar SquareFreeFactor(const SymScalar& x) const;
    SymScalar Factor(bool polynomialMode, bool contentDone) const;
    SymScalar FactorOutTermGCD() const;
    bool IsLinearIn(const SymScalar& x) const;
    bool IsOfDegreeIn(const SymScalar& x, std::uint16_t n) const;
    // A square root (or its reciprocal) of a quantity whose value is below 0.
    bool IsRootOfNegative() const;
    // sin u / cos u -> tan u; cos u / sin u -> tan(pi/2 - u); else a copy.
    SymScalar QuotientToTan() const;
    // Binds the variable to the nearest multiple of pi/2 of its value (the
    // strict quarter-turn rule) and returns that multiple.
    SymScalar SnapAngleToQuarterTurn();

private:
    void Acquire() noexcept
    {
        if (node_ != nullptr)
            node_->AddReference();
    }
    void Release() noexcept
    {
        if (node_ != nullptr)
            node_->ReleaseReference();
    }

    RValue* node_;
    SCReal value_;
};

// Arrays of handles (the operand lists of n-ary nodes above all) are made and
// dropped with the nodes that hold them, several per simplification step:
// small ones take their memory from the node allocator's free lists instead
// of malloc. Every std::vector<SymScalar> uses it; the interface is the
// standard allocator's, stateless and always equal.
template <>
class std::allocator<SymScalar> {
public:
    using value_type = SymScalar;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using propagate_on_container_move_assignment = std::true_type;
    using is_always_equal = std::true_type;

    constexpr allocator() noexcept = default;
    constexpr allocator(const allocator&) noexcept = default;
    template <class U>
    constexpr allocator(const std::allocator<U>&) noexcept
    {
    }
    constexpr allocator& operator=(const allocator&) noexcept = default;

    [[nodiscard]] SymScalar* allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(SymScalar))
            throw std::bad_array_new_length();
        return static_cast<SymScalar*>(NodeAllocator::Allocate(n * sizeof(SymScalar)));
    }
    void deallocate(SymScalar* p, std::size_t n) noexcept { NodeAllocator::Release(p, n * sizeof(SymScalar)); }

    friend bool operator==(const allocator&, const allocator&) noexcept { return true; }
};

// True when |cached value| < 1e-8.
bool IsNearZero(const SymScalar& x);

// ---------------------------------------------------------------------------
// Builders. Each returns a new handle whose cached value is computed from the
// operands' cached values; operands are shared, never copied. Only the
// trivial shortcuts named are taken: canonical order and like terms come from
// simplification. A shortcut returns a copy of the chosen handle.

// b when a is 0, a when b is 0; else a sum of a and b, nested sums flattened.
SymScalar SymAdd(const SymScalar& a, const SymScalar& b);
// -b when a is 0, a when b is 0; else the sum of a and -b (not flattened).
SymScalar SymSubtract(const SymScalar& a, const SymScalar& b);
// 0 when either is 0 (whatever the other's value), the other when one is 1;
// else a product of a and b, nested products flattened.
SymScalar SymMultiply(const SymScalar& a, const SymScalar& b);
// a when b is 1; else the product of a and b^(-1) (not flattened).
SymScalar SymDivide(const SymScalar& a, const SymScalar& b);
SymScalar SymReciprocal(const SymScalar& a);
// The node's Negated, cached value negated.
SymScalar SymNegate(const SymScalar& a);
// 1 when b is 0 (0^0 included), a when b is 1; else a power node. The
// cached value of 0 to a negative power is plus infinity.
SymScalar SymPower(const SymScalar& a, const SymScalar& b);
// a^(1/2).
SymScalar SymSqrt(const SymScalar& a);
SymScalar SymPi();

// Elementary functions: a new node on a, cached value the SCReal function of
// a's cached value. The trigonometric builders take a degree flag: the node
// carries it and the value is taken of a * pi / 180.
SymScalar SymLog(const SymScalar& a);
SymScalar SymExp(const SymScalar& a);
SymScalar SymSin(const SymScalar& a, bool degrees);
SymScalar SymCos(const SymScalar& a, bool degrees);
SymScalar SymTan(const SymScalar& a, bool degrees);
SymScalar SymASin(const SymScalar& a);
SymScalar SymACos(const SymScalar& a);
SymScalar SymATan(const SymScalar& a);
SymScalar SymSinh(const SymScalar& a);
SymScalar SymCosh(const SymScalar& a);
SymScalar SymTanh(const SymScalar& a);
SymScalar SymASinh(const SymScalar& a);
SymScalar SymACosh(const SymScalar& a);
SymScalar SymATanh(const SymScalar& a);
SymScalar SymAbs(const SymScalar& a);
// Cached value -1 when a's value is below 0, else +1 (0 and indeterminate
// give +1).
SymScalar SymSignum(const SymScalar& a);
// Cached value from the two nodes' GetNumericValue (not the cached values).
SymScalar SymATan2(const SymScalar& y, const SymScalar& x);

// x * pi / 180 and x * 180 / pi; an expression with assumptions converts its
// inner expression and keeps its assumptions.
SymScalar SymDegreesToRadians(const SymScalar& x);
SymScalar SymRadiansToDegrees(const SymScalar& x);

// The common factor of a and b (1 when either is 1), simplified
// (symbolic/algebra/SymScalarPolynomialOperations.cpp).
SymScalar SymGCD(const SymScalar& a, const SymScalar& b);

// Assumption nodes: normalisation, texts, order, and the expression with
// its assumptions.
#include "symbolic/nodes/RVAssumption.h"

#include <vector>

#include "symbolic/nodes/SymScalarFunctional.h"
#include "symbolic/core/AlgebraCancel.h"
#include "symbolic/core/SCReadFile.h"
#include "symbolic/core/SCWriteFile.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/NaryRValue.h"

namespace {

// Each normalisation step removes nodes, so a step count of this size is
// never reached by a real expression; it only bounds a pathological one.
constexpr int kMaxNormalizeSteps = 64;

SymScalar Zero() { return SymScalar::ConstructInt(0); }

// The node's value, recomputed first when stale.
SCReal CurrentValue(const SymScalar& e)
{
    e->RefreshCachedValue();
    return e->GetCachedValue();
}

bool IsBelowZero(const SymScalar& e) { return SCRealLess(CurrentValue(e), SCReal(0.0)); }

// Wraps content in an element: name "list" and content "<a/>" give "<list><a/></list>". Nothing is
// escaped, so content must already be markup.
std::u16string Element(std::u16string_view name, const std::u16string& content)
{
    std::u16string s = u"<";
    s.append(name);
    s += u">" + content + u"</";
    s.append(name);
    return s + u">";
}

// The factors of a product split by what is known of their signs: returns
// whether any factor's sign is known, with the other factors' product in
// rest and the sign (+1 or -1) of the known factors' product.
bool SplitProductBySign(const SymScalar& product, SymScalar& rest, int& sign)
{
    // The sign starts at +1 and turns over once per negative factor, so -2 and a known negative y
    // together give +1 again.
    sign = 1;
    bool found = false;
    std::vector<SymScalar> unknown;
    // The cast relies on the caller having tested for NodeType::Product; the function does not
    // check the type itself.
    for (const SymScalar& factor : static_cast<const NaryRValue&>(*product).Operands()) {
        if (factor->IsKnownNegative()) {
            sign = -sign;
            found = true;
        } else if (factor->IsKnownPositive()) {
            found = true;
        } else {
            unknown.push_back(factor);
        }
    }
    // With no unknown factor left, rest is the integer 1. When no sign was found, rest is the
    // whole product rebuilt, and NormalizeStep drops it.
    rest = SymScalar::ConstructInt(1);
    for (const SymScalar& factor : unknown)
        rest = SymMultiply(rest, factor);
    rest = rest.Simplify();
    return found;
}

}  // namespace

// ---------------------------------------------------------------------------
// RVAssumption

void RVAssumption::Write(SCWriteFile& file) const
{
    // The operand goes out first and the kind after it; Read takes them back in the same order, so
    // the two must change together.
    UnaryRValue::Write(file);
    file.WriteInt32(kind_);
}

void RVAssumption::Read(SCReadFile& file)
{
    UnaryRValue::Read(file);
    kind_ = file.ReadInt32();
}

void RVAssumption::FlipKind() noexcept
{
    // The else matters: with two separate tests the second would see the kind just set and turn 1
    // straight back into 0.
    if (kind_ == Positive)
        kind_ = Negative;
    else if (kind_ == Negative)
        kind_ = Positive;
}

// The loop body is empty because the work is done in its condition. For b of unknown sign, -2*b^-1
// > 0 takes two rewriting steps: the product step drops -2 and flips the kind, giving b^-1 < 0,
// then the power step gives b < 0. A third step finds a plain variable and ends the loop.
void RVAssumption::Normalize()
{
    for (int step = 0; step < kMaxNormalizeSteps && NormalizeStep(); ++step) {
    }
}

bool RVAssumption::NormalizeStep()
{
    // A reference to the operand's own cell, so assigning to e rewrites this node in place. Paths
    // that return false leave both e and kind_ as they were.
    SymScalar& e = *GetFirstOperandCell();
    switch (e.GetTypeId()) {
    case NodeType::Product: {
        // p*r > 0 with p of known sign -> r > 0 (r < 0 when p < 0)
        SymScalar rest;
        int sign = 1;
        // Without a factor of known sign the product must count as unchanged; reporting true would
        // make Normalize repeat the same step up to its limit.
        if (!SplitProductBySign(e, rest, sign))
            return false;
        // Dividing a relation by a negative number reverses it: -3*x > 0 becomes x < 0. Positive
        // factors drop out without touching the kind.
        if (sign < 0)
            FlipKind();
        e = rest;
        return true;
    }
    // b and 1/b have the same sign, so the kind stays. Powers with an exponent other than -1 are
    // left alone.
    case NodeType::Power:
        // 1/b > 0 -> b > 0
        if (!e->GetSecondOperand()->IsMinusOne())
            return false;
        e = e->GetFirstOperand();
        return true;
    // For x*z + y*z the quotient is x/y, so n + d is x + y, and the factor z left out decides
    // whether the kind flips. With x = 2, y = 3, z = -1 the sum is -5 and x + y is 5, so x*z + y*z
    // > 0 turns into x + y < 0.
    case NodeType::Sum: {
        // t1 + t2 = t2*(n + d)/d with t1/t2 = n/d: n + d when it is smaller,
        // the kind flipped when its sign differs from the sum's
        if (e->GetOperandCount() != 2)
            return false;
        // Size and sign of the old sum are taken here because e is overwritten below, and both are
        // compared with those of the replacement.
        const int before = e.NodeCount();
        const bool wasBelow = IsBelowZero(e);
        SymScalar q = SymDivide(e->GetFirstOperand(), e->GetSecondOperand());
        // The quotient is built from e's own operands; it is made unique before being simplified,
        // since e must survive intact if the result turns out no smaller.
        q.MakeUnique();
        q = q.Simplify();
        SymScalar numerator;
        SymScalar denominator;
        q->SplitNumeratorDenominator(numerator, denominator, false);
        const SymScalar s = SymAdd(numerator, denominator);
        // Only a strictly smaller sum is accepted. Taking one of equal size could let steps swap
        // two forms back and forth until the step limit.
        if (s.NodeCount() >= before)
            return false;
        // The signs come from the current numeric values, not from a symbolic proof. A value of
        // zero counts as not below zero.
        const bool isBelow = IsBelowZero(s);
        e = s->SimplifyExact();
        if (wasBelow != isBelow)
            FlipKind();
        return true;
    }
    default:
        return false;
    }
}

// The same printer writes the operand and the zero, so both follow the target's syntax. With the
// Maple printer and kind 0, x gives "x>0".
template <class TextOf>
std::u16string RVAssumption::RelationText(TextOf textOf) const
{
    std::u16string s = textOf(Operand());
    if (kind_ == Positive)
        s += u">";
    else if (kind_ == Negative)
        s += u"<";
    return s + textOf(Zero());
}

std::u16string RVAssumption::MakeMathematicaText(int options) const
{
    return RelationText([options](const SymScalar& x) { return x->ToMathematicaText(options); });
}

std::u16string RVAssumption::MakeMapleText(int options) const
{
    return RelationText([options](const SymScalar& x) { return x->ToMapleText(options); });
}

std::u16string RVAssumption::MakeMuPADText(int options) const
{
    return RelationText([options](const SymScalar& x) { return x->ToMuPADText(options); });
}

std::u16string RVAssumption::MakeDeriveText(int options) const
{
    return RelationText([options](const SymScalar& x) { return x->ToDeriveText(options); });
}

std::u16string RVAssumption::MakeMaximaText(int options) const
{
    return RelationText([options](const SymScalar& x) { return x->ToMaximaText(options); });
}

std::u16string RVAssumption::MakeNspireText(int options) const
{
    return RelationText([options](const SymScalar& x) { return x->ToNspireText(options); });
}

// x > 0 -> <apply><gt/>x 0</apply>; a kind that states nothing writes e alone.
std::u16string RVAssumption::MakeContentMathML(const ContentMathMLOptions& options) const
{
    if (kind_ != Positive && kind_ != Negative)
        return Operand()->ToContentMathML(options);
    const std::u16string relation = MathMLEmptyElement(kind_ == Positive ? u"gt" : u"lt");
    return MathMLApply(relation + Operand()->ToContentMathML(options) + Zero()->ToContentMathML(options));
}

int RVAssumption::CompareCanonical(const RValue& other) const
{
    if (other.GetTypeId() != NodeType::Assumption)
        return RValue::CompareCanonical(other);
    const std::int32_t theirs = static_cast<const RVAssumption&>(other).kind_;
    // Equal kinds report 0 here, which means undecided rather than identical: the operands are
    // still to be compared.
    if (kind_ == theirs)
        return 0;
    // The result 2 puts this node first and 1 puts the other first, so a positive assumption (0)
    // precedes a negative one (1).
    return kind_ < theirs ? 2 : 1;
}

SymScalar RVAssumption::CreateLike(const SymScalar& operand) const
{
    return SymScalar(new RVAssumption(operand, kind_));
}

// ---------------------------------------------------------------------------
// RVExpressionWithAssumptions

RVExpressionWithAssumptions::RVExpressionWithAssumptions(const SymScalar& expression,
                                                         const SymScalarList& assumptions)
    : UnaryRValue(expression), assumptions_(assumptions)
{
}

void RVExpressionWithAssumptions::Write(SCWriteFile& file) const
{
    UnaryRValue::Write(file);
    assumptions_.Write(file);
}

// The old list is emptied first, so a node that is read into again keeps none of its earlier
// assumptions. The list is read only if the operand was read successfully, and a list that fails
// marks the whole file as failed.
void RVExpressionWithAssumptions::Read(SCReadFile& file)
{
    UnaryRValue::Read(file);
    assumptions_.DeleteAll();
    if (!file.HasFailed() && !assumptions_.Read(file))
        file.Fail();
}

// The assumptions in their order, one by one; a list that is a prefix of
// the other comes first.
int RVExpressionWithAssumptions::CompareOwnFields(const RValue& other, const SymScalarComparison& comparison) const
{
    // The cast holds only if other is the same kind of node; the caller has to ensure that. The
    // expressions themselves are not compared here.
    const SymScalarList& theirs = static_cast<const RVExpressionWithAssumptions&>(other).assumptions_;
    auto mine = assumptions_.begin();
    auto their = theirs.begin();
    for (; mine != assumptions_.end() && their != theirs.end(); ++mine, ++their) {
        const int r = comparison.Compare(**mine, **their);
        if (r != 0)
            return r;
    }
    return OrderOfValues(assumptions_.GetCount(), theirs.GetCount());
}

// For x under y > 0 and z < 0 with braces this gives "{x,y>0,z<0}". An empty list still gets its
// delimiters: "{x}".
template <class TextOf>
std::u16string RVExpressionWithAssumptions::ListText(std::u16string_view open, std::u16string_view close,
                                                     TextOf textOf) const
{
    std::u16string s(open);
    s += textOf(Operand());
    for (const SymScalar* assumption : assumptions_)
        s += u"," + textOf(*assumption);
    s.append(close);
    return s;
}

std::u16string RVExpressionWithAssumptions::MakeMathematicaText(int options) const
{
    return ListText(u"{", u"}", [options](const SymScalar& x) { return x->ToMathematicaText(options); });
}

std::u16string RVExpressionWithAssumptions::MakeMapleText(int options) const
{
    return ListText(u"[", u"]", [options](const SymScalar& x) { return x->ToMapleText(options); });
}

std::u16string RVExpressionWithAssumptions::MakeMuPADText(int options) const
{
    return ListText(u"[", u"]", [options](const SymScalar& x) { return x->ToMuPADText(options); });
}

std::u16string RVExpressionWithAssumptions::MakeDeriveText(int options) const
{
    return ListText(u"[", u"]", [options](const SymScalar& x) { return x->ToDeriveText(options); });
}

std::u16string RVExpressionWithAssumptions::MakeMaximaText(int options) const
{
    return ListText(u"[", u"]", [options](const SymScalar& x) { return x->ToMaximaText(options); });
}

std::u16string RVExpressionWithAssumptions::MakeNspireText(int options) const
{
    return ListText(u"[", u"]", [options](const SymScalar& x) { return x->ToNspireText(options); });
}

// Programs receive the expression without its conditions.
std::u16string RVExpressionWithAssumptions::MakeJavaText(int flag) const { return Operand()->ToJavaText(flag); }
std::u16string RVExpressionWithAssumptions::MakeCText() const { return Operand()->ToCText(); }
std::u16string RVExpressionWithAssumptions::MakeCSharpText() const { return Operand()->ToCSharpText(); }

std::u16string RVExpressionWithAssumptions::MakeGeneratorText(const CodeGenerator& generator) const
{
    return Operand()->ToGeneratorText(generator);
}

std::u16string RVExpressionWithAssumptions::MakeVisualBasicText(int flag) const
{
    return Operand()->ToVisualBasicText(flag);
}

std::u16string RVExpressionWithAssumptions::MakeContentMathML(const ContentMathMLOptions& options) const
{
    // The expression is the first child and the assumptions follow in list order, so a reader can
    // tell them apart by position.
    std::u16string content = Operand()->ToContentMathML(options);
    for (const SymScalar* assumption : assumptions_)
        content += (*assumption)->ToContentMathML(options);
    return Element(u"list", content);
}

// Only the expression is differentiated; the conditions restrict the variables and carry over
// unchanged through CreateLike.
SymScalar RVExpressionWithAssumptions::Derivative(const SymScalar& variable) const
{
    return CreateLike(Operand()->Derivative(variable));
}

SymScalar RVExpressionWithAssumptions::SimplifyOperands() const
{
    SymScalarList simplified;
    // The pointer leads to a SymScalar, so the single arrow calls the handle's own Simplify;
    // methods of the node need (*assumption)->, as in the loops above. The results go into a new
    // list, leaving this node's assumptions untouched.
    for (const SymScalar* assumption : assumptions_)
        simplified.AppendCopy(assumption->Simplify());
    return SymScalar(new RVExpressionWithAssumptions(Operand().Simplify(), simplified));
}

SymScalar RVExpressionWithAssumptions::ClearDenominators() const
{
    // The copied list still shares its nodes with this one until MakeUniqueAll separates them.
    // That matters because RVAssumption::Normalize rewrites nodes in place and would otherwise
    // change this node's assumptions too.
    SymScalarList copies(assumptions_);
    copies.MakeUniqueAll();
    return SymScalar(new RVExpressionWithAssumptions(Operand()->ClearDenominators(), copies));
}

SymScalar RVExpressionWithAssumptions::CopyTree() const
{
    SymScalarList copies(assumptions_);
    copies.MakeUniqueAll();
    // Passing Operand() on as it is keeps the expression shared, so only the assumptions of the
    // result can be changed independently of this node.
    return SymScalar(new RVExpressionWithAssumptions(Operand(), copies));
}

SymScalar RVExpressionWithAssumptions::CopyTreeAndVariables() const
{
    SymScalarList copies;
    for (const SymScalar* assumption : assumptions_)
        copies.AppendCopy((*assumption)->CopyTreeAndVariables());
    return SymScalar(new RVExpressionWithAssumptions(Operand(), copies));
}

void RVExpressionWithAssumptions::ApplyFunctionalToOperands(SymScalarFunctional& functional)
{
    UnaryRValue::ApplyFunctionalToOperands(functional);
    for (SymScalar* assumption : assumptions_) {
        // Cancellation is tested before each assumption, so a long list can be abandoned midway;
        // the assumptions visited before that keep whatever the functional did to them.
        AlgebraCancel::ThrowIfCancelled();
        functional.Visit(*assumption);
    }
}

SymScalar RVExpressionWithAssumptions::CreateLike(const SymScalar& operand) const
{
    // The new node has its own list but shares the assumption nodes with this one. Code that wants
    // to rewrite them in place needs CopyTree first.
    return SymScalar(new RVExpressionWithAssumptions(operand, assumptions_));
}

// Family bases of the nodes with one to four operands: operand handling,
// numeric evaluation protocol, the unary text scheme and content MathML.
#include "symbolic/nodes/FixedArityRValue.h"
#include "symbolic/nodes/CodeGenerator.h"

#include <algorithm>
#include <vector>

#include "symbolic/nodes/SymScalarFunctional.h"
#include "symbolic/core/AlgebraCancel.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/CanonicalComparison.h"
#include "symbolic/nodes/LogicalRValue.h"

namespace {

// Most operands a fixed-arity node has.
constexpr std::size_t kMaxFixedArity = 4;

// Changes only a first letter from a to z, so sin becomes Sin; an empty name, or one that starts
// with anything else, comes back as it was.
std::u16string Capitalised(std::u16string name)
{
    if (!name.empty() && name[0] >= u'a' && name[0] <= u'z')
        name[0] = static_cast<char16_t>(name[0] - u'a' + u'A');
    return name;
}

// Joins the four parts without spaces: sin, [, x and ] give sin[x]. With an empty name just the
// bracketed argument remains.
std::u16string Call(std::u16string_view name, std::u16string_view open, const std::u16string& argument,
                    std::u16string_view close)
{
    std::u16string s(name);
    s.append(open);
    s.append(argument);
    s.append(close);
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------
// FixedArityRValue

SymScalar FixedArityRValue::Substitute(const SymScalar& variable, const SymScalar& value, bool descend) const
{
    // Relies on marks set beforehand by MarkDependency for this same variable; a mark left from
    // another variable could return the node with nothing replaced. An Unset mark is not
    // Independent, so the walk then goes on into the operands.
    if (GetDependencyMark() == DependencyMark::Independent)
        return Self();
    return MapOperands([&](const SymScalar& x) { return x->Substitute(variable, value, descend); });
}

// Evaluates the operands at the given value and passes the results straight to the class's
// function. Nothing is stored in this node, so its cached value stays that of the last regular
// update.
SCReal FixedArityRValue::ComputeWithValues(const SymScalar& variable, SCReal value) const
{
    // Sized for the largest family, so no allocation is needed. Only the first operands.size()
    // entries are filled, and the span below covers just those; a class with more than four
    // operands would need a larger constant.
    std::array<SCReal, kMaxFixedArity> values;
    const auto operands = Operands();
    for (std::size_t i = 0; i < operands.size(); ++i)
        values[i] = operands[i]->EvaluateWithValues(variable, value);
    return EvaluateFrom(std::span<const SCReal>(values.data(), operands.size()));
}

// The node itself when no operand changes.
SymScalar FixedArityRValue::SimplifyOperands() const
{
    // Null handles, filled below: a default handle would build a 0 node each.
    std::array<SymScalar, kMaxFixedArity> simplified{SymScalar(nullptr), SymScalar(nullptr), SymScalar(nullptr),
                                                     SymScalar(nullptr)};
    const auto operands = Operands();
    bool changed = false;
    for (std::size_t i = 0; i < operands.size(); ++i) {
        // Every operand is simplified even after one has changed, because a rebuild needs all of
        // them.
        simplified[i] = operands[i].Simplify();
        // Compares node identity, not structure: an operand that comes back as an equal but newly
        // built node counts as changed.
        changed = changed || simplified[i].GetNode() != operands[i].GetNode();
    }
    if (!changed)
        return Unchanged();
    // The span stops at the last real operand, so the null handles behind it never reach
    // CreateLike. The rebuilt node itself is not simplified further here.
    return CreateLikeFrom(std::span<const SymScalar>(simplified.data(), operands.size()));
}

// Each operand copies its own sub-tree, then CreateLikeFrom puts a node of this class over the
// copies. A class with fields besides its operands must hand them on in CreateLike, or they are
// lost here.
SymScalar FixedArityRValue::CopyTree() const
{
    return MapOperands([](const SymScalar& x) { return x->CopyTree(); });
}

// The same walk as CopyTree; the two differ only in the call passed down to the operands.
SymScalar FixedArityRValue::CopyTreeAndVariables() const
{
    return MapOperands([](const SymScalar& x) { return x->CopyTreeAndVariables(); });
}

// Stops at the first operand that is not constant. The class's own function plays no part in the
// answer.
bool FixedArityRValue::IsConstant() const
{
    for (const SymScalar& operand : Operands()) {
        if (!operand->IsConstant())
            return false;
    }
    return true;
}

void FixedArityRValue::ApplyFunctionalToOperands(SymScalarFunctional& functional)
{
    // A functional that may rewrite trees can change any operand, so the mark goes before the
    // first visit. If a cancellation then ends the loop halfway, no canonical mark is left on a
    // partly rewritten node.
    if (!functional.KeepsTrees())
        ClearCanonicalMark();
    // The span refers to the node's own handles, so a visit can replace an operand in place.
    for (SymScalar& operand : OperandSpan()) {
        // Tested before each operand so that a long walk can end early by exception; operands
        // visited before that keep their changes.
        AlgebraCancel::ThrowIfCancelled();
        functional.Visit(operand);
    }
}

// Starts from the type id, so that two classes over the same operands start from different values,
// then mixes in the operands' hashes from first to last. Fields besides the operands do not enter,
// so equal hashes do not prove equal nodes.
std::uint32_t FixedArityRValue::ComputeStructuralHash() const
{
    // Lives until the return, so it spans the recursion into the operands.
    const TreeDepthGuard level;
    std::uint32_t hash = MixHash(0, static_cast<std::uint32_t>(GetTypeId()));
    for (const SymScalar& operand : Operands())
        hash = MixHash(hash, operand->GetStructuralHash());
    return hash;
}

// The first pair of operands that differs decides and later pairs are not looked at: (a, b)
// against (a, c) is settled by b against c.
int FixedArityRValue::CompareOperands(const RValue& other, const SymScalarComparison& comparison) const
{
    // Called for nodes of one kind only; the kind is the class.
    if (other.GetTypeId() != GetTypeId())
        return 0;
    // The kind test above is what makes this cast valid.
    const auto* peer = static_cast<const FixedArityRValue*>(&other);
    const auto mine = Operands();
    const auto theirs = peer->Operands();
    const std::size_t n = std::min(mine.size(), theirs.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int r = comparison.Compare(mine[i], theirs[i]);
        if (r != 0)
            return r;
    }
    return 0;
}

// Marks every operand (a shared sub-tree only once per pass); the node
// depends on the variable when any operand does.
void FixedArityRValue::MarkDependency(const SymScalar& variable)
{
    // A mark already set is kept, whichever variable it was made for, so marks must be back at
    // Unset before a pass for another variable.
    if (GetDependencyMark() != DependencyMark::Unset)
        return;
    bool depends = false;
    for (SymScalar& operand : OperandSpan()) {
        // There is no early exit once one operand depends: the others need their marks too,
        // because Substitute reads the mark of each node it reaches.
        operand->MarkDependency(variable);
        depends = depends || operand->GetDependencyMark() == DependencyMark::Depends;
    }
    SetDependencyMark(depends ? DependencyMark::Depends : DependencyMark::Independent);
}

std::u16string FixedArityRValue::MakeContentMathML(const ContentMathMLOptions& options) const
{
    // The operator element has to come first inside apply; the operands follow in stored order.
    std::u16string content = MathMLEmptyElement(ContentMathMLElement());
    for (const SymScalar& operand : Operands())
        content += operand->ToContentMathML(options);
    return MathMLApply(content);
}

SymScalar FixedArityRValue::GetFirstOperand() const { return Operands()[0]; }
// A cell handed out may be rewritten: the node loses its canonical mark.
SymScalar* FixedArityRValue::GetFirstOperandCell()
{
    ClearCanonicalMark();
    // Points into the node's own storage, so it is usable only as long as the node lives.
    return &OperandSpan()[0];
}
int FixedArityRValue::GetOperandCount() const { return static_cast<int>(Operands().size()); }

// ---------------------------------------------------------------------------
// UnaryRValue

UnaryRValue::UnaryRValue() = default;
UnaryRValue::UnaryRValue(const SymScalar& operand) : operands_{operand} {}

// Asks the operand for its value and stores nothing here; UpdateCachedValue is the counterpart
// that works on the caches.
SCReal UnaryRValue::GetNumericValue() const { return EvaluateNumeric(operands_[0].GetValue()); }

void UnaryRValue::UpdateCachedValue()
{
    RValue& operand = *operands_[0];
    // Has to run before the cached value is read on the next line, or the result would come from
    // an earlier pass.
    operand.RefreshCachedValue();
    SetCachedValue(EvaluateNumeric(operand.GetCachedValue()));
}

// Pattern of the text methods below: the target's name function supplies the name, and the operand
// is written for the same target. A class that only differs in its name overrides the name
// function and keeps these.
std::u16string UnaryRValue::MakeOwnText(int options) const
{
    return Call(GetOwnName(), u"(", Operand().ToLinearText(options), u")");
}

std::u16string UnaryRValue::MakeMathematicaText(int options) const
{
    // Mathematica calls functions with square brackets. The algebra targets write their operand
    // through AlgebraOperandText, while Java, C, C# and Visual Basic ask the operand directly.
    return Call(GetMathematicaName(), u"[", AlgebraOperandText(Operand(), CodeTarget::Mathematica, options), u"]");
}

std::u16string UnaryRValue::MakeJavaText(int flag) const
{
    return Call(GetJavaName(), u"(", Operand()->ToJavaText(flag), u")");
}

std::u16string UnaryRValue::MakeCText() const { return Call(GetCName(), u"(", Operand()->ToCText(), u")"); }

std::u16string UnaryRValue::MakeCSharpText() const
{
    return Call(GetCSharpName(), u"(", Operand()->ToCSharpText(), u")");
}

std::u16string UnaryRValue::MakeVisualBasicText(int flag) const
{
    // The flag serves twice, for the name and for the operand, so nested functions follow the same
    // naming choice.
    return Call(GetVisualBasicName(flag), u"(", Operand()->ToVisualBasicText(flag), u")");
}

std::u16string UnaryRValue::MakeMapleText(int options) const
{
    return Call(GetMapleName(), u"(", AlgebraOperandText(Operand(), CodeTarget::Maple, options), u")");
}

std::u16string UnaryRValue::MakeMuPADText(int options) const
{
    return Call(GetMuPADName(), u"(", AlgebraOperandText(Operand(), CodeTarget::MuPAD, options), u")");
}

std::u16string UnaryRValue::MakeDeriveText(int options) const
{
    return Call(GetDeriveName(), u"(", AlgebraOperandText(Operand(), CodeTarget::Derive, options), u")");
}

std::u16string UnaryRValue::MakeMaximaText(int options) const
{
    return Call(GetMaximaName(), u"(", AlgebraOperandText(Operand(), CodeTarget::Maxima, options), u")");
}

std::u16string UnaryRValue::MakeNspireText(int options) const
{
    return Call(GetNspireName(), u"(", AlgebraOperandText(Operand(), CodeTarget::Nspire, options), u")");
}

std::u16string UnaryRValue::GetOwnName() const { return {}; }
std::u16string UnaryRValue::GetMathematicaName() const { return Capitalised(GetOwnName()); }
// Built on the C name, not the own name: overriding GetCName changes the C# and Visual Basic names
// as well.
std::u16string UnaryRValue::GetCSharpName() const { return u"Math." + Capitalised(GetCName()); }

std::u16string UnaryRValue::GetVisualBasicName(int flag) const
{
    // With the C name sin, flag 0 gives Math.Sin and any other flag gives Sin.
    return flag == 0 ? u"Math." + Capitalised(GetCName()) : Capitalised(GetCName());
}

std::u16string UnaryRValue::GetJavaName() const { return u"Math." + GetOwnName(); }
std::u16string UnaryRValue::GetLuaName() const { return u"math." + GetOwnName(); }
std::u16string UnaryRValue::GetCName() const { return GetOwnName(); }
std::u16string UnaryRValue::GetMapleName() const { return GetOwnName(); }
std::u16string UnaryRValue::GetMuPADName() const { return GetOwnName(); }
std::u16string UnaryRValue::GetDeriveName() const { return GetOwnName(); }
std::u16string UnaryRValue::GetMaximaName() const { return GetOwnName(); }
std::u16string UnaryRValue::GetNspireName() const { return GetOwnName(); }
std::u16string UnaryRValue::GetContentMathMLName() const { return {}; }

// Bridges the span used by the shared base code to the family's CreateLike with separate
// arguments; the larger families do the same.
SymScalar UnaryRValue::CreateLikeFrom(std::span<const SymScalar> operands) const { return CreateLike(operands[0]); }
SCReal UnaryRValue::EvaluateFrom(std::span<const SCReal> values) const { return EvaluateNumeric(values[0]); }
std::u16string UnaryRValue::ContentMathMLElement() const { return GetContentMathMLName(); }

// ---------------------------------------------------------------------------
// BinaryRValue

BinaryRValue::BinaryRValue() = default;
BinaryRValue::BinaryRValue(const SymScalar& a, const SymScalar& b) : operands_{a, b} {}

SCReal BinaryRValue::GetNumericValue() const
{
    return EvaluateNumeric(operands_[0].GetValue(), operands_[1].GetValue());
}

// Operands are refreshed last to first.
void BinaryRValue::UpdateCachedValue()
{
    RValue& a = *operands_[0];
    RValue& b = *operands_[1];
    b.RefreshCachedValue();
    a.RefreshCachedValue();
    // The refresh order does not affect the argument order: the first operand is still the first
    // argument. Both refreshes are finished before either cache is read.
    SetCachedValue(EvaluateNumeric(a.GetCachedValue(), b.GetCachedValue()));
}

SymScalar BinaryRValue::GetSecondOperand() const { return operands_[1]; }
SymScalar* BinaryRValue::GetSecondOperandCell()
{
    ClearCanonicalMark();
    return &operands_[1];
}
std::u16string BinaryRValue::ContentMathMLName() const { return {}; }

SymScalar BinaryRValue::CreateLikeFrom(std::span<const SymScalar> operands) const
{
    return CreateLike(operands[0], operands[1]);
}

SCReal BinaryRValue::EvaluateFrom(std::span<const SCReal> values) const
{
    // Values arrive in operand order, so a function that is not symmetric, such as a power, gets
    // its base first.
    return EvaluateNumeric(values[0], values[1]);
}

std::u16string BinaryRValue::ContentMathMLElement() const { return ContentMathMLName(); }

// The left side is written with the digit argument 0, the right side with
// the usual 15 digits.
std::u16string BinaryRValue::ToMapleAssignment() const
{
    // Operands x and y give x := y.
    return First()->ToMapleText(0) + u" := " + Second()->ToMapleText(kDefaultTextOptions);
}

std::u16string BinaryRValue::ToMathematicaAssignment() const
{
    return First()->ToMathematicaText(0) + u" = " + Second()->ToMathematicaText(kDefaultTextOptions);
}

std::u16string BinaryRValue::ToMuPADAssignment() const
{
    return First()->ToMuPADText(0) + u" := " + Second()->ToMuPADText(kDefaultTextOptions);
}

std::u16string BinaryRValue::ToDeriveAssignment() const
{
    return First()->ToDeriveText(0) + u" := " + Second()->ToDeriveText(kDefaultTextOptions);
}

std::u16string BinaryRValue::ToMaximaAssignment() const
{
    // Maxima assigns with a colon; its := operator defines functions.
    return First()->ToMaximaText(0) + u" : " + Second()->ToMaximaText(kDefaultTextOptions);
}

std::u16string BinaryRValue::ToNspireAssignment() const
{
    return First()->ToNspireText(0) + u" := " + Second()->ToNspireText(kDefaultTextOptions);
}

// ---------------------------------------------------------------------------
// TernaryRValue

TernaryRValue::TernaryRValue() = default;
TernaryRValue::TernaryRValue(const SymScalar& a, const SymScalar& b, const SymScalar& c) : operands_{a, b, c} {}

SCReal TernaryRValue::GetNumericValue() const
{
    return EvaluateNumeric(operands_[0].GetValue(), operands_[1].GetValue(), operands_[2].GetValue());
}

void TernaryRValue::UpdateCachedValue()
{
    // The test compares i before lowering it, so the body sees 2, 1, 0. The usual i >= 0 test
    // would never end, as the index is unsigned. The order is last to first, as in BinaryRValue.
    for (std::size_t i = operands_.size(); i-- > 0;)
        operands_[i]->RefreshCachedValue();
    SetCachedValue(EvaluateNumeric(operands_[0]->GetCachedValue(), operands_[1]->GetCachedValue(),
                                   operands_[2]->GetCachedValue()));
}

SymScalar TernaryRValue::GetSecondOperand() const { return operands_[1]; }
SymScalar TernaryRValue::GetThirdOperand() const { return operands_[2]; }
SymScalar* TernaryRValue::GetSecondOperandCell()
{
    // Cleared before the pointer leaves, because the node does not notice a later write through
    // it.
    ClearCanonicalMark();
    return &operands_[1];
}
std::u16string TernaryRValue::ContentMathMLName() const { return {}; }

SymScalar TernaryRValue::CreateLikeFrom(std::span<const SymScalar> operands) const
{
    return CreateLike(operands[0], operands[1], operands[2]);
}

SCReal TernaryRValue::EvaluateFrom(std::span<const SCReal> values) const
{
    return EvaluateNumeric(values[0], values[1], values[2]);
}

std::u16string TernaryRValue::ContentMathMLElement() const { return ContentMathMLName(); }

// ---------------------------------------------------------------------------
// QuaternaryRValue

QuaternaryRValue::QuaternaryRValue() = default;
QuaternaryRValue::QuaternaryRValue(const SymScalar& a, const SymScalar& b, const SymScalar& c, const SymScalar& d)
    : operands_{a, b, c, d}
{
}

SCReal QuaternaryRValue::GetNumericValue() const
{
    return EvaluateNumeric(operands_[0].GetValue(), operands_[1].GetValue(), operands_[2].GetValue(),
                           operands_[3].GetValue());
}

void QuaternaryRValue::UpdateCachedValue()
{
    // The same countdown as in TernaryRValue, here 3, 2, 1, 0; all caches are current before the
    // function reads them.
    for (std::size_t i = operands_.size(); i-- > 0;)
        operands_[i]->RefreshCachedValue();
    SetCachedValue(EvaluateNumeric(operands_[0]->GetCachedValue(), operands_[1]->GetCachedValue(),
                                   operands_[2]->GetCachedValue(), operands_[3]->GetCachedValue()));
}

SymScalar QuaternaryRValue::GetSecondOperand() const { return operands_[1]; }
SymScalar QuaternaryRValue::GetThirdOperand() const { return operands_[2]; }
SymScalar QuaternaryRValue::GetFourthOperand() const { return operands_[3]; }
SymScalar* QuaternaryRValue::GetSecondOperandCell()
{
    ClearCanonicalMark();
    return &operands_[1];
}
std::u16string QuaternaryRValue::ContentMathMLName() const { return {}; }

SymScalar QuaternaryRValue::CreateLikeFrom(std::span<const SymScalar> operands) const
{
    // Needs a span of four handles, which MapOperands and SimplifyOperands ensure by passing one
    // for each operand.
    return CreateLike(operands[0], operands[1], operands[2], operands[3]);
}

SCReal QuaternaryRValue::EvaluateFrom(std::span<const SCReal> values) const
{
    return EvaluateNumeric(values[0], values[1], values[2], values[3]);
}

std::u16string QuaternaryRValue::ContentMathMLElement() const { return ContentMathMLName(); }

// Generator text

std::u16string UnaryRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    // The generator picks the name from the node itself, so no target name function is called
    // here. The operand is written by the same generator.
    return generator.UnaryFunctionName(*this) + u"(" + Operand()->ToGeneratorText(generator) + u")";
}

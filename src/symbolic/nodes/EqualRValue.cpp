// Equations and inequalities: texts, numeric values, truth values and the
// clearing of denominators.
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/CodeGenerator.h"

#include <optional>

#include "symbolic/core/SCReadFile.h"
#include "symbolic/core/SCWriteFile.h"

namespace {

// The tolerance under which two constant sides count as possibly equal.
constexpr double kRelationTolerance = 1e-8;

// Adds no spaces or parentheses: the texts "x+1" and "2" with "=" give "x+1=2". An empty operator
// runs the two sides together.
std::u16string Join(const std::u16string& a, std::u16string_view op, const std::u16string& b)
{
    std::u16string s = a;
    s.append(op);
    s.append(b);
    return s;
}

// What the exact difference l - r of two sides tells: NotNegative is a
// difference known not negative that may be 0 (y^2).
enum class DifferenceSign { Zero, Positive, NotNegative, Negative, Unknown };

// Classifies without evaluating anything numerically, so it also serves sides that contain
// variables. Both GetTruthValue methods ask it first and fall back on weaker evidence only when it
// leaves the question open.
DifferenceSign SignOfDifference(const SymScalar& l, const SymScalar& r)
{
    const SymScalar d = SymSubtract(l, r);
    // Zero is tested first: number nodes report "not negative" for 0, so the
    // sign code alone cannot tell 0 from a positive difference.
    if (d.IsZero())
        return DifferenceSign::Zero;
    // Tested before IsKnownPositive, which covers every "not negative" case and would not separate
    // a strict sign from a possible 0.
    if (d->IsKnownNegative())
        return DifferenceSign::Negative;
    // IsKnownPositive alone only means "not negative". A strict Positive also needs
    // IsKnownNonZero; without it a difference such as y^2 would make y^2 = 0 false although it
    // holds at y = 0.
    if (d->IsKnownPositive())
        return d->IsKnownNonZero() ? DifferenceSign::Positive : DifferenceSign::NotNegative;
    return DifferenceSign::Unknown;
}

// Compares the two sides as expressions, by their canonical order; 0 means neither sorts before
// the other. It needs no constant sides and no numeric values.
bool CanonicallyEqual(const SymScalar& l, const SymScalar& r) { return SymScalar::CompareCanonically(l, r) == 0; }

// For two constant sides whose values lie at least the tolerance apart: the
// sign of l - r (-1 or +1). Nothing otherwise, and nothing for values that
// cannot be compared (indeterminate).
std::optional<int> SeparatedConstantSign(const SymScalar& l, const SymScalar& r)
{
    // A side that is not constant has no single value to compare, so both must pass before
    // GetValue is used.
    if (!l->IsConstant() || !r->IsConstant())
        return std::nullopt;
    // Traced for the sides 2 and 3: d is -1, its magnitude 1 is not below 1e-8, and d < 0 gives
    // -1.
    const SCReal d = SCRealSubtract(l.GetValue(), r.GetValue());
    // The tolerance is absolute, not scaled to the sides: 1e-9 and 3e-9 stay undecided. A small
    // difference is not taken as proof of equality either, since rounding alone could produce it.
    if (SCRealLess(SCRealAbs(d), SCReal(kRelationTolerance)))
        return std::nullopt;
    if (SCRealLess(d, SCReal(0.0)))
        return -1;
    if (SCRealLess(SCReal(0.0), d))
        return 1;
    // Reached when neither ordering test succeeds, which is how a difference that cannot be
    // compared ends up as no answer.
    return std::nullopt;
}

int Truth(bool holds) { return holds ? TruthValue::True : TruthValue::False; }

// Both sides split into numerator and denominator after their own clearing.
struct CrossFactors {
    SymScalar leftNumerator, leftDenominator, rightNumerator, rightDenominator;
};

// Common first step of both ClearDenominators methods. Each side is cleared on its own before it
// is split, so the cross-multiplication handles one numerator and one denominator per side.
CrossFactors SplitSides(const SymScalar& left, const SymScalar& right)
{
    CrossFactors f;
    left->ClearDenominators()->SplitNumeratorDenominator(f.leftNumerator, f.leftDenominator, true);
    right->ClearDenominators()->SplitNumeratorDenominator(f.rightNumerator, f.rightDenominator, true);
    return f;
}

}  // namespace

// ---------------------------------------------------------------------------
// EqualRValue

SymScalar EqualRValue::ConstructSides(const SymScalar& left, const SymScalar& right, bool keep,
                                      bool clearDenominators)
{
    // Wraps the node as given, with no simplification; ClearDenominators calls Simplify on the
    // result itself.
    return SymScalar(new EqualRValue(left, right, keep, clearDenominators));
}

// The order is part of the binary form: operands, keep flag, clear-denominators flag. Read takes
// them back in the same order, so a change here needs the same change there, and data already
// written would no longer match.
void EqualRValue::Write(SCWriteFile& file) const
{
    BinaryRValue::Write(file);
    file.WriteInt32(keep_ ? 1 : 0);
    file.WriteInt32(clearDenominators_ ? 1 : 0);
}

void EqualRValue::Read(SCReadFile& file)
{
    BinaryRValue::Read(file);
    // Any value other than 1 reads as false, so the flag never holds more than what Write can
    // express.
    keep_ = file.ReadInt32() == 1;
    clearDenominators_ = file.ReadInt32() == 1;
}

std::u16string EqualRValue::MakeOwnText(int options) const
{
    return Join(First().ToLinearText(options), u"=", Second().ToLinearText(options));
}

// Mathematica, Java, C and C# use "==" because a single "=" assigns in those languages.
std::u16string EqualRValue::MakeMathematicaText(int options) const
{
    return Join(First()->ToMathematicaText(options), u"==", Second()->ToMathematicaText(options));
}

std::u16string EqualRValue::MakeJavaText(int flag) const
{
    return Join(First()->ToJavaText(flag), u"==", Second()->ToJavaText(flag));
}

std::u16string EqualRValue::MakeCText() const { return Join(First()->ToCText(), u"==", Second()->ToCText()); }

std::u16string EqualRValue::MakeCSharpText() const
{
    return Join(First()->ToCSharpText(), u"==", Second()->ToCSharpText());
}

// Visual Basic compares with a single "=" inside an expression, so this target differs from the
// other programming languages here.
std::u16string EqualRValue::MakeVisualBasicText(int flag) const
{
    return Join(First()->ToVisualBasicText(flag), u"=", Second()->ToVisualBasicText(flag));
}

std::u16string EqualRValue::MakeMapleText(int options) const
{
    return Join(First()->ToMapleText(options), u"=", Second()->ToMapleText(options));
}

std::u16string EqualRValue::MakeMuPADText(int options) const
{
    return Join(First()->ToMuPADText(options), u"=", Second()->ToMuPADText(options));
}

std::u16string EqualRValue::MakeDeriveText(int options) const
{
    return Join(First()->ToDeriveText(options), u"=", Second()->ToDeriveText(options));
}

std::u16string EqualRValue::MakeMaximaText(int options) const
{
    return Join(First()->ToMaximaText(options), u"=", Second()->ToMaximaText(options));
}

std::u16string EqualRValue::MakeNspireText(int options) const
{
    return Join(First()->ToNspireText(options), u"=", Second()->ToNspireText(options));
}

SymScalar EqualRValue::Derivative(const SymScalar& variable) const
{
    return CreateLike(First()->Derivative(variable), Second()->Derivative(variable));
}

// Tries three kinds of evidence in turn: the sign of the exact difference, the canonical
// comparison, and the numeric values of constant sides. Numeric values can only refute an equation
// here, never confirm it.
int EqualRValue::GetTruthValue() const
{
    switch (SignOfDifference(First(), Second())) {
    case DifferenceSign::Zero:
        return TruthValue::True;
    case DifferenceSign::Positive:
    case DifferenceSign::Negative:
        return TruthValue::False;
    case DifferenceSign::NotNegative:
    case DifferenceSign::Unknown:
        break;
    }
    if (CanonicallyEqual(First(), Second()))
        return TruthValue::True;
    // Tests whether a sign is present, not which one: -1 and +1 both mean the sides differ, so the
    // equation is false.
    if (SeparatedConstantSign(First(), Second()))
        return TruthValue::False;
    return TruthValue::Unknown;
}

// ln/ld = rn/rd -> ln*rd = rn*ld
SymScalar EqualRValue::ClearDenominators() const
{
    // With the flag off the equation comes back unchanged, fractions included.
    if (!clearDenominators_)
        return Self();
    // For 1/x = 2/3, split as 1, x and 2, 3, the result is 1*3 = 2*x. No sign test is needed,
    // unlike for an inequality, because an equation has no direction to reverse.
    const CrossFactors f = SplitSides(First(), Second());
    const SymScalar left = SymMultiply(f.leftNumerator, f.rightDenominator);
    const SymScalar right = SymMultiply(f.rightNumerator, f.leftDenominator);
    // The literal true repeats the flag's present value, since a false flag has already returned
    // above.
    return ConstructSides(left, right, keep_, true).Simplify();
}

// Carries both flags over to the new sides; Derivative relies on this to keep them.
SymScalar EqualRValue::CreateLike(const SymScalar& a, const SymScalar& b) const
{
    return ConstructSides(a, b, keep_, clearDenominators_);
}

// Equations with the same sides but different flags count as different. The second flag decides
// only when the first one ties.
int EqualRValue::CompareOwnFields(const RValue& other, const SymScalarComparison&) const
{
    // The cast is unchecked, so the caller must pass another EqualRValue.
    const auto& peer = static_cast<const EqualRValue&>(other);
    const int r = OrderOfValues(keep_, peer.keep_);
    return r != 0 ? r : OrderOfValues(clearDenominators_, peer.clearDenominators_);
}

// Compares the values directly: kRelationTolerance plays no part here, so this can give 0 for two
// close values that GetTruthValue leaves undecided.
SCReal EqualRValue::EvaluateNumeric(SCReal a, SCReal b) const { return SCReal(SCRealEqual(a, b) ? 1.0 : 0.0); }

// ---------------------------------------------------------------------------
// InequalityRValue

SymScalar InequalityRValue::Construct(const SymScalar& left, const SymScalar& right, std::int32_t kind)
{
    return SymScalar(new InequalityRValue(left, right, kind));
}

void InequalityRValue::Write(SCWriteFile& file) const
{
    BinaryRValue::Write(file);
    file.WriteInt32(kind_);
}

void InequalityRValue::Read(SCReadFile& file)
{
    BinaryRValue::Read(file);
    // The kind is stored without a range check, which is why the switches over kind_ have a
    // default and GetTruthValue tests the range.
    kind_ = file.ReadInt32();
}

// For display only; the texts for other programs and languages use GetAsciiSymbolText. The empty
// text of an unlisted kind makes the joined result show both sides with nothing between them.
std::u16string InequalityRValue::GetSymbolText() const
{
    switch (kind_) {
    case Less:
        return u"<";
    case LessEqual:
        return u"\u2264";
    case GreaterEqual:
        return u"\u2265";
    case Greater:
        return u">";
    default:
        return {};
    }
}

std::u16string InequalityRValue::GetAsciiSymbolText() const
{
    switch (kind_) {
    case Less:
        return u"<";
    case LessEqual:
        return u"<=";
    case GreaterEqual:
        return u">=";
    case Greater:
        return u">";
    default:
        return {};
    }
}

std::u16string InequalityRValue::MakeOwnText(int options) const
{
    return Join(First().ToLinearText(options), GetSymbolText(), Second().ToLinearText(options));
}

std::u16string InequalityRValue::MakeMathematicaText(int options) const
{
    return Join(First()->ToMathematicaText(options), GetAsciiSymbolText(), Second()->ToMathematicaText(options));
}

std::u16string InequalityRValue::MakeJavaText(int flag) const
{
    return Join(First()->ToJavaText(flag), GetAsciiSymbolText(), Second()->ToJavaText(flag));
}

std::u16string InequalityRValue::MakeCText() const
{
    return Join(First()->ToCText(), GetAsciiSymbolText(), Second()->ToCText());
}

std::u16string InequalityRValue::MakeCSharpText() const
{
    return Join(First()->ToCSharpText(), GetAsciiSymbolText(), Second()->ToCSharpText());
}

std::u16string InequalityRValue::MakeVisualBasicText(int flag) const
{
    return Join(First()->ToVisualBasicText(flag), GetAsciiSymbolText(), Second()->ToVisualBasicText(flag));
}

std::u16string InequalityRValue::MakeMapleText(int options) const
{
    return Join(First()->ToMapleText(options), GetAsciiSymbolText(), Second()->ToMapleText(options));
}

std::u16string InequalityRValue::MakeMuPADText(int options) const
{
    return Join(First()->ToMuPADText(options), GetAsciiSymbolText(), Second()->ToMuPADText(options));
}

std::u16string InequalityRValue::MakeDeriveText(int options) const
{
    return Join(First()->ToDeriveText(options), GetAsciiSymbolText(), Second()->ToDeriveText(options));
}

std::u16string InequalityRValue::MakeMaximaText(int options) const
{
    return Join(First()->ToMaximaText(options), GetAsciiSymbolText(), Second()->ToMaximaText(options));
}

std::u16string InequalityRValue::MakeNspireText(int options) const
{
    return Join(First()->ToNspireText(options), GetAsciiSymbolText(), Second()->ToNspireText(options));
}

SymScalar InequalityRValue::Derivative(const SymScalar& variable) const
{
    return CreateLike(First()->Derivative(variable), Second()->Derivative(variable));
}

// Follows the same order of evidence as the equation, but maps each sign through the direction of
// the relation and whether it admits equality.
int InequalityRValue::GetTruthValue() const
{
    // Without this test an unlisted kind would leave both flags below false and be judged as if it
    // were Greater.
    if (kind_ < Less || kind_ > Greater)
        return TruthValue::Unknown;
    const bool holdsBelow = kind_ == Less || kind_ == LessEqual;  // l - r < 0 makes it true
    const bool allowsEqual = kind_ == LessEqual || kind_ == GreaterEqual;
    switch (SignOfDifference(First(), Second())) {
    case DifferenceSign::Zero:
        return Truth(allowsEqual);
    case DifferenceSign::Positive:
        return Truth(!holdsBelow);
    case DifferenceSign::Negative:
        return Truth(holdsBelow);
    case DifferenceSign::NotNegative:
        // l - r >= 0: l < r is false and l >= r true; the others need l != r
        if (kind_ == Less || kind_ == GreaterEqual)
            return Truth(kind_ == GreaterEqual);
        break;
    case DifferenceSign::Unknown:
        break;
    }
    // Equal sides prove only <= and >=. The strict kinds go on to the numeric test.
    if (allowsEqual && CanonicallyEqual(First(), Second()))
        return TruthValue::True;
    // The values are at least the tolerance apart, so equality is ruled out and < and <= are
    // judged alike. For 2 >= 3 the sign is -1, holdsBelow is false, and -1 > 0 fails: the answer
    // is False.
    if (const std::optional<int> sign = SeparatedConstantSign(First(), Second()))
        return Truth(holdsBelow ? *sign < 0 : *sign > 0);
    return TruthValue::Unknown;
}

// ln/ld (kind) rn/rd -> ln*rd (kind) rn*ld, for ld*rd > 0; the kind mirrored
// for ld*rd < 0; unchanged when the sign of ld*rd is not known.
SymScalar InequalityRValue::ClearDenominators() const
{
    // If x/(-2) < 3 splits into x, -2 and 3, 1, the product of the denominators is -2, the kind
    // turns from < to >, and the result is x*1 > 3*(-2).
    const CrossFactors f = SplitSides(First(), Second());
    // Only the sign of the product matters: denominators -2 and -3 give 6, so the direction stays
    // although each is negative.
    const SymScalar denominators = SymMultiply(f.leftDenominator, f.rightDenominator).Simplify();
    std::int32_t kind = kind_;
    // The mirror relies on the numbering of Kind: 3 - 0 swaps < with >, and 3 - 1 swaps <= with
    // >=. Renumbering the enum would break it. An unlisted kind is left as it is.
    if (denominators->IsKnownNegative()) {
        if (kind_ >= Less && kind_ <= Greater)
            kind = Greater - kind_;
    } else if (!denominators->IsKnownPositive() || denominators.IsZero()) {
        // A zero product must stop here too, as IsKnownPositive can accept 0 and multiplying by it
        // would erase the relation's content.
        return Self();
    }
    const SymScalar left = SymMultiply(f.leftNumerator, f.rightDenominator);
    const SymScalar right = SymMultiply(f.rightNumerator, f.leftDenominator);
    return Construct(left, right, kind).Simplify();
}

SymScalar InequalityRValue::CreateLike(const SymScalar& a, const SymScalar& b) const
{
    return Construct(a, b, kind_);
}

// Only the kind is compared here, and the cast requires the other node to be an InequalityRValue.
int InequalityRValue::CompareOwnFields(const RValue& other, const SymScalarComparison&) const
{
    return OrderOfValues(kind_, static_cast<const InequalityRValue&>(other).kind_);
}

SCReal InequalityRValue::EvaluateNumeric(SCReal a, SCReal b) const
{
    // Stays false for an unlisted kind, which therefore evaluates to 0.
    bool holds = false;
    switch (kind_) {
    case Less:
        holds = SCRealLess(a, b);
        break;
    case LessEqual:
        holds = SCRealLessEqual(a, b);
        break;
    // Mirrored kind-aware tests: the plain > of extended reals compares the
    // stored doubles, which would make +infinity > 1 false.
    case GreaterEqual:
        holds = SCRealLessEqual(b, a);
        break;
    case Greater:
        holds = SCRealLess(b, a);
        break;
    default:
        break;
    }
    return SCReal(holds ? 1.0 : 0.0);
}

std::u16string InequalityRValue::ContentMathMLName() const
{
    switch (kind_) {
    case Less:
        return u"lt";
    case LessEqual:
        return u"leq";
    case GreaterEqual:
        return u"geq";
    case Greater:
        return u"gt";
    default:
        return {};
    }
}

std::int32_t ParseInequalityKind(std::u16string_view text)
{
    // Accepts both spellings, so the texts from GetSymbolText and GetAsciiSymbolText lead back to
    // the same kind for all four listed kinds.
    if (text == u"<=" || text == u"\u2264")
        return InequalityRValue::LessEqual;
    if (text == u">=" || text == u"\u2265")
        return InequalityRValue::GreaterEqual;
    if (text == u">")
        return InequalityRValue::Greater;
    // "<" has no test of its own and shares this result with unrecognised and empty text, so a
    // caller that must tell them apart has to check the text beforehand.
    return InequalityRValue::Less;
}

// Generator text

// Inside arithmetic a relation is worth 1 or 0, as the engine gives it.
std::u16string EqualRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    // Works in two steps: the generator first writes the relation as a condition, then turns that
    // condition into the text of a number.
    return generator.TruthNumberText(generator.ConditionText(*this, CodeGenerator::Truth::One));
}

std::u16string InequalityRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    return generator.TruthNumberText(generator.ConditionText(*this, CodeGenerator::Truth::One));
}

// The two-argument arctangent: texts, derivative, exact simplification and
// the quadrant-correcting rewrite into an ordinary arctangent.
#include "symbolic/nodes/ATan2RValue.h"
#include "symbolic/nodes/CodeGenerator.h"

#include <cmath>

#include "numeric/NumericTolerances.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/ElementaryFunctionHelpers.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/LogicalRValue.h"

using namespace elementary_detail;

namespace {

bool BothReal(const SymScalar& y, const SymScalar& x)
{
    return y.GetTypeId() == NodeType::Real && x.GetTypeId() == NodeType::Real;
}

// The operand with its whole tree's cached values recomputed.
SymScalar Reevaluated(const SymScalar& e)
{
    SymScalar copy = e;
    copy.ReevaluateNumeric();
    return copy;
}

// A constant this close to 0 may be a 0 that rounding moved: its sign is
// not taken as known.
constexpr double kConstantSignBound = 1e-12;

// The sign e has at every value of its variables: +1 (known positive and not
// 0), -1 (known negative) or 0 (not known). A constant keeps its value, so
// its sign is the one it has now. The values the variables have now decide
// nothing: a figure dragged across an axis would keep a stale quadrant.
int KnownSign(const SymScalar& e)
{
    if (e->IsKnownNegative())
        return -1;
    if (e->IsKnownPositive() && e->IsKnownNonZero())
        return 1;
    if (!e->IsConstant())
        return 0;
    const SCReal v = e.GetValue();
    if (!IsFiniteNumber(v) || std::abs(v.value) <= kConstantSignBound)
        return 0;
    return v.value < 0.0 ? -1 : 1;
}

// pi/2 or -pi/2
SymScalar QuarterTurn(bool negative) { return ExactPiMultiple(negative ? -1 : 1, 2); }

}  // namespace

// The two-argument form keeps the quadrant: arctan((y)/(x)) reads back as the
// one-argument arctangent, wrong whenever x < 0. The parser reads this form
// back as atan2, and Maple's arctan(y, x) means the same.
std::u16string ATan2RValue::MakeOwnText(int options) const
{
    return u"arctan(" + First().ToLinearText(options) + u", " + Second().ToLinearText(options) + u")";
}

std::u16string ATan2RValue::MakeJavaText(int flag) const
{
    return u"Math.atan2(" + First()->ToJavaText(flag) + u"," + Second()->ToJavaText(flag) + u")";
}

std::u16string ATan2RValue::MakeCText() const
{
    return u"atan2(" + First()->ToCText() + u"," + Second()->ToCText() + u")";
}

std::u16string ATan2RValue::MakeCSharpText() const
{
    return u"Math.Atan2(" + First()->ToCSharpText() + u"," + Second()->ToCSharpText() + u")";
}

std::u16string ATan2RValue::MakeVisualBasicText(int flag) const
{
    return u"atn(" + Parenthesized(First()->ToVisualBasicText(flag)) + u"/" +
           Parenthesized(Second()->ToVisualBasicText(flag)) + u")";
}

// The algebra systems' own two-argument forms, each in its argument order.
std::u16string ATan2RValue::MakeMathematicaText(int options) const
{
    return u"ArcTan[" + AlgebraOperandText(Second(), CodeTarget::Mathematica, options) + u"," +
        AlgebraOperandText(First(), CodeTarget::Mathematica, options) + u"]";
}

std::u16string ATan2RValue::MakeMapleText(int options) const
{
    return u"arctan(" + AlgebraOperandText(First(), CodeTarget::Maple, options) + u", " +
        AlgebraOperandText(Second(), CodeTarget::Maple, options) + u")";
}

std::u16string ATan2RValue::MakeMuPADText(int options) const
{
    return u"arctan(" + AlgebraOperandText(First(), CodeTarget::MuPAD, options) + u", " +
        AlgebraOperandText(Second(), CodeTarget::MuPAD, options) + u")";
}

std::u16string ATan2RValue::MakeMaximaText(int options) const
{
    return u"atan2(" + AlgebraOperandText(First(), CodeTarget::Maxima, options) + u"," +
        AlgebraOperandText(Second(), CodeTarget::Maxima, options) + u")";
}

namespace {

// The angle of (x, y) from the one-argument arctangent: the quotient's
// arctangent where x > 0, turned by a half turn towards y's side where x < 0,
// and a quarter turn (or 0) on the y axis. when(c, a, b) is the target's
// conditional; y and x are the operands' texts.
template <class When>
std::u16string QuadrantForm(const std::u16string& atan, const std::u16string& y, const std::u16string& x,
                            const std::u16string& pi, When when)
{
    const std::u16string yy = u"(" + y + u")";
    const std::u16string xx = u"(" + x + u")";
    const std::u16string quotient = atan + u"(" + yy + u"/" + xx + u")";
    return when(xx + u">0", quotient,
                when(xx + u"<0", quotient + u"+" + when(yy + u"<0", u"-" + pi, pi),
                     when(yy + u">0", pi + u"/2", when(yy + u"<0", u"-" + pi + u"/2", u"0"))));
}

}  // namespace

std::u16string ATan2RValue::MakeDeriveText(int options) const
{
    return QuadrantForm(u"arctan", AlgebraOperandText(First(), CodeTarget::Derive, options),
                        AlgebraOperandText(Second(), CodeTarget::Derive, options), SymPi()->ToDeriveText(options),
                        [](const std::u16string& c, const std::u16string& a, const std::u16string& b) {
                            return u"IF(" + c + u"," + a + u"," + b + u")";
                        });
}

std::u16string ATan2RValue::MakeNspireText(int options) const
{
    return QuadrantForm(u"tan\uF005", AlgebraOperandText(First(), CodeTarget::Nspire, options),
                        AlgebraOperandText(Second(), CodeTarget::Nspire, options), SymPi()->ToNspireText(options),
                        [](const std::u16string& c, const std::u16string& a, const std::u16string& b) {
                            return u"when(" + c + u"," + a + u"," + b + u")";
                        });
}

// arctan with both arguments, so that the quadrant survives a reading back.
std::u16string ATan2RValue::MakeContentMathML(const ContentMathMLOptions& options) const
{
    return MathMLApply(MathMLEmptyElement(u"arctan") + First()->ToContentMathML(options) +
                       Second()->ToContentMathML(options));
}

// atan2(y, x)' = (y'*x - y*x') / (y^2 + x^2)
SymScalar ATan2RValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    const SymScalar& y = First();
    const SymScalar& x = Second();
    const SymScalar numerator =
        SymSubtract(SymMultiply(y->Derivative(variable), x), SymMultiply(y, x->Derivative(variable)));
    return SymDivide(numerator, SymAdd(SymPower(y, Integer(2)), SymPower(x, Integer(2))));
}

SymScalar ATan2RValue::SimplifyExact() const
{
    if (BothReal(First(), Second()))
        return NumberFromReal(SCRealATan2(First()->GetNumericValue(), Second()->GetNumericValue()));
    // atan2(y, 0) -> pi/2 or -pi/2 by the known sign of y   (0 exactly:
    // atan2(y, 1e-9) is no quarter turn)
    if (Second().IsExactZero()) {
        const int ySign = KnownSign(Reevaluated(First()));
        return ySign == 0 ? Self() : QuarterTurn(ySign < 0);
    }
    return Self();
}

// Each rewrite holds for every value of the variables of a sign that is
// known; where the signs are not known the two-argument form stays.
SymScalar ATan2RValue::DoSimplify() const
{
    if (BothReal(First(), Second()))
        return SimplifyExact();
    const SymScalar y = Reevaluated(First());
    const SymScalar x = Reevaluated(Second());
    const int ySign = KnownSign(y);
    const int xSign = KnownSign(x);
    if (x.IsExactZero())
        return ySign == 0 ? Self() : QuarterTurn(ySign < 0);
    SymScalar r;
    if (ySign != 0 && (xSign == 0 || IsNearZero(x))) {
        // atan2(y, x) -> pi/2 - atan(x/y)   for y > 0;
        // atan2(y, x) -> -pi/2 - atan(x/y)  for y < 0
        r = SymSubtract(QuarterTurn(ySign < 0), SymATan(SymDivide(x, y)));
    } else if (xSign > 0) {
        // atan2(y, x) -> atan(y/x)   for x > 0
        r = SymATan(SymDivide(y, x));
    } else if (xSign < 0 && ySign != 0) {
        // atan2(y, x) -> atan(y/x) + pi (y > 0) or - pi (y < 0)   for x < 0
        r = SymATan(SymDivide(y, x));
        r = ySign < 0 ? SymSubtract(r, SymPi()) : SymAdd(r, SymPi());
    } else {
        return Self();
    }
    r.MakeUnique();
    return r.Simplify();
}

SymScalar ATan2RValue::ToRadianTrig() const { return SymRadiansToDegrees(Self()); }
SymScalar ATan2RValue::ToDegreeTrig() const { return SymDegreesToRadians(Self()); }

SymScalar ATan2RValue::CreateLike(const SymScalar& y, const SymScalar& x) const
{
    return SymScalar(new ATan2RValue(y, x));
}

// Generator text

std::u16string ATan2RValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    return generator.Atan2Text(First()->ToGeneratorText(generator), Second()->ToGeneratorText(generator));
}

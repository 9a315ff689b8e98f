// The logical connectives: texts, numeric values and truth values.
#include "symbolic/nodes/LogicalRValue.h"
#include "symbolic/nodes/CodeGenerator.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/IfZeroRValue.h"

namespace {

std::u16string Prefixed(std::u16string_view prefix, const std::u16string& operand)
{
    std::u16string s(prefix);
    s += u"(";
    s += operand;
    s += u")";
    return s;
}

SCReal Truth(bool holds) { return SCReal(holds ? 1.0 : 0.0); }

}  // namespace

// ---------------------------------------------------------------------------
// LogicalConnectiveRValue

std::u16string LogicalConnectiveRValue::Joined(const std::u16string& a, std::u16string_view word,
                                               const std::u16string& b) const
{
    std::u16string s = u"(" + a + u")";
    s.append(word);
    s += u"(" + b + u")";
    return s;
}

std::u16string LogicalConnectiveRValue::MakeOwnText(int options) const
{
    return Joined(First().ToLinearText(options), GetWords().own, Second().ToLinearText(options));
}

std::u16string LogicalConnectiveRValue::MakeMathematicaText(int options) const
{
    return Joined(First()->ToMathematicaText(options), GetWords().cLike, Second()->ToMathematicaText(options));
}

std::u16string LogicalConnectiveRValue::MakeJavaText(int flag) const
{
    return Joined(First()->ToJavaText(flag), GetWords().cLike, Second()->ToJavaText(flag));
}

std::u16string LogicalConnectiveRValue::MakeCText() const
{
    return Joined(First()->ToCText(), GetWords().cLike, Second()->ToCText());
}

std::u16string LogicalConnectiveRValue::MakeCSharpText() const
{
    return Joined(First()->ToCSharpText(), GetWords().cLike, Second()->ToCSharpText());
}

std::u16string LogicalConnectiveRValue::MakeVisualBasicText(int flag) const
{
    return Joined(First()->ToVisualBasicText(flag), GetWords().visualBasic, Second()->ToVisualBasicText(flag));
}

std::u16string LogicalConnectiveRValue::MakeMapleText(int options) const
{
    return Joined(First()->ToMapleText(options), GetWords().algebra, Second()->ToMapleText(options));
}

std::u16string LogicalConnectiveRValue::MakeMuPADText(int options) const
{
    return Joined(First()->ToMuPADText(options), GetWords().algebra, Second()->ToMuPADText(options));
}

std::u16string LogicalConnectiveRValue::MakeDeriveText(int options) const
{
    return Joined(First()->ToDeriveText(options), GetWords().algebra, Second()->ToDeriveText(options));
}

std::u16string LogicalConnectiveRValue::MakeMaximaText(int options) const
{
    return Joined(First()->ToMaximaText(options), GetWords().algebra, Second()->ToMaximaText(options));
}

std::u16string LogicalConnectiveRValue::MakeNspireText(int options) const
{
    return Joined(First()->ToNspireText(options), GetWords().algebra, Second()->ToNspireText(options));
}

SymScalar LogicalConnectiveRValue::Derivative(const SymScalar& variable) const
{
    return CreateLike(First()->Derivative(variable), Second()->Derivative(variable));
}

// ---------------------------------------------------------------------------
// LogicalAndRValue

const LogicalConnectiveRValue::Words& LogicalAndRValue::GetWords() const
{
    static constexpr Words words{u" and ", u" && ", u" And ", u" and "};
    return words;
}

int LogicalAndRValue::GetTruthValue() const
{
    const int a = First()->GetTruthValue();
    const int b = Second()->GetTruthValue();
    if (a == TruthValue::True && b == TruthValue::True)
        return TruthValue::True;
    if (a == TruthValue::False || b == TruthValue::False)
        return TruthValue::False;
    return TruthValue::Unknown;
}

SymScalar LogicalAndRValue::CreateLike(const SymScalar& a, const SymScalar& b) const
{
    return SymScalar(new LogicalAndRValue(a, b));
}

SCReal LogicalAndRValue::EvaluateNumeric(SCReal a, SCReal b) const
{
    return Truth(SCRealEqual(a, SCReal(1.0)) && SCRealEqual(b, SCReal(1.0)));
}

// ---------------------------------------------------------------------------
// LogicalOrRValue

const LogicalConnectiveRValue::Words& LogicalOrRValue::GetWords() const
{
    static constexpr Words words{u" or ", u" || ", u" Or ", u" or "};
    return words;
}

int LogicalOrRValue::GetTruthValue() const
{
    const int a = First()->GetTruthValue();
    const int b = Second()->GetTruthValue();
    if (a == TruthValue::True || b == TruthValue::True)
        return TruthValue::True;
    if (a == TruthValue::False && b == TruthValue::False)
        return TruthValue::False;
    return TruthValue::Unknown;
}

SymScalar LogicalOrRValue::CreateLike(const SymScalar& a, const SymScalar& b) const
{
    return SymScalar(new LogicalOrRValue(a, b));
}

SCReal LogicalOrRValue::EvaluateNumeric(SCReal a, SCReal b) const
{
    return Truth(SCRealEqual(a, SCReal(1.0)) || SCRealEqual(b, SCReal(1.0)));
}

// ---------------------------------------------------------------------------
// LogicalNotRValue

std::u16string LogicalNotRValue::MakeOwnText(int options) const
{
    return Prefixed(u" not ", Operand().ToLinearText(options));
}

std::u16string LogicalNotRValue::MakeMathematicaText(int options) const
{
    return Prefixed(u"! ", Operand()->ToMathematicaText(options));
}

std::u16string LogicalNotRValue::MakeJavaText(int flag) const { return Prefixed(u"!", Operand()->ToJavaText(flag)); }
std::u16string LogicalNotRValue::MakeCText() const { return Prefixed(u"!", Operand()->ToCText()); }
std::u16string LogicalNotRValue::MakeCSharpText() const { return Prefixed(u"!", Operand()->ToCSharpText()); }

std::u16string LogicalNotRValue::MakeVisualBasicText(int flag) const
{
    return Prefixed(u"Not ", Operand()->ToVisualBasicText(flag));
}

std::u16string LogicalNotRValue::MakeMapleText(int options) const
{
    return Prefixed(u"not ", Operand()->ToMapleText(options));
}

std::u16string LogicalNotRValue::MakeMuPADText(int options) const
{
    return Prefixed(u"not ", Operand()->ToMuPADText(options));
}

std::u16string LogicalNotRValue::MakeDeriveText(int options) const
{
    return Prefixed(u"not ", Operand()->ToDeriveText(options));
}

std::u16string LogicalNotRValue::MakeMaximaText(int options) const
{
    return Prefixed(u"not ", Operand()->ToMaximaText(options));
}

std::u16string LogicalNotRValue::MakeNspireText(int options) const
{
    return Prefixed(u"not ", Operand()->ToNspireText(options));
}

SymScalar LogicalNotRValue::Derivative(const SymScalar& variable) const
{
    return CreateLike(Operand()->Derivative(variable));
}

int LogicalNotRValue::GetTruthValue() const
{
    switch (Operand()->GetTruthValue()) {
    case TruthValue::True:
        return TruthValue::False;
    case TruthValue::False:
        return TruthValue::True;
    default:
        return TruthValue::Unknown;
    }
}

SymScalar LogicalNotRValue::CreateLike(const SymScalar& operand) const
{
    return SymScalar(new LogicalNotRValue(operand));
}

SCReal LogicalNotRValue::EvaluateNumeric(SCReal x) const { return Truth(SCRealEqual(x, SCReal(0.0))); }

std::u16string MaximaConditionText(const RValue& node, int options, int holdsAt)
{
    std::u16string holds;
    switch (node.GetTypeId()) {
    case NodeType::Equal: {
        const auto& e = static_cast<const EqualRValue&>(node);
        holds = u"equal(" + e.First()->ToMaximaText(options) + u", " + e.Second()->ToMaximaText(options) + u")";
        break;
    }
    case NodeType::Inequality: {
        const auto& e = static_cast<const InequalityRValue&>(node);
        holds = u"(" + e.First()->ToMaximaText(options) + e.GetAsciiSymbolText() + e.Second()->ToMaximaText(options) +
                u")";
        break;
    }
    case NodeType::LogicalAnd:
    case NodeType::LogicalOr: {
        const auto& c = static_cast<const LogicalConnectiveRValue&>(node);
        holds = u"(" + MaximaConditionText(*c.First(), options, 0) +
                (node.GetTypeId() == NodeType::LogicalAnd ? u" and " : u" or ") +
                MaximaConditionText(*c.Second(), options, 0) + u")";
        break;
    }
    case NodeType::LogicalNot:
        holds = MaximaConditionText(*static_cast<const LogicalNotRValue&>(node).Operand(), options, -1);
        break;
    default: {
        const std::u16string value = node.ToMaximaText(options);
        if (holdsAt > 0)
            return u"(" + value + u" > 0)";
        return u"equal(" + value + (holdsAt == 0 ? u", 1)" : u", 0)");
    }
    }
    return holdsAt < 0 ? u"(not " + holds + u")" : holds;
}

std::u16string AlgebraOperandText(const SymScalar& operand, CodeTarget target, int options)
{
    // Two forms of one value write the simpler one: that is the one to test.
    const RValue* shown = &*operand;
    while (shown->GetTypeId() == NodeType::EitherOr)
        shown = &*static_cast<const EitherOrRValue*>(shown)->SimplerOperand();
    const RValue& node = *shown;
    switch (target) {
    case CodeTarget::Mathematica: {
        const std::u16string text = node.ToMathematicaText(options);
        return node.IsCondition() ? u"If[" + text + u", 1, 0]" : text;
    }
    case CodeTarget::Maple: {
        const std::u16string text = node.ToMapleText(options);
        return node.IsCondition() ? u"piecewise(" + text + u", 1, 0)" : text;
    }
    case CodeTarget::MuPAD: {
        const std::u16string text = node.ToMuPADText(options);
        return node.IsCondition() ? u"piecewise([" + text + u", 1], [Otherwise, 0])" : text;
    }
    case CodeTarget::Derive: {
        const std::u16string text = node.ToDeriveText(options);
        return node.IsCondition() ? u"IF(" + text + u", 1, 0)" : text;
    }
    case CodeTarget::Maxima:
        // Maxima's own "=" compares forms; the condition tests with equal().
        return node.IsCondition() ? u"(if " + MaximaConditionText(node, options, 0) + u" then 1 else 0)"
                                  : node.ToMaximaText(options);
    case CodeTarget::Nspire: {
        const std::u16string text = node.ToNspireText(options);
        return node.IsCondition() ? u"when(" + text + u",1,0)" : text;
    }
    default:
        // The program targets write their own numbers (CodeGenerator::TruthNumberText).
        return node.ToOwnText(options);
    }
}

// Generator text

// Inside arithmetic a connective is worth 1 or 0, as the engine gives it;
// its operands hold by the engine's rules (see CodeGenerator::Truth).
std::u16string LogicalConnectiveRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    return generator.TruthNumberText(generator.ConditionText(*this, CodeGenerator::Truth::One));
}

std::u16string LogicalNotRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    return generator.TruthNumberText(generator.ConditionText(*this, CodeGenerator::Truth::One));
}

// The content MathML reader: a DOM walk that pushes one value-building step
// per element on the way down and turns it into a value on the way up.
#include "mathlayout/ContentMathMLReader.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <xercesc/dom/DOM.hpp>

#include "symbolic/core/AlgebraException.h"
#include "symbolic/core/SCBigInteger.h"
#include "symbolic/layout/MathCharacterTables.h"
#include "symbolic/nodes/ATan2RValue.h"
#include "symbolic/nodes/DerivativeRValue.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/ExpandRValue.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/IntegralRValue.h"
#include "symbolic/nodes/ListRValue.h"
#include "symbolic/nodes/LogicalRValue.h"
#include "symbolic/nodes/PiecewiseRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/RVAssumption.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SolveRValue.h"
#include "symbolic/nodes/SumRValue.h"
#include "symbolic/nodes/SymFunction.h"
#include "symbolic/nodes/SymScalarFunctional.h"
#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/nodes/TreeDepthGuard.h"
#include "symbolic/nodes/UnevaluatedSumRValue.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

// Derivatives of a function nested deeper than this are not built from a
// "partialdiff" order (the parser refuses more primes than this as well).
constexpr int kMaxPartialDiffOrder = 20;

// Levels of the expression walk limit that a value read leaves free for the
// code that uses it (laying it out inside a figure, writing it again).
constexpr int kReadDepthReserve = 100;

// A document that is well-formed XML but not a value: stops the walk and
// becomes the reader's message.
struct ReadError {
    std::u16string message;
};

std::atomic<ContentMathMLPointMaker> pointMaker{nullptr};

std::u16string_view NameOf(const xercesc::DOMElement* element)
{
    const XMLCh* name = element != nullptr ? element->getTagName() : nullptr;
    return name != nullptr ? std::u16string_view(name) : std::u16string_view();
}

bool HasAttribute(const xercesc::DOMElement* element, const char16_t* name)
{
    return element->hasAttribute(name);
}

std::u16string AttributeText(const xercesc::DOMElement* element, const char16_t* name)
{
    const XMLCh* value = element->getAttribute(name);
    return value != nullptr ? std::u16string(value) : std::u16string();
}

std::u16string NodeValue(const xercesc::DOMNode* node)
{
    const XMLCh* value = node != nullptr ? node->getNodeValue() : nullptr;
    return value != nullptr ? std::u16string(value) : std::u16string();
}

bool IsWhite(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

std::u16string Trim(std::u16string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsWhite(text[begin]))
        ++begin;
    while (end > begin && IsWhite(text[end - 1]))
        --end;
    return std::u16string(text.substr(begin, end - begin));
}

std::u16string WithoutParentheses(std::u16string_view text)
{
    std::u16string out;
    for (char16_t c : text) {
        if (c != u'(' && c != u')')
            out.push_back(c);
    }
    return Trim(out);
}

void RemoveAll(std::u16string& text, char16_t c) { text.erase(std::remove(text.begin(), text.end(), c), text.end()); }

// An integer of any size; ok is false when the text is not one.
SymScalar IntegerFromText(std::u16string_view text, bool& ok)
{
    const SCBigInteger value = SCBigInteger::ConstructFromText(text, &ok);
    if (!ok || text.empty()) {
        ok = false;
        return SymScalar::ConstructInt(0);
    }
    return SymScalar(RVInteger::ConstructFromBigInteger(value));
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::u16string_view WithoutPlusSign(std::u16string_view text)
{
    return text.size() > 1 && text.front() == u'+' ? text.substr(1) : text;
}

// Optional sign, then digits only.
bool IsIntegerText(std::u16string_view text)
{
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+'))
        text.remove_prefix(1);
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// Optional sign, digits with at most one decimal point (at least one digit),
// optional exponent: 2.5, -2.5, .5, +3, 1.5e3.
bool IsRealText(std::u16string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
            ++i;
        const std::size_t exponentStart = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        if (i == exponentStart)
            return false;
    }
    return i == text.size();
}

std::u16string DecimalText(std::size_t n)
{
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string Quoted(std::u16string_view text)
{
    constexpr std::size_t kShown = 40;
    std::u16string shown(text.substr(0, kShown));
    if (text.size() > kShown)
        shown += u"...";
    return u"\"" + shown + u"\"";
}

// The integer of a number text; a text that is not an integer, or one too
// large for the big integers, is an error, never 0.
SymScalar ReadInteger(std::u16string_view text)
{
    text = WithoutPlusSign(text);
    if (!IsIntegerText(text))
        throw ReadError{u"the number " + Quoted(text) + u" is not an integer"};
    bool ok = false;
    SymScalar value = IntegerFromText(text, ok);
    if (!ok)
        throw ReadError{u"the integer of " + DecimalText(text.size()) + u" digits is too large"};
    return value;
}

// A real number; one too large for a double (or not a number) is the
// exact infinity (or indeterminate) it stands for, never a real node whose
// value no text can hold.
SymScalar RealNumber(SCReal value)
{
    const bool finiteKind = value.kind == SCReal::Finite;
    if (value.kind == SCReal::Indeterminate || (finiteKind && std::isnan(value.value)))
        return SymScalar(new RVIndeterminate());
    if (value.kind == SCReal::PlusInfinity || (finiteKind && std::isinf(value.value) && value.value > 0))
        return SymScalar(new RVInfiniteNumber());
    if (value.kind == SCReal::MinusInfinity || (finiteKind && std::isinf(value.value)))
        return SymScalar(new RVInfiniteNumber(-1));
    return SymScalar::ConstructReal(value);
}

// A real number text, or one of the texts the program writes for a real
// without a finite value.
SymScalar ReadReal(std::u16string_view text)
{
    if (text == u"infinity")
        return RealNumber(SCReal::ConstructFromKind(SCReal::PlusInfinity));
    if (text == u"-infinity")
        return RealNumber(SCReal::ConstructFromKind(SCReal::MinusInfinity));
    if (text == u"indeterminate")
        return RealNumber(SCReal::ConstructFromKind(SCReal::Indeterminate));
    if (!IsRealText(text))
        throw ReadError{u"the number " + Quoted(text) + u" does not read as a number"};
    return RealNumber(SCReal::ConstructFromString(text));
}

// A "cn" without a type is a real in MathML; one written as an integer is
// kept exact.
SymScalar ReadUntypedNumber(std::u16string_view text)
{
    return IsIntegerText(text) ? ReadInteger(text) : ReadReal(text);
}

const xercesc::DOMElement* FirstElementChild(const xercesc::DOMElement* element)
{
    for (const xercesc::DOMNode* child = element->getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
        if (child->getNodeType() == xercesc::DOMNode::ELEMENT_NODE)
            return static_cast<const xercesc::DOMElement*>(child);
    }
    return nullptr;
}

// The first element inside an "apply".
bool IsOperatorElement(const xercesc::DOMElement* element)
{
    const xercesc::DOMNode* parent = element->getParentNode();
    if (parent == nullptr || parent->getNodeType() != xercesc::DOMNode::ELEMENT_NODE)
        return false;
    const auto* apply = static_cast<const xercesc::DOMElement*>(parent);
    return NameOf(apply) == u"apply" && FirstElementChild(apply) == element;
}

std::size_t ChildCount(const xercesc::DOMElement* element)
{
    std::size_t count = 0;
    for (const xercesc::DOMNode* child = element->getFirstChild(); child != nullptr; child = child->getNextSibling())
        ++count;
    return count;
}

// The value of a "cn" element whose first child is given.
SymScalar ReadNumber(const xercesc::DOMElement* element, const xercesc::DOMNode* first)
{
    const std::u16string text = NodeValue(first);
    if (!HasAttribute(element, u"type"))
        return ReadUntypedNumber(WithoutParentheses(text));
    const std::u16string type = AttributeText(element, u"type");
    if (type == u"integer")
        return ReadInteger(WithoutParentheses(text));
    if (type == u"real")
        return ReadReal(WithoutParentheses(text));
    if (type == u"rational") {
        if (ChildCount(element) != 3)
            throw ReadError{u"a rational number needs a numerator, a separator and a denominator"};
        const xercesc::DOMNode* third = first->getNextSibling()->getNextSibling();
        return SymDivide(ReadInteger(WithoutParentheses(text)), ReadInteger(WithoutParentheses(NodeValue(third))));
    }
    if (type == u"constant") {
        if (text == u"\u03C0")
            return SymPi();
        if (text == u"\u221E")
            return SymScalar(new RVInfiniteNumber());
        throw ReadError{u"the constant " + Quoted(text) + u" is not known"};
    }
    throw ReadError{u"numbers of the type " + Quoted(type) + u" are not read"};
}

AlgebraParser& FunctionBuilder()
{
    thread_local AlgebraParser parser(true);
    return parser;
}

SymExpression Scalar(const SymScalar& s) { return SymExpression(s); }

bool IsGenericApplication(const SymScalar& s)
{
    if (s.GetTypeId() != NodeType::FunctionApplication)
        return false;
    const auto* application = static_cast<const FunctionApplication*>(s.GetNode());
    return !application->GetFunction().IsNull() &&
           application->GetFunction()->GetKind() == SymBaseFunction::GenericKind;
}

}  // namespace

void SetContentMathMLPointMaker(ContentMathMLPointMaker maker) { pointMaker.store(maker); }

namespace content_mathml {

// One value-building step: the operands collected in document order.
class Apply {
public:
    virtual ~Apply() = default;
    virtual SymExpression Evaluate() const { return GetOperand(0); }
    virtual bool IsList() const { return false; }
    // A qualifier element ("bvar", "logbase") that ended inside this step:
    // true when the step keeps it apart from its operands.
    virtual bool TakeQualifier(std::u16string_view, const Apply&) { return false; }

    void AddOperand(SymExpression e) { operands_.push_back(std::move(e)); }
    std::size_t GetOperandCount() const { return operands_.size(); }
    SymExpression GetOperand(std::size_t i) const { return i < operands_.size() ? operands_[i] : SymExpression(); }
    SymScalar GetOperandScalar(std::size_t i) const
    {
        if (i < operands_.size() && operands_[i].GetKind() == SymExpressionKind::Scalar)
            return operands_[i].AsSymScalar();
        return SymScalar::ConstructInt(0);
    }
    std::u16string GetOperandText(std::size_t i) const { return i < operands_.size() ? operands_[i].ToText(15) : u""; }

protected:
    std::vector<SymExpression> operands_;
};

namespace {

using UnaryBuilder = SymScalar (*)(const SymScalar&);

class ApplyUnary : public Apply {
public:
    explicit ApplyUnary(UnaryBuilder builder) : builder_(builder) {}
    SymExpression Evaluate() const override { return Scalar(builder_(GetOperandScalar(0))); }

private:
    UnaryBuilder builder_;
};

// The natural logarithm, or with a "logbase" the logarithm to that base.
class ApplyLog : public Apply {
public:
    SymExpression Evaluate() const override
    {
        const SymScalar ln = SymLog(GetOperandScalar(0));
        if (!base_)
            return Scalar(ln);
        return Scalar(SymDivide(ln, SymLog(*base_)));
    }
    bool TakeQualifier(std::u16string_view name, const Apply& qualifier) override
    {
        if (name != u"logbase")
            return false;
        base_ = qualifier.GetOperandScalar(0);
        return true;
    }

private:
    std::optional<SymScalar> base_;
};

SymScalar Sin(const SymScalar& a) { return SymSin(a, false); }
SymScalar Cos(const SymScalar& a) { return SymCos(a, false); }
SymScalar Tan(const SymScalar& a) { return SymTan(a, false); }

template <class Node>
SymExpression Make(auto... operands)
{
    return Scalar(SymScalar(new Node(operands...)));
}

// One operand: arctan x; two (as the program writes the two-argument
// arctangent, so that the quadrant survives): arctan(y, x).
class ApplyArcTan : public Apply {
public:
    SymExpression Evaluate() const override
    {
        if (GetOperandCount() == 2)
            return Make<ATan2RValue>(GetOperandScalar(0), GetOperandScalar(1));
        return Scalar(SymATan(GetOperandScalar(0)));
    }
};

class ApplyDivide : public Apply {
public:
    SymExpression Evaluate() const override { return Scalar(SymDivide(GetOperandScalar(0), GetOperandScalar(1))); }
};

class ApplyPower : public Apply {
public:
    SymExpression Evaluate() const override { return Scalar(SymPower(GetOperandScalar(0), GetOperandScalar(1))); }
};

class ApplyMinus : public Apply {
public:
    SymExpression Evaluate() const override
    {
        if (GetOperandCount() == 1)
            return Scalar(SymNegate(GetOperandScalar(0)));
        return Scalar(SymSubtract(GetOperandScalar(0), GetOperandScalar(1)));
    }
};

class ApplyRoot : public Apply {
public:
    SymExpression Evaluate() const override
    {
        if (GetOperandCount() == 1)
            return Scalar(SymSqrt(GetOperandScalar(0)));
        return Scalar(
            SymPower(GetOperandScalar(1), SymDivide(SymScalar::ConstructInt(1), GetOperandScalar(0))));
    }
};

NaryRValue::OperandList ScalarOperands(const Apply& apply, std::size_t from = 0)
{
    NaryRValue::OperandList list;
    for (std::size_t i = from; i < apply.GetOperandCount(); ++i)
        list.push_back(apply.GetOperandScalar(i));
    return list;
}

class ApplyPlus : public Apply {
public:
    SymExpression Evaluate() const override { return Make<SumRValue>(ScalarOperands(*this)); }
};

class ApplyTimes : public Apply {
public:
    SymExpression Evaluate() const override { return Make<ProductRValue>(ScalarOperands(*this)); }
};

template <class Node>
class ApplyBinary : public Apply {
public:
    SymExpression Evaluate() const override { return Make<Node>(GetOperandScalar(0), GetOperandScalar(1)); }
};

template <class Node>
class ApplyOne : public Apply {
public:
    SymExpression Evaluate() const override { return Make<Node>(GetOperandScalar(0)); }
};

class ApplyInequality : public Apply {
public:
    explicit ApplyInequality(std::int32_t kind) : kind_(kind) {}
    SymExpression Evaluate() const override
    {
        return Make<InequalityRValue>(GetOperandScalar(0), GetOperandScalar(1), kind_);
    }

private:
    std::int32_t kind_;
};

class ApplyPiece : public Apply {
public:
    SymExpression Evaluate() const override { return Make<PieceRValue>(GetOperandScalar(0), GetOperandScalar(1)); }
};

class ApplyPiecewise : public Apply {
public:
    SymExpression Evaluate() const override { return Make<PiecewiseRValue>(ScalarOperands(*this)); }
};

class ApplyImplicitize : public Apply {
public:
    SymExpression Evaluate() const override
    {
        return Make<ImplicitizeRValue>(GetOperandScalar(0), GetOperandScalar(1), GetOperandScalar(2));
    }
};

// solve(equation, x), searched from 1 as the parser's solve starts.
class ApplySolve : public Apply {
public:
    SymExpression Evaluate() const override
    {
        return Make<SolveRValue>(GetOperandScalar(0), GetOperandScalar(1), SCReal(1.0));
    }
};

class ApplyInt : public Apply {
public:
    SymExpression Evaluate() const override
    {
        if (GetOperandCount() == 4)
            return Make<IntegralRValue>(GetOperandScalar(3), GetOperandScalar(0), GetOperandScalar(1),
                                        GetOperandScalar(2));
        if (GetOperandCount() == 2)
            return Make<IndefiniteIntegralRValue>(GetOperandScalar(1), GetOperandScalar(0));
        return {};
    }
};

class ApplySum : public Apply {
public:
    SymExpression Evaluate() const override
    {
        return Make<UnevaluatedSumRValue>(GetOperandScalar(3), GetOperandScalar(0), GetOperandScalar(1),
                                          GetOperandScalar(2));
    }
};

class ApplyMatrixRow : public Apply {
public:
    SymExpression Evaluate() const override
    {
        const ContentMathMLPointMaker maker = pointMaker.load();
        if (GetOperandCount() == 2 && maker != nullptr)
            return SymExpression(maker(GetOperandScalar(0), GetOperandScalar(1)));
        return GetOperand(0);
    }
};

class ApplyVector : public Apply {
public:
    SymExpression Evaluate() const override
    {
        if (GetOperandCount() == 2) {
            SymExpression vector = SymExpression::MakeVector(Scalar(GetOperandScalar(0)), Scalar(GetOperandScalar(1)));
            if (vector.GetKind() == SymExpressionKind::Vector)
                return vector;
        }
        return GetOperand(0);
    }
};

class ApplyMsub : public Apply {
public:
    SymExpression Evaluate() const override
    {
        return Scalar(SymScalar::ConstructVariable(SCName::ConstructSubscript(GetOperandText(0), GetOperandText(1)),
                                                   SCReal(0.0)));
    }
};

SymScalar BuildApplication(std::u16string_view name, const SymScalar& argument)
{
    return FunctionBuilder().BuildFunctionApplication(name, Scalar(argument)).AsSymScalar();
}

SymExpression BuildApplicationExpression(std::u16string_view name, const SymScalar& argument)
{
    SymExpression built = FunctionBuilder().BuildFunctionApplication(name, Scalar(argument));
    return built.GetKind() == SymExpressionKind::Scalar ? built : SymExpression();
}

// The placeholder argument of a derivative function read from "diff".
SymScalar DummyVariable() { return SymScalar::ConstructVariableText(u"DUMMY_VAR", SCReal(0.0)); }

class ApplyApply : public Apply {
public:
    SymExpression Evaluate() const override
    {
        const SymScalar f = GetOperandScalar(0);
        if (f.GetTypeId() == NodeType::FunctionApplication) {
            const auto* application = static_cast<const FunctionApplication*>(f.GetNode());
            return Scalar(FunctionApplication::Construct(application->GetFunction(), GetOperandScalar(1)));
        }
        // The derivative of a built-in function, at its placeholder.
        const SymScalar placeholder = DummyVariable();
        if (f.Contains(placeholder, false))
            return Scalar(f.SubstituteVariable(placeholder, GetOperandScalar(1), false));
        return Scalar(SymScalar::ConstructInt(0));
    }
};

class ApplyFn : public Apply {
public:
    SymExpression Evaluate() const override
    {
        return BuildApplicationExpression(GetOperandScalar(0).ToLinearText(15), GetOperandScalar(1));
    }
};

class ApplyCi : public Apply {
public:
    SymExpression Evaluate() const override
    {
        std::u16string head = GetOperandText(0);
        std::transform(head.begin(), head.end(), head.begin(),
                       [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; });
        if (head == u"subscript" && GetOperandCount() == 3) {
            return Scalar(SymScalar::ConstructVariableText(
                GetOperandText(1) + u"[" + GetOperandText(2) + u"]", SCReal(0.0)));
        }
        if (GetOperandCount() > 1)
            return BuildApplicationExpression(GetOperandScalar(0).ToLinearText(15), GetOperandScalar(1));
        if (GetOperandCount() == 0)
            return Scalar(SymScalar::ConstructInt(0));
        return GetOperand(0);
    }
};

// The order of a derivative from the document: bounded, and 1 for anything
// that is not a number of at least 1.
int DerivativeOrder(const SymScalar& n)
{
    const SCReal value = n.GetValue();
    return value.kind == SCReal::Finite && value.value >= 1.0
               ? static_cast<int>(std::min(value.value, double(kMaxPartialDiffOrder)))
               : 1;
}

// The derivative of the given order of the expression by the variable: one
// derivative node, over the lower derivatives worked out. Derivative nodes
// nested in each other would each estimate the one inside numerically, at a
// cost that grows by a factor with every level.
SymScalar NestedDerivative(SymScalar expression, const SymScalar& variable, int order)
{
    if (variable.GetTypeId() != NodeType::Variable)
        throw ReadError{u"a derivative is taken by something that is not a variable"};
    for (int i = 1; i < order; ++i) {
        expression = expression.Derivative(variable).Simplify();
        if (expression.ContainsNodeType(NodeType::Derivative))
            throw ReadError{u"a derivative of order " + DecimalText(static_cast<std::size_t>(order)) +
                            u" that cannot be worked out"};
    }
    return SymScalar(new DerivativeRValue(expression, variable));
}

// A derivative step that keeps its "bvar" apart: the variable and the order
// its "degree" gives.
class ApplyByBoundVariable : public Apply {
public:
    bool TakeQualifier(std::u16string_view name, const Apply& qualifier) override
    {
        if (name != u"bvar")
            return false;
        variable_ = qualifier.GetOperandScalar(0);
        order_ = qualifier.GetOperandCount() > 1 ? DerivativeOrder(qualifier.GetOperandScalar(1)) : 1;
        return true;
    }

protected:
    std::optional<SymScalar> variable_;
    int order_ = 1;
};

// The derivative of a function (one operand, as written for f'), the
// derivative of an expression in a variable (two operands, as written for
// diff(e, x)), or, with a "bvar" (and its "degree"), the derivative of the
// operand by that variable.
class ApplyDiff : public ApplyByBoundVariable {
public:
    SymExpression Evaluate() const override
    {
        if (variable_)
            return Scalar(NestedDerivative(GetOperandScalar(0), *variable_, order_));
        if (GetOperandCount() == 2)
            return Make<DerivativeRValue>(GetOperandScalar(0), GetOperandScalar(1));
        SymExpression result;
        SymScalar f = GetOperandScalar(0);
        if (f.GetTypeId() == NodeType::Variable) {
            result = BuildApplicationExpression(f.ToLinearText(15), DummyVariable());
            f = result.AsSymScalar();
            // A built-in function's name: its derivative at the placeholder,
            // which the application around it replaces by the argument.
            if (!result.IsEmpty() && f.GetTypeId() != NodeType::FunctionApplication)
                return Make<DerivativeRValue>(f, DummyVariable());
        }
        if (f.GetTypeId() == NodeType::FunctionApplication) {
            const auto* application = static_cast<const FunctionApplication*>(f.GetNode());
            if (!application->GetFunction().IsNull()) {
                result = Scalar(FunctionApplication::Construct(
                    SymDerivativeFunction::ConstructOf(application->GetFunction()), DummyVariable()));
            }
        }
        return result;
    }
};

// The derivative of a function by its variable: a "bvar" (with the order
// in its "degree"), or the variable as the first operand and the order as
// an operand of its own.
class ApplyPartialDiff : public ApplyByBoundVariable {
public:
    SymExpression Evaluate() const override
    {
        // The operands after the variable: the function, or the order and
        // the function.
        const std::size_t first = variable_ ? 0 : 1;
        const std::size_t count = GetOperandCount();
        if (count != first + 1 && count != first + 2)
            return {};
        const SymScalar variable = variable_ ? *variable_ : GetOperandScalar(0);
        int order = variable_ ? order_ : 1;
        SymScalar function = GetOperandScalar(first);
        if (count == first + 2) {
            order = DerivativeOrder(GetOperandScalar(first));
            function = GetOperandScalar(first + 1);
        }
        SymScalar start = function;
        // A name is the function of that name applied to the variable; any
        // other expression is differentiated as it stands.
        if (start.GetTypeId() == NodeType::Variable)
            start = BuildApplication(function.ToLinearText(15), variable);
        if (start.IsNull())
            return {};
        if (start.GetTypeId() != NodeType::FunctionApplication)
            return Scalar(NestedDerivative(start, variable, order));
        const auto* application = static_cast<const FunctionApplication*>(start.GetNode());
        if (application->GetFunction().IsNull())
            return Scalar(start);
        SymFunction d = SymDerivativeFunction::ConstructOf(application->GetFunction());
        for (int i = 1; i < order; ++i)
            d = SymDerivativeFunction::ConstructOf(d);
        return Scalar(FunctionApplication::Construct(d, variable));
    }
};

class ApplyEq : public Apply {
public:
    explicit ApplyEq(bool insideList) : insideList_(insideList) {}
    SymExpression Evaluate() const override
    {
        const SymScalar left = GetOperandScalar(0);
        const SymScalar right = GetOperandScalar(1);
        // The definition of an intermediate variable (any kind of name: the
        // definitions list writes every one this way).
        if (insideList_ && left.GetTypeId() == NodeType::Variable)
            return Make<RVIntermediateVariable>(left, right, std::int32_t{0});
        SymExpression equation = Make<EqualRValue>(left, right, false, true);
        if (!IsGenericApplication(left))
            return equation;
        const auto* application = static_cast<const FunctionApplication*>(left.GetNode());
        SymScalar argument = application->Operand();
        if (argument.GetTypeId() != NodeType::Variable)
            return equation;
        argument.MakeUnique();
        const SymFunction generic = application->GetFunction();
        const SymFunction body = SymFunctionBody::ConstructParts(right, argument);
        // A body applying the function itself would recurse without end.
        if (generic->SetDefinition(body) == 0)
            return equation;
        return Make<FunctionDefinition>(FunctionApplication::Construct(generic, argument),
                                        FunctionApplication::Construct(body, argument));
    }

private:
    bool insideList_;
};

RVIntermediateVariable* AsIntermediate(const SymScalar& s)
{
    return s.GetTypeId() == NodeType::IntermediateVariable ? static_cast<RVIntermediateVariable*>(s.GetNode())
                                                           : nullptr;
}

std::u16string VariableText(const RVIntermediateVariable& v) { return v.GetVariable().ToLinearText(15); }

SymScalar PlainVariableNamedLike(const RVIntermediateVariable& v)
{
    if (v.GetVariable().GetTypeId() == NodeType::Variable)
        return SymScalar::ConstructVariable(static_cast<const RVVariable*>(v.GetVariable().GetNode())->GetName(),
                                            SCReal(0.0));
    return SymScalar::ConstructVariableText(VariableText(v), SCReal(0.0));
}

// Links definitions that mention other intermediate variables by name to
// those variables. A ring of definitions (h1 uses h2, h2 uses h1) would make
// a cyclic graph that every later walk follows for ever, so when the names
// form one nothing is linked and the definitions keep their plain names.
void RelinkDefinitions(const std::vector<SymScalar>& intermediates)
{
    const std::size_t n = intermediates.size();
    std::map<std::u16string, std::size_t> byName;
    for (std::size_t i = 0; i < n; ++i)
        byName.emplace(VariableText(*AsIntermediate(intermediates[i])), i);
    std::vector<std::vector<std::size_t>> uses(n);
    for (std::size_t i = 0; i < n; ++i) {
        OrderedSymScalarList variables;
        AsIntermediate(intermediates[i])->GetDefinition().CollectVariables(variables);
        for (const SymScalar* v = variables.First(); v != nullptr; v = variables.Next()) {
            if (v->GetTypeId() != NodeType::Variable)
                continue;
            const auto found = byName.find(v->ToLinearText(15));
            if (found != byName.end() && found->second != i &&
                std::find(uses[i].begin(), uses[i].end(), found->second) == uses[i].end())
                uses[i].push_back(found->second);
        }
    }
    // Kahn's order over "i uses j": every definition must come out.
    std::vector<std::size_t> pending(n);
    std::vector<std::vector<std::size_t>> usedBy(n);
    for (std::size_t i = 0; i < n; ++i) {
        pending[i] = uses[i].size();
        for (std::size_t j : uses[i])
            usedBy[j].push_back(i);
    }
    std::vector<std::size_t> ready;
    for (std::size_t i = 0; i < n; ++i) {
        if (pending[i] == 0)
            ready.push_back(i);
    }
    std::size_t done = 0;
    while (!ready.empty()) {
        const std::size_t j = ready.back();
        ready.pop_back();
        ++done;
        for (std::size_t i : usedBy[j]) {
            if (--pending[i] == 0)
                ready.push_back(i);
        }
    }
    if (done != n)
        return;
    for (std::size_t i = 0; i < n; ++i) {
        RVIntermediateVariable* v = AsIntermediate(intermediates[i]);
        SymScalar definition = v->GetDefinition();
        for (std::size_t j : uses[i]) {
            definition = definition.SubstituteVariable(PlainVariableNamedLike(*AsIntermediate(intermediates[j])),
                                                       intermediates[j], false);
        }
        v->SetDefinition(definition);
    }
}

class ApplyList : public Apply {
public:
    explicit ApplyList(bool element) : element_(element) {}
    bool IsList() const override { return true; }
    // Made by a "list" element (the definitions and assumptions forms), not
    // by the operator of an "apply" (a list node).
    bool IsListElement() const { return element_; }

    SymExpression Evaluate() const override
    {
        // The list node writes itself as an "apply" of "list", so that form
        // is always a list, and so is a "list" element of fewer than two
        // entries; only a "list" element of two or more can be the program's
        // forms of definitions and assumptions.
        if (!element_ || GetOperandCount() < 2) {
            SymScalar list(new ListRValue(ScalarOperands(*this)));
            list.SetCachedValue(SCReal(0.0));
            return Scalar(list);
        }
        const SymScalar b = GetOperandScalar(1);
        const SymExpression first = GetOperand(0);
        if (!b.ContainsNodeType(NodeType::Assumption) && !b.ContainsNodeType(NodeType::Inequality)) {
            if (b.GetTypeId() != NodeType::IntermediateVariable) {
                SymScalar list(new ListRValue(ScalarOperands(*this)));
                list.SetCachedValue(SCReal(0.0));
                return Scalar(list);
            }
            std::vector<SymScalar> intermediates;
            for (std::size_t i = 1; i < GetOperandCount(); ++i) {
                const SymScalar s = GetOperandScalar(i);
                if (AsIntermediate(s) != nullptr)
                    intermediates.push_back(s);
            }
            RelinkDefinitions(intermediates);
            return RebuildElements(first, [&](const SymScalar& element) {
                SymScalar rewritten = element;
                for (const SymScalar& v : intermediates)
                    rewritten = rewritten.SubstituteVariable(PlainVariableNamedLike(*AsIntermediate(v)), v, false);
                return rewritten;
            });
        }
        SymScalarList assumptions;
        for (std::size_t i = 1; i < GetOperandCount(); ++i)
            assumptions.Append(new SymScalar(GetOperandScalar(i)));
        return RebuildElements(first, [&](const SymScalar& element) {
            return SymScalar(new RVExpressionWithAssumptions(element, assumptions));
        });
    }

private:
    // The same kind of value made from the rewritten elements: a scalar, a
    // vector, or a point (which keeps being a point).
    template <class Rewrite>
    static SymExpression RebuildElements(const SymExpression& value, Rewrite rewrite)
    {
        SymScalarList elements = SymScalarList::ConstructFromExpression(value);
        std::vector<SymScalar> rewritten;
        for (const SymScalar* e = elements.First(); e != nullptr; e = elements.Next())
            rewritten.push_back(rewrite(*e));
        if (rewritten.size() == 1)
            return Scalar(rewritten[0]);
        if (rewritten.size() == 2) {
            const ContentMathMLPointMaker maker = pointMaker.load();
            if (value.GetKind() == SymExpressionKind::Point && maker != nullptr)
                return SymExpression(maker(rewritten[0], rewritten[1]));
            return SymExpression::MakeVector(Scalar(rewritten[0]), Scalar(rewritten[1]));
        }
        return {};
    }

    bool element_;
};

}  // namespace
}  // namespace content_mathml

using namespace content_mathml;

SymScalarVisitor::SymScalarVisitor()
{
    PushApply(nullptr);
    contentSeen_ = false;
    listDepth_ = 0;
}

SymScalarVisitor::~SymScalarVisitor()
{
    while (!stack_.empty())
        PopApply();
}

std::unique_ptr<Apply> SymScalarVisitor::CreateApply(const xercesc::DOMElement* element) const
{
    const std::u16string_view name = NameOf(element);
    static const std::map<std::u16string_view, UnaryBuilder> unary = {
        {u"abs", &SymAbs},        {u"exp", &SymExp},         {u"ln", &SymLog},
        {u"sin", &Sin},           {u"cos", &Cos},            {u"tan", &Tan},            {u"sinh", &SymSinh},
        {u"cosh", &SymCosh},      {u"tanh", &SymTanh},       {u"arcsin", &SymASin},     {u"arccos", &SymACos},
        {u"arcsinh", &SymASinh},  {u"arccosh", &SymACosh},   {u"arctanh", &SymATanh},   {u"signum", &SymSignum},
    };
    if (const auto found = unary.find(name); found != unary.end())
        return std::make_unique<ApplyUnary>(found->second);
    if (name == u"arctan")
        return std::make_unique<ApplyArcTan>();
    if (name == u"log")
        return std::make_unique<ApplyLog>();
    if (name == u"and")
        return std::make_unique<ApplyBinary<LogicalAndRValue>>();
    if (name == u"or")
        return std::make_unique<ApplyBinary<LogicalOrRValue>>();
    if (name == u"not")
        return std::make_unique<ApplyOne<LogicalNotRValue>>();
    if (name == u"apply")
        return std::make_unique<ApplyApply>();
    if (name == u"ci")
        return std::make_unique<ApplyCi>();
    if (name == u"divide")
        return std::make_unique<ApplyDivide>();
    if (name == u"diff")
        return std::make_unique<ApplyDiff>();
    if (name == u"eq") {
        const auto* list = stack_.empty() ? nullptr : dynamic_cast<const ApplyList*>(stack_.back().get());
        return std::make_unique<ApplyEq>(list != nullptr && list->IsListElement());
    }
    if (name == u"fn")
        return std::make_unique<ApplyFn>();
    if (name == u"lt" || name == u"leq" || name == u"geq" || name == u"gt")
        return std::make_unique<ApplyInequality>(name == u"lt" ? 0 : name == u"leq" ? 1 : name == u"geq" ? 2 : 3);
    if (name == u"Implicitize" || name == u"implicitize")
        return std::make_unique<ApplyImplicitize>();
    if (name == u"Solve")
        return std::make_unique<ApplySolve>();
    if (name == u"expand")
        return std::make_unique<ApplyOne<ExpandRValue>>();
    if (name == u"simplify")
        return std::make_unique<ApplyOne<SimplifyRValue>>();
    if (name == u"gcd")
        return std::make_unique<ApplyBinary<GCDRValue>>();
    if (name == u"int")
        return std::make_unique<ApplyInt>();
    if (name == u"list")
        return std::make_unique<ApplyList>(element != nullptr && element->getFirstChild() != nullptr);
    if (name == u"matrixrow")
        return std::make_unique<ApplyMatrixRow>();
    if (name == u"minus")
        return std::make_unique<ApplyMinus>();
    if (name == u"msub")
        return std::make_unique<ApplyMsub>();
    if (name == u"otherwise")
        return std::make_unique<ApplyOne<OtherwiseRValue>>();
    if (name == u"piece")
        return std::make_unique<ApplyPiece>();
    if (name == u"piecewise")
        return std::make_unique<ApplyPiecewise>();
    if (name == u"partialdiff")
        return std::make_unique<ApplyPartialDiff>();
    if (name == u"plus")
        return std::make_unique<ApplyPlus>();
    if (name == u"power")
        return std::make_unique<ApplyPower>();
    if (name == u"root")
        return std::make_unique<ApplyRoot>();
    if (name == u"sum")
        return std::make_unique<ApplySum>();
    if (name == u"times")
        return std::make_unique<ApplyTimes>();
    if (name == u"vector")
        return std::make_unique<ApplyVector>();
    // "bvar", "lowlimit", "uplimit", "matrix" and every unknown name: the
    // first operand.
    return std::make_unique<Apply>();
}

void SymScalarVisitor::PushApply(const xercesc::DOMElement* element)
{
    std::unique_ptr<Apply> apply = CreateApply(element);
    if (element != nullptr)
        contentSeen_ = true;
    if (apply->IsList())
        ++listDepth_;
    stack_.push_back(std::move(apply));
}

void SymScalarVisitor::PopApply()
{
    if (stack_.empty())
        return;
    if (stack_.back()->IsList())
        --listDepth_;
    stack_.pop_back();
}

void SymScalarVisitor::AddOperand(const SymExpression& expression)
{
    if (!stack_.empty() && !expression.IsEmpty())
        stack_.back()->AddOperand(expression);
}

// A step of the walk; the first error it meets is kept and the rest of the
// walk passes over everything.
void SymScalarVisitor::Guarded(void (SymScalarVisitor::*step)(const xercesc::DOMElement*),
                               const xercesc::DOMElement* element)
{
    if (!error_.empty())
        return;
    try {
        (this->*step)(element);
    } catch (const ReadError& e) {
        error_ = e.message;
    }
}

void SymScalarVisitor::StartElement(const xercesc::DOMElement* element) { Guarded(&SymScalarVisitor::Start, element); }

void SymScalarVisitor::Start(const xercesc::DOMElement* element)
{
    const std::u16string_view name = NameOf(element);
    const xercesc::DOMNode* first = element->getFirstChild();
    if (name == u"apply") {
        PushApply(FirstElementChild(element));
    } else if (name == u"ci") {
        PushApply(element);
        if (first != nullptr && first->getNodeType() == xercesc::DOMNode::TEXT_NODE) {
            SCReal value(0.0);
            if (HasAttribute(element, u"variable-value"))
                value = SCReal::ConstructFromString(AttributeText(element, u"variable-value"));
            const std::u16string text = Trim(NodeValue(first));
            if (!text.empty())
                AddOperand(Scalar(SymScalar::ConstructVariableText(text, value)));
        }
    } else if (name == u"cn") {
        if (first == nullptr)
            return;
        AddOperand(Scalar(ReadNumber(element, first)));
    } else if (name == u"degree") {
        bool ok = false;
        const SymScalar k = IntegerFromText(Trim(NodeValue(first)), ok);
        if (ok)
            AddOperand(Scalar(k));
    } else if (name == u"exponentiale") {
        AddOperand(Scalar(SymExp(SymScalar::ConstructInt(1))));
    } else if (name == u"imaginaryi") {
        AddOperand(Scalar(SymSqrt(SymScalar::ConstructInt(-1))));
    } else if (name == u"notanumber") {
        AddOperand(Scalar(SymScalar(new RVIndeterminate())));
    } else if (name == u"infinity") {
        AddOperand(Scalar(SymScalar(new RVInfiniteNumber())));
    } else if (name == u"pi") {
        AddOperand(Scalar(SymPi()));
    } else if (name == u"list" && IsOperatorElement(element)) {
        // The operator of an "apply" of "list": the apply's step is the list.
    } else if (name == u"list" || name == u"vector" || name == u"matrix" || name == u"matrixrow" ||
               name == u"otherwise" || name == u"piece" || name == u"piecewise") {
        PushApply(element);
    } else if (name == u"mi" || name == u"mn" || name == u"mo") {
        if (contentSeen_ && first != nullptr)
            AddOperand(Scalar(SymScalar::ConstructVariableText(NodeValue(first), SCReal(0.0))));
    } else if (name == u"msub") {
        PushApply(contentSeen_ ? element : nullptr);
    } else if (name == u"bvar" || name == u"lowlimit" || name == u"uplimit" || name == u"logbase") {
        PushApply(element);
    }
}

void SymScalarVisitor::EndElement(const xercesc::DOMElement* element) { Guarded(&SymScalarVisitor::End, element); }

void SymScalarVisitor::End(const xercesc::DOMElement* element)
{
    static const std::u16string_view ending[] = {u"apply", u"ci", u"list", u"matrix", u"matrixrow",
                                                 u"msub", u"vector", u"bvar", u"piece", u"piecewise",
                                                 u"otherwise", u"lowlimit", u"uplimit", u"logbase"};
    const std::u16string_view name = NameOf(element);
    if (std::find(std::begin(ending), std::end(ending), name) == std::end(ending))
        return;
    if (name == u"list" && IsOperatorElement(element))
        return;
    // The root step stays: only what an element pushed is popped.
    if (stack_.size() < 2)
        return;
    if ((name == u"bvar" || name == u"logbase") && stack_[stack_.size() - 2]->TakeQualifier(name, *stack_.back())) {
        PopApply();
        return;
    }
    SymExpression result = stack_.back()->Evaluate();
    if (HasAttribute(element, u"variable-value") && result.GetKind() == SymExpressionKind::Scalar) {
        SymScalar scalar = result.AsSymScalar();
        scalar.SetNumericValue(SCReal::ConstructFromString(AttributeText(element, u"variable-value")));
        result = Scalar(scalar);
    }
    PopApply();
    if (!result.IsEmpty() && !stack_.empty())
        stack_.back()->AddOperand(std::move(result));
}

bool SymScalarVisitor::GetResult(SymExpression& out) const
{
    if (stack_.empty() || !error_.empty())
        return false;
    out = stack_.back()->Evaluate();
    return true;
}

namespace {

// Walks the whole value (definitions of intermediate variables included)
// while kReadDepthReserve levels of the walk limit are held open: a value
// that passes leaves those levels to whatever uses it.
bool FitsTheWalkLimit(const SymExpression& value)
{
    class Probe final : public ConservativeRecurseFirstSymScalarFunctional {
    public:
        bool DescendIntoIVDefinitions() const override { return true; }
        bool KeepsTrees() const override { return true; }
        void Apply(SymScalar&) override {}
    };
    try {
        std::deque<TreeDepthGuard> reserve;
        for (int i = 0; i < kReadDepthReserve; ++i)
            reserve.emplace_back();
        SymScalarList elements = SymScalarList::ConstructFromExpression(value);
        for (SymScalar* element = elements.First(); element != nullptr; element = elements.Next()) {
            Probe probe;
            SymScalar walked = *element;
            probe.Visit(walked);
        }
    } catch (const AlgebraException& e) {
        if (e.GetCode() == kTreeTooDeepCode)
            return false;
        throw;
    }
    return true;
}

// The value of a parsed document; throws ReadError when it is not one.
SymExpression ReadDocument(const vxXMLDOM& dom, bool simplify)
{
    SymExpression result;
    try {
        SymScalarVisitor visitor;
        dom.Walk(visitor);
        if (!visitor.GetError().empty())
            throw ReadError{visitor.GetError()};
        visitor.GetResult(result);
    } catch (const AlgebraException& e) {
        throw ReadError{e.GetCode() == kTreeTooDeepCode ? u"the expression is nested too deeply"
                                                        : u"the expression is too large to compute"};
    }
    if (simplify && !result.IsEmpty()) {
        try {
            result = result.GetObject()->SimplifiedExpression();
        } catch (const AlgebraException&) {
            // Too large to simplify: the value as read.
        }
    }
    if (!result.IsEmpty() && !FitsTheWalkLimit(result))
        throw ReadError{u"the expression is nested too deeply"};
    return result;
}

}  // namespace

bool ParseContentMathML(SymExpression& out, const std::u16string& input, bool simplify, std::u16string* error)
{
    std::u16string text = input;
    RemoveAll(text, u'\t');
    RemoveAll(text, u'\n');
    RemoveAll(text, u'\r');
    RemoveAll(text, u'\f');
    ReplaceEntityReferences(text);
    if (text.find(u"<?xml") == std::u16string::npos)
        text = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" + text;
    vxXMLDOM dom;
    if (!dom.ParseString(text)) {
        if (error != nullptr)
            *error = dom.GetErrorMessage().empty() ? u"the text is not well-formed XML" : dom.GetErrorMessage();
        return false;
    }
    try {
        out = ReadDocument(dom, simplify);
    } catch (const ReadError& e) {
        if (error != nullptr)
            *error = e.message;
        return false;
    }
    if (error != nullptr)
        error->clear();
    return true;
}

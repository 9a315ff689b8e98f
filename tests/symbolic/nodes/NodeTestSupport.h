// Small builders and probes shared by the expression-node tests.
#pragma once

#include <string>

#include "symbolic/nodes/SymScalarFunctional.h"
#include "symbolic/nodes/SymScalar.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/FixedArityRValue.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/RVVariable.h"

namespace nodetest {

inline SymScalar Int(int n) { return SymScalar::ConstructInt(n); }
inline SymScalar Rat(int n, int d)
{
    return RVRational::MakeReduced(SCBigInteger::ConstructFromInt(n), SCBigInteger::ConstructFromInt(d));
}
// An integer or its reciprocal from decimal digits of any length.
inline SymScalar BigInt(std::u16string_view digits)
{
    return SymScalar(new RVInteger(SCBigInteger::ConstructFromText(std::u16string(digits))));
}
inline SymScalar BigReciprocal(std::u16string_view digits)
{
    return RVRational::MakeReduced(SCBigInteger::ConstructFromInt(1), SCBigInteger::ConstructFromText(std::u16string(digits)));
}
inline SymScalar Real(double x) { return SymScalar::ConstructReal(SCReal(x)); }
inline SymScalar Var(const char* name, double value = 0.0)
{
    return SymScalar::ConstructVariableText(WideFromText(name), SCReal(value));
}
inline SymScalar Infinity(int sign) { return SymScalar(new RVInfiniteNumber(sign)); }
inline SymScalar Indeterminate() { return SymScalar(new RVIndeterminate()); }

// The own linear text, narrowed for readable test output.
inline std::string Text(const SymScalar& x, int options = 15) { return wide_string_detail::ToUtf8(x.ToLinearText(options)); }
inline std::string Narrow(const std::u16string& s) { return wide_string_detail::ToUtf8(s); }

inline const RVNumeric& Num(const SymScalar& x) { return static_cast<const RVNumeric&>(*x); }

// A one-operand function that counts how often its value is computed.
class CountingRValue : public UnaryRValue {
public:
    explicit CountingRValue(const SymScalar& operand, int* evaluations = nullptr, std::u16string name = u"f")
        : UnaryRValue(operand), evaluations_(evaluations), name_(std::move(name))
    {
    }
    int GetTypeId() const override { return NodeType::Log; }
    SymScalar CreateLike(const SymScalar& operand) const override
    {
        return SymScalar(new CountingRValue(operand, evaluations_, name_));
    }
    SCReal EvaluateNumeric(SCReal x) const override
    {
        if (evaluations_ != nullptr)
            ++*evaluations_;
        return SCRealAdd(x, SCReal(1.0));
    }
    std::u16string GetOwnName() const override { return name_; }

private:
    int* evaluations_;
    std::u16string name_;
};

inline SymScalar Counting(const SymScalar& operand, int* evaluations = nullptr)
{
    return SymScalar(new CountingRValue(operand, evaluations));
}

// Resets every dependency mark (and forgets the substitutions of the last
// pass), descending into intermediate definitions: the clearing pass that
// precedes MarkDependency.
class ClearMarks : public ConservativeRecurseFirstSymScalarFunctional {
public:
    bool DescendIntoIVDefinitions() const override { return true; }
    void Apply(SymScalar& h) override
    {
        h->SetDependencyMark(DependencyMark::Unset);
        if (h.GetTypeId() == NodeType::IntermediateVariable)
            static_cast<const RVIntermediateVariable&>(*h).ClearSubstitutionCache();
    }
};

// x's derivative by v: marks cleared, v marked, then the node's Derivative.
inline SymScalar Differentiate(SymScalar x, const SymScalar& v)
{
    ClearMarks clear;
    clear.Visit(x);
    x->MarkDependency(v);
    return x->Derivative(v);
}

inline SymScalar SubstituteIn(SymScalar x, const SymScalar& v, const SymScalar& value)
{
    ClearMarks clear;
    clear.Visit(x);
    x->MarkDependency(v);
    return x->Substitute(v, value, true);
}

// Turns the canonical marks and the fast paths that go with them on or
// off, and back on when a test ends, whatever it asserted.
class MarksSwitch {
public:
    explicit MarksSwitch(bool on) { CanonicalMarks::SetEnabled(on); }
    ~MarksSwitch() { CanonicalMarks::SetEnabled(true); }
    MarksSwitch(const MarksSwitch&) = delete;
    MarksSwitch& operator=(const MarksSwitch&) = delete;
};

}  // namespace nodetest

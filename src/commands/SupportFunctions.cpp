// The support functions of generated test programs: messages, failure count,
// reading program text and comparing measured with stored values.
#include "commands/SupportFunctions.h"

#include <cmath>
#include <iostream>
#include <string>

#include "symbolic/algebra/SimplifyExpressionComparison.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

// gFailures runs on for the whole program and decides its exit status. gFunctionFailures starts
// again at each FunctionHeaderMessage, so the footer can judge one function alone.
int gFailures = 0;
int gFunctionFailures = 0;
std::string gFunctionName;

// Digits enough for a double to read back as itself.
constexpr int kValueDigits = 17;

void CountFailure()
{
    ++gFailures;
    ++gFunctionFailures;
}

std::string Text(const SymScalar& value)
{
    return value.IsNull() ? std::string("(none)") : wide_string_detail::ToUtf8(value.ToLinearText(kValueDigits));
}

// The scalar the text reads as; false for an empty text, a parse error and
// a value that is not a scalar.
bool ReadScalar(const char* text, SymScalar& out)
{
    // An empty text is an expected input: the writer puts "" where a figure gave no value.
    // Refusing it before the parser runs turns that into a counted failure at the caller.
    if (text == nullptr || *text == '\0')
        return false;
    AlgebraParser parser;
    const SymExpression value = parser.Parse(wide_string_detail::FromUtf8(text), false);
    if (parser.GetLastErrorCode() != 0 || value.GetKind() != SymExpressionKind::Scalar)
        return false;
    out = value.AsSymScalar();
    // The scalar has already been assigned when this check fails, so callers may use out only
    // after true.
    return out.GetTypeId() != NodeType::Error;
}

} // namespace

void FunctionHeaderMessage(const char* name)
{
    gFunctionName = name != nullptr ? name : "";
    gFunctionFailures = 0;
    std::cout << "Test " << gFunctionName << std::endl;
}

void FunctionFooterMessage()
{
    if (gFunctionFailures == 0)
        std::cout << "Test " << gFunctionName << ": passed" << std::endl;
    else
        std::cout << "Test " << gFunctionName << ": " << gFunctionFailures << " failed" << std::endl;
}

void ConstraintErrorMessage(const char* title)
{
    CountFailure();
    std::cout << "  ERROR: " << (title != nullptr ? title : "") << " constraint refused" << std::endl;
}

void MeasurementErrorMessage(const char* name, const SymScalar& measured, const char* expected)
{
    CountFailure();
    std::cout << "  ERROR: measurement " << (name != nullptr ? name : "") << " is " << Text(measured)
              << ", expected " << (expected != nullptr && *expected != '\0' ? expected : "(no stored value)")
              << std::endl;
}

void ResolveConstraintMessage(graph_result result)
{
    // Zero means resolved and prints nothing. Other results count as one failure, whatever their
    // number.
    if (result == 0)
        return;
    CountFailure();
    std::cout << "  ERROR: constraints not resolved (result " << result << ")" << std::endl;
}

bool ValidateMeasurement(FigureEngine&, const SymScalar& measured, const char* expected)
{
    SymScalar want;
    // A null measurement fails before the expected text is parsed.
    if (measured.IsNull() || !ReadScalar(expected, want))
        return false;
    SymScalar have = measured;
    // The work is done on a local scalar, as measured is const. The numeric value is brought up to
    // date first, because the finiteness test below reads it.
    have.MakeUnique();
    have.ReevaluateNumeric();
    if (!std::isfinite(have.GetValue().value))
        return false;
    return SimplifyExpressionComparison().Compare(have, want);
}

SymScalar CreateSymScalar(const char* text)
{
    SymScalar value;
    if (ReadScalar(text, value))
        return value;
    // The failure counts towards the running test function too, so its footer reports it. The 0
    // returned lets the rest of that function go on.
    CountFailure();
    std::cout << "  ERROR: value \"" << (text != nullptr ? text : "") << "\" does not read" << std::endl;
    return SymScalar::ConstructInt(0);
}

int TestFailureCount() { return gFailures; }

// Raw (unsimplified) sums, products and powers for the tests of canonical
// forms, and a check of canonical equality that prints both sides.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "symbolic/nodes/NodeTestSupport.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/SumRValue.h"

namespace nodetest {

inline SymScalar RawSum(std::vector<SymScalar> terms) { return SymScalar(new SumRValue(std::move(terms))); }
inline SymScalar RawProduct(std::vector<SymScalar> factors)
{
    return SymScalar(new ProductRValue(std::move(factors)));
}
inline SymScalar RawPower(const SymScalar& b, const SymScalar& e) { return SymScalar(new PowerRValue(b, e)); }

inline ::testing::AssertionResult CanonicallyEqual(const SymScalar& actual, const SymScalar& expected)
{
    if (SymScalar::CompareCanonically(actual, expected) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << Text(actual) << ", expected " << Text(expected);
}

// The handles of the operands of an n-ary node, in stored order, as texts.
inline std::vector<std::string> OperandTexts(const SymScalar& x)
{
    std::vector<std::string> texts;
    const auto* nary = dynamic_cast<const NaryRValue*>(x.GetNode());
    if (nary == nullptr)
        return {Text(x)};
    for (const SymScalar& operand : nary->Operands())
        texts.push_back(Text(operand));
    return texts;
}

}  // namespace nodetest

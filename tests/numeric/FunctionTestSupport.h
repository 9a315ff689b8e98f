#pragma once

// Small numeric functions shared by the tests of functions, searches,
// walkers and graphs.

#include "numeric/SCFunction.h"
#include "numeric/SCReal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

// A function given by a lambda on SCReal; counts its evaluations.
class TestFunction : public SCFunction {
public:
    explicit TestFunction(std::function<SCReal(SCReal)> body) : body(std::move(body)) {}
    SCReal Evaluate(SCReal x) override
    {
        ++calls;
        return body(x);
    }
    std::unique_ptr<SCFunction> Clone() const override { return std::make_unique<TestFunction>(body); }

    int calls = 0;

private:
    std::function<SCReal(SCReal)> body;
};

inline SCReal Ind()
{
    return SCReal::ConstructFromKind(SCReal::Indeterminate);
}

inline SCReal PlusInf()
{
    return SCReal::ConstructFromKind(SCReal::PlusInfinity);
}

// The usual test functions, written with SCReal arithmetic so that poles
// and domain errors give infinite and indeterminate values.
inline std::unique_ptr<TestFunction> Fn(std::function<SCReal(SCReal)> body)
{
    return std::make_unique<TestFunction>(std::move(body));
}

inline ::testing::AssertionResult FiniteNear(SCReal v, double expected, double tol)
{
    if (v.kind == SCReal::Finite && std::fabs(v.value - expected) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "value " << v.value << " kind " << v.kind << ", expected "
                                         << expected << " within " << tol;
}

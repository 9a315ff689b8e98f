// Registers the antiderivative and the closed-form sums with the nodes.
#include "symbolic/nodes/CalculusAlgebraHook.h"

#include "symbolic/nodes/IntegralRValue.h"
#include "symbolic/nodes/UnevaluatedSumRValue.h"

// Registration with the nodes, which expand integrals and sums of sums
// through these but may not link this library.

namespace {

constexpr CalculusAlgebraHook kCalculusAlgebra{
    [](const IndefiniteIntegralRValue& node, int depth) { return node.Integrate(depth); },
    [](const UnevaluatedSumRValue& node) { return node.EvaluateClosedForm(); },
};

const bool kCalculusAlgebraRegistered = [] {
    SetCalculusAlgebraHook(&kCalculusAlgebra);
    return true;
}();

}  // namespace

// Named in the library's link options (--undefined), so that every program
// linking the library keeps this file, and with it the registration above.
extern "C" const bool pl_calculus_algebra_registered = kCalculusAlgebraRegistered;

// Registration with the nodes of the algebra that expression layouts and
// content MathML use: the degree form rewrites trigonometric functions for
// degree arguments; the definitions list each intermediate variable once,
// every one after those its definition uses.
#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/nodes/layout/ExpressionLayoutHook.h"

namespace {

constexpr ExpressionLayoutHook kExpressionLayout{
    [](const SymScalar& e) { return e.RadianTrigsToDegreeTrigs(); },
    [](const SymScalar& e, SymScalarList& list) { e.CollectIntermediateVariables(list); },
};

const bool kExpressionLayoutRegistered = [] {
    SetExpressionLayoutHook(&kExpressionLayout);
    return true;
}();

}  // namespace

// Named in the library's link options (--undefined), so that every program
// linking the library keeps this file and its registration.
extern "C" const bool pl_expression_layout_registered = kExpressionLayoutRegistered;

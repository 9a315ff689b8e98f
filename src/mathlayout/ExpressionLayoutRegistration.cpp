// Registration with the nodes of the algebra that expression layouts use:
// the degree form rewrites trigonometric functions for degree arguments.
#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/layout/ExpressionLayoutHook.h"

namespace {

// The intermediate-variable list joins the hook with the algebra's list
// visitor; until then expressions are laid out without their definitions.
constexpr ExpressionLayoutHook kExpressionLayout{
    [](const SymScalar& e) { return e.RadianTrigsToDegreeTrigs(); },
    nullptr,
};

const bool kExpressionLayoutRegistered = [] {
    SetExpressionLayoutHook(&kExpressionLayout);
    return true;
}();

}  // namespace

// Named in the library's link options (--undefined), so that every program
// linking the library keeps this file and its registration.
extern "C" const bool pl_expression_layout_registered = kExpressionLayoutRegistered;

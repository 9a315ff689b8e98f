// Registration of the curve implicitisation with the staged simplification
// below, which asks for it through ImplicitizationHook.h when it meets an
// implicitize(...) node.
#include "engine/symgeom/SymParametricCurveOperations.h"
#include "symbolic/algebra/ImplicitizationHook.h"

namespace {

const bool kImplicitizationRegistered = [] {
    SetImplicitizationHook(&SymParametricCurves::Implicitize);
    return true;
}();

}  // namespace

// Named in the library's link options (--undefined), so that every program
// linking the library keeps this file and its registration.
extern "C" const bool pl_implicitization_registered = kImplicitizationRegistered;

// The chief header of the symbolic layer, for callers outside src/symbolic:
// the expression handle and its builders, expression lists and the canonical
// order, the number and variable nodes, expression functionals and the
// numeric function over an expression. Code inside src/symbolic includes
// what it uses instead.
#pragma once

#include "symbolic/nodes/SymScalarFunctional.h"
#include "symbolic/core/SCName.h"
#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/SymScalarFunction.h"
#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/nodes/CanonicalComparison.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/RValue.h"

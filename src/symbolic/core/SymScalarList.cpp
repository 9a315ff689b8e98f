#include "symbolic/core/SymScalarList.h"

#include "symbolic/nodes/RVNumeric.h"

SymScalar SymScalarListTraits<SymScalar>::MakeError() {
    return SymScalar(new RVError());
}

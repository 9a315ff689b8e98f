#include "symbolic/core/SymScalarList.h"

#include "symbolic/core/SCReadFile.h"
#include "symbolic/core/SCWriteFile.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/RVScalarPlusCount.h"

namespace {

const RVScalarPlusCount& Counter(const SymScalar& c) { return static_cast<const RVScalarPlusCount&>(*c); }

}  // namespace

SymScalar SymScalarListTraits<SymScalar>::MakeError() {
    return SymScalar(new RVError());
}

SymScalar SymScalarCounting<SymScalar>::MakeCounted(const SymScalar& h) {
    return SymScalar(new RVScalarPlusCount(h, 1));
}

SymScalar SymScalarCounting<SymScalar>::CountedOperand(const SymScalar& c) { return Counter(c).Operand(); }

int SymScalarCounting<SymScalar>::GetCount(const SymScalar& c) { return Counter(c).GetCount(); }

void SymScalarCounting<SymScalar>::IncrementCount(SymScalar& c) {
    static_cast<RVScalarPlusCount&>(*c).IncrementCount();
}

// Every operation of the lists is compiled here, so that a mismatch with the
// handle's interface fails the library build rather than a later caller.
template class BasicSymScalarList<SymScalar, SymScalarComparison, CanonicalComparison>;
template class BasicOrderedSymScalarList<SymScalarList>;
template void BasicSymScalarList<SymScalar, SymScalarComparison, CanonicalComparison>::Write(SCWriteFile&) const;
template bool BasicSymScalarList<SymScalar, SymScalarComparison, CanonicalComparison>::Read(SCReadFile&);

#include "symbolic/nodes/SymScalarList.h"

#include <atomic>

#include "symbolic/core/SCReadFile.h"
#include "symbolic/core/SCWriteFile.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/RVScalarPlusCount.h"

namespace {

const RVScalarPlusCount& Counter(const SymScalar& c) { return static_cast<const RVScalarPlusCount&>(*c); }

// The one place where lists meet vectors and points: the geometric values
// register these. Until they do, a vector or point converts to an empty list
// and two or more elements to the empty expression.
std::atomic<SymScalarList::VectorMaker> vectorMaker{nullptr};
std::atomic<SymScalarList::VectorSplitter> vectorSplitter{nullptr};

}  // namespace

SymScalarList::SymScalarList(const SymExpression& expression)
{
    const int kind = expression.GetKind();
    if (kind == SymExpressionKind::Scalar) {
        AppendCopy(expression.AsSymScalar());
    } else if (kind == SymExpressionKind::Vector || kind == SymExpressionKind::Point) {
        if (VectorSplitter splitter = vectorSplitter.load()) {
            SymScalar x;
            SymScalar y;
            splitter(*expression.GetObject(), x, y);
            AppendCopy(x);
            AppendCopy(y);
        }
    }
    First();
}

SymExpression SymScalarList::ToExpression()
{
    const SymScalar* first = First();
    if (first == nullptr)
        return SymExpression();
    const SymScalar* second = Next();
    SymExpression result;
    if (second == nullptr) {
        result = SymExpression(*first);
    } else if (VectorMaker maker = vectorMaker.load()) {
        result = SymExpression(maker(*first, *second));
    }
    First();
    return result;
}

void SymScalarList::RegisterVectorConversions(VectorMaker maker, VectorSplitter splitter)
{
    vectorMaker.store(maker);
    vectorSplitter.store(splitter);
}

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

// The symbolic parts of points, circles and line-like objects.
#include "engine/symobjects/SymObjectParts.h"

SymPoint SymGBasicLine::SegmentPointAt(const SymVector& p, const SymVector& q, const SymScalar& t)
{
    const SymVector tp = ScalarTimesVector(t, p);
    const SymVector tq = ScalarTimesVector(t, q);
    const SymVector sum = SymVector::Sum(tq, p);
    return SymPoint(SymVector::Difference(sum, tp));
}

#include "view/core/vxEnvelopeTraces.h"

#include <cmath>

#include "numeric/NumericTolerances.h"

std::vector<SCReal> EnvelopeTraceValues(SCReal start, SCReal end, SCReal count)
{
    std::vector<SCReal> values;
    if (!IsFiniteNumber(start) || !IsFiniteNumber(end) || !IsFiniteNumber(count) || !(count.value >= 1))
        return values;
    if (SCRealLess(end, start))
        return values;
    const int n = static_cast<int>(std::min(std::trunc(count.value), static_cast<double>(kMaxEnvelopeTraces)));
    if (n == 1) {
        values.push_back(start);
        return values;
    }
    const SCReal step = (end - start) * (SCReal(1.0) / SCReal(n - 1));
    if (!IsFiniteNumber(step))
        return values;
    values.reserve(n);
    for (int i = 0; i < n; ++i)
        values.push_back(start + SCReal(i) * step);
    return values;
}

wxRect DoubledVisibleRect(const wxRect& visible)
{
    wxRect doubled = visible;
    doubled.Inflate(visible.width / 2, visible.height / 2);
    return doubled;
}

wxRect ClipTraceArea(const wxRect& measured, const wxRect& doubled)
{
    if (measured.width <= 0 || measured.height <= 0 || doubled.width <= 0 || doubled.height <= 0)
        return wxRect(0, 0, 0, 0);
    if (!measured.Intersects(doubled))
        return wxRect(0, 0, 0, 0);
    return measured.Intersect(doubled);
}

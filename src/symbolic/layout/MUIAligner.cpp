// Aligners and the centring helpers. Each reads its inputs before it writes,
// so the result box may be one of the inputs.
#include "symbolic/layout/MUIAligner.h"

#include <algorithm>

// The width of a is copied first because r may be a. Widths 10 and 6 with gap 2 put b 12 right of
// a and give r width 18.
void RowAligner::Align(MUIMetrics& a, MUIMetrics& b, MUIMetrics& r) const {
    const std::int32_t aWidth = a.width;
    b.xOffset = a.xOffset + parameter_ + aWidth;
    r.xOffset = 0;
    r.width = b.width + parameter_ + aWidth;
}

// Heights 5 and 7 with gap 3 put b at 8, the total at 15 and the axis at 5 + 3 / 2 = 6.
void ColumnAligner::Align(MUIMetrics& a, MUIMetrics& b, MUIMetrics& r) const {
    const std::int32_t aHeight = a.height;
    b.yOffset = a.yOffset + parameter_ + aHeight;
    r.yOffset = 0;
    r.height = b.height + parameter_ + aHeight;
    r.axis = parameter_ / 2 + aHeight;
}

// A script 8 high with shift 3 pushes a base of height 12 and axis 6 down to 5, so r has axis 11
// and height 17.
void SuperscriptAligner::Align(MUIMetrics& base, MUIMetrics& script, MUIMetrics& r) const {
    script.yOffset = 0;
    base.yOffset = script.height - parameter_;
    r.yOffset = 0;
    r.axis = base.yOffset + base.axis;
    r.height = base.yOffset + base.height;
}

void SubscriptAligner::Align(MUIMetrics& base, MUIMetrics& script, MUIMetrics& r) const {
    script.yOffset = base.height - parameter_;
    base.yOffset = 0;
    const std::int32_t axis = base.axis;
    const std::int32_t height = script.height + base.height - parameter_;
    r.yOffset = 0;
    r.axis = axis;
    r.height = height;
}

// The height of r is a bottom edge counted from 0. With a at offset 0, axis 6, height 12 and b of
// axis 9, height 20, b starts at -3 and r.height is 17; subtracting -3 gives the full 20.
void AlignOnAxis(MUIMetrics& a, MUIMetrics& b, MUIMetrics& r) {
    const std::int32_t aYOffset = a.yOffset;
    const std::int32_t aAxis = a.axis;
    const std::int32_t aBottom = a.height + a.yOffset;
    b.yOffset = aAxis - b.axis;
    r.yOffset = aYOffset;
    r.axis = aAxis;
    r.height = std::max(b.yOffset + b.height, aBottom);
}

// Only the lower box is moved: heights 5 and 10 give offset 2. On equal heights b gets offset 0.
void CenterVertically(MUIMetrics& a, MUIMetrics& b, MUIMetrics& r) {
    r.yOffset = 0;
    if (a.height < b.height) {
        a.yOffset = (b.height - a.height) / 2;
        r.height = b.height;
        r.axis = a.yOffset + a.axis;
    } else {
        b.yOffset = (a.height - b.height) / 2;
        r.height = a.height;
        r.axis = a.axis;
    }
}

void CenterHorizontally(MUIMetrics& a, MUIMetrics& b, MUIMetrics& r) {
    r.xOffset = 0;
    if (b.width < a.width) {
        b.xOffset = (a.width - b.width) / 2;
        r.width = a.width;
    } else {
        a.xOffset = (b.width - a.width) / 2;
        r.width = b.width;
    }
}

#include "view/modes/vxSelectModeHandleDrawing.h"

#include <cmath>

void DrawHandleArrow(wxDC& dc, const wxPoint& from, const wxPoint& to, int halfWidth, int length)
{
    if (from == to)
        return;
    const double dx0 = double(to.x) - from.x, dy0 = double(to.y) - from.y;
    const double norm = std::hypot(dx0, dy0);
    const double dx = dx0 / norm, dy = dy0 / norm;
    const double nx = dy, ny = -dx;
    dc.DrawLine(from, to);
    const wxPoint head[3] = {
        to,
        wxPoint(to.x + static_cast<int>(nx * halfWidth) - static_cast<int>(dx * length),
                to.y + static_cast<int>(ny * halfWidth) - static_cast<int>(dy * length)),
        wxPoint(to.x - static_cast<int>(nx * halfWidth) - static_cast<int>(dx * length),
                to.y - static_cast<int>(ny * halfWidth) - static_cast<int>(dy * length))};
    dc.DrawPolygon(3, head);
}

// Real polygons: closing, containment, extent.
#include "toolkit/wxRealPolygon.h"

#include <algorithm>

namespace {

constexpr double kContainsTolerance = 1e-10;

}  // namespace

bool wxRealPolygon::IsClosed() const
{
    return m_points.size() > 2 && m_points.back().x == m_points.front().x && m_points.back().y == m_points.front().y;
}

void wxRealPolygon::Close()
{
    if (!IsClosed() && m_points.size() > 1)
        m_points.push_back(m_points.front());
}

bool wxRealPolygon::Contains(double x, double y) const
{
    const std::size_t n = m_points.size();
    if (n < 2)
        return false;
    // Shifting the point by the tolerance lets a vertex at the same coordinate, or less than 1e-10
    // below it, count as on the greater side.
    const double tx = x - kContainsTolerance;
    const double ty = y - kContainsTolerance;
    bool inside = false;
    // Edges (p[n-2], p[0]), (p[0], p[1]), ..., (p[n-3], p[n-2]).
    const wxRealPoint* a = &m_points[n - 2];
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const wxRealPoint* b = &m_points[i];
        // Only edges whose ends lie on different sides of the level count, so a vertex shared by
        // two edges is not counted twice in passing, and the division below never has a zero
        // divisor.
        if ((a->y >= ty) != (b->y >= ty)) {
            // With both ends to the right the crossing is certain; with one, its x is computed.
            // The edge from (4, 4) to (0, 0) at y = 1 crosses at x = 1.
            const bool aRight = a->x >= tx;
            const bool bRight = b->x >= tx;
            if (aRight && bRight)
                inside = !inside;
            else if (aRight != bRight && b->x - (b->y - y) * (a->x - b->x) / (a->y - b->y) >= tx)
                inside = !inside;
        }
        a = b;
    }
    return inside;
}

wxRect2DDouble wxRealPolygon::GetBoundingBox() const
{
    if (m_points.size() < 2)
        return wxRect2DDouble(0, 0, 0, 0);
    // Starting from the first point instead of 0 keeps the origin out of the box.
    double minX = m_points.front().x, maxX = minX;
    double minY = m_points.front().y, maxY = minY;
    for (const wxRealPoint& p : m_points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return wxRect2DDouble(minX, minY, maxX - minX, maxY - minY);
}

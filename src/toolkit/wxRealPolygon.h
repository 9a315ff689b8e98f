#pragma once

// A polygon of real points for the drawing layer's polygon shapes: hit tests
// by a crossing-number test and the extent. The point list is read as closed
// (its last point a copy of the first); Close makes it so.

#include <cstddef>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/geometry.h>

class wxRealPolygon {
public:
    wxRealPolygon() = default;
    virtual ~wxRealPolygon() = default;

    void AddPoint(const wxRealPoint& point) { m_points.push_back(point); }
    // Room for count points, so that adding them allocates once.
    void Reserve(std::size_t count) { m_points.reserve(count); }
    std::size_t GetCount() const { return m_points.size(); }
    const wxRealPoint& GetPoint(std::size_t index) const { return m_points.at(index); }

    // More than two points and the last equal to the first (exactly).
    bool IsClosed() const;
    // Appends a copy of the first point unless closed or shorter than two.
    void Close();
    // Crossing-number test with a tolerance of 1e-10; the last point itself
    // is not used.
    bool Contains(double x, double y) const;
    // (min x, min y, max x - min x, max y - min y); all 0 for fewer than two points.
    wxRect2DDouble GetBoundingBox() const;

private:
    std::vector<wxRealPoint> m_points;
};

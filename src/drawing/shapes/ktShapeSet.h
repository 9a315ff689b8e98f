#pragma once

// Shapes recorded while a figure is drawn, in device pixels: they answer
// which pixel rectangle a drawn piece touches (picking), what it covers
// (extents) and how it looks when drawn again (highlights). Rectangles are
// inclusive: (x, y, w, h) covers the pixels x to x + w - 1; a width or
// height of 0 is empty. Every shape but the filled rectangle carries the
// pen width it was drawn with.
//
// A set holds its shapes by shared ownership in drawing order; copies of a
// set share the shape objects, so moving a shared shape moves it in every
// copy. GUI thread only (drawing again needs a device context).

#include <cstddef>
#include <memory>
#include <vector>

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include "toolkit/wxRealPolygon.h"

class ktDC;

class ktShapeSet {
public:
    class Shape {
    public:
        virtual ~Shape() = default;
        virtual wxRect GetBoundingRect() const = 0;
        // outlineOnly matters only to the filled circle and polygon: it asks
        // for the outline test instead of the area test.
        virtual bool Intersects(const wxRect& query, bool outlineOnly) const = 0;
        // Draws again in colour with the pen widened by extra on each side.
        virtual void Draw(ktDC& dc, wxColour colour, int extra) const = 0;
        virtual void Move(int dx, int dy) = 0;
    };

    class SolidRect : public Shape {
    public:
        explicit SolidRect(const wxRect& rect) : m_rect(rect) {}
        const wxRect& GetRect() const { return m_rect; }
        wxRect GetBoundingRect() const override { return m_rect; }
        bool Intersects(const wxRect& query, bool outlineOnly) const override;
        void Draw(ktDC& dc, wxColour colour, int extra) const override;
        void Move(int dx, int dy) override { m_rect.Offset(dx, dy); }

    private:
        wxRect m_rect;
    };

    // What segments and arcs share: two end points and a pen width.
    class EndPointShape : public Shape {
    public:
        EndPointShape(const wxPoint& p1, const wxPoint& p2, int width) : m_p1(p1), m_p2(p2), m_width(width) {}
        wxPoint GetStart() const { return m_p1; }
        wxPoint GetEnd() const { return m_p2; }
        int GetWidth() const { return m_width; }
        void Move(int dx, int dy) override;

    protected:
        wxPoint m_p1, m_p2;
        int m_width;
    };

    class Segment : public EndPointShape {
    public:
        Segment(int x1, int y1, int x2, int y2, int width) : EndPointShape({x1, y1}, {x2, y2}, width) {}
        wxRect GetBoundingRect() const override;
        bool Intersects(const wxRect& query, bool outlineOnly) const override;
        void Draw(ktDC& dc, wxColour colour, int extra) const override;
    };

    class Circle : public Shape {
    public:
        Circle(int cx, int cy, int r, int width) : m_centre(cx, cy), m_radius(r), m_width(width) {}
        wxPoint GetCentre() const { return m_centre; }
        int GetRadius() const { return m_radius; }
        int GetWidth() const { return m_width; }
        wxRect GetBoundingRect() const override;
        bool Intersects(const wxRect& query, bool outlineOnly) const override;
        void Draw(ktDC& dc, wxColour colour, int extra) const override;
        void Move(int dx, int dy) override { m_centre += wxPoint(dx, dy); }

    protected:
        wxPoint m_centre;
        int m_radius;
        int m_width;
    };

    class SolidCircle : public Circle {
    public:
        using Circle::Circle;
        bool Intersects(const wxRect& query, bool outlineOnly) const override;
        void Draw(ktDC& dc, wxColour colour, int extra) const override;
    };

    // Counter-clockwise on the screen from start to end, as the toolkit's
    // arcs run; equal ends make the whole circle.
    class Arc : public EndPointShape {
    public:
        Arc(int x1, int y1, int x2, int y2, int xc, int yc, int width)
            : EndPointShape({x1, y1}, {x2, y2}, width), m_centre(xc, yc)
        {
        }
        wxPoint GetCentre() const { return m_centre; }
        wxRect GetBoundingRect() const override;
        bool Intersects(const wxRect& query, bool outlineOnly) const override;
        void Draw(ktDC& dc, wxColour colour, int extra) const override;
        void Move(int dx, int dy) override;

    private:
        bool IsFullCircle() const { return m_p1 == m_p2; }
        int FullRadius() const;

        wxPoint m_centre;
    };

    // An arc of the ellipse inside box, angles in degrees as the toolkit's
    // elliptic arcs take them.
    class EllipticalArc : public EndPointShape {
    public:
        EllipticalArc(const wxRect& box, const wxPoint& p1, const wxPoint& p2, double startAngle, double endAngle,
                      int width)
            : EndPointShape(p1, p2, width), m_box(box), m_startAngle(startAngle), m_endAngle(endAngle)
        {
        }
        const wxRect& GetBox() const { return m_box; }
        double GetStartAngle() const { return m_startAngle; }
        double GetEndAngle() const { return m_endAngle; }
        wxRect GetBoundingRect() const override;
        bool Intersects(const wxRect& query, bool outlineOnly) const override;
        void Draw(ktDC& dc, wxColour colour, int extra) const override;
        void Move(int dx, int dy) override;

    private:
        wxRect m_box;
        double m_startAngle, m_endAngle;
    };

    // Vertices as doubles, closed on construction; the bounding rectangle
    // is fixed then and not grown by the pen.
    class Polygon : public Shape {
    public:
        Polygon(std::size_t count, const wxPoint* points, int dx, int dy, int width);
        const wxRealPolygon& GetVertices() const { return m_vertices; }
        int GetWidth() const { return m_width; }
        // The vertices the tests and drawing walk.
        virtual unsigned GetPointCount() const { return static_cast<unsigned>(m_vertices.GetCount()); }
        wxRect GetBoundingRect() const override { return m_bounds; }
        bool Intersects(const wxRect& query, bool outlineOnly) const override;
        void Draw(ktDC& dc, wxColour colour, int extra) const override;
        void Move(int dx, int dy) override;

    protected:
        bool OutlineIntersects(const wxRect& query) const;
        std::vector<wxPoint> TruncatedVertices(unsigned count) const;

        wxRealPolygon m_vertices;
        wxRect m_bounds;
        int m_width;
        unsigned m_openCount;
    };

    // Never joined from last to first.
    class PolyLine : public Polygon {
    public:
        using Polygon::Polygon;
        unsigned GetPointCount() const override { return m_openCount; }
    };

    class SolidPolygon : public Polygon {
    public:
        using Polygon::Polygon;
        bool Intersects(const wxRect& query, bool outlineOnly) const override;
        void Draw(ktDC& dc, wxColour colour, int extra) const override;
    };

    void AddSolidRect(const wxRect& rect);
    void AddSegment(int x1, int y1, int x2, int y2, int width);
    void AddCircle(int cx, int cy, int r, int width);
    void AddSolidCircle(int cx, int cy, int r, int width);
    void AddArc(int x1, int y1, int x2, int y2, int xc, int yc, int width);
    void AddEllipticalArc(int x, int y, int w, int h, int x1, int y1, int x2, int y2, double startAngle,
                          double endAngle, int width);
    void AddPolygon(std::size_t count, const wxPoint* points, int dx, int dy, int width);
    void AddPolygon(const wxPointList& points, int dx, int dy, int width);
    void AddPolyLine(std::size_t count, const wxPoint* points, int dx, int dy, int width);
    void AddPolyLine(const wxPointList& points, int dx, int dy, int width);
    void AddSolidPolygon(std::size_t count, const wxPoint* points, int dx, int dy, int width);
    void AddSolidPolygon(const wxPointList& points, int dx, int dy, int width);

    // The union of the shapes' rectangles; empty for an empty set.
    wxRect GetBoundingRect() const;
    // Whether any shape touches query, tested in drawing order.
    bool Intersects(const wxRect& query, bool outlineOnly) const;
    void Draw(ktDC& dc, wxColour colour, int extra) const;
    void Move(int dx, int dy);
    void Clear() { m_shapes.clear(); }

    bool IsEmpty() const { return m_shapes.empty(); }
    const std::vector<std::shared_ptr<Shape>>& GetShapes() const { return m_shapes; }

private:
    std::vector<std::shared_ptr<Shape>> m_shapes;
};

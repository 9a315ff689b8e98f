#pragma once

// The generators of the construction commands: intersections, midpoints,
// perpendicular bisectors, parallel and perpendicular lines, angle
// bisectors, tangents to curves and polygons, each made by the document's
// operation from the selection.

#include "view/core/vxItemGenerator.h"

class vxDrawView::IntersectionGenerator : public vxDrawView::ItemGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

class vxDrawView::MidpointGenerator : public vxDrawView::ItemGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

class vxDrawView::PerpendicularBisectorGenerator : public vxDrawView::ItemGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

// The line through the point, whichever of the two comes first.
class vxDrawView::ParallelGenerator : public vxDrawView::ItemGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

class vxDrawView::PerpendicularGenerator : public vxDrawView::ItemGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

// The free bisector nearest the last click.
class vxDrawView::AngleBisectorGenerator : public vxDrawView::ItemGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

// A single curve gets its tangent where it was last picked.
class vxDrawView::TangencyGenerator : public vxDrawView::ItemGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

// Whether the selection bounds a polygon is the document's rule.
class vxDrawView::PolygonGenerator : public vxDrawView::ItemGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

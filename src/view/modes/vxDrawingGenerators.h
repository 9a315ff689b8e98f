#pragma once

// The generators the drawing, transform and expression tools run once the
// mouse has given them their input: arcs and curve approximations of a
// traced curve, regular n-gons, the four transformations and the free and
// annotation expressions. None reads the selection; the tool fills the
// fields. Counts, angles and factors start as fresh variables, which the
// value edit opened right after lets the user replace.

#include "numeric/s_vector.h"
#include "view/core/vxItemGenerator.h"

// The fields of a traced stretch of a curve, shared by arcs and
// approximations.
struct vxTracedStretch {
    vxItemWeak curve;
    SCReal start{0.0}, end{0.0};
    bool made = false;
    // The whole circle or ellipse, traced back to the start.
    bool closed = false;
    vxItemWeak startPoint, endPoint;
};

// The arc and the curve approximation of a traced stretch.
class vxTracedStretchGenerator : public vxDrawView::ItemGenerator {
public:
    explicit vxTracedStretchGenerator(const vxTracedStretch& fields) : stretch(fields) {}
    bool EditsValue() const override { return true; }
    vxTracedStretch stretch;
};

class vxDrawView::ArcGenerator : public vxTracedStretchGenerator {
public:
    using vxTracedStretchGenerator::vxTracedStretchGenerator;
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

class vxDrawView::CurveApproximationGenerator : public vxTracedStretchGenerator {
public:
    using vxTracedStretchGenerator::vxTracedStretchGenerator;
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

class vxDrawView::NgonGenerator : public vxDrawView::ItemGenerator {
public:
    NgonGenerator(const vxItemWeak& centreItem, const vxItemWeak& vertexItem) : centre(centreItem), vertex(vertexItem)
    {
    }
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool EditsValue() const override { return true; }
    bool SolvesBeforeEdit() const override { return true; }
    bool made = false;
    vxItemWeak centre, vertex;
};

// The transformations of the listed items about or along the parameter
// item (mirror line, centre point, vector); the rotation's angle and the
// dilation's factor open for typing.
class vxTransformGenerator : public vxDrawView::ItemGenerator {
public:
    vxTransformGenerator(const vxItemWeak& defining, const vxItemWeakList& items, bool editsValue)
        : parameter(defining), targets(items), edits(editsValue)
    {
    }
    bool EditsValue() const override { return edits; }
    vxItemWeak parameter;
    vxItemWeakList targets;

private:
    bool edits;
};

class vxDrawView::ReflectionGenerator : public vxTransformGenerator {
public:
    ReflectionGenerator(const vxItemWeak& mirror, const vxItemWeakList& items)
        : vxTransformGenerator(mirror, items, false)
    {
    }
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

class vxDrawView::RotationGenerator : public vxTransformGenerator {
public:
    RotationGenerator(const vxItemWeak& centre, const vxItemWeakList& items) : vxTransformGenerator(centre, items, true)
    {
    }
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

class vxDrawView::DilationGenerator : public vxTransformGenerator {
public:
    DilationGenerator(const vxItemWeak& centre, const vxItemWeakList& items) : vxTransformGenerator(centre, items, true)
    {
    }
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

class vxDrawView::TranslationGenerator : public vxTransformGenerator {
public:
    TranslationGenerator(const vxItemWeak& vector, const vxItemWeakList& items)
        : vxTransformGenerator(vector, items, false)
    {
    }
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

// A free expression showing 0, or an empty expression annotation, at the
// logical click position, opened for typing.
class vxExpressionPlacementGenerator : public vxDrawView::ItemGenerator {
public:
    vxExpressionPlacementGenerator(const s_point& at, int noSymbolic) : position(at), noSymbolicResult(noSymbolic) {}
    bool EditsValue() const override { return true; }
    bool NeedsSymbolicResult() const override { return noSymbolicResult == 0; }
    s_point position;
    int noSymbolicResult;
};

class vxDrawView::ExpressionGenerator : public vxExpressionPlacementGenerator {
public:
    using vxExpressionPlacementGenerator::vxExpressionPlacementGenerator;
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

class vxDrawView::ExpressionAnnotationGenerator : public vxExpressionPlacementGenerator {
public:
    using vxExpressionPlacementGenerator::vxExpressionPlacementGenerator;
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

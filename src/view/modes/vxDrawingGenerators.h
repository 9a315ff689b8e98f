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

class vxDrawView::ArcGenerator : public vxDrawView::ItemGenerator {
public:
    explicit ArcGenerator(const vxTracedStretch& fields) : stretch(fields) {}
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool EditsValue() const override { return true; }
    vxTracedStretch stretch;
};

class vxDrawView::CurveApproximationGenerator : public vxDrawView::ItemGenerator {
public:
    explicit CurveApproximationGenerator(const vxTracedStretch& fields) : stretch(fields) {}
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool EditsValue() const override { return true; }
    vxTracedStretch stretch;
};

class vxDrawView::NgonGenerator : public vxDrawView::ItemGenerator {
public:
    NgonGenerator(const vxItemWeak& centreItem, const vxItemWeak& vertexItem) : centre(centreItem), vertex(vertexItem)
    {
    }
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool EditsValue() const override { return true; }
    bool made = false;
    vxItemWeak centre, vertex;
};

// The transformations of the listed items about or along the parameter
// item (mirror line, centre point, vector).
class vxDrawView::ReflectionGenerator : public vxDrawView::ItemGenerator {
public:
    ReflectionGenerator(const vxItemWeak& mirror, const vxItemWeakList& items) : parameter(mirror), targets(items) {}
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    vxItemWeak parameter;
    vxItemWeakList targets;
};

class vxDrawView::RotationGenerator : public vxDrawView::ItemGenerator {
public:
    RotationGenerator(const vxItemWeak& centre, const vxItemWeakList& items) : parameter(centre), targets(items) {}
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool EditsValue() const override { return true; }
    vxItemWeak parameter;
    vxItemWeakList targets;
};

class vxDrawView::DilationGenerator : public vxDrawView::ItemGenerator {
public:
    DilationGenerator(const vxItemWeak& centre, const vxItemWeakList& items) : parameter(centre), targets(items) {}
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool EditsValue() const override { return true; }
    vxItemWeak parameter;
    vxItemWeakList targets;
};

class vxDrawView::TranslationGenerator : public vxDrawView::ItemGenerator {
public:
    TranslationGenerator(const vxItemWeak& vector, const vxItemWeakList& items) : parameter(vector), targets(items) {}
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    vxItemWeak parameter;
    vxItemWeakList targets;
};

// A free expression showing 0 at the logical click position, opened for
// typing.
class vxDrawView::ExpressionGenerator : public vxDrawView::ItemGenerator {
public:
    ExpressionGenerator(const s_point& at, int noSymbolic) : position(at), noSymbolicResult(noSymbolic) {}
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool EditsValue() const override { return true; }
    bool NeedsSymbolicResult() const override { return noSymbolicResult == 0; }
    s_point position;
    int noSymbolicResult;
};

class vxDrawView::ExpressionAnnotationGenerator : public vxDrawView::ItemGenerator {
public:
    ExpressionAnnotationGenerator(const s_point& at, int noSymbolic) : position(at), noSymbolicResult(noSymbolic) {}
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool EditsValue() const override { return true; }
    bool NeedsSymbolicResult() const override { return noSymbolicResult == 0; }
    s_point position;
    int noSymbolicResult;
};

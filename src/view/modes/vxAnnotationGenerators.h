#pragma once

// The generators of the annotation commands: marks that fix nothing. An
// annotation that shows a value shows the name of a fresh variable, which
// the user types over right away.

#include <cstdint>

#include "view/modes/vxConstraintGenerators.h"
#include "view/modes/vxGeneratorFamilies.h"

class vxDrawView::AngleAnnotationGenerator : public vxDrawView::AngleGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool EditsValue() const override { return true; }
};

// The angle's arc without a name.
class vxDrawView::AngleCongruenceAnnotationGenerator : public vxDrawView::ItemGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

class vxDrawView::CircleRadiusAnnotationGenerator : public vxDrawView::ItemGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool EditsValue() const override { return true; }
};

class vxDrawView::CoordinateAnnotationGenerator : public vxDrawView::CoordinateConstraintGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

class vxDrawView::DirectionAnnotationGenerator : public vxDrawView::DirectionGenerator {
public:
    explicit DirectionAnnotationGenerator(std::int32_t direction) : DirectionGenerator(direction) {}
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool EditsValue() const override { return true; }
};

class vxDrawView::DistanceAnnotationGenerator : public vxDrawView::DistanceGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool EditsValue() const override { return true; }
};

class vxDrawView::VectorCoefficientAnnotationGenerator : public vxDrawView::ItemGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool EditsValue() const override { return true; }
};

// One mark on each selected segment; the result is the last one.
class vxDrawView::CongruenceAnnotationGenerator : public vxDrawView::ItemGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

// One mark on each selected straight object; the result is the last one.
class vxDrawView::ParallelAnnotationGenerator : public vxDrawView::ItemGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

class vxDrawView::PerpendicularAnnotationGenerator : public vxDrawView::ItemGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

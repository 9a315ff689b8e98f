#pragma once

// The generators of the constraint commands. A value constraint starts from
// a fresh variable (or a pair of them, or an equation with free
// coefficients) that the user then types over; a relation constraint
// carries no value.

#include <cstdint>

#include "view/modes/vxGeneratorFamilies.h"

class vxDrawView::AngleConstraintGenerator : public vxDrawView::AngleGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool EditsValue() const override { return true; }
};

class vxDrawView::CircleRadiusConstraintGenerator : public vxDrawView::ItemGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool EditsValue() const override { return true; }
};

// Two or three segments or vectors in one class of equal lengths.
class vxDrawView::CongruenceConstraintGenerator : public vxDrawView::ItemGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

class vxDrawView::CoordinateConstraintGenerator : public vxDrawView::CoordinateGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool EditsValue() const override { return true; }
};

class vxDrawView::DirectionConstraintGenerator : public vxDrawView::DirectionGenerator {
public:
    explicit DirectionConstraintGenerator(std::int32_t direction) : DirectionGenerator(direction) {}
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool EditsValue() const override { return true; }
};

class vxDrawView::DistanceConstraintGenerator : public vxDrawView::DistanceGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool EditsValue() const override { return true; }
};

class vxDrawView::EquationConstraintGenerator : public vxDrawView::ItemGenerator {
public:
    explicit EquationConstraintGenerator(std::int32_t implicit) : implicit(implicit) {}
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool EditsValue() const override { return true; }

    // 1 the implicit equation (the only form the command asks for).
    std::int32_t implicit = 1;
};

class vxDrawView::IncidenceConstraintGenerator : public vxDrawView::ItemGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

class vxDrawView::ParallelConstraintGenerator : public vxDrawView::ItemGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

class vxDrawView::PerpendicularConstraintGenerator : public vxDrawView::ItemGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

// The point fixed on the other item at a ratio.
class vxDrawView::PointProportionalGenerator : public vxDrawView::ItemGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    void PlaceNewItem(vxDrawView& view, const vxItemWeak& item) override;
    bool EditsValue() const override { return true; }
};

// A straight object with a circle or conic, or two circles.
class vxDrawView::TangencyConstraintGenerator : public vxDrawView::ItemGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

class vxDrawView::VectorCoefficientConstraintGenerator : public vxDrawView::ItemGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool EditsValue() const override { return true; }
};

#pragma once

// The generators of the calculation and mechanics measurement commands: one
// measurement of the selection, real (a number) or symbolic (exact). The
// document answers an equivalent measurement already there instead.

#include <cstdint>

#include "view/modes/vxGeneratorFamilies.h"

class vxDrawView::AngleMeasureGenerator : public vxDrawView::AngleGenerator {
public:
    explicit AngleMeasureGenerator(std::int32_t real) : real(real) {}
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool NeedsSymbolicResult() const override { return true; }

    std::int32_t real = 0;
};

class vxDrawView::AreaMeasureGenerator : public vxDrawView::ItemGenerator {
public:
    explicit AreaMeasureGenerator(std::int32_t real) : real(real) {}
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool NeedsSymbolicResult() const override { return true; }

    std::int32_t real = 0;
};

class vxDrawView::PerimeterMeasureGenerator : public vxDrawView::ItemGenerator {
public:
    explicit PerimeterMeasureGenerator(std::int32_t real) : real(real) {}
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool NeedsSymbolicResult() const override { return true; }

    std::int32_t real = 0;
};

class vxDrawView::CircleRadiusMeasureGenerator : public vxDrawView::ItemGenerator {
public:
    explicit CircleRadiusMeasureGenerator(std::int32_t real) : real(real) {}
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool NeedsSymbolicResult() const override { return real == 0; }

    std::int32_t real = 0;
};

class vxDrawView::CoordinateMeasureGenerator : public vxDrawView::CoordinateGenerator {
public:
    explicit CoordinateMeasureGenerator(std::int32_t real) : real(real) {}
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool NeedsSymbolicResult() const override { return real == 0; }

    std::int32_t real = 0;
};

class vxDrawView::VectorCoefficientMeasureGenerator : public vxDrawView::CoordinateGenerator {
public:
    explicit VectorCoefficientMeasureGenerator(std::int32_t real) : real(real) {}
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool NeedsSymbolicResult() const override { return real == 0; }

    std::int32_t real = 0;
};

class vxDrawView::DirectionMeasureGenerator : public vxDrawView::DirectionGenerator {
public:
    DirectionMeasureGenerator(std::int32_t direction, std::int32_t real) : DirectionGenerator(direction), real(real)
    {
    }
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool NeedsSymbolicResult() const override { return real == 0; }

    std::int32_t real = 0;
};

// Between two straight objects, a point and a straight object or two points,
// else along one arc (whose length is always evaluated exactly at once).
class vxDrawView::DistanceMeasureGenerator : public vxDrawView::DistanceGenerator {
public:
    explicit DistanceMeasureGenerator(std::int32_t real) : real(real) {}
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool NeedsSymbolicResult() const override { return real == 0 || symbolicAlso != 0; }

    std::int32_t real = 0;
    std::uint8_t symbolicAlso = 0;
};

class vxDrawView::EquationMeasureGenerator : public vxDrawView::ItemGenerator {
public:
    EquationMeasureGenerator(std::int32_t implicit, std::int32_t real) : implicit(implicit), real(real) {}
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool NeedsSymbolicResult() const override { return true; }
    void PlaceNewItem(vxDrawView& view, const vxItemWeak& item) override;

    // 1 the implicit equation, 0 the parametric one.
    std::int32_t implicit = 1;
    std::int32_t real = 0;
};

class vxDrawView::PinReactionMeasureGenerator : public vxDrawView::ItemGenerator {
public:
    explicit PinReactionMeasureGenerator(std::int32_t real) : real(real) {}
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool NeedsSymbolicResult() const override { return true; }
    void PlaceNewItem(vxDrawView& view, const vxItemWeak& item) override;

    std::int32_t real = 0;
};

class vxDrawView::ReactionForceMeasureGenerator : public vxDrawView::ItemGenerator {
public:
    explicit ReactionForceMeasureGenerator(std::int32_t real) : real(real) {}
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool NeedsSymbolicResult() const override { return true; }

    std::int32_t real = 0;
};

class vxDrawView::ResultantAccelerationGenerator : public vxDrawView::ItemGenerator {
public:
    explicit ResultantAccelerationGenerator(std::int32_t real) : real(real) {}
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool NeedsSymbolicResult() const override { return true; }

    std::int32_t real = 0;
};

class vxDrawView::VelocityAccelerationMeasureGenerator : public vxDrawView::ItemGenerator {
public:
    explicit VelocityAccelerationMeasureGenerator(std::int32_t real) : real(real) {}
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool NeedsSymbolicResult() const override { return true; }
    void PlaceNewItem(vxDrawView& view, const vxItemWeak& item) override;

    std::int32_t real = 0;
};

// Direction items: how a line is inclined, either its slope (rise over run,
// kind 0) or its direction, the angle from the x-axis (kind 1, an angle
// value). The mark is drawn between the line and a horizontal through a
// vertex that slides along the line.
#pragma once

#include "items/vxAngle.h"

class vxLineAngleAttachment;

// The vertex of a direction mark and its two sides.
struct vxDirectionFrame {
    s_point vertex{0.0, 0.0};
    s_vector lineSide{0.0, 0.0};
    s_vector horizontalSide{1.0, 0.0};
};

class vxDirection : public vxMarkedValueItem {
public:
    static constexpr std::int32_t kSlope = 0;
    static constexpr std::int32_t kDirection = 1;

    vxDirection(const vxItemWeak& line, std::int32_t kind);

    wxString GetTypeName() const override;
    int GetValueEdgeType() const override;
    // Directions are angles; slopes are never converted to degrees.
    bool IsAngleValue() const override { return kind_ != kSlope; }
    SCReal ComputeRealValue() const override;
    bool MeasureSymbolic(FigureEngine& engine, vxValue& out) override;
    // Only a drag of this item alone: the selected mark moves the label, a
    // label selected alone slides the vertex along the line.
    void MoveFromTo(const s_point& from, const s_point& to, int mode) override;
    void OnAttachmentEvent(int mode) override;

    std::int32_t GetDirectionKind() const noexcept { return kind_; }
    SCGObject GetLineObject() const;
    bool IsDirectionOf(const SCGObject& object) const;
    // Slope d.y / d.x (infinite for a vertical line) or direction angle in
    // [0, 2pi); false when parent 0 is no line.
    bool GetRealDirection(SCReal& out) const;
    SCReal GetOffsetAlongLine() const;
    void SetOffsetAlongLine(SCReal offset);
    // Slides the vertex to the foot of the point on the line.
    void PlaceVertexAt(const s_point& point);
    bool GetDirectionFrame(vxDirectionFrame& out) const;
    // The frame as the legs an image draws: the horizontal side first.
    bool GetLegs(AngleLegs& out) const;

private:
    vxLineAngleAttachment* LineBehavior() const;

    std::int32_t kind_;
};

class vxDirectionAnnotation : public vxAnnotationOf<vxDirection> {
public:
    vxDirectionAnnotation(const vxItemWeak& line, std::int32_t kind, const MUIObjectHandle& annotation)
        : vxAnnotationOf(annotation, line, kind)
    {
    }
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
};

class vxDirectionConstraint : public vxConstraintOf<vxDirection> {
public:
    vxDirectionConstraint(const SCGObject& edge, const vxItemWeak& line, std::int32_t kind,
                          const vxValue& value = vxValue())
        : vxConstraintOf(line, kind)
    {
        Initialise(edge, value);
    }
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
};

class vxDirectionMeasure : public vxMeasureOf<vxDirection> {
public:
    vxDirectionMeasure(const ManagerShared& manager, const HandlerShared& handler, const vxResultSettings& settings,
                       const vxItemWeak& line, std::int32_t kind, int valueMode, const vxValue& initial = vxValue())
        : vxMeasureOf(manager, handler, settings, valueMode, initial, line, kind)
    {
    }
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    bool UpdateSymbolicDirection(FigureEngine& engine) { return UpdateSymbolicResult(engine); }
};

// Direction and slope items.
#include "items/vxDirection.h"

#include <wx/intl.h>

#include "document/vxLine.h"

// Measures how the line held as parent 0 is inclined, as a number from its real coordinates or as
// an expression from the engine, and places the mark that shows it. The kind fixed at construction
// picks slope or angle in both measurements. The vertex position lives in the attachment created
// here, so the placement methods reach it through LineBehavior and do nothing, or report zero or
// false, when the behaviour is of another type.
vxDirection::vxDirection(const vxItemWeak& line, std::int32_t kind) : kind_(kind)
{
    SetParent(line, 0);
    SetBehavior(std::make_shared<vxLineAngleAttachment>(kind == kSlope ? 1 : 0));
    valueMode_ = 1;
}

wxString vxDirection::GetTypeName() const
{
    return kind_ == kSlope ? wxGetTranslation("slope") : wxGetTranslation("direction");
}

int vxDirection::GetValueEdgeType() const { return GType::Direction; }

vxLineAngleAttachment* vxDirection::LineBehavior() const
{
    return dynamic_cast<vxLineAngleAttachment*>(GetBehavior().get());
}

SCReal vxDirection::ComputeRealValue() const
{
    // This zero stands when there is no line, because GetRealDirection then leaves its argument
    // untouched.
    SCReal value(0.0);
    GetRealDirection(value);
    return value;
}

bool vxDirection::GetRealDirection(SCReal& out) const
{
    const vxLockedItem<vxLine> line(GetParent(0));
    if (!line)
        return false;
    const s_vector d = line->GetDirection();
    // The slope ignores the line's sense but the angle does not: (1, 1) and (-1, -1) both have
    // slope 1, while their angles are pi/4 and 5pi/4.
    out = kind_ == kSlope ? SCRealDivide(d.y, d.x) : s_vector::GetAngle(d);
    return true;
}

bool vxDirection::MeasureSymbolic(FigureEngine& engine, vxValue& out)
{
    const SCGObject line = GetLineObject();
    if (line.Get() == nullptr)
        return false;
    // The flag given to ScalarValue agrees with IsAngleValue: false for a slope, true for a
    // direction.
    out = kind_ == kSlope ? ScalarValue(engine.MeasureSlope(line), false)
                          : ScalarValue(engine.MeasureDirection(line, false), true);
    return true;
}

void vxDirection::MoveFromTo(const s_point& from, const s_point& to, int mode)
{
    // MoveMark runs only in mode 1 and goes first; the vertex slides only if it returns false.
    if (mode != 1 || MoveMark(from, to) || !labelSelected_)
        return;
    if (vxLineAngleAttachment* behavior = LineBehavior())
        behavior->SlideAlongLine(*this, to - from);
}

void vxDirection::OnAttachmentEvent(int mode)
{
    if (mode == 1 && IsMarkSelected())
        vxMarkedValueItem::OnAttachmentEvent(mode);
}

SCGObject vxDirection::GetLineObject() const
{
    const vxItemShared line = GetParent(0).lock();
    return line ? line->GetEngineObject() : SCGObject();
}

bool vxDirection::IsDirectionOf(const SCGObject& object) const
{
    const SCGObject line = GetLineObject();
    // Without the null test, a vanished line would match an empty object.
    return line.Get() != nullptr && line.Get() == object.Get();
}

SCReal vxDirection::GetOffsetAlongLine() const
{
    const vxLineAngleAttachment* behavior = LineBehavior();
    return behavior != nullptr ? behavior->offsetAlongLine : SCReal(0.0);
}

void vxDirection::SetOffsetAlongLine(SCReal offset)
{
    if (vxLineAngleAttachment* behavior = LineBehavior())
        behavior->offsetAlongLine = offset;
}

void vxDirection::PlaceVertexAt(const s_point& point)
{
    vxLineAngleAttachment* behavior = LineBehavior();
    vxAngleGeometry g;
    // SlideAlongLine takes a displacement: vertex (2, 0) and point (5, 3) pass (3, 3).
    if (behavior != nullptr && behavior->GetAngleGeometry(*this, g))
        behavior->SlideAlongLine(*this, point - g.vertex);
}

bool vxDirection::GetDirectionFrame(vxDirectionFrame& out) const
{
    vxLineAngleAttachment* behavior = LineBehavior();
    vxAngleGeometry g;
    if (behavior == nullptr || !behavior->GetAngleGeometry(const_cast<vxDirection&>(*this), g))
        return false;
    out.vertex = g.vertex;
    out.lineSide = behavior->notReflex ? g.secondRay : g.firstRay;
    out.horizontalSide = s_vector(1.0, 0.0);
    return true;
}

bool vxDirection::GetLegs(AngleLegs& out) const
{
    vxDirectionFrame frame;
    if (!GetDirectionFrame(frame))
        return false;
    out.first = frame.horizontalSide;
    out.second = frame.lineSide;
    out.vertex = frame.vertex;
    return true;
}

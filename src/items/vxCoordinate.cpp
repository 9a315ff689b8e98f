// Coordinate items.
#include "items/vxCoordinate.h"

#include <wx/intl.h>

#include "engine/graph/CoordinateEdges.h"
#include "items/vxAttachedItemBehavior.h"
#include "items/vxPoint.h"

namespace {

// Packs both components into one point expression, so that edge, real and measured values all have
// the same form.
vxValue PointValue(const SymScalar& x, const SymScalar& y)
{
    return vxValue::ConstructExpression(SymExpression(SymPoint(x, y)), 0);
}

} // namespace

vxCoordinate::vxCoordinate(const vxItemWeak& point)
{
    SetParent(point, 0);
    SetBehavior(std::make_shared<vxPointAttachment>());
}

wxString vxCoordinate::GetTypeName() const { return wxGetTranslation("coordinate"); }

int vxCoordinate::GetValueEdgeType() const { return GType::Coordinates; }

// An edge that is no coordinates edge gives a default value instead of failing.
vxValue vxCoordinate::ReadEdgeValue(const SCGObject& edge) const
{
    const auto* coordinates = dynamic_cast<const SymCoordinates*>(edge.Get());
    if (coordinates == nullptr)
        return vxValue();
    return PointValue(coordinates->GetComponent(0), coordinates->GetComponent(1));
}

vxValue vxCoordinate::RealModeValue() const
{
    s_point p(0.0, 0.0);
    // The position is read again on each call, so the value follows the point as it moves.
    if (const std::shared_ptr<vxPoint> point = GetPointItem())
        p = point->GetPosition();
    return PointValue(SymScalar::ConstructReal(p.x), SymScalar::ConstructReal(p.y));
}

// Asks the engine for both components at once and writes out only on success.
bool vxCoordinate::MeasureSymbolic(FigureEngine& engine, vxValue& out)
{
    const SCGObject object = GetPointObject();
    if (object.Get() == nullptr)
        return false;
    SymScalar x, y;
    engine.MeasureCoordinates(object, x, y);
    out = PointValue(x, y);
    return true;
}

// Takes the engine object of whatever item parent 0 is, without asking that it be a vxPoint,
// unlike GetPointItem.
SCGObject vxCoordinate::GetPointObject() const
{
    const vxItemShared point = GetParent(0).lock();
    return point ? point->GetEngineObject() : SCGObject();
}

// Null both when the parent has gone and when it is another kind of item; callers treat the two
// alike.
std::shared_ptr<vxPoint> vxCoordinate::GetPointItem() const
{
    return std::dynamic_pointer_cast<vxPoint>(GetParent(0).lock());
}

SCReal vxCoordinate::GetParentPointSize() const
{
    const std::shared_ptr<vxPoint> point = GetPointItem();
    // The size depends on the point's display kind as well as on its properties.
    return point ? SCReal(point->GetDisplayProperties().GetPointSize(point->GetDisplayKind())) : SCReal(0.0);
}

// Compares engine objects, not locations, so two distinct points at the same place are not
// confused.
bool vxCoordinate::IsCoordinateOf(const SCGObject& object) const
{
    const std::shared_ptr<vxPoint> point = GetPointItem();
    return point && point->GetEngineObject().Get() == object.Get();
}

std::uint64_t vxCoordinate::FamilyAddedProperties() const
{
    return vxPropertyBit(vxDisplayProperties::kDecimalDigitsBit);
}

std::uint64_t vxCoordinate::FamilyRemovedProperties() const
{
    // The bits are joined into one mask; a further property to take away is or-ed in here.
    return vxPropertyBit(vxDisplayProperties::kLineColourBit) | vxPropertyBit(vxDisplayProperties::kLineStyleBit) |
           vxPropertyBit(vxDisplayProperties::kLineWidthBit);
}

// Circle radius items.
#include "items/vxCircleRadius.h"

#include <wx/intl.h>

#include "items/vxAttachedItemBehavior.h"

vxCircleRadius::vxCircleRadius(const vxItemWeak& circle)
{
    SetParent(circle, 0);
    SetBehavior(std::make_shared<vxCircleCenterRadiusAttachment>());
}

wxString vxCircleRadius::GetTypeName() const { return wxGetTranslation("circle radius"); }

int vxCircleRadius::GetValueEdgeType() const { return GType::Radius; }

SCReal vxCircleRadius::ComputeRealValue() const
{
    auto& self = const_cast<vxCircleRadius&>(*this);
    // The length of the vector between the two points: (1, 1) and (4, 5) give 5.
    return s_vector(self.GetCentreRadiusParentPoint(0) - self.GetCentreRadiusParentPoint(1)).Length();
}

bool vxCircleRadius::MeasureSymbolic(FigureEngine& engine, vxValue& out)
{
    // The parent is held weakly, so the lock keeps the circle alive during the call. A circle that
    // has gone, or one without an engine object, gives false and leaves out unchanged.
    const vxItemShared circle = GetParent(0).lock();
    const SCGObject object = circle ? circle->GetEngineObject() : SCGObject();
    if (object.Get() == nullptr)
        return false;
    out = ScalarValue(engine.MeasureRadius(object), false);
    return true;
}

bool vxCircleRadius::IsRadiusOf(const SCGObject& object) const
{
    const vxItemShared circle = GetParent(0).lock();
    // Without the null test, an empty handle would match a circle that has no engine object.
    return object.Get() != nullptr && circle && circle->GetEngineObject().Get() == object.Get();
}

// Distance items.
#include "items/vxDistance.h"

#include <wx/intl.h>

#include "items/vxTwoPointAttachment.h"

namespace {

// Parent index's engine object; empty when the parent has gone.
SCGObject ParentObject(const vxAttachedItem& item, int index)
{
    // Parents are held weakly, so the lock keeps this one alive while its engine object is read.
    const vxItemShared parent = item.GetParent(index).lock();
    return parent ? parent->GetEngineObject() : SCGObject();
}

} // namespace

vxDistance::vxDistance(const vxItemWeak& first, const vxItemWeak& second)
{
    SetParent(first, 0);
    SetParent(second, 1);
    SetBehavior(MakeTwoParentBehavior(first, second));
}

wxString vxDistance::GetTypeName() const { return wxGetTranslation("distance"); }

int vxDistance::GetValueEdgeType() const { return GType::Distance; }

s_point vxDistance::GetEndPoint(int index) const
{
    s_point out(0.0, 0.0);
    // Without a two-point attachment both ends stay at the origin, and ComputeRealValue then gives
    // 0. The const_cast is needed because the attachment takes a non-const item.
    if (auto* behavior = dynamic_cast<vxTwoPointAttachment*>(GetBehavior().get()))
        behavior->GetParentPoint(const_cast<vxDistance&>(*this), out, index);
    return out;
}

SCReal vxDistance::ComputeRealValue() const { return s_vector(GetEndPoint(0) - GetEndPoint(1)).Length(); }

bool vxDistance::MeasureSymbolic(FigureEngine& engine, vxValue& out)
{
    const SCGObject a = ParentObject(*this, 0), b = ParentObject(*this, 1);
    // Both objects are checked before the engine is asked, and out stays unchanged on failure.
    if (a.Get() == nullptr || b.Get() == nullptr)
        return false;
    out = ScalarValue(engine.MeasureDistance(a, b), false);
    return true;
}

bool vxDistance::ConnectsObjects(const SCGObject& a, const SCGObject& b) const
{
    // The parents go in as the first pair because IsSameObjectPair rejects empties only there; a
    // distance that lost a parent thus matches nothing, not even two empty objects.
    return IsSameObjectPair(ParentObject(*this, 0), ParentObject(*this, 1), a, b);
}

vxDistanceConstraint::vxDistanceConstraint(const SCGObject& edge, const vxItemWeak& first, const vxItemWeak& second,
                                           const vxValue& value)
    : vxConstraintOf(first, second)
{
    Initialise(edge, value);
}

void vxDistanceConstraint::GetCurrentResult(vxResult& out) const
{
    out = vxResult::ConstructValue(GetValue(), vxResultComplete);
}

bool vxDistanceConstraint::IsDimensionConstraint() const
{
    const auto* e = dynamic_cast<const edge*>(edge_.Get());
    // With no edge, or an edge of another type, the constraint counts as a dimension.
    if (e == nullptr || edge_->GetTypeId() != GType::Distance)
        return true;
    // One straight end is still a dimension: point to line gives true, line to line false.
    return !(IsStraightObject(e->end1) && IsStraightObject(e->end2));
}

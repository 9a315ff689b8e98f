// Proportional points: a point fixed on an object (a segment, line, circle,
// conic, graph or curve) at a proportion along it, shown as a dimension-like
// marker with the proportion as its label. The engine object is the
// proportional-point edge, or the animation edge that runs a point along a
// curve; the two engine objects it joins and the value are kept. The label is
// placed by a vxPointProportionalAttachment. GUI thread only.
#pragma once

#include "document/vxValue.h"
#include "items/vxAttachedItem.h"

class vxPointProportional : public vxAttachedItem {
public:
    vxPointProportional(const SCGObject& edge, const vxItemWeak& point, const SCGObject& pointObject,
                        const SCGObject& baseObject, const vxValue& value = vxValue());

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 3; }
    void GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const override;
    int GetCategory() const override { return 7; }
    int GetConstraintClass() const override { return 2; }
    bool CanConvertToMeasurement() const override { return false; }
    int GetValueType() const override { return valueMode_; }
    wxString GetTypeName() const override;
    // A proportional-point or animation edge is stored and its value read;
    // anything else is ignored. True in every case.
    bool AttachEngineObject(const SCGObject& object) override;
    SCGObject GetEngineObject() const override { return edge_; }
    // The point object's position; the origin when it is no engine point.
    bool GetPosition(s_point& out) const override;

    // The value as a complete result.
    vxResult GetValueResult() const;
    std::u16string GetValueText() const;
    const vxValue& GetValue() const { return value_; }
    // Both handles are the item's.
    bool IsBuiltOn(const SCGObject& pointObject, const SCGObject& baseObject) const;
    SCGObject GetPointObject() const { return pointObject_; }
    SCGObject GetBaseObject() const { return baseObject_; }
    void SetMarkerSize(SCReal size);

    // ---- marker geometry, from the base object's current shape ----
    s_point GetStartPoint() const;
    s_point GetEndPoint() const;
    // The unit direction the marker stands off the object at the point.
    s_vector GetMarkerDirection() const;
    // The object's unit normal at the start point.
    s_vector GetNormalDirection() const;

private:
    SCGObject pointObject_;
    SCGObject baseObject_;
    vxValue value_;
    SCGObject edge_;
    int valueMode_ = 0;
};

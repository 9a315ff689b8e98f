// STAND-IN: the point item, the least the document needs until the real item
// classes land: an engine point, its category and its name.
#pragma once

#include "document/vxItem.h"

class vxPoint : public vxItem {
public:
    explicit vxPoint(const SCGObject& point) : point_(point) {}

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 0; }
    int GetCategory() const override { return 1; }
    wxString GetTypeName() const override;
    SCGObject GetEngineObject() const override { return point_; }
    bool AttachEngineObject(const SCGObject& object) override;
    bool GetPosition(s_point& position) const override;

    // The point's numeric position (the origin when it has none).
    static s_point GetPosition(const vxItem& item);

private:
    SCGObject point_;
};

// STAND-IN: the segment item, the least the document needs until the real
// item classes land: an engine segment, its category, its name and its ends.
#pragma once

#include "document/vxLine.h"

class vxLineSegment : public vxLine {
public:
    explicit vxLineSegment(const SCGObject& segment) : segment_(segment) {}

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 1; }
    int GetCategory() const override { return 6; }
    wxString GetTypeName() const override;
    SCGObject GetEngineObject() const override { return segment_; }
    bool AttachEngineObject(const SCGObject& object) override;
    bool GetPosition(s_point& position) const override;
    SCGObject GetFirstVertex() const override;
    SCGObject GetSecondVertex() const override;

private:
    SCGObject segment_;
};

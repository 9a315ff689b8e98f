// The item of a free or constructed point: it holds the engine's point object
// and reads the point's current numeric location at every query, so it
// follows every re-solve without being told.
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
    // Takes an engine point; refuses other kinds.
    bool AttachEngineObject(const SCGObject& object) override;
    // False (out unchanged) without an engine object.
    bool GetPosition(s_point& position) const override;
    // Another point item at exactly the same location (no tolerance); never
    // the item itself nor an item of another kind.
    bool IsSameAs(const vxItemWeak& other) const override;

    // The location, or the origin without an engine object.
    s_point GetPosition() const;
    // Whether this point sits exactly where the engine point does (each the
    // origin when absent).
    bool IsAtSamePosition(const SCGObject& object) const;

private:
    SCGObject point_;
};

// Segments and vectors: straight items between two engine points. Their ends
// are the engine segment's (or vector's) end vertices, read at each query.
#pragma once

#include "document/vxLine.h"

class vxLineSegment : public vxLine {
public:
    explicit vxLineSegment(const SCGObject& segment) : vxLine(segment) {}

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
    // Takes an engine object of the item's kind; refuses others.
    bool AttachEngineObject(const SCGObject& object) override;
    SCGObject GetFirstVertex() const override;
    SCGObject GetSecondVertex() const override;

    // Whether the ends are the engine points a and b, in either order.
    bool HasEndPoints(const SCGObject& a, const SCGObject& b) const;
    // Whether the other item's engine segment has the same two ends.
    bool HasSameEndPointsAs(const vxItem& item) const;

protected:
    // The engine kind the item stands on: 11 segment, 14 vector.
    virtual int EngineType() const;
};

class vxVector : public vxLineSegment {
public:
    explicit vxVector(const SCGObject& vector) : vxLineSegment(vector) {}

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 32; }
    wxString GetTypeName() const override;

protected:
    int EngineType() const override;
};

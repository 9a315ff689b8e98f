// Perpendicular items: a constraint that keeps two lines perpendicular (the
// engine's right-angle edge between them) and an annotation that only marks
// them so. Both relate two line items, held weakly.
#pragma once

#include "document/vxItem.h"
#include "engine/facade/ktAngleQuadrant.h"
#include "items/vxValueItem.h"

class vxLine;

class vxPerpendicular : public vxItem {
public:
    // The first line, then the second.
    void GetParents(vxItemWeakList& parents) const override { parents = {first_, second_}; }
    bool HasMissingParent() const override { return first_.expired() || second_.expired(); }

    vxItemWeak GetFirstObject() const { return first_; }
    vxItemWeak GetSecondObject() const { return second_; }
    // The line items as they are now; null when gone or not a line item.
    vxLine* GetFirstLine() const;
    vxLine* GetSecondLine() const;
    // The quadrant of its right-angle mark; both flags set until a drawing
    // stores another. Not saved.
    ktAngleQuadrant GetMarkQuadrant() const { return markQuadrant_; }
    void SetMarkQuadrant(const ktAngleQuadrant& quadrant) { markQuadrant_ = quadrant; }

protected:
    // Drawn solid with width 1 whatever the kind's default says, until the
    // user changes it.
    vxPerpendicular(const vxItemWeak& first, const vxItemWeak& second);

private:
    vxItemWeak first_, second_;
    ktAngleQuadrant markQuadrant_{true, true};
};

class vxPerpendicularAnnotation : public vxPerpendicular, public vxAnnotation {
public:
    vxPerpendicularAnnotation(const vxItemWeak& first, const vxItemWeak& second) : vxPerpendicular(first, second) {}
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 25; }
    int GetCategory() const override { return 8; }
    wxString GetTypeName() const override;
    bool IsSelected() const override { return selected_; }
    bool SetSelected(bool flag) override
    {
        selected_ = flag;
        return true;
    }
    // Both lines exist with engine objects, and these are a and b in either order.
    bool IsBetween(const SCGObject& a, const SCGObject& b) const;

private:
    bool selected_ = false;
};

class vxPerpendicularConstraint : public vxPerpendicular {
public:
    vxPerpendicularConstraint(const SCGObject& edge, const vxItemWeak& first, const vxItemWeak& second)
        : vxPerpendicular(first, second), edge_(edge)
    {
    }
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 3; }
    int GetCategory() const override { return 7; }
    int GetConstraintClass() const override { return 1; }
    wxString GetTypeName() const override;
    SCGObject GetEngineObject() const override { return edge_; }
    // The stored object is an angle edge whose two ends are a and b, either order.
    bool IsBetween(const SCGObject& a, const SCGObject& b) const;

private:
    SCGObject edge_;
};

// Incidence and tangency constraints: thin items over one engine edge. The
// edge carries the constraint and its two end vertices; the item finds the
// document items at those ends, answers the equivalence questions of the
// document, and computes what the images draw: the tangent line along which
// an incidence mark lies and the point at which two objects touch.
//
// Nothing is stored but the edge (and, for a tangency, the tangent point the
// document made with it): every answer reads the engine's current numeric
// values. A missing edge, or one of another kind, gives empty handles or
// false; nothing throws.
#pragma once

#include <memory>

#include "document/vxItem.h"
#include "engine/facade/ktAngleQuadrant.h"
#include "numeric/s_line.h"

class vxIncidence : public vxItem {
public:
    // The lookup finds the items at the edge's ends for GetParents.
    explicit vxIncidence(const SCGObject& edge, std::shared_ptr<vxItem::ItemLookup> lookup = nullptr);

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 3; }
    int GetCategory() const override { return 7; }
    int GetConstraintClass() const override { return 1; }
    wxString GetTypeName() const override;
    SCGObject GetEngineObject() const override { return edge_; }
    // The items of the point vertex and of the object vertex, in this order
    // (an empty reference where none is found); nothing without an edge.
    void GetParents(vxItemWeakList& parents) const override;
    // Shown only while it or one of its parents is selected or highlighted.
    bool IsIncidence() const override { return true; }

    // The line along which the image draws the mark at the point; false
    // when nothing is to be drawn.
    virtual bool GetTangentLine(s_line& out) const;

    // The end that is a point (the first end first); empty when neither is.
    SCGObject GetPointVertex() const;
    // The end that is not the point vertex; empty when both ends are points.
    SCGObject GetObjectVertex() const;
    // Only an incidence edge (type 39): its two ends are a and b, either order.
    bool IsBetween(const SCGObject& a, const SCGObject& b) const;
    // The point vertex's position and its curve parameter; false without one.
    bool GetPointPosition(s_point& position, SCReal& parameter) const;

protected:
    // The edge's two ends when it is an incidence or point-on-curve edge.
    bool GetEnds(SCGObject& first, SCGObject& second) const;

    SCGObject edge_;
    std::shared_ptr<vxItem::ItemLookup> lookup_;
};

// A temporary incidence of the document: for loci, envelopes and curves it
// answers the line it was given instead of asking the curve.
class vxTempIncidence : public vxIncidence {
public:
    vxTempIncidence(const SCGObject& edge, const s_line& line, std::shared_ptr<vxItem::ItemLookup> lookup = nullptr)
        : vxIncidence(edge, std::move(lookup)), line_(line)
    {
    }
    bool GetTangentLine(s_line& out) const override;

private:
    s_line line_;
};

// Where two objects touch: the common tangent and the normal there, the
// point of tangency, and a centre (of the larger circle, of the circle
// beside a line, of the conic) with the point as the second reference.
struct vxTangencyGeometry {
    s_line tangent;
    s_line normal;
    s_point point;
    s_point reference1;
    s_point reference2;
};

class vxTangency : public vxItem {
public:
    // Drawn with long dashes of width 1 until the user changes them.
    vxTangency(const SCGObject& edge, const vxItemWeak& tangentPoint,
               std::shared_ptr<vxItem::ItemLookup> lookup = nullptr);

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 3; }
    int GetCategory() const override { return 7; }
    int GetConstraintClass() const override { return 1; }
    wxString GetTypeName() const override;
    SCGObject GetEngineObject() const override { return edge_; }
    // The items of the first and the second object.
    void GetParents(vxItemWeakList& parents) const override;

    // The edge when it is a tangency (40), curve-tangent (72) or conic
    // tangency (58) edge; null otherwise.
    gobject* GetTangencyEdge() const;
    SCGObject GetFirstObject() const;
    SCGObject GetSecondObject() const;
    // The tangent point member of a curve-tangent edge; empty otherwise.
    SCGObject GetCurveTangentPoint() const;
    vxItemWeak GetTangentPointItem() const { return tangentPoint_; }
    bool IsBetween(const SCGObject& a, const SCGObject& b) const;
    // The point at which the two objects touch; (0, 0) when the pair is
    // none that a contact point is known for.
    void GetContactPoint(s_point& out) const;
    // False for pairs without a centre (curves) and for a missing object.
    bool GetTangencyGeometry(vxTangencyGeometry& out) const;
    // The quadrant of its right-angle mark (tangent and normal); both flags
    // set until a drawing stores another. Not saved.
    ktAngleQuadrant GetMarkQuadrant() const { return markQuadrant_; }
    void SetMarkQuadrant(const ktAngleQuadrant& quadrant) { markQuadrant_ = quadrant; }

private:
    SCGObject edge_;
    vxItemWeak tangentPoint_;
    ktAngleQuadrant markQuadrant_{true, true};
    std::shared_ptr<vxItem::ItemLookup> lookup_;
};

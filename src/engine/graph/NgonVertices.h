#pragma once
// Regular n-gons: the vertex (centre point, vertex-0 point, side count n),
// its centre, corner and side edges, and the steps that re-derive its two
// defining points or place a point at a corner. Vertex k is vertex 0 turned
// about the centre by -2 pi k / n.
#include "engine/graph/Construction.h"
#include "engine/graph/Vertices.h"
#include "symbolic/nodes/SymScalar.h"

namespace GTypeNgon {
constexpr int Ngon = 76, Centre = 77, Corner = 78, Side = 79;
}
namespace GKind {
constexpr int NgonSide = 39;
}

class gngon : public gobject {
public:
    // n below 3 is raised to 3: every angle divides by n.
    gngon(gpoint* centre, gpoint* corner, int n);
    int GetTypeId() const override { return GTypeNgon::Ngon; }
    int GetKindCode() const override { return 16; }
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    bool PropagateRemovalMark() override;
    bool PropagateOrphanMark() override;
    void KeepEnds() override;
    void PropagateSelection() override;
    gobject* ReplicateInto(gob_list& copy) override;
    void SetSides(int count);
    SCReal Circumradius() const;
    SCReal Area() const;
    SCReal Perimeter() const;
    void CopyShapeFrom(const gngon& other) { SetSides(other.n); }
    // Whether a vertex point of that index belongs to the current count;
    // only such a point's removal takes the n-gon with it. Every index here.
    virtual bool IsIndexInRange(int) const { return true; }
    // The number of sides as an expression: n itself here; the symbolic
    // n-gon's count, which may hold the user's variables.
    virtual SymScalar GetSideCountExpression() const { return SymScalar::ConstructInt(n); }
    // The point tied to the n-gon by the vertex-point edge of that index, or
    // null.
    gobject* FindVertexPointEdge(int index) const;
    // Index taken modulo n (once raised by n when negative).
    int NormalizeIndex(int i) const;
    // The position of corner k from the current centre and vertex 0.
    s_point CornerPosition(int k) const;
    RefHandle<gpoint> centre, corner;
    int n = 3;
};

class gngon_center : public edge {
public:
    gngon_center(gobject* point, gobject* ngon) : edge(point, ngon) { SetEquations(2); }
    int GetTypeId() const override { return GTypeNgon::Centre; }
    int GetKindCode() const override { return GKind::NgonCentre; }
};

class gngon_point : public edge {
public:
    gngon_point(gobject* point, gobject* ngon, int index) : edge(point, ngon), index(index) { SetEquations(2); }
    int GetTypeId() const override { return GTypeNgon::Corner; }
    int GetKindCode() const override { return GKind::NgonPoint; }
    int index;
};

class gngon_side : public edge {
public:
    gngon_side(gobject* line, gobject* ngon, int a, int b) : edge(line, ngon), a(a), b(b) { SetEquations(2); }
    int GetTypeId() const override { return GTypeNgon::Side; }
    int GetKindCode() const override { return GKind::NgonSide; }
    int a, b;
};

// Common part of the n-gon steps: the target n-gon, its marks untouched.
class ngon_step : public construction {
public:
    explicit ngon_step(gobject* ngon) : target(ngon) {}
    void Unmark() override { UnmarkTarget(*target); }
    void ResetTargetState() override { target->SetEquations(0); }
    SCGObject GetTarget() const override { return target; }
    gngon& Ngon() const { return static_cast<gngon&>(*target); }
    SCGObject target;
};

class construct_ngon_p : public ngon_step {
public:
    construct_ngon_p(gobject* ngon, gobject* cornerEdge) : ngon_step(ngon), edge_(cornerEdge) {}
    bool InputsKnown() const override { return AllKnown({x.Get()}); }
    void Prepare() override;
    void Compute() override;
    SCGObject edge_, x;
    int i = 0;
};

class construct_ngon_p_p : public ngon_step {
public:
    construct_ngon_p_p(gobject* ngon, gobject* e1, gobject* e2) : ngon_step(ngon), edge1(e1), edge2(e2) {}
    bool InputsKnown() const override { return AllKnown({xi.Get(), xj.Get()}); }
    void Prepare() override;
    void Compute() override;
    SCGObject edge1, edge2, xi, xj;
    int i = 0, j = 0;
};

class construct_ngon_center_p : public ngon_step {
public:
    construct_ngon_center_p(gobject* ngon, gobject* centreEdge, gobject* cornerEdge)
        : ngon_step(ngon), centre_edge(centreEdge), corner_edge(cornerEdge)
    {
    }
    bool InputsKnown() const override { return AllKnown({y.Get(), x.Get()}); }
    void Prepare() override;
    void Compute() override;
    SCGObject centre_edge, corner_edge, y, x;
    int i = 0;
};

class construct_ngon_center_side : public ngon_step {
public:
    construct_ngon_center_side(gobject* ngon, gobject* centreEdge, gobject* sideEdge)
        : ngon_step(ngon), centre_edge(centreEdge), side_edge(sideEdge)
    {
    }
    bool InputsKnown() const override { return AllKnown({y.Get(), l.Get()}); }
    void Prepare() override;
    void Compute() override;
    SCGObject centre_edge, side_edge, y, l;
    int a = 0, b = 0;
};

class construct_ngon_center : public ngon_step {
public:
    construct_ngon_center(gobject* ngon, gobject* centreEdge) : ngon_step(ngon), centre_edge(centreEdge) {}
    bool InputsKnown() const override { return AllKnown({y.Get()}); }
    void Prepare() override;
    void Compute() override;
    SCGObject centre_edge, y;
};

class construct_c_ngon_special_point : public construction {
public:
    construct_c_ngon_special_point(gobject* point, gobject* cornerEdge) : target(point), edge_(cornerEdge) {}
    bool InputsKnown() const override { return AllKnown({ngon.Get()}); }
    void Unmark() override { UnmarkTarget(*target); }
    void ResetTargetState() override { target->SetEquations(0); }
    void Prepare() override;
    void Compute() override;
    SCGObject GetTarget() const override { return target; }
    SCGObject target, edge_, ngon;
    int i = 0;
};

#pragma once
// The symbolic congruence objects: congruence vertices that hold their exact
// point or line, link their ends by symbolic edges and are placed by the
// symbolic congruence steps.
#include "engine/graph/Vertices.h"
#include "engine/symobjects/SymObjectParts.h"

class SolvingContext;

// The symbolic part of a congruence vertex: a point or a line.
class SymGCongruence : public SymBasicGeomObj {
public:
    explicit SymGCongruence(SolvingContext* context) : SymBasicGeomObj(context, PointValue) {}
};

// Segments first and second share the end point O.
class SymGCongruence3 : public gcongruence3, public SymGCongruence {
public:
    SymGCongruence3(SolvingContext* context, gsegment* first, gsegment* second, gpoint* o);
    const SymBasicGeomObj* AsSymBasicGeomObj() const override { return this; }
    // Selected by its ends once both segments are selected (either way).
    void PropagateSelection() override;
    gsegment* GetFirstSegment() const override { return segments[0].Get(); }
    gsegment* GetSecondSegment() const override { return segments[1].Get(); }
    RefHandle<gsegment> segments[2];

protected:
    SCGObject NewLinkDistance(gobject* end) override;
    SCGObject NewLinkIncidence(gobject* end) override;
    SCGObject NewCopy(gob_list& copy) const override;
    bool MakeEndpointStep(std::unique_ptr<construction>* out, bool make, gobject* l1, gobject* l2, gobject* anchor,
                          gobject* length) const override;
    bool MakeMidpointStep(std::unique_ptr<construction>* out, bool make, gobject* a, gobject* b) const override;
};

class SymGCongruence4 : public gcongruence4, public SymGCongruence {
public:
    SymGCongruence4(SolvingContext* context, gsegment* first, gsegment* second);
    const SymBasicGeomObj* AsSymBasicGeomObj() const override { return this; }

protected:
    SCGObject NewLinkDistance(gobject* end) override;
    SCGObject NewCopy(gob_list& copy) const override;
    bool MakeEndpointStep(std::unique_ptr<construction>* out, bool make, gobject* l1, gobject* l2, gobject* anchor,
                          gobject* length) const override;
    bool MakeMidpointStep(std::unique_ptr<construction>* out, bool make, gobject* a, gobject* b) const override;
};

// The congruence of two segments: over three points when they share an end
// point (O, whichever end of each it is), else over four.
SCGObject NewSymCongruence(SolvingContext* context, gsegment* first, gsegment* second);

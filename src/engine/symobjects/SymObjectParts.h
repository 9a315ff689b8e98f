#pragma once
// The two kinds of symbolic part that figure objects carry: SymGCirc for
// points and circles, SymGBasicLine for infinite lines, segments and
// vectors. The value storage and readers are SymBasicGeomObj's.
#include <cstdint>

#include "engine/graph/SymBasicGeomObj.h"

class SymGCirc : public SymBasicGeomObj {
public:
    using SymBasicGeomObj::SymBasicGeomObj;
    // Maps the part; points and circles also map their vertex.
    virtual void ApplySymTransform(const SymTransform& t) { SymBasicGeomObj::ApplySymTransform(t); }
};

class SymGBasicLine : public SymBasicGeomObj {
public:
    explicit SymGBasicLine(SolvingContext* context = nullptr) : SymBasicGeomObj(context, LineValue) {}

    // The point at t of the segment or vector from p to q, built as
    // (t·q + p) − t·p.
    static SymPoint SegmentPointAt(const SymVector& p, const SymVector& q, const SymScalar& t);
};

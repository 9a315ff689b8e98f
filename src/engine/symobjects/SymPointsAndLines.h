#pragma once
// The symbolic point, line, segment and vector objects: graph vertices that
// also hold their exact value, placed by symbolic steps
// (ConstructionChoice.h).
#include "engine/graph/Vertices.h"
#include "engine/symobjects/SymObjectParts.h"

class SymGPoint : public gpoint, public SymGCirc {
public:
    // At the numeric value of the position.
    SymGPoint(SolvingContext* context, const SymVector& position);

    const SymBasicGeomObj* AsSymBasicGeomObj() const override { return this; }
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    // Its own point, whatever t.
    SymPoint SymPointAt(const SymScalar&) const override { return GetSymPoint(); }

    // The cached values of x and y become the numeric position.
    void SyncNumericValues();
    // The numeric position moves by v; the cached values of x and y follow,
    // the expressions stay.
    void MoveBy(const s_vector& v);
    // Both faces mapped: the exact value and the numeric shape.
    void ApplyTransform(const SymTransform& t);
    // The other's numeric shape (this one's becomes the previous) and exact value.
    void TakeOverShape(const SymGPoint& other);
    // The point with the variable of that name at the value; false when a
    // coordinate is not finite.
    bool EvaluateAt(const SymScalar& variable, SCReal value, s_vector& out) const;
    // Fixed where it stands, with constant coordinates.
    bool IsFixedAtConstant() const;
    SCGObject Clone() const;
    // A symbolic point at the numeric image; its exact value comes with the
    // image step that places it.
    SCGObject NewImageObject(const gtransform& t) const override;
};

class SymGLine : public gline, public SymGBasicLine {
public:
    SymGLine(SolvingContext* context, const SymLine& line);

    const SymBasicGeomObj* AsSymBasicGeomObj() const override { return this; }
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    // The point of the line's parametric equations at t.
    SymPoint SymPointAt(const SymScalar& t) const override;
    SCGObject Clone() const;
    // The numeric line, and the cached values of the exact one in step
    // (a polar normal reads length and angle); the expressions stay.
    void SetNumericLine(const s_line& line);
    void ApplyTransform(const SymTransform& t);
    void TakeOverShape(const SymGLine& other);
    // The line with the variable of that name at the value; false when a
    // coefficient is not finite.
    bool EvaluateAt(const SymScalar& variable, SCReal value, s_line& out) const;
    // The image already held, else a new symbolic line at the numeric image,
    // tied to this line by image edges.
    gobject* MakeImageInEngine(constraint_engine& engine, gtransform& t, TransformedObjectCreationHandler* handler) override;
};

class SymGSegment : public gsegment, public SymGBasicLine {
public:
    // The carrier line through the two symbolic points.
    SymGSegment(SolvingContext* context, SymGPoint* start, SymGPoint* end);

    const SymBasicGeomObj* AsSymBasicGeomObj() const override { return this; }
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    // Symbolic incidences of the start and end points, start first.
    void AttachToEngine(constraint_engine& engine) override;
    // (t·Q + P) − t·P over the start P and end Q.
    SymPoint SymPointAt(const SymScalar& t) const override;
    // Over symbolic points, a symbolic segment (images and copies).
    SCGObject NewFromEnds(gpoint* start, gpoint* end) const override;
};

class SymGVector : public gvector, public SymGBasicLine {
public:
    // Holds no value until its step stores one.
    SymGVector(SolvingContext* context, SymGPoint* start, SymGPoint* end);

    const SymBasicGeomObj* AsSymBasicGeomObj() const override { return this; }
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    void AttachToEngine(constraint_engine& engine) override;
    SymPoint SymPointAt(const SymScalar& t) const override;
    // End minus start.
    SymVector GetDisplacement() const;
    SCGObject NewFromEnds(gpoint* start, gpoint* end) const override;
};

// A symbolic object of that class over two symbolic points (images and
// copies of segments, vectors and circles), else the numeric object the
// vertex class makes.
template <class Symbolic, class Numeric>
SCGObject NewOverEnds(const Symbolic& self, gpoint* first, gpoint* second)
{
    auto* a = dynamic_cast<SymGPoint*>(first);
    auto* b = dynamic_cast<SymGPoint*>(second);
    if (a == nullptr || b == nullptr)
        return self.Numeric::NewFromEnds(first, second);
    return SCGObject(new Symbolic(self.GetContext(), a, b));
}

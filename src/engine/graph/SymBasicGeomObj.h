#pragma once
// The symbolic part of a symbolic figure object: the exact value of a point,
// circle, line, segment or vector as expressions in the user's variables and
// the fresh parameters of a pass. The graph's symbolic edges read the point
// and line through gobject::AsSymBasicGeomObj; the symbolic constructions
// read and store every value through the accessors and setters here.
//
// The part lives inside its figure object (a second base after the vertex),
// holds a plain pointer to the engine's solving context (not owned) and
// shares no expression handle with any other object: setters copy in,
// readers hand out copies. One thread (the engine's); no locks.
#include <cstdint>

#include "engine/symgeom/SymCircle.h"
#include "engine/symgeom/SymLine.h"
#include "engine/symgeom/SymTransform.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/nodes/SymScalar.h"

class SolvingContext;

// The common root of every symbolic part: it only marks a class as a
// symbolic figure object (the angle engine's vertices carry it too).
class SymGeomObj {};

class SymBasicGeomObj : public SymGeomObj {
public:
    // What the part holds, as a graph type id.
    enum ValueType : std::uint32_t { CircleValue = 5, PointValue = 6, LineValue = 7, VectorValue = 14 };

    // All four scalars the number 0, kind 0.
    explicit SymBasicGeomObj(SolvingContext* context = nullptr, std::uint32_t valueType = PointValue);
    // The context and every field copied.
    SymBasicGeomObj(const SymBasicGeomObj& other) = default;
    // Value type, kind and the four scalars; the context stays.
    SymBasicGeomObj& operator=(const SymBasicGeomObj& other);
    virtual ~SymBasicGeomObj() = default;

    // ---- readers ----
    // The vector (x, y) in the representation kind says: 1 unit, 2 polar
    // (x the length, y the angle), anything else Cartesian.
    virtual SymVector GetSymVector() const;
    // The point at the parameter: the point (t, 0) here; the figure objects
    // give their own.
    virtual SymPoint SymPointAt(const SymScalar& t) const;
    // The point, or the centre of a circle.
    virtual SymPoint GetSymPoint() const;
    // Normal GetSymVector, offset size.
    virtual SymLine GetSymLine() const;
    SymScalar GetSymRadius() const { return size_; }
    // pi size^2.
    SymScalar GetSymArea() const;
    // (2 pi) size.
    SymScalar GetSymCircumference() const;
    // Centre (x, y), radius size.
    SymCircle GetSymCircle() const;
    SymScalar GetCurveParameter() const { return curveParameter_; }

    std::uint32_t GetValueType() const { return valueType_; }
    std::int32_t GetKind() const { return kind_; }
    SolvingContext* GetContext() const { return context_; }

    // ---- writers (complete values only) ----
    // x, y and kind from the vector's representation; value type 14.
    void SetFromVector(const SymVector& v);
    // x, y; size 0; value type 6. The curve parameter stays.
    void SetFromPoint(const SymVector& p);
    // x, y only.
    void SetCenter(const SymVector& p);
    // Centre and radius; value type 5; kind unchanged.
    void SetFromCircle(const SymCircle& c);
    // The normal as SetFromVector, then size = offset; value type 7.
    void SetFromLine(const SymLine& l);
    void SetSize(const SymScalar& size, std::int32_t kind);
    void SetCurveParameter(SymScalar t) { curveParameter_ = std::move(t); }
    void Assign(const SymBasicGeomObj& other) { *this = other; }

    // ---- transformations ----
    // Maps the value by its type: a point, a circle's centre (radius times
    // the scale, made positive, kind 1), a line, a vector by the linear
    // part; other types are left alone.
    void ApplySymTransform(const SymTransform& t);
    // A copy of this part mapped by the transform (by its inverse when
    // inverseFlag is given) is stored into target: reversed as a line when
    // mode is -1, else by the copy's value type.
    void TransformInto(SymBasicGeomObj& target, const SymTransform& t, const void* inverseFlag, int mode) const;

protected:
    SolvingContext* context_;
    std::uint32_t valueType_;
    SymScalar x_;
    SymScalar y_;
    SymScalar size_;
    SymScalar curveParameter_;
    std::int32_t kind_ = 0;
};

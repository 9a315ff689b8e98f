// Symbolic points, lines, segments and vectors.
#include "engine/symobjects/SymPointsAndLines.h"

#include <cmath>

#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/TransformationConstructions.h"
#include "engine/symconstruct/FreeObjectSteps.h"
#include "engine/symobjects/ConstructionChoice.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symgeom/SymBaseVector.h"
#include "symbolic/nodes/RValue.h"

namespace {

// The exact point of an end point vertex; (0, 0) for one without a part.
SymPoint SymbolicPointOf(const gobject* point)
{
    const SymBasicGeomObj* part = AsSymBasicGeomObj(point);
    return part != nullptr ? part->GetSymPoint() : SymPoint();
}

// The symbolic incidences tying a segment or vector to its ends, start first.
void AttachEndIncidences(gsegment& segment, constraint_engine& engine)
{
    // Each edge is stored in the segment before the engine receives its raw pointer.
    segment.start_edge = SCGObject(new SymIncidence(segment.start.Get(), &segment));
    segment.end_edge = SCGObject(new SymIncidence(segment.end.Get(), &segment));
    engine.InsertObject(segment.start_edge.Get());
    engine.InsertObject(segment.end_edge.Get());
}

// The kind is tested as well as the number, so a value not marked Finite is refused even if its
// stored double looks ordinary.
bool IsFinite(SCReal x) { return x.kind == SCReal::Finite && std::isfinite(x.value); }

// Constant means free of variable nodes, not merely having a known value: a variable that
// currently holds 3 is still not constant.
bool IsConstant(const SymScalar& x) { return !x.ContainsNodeType(NodeType::Variable); }

}  // namespace

// ---------------------------------------------------------------------------
// SymGPoint

SymGPoint::SymGPoint(SolvingContext* context, const SymVector& position)
    : gpoint(position.ToNumericVector()), SymGCirc(context, PointValue)
{
    // The base constructor sets only the numeric position. This stores the exact one.
    SetFromPoint(SymPoint(position));
}

bool SymGPoint::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    return ChooseCircStep(*this, GetContext(), out, make);
}

void SymGPoint::SyncNumericValues()
{
    // Values flow from the numeric position into the expressions' caches, and the expressions are
    // not evaluated.
    x_.SetNumericValue(as_point().x);
    y_.SetNumericValue(as_point().y);
}

void SymGPoint::MoveBy(const s_vector& v)
{
    SetPoint(s_vector::Sum(as_point(), v));
    // The cached values are shifted by v, not overwritten with the new position, so an existing
    // difference survives. Position 2 with cached value 2.5, moved by 1, gives 3 and 3.5, whereas
    // SyncNumericValues would make both 3.
    x_.SetNumericValue(SCRealAdd(x_.GetValue(), v.x));
    y_.SetNumericValue(SCRealAdd(y_.GetValue(), v.y));
}

void SymGPoint::ApplyTransform(const SymTransform& t)
{
    // Both halves are mapped by the same t. Mapping only one would leave the exact point and the
    // numeric position describing different places.
    ApplySymTransform(t);
    TransformShape(t.ToNumericTransform());
}

void SymGPoint::TakeOverShape(const SymGPoint& other)
{
    CopyShapeFrom(other);
    Assign(other);
}

bool SymGPoint::EvaluateAt(const SymScalar& variable, SCReal value, s_vector& out) const
{
    // The result is written before the check, so out is overwritten even when the method returns
    // false.
    out = s_vector(x_.EvaluateAt(variable, value), y_.EvaluateAt(variable, value));
    return IsFinite(out.x) && IsFinite(out.y);
}

// All three conditions must hold: a fixed point whose x contains a variable does not qualify, nor
// does an unfixed point at constant coordinates.
bool SymGPoint::IsFixedAtConstant() const { return IsFixedObject() && IsConstant(x_) && IsConstant(y_); }

// The copy is built from the exact point, so its numeric position is that point's numeric value
// and not this object's current position.
SCGObject SymGPoint::Clone() const { return SCGObject(new SymGPoint(GetContext(), GetSymPoint())); }

SCGObject SymGPoint::NewImageObject(const gtransform& t) const
{
    const s_point p = TransformPoint(t.GetTransform(), as_point());
    return SCGObject(new SymGPoint(GetContext(), SymPoint(SymScalar::ConstructReal(p.x), SymScalar::ConstructReal(p.y))));
}

// ---------------------------------------------------------------------------
// SymGLine

SymGLine::SymGLine(SolvingContext* context, const SymLine& line) : gline(line.ToNumericLine()), SymGBasicLine(context)
{
    SetFromLine(line);
}

bool SymGLine::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    return ChooseLineStep(*this, GetContext(), out, make);
}

SymPoint SymGLine::SymPointAt(const SymScalar& t) const
{
    SymScalar x, y;
    GetSymLine().GetParametricEquations(t, x, y);
    return SymPoint(x, y);
}

SCGObject SymGLine::Clone() const { return SCGObject(new SymGLine(GetContext(), GetSymLine())); }

gobject* SymGLine::MakeImageInEngine(constraint_engine& engine, gtransform& t, TransformedObjectCreationHandler* handler)
{
    // An image already in the engine is reused, so repeated requests do not add a second line.
    if (gobject* found = engine.FindImage(&t, this))
        return found;
    const s_line l = TransformLine(t.GetTransform(), as_line());
    const SymLine image = SymLine::ConstructABC(SymScalar::ConstructReal(l.normal.x), SymScalar::ConstructReal(l.normal.y),
                                                SymScalar::ConstructReal(l.constant), false);
    return FinishImage(engine, t, this, SCGObject(new SymGLine(GetContext(), image)), 2, handler);
}

void SymGLine::SetNumericLine(const s_line& line)
{
    // The qualified name is required: this method hides the base one, and an unqualified call
    // would call itself forever.
    gbasic_geomobj::SetNumericLine(line);
    // x_ and y_ hold the length and angle of a polar normal but the components of any other. The
    // normal (0, 2) is cached as 2 and a quarter turn in the first case, as 0 and 2 in the second.
    if (kind_ == SymVectorRepresentation::Polar) {
        x_.SetNumericValue(line.normal.Length());
        y_.SetNumericValue(s_vector::GetAngle(line.normal));
    } else {
        x_.SetNumericValue(line.normal.x);
        y_.SetNumericValue(line.normal.y);
    }
    size_.SetNumericValue(line.constant);
}

void SymGLine::ApplyTransform(const SymTransform& t)
{
    ApplySymTransform(t);
    TransformShape(t.ToNumericTransform());
}

void SymGLine::TakeOverShape(const SymGLine& other)
{
    CopyShapeFrom(other);
    Assign(other);
}

bool SymGLine::EvaluateAt(const SymScalar& variable, SCReal value, s_line& out) const
{
    // The normal is read through the line's getters because x_ and y_ are not its components in
    // polar form.
    const SymLine line = GetSymLine();
    out = s_line(s_vector(line.GetNormalX().EvaluateAt(variable, value), line.GetNormalY().EvaluateAt(variable, value)),
                 line.GetOffset().EvaluateAt(variable, value));
    return IsFinite(out.normal.x) && IsFinite(out.normal.y) && IsFinite(out.constant);
}

// ---------------------------------------------------------------------------
// SymGSegment and SymGVector

SymGSegment::SymGSegment(SolvingContext* context, SymGPoint* start, SymGPoint* end)
    : gsegment(start, end), SymGBasicLine(context)
{
    // The normal is the start-to-end difference turned by a right angle. Ends (1, 1) and (4, 1)
    // differ by (3, 0), so the normal is vertical and the carrier is y = 1. Both ends must be
    // non-null.
    const SymPoint p = start->GetSymPoint();
    const SymVector along = SymVector::Difference(end->GetSymPoint(), p);
    SetFromLine(SymLine::ConstructNormalPoint(along.Perpendicular(), p));
}

bool SymGSegment::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    return ChooseLineStep(*this, GetContext(), out, make);
}

void SymGSegment::AttachToEngine(constraint_engine& engine) { AttachEndIncidences(*this, engine); }

SymPoint SymGSegment::SymPointAt(const SymScalar& t) const
{
    // The point is computed from the current exact ends, not from the stored carrier line. P = (1,
    // 1), Q = (5, 3) and t = 0.5 give (3, 2).
    return SegmentPointAt(SymbolicPointOf(start.Get()), SymbolicPointOf(end.Get()), t);
}

// Unlike a segment, a vector stores no carrier line here. SymPointAt and GetDisplacement still
// work, since they read the end points.
SymGVector::SymGVector(SolvingContext* context, SymGPoint* start, SymGPoint* end)
    : gvector(start, end), SymGBasicLine(context)
{
}

bool SymGVector::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    return ChooseLineStep(*this, GetContext(), out, make);
}

void SymGVector::AttachToEngine(constraint_engine& engine) { AttachEndIncidences(*this, engine); }

SymPoint SymGVector::SymPointAt(const SymScalar& t) const
{
    return SegmentPointAt(SymbolicPointOf(start.Get()), SymbolicPointOf(end.Get()), t);
}

SymVector SymGVector::GetDisplacement() const
{
    // Ends (1, 1) and (5, 3) give (4, 2). An end without a symbolic part counts as (0, 0).
    return SymVector::Difference(SymbolicPointOf(end.Get()), SymbolicPointOf(start.Get()));
}

SCGObject SymGSegment::NewFromEnds(gpoint* start, gpoint* end) const
{
    // The second template argument names the class whose NewFromEnds handles ends that are not
    // both symbolic. That call is qualified, which bypasses virtual dispatch and so cannot return
    // to this override.
    return NewOverEnds<SymGSegment, gsegment>(*this, start, end);
}

SCGObject SymGVector::NewFromEnds(gpoint* start, gpoint* end) const
{
    return NewOverEnds<SymGVector, gvector>(*this, start, end);
}

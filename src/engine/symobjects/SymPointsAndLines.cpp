// Symbolic points, lines, segments and vectors.
#include "engine/symobjects/SymPointsAndLines.h"

#include "engine/symconstruct/FreeObjectSteps.h"
#include "engine/symobjects/ConstructionChoice.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "symbolic/nodes/RValue.h"

namespace {

// The exact point of an end point vertex; (0, 0) for one without a part.
SymPoint SymbolicPointOf(const gobject* point)
{
    const SymBasicGeomObj* part = AsSymBasicGeomObj(point);
    return part != nullptr ? part->GetSymPoint() : SymPoint();
}

// A free vertex (held, or with no open equation) takes fresh parameters;
// one fixed where it stands keeps its stored value; null otherwise.
enum class FreeStep { None, Fresh, Keep };

FreeStep FreeStepOf(const gobject& v)
{
    if (v.open_equations == 0)
        return FreeStep::Fresh;
    if (v.open_equations != 2)
        return FreeStep::None;
    if (v.IsHeld())
        return FreeStep::Fresh;
    return v.IsFixedObject() ? FreeStep::Keep : FreeStep::None;
}

template <class FreshStep>
bool ChooseFreeStep(const gobject& v, SolvingContext* context, std::unique_ptr<construction>* out, bool make,
                    bool* chosen)
{
    gobject* self = const_cast<gobject*>(&v);
    *chosen = true;
    switch (FreeStepOf(v)) {
    case FreeStep::Fresh:
        if (make && out)
            *out = std::make_unique<FreshStep>(context, self);
        return true;
    case FreeStep::Keep:
        if (make && out)
            *out = std::make_unique<null_construction>(self);
        return true;
    default:
        *chosen = false;
        return false;
    }
}

bool IsConstant(const SymScalar& x) { return !x.ContainsNodeType(NodeType::Variable); }

}  // namespace

// ---------------------------------------------------------------------------
// SymGPoint

SymGPoint::SymGPoint(SolvingContext* context, const SymVector& position)
    : gpoint(position.ToNumericVector()), SymGCirc(context, PointValue)
{
    SetFromPoint(SymPoint(position));
}

bool SymGPoint::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    return ChooseCircStep(*this, GetContext(), out, make);
}

void SymGPoint::SyncNumericValues()
{
    x_.SetNumericValue(as_point().x);
    y_.SetNumericValue(as_point().y);
}

bool SymGPoint::IsFixedAtConstant() const { return IsFixedObject() && IsConstant(x_) && IsConstant(y_); }

SCGObject SymGPoint::Clone() const { return SCGObject(new SymGPoint(GetContext(), GetSymPoint())); }

// ---------------------------------------------------------------------------
// SymGLine

SymGLine::SymGLine(SolvingContext* context, const SymLine& line) : gline(line.ToNumericLine()), SymGBasicLine(context)
{
    SetFromLine(line);
}

bool SymGLine::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    bool chosen = false;
    const bool found = ChooseFreeStep<SymNullLineConstruction>(*this, GetContext(), out, make, &chosen);
    return chosen ? found : gline::GetConstruction(out, make);
}

SymPoint SymGLine::SymPointAt(const SymScalar& t) const
{
    SymScalar x, y;
    GetSymLine().GetParametricEquations(t, x, y);
    return SymPoint(x, y);
}

SCGObject SymGLine::Clone() const { return SCGObject(new SymGLine(GetContext(), GetSymLine())); }

// ---------------------------------------------------------------------------
// SymGSegment and SymGVector

SymGSegment::SymGSegment(SolvingContext* context, SymGPoint* start, SymGPoint* end)
    : gsegment(start, end), SymGBasicLine(context)
{
    const SymPoint p = start->GetSymPoint();
    const SymVector along = SymVector::Difference(end->GetSymPoint(), p);
    SetFromLine(SymLine::ConstructNormalPoint(along.Perpendicular(), p));
}

SymPoint SymGSegment::SymPointAt(const SymScalar& t) const
{
    return SegmentPointAt(SymbolicPointOf(start.Get()), SymbolicPointOf(end.Get()), t);
}

SymGVector::SymGVector(SolvingContext* context, SymGPoint* start, SymGPoint* end)
    : gvector(start, end), SymGBasicLine(context)
{
}

SymPoint SymGVector::SymPointAt(const SymScalar& t) const
{
    return SegmentPointAt(SymbolicPointOf(start.Get()), SymbolicPointOf(end.Get()), t);
}

SymVector SymGVector::GetDisplacement() const
{
    return SymVector::Difference(SymbolicPointOf(end.Get()), SymbolicPointOf(start.Get()));
}

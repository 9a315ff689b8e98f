// The symbolic relations a pass learns, and the lookups that read them.
#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/CoordinateEdges.h"
#include "engine/graph/SymBasicGeomObj.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symgeom/SymDistances.h"

void FigureVariableManager::AddKnownRelation(gobject* relation)
{
    edge* e = AsEdge(relation);
    if (e == nullptr)
        return;
    added_ = true;
    known_.Append(e);
}

void FigureVariableManager::AddPendingCoordinates(gobject* point, const SymVector& coordinates)
{
    added_ = true;
    known_.Append(new SymCoordinates(point, coordinates));
}

void FigureVariableManager::AddPendingDistance(gobject* a, gobject* b, const SymScalar& value)
{
    added_ = true;
    known_.Append(new SymDistance(a, b, value, value.GetValue(), true));
}

void FigureVariableManager::AddPendingDirection(gobject* a, gobject* b, const SymScalar& angle)
{
    added_ = true;
    if (a->GetTypeId() == GType::Point || b->GetTypeId() == GType::Point)
        known_.Append(new SymDirectionBetweenPoints(a, b, angle));
    else
        known_.Append(new SymAngle(a, b, FlaggedSymScalar(angle, 0)));
}

gobject* FigureVariableManager::FindKnownOfKind(const gobject* a, const gobject* b, int kind) const
{
    for (const SCGObject& o : known_.Items().Items()) {
        const edge* e = AsEdge(o.Get());
        if (e == nullptr || e->GetKindCode() != kind)
            continue;
        if ((e->end1 == a && e->end2 == b) || (e->end1 == b && e->end2 == a))
            return o.Get();
    }
    return nullptr;
}

gobject* FigureVariableManager::FindKnownRelation(const gobject& relation) const
{
    const edge* e = AsEdge(&relation);
    return e != nullptr ? FindKnownOfKind(e->end1, e->end2, e->GetKindCode()) : nullptr;
}

gobject* FigureVariableManager::FindDistanceEdge(gobject* a, gobject* b) const
{
    if (engine_ != nullptr)
        if (gobject* found = engine_->FindEdgeOfKind(a, b, GKind::DistanceFamily))
            return found;
    return FindKnownOfKind(a, b, GKind::DistanceFamily);
}

SymScalar FigureVariableManager::DistanceToLine(gobject* object, const SymLine& line) const
{
    const SymBasicGeomObj* part = AsSymBasicGeomObj(object);
    if (part == nullptr)
        return SymScalar::ConstructInt(0);
    switch (object->GetTypeId()) {
    case GType::Circle:
        return SymLineCircleDistance(line, part->GetSymCircle());
    case GType::Point:
    case GType::Congruence3:
    case GType::Congruence4:
        return SymLineSignedDistance(part->GetSymPoint(), line);
    case GType::Line:
    case GType::Segment:
        return SymParallelLinesDistance(part->GetSymLine(), line);
    default:
        return SymScalar::ConstructInt(0);
    }
}

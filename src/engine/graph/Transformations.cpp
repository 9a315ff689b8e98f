// Transformation vertices and image edges.
#include "engine/graph/Transformations.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kSimilarityTolerance = 1e-8;
}

bool IsCurveObjectType(int typeId)
{
    switch (typeId) {
    case 18:  // function graph
    case 19:  // polar function graph
    case 22:  // locus
    case 23:  // envelope
    case 24:  // circle envelope
    case 25:  // parametric curve
    case 26:  // draggable parametric curve
        return true;
    default:
        return false;
    }
}

gobject* gtransform::GetDefiningObject() const
{
    // Edges are tried in list order, and the first active definition edge decides.
    if (const auto* list = IncidentEdges())
        for (const SCGObject& e : *list)
            if (e->IsActive() && e->GetTypeId() == GType::TransformDefinition)
                return static_cast<const edge*>(e.Get())->GetOtherEnd(this);
    return nullptr;
}

bool gtransform::PropagateRemovalMark() { return TakeRemovalMarkFrom({GetDefiningObject()}); }

void gtransform::SetTransform(const transform& t)
{
    current = t;
    SetShapeFlag(ShapeFlag::defined, true);
    SetFlag(PlanFlag::known, true);
}

// A similarity has the linear part (p, -q; q, p) or, turned over, (p, q; q, -p).
bool gtransform::KeepsCircles() const
{
    const auto& m = current.matrix;
    const double a = m[0][0].value, b = m[0][1].value, c = m[1][0].value, d = m[1][1].value;
    // The tolerance grows with the map: at scale 100 it is 1e-6, while scales below 1 keep the
    // plain 1e-8.
    const double tol = kSimilarityTolerance * std::max(1.0, current.GetScale().value);
    // A quarter turn (0, -1; 1, 0) has a - d = 0 and b + c = 0, so it turns; a mirror map (1, 0;
    // 0, -1) has a + d = 0 and b - c = 0, so it reverses. A stretch (2, 0; 0, 1) passes neither
    // test.
    const bool turning = std::abs(a - d) <= tol && std::abs(b + c) <= tol;
    const bool reversing = std::abs(a + d) <= tol && std::abs(b - c) <= tol;
    return turning || reversing;
}

void gtransform::KeepPreviousShape()
{
    kept = current;
    saved_shape_flags = (static_cast<std::uint32_t>(hold_flags) << 16) | shape_flags;
}

void gtransform::SwapShapes()
{
    std::swap(current, kept);
    // The live flag words are packed before they are overwritten, so a second call brings the
    // first state back.
    const std::uint32_t flags = (static_cast<std::uint32_t>(hold_flags) << 16) | shape_flags;
    shape_flags = static_cast<std::uint16_t>(saved_shape_flags & 0xFFFFu);
    hold_flags = static_cast<std::uint16_t>(saved_shape_flags >> 16);
    saved_shape_flags = flags;
}

gimage::gimage(gobject* transformation, gobject* object, bool source_flag, int equations)
    : edge(transformation, object), source(source_flag)
{
    SetEquations(equations);
}

void gimage::PairWith(gimage* other)
{
    paired = other;
    // Only this edge's list is changed here; the other side needs its own call before the pair is
    // mutual.
    AddIncidentEdge(other);
}

bool gimage::PropagateRemovalMark()
{
    bool changed = edge::PropagateRemovalMark();
    if (!Has(PlanFlag::removal_mark))
        return changed;
    if (paired && !paired->Has(PlanFlag::removal_mark)) {
        paired->SetFlag(PlanFlag::removal_mark, true);
        changed = true;
    }
    if (!source && end2 && IsCurveObjectType(end2->GetTypeId()) && !end2->Has(PlanFlag::removal_mark) &&
        !end2->IsRemoved()) {
        end2->SetFlag(PlanFlag::removal_mark, true);
        changed = true;
    }
    return changed;
}

// Both sides forget the pair: the survivor must not lead to a purged edge.
void gimage::Detach()
{
    // The partner's list may hold the last reference to this edge; the local handle keeps it alive
    // until the members below are cleared.
    SCGObject self(this);
    edge::Detach();
    if (paired && paired->paired == this) {
        paired->paired = nullptr;
        paired->RemoveIncidentEdge(this);
    }
    // Released after the last use of the partner, because this list may hold the last reference to
    // it.
    incident_edges.reset();
    paired = nullptr;
}

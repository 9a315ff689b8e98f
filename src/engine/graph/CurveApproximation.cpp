// Curve approximation vertices and their steps.
#include "engine/graph/CurveApproximation.h"

#include <algorithm>

#include "engine/graph/ConicVertices.h"

namespace {
constexpr double kTwoPi = 2.0 * 3.141592653589793;

gobject* FarEnd(const SCGObject& e, const SCGObject& v) { return AsEdge(e.Get())->GetOtherEnd(v.Get()); }

// The cast is unchecked, so the caller must already know that e is a sample-point edge.
int IndexOf(const gobject* e) { return static_cast<const gcurve_approximation_point*>(e)->index; }

// Returns true even when nothing is built, so GetConstruction can be asked with make false whether
// a step applies. The step is created only when make is set and out is not null.
template <class Step, class... Args>
bool Make(std::unique_ptr<construction>* out, bool make, Args... args)
{
    if (make && out)
        *out = std::make_unique<Step>(args...);
    return true;
}
}

// Projects the point on the curve and keeps only the parameter; the projected position in q is
// dropped.
SCReal CurveParameterOf(const gobject* curve, const gobject* point)
{
    SCReal t(0.0);
    s_point q;
    CurveProjectPoint(curve, point->as_point(), &t, &q);
    return t;
}

gcurve_approximation::gcurve_approximation(gobject* src, int n, SCReal t0_, SCReal delta_, bool closed_,
                                           bool boundary)
    : source(src), t0(t0_), delta(delta_), closed(closed_), boundary_piece(boundary)
{
    SetCount(n);
}

void gcurve_approximation::SetCount(int n) { count = std::max(n, 1); }

// Negative indices count back from the end. A closed curve has samples 0 to count - 1 and an open
// one 0 to count, so with count 8 the index -1 means 7 when closed and 8 when open.
int gcurve_approximation::NormalizeIndex(int i) const
{
    if (i >= 0)
        return i;
    return closed ? i + count : i + count + 1;
}

// Compares raw indices, not normalised ones: on an open curve with count 8, -1 and 8 pass as
// different here, and Fit then rejects them because both normalise to 8.
gobject* gcurve_approximation::FindOtherSampleEdge(int index) const
{
    if (const auto* list = IncidentEdges())
        for (const SCGObject& e : *list)
            if (e->GetTypeId() == GTypeApprox::SamplePoint && IndexOf(e.Get()) != index)
                return e.Get();
    return nullptr;
}

// Finds the points with the smallest and largest raw index. With no sample edge, low and high stay
// unwritten and both indices are 0; with one, both name the same point and the result is false.
bool gcurve_approximation::GetEndSamplePoints(gobject** low, gobject** high, int* lowIndex, int* highIndex) const
{
    int found = 0;
    *lowIndex = *highIndex = 0;
    if (const auto* list = IncidentEdges())
        for (const SCGObject& e : *list) {
            if (e->GetTypeId() != GTypeApprox::SamplePoint)
                continue;
            const int k = IndexOf(e.Get());
            gobject* p = AsEdge(e.Get())->GetOtherEnd(this);
            // The first sample edge seeds both extremes, so the initial zeros never compete with
            // real indices.
            if (found == 0 || k < *lowIndex) {
                *lowIndex = k;
                *low = p;
            }
            if (found == 0 || k > *highIndex) {
                *highIndex = k;
                *high = p;
            }
            ++found;
        }
    return found >= 2;
}

bool gcurve_approximation::SourceIsCircleOrCentralConic() const
{
    if (!source)
        return false;
    if (source->GetTypeId() == GType::Circle)
        return true;
    // Every conic type but Parabola passes. The two-point fit relies on this answer when it adds a
    // full turn to a parameter.
    return source->GetTypeId() == GType::CentralConic &&
           static_cast<const gcentral_conic*>(source.Get())->conic_type != s_ellipse::Parabola;
}

// Chooses the step from the number of open equations and the kinds of the open edges, in order:
// the dependency alone, or followed by one or two sample points.
bool gcurve_approximation::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    const gobject* e[3] = {nullptr, nullptr, nullptr};
    const int n = OpenEdges(e, 3);
    gobject* self = const_cast<gcurve_approximation*>(this);
    // -1 marks a missing edge, so the kind tests below fail without reading a null entry.
    const int c1 = n > 0 ? e[0]->GetConstructionKindCode() : -1;
    const int c2 = n > 1 ? e[1]->GetConstructionKindCode() : -1;
    const int c3 = n > 2 ? e[2]->GetConstructionKindCode() : -1;
    switch (open_equations) {
    case 1:
        return c1 == GKind::Dependency && Make<construct_curve_approximation>(out, make, self);
    case 2:
        return c1 == GKind::Dependency && c2 == GKind::CurveApproximationPoint &&
               Make<construct_curve_approximation_p>(out, make, self, const_cast<gobject*>(e[1]));
    case 3:
        // A closed curve is excluded because its spacing is already set by count; one point
        // settles it, and a second could contradict that spacing.
        return c1 == GKind::Dependency && c2 == GKind::CurveApproximationPoint &&
               c3 == GKind::CurveApproximationPoint && !closed &&
               Make<construct_curve_approximation_p_p>(out, make, self, const_cast<gobject*>(e[1]),
                                                       const_cast<gobject*>(e[2]));
    default:
        return false;
    }
}

// Marks the approximation when its source or a sampled point is marked. It returns true only on
// the call that sets the mark, so repeated passes stop reporting changes.
bool gcurve_approximation::PropagateRemovalMark()
{
    if (Has(PlanFlag::removal_mark))
        return false;
    bool hit = source && source->Has(PlanFlag::removal_mark);
    if (const auto* list = IncidentEdges())
        for (const SCGObject& e : *list)
            if (e->GetTypeId() == GTypeApprox::SamplePoint && AsEdge(e.Get())->end1->Has(PlanFlag::removal_mark))
                hit = true;
    if (hit)
        SetFlag(PlanFlag::removal_mark, true);
    return hit;
}

// A surviving approximation still needs its source curve, so the source's orphan mark is cleared.
void gcurve_approximation::KeepEnds()
{
    if (!Has(PlanFlag::removal_mark) && source)
        source->SetFlag(PlanFlag::orphan_mark, false);
}

gobject* gcurve_approximation::ReplicateInto(gob_list& copy)
{
    // Returning an existing replica keeps repeated calls from making a second copy.
    if (replica)
        return replica;
    // The copy is built with boundary_piece false whatever this object has, so
    // FindSharedExactPortion won't accept it as an exact portion.
    return AdoptReplica(SCGObject(new gcurve_approximation(source.Get(), count, t0, delta, closed, false)), copy);
}

// ---- steps -----------------------------------------------------------------------

void approximation_step::Fit(int k1, SCReal s1, int k2, SCReal s2)
{
    gcurve_approximation& a = A();
    // Equal indices leave the spacing undetermined and would make the divisor below zero.
    if (k1 == k2) {
        NotDefined();
        return;
    }
    // The line through two samples: index 2 at 1.0 and index 6 at 3.0 give delta 2.0 / 4 = 0.5 and
    // t0 = 1.0 - 2 * 0.5 = 0.
    a.delta = (s2 - s1) * SCReal(static_cast<double>(k2 - k1)).Reciprocal();
    a.t0 = s1 - SCReal(static_cast<double>(k1)) * a.delta;
    a.SetFlag(PlanFlag::known, true);
    a.SetShapeFlag(ShapeFlag::defined, true);
    Succeeded();
}

void construct_curve_approximation::Compute()
{
    gcurve_approximation& a = A();
    // Skipping the index equal to count loses nothing: of two different indices at most one can
    // equal it, so a first edge is still found, and the next search looks for any index unlike
    // that one.
    const gobject* e1 = a.FindOtherSampleEdge(a.count);
    const gobject* e2 = e1 ? a.FindOtherSampleEdge(IndexOf(e1)) : nullptr;
    if (!e1 || !e2) {
        NotDefined();
        return;
    }
    const gobject* src = a.source.Get();
    Fit(a.NormalizeIndex(IndexOf(e1)), CurveParameterOf(src, AsEdge(e1)->GetOtherEnd(&a)),
        a.NormalizeIndex(IndexOf(e2)), CurveParameterOf(src, AsEdge(e2)->GetOtherEnd(&a)));
}

// Fills p, which InputsKnown and Compute both read, so it has to run before either.
void construct_curve_approximation_p::Prepare()
{
    p = SCGObject(FarEnd(edge_, target));
    i = IndexOf(edge_.Get());
}

void construct_curve_approximation_p::Compute()
{
    gcurve_approximation& a = A();
    const SCReal s = CurveParameterOf(a.source.Get(), p.Get());
    // On a closed curve the spacing is a full turn over count, so one point is enough. With count
    // 4 and sample 1 at 2.0, delta is about 1.571 and t0 about 0.429.
    if (a.closed) {
        a.delta = SCReal(kTwoPi / a.count);
        a.t0 = s - SCReal(static_cast<double>(a.NormalizeIndex(i))) * a.delta;
        a.SetFlag(PlanFlag::known, true);
        a.SetShapeFlag(ShapeFlag::defined, true);
        Succeeded();
        return;
    }
    // An open curve has no preset spacing, so a second sample with another index must supply it.
    const gobject* other = a.FindOtherSampleEdge(i);
    if (!other) {
        NotDefined();
        return;
    }
    Fit(a.NormalizeIndex(i), s, a.NormalizeIndex(IndexOf(other)),
        CurveParameterOf(a.source.Get(), AsEdge(other)->GetOtherEnd(&a)));
}

void construct_curve_approximation_p_p::Prepare()
{
    p1 = SCGObject(FarEnd(edge1, target));
    p2 = SCGObject(FarEnd(edge2, target));
    i1 = IndexOf(edge1.Get());
    i2 = IndexOf(edge2.Get());
}

void construct_curve_approximation_p_p::Compute()
{
    gcurve_approximation& a = A();
    const int k1 = a.NormalizeIndex(i1), k2 = a.NormalizeIndex(i2);
    SCReal s1 = CurveParameterOf(a.source.Get(), p1.Get());
    SCReal s2 = CurveParameterOf(a.source.Get(), p2.Get());
    // Parameters wrap on these curves, so the larger index is given the larger parameter. Index 0
    // at 6.0 and index 4 at 0.5 turn the latter into about 6.783, and delta is about 0.196 instead
    // of negative.
    if (a.SourceIsCircleOrCentralConic()) {
        // The small margin makes two nearly equal parameters count as a full turn, so an arc whose
        // ends coincide covers the whole curve instead of collapsing.
        if (k2 > k1 && s2 < s1 + SCReal(1e-8))
            s2 += kTwoPi;
        else if (k2 < k1 && s1 < s2 + SCReal(1e-8))
            s1 += kTwoPi;
    }
    Fit(k1, s1, k2, s2);
}

void construct_c_curve_approximation_point::Prepare() { approximation = SCGObject(FarEnd(edge_, target)); }

void construct_c_curve_approximation_point::Compute()
{
    const auto& a = static_cast<const gcurve_approximation&>(*approximation);
    // On an open curve with count 8, t0 0.5 and delta 0.25, index -1 becomes 8 and lands at
    // parameter 2.5.
    const SCReal t = a.t0 + SCReal(static_cast<double>(a.NormalizeIndex(IndexOf(edge_.Get())))) * a.delta;
    s_point p;
    if (target->GetTypeId() == GType::Point && CurvePointAt(a.source.Get(), t, &p))
        static_cast<gpoint&>(*target).SetKnownPosition(p);
}

// ---- shared exact portions ---------------------------------------------------------

namespace {

// The first approximation reached through the point's active edges.
gobject* FirstApproximation(const gobject* p)
{
    if (const auto* list = p->IncidentEdges())
        for (const SCGObject& e : *list) {
            if (!e->IsActive())
                continue;
            gobject* other = AsEdge(e.Get())->GetOtherEnd(p);
            // The other end can be null, because some edges, such as coordinate edges, have only
            // one end.
            if (other != nullptr && other->GetTypeId() == GTypeApprox::Approximation)
                return other;
        }
    return nullptr;
}

// Uses the same active-edge test as FirstApproximation, so an approximation found there also
// yields an edge here.
gobject* EdgeTo(const gobject* p, const gobject* a)
{
    if (const auto* list = p->IncidentEdges())
        for (const SCGObject& e : *list)
            if (e->IsActive() && AsEdge(e.Get())->GetOtherEnd(p) == a)
                return e.Get();
    return nullptr;
}

}  // namespace

gobject* FindSharedExactPortion(const gobject* p, const gobject* q, gobject** edgeP, gobject** edgeQ)
{
    gobject* a = FirstApproximation(p);
    // Only the first approximation of each point is compared. If p reaches A before B and q
    // reaches only B, the result is null although both lie on B.
    if (a == nullptr || FirstApproximation(q) != a || !static_cast<gcurve_approximation*>(a)->boundary_piece)
        return nullptr;
    *edgeP = EdgeTo(p, a);
    *edgeQ = EdgeTo(q, a);
    return a;
}


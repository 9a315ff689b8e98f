// The exact halves of the regular n-gon steps: from the points and lines at
// the far ends of the n-gon's known edges, the exact centre and vertex 0 of
// the n-gon, stored in those two points; and the exact vertex point placed
// from a known n-gon. Vertex k is vertex 0 turned about the centre by
// -(2 pi k) / n, so vertex 0 is vertex k turned by +(2 pi k) / n.
#include <algorithm>

#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symconstruct/SymStepFrame.h"
#include "engine/symconstruct/SymbolicContext.h"
#include "engine/symgeom/SymTransform.h"
#include "engine/symobjects/SymGNgon.h"
#include "symbolic/nodes/RVNumeric.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

// (2 pi) k / n, built in that order.
SymScalar Turn(const SymScalar& k, const SymScalar& n)
{
    return SymDivide(SymMultiply(SymMultiply(Int(2), SymPi()), k), n);
}

SymPoint TurnedAbout(const SymVector& centre, const SymScalar& angle, const SymVector& p)
{
    return MakeSymRotation(angle, centre).ApplyToPoint(p);
}

// The symbolic n-gon a step places, when it is one.
SymGNgon* NgonOf(const SCGObject& target) { return dynamic_cast<SymGNgon*>(target.Get()); }

// Stores the exact centre and vertex 0; the n-gon counts as solved.
void StoreNgon(SymGNgon& g, const SymVector& centre, const SymVector& vertex0)
{
    StoreSolvedPoint(g.centre.Get(), centre);
    StoreSolvedPoint(g.corner.Get(), vertex0);
    g.SetFlag(PlanFlag::symbolic_done, true);
}

// A point given fresh parameters at its numeric place.
SymPoint FreePoint(FigureVariableManager* manager, gobject* point)
{
    if (manager != nullptr)
        manager->PlaceFreePoint(point);
    return SymPointOf(point);
}

// The centre of the turn by -theta that takes a to b: their midpoint moved
// across the chord by cot(theta / 2) / 2 of its length.
SymPoint TurnCentre(const SymVector& a, const SymVector& b, const SymScalar& theta)
{
    const SymVector chord = SymVector::Difference(b, a);
    const SymVector middle = SymVector::Sum(a, VectorDivideScalar(chord, Int(2)));
    const SymScalar half = SymDivide(theta, Int(2));
    const SymScalar reach = SymDivide(SymCos(half, false), SymMultiply(Int(2), SymSin(half, false)));
    return SymPoint(SymVector::Difference(middle, ScalarTimesVector(reach, chord.Perpendicular())));
}

}  // namespace

void SymConstructNgonCenter::Compute()
{
    construct_ngon_center::Compute();
    SymGNgon* g = NgonOf(target);
    if (g == nullptr)
        return;
    const SymPoint vertex0 = FreePoint(FigureManagerOf(*this), g->corner.Get());
    StoreNgon(*g, SymPointOf(y.Get()), vertex0);
}

// The numeric step moves the n-gon, turn and size kept, so that vertex i
// lands on X. Vertex 0 then is free where it landed and the centre is the
// one from which vertex 0 turned by -(2 pi i) / n reaches X; vertex 0 itself
// (or a vertex n apart) sits on X, and the centre is free.
void SymConstructNgonP::Compute()
{
    construct_ngon_p::Compute();
    SymGNgon* g = NgonOf(target);
    if (g == nullptr)
        return;
    FigureVariableManager* manager = FigureManagerOf(*this);
    const SymPoint p = SymPointOf(x.Get());
    const SymScalar k = g->WrapIndex(i);
    if (x.Get() == g->corner.Get()) {
        const SymPoint z = FreePoint(manager, g->centre.Get());
        StoreNgon(*g, z, TurnedAbout(z, Turn(k, g->GetSideCount()), p));
    } else if (g->NormalizeIndex(i) == 0) {
        StoreNgon(*g, FreePoint(manager, g->centre.Get()), p);
    } else {
        const SymPoint vertex0 = FreePoint(manager, g->corner.Get());
        StoreNgon(*g, TurnCentre(vertex0, p, Turn(k, g->GetSideCount())), vertex0);
    }
}

void SymConstructNgonCenterP::Compute()
{
    construct_ngon_center_p::Compute();
    SymGNgon* g = NgonOf(target);
    if (g == nullptr)
        return;
    const SymPoint z = SymPointOf(y.Get()), q = SymPointOf(x.Get());
    StoreNgon(*g, z, i == 0 ? q : TurnedAbout(z, Turn(g->WrapIndex(i), g->GetSideCount()), q));
    g->RecordSideLengths();
}

void SymConstructNgonPP::Compute()
{
    construct_ngon_p_p::Compute();
    SymGNgon* g = NgonOf(target);
    if (g == nullptr)
        return;
    const SymScalar n = g->GetSideCount();
    const SymPoint pa = SymPointOf(xi.Get()), pb = SymPointOf(xj.Get());
    const SymScalar ka = g->WrapIndex(i), kb = g->WrapIndex(j);
    SymScalar dk = SymSubtract(kb, ka);
    if (dk.GetValue().value < 0.0)
        dk = SymAdd(dk, n);
    // Half the central angle from A to B; the centre lies h from the chord's
    // midpoint, across the chord.
    const SymScalar t = SymDivide(SymMultiply(SymPi(), dk), n);
    const SymVector h = VectorTimesScalar(SymVector::Difference(pb, pa), SymScalar(RVRational::ConstructFromInts(1, 2)));
    const SymVector u = h.UnitNormal();
    const SymScalar b = SymSubtract(SymDivide(SymPi(), Int(2)), t);
    const SymScalar reach = SymDivide(SymMultiply(h.GetLength(), SymSin(b, false)), SymCos(b, false));
    const SymPoint centre(SymVector::Difference(SymVector::Sum(pa, h), ScalarTimesVector(reach, u)));
    StoreNgon(*g, centre, TurnedAbout(centre, Turn(kb, n), pb));
    g->RecordSideLengths();
}

void SymConstructNgonCenterSide::Compute()
{
    construct_ngon_center_side::Compute();
    SymGNgon* g = NgonOf(target);
    SymbolicContext* context = SymbolicContextOf(*this);
    if (g == nullptr || context == nullptr)
        return;
    const SymScalar n = g->GetSideCount();
    const SymPoint z = SymPointOf(y.Get());
    const SymLine side = SymLineOf(l.Get());
    const int lower = std::min(a, b);
    // The apothem line turned by pi / n meets the side at its vertex of the
    // lower index.
    const SymLine apothem = SymbolicContext::LineAtAngleThroughPoint(side, SymDivide(SymPi(), Int(2)), z);
    const SymLine turned = MakeSymRotation(SymDivide(SymPi(), n), z).ApplyToLine(apothem);
    const SymPoint p = context->LineIntersectionPoint(side, turned);
    StoreNgon(*g, z, lower == 0 ? p : TurnedAbout(z, Turn(g->WrapIndex(lower), n), p));
    if (FigureVariableManager* manager = FigureManagerOf(*this)) {
        SymScalar apothemLength;
        bool found = false;
        manager->GetDistanceFromLine(apothemLength, g->centre.Get(), l.Get(), found);
        const SymScalar radius = SymAbs(SymDivide(apothemLength, SymCos(SymDivide(SymPi(), n), false)));
        manager->AddPendingDistance(g->corner.Get(), g->centre.Get(), radius);
    }
    g->RecordSideLengths();
}

void SymConstructCNgonSpecialPoint::Compute()
{
    if (skip_flag != 0)
        return;
    // The n-gon is resolved by Prepare: an index beyond the current count
    // (a point an open count hides) is not placed.
    const auto* g = dynamic_cast<const SymGNgon*>(ngon.Get());
    if (g != nullptr && !g->IsIndexInRange(i)) {
        Unmark();
        return;
    }
    construct_c_ngon_special_point::Compute();
    if (g != nullptr && IsPlaced(target.Get()))
        StoreSolvedPoint(target.Get(), g->GetVertexPoint(Int(i)));
}

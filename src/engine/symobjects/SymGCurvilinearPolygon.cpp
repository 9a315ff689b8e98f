// Exact area and perimeter of curvilinear polygons.
#include "engine/symobjects/SymGCurvilinearPolygon.h"

#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/TransformationConstructions.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symconstruct/SymbolicContext.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symgeom/SymDistances.h"
#include "engine/graph/NgonVertices.h"
#include "engine/symobjects/SymGCurveApproximation.h"
#include "engine/symobjects/SymGNgon.h"

namespace {

SymPoint ExactPoint(const gobject* corner)
{
    const SymBasicGeomObj* part = AsSymBasicGeomObj(corner);
    return part != nullptr ? part->GetSymPoint() : SymPoint();
}

template <class Contribution>
SymScalar SumOverPieces(const gob_list& pieces, Contribution contribution)
{
    SymScalar sum = SymScalar::ConstructInt(0);
    for (const SCGObject& p : pieces.Items())
        if (p->IsActive())
            if (const auto* piece = dynamic_cast<const SymGPolygonSegment*>(p.Get()))
                sum = SymAdd(sum, contribution(*piece));
    return sum;
}

// The index the point's index edge of the given type to owner carries.
template <class IndexEdge>
bool IndexTo(const gobject* point, const gobject* owner, int type, int& index)
{
    if (const auto* list = point->IncidentEdges())
        for (const SCGObject& e : *list)
            if (e->IsActive() && e->GetTypeId() == type && AsEdge(e.Get())->GetOtherEnd(point) == owner) {
                index = static_cast<const IndexEdge*>(e.Get())->index;
                return true;
            }
    return false;
}

}  // namespace

SymScalar SegmentAreaContribution::Contribution(const SymPoint& p1, const SymPoint& p2) const
{
    return SymDivide(SymMultiply(SymSubtract(p2.GetX(), p1.GetX()), SymAdd(p2.GetY(), p1.GetY())),
                     SymScalar::ConstructInt(2));
}

SymScalar SegmentPerimeterContribution::Contribution(const SymPoint& p1, const SymPoint& p2) const
{
    return SymDistanceBetweenPoints(p1, p2);
}

SymGPolygonSegment::SymGPolygonSegment(SolvingContext* context, gobject* first, gobject* second)
    : gpolygon_segment(first, second), context_(context)
{
}

SymScalar SymGPolygonSegment::GetSymAreaContribution() const { return StraightArea(); }

SymScalar SymGPolygonSegment::GetSymPerimeterContribution() const { return StraightPerimeter(); }

SymScalar SymGPolygonSegment::StraightArea() const
{
    return SegmentAreaContribution().Contribution(ExactPoint(start.Get()), ExactPoint(end.Get()));
}

SymScalar SymGPolygonSegment::StraightPerimeter() const
{
    if (auto* context = dynamic_cast<SymbolicContext*>(context_))
        if (FigureVariableManager* manager = context->GetManager()) {
            SymScalar known;
            if (manager->GetKnownDistance(start.Get(), end.Get(), known))
                return known;
        }
    return SegmentPerimeterContribution().Contribution(ExactPoint(start.Get()), ExactPoint(end.Get()));
}

// ---- n-gon pieces ------------------------------------------------------------

SymGNgonPolygonSegment::SymGNgonPolygonSegment(SolvingContext* context, gobject* first, gobject* second,
                                               SymGNgon* ngon)
    : SymGPolygonSegment(context, first, second), ngon_(ngon)
{
}

SymGNgon* SymGNgonPolygonSegment::GetNgon() const { return static_cast<SymGNgon*>(ngon_.Get()); }

bool SymGNgonPolygonSegment::GetIndices(int& first, int& second) const
{
    return IndexTo<gngon_point>(start.Get(), ngon_.Get(), GTypeNgon::Corner, first) &&
           IndexTo<gngon_point>(end.Get(), ngon_.Get(), GTypeNgon::Corner, second);
}

namespace {

bool IsOpenPair(const SymGNgonPolygonSegment& piece, int& i, int& j)
{
    return piece.GetIndices(i, j) && piece.GetNgon()->IsOpenEndPair(i, j);
}

}  // namespace

SymScalar SymGNgonPolygonSegment::GetSymAreaContribution() const
{
    int i = 0, j = 0;
    if (IsOpenPair(*this, i, j))
        return GetNgon()->GetSymArcArea(ExactPoint(start.Get()), ExactPoint(end.Get()), i, j);
    return StraightArea();
}

SymScalar SymGNgonPolygonSegment::GetSymPerimeterContribution() const
{
    int i = 0, j = 0;
    if (IsOpenPair(*this, i, j))
        return GetNgon()->GetSymArcPerimeter(ExactPoint(start.Get()), ExactPoint(end.Get()), i, j);
    return GetNgon()->GetSymSideLength();
}

SCReal SymGNgonPolygonSegment::AreaTerm() const
{
    int i = 0, j = 0;
    return IsOpenPair(*this, i, j) ? GetSymAreaContribution().GetValue() : gpolygon_segment::AreaTerm();
}

SCReal SymGNgonPolygonSegment::Length() const
{
    int i = 0, j = 0;
    return IsOpenPair(*this, i, j) ? GetSymPerimeterContribution().GetValue() : gpolygon_segment::Length();
}

// ---- approximation pieces -------------------------------------------------------

SymGCurveApproximationPolygonSegment::SymGCurveApproximationPolygonSegment(SolvingContext* context, gobject* first,
                                                                           gobject* second,
                                                                           SymGCurveApproximation* approximation)
    : SymGPolygonSegment(context, first, second), approximation_(approximation)
{
}

SymGCurveApproximation* SymGCurveApproximationPolygonSegment::GetApproximation() const
{
    return static_cast<SymGCurveApproximation*>(approximation_.Get());
}

bool SymGCurveApproximationPolygonSegment::GetIndices(int& first, int& second) const
{
    return IndexTo<gcurve_approximation_point>(start.Get(), approximation_.Get(), GTypeApprox::SamplePoint, first) &&
           IndexTo<gcurve_approximation_point>(end.Get(), approximation_.Get(), GTypeApprox::SamplePoint, second);
}

bool SymGCurveApproximationPolygonSegment::IsCurved(int& first, int& second) const
{
    const SymGCurveApproximation* a = GetApproximation();
    return GetIndices(first, second) && (a->boundary_piece || a->IsClosingPair(first, second));
}

SymScalar SymGCurveApproximationPolygonSegment::GetSymAreaContribution() const
{
    int i = 0, j = 0;
    if (IsCurved(i, j))
        return GetApproximation()->GetSymAreaBetween(ExactPoint(start.Get()), ExactPoint(end.Get()), i, j);
    return StraightArea();
}

SymScalar SymGCurveApproximationPolygonSegment::GetSymPerimeterContribution() const
{
    int i = 0, j = 0;
    if (IsCurved(i, j))
        return GetApproximation()->GetSymLengthBetween(i, j);
    return StraightPerimeter();
}

SCReal SymGCurveApproximationPolygonSegment::AreaTerm() const
{
    int i = 0, j = 0;
    return IsCurved(i, j) ? GetSymAreaContribution().GetValue() : gpolygon_segment::AreaTerm();
}

SCReal SymGCurveApproximationPolygonSegment::Length() const
{
    int i = 0, j = 0;
    return IsCurved(i, j) ? GetSymPerimeterContribution().GetValue() : gpolygon_segment::Length();
}

// ---- the polygon ------------------------------------------------------------------

SCGObject SymGCurvilinearPolygon::NewSegment(gobject* first, gobject* second) const
{
    return SCGObject(new SymGPolygonSegment(context_, first, second));
}

SCGObject SymGCurvilinearPolygon::NewApproximationSegment(gobject* first, gobject* second, gobject* approximation) const
{
    if (auto* a = dynamic_cast<SymGCurveApproximation*>(approximation))
        return SCGObject(new SymGCurveApproximationPolygonSegment(context_, first, second, a));
    return NewSegment(first, second);
}

SCGObject SymGCurvilinearPolygon::NewNgonSegment(gobject* first, gobject* second, gobject* ngon) const
{
    if (auto* g = dynamic_cast<SymGNgon*>(ngon))
        return SCGObject(new SymGNgonPolygonSegment(context_, first, second, g));
    return NewSegment(first, second);
}

bool SymGCurvilinearPolygon::IsWholeNgon(SymGNgon** ngon) const
{
    SymGNgon* first = nullptr;
    for (const SCGObject& p : pieces.Items()) {
        const auto* piece = dynamic_cast<const SymGNgonPolygonSegment*>(p.Get());
        if (piece == nullptr || (first != nullptr && piece->GetNgon() != first))
            return false;
        first = piece->GetNgon();
    }
    if (first == nullptr || static_cast<std::size_t>(first->n) != pieces.Size())
        return false;
    if (ngon != nullptr)
        *ngon = first;
    return true;
}

gobject* SymGCurvilinearPolygon::MakeImageInEngine(constraint_engine& engine, gtransform& t,
                                                   TransformedObjectCreationHandler* handler)
{
    return MakeImageFromCorners(engine, t, handler, SCGObject(new SymGCurvilinearPolygon(context_)));
}

SymScalar SymGCurvilinearPolygon::GetSymArea() const
{
    SymGNgon* ngon = nullptr;
    if (IsWholeNgon(&ngon))
        return ngon->GetSymArea();
    const SymScalar sum =
        SumOverPieces(pieces, [](const SymGPolygonSegment& p) { return p.GetSymAreaContribution(); });
    // The sign only tells the boundary's orientation.
    return SCRealLess(sum.GetValue(), SCReal(0.0)) ? SymNegate(sum) : sum;
}

SymScalar SymGCurvilinearPolygon::GetSymPerimeter() const
{
    return SumOverPieces(pieces, [](const SymGPolygonSegment& p) { return p.GetSymPerimeterContribution(); });
}

bool SymGCurvilinearPolygon::BuildFromSelection(const gob_list& list, bool closeWithSegment)
{
    return BuildFromCurves(list, *this, true, closeWithSegment) || BuildFromPoints(list, *this, true);
}

bool SymGCurvilinearPolygon::EvaluateCorners(const SymScalar& variable, SCReal value, std::vector<s_vector>& out) const
{
    for (const SCGObject& p : pieces.Items()) {
        const SymPoint corner = ExactPoint(static_cast<gpolygon_segment*>(p.Get())->start.Get());
        const SCReal x = corner.GetX().EvaluateAt(variable, value);
        const SCReal y = corner.GetY().EvaluateAt(variable, value);
        if (x.kind != SCReal::Finite || y.kind != SCReal::Finite)
            return false;
        out.emplace_back(x, y);
    }
    return true;
}

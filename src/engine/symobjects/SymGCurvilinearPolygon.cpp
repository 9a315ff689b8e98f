// Exact area and perimeter of curvilinear polygons.
#include "engine/symobjects/SymGCurvilinearPolygon.h"

#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/TransformationConstructions.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symconstruct/SymbolicContext.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symgeom/SymDistances.h"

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

SymScalar SymGPolygonSegment::GetSymAreaContribution() const
{
    return SegmentAreaContribution().Contribution(ExactPoint(start.Get()), ExactPoint(end.Get()));
}

SymScalar SymGPolygonSegment::GetSymPerimeterContribution() const
{
    if (auto* context = dynamic_cast<SymbolicContext*>(context_))
        if (FigureVariableManager* manager = context->GetManager()) {
            SymScalar known;
            if (manager->GetKnownDistance(start.Get(), end.Get(), known))
                return known;
        }
    return SegmentPerimeterContribution().Contribution(ExactPoint(start.Get()), ExactPoint(end.Get()));
}

SCGObject SymGCurvilinearPolygon::NewSegment(gobject* first, gobject* second) const
{
    return SCGObject(new SymGPolygonSegment(context_, first, second));
}

gobject* SymGCurvilinearPolygon::MakeImageInEngine(constraint_engine& engine, gtransform& t,
                                                   TransformedObjectCreationHandler* handler)
{
    SCGObject image(new SymGCurvilinearPolygon(context_));
    auto& polygon = static_cast<SymGCurvilinearPolygon&>(*image);
    for (const SCGObject& p : pieces.Items()) {
        if (!p->IsActive())
            continue;
        const auto& piece = static_cast<const gpolygon_segment&>(*p);
        gobject* first = engine.GetOrCreateImage(&t, piece.start.Get(), nullptr, true);
        gobject* second = engine.GetOrCreateImage(&t, piece.end.Get(), nullptr, true);
        if (first == nullptr || second == nullptr)
            return nullptr;
        SCGObject copy = polygon.NewSegment(first, second);
        copy->shape_flags = static_cast<std::uint16_t>((copy->shape_flags & ~ShapeFlag::image_copied) |
                                                       (p->shape_flags & ShapeFlag::image_copied));
        polygon.pieces.Append(copy.Get());
    }
    return FinishImage(engine, t, this, image, -1, handler);
}

SymScalar SymGCurvilinearPolygon::GetSymArea() const
{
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

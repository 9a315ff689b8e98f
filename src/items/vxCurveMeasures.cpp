// Arc lengths, areas and perimeters: parents, numeric values and the exact
// values the engine measures.
#include "items/vxCurveMeasures.h"

#include <wx/intl.h>

#include "engine/graph/ConicVertices.h"
#include "engine/graph/CurvilinearPolygon.h"
#include "engine/symobjects/SymGCurveApproximation.h"
#include "engine/symobjects/SymGNgon.h"
#include "items/vxAttachedItemBehavior.h"
#include "items/vxCircle.h"
#include "items/vxPolygon.h"

namespace {

// Gives an empty handle both for an item that has gone and for one without an engine object, so
// callers need a single test.
SCGObject EngineObjectOf(const vxItemWeak& weak)
{
    const vxItemShared item = weak.lock();
    return item ? item->GetEngineObject() : SCGObject();
}

bool IsOfType(const SCGObject& object, int type) { return object.Get() != nullptr && object->GetTypeId() == type; }

} // namespace

// ---- arc lengths ----

vxArcDistance::vxArcDistance(const vxItemWeak& first, const vxItemWeak& second, const vxItemWeak& arc)
    : vxDistance(first, second), arc_(arc)
{
    // The curve decides the layout of the parents. On a circle the parents set so far must be
    // cleared before the arc becomes parent 0, or the clearing would drop the arc too. An arc that
    // has already gone takes the other branch. The methods below reach the arc through arc_, since
    // its parent number differs between the layouts.
    const vxLockedItem<vxArc> a(arc);
    if (a && IsOfType(EngineObjectOf(a->GetCurve()), GType::Circle)) {
        ClearParents();
        SetParent(arc, 0);
        SetBehavior(std::make_shared<vxCurveAttachment>());
    } else {
        SetParent(arc, 2);
    }
}

wxString vxArcDistance::GetTypeName() const { return wxGetTranslation("arc measure"); }

// An arc item whose engine object is not an approximation counts as having none: its numeric
// length is then 0 and the exact measurement fails.
SCGObject vxArcDistance::ArcObject() const
{
    const SCGObject object = EngineObjectOf(arc_);
    return IsOfType(object, GTypeApprox::Approximation) ? object : SCGObject();
}

s_point vxArcDistance::GetEndPoint(int index) const
{
    s_point out(0.0, 0.0);
    if (const vxLockedItem<vxArc> arc(arc_); arc) {
        if (index == 0)
            arc->GetPoint1Position(out);
        else if (index == 1)
            arc->GetPoint2Position(out);
    }
    return out;
}

SCReal vxArcDistance::ComputeRealValue() const
{
    // A dynamic_cast of a null pointer gives null, so an empty handle needs no test of its own.
    const auto* a = dynamic_cast<const SymGCurveApproximation*>(ArcObject().Get());
    return a != nullptr ? a->GetNumericLength() : SCReal(0.0);
}

bool vxArcDistance::MeasureSymbolic(FigureEngine& engine, vxValue& out)
{
    const SCGObject arc = ArcObject();
    if (arc.Get() == nullptr)
        return false;
    out = ScalarValue(engine.MeasureArcLength(arc), false);
    return true;
}

bool vxArcDistance::RefersToArc(const SCGObject& arc) const
{
    const vxItemShared item = arc_.lock();
    return item && arc.Get() != nullptr && item->GetEngineObject().Get() == arc.Get();
}

void vxArcDistanceMeasure::GetCurrentResult(vxResult& out) const
{
    const vxItemShared arc = GetArc().lock();
    // ComputeRealValue answers 0 for a missing arc, which looks like a genuine length, so this
    // case is settled before the base class is asked. Other value modes go straight to the base
    // class.
    if (valueMode_ == 1 && (!arc || arc->GetEngineObject().Get() == nullptr)) {
        out = vxResult();
        return;
    }
    vxMeasureOf::GetCurrentResult(out);
}

// ---- areas and perimeters ----

vxAreaPerimeter::vxAreaPerimeter(const vxItemWeak& shape)
{
    SetParent(shape, 0);
    SetBehavior(std::make_shared<vxPointAttachment>());
}

std::uint64_t vxAreaPerimeter::FamilyAddedProperties() const
{
    return vxPropertyBit(vxDisplayProperties::kDecimalDigitsBit);
}

SCGObject vxAreaPerimeter::ShapeObject() const { return EngineObjectOf(GetParent(0)); }

namespace {

// The numeric value of the shape by its kind: polygon, circle (of radius r),
// n-gon, conic; 0 for anything else.
template <class Polygon, class Circle, class Ngon, class Conic>
SCReal ByShape(const vxItemWeak& weak, Polygon polygon, Circle circle, Ngon ngon, Conic conic)
{
    const vxItemShared shape = weak.lock();
    if (!shape)
        return SCReal(0.0);
    const SCGObject object = shape->GetEngineObject();
    // The item's class and the engine object's type must both agree before the static_cast. An
    // item without an engine object fails each of these tests and ends at 0.
    if (dynamic_cast<const vxPolygon*>(shape.get()) && IsOfType(object, GType::CurvilinearPolygon))
        return polygon(static_cast<const gcurvilinear_polygon&>(*object));
    // The radius comes from the distance between the item's two points, so the circle function
    // gets a plain number and not an engine object.
    if (const auto* c = dynamic_cast<const vxCircle*>(shape.get()); c && IsOfType(object, GType::Circle))
        return circle(PointDistance(c->GetCenter(), c->GetRadiusPoint()).value);
    if (dynamic_cast<const vxNgon*>(shape.get()) && IsOfType(object, GTypeNgon::Ngon))
        return ngon(static_cast<const gngon&>(*object));
    // The conic's type is not examined here; a hyperbola or parabola is handed on too, and its
    // numeric value decides the answer.
    if (dynamic_cast<const vxConic*>(shape.get()) && IsOfType(object, GType::CentralConic))
        if (const auto* e = dynamic_cast<const gellipse*>(object.Get()))
            return conic(e->GetEllipse());
    return SCReal(0.0);
}

} // namespace

// Fails in two ways, without an engine object or when the engine has no exact value for it, and
// writes out in neither case.
bool vxAreaPerimeterMeasure::MeasureSymbolic(FigureEngine& engine, vxValue& out)
{
    const SCGObject object = ShapeObject();
    if (object.Get() == nullptr)
        return false;
    const SymScalar exact = ExactValue(engine, object);
    if (exact.IsNull())
        return false;
    out = ScalarValue(exact, false);
    return true;
}

wxString vxAreaMeasure::GetTypeName() const { return wxGetTranslation("area"); }

SCReal vxAreaMeasure::ComputeRealValue() const
{
    // ByShape picks the one function that fits the shape. A circle of radius 3 gives 9 pi, about
    // 28.27.
    return ByShape(
        GetParent(0), [](const gcurvilinear_polygon& p) { return p.Area(); },
        [](double r) { return SCReal(r * r * SCReal::Pi); }, [](const gngon& n) { return n.Area(); },
        [](const s_ellipse& e) { return e.GetArea(); });
}


wxString vxPerimeterMeasure::GetTypeName() const { return wxGetTranslation("perimeter"); }

SCReal vxPerimeterMeasure::ComputeRealValue() const
{
    // The same choice as for the area; a circle of radius 3 gives 6 pi, about 18.85.
    return ByShape(
        GetParent(0), [](const gcurvilinear_polygon& p) { return p.Perimeter(); },
        [](double r) { return SCReal(2.0 * SCReal::Pi * r); }, [](const gngon& n) { return n.Perimeter(); },
        [](const s_ellipse& e) { return e.GetPerimeter(); });
}

SymScalar vxPerimeterMeasure::ExactValue(FigureEngine& engine, const SCGObject& shape) const
{
    // Only central conics are tested, and only those whose current type is ellipse go on to the
    // engine. The type is read at each call, so a conic dragged from ellipse to hyperbola loses
    // its exact perimeter: the null scalar makes MeasureSymbolic answer false. Other shapes pass
    // straight through.
    if (IsOfType(shape, GType::CentralConic))
        if (const auto* conic = dynamic_cast<const gellipse*>(shape.Get());
            conic == nullptr || conic->GetEllipse().type != s_ellipse::Ellipse)
            return SymScalar(static_cast<RValue*>(nullptr));
    return engine.MeasurePerimeter(shape);
}

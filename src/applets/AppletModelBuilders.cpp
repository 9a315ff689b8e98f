// The model builders: the applet objects of engine objects, with symbolic
// coordinates the generated program computes from the figure's inputs.
#include <cmath>

#include "applets/AppletGeometryArc.h"
#include "applets/AppletGeometryCircle.h"
#include "applets/AppletGeometryConic.h"
#include "applets/AppletGeometryLineSegment.h"
#include "applets/AppletGeometryParametricCurve.h"
#include "applets/AppletGeometryPoint.h"
#include "applets/AppletGeometryPolygon.h"
#include "applets/AppletGeometryTrace.h"
#include "applets/AppletModel.h"
#include "engine/graph/CurveApproximation.h"
#include "engine/graph/CurvilinearPolygon.h"
#include "engine/graph/SymBasicGeomObj.h"
#include "engine/graph/Vertices.h"
#include "engine/symobjects/SymGCentralConic.h"
#include "engine/symobjects/SymGCurveApproximation.h"
#include "engine/symobjects/SymGCurvilinearPolygon.h"
#include "engine/symobjects/SymGFunction.h"
#include "engine/symobjects/SymGNgon.h"
#include "engine/symobjects/SymGParametricCurve.h"

namespace {

// The sample count given to functions, parametric curves and arcs alike.
constexpr int kCurveSamples = 150;

// The engine object's symbolic value; a default one (all zero) for an object
// without any, so a caller's wrong choice of builder draws at the origin
// rather than crashing.
SymBasicGeomObj SymbolicValue(const gobject* object)
{
    // The value is returned as a copy, so callers can take it apart without holding on to the
    // engine object.
    const SymBasicGeomObj* value = object != nullptr ? object->AsSymBasicGeomObj() : nullptr;
    return value != nullptr ? *value : SymBasicGeomObj();
}

// Puts a new object into the list, which owns it from then on, and records where it came from. The
// source is what FindBySource later matches, so a builder that skips this step has to set it
// itself if its object is to be found again. The concrete type is kept for the caller.
template <typename T>
T* Finish(AppletGeometryObjectList& objects, T* object, gobject* source, bool pathOnly)
{
    objects.Add(object);
    object->source = source;
    object->pathOnly = pathOnly;
    return object;
}

}  // namespace

AppletGeometryPoint* AppletModel::AddPoint(gobject* figurePoint)
{
    // Segments and polygons that meet in one engine point share one applet point, and its
    // variables are defined once. If the source is already known as another kind of object, the
    // cast gives null.
    if (AppletGeometryObject* found = objects.FindBySource(figurePoint))
        return dynamic_cast<AppletGeometryPoint*>(found);
    // The coordinates are symbolic expressions, not current numbers, so the exported point moves
    // with the inputs.
    const SymPoint p = SymbolicValue(figurePoint).GetSymPoint();
    auto* point = new SymScalarAppletGeometryPoint(p.GetX(), p.GetY());
    point->source = figurePoint;
    objects.Add(point);
    return point;
}

AppletGeometryPoint* AppletModel::AddLabelledPoint(gobject* figurePoint, const std::u16string& label)
{
    // The label is set on the shared point, so it shows for every user of that point, and a second
    // call for the same point replaces the first label.
    AppletGeometryPoint* point = AddPoint(figurePoint);
    if (point != nullptr) {
        point->label = label;
        point->showLabel = true;
    }
    return point;
}

AppletGeometryObject* AppletModel::AddInfiniteLine(gobject* figureLine, bool pathOnly)
{
    // There is no lookup by source here, so two calls for one line add two objects.
    const SymLine line = SymbolicValue(figureLine).GetSymLine();
    return Finish(objects, new SymScalarAppletGeometryInfiniteLine(line.GetNormalX(), line.GetNormalY(), line.GetOffset()),
                  figureLine, pathOnly);
}

AppletGeometryLineSegment* AppletModel::AddLineSegment(gobject* figureSegment, bool pathOnly)
{
    // An object that is no gsegment still yields a segment, with both ends asked from AddPoint
    // with null. The end points are added before the segment that refers to them.
    auto* segment = dynamic_cast<gsegment*>(figureSegment);
    auto* line = new AppletGeometryLineSegment;
    line->start = AddPoint(segment != nullptr ? segment->start.Get() : nullptr);
    line->end = AddPoint(segment != nullptr ? segment->end.Get() : nullptr);
    return Finish(objects, line, figureSegment, pathOnly);
}

AppletGeometryObject* AppletModel::AddCircle(gobject* figureCircle, bool pathOnly)
{
    // Centre and radius are taken from one symbolic circle, so they stay consistent as the inputs
    // change.
    const SymCircle circle = SymbolicValue(figureCircle).GetSymCircle();
    const SymPoint centre = circle.GetCenter();
    return Finish(objects, new SymScalarAppletGeometryCircle(centre.GetX(), centre.GetY(), circle.GetRadius()),
                  figureCircle, pathOnly);
}

AppletGeometryObject* AppletModel::AddConic(gobject* figureConic, bool pathOnly)
{
    // Unlike the line and circle builders, this one has no zero default: anything but a
    // SymGCentralConic gives null and adds nothing, so callers must check the result.
    auto* conic = dynamic_cast<SymGCentralConic*>(figureConic);
    if (conic == nullptr)
        return nullptr;
    const SymEllipse e = conic->GetSymEllipse();
    return Finish(objects,
                  new SymScalarAppletGeometryConic(e.GetCoefficientA(), e.GetCoefficientB(), e.GetCoefficientC(),
                                                   e.GetCoefficientD(), e.GetCoefficientE(), e.GetCoefficientF()),
                  figureConic, pathOnly);
}

AppletGeometryObject* AppletModel::AddCurve(gobject* figureCurve, bool pathOnly)
{
    // A curve made earlier comes back unchanged, so the pathOnly of the first call stands.
    if (AppletGeometryObject* found = objects.FindBySource(figureCurve))
        return found;
    auto* curve = dynamic_cast<SymGAbstractParametricCurve*>(figureCurve);
    if (curve == nullptr)
        return nullptr;
    auto* point = new SymScalarAppletGeometryPoint(curve->GetSymX(), curve->GetSymY());
    // This point is the curve's moving sample point, with coordinates that depend on the curve
    // parameter. It therefore stays out of the ordinary compute and bounds passes, where that
    // parameter has no value of its own. It is in the list so that the list owns it.
    point->skipComputeAndBounds = true;
    objects.Add(point);
    // The ends of the range are read as numbers at export time. The program keeps them fixed, even
    // where the coordinates follow the inputs.
    const double start = curve->GetParameterStart().value;
    const double end = curve->GetParameterEnd().value;
    // A function gets its own applet class; the other parametric curves share the general one.
    // Both sample the same hidden point.
    AppletGeometryParametricCurve* made =
        dynamic_cast<SymGFunction*>(figureCurve) != nullptr
            ? new SymScalarAppletGeometryFunction(point, curve->GetSymParameter(), start, end, kCurveSamples)
            : new SymScalarAppletGeometryParametricCurve(point, curve->GetSymParameter(), start, end, kCurveSamples);
    return Finish(objects, made, figureCurve, pathOnly);
}

AppletGeometryObject* AppletModel::AddArc(gobject* figureArc)
{
    auto* arc = dynamic_cast<SymGCurveApproximation*>(figureArc);
    if (arc == nullptr)
        return nullptr;
    // The underlying curve goes into the list before the arc is made, because the arc's
    // constructor works on that list. AddCurve returns an existing curve, so several arcs of one
    // curve do not duplicate it.
    if (dynamic_cast<SymGAbstractParametricCurve*>(arc->source.Get()) != nullptr)
        AddCurve(arc->source.Get(), false);
    // The arc adds itself (and its own point when it needs one).
    return new SymScalarAppletGeometryArc(*arc, objects, kCurveSamples);
}

AppletGeometryAxis* AppletModel::AddAxis()
{
    auto* axis = new AppletGeometryAxis;
    objects.Add(axis);
    return axis;
}

AppletGeometryTrace* AppletModel::AddTrace(const SymScalar& parameter, SCReal start, SCReal end, SCReal stepCount)
{
    // The trace starts without traced objects; the caller adds them through AddTracedObject on the
    // returned pointer.
    auto* trace = new AppletGeometryTrace(parameter, start, end, stepCount);
    objects.Add(trace);
    return trace;
}

AppletGeometryPolygon* AppletModel::AddNgonPolygon(gobject* figureNgon)
{
    auto* ngon = dynamic_cast<SymGNgon*>(figureNgon);
    auto* polygon = new AppletGeometryPolygon;
    if (ngon != nullptr) {
        // A count that is no number, or one beyond what the engine makes,
        // gives no vertices rather than a runaway loop.
        const double count = ngon->GetSideCount()->GetNumericValue().value + 0.5;
        // The half added above makes the cast round to the nearest whole number: 4.9999 becomes
        // 5.4999 and then 5. The finite and range tests come before the cast, since converting NaN
        // or a huge value to int is undefined.
        const int n = std::isfinite(count) && count >= 0 && count <= SymGNgon::MaxSideCount ? int(count) : 0;
        for (int k = 0; k < n; ++k)
            if (gobject* vertex = ngon->FindVertexPointEdge(k))
                polygon->AddVertex(AddPoint(vertex));
    }
    // Added after its vertices, and also when the object is no n-gon: the caller then gets an
    // empty polygon rather than null.
    objects.Add(polygon);
    return polygon;
}

AppletGeometryPolygon* AppletModel::AddCurvilinearPolygon(gobject* figurePolygon)
{
    auto* polygon = new AppletGeometryPolygon;
    if (auto* figure = dynamic_cast<gcurvilinear_polygon*>(figurePolygon)) {
        // Each straight side gives only its start point, because its end is the start of the next
        // side. The sides AB, BC and CA become the vertices A, B and C, and drawing closes the
        // outline.
        for (const SCGObject& side : figure->pieces.Items()) {
            if (side->IsRemoved())
                continue;
            auto* piece = dynamic_cast<gpolygon_segment*>(side.Get());
            if (piece == nullptr)
                continue;
            // The exact type id decides, not the class alone: a segment of a type not listed below
            // adds nothing to the outline.
            const int type = side->GetTypeId();
            if (type == GType::PolygonSegment || type == SymGNgonPolygonSegment::TypeId) {
                polygon->AddVertex(AddPoint(piece->start.Get()));
            } else if (type == SymGCurveApproximationPolygonSegment::TypeId) {
                // The type id has just been checked, which is what makes this unchecked cast
                // valid.
                auto* arcSide = static_cast<SymGCurveApproximationPolygonSegment*>(piece);
                SymGCurveApproximation* approximation = arcSide->GetApproximation();
                int first = 0, second = 0;
                // The null test must come first, and GetIndices must succeed before the indices
                // are compared. Indices 3 and 8 run forward along the arc, 8 and 3 backward. If a
                // condition fails, the side becomes a straight one from its start point, so the
                // outline keeps that corner.
                if (approximation != nullptr && approximation->boundary_piece && arcSide->GetIndices(first, second))
                    polygon->AddArcSide(objects, *approximation, first < second);
                else
                    polygon->AddVertex(AddPoint(piece->start.Get()));
            }
        }
    }
    objects.Add(polygon);
    return polygon;
}

#include "view/modes/vxDrawingGenerators.h"

#include <wx/intl.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/Vertices.h"
#include "symbolic/nodes/SymExpression.h"
#include "view/modes/vxGeneratorSupport.h"

using namespace vxGenerators;

namespace {

// The initial values of the fresh variables: 5 pieces or sides, an angle
// of 0, a factor of 1.
constexpr double kInitialCount = 5.0;

vxValue FreshValue(vxDoc& doc, int kind, double value)
{
    const SymScalar v = FreshScalar(doc, kind, value);
    return v.IsNull() ? vxValue() : vxValue::ConstructExpression(SymExpression(v), GetDefaultAngleMode());
}

// The point of the curve at the parameter, on the curve; empty when the
// curve has no such point.
vxItemWeak PointOnCurveAt(vxDoc& doc, const vxItemWeak& curve, SCReal t)
{
    const vxItemShared item = curve.lock();
    const SCGObject object = item ? item->GetEngineObject() : SCGObject();
    s_point at;
    if (const auto* c = dynamic_cast<const gbasic_circle*>(object.Get()))
        at = c->PointAt(t);
    else if (const auto* g = dynamic_cast<const gcurve*>(object.Get()))
        at = g->PointAt(t);
    else
        return vxItemWeak();
    return doc.AddPointOnObjects(at, object, SCGObject(), SCReal(0.0));
}

}  // namespace

void vxDrawView::ArcGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    vxItemWeak start = stretch.startPoint, end = stretch.endPoint;
    // A whole curve starts and ends on one point: the end is the start the
    // document finds or makes, never a second point on top of it.
    result = stretch.closed && end.expired() ? doc.AddArc(stretch.curve, stretch.start, stretch.end, start, start)
                                             : doc.AddArc(stretch.curve, stretch.start, stretch.end, start, end);
    stretch.made = !result.expired();
}

wxString vxDrawView::ArcGenerator::GetLabel() const { return wxGetTranslation("Add Arc"); }

void vxDrawView::CurveApproximationGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    const SymScalar count = FreshScalar(doc, names::kCountNames, kInitialCount);
    if (count.IsNull())
        return;
    vxItemWeak start = stretch.startPoint, end = stretch.endPoint;
    if (stretch.closed && end.expired()) {
        // Around the whole curve the two ends are one point.
        if (start.expired())
            start = PointOnCurveAt(doc, stretch.curve, stretch.start);
        end = start;
    }
    result = doc.AddCurveApproximation(stretch.curve, stretch.start, stretch.end, count, start, end);
    stretch.made = !result.expired();
}

wxString vxDrawView::CurveApproximationGenerator::GetLabel() const
{
    return wxGetTranslation("Add Curve Approximation");
}

void vxDrawView::NgonGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    const SymScalar sides = FreshScalar(doc, names::kCountNames, kInitialCount);
    if (sides.IsNull())
        return;
    result = doc.AddNgonFromPoints(centre, vertex, sides);
    made = !result.expired();
}

wxString vxDrawView::NgonGenerator::GetLabel() const { return wxGetTranslation("Add N-gon"); }

void vxDrawView::ReflectionGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    result = doc.AddReflection(targets, parameter);
}

wxString vxDrawView::ReflectionGenerator::GetLabel() const { return wxGetTranslation("Add Reflection"); }

void vxDrawView::RotationGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    const vxValue angle = FreshValue(doc, names::kAngleNames, 0.0);
    if (!angle.IsEmpty())
        result = doc.AddRotation(targets, parameter, angle);
}

wxString vxDrawView::RotationGenerator::GetLabel() const { return wxGetTranslation("Add Rotation"); }

void vxDrawView::DilationGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    const vxValue factor = FreshValue(doc, names::kLengthNames, 1.0);
    if (!factor.IsEmpty())
        result = doc.AddDilation(targets, parameter, factor);
}

wxString vxDrawView::DilationGenerator::GetLabel() const { return wxGetTranslation("Add Dilation"); }

void vxDrawView::TranslationGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    result = doc.AddTranslation(targets, parameter);
}

wxString vxDrawView::TranslationGenerator::GetLabel() const { return wxGetTranslation("Add Translation"); }

void vxDrawView::ExpressionGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    result = doc.AddExpression(position, MUIStringHandleFromText(u"0"), noSymbolicResult, nullptr, nullptr, nullptr);
}

wxString vxDrawView::ExpressionGenerator::GetLabel() const { return wxGetTranslation("Add Expression"); }

void vxDrawView::ExpressionAnnotationGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    result = doc.AddAnnotationExpression(position, MUIStringHandleEmpty());
}

wxString vxDrawView::ExpressionAnnotationGenerator::GetLabel() const
{
    return wxGetTranslation("Add Annotation Expression");
}

/*
 * Turns one figure item into one applet object: the model builds from the item's engine object,
 * and the item's display style is then copied onto what came back. Except for envelopes, a visit
 * first tests the engine type and returns early on a mismatch, which leaves result null as the
 * sign that the item yields nothing. Segments and vectors share one path and the four curve kinds
 * another, which also settles the sampling. An envelope runs a fresh creator over each live traced
 * item against the same model and gathers the results in a trace.
 */
#include "applets/vxAppletObjectCreator.h"

#include <algorithm>

#include "applets/AppletGeometryLineSegment.h"
#include "applets/AppletGeometryParametricCurve.h"
#include "applets/AppletGeometryPolygon.h"
#include "applets/AppletGeometryPoint.h"
#include "applets/AppletGeometryTrace.h"
#include "applets/AppletModel.h"
#include "engine/graph/CurveApproximation.h"
#include "items/vxArc.h"
#include "items/vxCircle.h"
#include "items/vxEnvelope.h"
#include "items/vxFunction.h"
#include "items/vxLineInfinite.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"
#include "items/vxPolygon.h"

namespace {

// Threshold for raising a curve's sample count: 75 drawn pieces give 150 and change nothing, 76
// give 152 and do.
constexpr int kCurveSamples = 150;

// The ids 20 and 21 inside the span are not curves here. The -1 that EngineTypeOf gives for a
// missing object fails too, so callers need no separate null test.
bool IsCurveType(int type)
{
    return type == 18 || type == 19 || (type >= 22 && type <= 26);
}

}  // namespace

void CopyStyle(const vxDisplayProperties& style, int kind, AppletGeometryObject& object)
{
    const wxColour line = style.GetLineColour(kind);
    object.lineRed = line.Red();
    object.lineGreen = line.Green();
    object.lineBlue = line.Blue();
    object.lineWidth = style.GetLineWidth(kind);
    object.lineStyle = style.GetLineStyle(kind);
    const wxColour fill = style.GetFillColour(kind);
    object.fillRed = fill.Red();
    object.fillGreen = fill.Green();
    object.fillBlue = fill.Blue();
    object.fillTransparency = style.GetTransparency(kind);
    object.fillStyle = style.GetFillStyle(kind);
}

// A point bypasses CopyStyle: its colour comes from the style's point colour but is stored in the
// line colour fields, and it has a size instead of a width.
void vxAppletObjectCreator::Visit(vxPoint& item, const vxItemWeak&)
{
    const SCGObject object = item.GetEngineObject();
    if (EngineTypeOf(object) != GType::Point)
        return;
    AppletGeometryPoint* point = model.AddPoint(object.Get());
    if (point == nullptr)
        return;
    const vxDisplayProperties& style = item.GetDisplayProperties();
    const int kind = item.GetDisplayKind();
    const wxColour colour = style.GetPointColour(kind);
    point->lineRed = colour.Red();
    point->lineGreen = colour.Green();
    point->lineBlue = colour.Blue();
    point->size = SCReal(double(style.GetPointSize(kind)));
    result = point;
}

void vxAppletObjectCreator::Visit(vxLineInfinite& item, const vxItemWeak&)
{
    const SCGObject object = item.GetEngineObject();
    // Any straight type is accepted, so an item whose engine object is a segment or a vector still
    // becomes an infinite line.
    if (!IsStraightEngineType(EngineTypeOf(object)))
        return;
    result = model.AddInfiniteLine(object.Get(), false);
    CopyStyle(item.GetDisplayProperties(), item.GetDisplayKind(), *result);
}

// Stricter than the infinite line's test: only segments and vectors pass, so a plain line makes no
// object.
void vxAppletObjectCreator::VisitSegment(vxItem& item, int arrowPlacement)
{
    const SCGObject object = item.GetEngineObject();
    const int type = EngineTypeOf(object);
    if (type != GType::Segment && type != GType::Vector)
        return;
    AppletGeometryLineSegment* segment = model.AddLineSegment(object.Get(), false);
    CopyStyle(item.GetDisplayProperties(), item.GetDisplayKind(), *segment);
    segment->arrowPlacement = arrowPlacement;
    result = segment;
}

void vxAppletObjectCreator::Visit(vxLineSegment& item, const vxItemWeak&)
{
    VisitSegment(item, item.GetDisplayProperties().GetArrowPlacement(item.GetDisplayKind()));
}

// A vector's arrow placement is fixed and ignores the style, unlike a segment's.
void vxAppletObjectCreator::Visit(vxVector& item, const vxItemWeak&) { VisitSegment(item, 2); }

void vxAppletObjectCreator::Visit(vxCircle& item, const vxItemWeak&)
{
    const SCGObject object = item.GetEngineObject();
    if (EngineTypeOf(object) != GType::Circle)
        return;
    result = model.AddCircle(object.Get(), false);
    CopyStyle(item.GetDisplayProperties(), item.GetDisplayKind(), *result);
}

void vxAppletObjectCreator::Visit(vxConic& item, const vxItemWeak&)
{
    const SCGObject object = item.GetEngineObject();
    if (EngineTypeOf(object) != GType::CentralConic)
        return;
    result = model.AddConic(object.Get(), false);
    // The model can decline a conic, and CopyStyle needs a real object to write to.
    if (result != nullptr)
        CopyStyle(item.GetDisplayProperties(), item.GetDisplayKind(), *result);
}

void vxAppletObjectCreator::Visit(vxPolygon& item, const vxItemWeak&)
{
    const SCGObject object = item.GetEngineObject();
    if (EngineTypeOf(object) != GType::CurvilinearPolygon)
        return;
    result = model.AddCurvilinearPolygon(object.Get());
    CopyStyle(item.GetDisplayProperties(), item.GetDisplayKind(), *result);
}

void vxAppletObjectCreator::Visit(vxArc& item, const vxItemWeak&)
{
    const SCGObject object = item.GetEngineObject();
    // An arc whose underlying curve item has gone makes nothing, whatever its engine object is.
    if (item.GetCurve().expired() || EngineTypeOf(object) != GTypeApprox::Approximation)
        return;
    result = model.AddArc(object.Get());
    if (result != nullptr)
        CopyStyle(item.GetDisplayProperties(), item.GetDisplayKind(), *result);
}

void vxAppletObjectCreator::VisitCurve(vxItem& item, bool cartesian)
{
    auto* cached = dynamic_cast<vxLineCacheItem*>(&item);
    const SCGObject object = item.GetEngineObject();
    // The drawn pieces are read from the line cache further down, so an item without one is
    // refused before the model is touched.
    if (cached == nullptr || !IsCurveType(EngineTypeOf(object)))
        return;
    AppletGeometryObject* made = model.AddCurve(object.Get(), false);
    if (made == nullptr)
        return;
    CopyStyle(item.GetDisplayProperties(), item.GetDisplayKind(), *made);
    // Reported before the cast below, so a curve that is not parametric still counts as made and
    // simply keeps its own sampling.
    result = made;
    auto* curve = dynamic_cast<AppletGeometryParametricCurve*>(made);
    if (curve == nullptr)
        return;
    const vxLineCache& pieces = cached->LineCache();
    // The count is only replaced when the pieces ask for more than the threshold: 100 pieces set
    // 200 samples, 40 leave the model's count alone.
    if (2 * pieces.size() > std::size_t(kCurveSamples))
        curve->sampleCount = int(2 * pieces.size());
    // A function whose engine range is degenerate is sampled over the x
    // extent of what the view drew.
    const bool degenerate = curve->startValue.kind == curve->endValue.kind &&
                            curve->startValue.value == curve->endValue.value;
    // The range is replaced only for a visible cartesian function with drawn pieces; front() below
    // relies on the list not being empty.
    if (!cartesian || !degenerate || pieces.empty() ||
        !item.GetDisplayProperties().GetVisible(item.GetDisplayKind()))
        return;
    double left = pieces.front().from.x.value;
    double right = left;
    // Both ends are tracked, so the pieces need not run from left to right: starts at 2, -1 and 3
    // give the range -1 to 3.
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        left = std::min(left, pieces[i].from.x.value);
        right = std::max(right, pieces[i].from.x.value);
    }
    curve->startValue = SCReal(left);
    curve->endValue = SCReal(right);
}

void vxAppletObjectCreator::Visit(vxCartesianFunction& item, const vxItemWeak&) { VisitCurve(item, true); }
void vxAppletObjectCreator::Visit(vxLocus& item, const vxItemWeak&) { VisitCurve(item, false); }
void vxAppletObjectCreator::Visit(vxParametricCurve& item, const vxItemWeak&) { VisitCurve(item, false); }
void vxAppletObjectCreator::Visit(vxPolarFunction& item, const vxItemWeak&) { VisitCurve(item, false); }

void vxAppletObjectCreator::Visit(vxEnvelope& item, const vxItemWeak&)
{
    SymScalar variable;
    SCReal start, end, steps;
    item.GetTraceParameters(variable, start, end, steps);
    AppletGeometryTrace* trace = model.AddTrace(variable, start, end, steps);
    for (const vxItemWeak& traced : item.GetTracedItems()) {
        const vxItemShared member = traced.lock();
        // Traced items are held weakly, so one that has been deleted is skipped and the trace
        // keeps the rest.
        if (!member)
            continue;
        // A new creator for each member starts with a null result; a shared one would add the
        // previous member's object again when this member makes none.
        vxAppletObjectCreator creator(model);
        member->Accept(creator, traced);
        if (creator.result != nullptr)
            trace->AddTracedObject(creator.result);
    }
    // Only the transparency is taken from the envelope's style; the traced objects carry the
    // styles copied in their own visits.
    trace->fillTransparency = item.GetDisplayProperties().GetTransparency(item.GetDisplayKind());
    result = trace;
}

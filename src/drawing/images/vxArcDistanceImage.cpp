/*
 * Draws the dimension of an arc's length: a curve running beside the measured arc, extension lines
 * from the arc's ends, and a head at each end. DrawInsideDimension chooses between a concentric
 * arc for circles and an offset curve for anything else. The label's position sets the distance in
 * both forms. The circular form also leaves a gap for the label, or draws two short stubs when the
 * label lies beyond the arc's span. Geometry is computed in world coordinates and converted just
 * before drawing.
 */
#include "drawing/images/vxArcDistanceImage.h"

#include <cmath>
#include <map>

#include <wx/brush.h>

#include "document/vxItemHandles.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxAngleImage.h"
#include "drawing/images/vxLineCacheItemImage.h"
#include "drawing/images/vxPenBrushScope.h"
#include "items/vxArc.h"
#include "items/vxCurveMeasures.h"
#include "numeric/Graph.h"

namespace {

constexpr double kTwoPi = 2.0 * M_PI;
// The least distance of the dimension arc from the circle, in pixels.
constexpr int kArcClearance = 28;

s_point W2D(const vxViewTransform& view, const s_point& p) { return view.WorldToDeviceReal(p); }

s_vector Scaled(double k, const s_vector& v) { return s_vector(k * v.x.value, k * v.y.value); }

s_point Moved(const s_point& p, const s_vector& v) { return s_point(p.x.value + v.x.value, p.y.value + v.y.value); }

s_point RotatedAbout(const s_point& p, const s_point& centre, double angle)
{
    // A positive angle turns from +x towards +y in world coordinates.
    const double c = std::cos(angle), s = std::sin(angle);
    const double dx = p.x.value - centre.x.value, dy = p.y.value - centre.y.value;
    return s_point(centre.x.value + c * dx - s * dy, centre.y.value + s * dx + c * dy);
}

// The device direction of a world vector, of unit length; false when it has
// none.
bool DeviceDirection(const vxViewTransform& view, const s_vector& world, s_vector& out)
{
    return UnitVectorOf(view.WorldVectorToDevice(world), out);
}

void DrawHead(ktDC& dc, const vxViewTransform& view, const s_point& tip, const s_vector& worldDirection, int cw)
{
    s_vector d;
    if (DeviceDirection(view, worldDirection, d))
        DrawDimensionHead(dc, W2D(view, tip), d, 30.0, cw);
}

// An arc whose ends fall on one device point has no sweep; the toolkit
// would draw a whole circle for it.
void DrawWorldArc(ktDC& dc, const vxViewTransform& view, const s_point& from, const s_point& to, const s_point& Z)
{
    const s_point a = W2D(view, from), b = W2D(view, to);
    if (std::lround(a.x.value) == std::lround(b.x.value) && std::lround(a.y.value) == std::lround(b.y.value))
        return;
    dc.DrawRealArc(a, b, W2D(view, Z));
}

// The crossings of the circle with the segment from a to b.
void CrossSegment(const s_circle& circle, const s_point& a, const s_point& b, std::vector<s_point>& out)
{
    const double dx = b.x.value - a.x.value, dy = b.y.value - a.y.value;
    const double fx = a.x.value - circle.center.x.value, fy = a.y.value - circle.center.y.value;
    // A point of the segment is a + s(b - a), and putting it into the circle's equation gives A s²
    // + B s + C = 0. For radius 5 about the origin and the segment (3, 0) to (3, 8), A = 64, B = 0
    // and C = -16, so s is -0.5 or 0.5; only 0.5 is on the segment, which gives (3, 4).
    const double A = dx * dx + dy * dy, B = 2 * (fx * dx + fy * dy);
    const double C = fx * fx + fy * fy - circle.radius.value * circle.radius.value;
    const double disc = B * B - 4 * A * C;
    // A is zero for an edge without length. The negated tests also turn away NaN, which a plain
    // "less than" would let through.
    if (!(A > 0) || !(disc >= 0))
        return;
    const double root = std::sqrt(disc);
    for (const double s : {(-B - root) / (2 * A), (-B + root) / (2 * A)})
        if (s >= 0 && s <= 1)
            out.emplace_back(a.x.value + s * dx, a.y.value + s * dy);
}

// Whether the region holds p, its edges included (up to rounding).
bool HoldsPoint(const s_region& region, const s_point& p)
{
    // Crossings computed on an edge can land just outside it by rounding, so the slack grows with
    // the region's size and is at least 1e-9.
    const double tx = 1e-9 * std::max(1.0, std::fabs(region.xmax.value - region.xmin.value));
    const double ty = 1e-9 * std::max(1.0, std::fabs(region.ymax.value - region.ymin.value));
    return p.x.value >= region.xmin.value - tx && p.x.value <= region.xmax.value + tx &&
           p.y.value >= region.ymin.value - ty && p.y.value <= region.ymax.value + ty;
}

// The dimension arc from E1 to E2 about Z left out where it runs through
// the label region; false, with nothing drawn, for fewer than two
// crossings in range.
bool DrawArcAroundLabel(ktDC& dc, const vxViewTransform& view, const s_region& label, const s_circle& dimension,
                        const s_point& E1, const s_point& E2, double a1, double a2, double aL)
{
    const s_point corners[] = {s_point(label.GetTopLeft()), s_point(label.GetTopRight()),
                               s_point(label.GetBottomRight()), s_point(label.GetBottomLeft())};
    std::vector<s_point> crossings;
    // The corners go round the rectangle, so successive pairs are its edges and the modulo closes
    // the last one.
    for (int i = 0; i < 4; ++i)
        CrossSegment(dimension, corners[i], corners[(i + 1) % 4], crossings);
    // Angles lie between 0 and a full turn, so a start greater than the end means that the arc
    // passes through angle zero. This must be settled before a2 is shifted below.
    const bool throughZero = a1 > a2;
    std::map<double, s_point> ordered;
    for (const s_point& X : crossings) {
        // Crossings past zero are lifted by a full turn so that the map sorts them in the order
        // the arc meets them. With a1 = 6.0 and a2 = 0.5, a crossing at 0.2 becomes 6.483 and the
        // end becomes 6.783.
        double angle = PointAngleOnCircle(dimension, X).value;
        if (throughZero && angle < a1)
            angle += kTwoPi;
        ordered.emplace(angle, X);
    }
    if (throughZero) {
        a2 += kTwoPi;
        if (aL < a1)
            aL += kTwoPi;
    }
    std::vector<s_point> kept;
    // Larger than any lifted angle, so the first crossing is never taken for a repeat.
    double previous = 100.0;
    for (const auto& [angle, X] : ordered) {
        if (!((a1 < angle && angle < aL) || (aL < angle && angle < a2)))
            continue;
        // An arc through a corner crosses two edges at nearly the same angle; counting both would
        // upset the pairing of gaps and pieces below.
        if (HoldsPoint(label, X) && std::fabs(angle - previous) > 0.001)
            kept.push_back(X);
        previous = angle;
    }
    if (kept.size() < 2)
        return false;
    const s_point& Z = dimension.center;
    DrawWorldArc(dc, view, E1, kept.front(), Z);
    // The first gap lies between kept[0] and kept[1]. Two crossings need no middle piece; with
    // four, the piece from kept[1] to kept[2] is drawn between two gaps.
    for (std::size_t i = 1; i + 1 < kept.size(); i += 2)
        DrawWorldArc(dc, view, kept[i], kept[i + 1], Z);
    DrawWorldArc(dc, view, kept.back(), E2, Z);
    return true;
}

// The nearest point of the graph over its range to p, and its parameter:
// the best of a dense sampling, refined by golden-section steps.
SCReal NearestParameter(Graph& graph, SCReal t0, SCReal t1, const s_point& p)
{
    const auto dist2 = [&](double t) {
        const double dx = graph.X(SCReal(t)).value - p.x.value, dy = graph.Y(SCReal(t)).value - p.y.value;
        const double d = dx * dx + dy * dy;
        // Where the graph has no finite value the distance counts as huge, so such a parameter
        // cannot beat a finite one.
        return std::isfinite(d) ? d : HUGE_VAL;
    };
    constexpr int kSamples = 200;
    const double step = (t1.value - t0.value) / kSamples;
    double best = t0.value, bestD = dist2(best);
    for (int i = 1; i <= kSamples; ++i) {
        const double t = t0.value + i * step;
        if (const double d = dist2(t); d < bestD)
            best = t, bestD = d;
    }
    // The search covers one sampling step on either side of the best sample, cut off at the ends
    // of the range.
    double lo = std::max(t0.value, best - step), hi = std::min(t1.value, best + step);
    const double g = (std::sqrt(5.0) - 1) / 2;
    // Each step keeps about 0.618 of the bracket, so 40 steps shrink it to roughly 4e-9 of its
    // width.
    for (int i = 0; i < 40; ++i) {
        const double m1 = hi - g * (hi - lo), m2 = lo + g * (hi - lo);
        if (dist2(m1) < dist2(m2))
            hi = m2;
        else
            lo = m1;
    }
    const double refined = (lo + hi) / 2;
    // The sample stays unless the refined point is strictly nearer, so refinement cannot worsen
    // the result, even when the nearest point is an end of the range.
    return SCReal(dist2(refined) < bestD ? refined : best);
}

} // namespace

SCReal PointAngleOnCircle(const s_circle& circle, const s_point& point)
{
    s_vector u;
    // The centre has no direction and gets angle 0; callers that care must test for it themselves.
    if (!UnitVectorOf(point - circle.center, u))
        return SCReal(0.0);
    double angle = s_vector::GetAngle(u).value;
    // Brings the angle into one turn from zero: -1.57 becomes about 4.71.
    if (angle < 0)
        angle += kTwoPi;
    else if (angle > kTwoPi)
        angle -= kTwoPi;
    return SCReal(angle);
}

s_point PointOnCircleAtAngle(const s_circle& circle, SCReal angle)
{
    return s_point(circle.center.x.value + circle.radius.value * std::cos(angle.value),
                   circle.center.y.value + circle.radius.value * std::sin(angle.value));
}

// ---- the base image ----

bool vxArcDistanceImage::DrawInsideDimension(ktDC* dc, const vxItemWeak& item, const vxViewTransform* view,
                                             const s_point& L, const wxRect& label)
{
    const vxLockedItem<vxArcDistance> distance(item);
    if (!distance)
        return true;
    const vxLockedItem<vxArc> arc(distance->GetArc());
    const vxItemShared curve = arc ? arc->GetCurve().lock() : nullptr;
    // An arc whose curve is absent or is not a circle takes the offset form, which does its own
    // checks.
    if (curve && CastToCircleObject(curve->GetEngineObject()) != nullptr)
        return DrawCircularArcDimension(dc, item, view, L, label);
    return DrawOffsetCurveDimension(dc, item, view, L, label);
}

bool vxArcDistanceImage::DrawCircularArcDimension(ktDC* dc, const vxItemWeak& item, const vxViewTransform* view,
                                                  const s_point& L, const wxRect& label)
{
    const vxLockedItem<vxArcDistance> distance(item);
    if (dc == nullptr || view == nullptr || !distance)
        return true;
    const vxLockedItem<vxArc> arc(distance->GetArc());
    const vxItemShared curve = arc ? arc->GetCurve().lock() : nullptr;
    const gobject* circleObject = curve ? CastToCircleObject(curve->GetEngineObject()) : nullptr;
    s_point Q1, Q2;
    // Here and at the other early exits nothing is drawn, yet the result is true, the same as for
    // a label within the span.
    if (circleObject == nullptr || !arc->GetPoint1Position(Q1) || !arc->GetPoint2Position(Q2))
        return true;
    const s_circle circle = circleObject->as_circle();
    const s_point Z = circle.center;
    const double r = circle.radius.value;
    s_vector u1, u2;
    if (!(r > 0) || !UnitVectorOf(Q1 - Z, u1) || !UnitVectorOf(Q2 - Z, u2))
        return true;
    const int cw = DimensionCharWidth(dc, view, *distance.item);

    // The dimension circle lies outside the arc, at least 28 pixels away.
    s_vector toLabel;
    // A label on the centre gives no direction to measure along, so it is treated like one inside
    // the circle.
    const bool atCentre = !UnitVectorOf(L - Z, toLabel);
    double off = 0.0;
    bool inside = true;
    if (!atCentre) {
        const s_point K = Moved(Z, Scaled(r, toLabel));
        off = PointDistance(K, L).value;
        s_vector fromLabel;
        // K is where the ray from the centre to the label meets the circle. K - L points outwards
        // only when the label is inside.
        inside = UnitVectorOf(K - L, fromLabel) && s_vector::Dot(fromLabel, toLabel).value > 0;
    }
    // A label inside the circle or less than 28 pixels outside it gets the least clearance; one 50
    // pixels outside keeps its own distance, so the dimension circle runs through the label point.
    if (inside || view->WorldLengthToPixels(SCReal(off)) < kArcClearance)
        off = view->PixelsToWorldLength(kArcClearance).value;
    const s_circle dimension(Z, SCReal(r + off));

    const s_region region = view->DeviceRectToWorld(label);
    // The angles are taken on the measured circle but hold on the dimension circle as well,
    // because both share a centre.
    const double a1 = PointAngleOnCircle(circle, Q1).value, a2 = PointAngleOnCircle(circle, Q2).value;
    const double aL = PointAngleOnCircle(circle, L).value;
    // When the arc passes through zero, the span is made of two pieces. With a1 = 6.0 and a2 =
    // 0.5, a label at 0.2 is in range and one at 3.0 is not.
    const bool inRange = a1 <= a2 ? (a1 <= aL && aL <= a2) : ((0 < aL && aL < a2) || (a1 < aL && aL < kTwoPi));
    const s_point E1 = Moved(Q1, Scaled(off, u1)), E2 = Moved(Q2, Scaled(off, u2));

    {
        // The transparent brush is meant for the arcs alone, and the block ends before the heads
        // are drawn.
        vxPenBrushScope keep(*dc);
        dc->SetBrush(*wxTRANSPARENT_BRUSH);
        if (inRange) {
            // A false result means that nothing was drawn yet, so the whole arc can be drawn
            // without doubling any piece.
            if (!DrawArcAroundLabel(*dc, *view, region, dimension, E1, E2, a1, a2, aL))
                DrawWorldArc(*dc, *view, E1, E2, Z);
        } else {
            // The stubs cover 0.1 radian, about 5.7 degrees, beyond each end, and the span between
            // the ends stays empty.
            DrawWorldArc(*dc, *view, RotatedAbout(E1, Z, -0.1), E1, Z);
            DrawWorldArc(*dc, *view, E2, RotatedAbout(E2, Z, 0.1), Z);
        }
    }

    // One character width, measured by the pixel's diagonal in world units. Each extension line
    // starts this far off the arc and overshoots the dimension circle by the same amount.
    const double ext = cw * std::hypot(view->GetPixelSizeInWorld().x.value, view->GetPixelSizeInWorld().y.value);
    dc->DrawSegment(W2D(*view, Moved(Q1, Scaled(ext, u1))), W2D(*view, Moved(E1, Scaled(ext, u1))));
    dc->DrawSegment(W2D(*view, Moved(Q2, Scaled(ext, u2))), W2D(*view, Moved(E2, Scaled(ext, u2))));

    // g1 points from E1 away from the arc, g2 from E2 into it.
    const s_vector q1 = Q1 - E1, q2 = Q2 - E2;
    // Both are the inward radius turned a quarter turn from +x towards +y. For an end at angle 0
    // with off = 2, q1 = (-2, 0) and g1 = (0, -2), which points against the arc's run.
    const s_vector g1(-q1.y.value, q1.x.value), g2(-q2.y.value, q2.x.value);
    // With the label out of range both heads are reversed, to suit stubs that come in from
    // outside.
    const double sign = inRange ? 1.0 : -1.0;
    DrawHead(*dc, *view, E1, Scaled(sign, g1), cw);
    DrawHead(*dc, *view, E2, Scaled(-sign, g2), cw);
    return inRange;
}

bool vxArcDistanceImage::DrawOffsetCurveDimension(ktDC* dc, const vxItemWeak& item, const vxViewTransform* view,
                                                  const s_point& L, const wxRect&)
{
    const vxLockedItem<vxArcDistance> distance(item);
    if (dc == nullptr || view == nullptr || !distance)
        return true;
    const vxLockedItem<vxArc> arc(distance->GetArc());
    s_point Q1, Q2;
    if (!arc || !arc->GetPoint1Position(Q1) || !arc->GetPoint2Position(Q2))
        return true;
    std::unique_ptr<Graph> inner = arc->CreateGraph(CurveViewRangesOf(*view));
    if (!inner)
        return true;
    const SCRealPair range = inner->GetParameterRange();
    const SCReal t0 = range.first, t1 = range.last;
    // Written as a negation so that a NaN bound is refused along with an empty range.
    if (!(t0.value < t1.value))
        return true;
    // The ends go with the range's ends, whichever way the arc runs.
    const s_point G0(inner->X(t0), inner->Y(t0));
    // Q1 must belong to t0, since the extension lines below join Q1 to the offset point at t0 and
    // Q2 to the one at t1; unswapped, they would run across the figure.
    if (PointDistance(G0, Q2).value < PointDistance(G0, Q1).value)
        std::swap(Q1, Q2);

    // The label's signed distance, on the side the offset curve takes.
    const SCReal foot = NearestParameter(*inner, t0, t1, L);
    s_vector tangent;
    if (!UnitVectorOf(inner->Tangent(foot), tangent))
        return true;
    // The tangent turned a quarter turn clockwise. For a tangent (1, 0) this is (0, -1), so a
    // label 3 above the curve gives d = -3.
    const s_vector right(tangent.y.value, -tangent.x.value);
    const double d = s_vector::Dot(L - s_point(inner->X(foot), inner->Y(foot)), right).value;
    if (!std::isfinite(d))
        return true;

    // The graph is handed over here and inner is empty afterwards, so the foot point and the
    // tangent must be computed before this line.
    OffsetGraph offset(std::move(inner), SCReal(d));
    {
        vxLineCacheGraphDrawTarget target(dc, view, true);
        offset.FitRangesToView(target);
        offset.UpdateDomain();
        // The domain is set to the arc's own range after UpdateDomain and just before drawing, so
        // the curve ends where the extension lines do. No gap is left for the label in this form.
        offset.SetDomain({t0, t1});
        offset.Draw(target);
    }
    // Points one hundredth of the range in from each end give the head directions: O1 - N1 and O2
    // - N2 are short chords pointing out of the curve.
    const double h = (t1.value - t0.value) / 100;
    const s_point O1 = offset.OffsetPoint(t0), O2 = offset.OffsetPoint(t1);
    const s_point N1 = offset.OffsetPoint(SCReal(t0.value + h)), N2 = offset.OffsetPoint(SCReal(t1.value - h));

    const int cw = DimensionCharWidth(dc, view, *distance.item);
    const double ext = cw * std::hypot(view->GetPixelSizeInWorld().x.value, view->GetPixelSizeInWorld().y.value);
    s_vector e1, e2;
    // When the offset is zero the ends coincide and have no direction between them, so the
    // extension line is left out.
    if (UnitVectorOf(O1 - Q1, e1))
        dc->DrawSegment(W2D(*view, Moved(Q1, Scaled(ext, e1))), W2D(*view, Moved(O1, Scaled(ext, e1))));
    if (UnitVectorOf(O2 - Q2, e2))
        dc->DrawSegment(W2D(*view, Moved(Q2, Scaled(ext, e2))), W2D(*view, Moved(O2, Scaled(ext, e2))));
    DrawHead(*dc, *view, O1, O1 - N1, cw);
    DrawHead(*dc, *view, O2, O2 - N2, cw);
    return true;
}

// ---- the two kinds ----

vxItemTargetShared vxArcDistanceMeasureImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int)
{
    // The part key is ignored, so the label and the dimension lines get the same target.
    return MakeOutputNameTarget(item, bounds);
}

void vxArcDistanceAnnotationImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    if (dc != nullptr && view != nullptr)
        DrawDimension(dc, view, item, 25);
}

vxItemTargetShared vxArcDistanceAnnotationImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds,
                                                              int partKey)
{
    const vxLockedItem<vxArcDistanceAnnotation> annotation(item);
    if (!annotation)
        return nullptr;
    return MakeDimensionTarget<vxArcDistanceAnnotationTarget, vxEditRequestAnnotation>(item, bounds, partKey,
                                                                                       annotation->GetValueText());
}

wxRect vxArcDistanceAnnotationImage::DrawLabel(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                               MathDrawStyle& style)
{
    const vxLockedItem<vxArcDistanceAnnotation> annotation(item);
    if (dc == nullptr || view == nullptr || !annotation)
        return wxRect(0, 0, 0, 0);
    vxArcDistanceAnnotation* a = annotation.item;
    // The callback holds a raw pointer that relies on the local annotation handle, so it must not
    // be kept beyond this call.
    return DrawDimensionAnnotationLabel(*dc, *view, *a, style, GetLabelStyle(), [a, view](const wxSize& size) {
        StoreDistanceLabelSize(*a, size, *view, nullptr);
    });
}

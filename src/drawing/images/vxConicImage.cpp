// The conic image.
#include "drawing/images/vxConicImage.h"

#include <cmath>
#include <vector>

#include "document/vxDisplayProperties.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxPenBrushScope.h"
#include "engine/graph/ConicVertices.h"
#include "engine/symobjects/SymGCentralConic.h"
#include "items/vxCircle.h"
#include "numeric/ConicPlacement.h"
#include "numeric/transform.h"

namespace {

constexpr double kTwoPi = 2.0 * M_PI;
// Two degrees in radians, so 180 steps make the full turn.
constexpr double kStep = 2.0 * M_PI / 180.0;

// Null when the item's engine object is no ellipse object; both callers test for it before use.
const gellipse* EngineConic(const vxConic& item) { return AsEllipse(item.GetEngineObject().Get()); }

s_point Device(const vxViewTransform* view, const s_point& p)
{
    return view != nullptr ? view->WorldToDeviceReal(p) : p;
}

// The step's part within [from, to] by the conic parameters a0 at A and a1
// at B (either order); false when none of it is.
bool ClipStep(const gellipse& conic, SCReal from, SCReal to, double a0, double a1, s_point& A, s_point& B)
{
    const bool swapped = a0 > a1;
    const double lo = swapped ? a1 : a0, hi = swapped ? a0 : a1;
    if (from.value <= lo && to.value >= hi)
        return true;
    // The references tie the lower and upper parameter to the right end, so a step that runs
    // backwards keeps its drawing direction after the cut.
    s_point& low = swapped ? B : A;
    s_point& high = swapped ? A : B;
    bool replaced = false;
    s_point last;
    // Both comparisons are strict: a range that merely touches an end of the step cuts nothing,
    // and a step lying wholly outside is reported as not drawn.
    if (from.value > lo && from.value < hi) {
        low = last = conic.PointAt(from);
        replaced = true;
    }
    if (to.value > lo && to.value < hi) {
        high = last = conic.PointAt(to);
        replaced = true;
    }
    // Only the cut point computed last is tested; an indeterminate one drops the step.
    return replaced && last.x.kind != SCReal::Indeterminate && last.y.kind != SCReal::Indeterminate;
}

// Consecutive drawn steps as one polyline; a skipped step breaks it.
class StepLine {
public:
    StepLine(ktDC& dc, const vxViewTransform* view) : dc_(dc), view_(view) {}
    // Draws what is still collected, so the last polyline appears when the object goes out of
    // scope. The dc must outlive it.
    ~StepLine() { Break(); }
    void Add(const s_point& a, const s_point& b)
    {
        // The start point counts only for the first step of a polyline. Later steps are taken to
        // begin where the previous one ended, so Break has to be called wherever that does not
        // hold.
        if (points_.empty())
            points_.push_back(Device(view_, a));
        points_.push_back(Device(view_, b));
    }
    void Break()
    {
        if (points_.size() >= 2)
            dc_.DrawRealPolyline(points_);
        points_.clear();
    }

private:
    ktDC& dc_;
    const vxViewTransform* view_;
    std::vector<s_point> points_;
};

// A sampled branch (points at the parameters of its steps) drawn whole or
// clipped to [from, to] by the conic's own parameters.
void DrawBranch(ktDC& dc, const vxViewTransform* view, const gellipse& conic, const std::vector<s_point>& points,
                SCReal from, SCReal to, bool unwrap)
{
    StepLine line(dc, view);
    // Equal limits mean no clipping, and then the parameters are never computed.
    const bool ranged = from != to;
    double previous = 0.0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        s_point a = points[i], b = points[i + 1];
        if (ranged) {
            SCReal t0, t1;
            conic.ProjectPoint(a, &t0);
            conic.ProjectPoint(b, &t1);
            // A step starts with the parameter at which the previous one ended. It is stored
            // before clipping, so it stays right after a skipped step too.
            double a0 = i == 0 ? t0.value : previous, a1 = t1.value;
            // Going from positive to negative is read as passing the end of the turn. A step from
            // 3.1 to -3.1 becomes -3.18 to -3.1 and stays short, instead of seeming to cover
            // nearly the whole circle of parameters.
            if (unwrap && a0 > 0 && a1 < 0)
                a0 -= kTwoPi;
            previous = a1;
            if (!ClipStep(conic, from, to, a0, a1, a, b)) {
                line.Break();
                continue;
            }
        }
        line.Add(a, b);
    }
}

// Each quarter is the curve (cosh t, sinh t) seen through the frame with its own pair of signs.
// The mirrors are added one after another, giving (+, +), (+, -), (-, -) and (-, +).
void DrawHyperbola(ktDC& dc, const vxViewTransform& view, const gellipse& conic, SCReal from, SCReal to)
{
    const transform frame = conic.conic.GetFrameTransform();
    const transform negY = ReflectionInXAxis(), negX = ReflectionInYAxis();
    const transform q2 = TransformMultiply(frame, negY);
    const transform q3 = TransformMultiply(q2, negX);
    const transform q4 = TransformMultiply(q3, negY);
    const s_region region = view.GetVisibleRegion();
    for (const transform* quarter : {&frame, &q2, &q3, &q4}) {
        SCReal t0, t1;
        // The negated comparison also skips a range that is not a number, besides an empty or tiny
        // one.
        if (!HyperbolaParameterRange(region, *quarter, &t0, &t1) || !(t1.value - t0.value > 1e-12))
            continue;
        // 16 steps need 17 points. A visible range from 0 to 2 is sampled every 0.125, so zooming
        // in on a short piece makes the sampling finer.
        const double step = (t1.value - t0.value) / 16;
        std::vector<s_point> points;
        for (int k = 0; k <= 16; ++k) {
            const double t = t0.value + k * step;
            points.push_back(TransformPoint(*quarter, s_point(std::cosh(t), std::sinh(t))));
        }
        DrawBranch(dc, &view, conic, points, from, to, true);
    }
}

void DrawParabola(ktDC& dc, const vxViewTransform& view, const gellipse& conic, SCReal from, SCReal to)
{
    const transform frame = conic.conic.GetFrameTransform();
    const transform mirrored = TransformMultiply(frame, ReflectionInYAxis());
    const s_region region = view.GetVisibleRegion();
    for (const transform* half : {&frame, &mirrored}) {
        SCReal lo, hi;
        if (!ParabolaParameterRange(region, *half, &lo, &hi))
            continue;
        const double t0 = lo.value, t1 = hi.value;
        std::vector<std::pair<double, double>> intervals;
        // The curve (t, t * t) bends most near t = 0, so a long range gets its own 32 steps up to
        // 3. For 0 to 20 they are about 0.09 wide there and about 0.53 beyond; 32 even steps would
        // be 0.625 wide throughout.
        if (t0 < 3 && t1 > 5)
            intervals = {{t0, 3.0}, {3.0, t1}};
        else
            intervals = {{t0, t1}};
        std::vector<s_point> points;
        for (const auto& [a, b] : intervals) {
            if (!(b - a > 1e-12))
                continue;
            const double step = (b - a) / 32;
            // The second interval starts at k = 1 because its first point, t = 3, is already the
            // last one in the list.
            for (int k = points.empty() ? 0 : 1; k <= 32; ++k) {
                const double t = a + k * step;
                points.push_back(TransformPoint(*half, s_point(t, t * t)));
            }
        }
        DrawBranch(dc, &view, conic, points, from, to, false);
    }
}

// The lines have no ends of their own, so each is cut to the clip box, turned into world
// coordinates. No parameter range is passed in: a line pair is drawn whole even when DrawConic was
// given one.
void DrawLinePair(ktDC& dc, const vxViewTransform& view, const vxConic& item, const s_ellipse& conic)
{
    const s_region region = view.DeviceRectToWorld(dc.GetClipBox());
    for (const s_line* line : {&conic.line1, &conic.line2}) {
        bool visible = false;
        const s_segment piece = region.ClipLine(*line, visible);
        if (!visible)
            continue;
        vxPenBrushScope keep(dc);
        dc.SetPen(GetItemPen(item.GetDisplayProperties(), item.GetDisplayKind(), &view));
        dc.DrawSegment(view.WorldToDeviceReal(piece.start), view.WorldToDeviceReal(piece.end));
    }
}

} // namespace

void vxConicImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    DrawConicRange(dc, view, item, SCReal(0.0), SCReal(0.0));
}

void vxConicImage::DrawConicRange(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, SCReal from,
                                  SCReal to)
{
    const vxLockedItem<vxConic> conic(item);
    if (dc == nullptr || view == nullptr || !conic)
        return;
    const gellipse* engine = EngineConic(*conic.item);
    if (engine == nullptr)
        return;
    DrawConic(dc, view, *conic.item, engine->GetEllipse(), from, to, false);
}

void vxConicImage::DrawForValue(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                const std::shared_ptr<vxItem::ItemLookup>&, const SymScalar& variable, SCReal value)
{
    const vxLockedItem<vxConic> conic(item);
    if (dc == nullptr || view == nullptr || !conic)
        return;
    // A conic of another engine class has no defining points to evaluate, so nothing is drawn for
    // it.
    const auto* engine = dynamic_cast<const SymGCentralConic*>(EngineConic(*conic.item));
    if (engine == nullptr)
        return;
    // Only the three kinds built from defining points have a form for
    // another value; the conic is built here, the engine's left alone.
    const int type = conic->GetConicType();
    if (type > s_ellipse::Parabola)
        return;
    s_vector points[3];
    if (!engine->EvaluateAt(variable, value, points))
        return;
    const s_point p0(points[0].x, points[0].y), p1(points[1].x, points[1].y), p2(points[2].x, points[2].y);
    // A parabola is built from the first two points, given in reverse order, and ignores the
    // third. The other kinds take the first two as foci and the third as a point on the curve.
    const s_ellipse forValue = engine->IsParabola() ? s_ellipse::ConstructParabola(p1, p0)
                                                    : ConicFromFociAndPoint(p0, p1, p2, type == s_ellipse::Hyperbola);
    DrawConic(dc, view, *conic.item, forValue, SCReal(0.0), SCReal(0.0), true);
}

void vxConicImage::DrawConic(ktDC* dc, const vxViewTransform* view, const vxConic& item, const s_ellipse& conic,
                             SCReal from, SCReal to, bool forValue)
{
    if (dc == nullptr || view == nullptr)
        return;
    vxPenBrushScope keep(*dc);
    dc->recorder.BeginPart(1);
    const wxPen pen = GetItemPen(item.GetDisplayProperties(), item.GetDisplayKind(), view);
    dc->SetPen(pen);
    // A temporary engine object around the numeric conic gives the branch drawing its ProjectPoint
    // and PointAt, also for a conic that exists only for another value.
    const SCGObject local(new gellipse(conic));
    const gellipse& shape = static_cast<const gellipse&>(*local);
    switch (conic.type) {
    case s_ellipse::Ellipse:
        DrawEllipsePolygon(
            dc, view, conic, from, to, pen,
            forValue ? *wxTRANSPARENT_BRUSH : item.GetDisplayProperties().MakeBrush(item.GetDisplayKind()));
        break;
    case s_ellipse::Hyperbola: DrawHyperbola(*dc, *view, shape, from, to); break;
    case s_ellipse::Parabola: DrawParabola(*dc, *view, shape, from, to); break;
    case s_ellipse::LinePair: DrawLinePair(*dc, *view, item, conic); break;
    default: break;
    }
    dc->SetPen(wxNullPen);
    dc->SetBrush(wxNullBrush);
}

void vxConicImage::DrawEllipsePolygon(ktDC* dc, const vxViewTransform* view, const s_ellipse& conic, SCReal from,
                                      SCReal to, const wxPen& pen, const wxBrush& brush)
{
    if (dc == nullptr)
        return;
    vxPenBrushScope keep(*dc);
    dc->SetPen(pen);
    dc->SetBrush(brush);
    // Point k at 2k degrees, by turning (1, 0) 2 degrees at a time.
    const transform frame = conic.GetFrameTransform();
    // The table holds device points already. It has 181 entries so that chord 179 can read its end
    // at index 180, which is back at the start.
    std::vector<s_point> table;
    table.reserve(181);
    const double c = std::cos(kStep), s = std::sin(kStep);
    double x = 1.0, y = 0.0;
    for (int k = 0; k <= 180; ++k) {
        table.push_back(Device(view, TransformPoint(frame, s_point(x, y))));
        // Both new coordinates need the old x, so it is replaced only after y has been computed.
        const double nx = c * x - s * y;
        y = s * x + c * y;
        x = nx;
    }
    if (from == to) {
        const bool filled = dc->GetDC()->GetBrush().GetStyle() != wxBRUSHSTYLE_TRANSPARENT;
        // Only the first 180 points go in, as the polygon closes itself and the last entry would
        // repeat the first.
        dc->DrawRealPolygon(180, table.data(), 0, 0, filled);
    } else {
        int status = 0;
        std::vector<std::vector<s_point>> finished;
        std::vector<s_point> piece;
        bool previousDrawn = false;
        for (int i = 0; i < 180; ++i) {
            const double a0 = i * kStep, a1 = (i + 1) * kStep;
            double F = from.value, T = to.value;
            // A range may run past the full turn. With 300 to 390 degrees, chords starting below
            // 30 are tested against 0 to 30, and the later ones against the range as given, which
            // covers 300 to 360.
            if (T > kTwoPi && T - kTwoPi < F && T - kTwoPi > a0) {
                F = 0.0;
                T -= kTwoPi;
            }
            s_point A = table[i], B = table[i + 1];
            bool drawn = F <= a0 && T >= a1;
            if (!drawn) {
                // Both cuts can fall in one chord, so each end is tested by itself. For 5 to 9
                // degrees the chord from 4 to 6 starts at 5 and the chord from 8 to 10 ends at 9,
                // giving the points 5, 6, 8 and 9.
                if (F > a0 && F < a1) {
                    A = Device(view, conic.PointAt(SCReal(F), status));
                    drawn = true;
                }
                if (T > a0 && T < a1) {
                    B = Device(view, conic.PointAt(SCReal(T), status));
                    drawn = true;
                }
            }
            if (!drawn) {
                previousDrawn = false;
                continue;
            }
            // A gap came before this chord, so the piece so far is complete. This happens when a
            // range passes the full turn: its part after angle 0 is met first, the part before it
            // later.
            if (!previousDrawn && !piece.empty()) {
                finished.insert(finished.begin(), piece);
                piece.clear();
            }
            // A following chord begins at the point that ended the last one, so that point is
            // overwritten rather than stored twice.
            if (!piece.empty())
                piece.back() = A;
            else
                piece.push_back(A);
            piece.push_back(B);
            previousDrawn = true;
        }
        for (const auto& done : finished)
            dc->DrawRealPolyline(done);
        if (!piece.empty())
            dc->DrawRealPolyline(piece);
    }
    dc->SetPen(wxNullPen);
    dc->SetBrush(wxNullBrush);
}

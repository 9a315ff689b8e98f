/*
 * Gives the curve tests a fixed view, recordings of one item at a time, and a densely sampled true
 * curve to measure drawn ink against. A test fills a SampledCurve through Add, which may be called
 * several times and adds to what is there, and then asks for distances or visible samples. Samples
 * are stored twice, in a grid for the distance search and in a plain list. The view's origin at
 * device (400, 300) is written out again where device points are turned into world points, so the
 * two must change together.
 */
#include "CurveImageSupport.h"

#include "EngineVariable.h"

#include <cmath>

#include "document/vxDisplayProperties.h"
#include "document/vxExpressionOrder.h"
#include "engine/facade/FigureEngine.h"
#include "symbolic/nodes/SymScalarList.h"

vxViewTransform CurveView()
{
    vxViewTransform view;
    view.SetDeviceResolution(96, 96);
    view.SetOriginPosition(view.DeviceToLogical(wxPoint(400, 300)));
    view.SetVisibleDeviceRect(wxRect(0, 0, DrawingCanvas::kWidth, DrawingCanvas::kHeight));
    return view;
}

ktShapeRecorder DrawAlone(ktDC& dc, const vxViewTransform& view, vxItemImage& image, const vxItemShared& item)
{
    // A new recorder drops what earlier drawings on this context left, so the result holds this
    // item's shapes alone.
    dc.recorder = ktShapeRecorder();
    dc.StartRecording(-1);
    image.DrawItem(&dc, &view, item, nullptr);
    dc.StopRecording();
    return dc.GetRecorder();
}

Shapes PartShapes(const ktShapeRecorder& recorder, int part)
{
    const ktShapeSet* set = recorder.GetPart(part);
    return set != nullptr ? set->GetShapes() : Shapes();
}

vxItemShared CurveDoc::Function(int kind, const SymScalar& first, const SymScalar& second, const SymScalar& third,
                                double start, double end)
{
    vxDoc::FunctionRecord record;
    record.first = first;
    record.second = second;
    record.third = third;
    record.kind = kind;
    record.start = SCReal(start);
    record.end = SCReal(end);
    return doc.AddFunction(record).lock();
}

vxItemShared CurveDoc::VariableDistance(const vxItemShared& a, const vxItemShared& b, const char16_t* name)
{
    const vxItemShared constraint =
        doc.AddDistanceConstraint(a, b, vxValue::ConstructFromText(std::u16string(name), 0)).lock();
    // Follows the constraint, which is what brings the new name into the document.
    doc.GetVariables().Refresh();
    return constraint;
}

s_point WorldOf(const vxViewTransform& view, double x, double y)
{
    // Converts an offset from the origin, not a position, hence the subtraction. Device (448, 252)
    // becomes world (1, 1).
    const s_vector d = view.DeviceVectorToWorld(s_vector(x - 400.0, y - 300.0));
    return s_point(d.x, d.y);
}

// The leading :: is needed; without it the name would find this member instead of the free
// function.
SymScalar CurveDoc::EngineVariable(const char16_t* name) { return ::EngineVariable(doc, name); }

namespace {
bool Usable(const wxRealPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x > -50 && p.x < DrawingCanvas::kWidth + 50 && p.y > -50 &&
           p.y < DrawingCanvas::kHeight + 50;
}
} // namespace

void SampledCurve::Keep(const wxRealPoint& p)
{
    // floor rather than a plain cast, which would put x = -3 and x = 3 both in cell 0; floor gives
    // -1 and 0.
    cells_[{static_cast<int>(std::floor(p.x / 4)), static_cast<int>(std::floor(p.y / 4))}].push_back(p);
    all_.push_back(p);
}

// Halves the piece until its ends are within a quarter pixel, keeping midpoints only, as the
// caller keeps the ends. At a pole one end stays unusable and the gap never closes, so the depth
// limit ends it.
void SampledCurve::Refine(const std::function<wxRealPoint(double)>& p, double t0, wxRealPoint a, double t1,
                          wxRealPoint b, int depth)
{
    const bool ua = Usable(a), ub = Usable(b);
    if ((ua && ub && std::hypot(a.x - b.x, a.y - b.y) <= 0.25) || (!ua && !ub) || depth > 40)
        return;
    const double tm = 0.5 * (t0 + t1);
    const wxRealPoint m = p(tm);
    if (Usable(m))
        Keep(m);
    Refine(p, t0, a, tm, m, depth + 1);
    Refine(p, tm, m, t1, b, depth + 1);
}

void SampledCurve::Add(const std::function<wxRealPoint(double)>& p, double t0, double t1)
{
    // Pieces with both ends unusable are not refined, so the steps must be fine enough to notice a
    // curve that enters the canvas. Over x from -8.4 to 8.4 a step is about 0.2 pixels wide.
    const int n = 4000;
    wxRealPoint previous = p(t0);
    if (Usable(previous))
        Keep(previous);
    for (int i = 1; i <= n; ++i) {
        const double t = t0 + (t1 - t0) * i / n, s = t0 + (t1 - t0) * (i - 1) / n;
        const wxRealPoint next = p(t);
        if (Usable(next))
            Keep(next);
        // A pole between samples: refined only while the points stay near.
        Refine(p, s, previous, t, next, 0);
        previous = next;
    }
}

double SampledCurve::Distance(double x, double y) const
{
    double best = 100.0;
    // The cell and its eight neighbours hold any sample within 4 pixels: x = 10 is in cell 2, and
    // cells 1 to 3 span 4 to 16.
    const int cx = static_cast<int>(std::floor(x / 4)), cy = static_cast<int>(std::floor(y / 4));
    for (int i = cx - 1; i <= cx + 1; ++i)
        for (int j = cy - 1; j <= cy + 1; ++j) {
            const auto found = cells_.find({i, j});
            if (found == cells_.end())
                continue;
            for (const wxRealPoint& p : found->second)
                best = std::min(best, std::hypot(p.x - x, p.y - y));
        }
    return best;
}

// The order is that of keeping, not along the curve: a step's end comes before its midpoints.
std::vector<wxRealPoint> SampledCurve::Visible() const
{
    std::vector<wxRealPoint> visible;
    for (const wxRealPoint& p : all_)
        if (p.x > 3 && p.x < DrawingCanvas::kWidth - 3 && p.y > 3 && p.y < DrawingCanvas::kHeight - 3)
            visible.push_back(p);
    return visible;
}

double InkTolerance(const vxItem& item, const vxViewTransform& view)
{
    // A pen 3 pixels wide gives 2.5.
    return 1.0 + 0.5 * GetItemPen(item.GetDisplayProperties(), item.GetDisplayKind(), &view).GetWidth();
}

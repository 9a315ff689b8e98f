/*
 * Draws point markers, at their present place or at the place a variable's value would give them,
 * and the marks of proportional points. A proportional point has a value label and two short
 * segments with arrows, one at the start point and one at the point itself. ComputeMarks lays
 * these out in world coordinates with the help of ChooseSide, and Draw converts them to device
 * coordinates and paints them. The remaining methods supply the value's text, its edit request and
 * the checks for what is typed.
 */
#include "drawing/images/vxPointImages.h"

#include <cmath>

#include "document/vxDisplayProperties.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxPenBrushScope.h"
#include "drawing/math/ResultLabels.h"
#include "drawing/validators/Validator.h"
#include "engine/graph/gobject.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "items/vxPoint.h"
#include "items/vxPointProportional.h"

// False for a point that is not symbolic or cannot be evaluated at the value; out is written only
// on success.
bool PointAtValue(const gobject* point, const SymScalar& variable, SCReal value, s_point& out)
{
    const auto* symbolic = dynamic_cast<const SymGPoint*>(point);
    if (symbolic == nullptr)
        return false;
    s_vector at;
    if (!symbolic->EvaluateAt(variable, value, at))
        return false;
    out = s_point(at.x, at.y);
    return true;
}

// ---- points ----

void vxPointImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    // The locked pointer keeps the item alive while it is drawn, and is null when the item is gone
    // or is not a point.
    const auto point = std::dynamic_pointer_cast<vxPoint>(item.lock());
    if (dc == nullptr || view == nullptr || !point)
        return;
    DrawPointMarker(*dc, *view, *point, view->WorldToDeviceReal(point->GetPosition()));
}

void vxPointImage::DrawForValue(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                const std::shared_ptr<vxItem::ItemLookup>&, const SymScalar& variable, SCReal value)
{
    const auto point = std::dynamic_pointer_cast<vxPoint>(item.lock());
    if (dc == nullptr || view == nullptr || !point)
        return;
    s_point at;
    // The item itself is not moved; when no place can be computed for the value, nothing is drawn.
    if (PointAtValue(point->GetEngineObject().Get(), variable, value, at))
        DrawPointMarker(*dc, *view, *point, view->WorldToDeviceReal(at));
}

void vxPointImage::DrawPointMarker(ktDC& dc, const vxViewTransform& view, const vxItem& item, const s_point& device)
{
    // Restores the context's pen and brush on return, so the marker's colours do not leak into the
    // next item.
    const vxPenBrushScope keep(dc);
    dc.recorder.BeginPart(1);
    const vxDisplayProperties& style = item.GetDisplayProperties();
    const int radius = ScaledToView(style.GetPointSize(0), &view);
    const wxColour colour = style.GetPointColour(0);
    dc.SetPen(wxPen(colour, 2, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc.DrawRealCircle(device, SCReal(static_cast<double>(radius)));
}

// ---- proportional points ----

void vxPointProportionalTarget::CreateEditRequest(vxEditRequestShared& out, vxDoc*)
{
    // Part 0, the arrows, offers no editing and leaves out as it was; the other parts hand over
    // the request made in CreateTarget.
    if (partKey != 0)
        out = request;
}

namespace {

int BaseType(const vxPointProportional& item)
{
    // A missing base object becomes -1, so the type tests can run without a null check of their
    // own.
    const SCGObject base = item.GetBaseObject();
    return base.Get() != nullptr ? base->GetTypeId() : -1;
}

s_vector UnitNormal(const s_vector& v)
{
    // A quarter turn counter-clockwise, then scaled to length 1: (3, 4) becomes (-4, 3) and,
    // divided by 5, (-0.8, 0.6). A zero vector is returned as it is, which avoids dividing by
    // zero.
    const s_vector n(v.y.Negated(), v.x);
    const SCReal length = n.Length();
    return length.value > 0.0 ? s_vector(n.x / length, n.y / length) : n;
}

s_point Midpoint(const s_point& a, const s_point& b) { return s_point((a.x + b.x) * 0.5, (a.y + b.y) * 0.5); }

}  // namespace

// Each mark holds four points: 0 the marked point, 1 the far end of its segment, 2 the segment's
// middle, where the arrow starts, and 3 the arrow's tip. For an item of another kind both marks
// are left untouched.
void vxPointProportionalImage::ComputeMarks(ktDC& dc, const vxViewTransform& view, vxItem& item, Mark& first,
                                            Mark& second)
{
    auto* proportional = dynamic_cast<vxPointProportional*>(&item);
    if (proportional == nullptr)
        return;
    // All sizes come from the character width in pixels turned into a world length. With 8 pixels
    // and directions of length 1, the segments are 24 pixels long and the arrows 16.
    const int cw = GetCharWidth(&dc, &view, item);
    const SCReal length = view.PixelsToWorldLength(cw);
    const SCReal d2 = length * 2.0, d3 = length * 3.0, d5 = length * 5.0;
    // Drawing writes to the item here: it gets the current marker size before its positions and
    // directions are read.
    proportional->SetMarkerSize(d5);

    const s_point s = proportional->GetStartPoint();
    const s_vector u = proportional->GetNormalDirection();
    s_point q;
    proportional->GetPosition(q);
    const s_vector v = proportional->GetMarkerDirection();
    const s_vector ns = UnitNormal(u), nq = UnitNormal(v);

    s_point a(s + d3 * u), b(q + d3 * v);
    const int type = BaseType(*proportional);
    if (type == GType::Line || type == 12 || type == GType::Segment || type == GType::Vector) {
        const s_point w = proportional->GetEndPoint();
        // On these straight bases the order of the two ends along x sets the side. With the start
        // at x = 4 and the end at x = 1 both segments are turned round; with equal x they keep
        // their direction.
        if (SCRealGreater(s.x, w.x)) {
            a = s_point(s - d3 * u);
            b = s_point(q - d3 * v);
        }
    }
    const s_point m1 = Midpoint(a, s), m2 = Midpoint(b, q);
    // The tips are only placeholders at this point. ChooseSide is called before they are known, so
    // it may read points 0 and 1 but not 3.
    first = {s, a, m1, m1};
    second = {q, b, m2, m2};
    if (ChooseSide(item, first, second)) {
        // The tips take opposite signs, plus for the first mark and minus for the second, and the
        // other branch swaps them. When both normals are equal, the two arrows therefore point
        // opposite ways.
        first[3] = s_point(m1 + d2 * ns);
        second[3] = s_point(m2 - d2 * nq);
    } else {
        first[3] = s_point(m1 - d2 * ns);
        second[3] = s_point(m2 + d2 * nq);
    }
}

bool vxPointProportionalImage::ChooseSide(const vxItem& item, const Mark& first, const Mark& second) const
{
    const auto* proportional = dynamic_cast<const vxPointProportional*>(&item);
    if (proportional == nullptr)
        return false;
    const int type = BaseType(*proportional);
    if (type == GType::Circle || type == GType::CentralConic)
        return true;
    if (type == GType::Line || type == 12 || type == 18) {
        const s_point& s = first[0];
        const s_point& q = second[0];
        const s_vector d = first[0] - first[1];
        // Example: start (5, 0) and point (2, 0) make sRight true. If the segment runs down from
        // the start, d.y is positive and the answer is false; if it runs up, the answer is true.
        // With the start on the left the two answers are exchanged. A d.y of zero gives false on
        // either side.
        const bool sRight = !SCRealLess(s.x, q.x);
        if ((sRight && !SCRealLess(d.y, SCReal(0.0))) || (!sRight && !SCRealGreater(d.y, SCReal(0.0))))
            return false;
        return true;
    }
    return false;
}

void vxPointProportionalImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const auto proportional = std::dynamic_pointer_cast<vxPointProportional>(item.lock());
    if (dc == nullptr || view == nullptr || !proportional)
        return;
    Mark first, second;
    // Runs before the label is placed and also when the arrows are hidden, so the item's marker
    // size is up to date in both cases.
    ComputeMarks(*dc, *view, *proportional, first, second);

    const vxPenBrushScope keep(*dc);
    const vxResult result = proportional->GetValueResult();
    MathDrawStyle style;
    FillMathDrawStyle(style, *proportional, view);
    // The item has no numeric-only flag: the value stays typeset (mode 0).

    dc->recorder.BeginPart(1);
    s_point label;
    proportional->GetAttachmentPoint(label, false);
    DrawResultLabelAtPoint(dc, result, view->WorldToDeviceReal(label), style, GetLabelStyle());

    dc->recorder.BeginPart(0);
    const vxDisplayProperties& display = proportional->GetDisplayProperties();
    const int kind = proportional->GetDisplayKind();
    // The hidden symbol takes away only the arrows; the value label is already drawn by now.
    if (display.GetHideSymbol(kind))
        return;
    dc->SetPen(GetItemPen(display, kind, view));
    Mark f, g;
    for (std::size_t i = 0; i < 4; ++i) {
        f[i] = view->WorldToDeviceReal(first[i]);
        g[i] = view->WorldToDeviceReal(second[i]);
    }
    const int cw = GetCharWidth(dc, view, *proportional);
    // The half width is cut to whole pixels: a character width of 9 gives 4.
    const int half = static_cast<int>(std::trunc(cw * 0.5));
    dc->SetBrush(wxBrush(display.GetLineColour(3), wxBRUSHSTYLE_SOLID));
    // The point's mark is drawn first and the start point's mark second, so the latter lies on top
    // where they overlap.
    for (const Mark* mark : {&g, &f}) {
        dc->DrawSegment((*mark)[0], (*mark)[1]);
        dc->DrawSegment((*mark)[2], (*mark)[3]);
        dc->DrawSizedArrow((*mark)[2], (*mark)[3], 1, half, cw);
    }
}

vxItemTargetShared vxPointProportionalImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey)
{
    const auto proportional = std::dynamic_pointer_cast<vxPointProportional>(item.lock());
    if (!proportional)
        return nullptr;
    // The request is made for every part; whether it is handed out is decided later by the
    // target's CreateEditRequest.
    auto request = std::make_shared<vxEditRequestSymbolic>();
    request->SetItem(item);
    request->bounds = bounds;
    request->text = proportional->GetValueText();
    return std::make_shared<vxPointProportionalTarget>(item, partKey, request);
}

bool vxPointProportionalImage::GetConstraintValueText(const vxItem& item, std::u16string& text) const
{
    // For another kind of item the text is left unchanged.
    const auto* proportional = dynamic_cast<const vxPointProportional*>(&item);
    if (proportional == nullptr)
        return false;
    text = proportional->GetValueText();
    return true;
}

void vxPointProportionalImage::MakeValidators(vxDoc* doc, const vxItemWeak&,
                                              std::vector<std::unique_ptr<Validator>>& chain) const
{
    // The checks are appended in this order behind whatever the chain already holds. Only the
    // contents check is given the document.
    chain.push_back(std::make_unique<IsScalarValidator>());
    chain.push_back(std::make_unique<IsANumberValidator>());
    chain.push_back(std::make_unique<ConstraintContentsValidator>(doc));
    chain.push_back(std::make_unique<IsNotEquality>());
}

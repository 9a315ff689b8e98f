// Polygon, regular polygon and curve approximation images.
#include "drawing/images/vxPolygonImage.h"

#include <cmath>

#include "document/vxDisplayProperties.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxPenBrushScope.h"
#include "drawing/images/vxLineCacheItemImage.h"
#include "drawing/math/ResultLabels.h"
#include "drawing/validators/Validator.h"
#include "items/vxPolygon.h"
#include "items/vxTwoPointAttachment.h"

namespace {

// Shared by the regular polygon and the curve approximation, so both counts keep the range 3 to
// 100. Only the value's first expression is tested. The validators are passed to the manager by
// address, so they are declared before it and outlive it.
int ValidateCount(const vxValue& value, bool report)
{
    IsPositiveIntegerValidator count(3, 100);
    IsPositiveValidator positive;
    IsANumberValidator number;
    ValidatorManager manager(value.GetExpression(0));
    manager.Add(&count);
    manager.Add(&positive);
    manager.Add(&number);
    return manager.HasInvalid(report);
}

// Gives whole device pixels, which suffices for the glyph's lines and dots; polygon corners go
// through DevicePoints and keep their fractions.
wxPoint DeviceAt(const vxViewTransform& view, const s_vector& world)
{
    return view.WorldToDevice(s_point(world.x, world.y));
}

// One device point for each world point, in the same order, since the order defines the polygon's
// edges.
std::vector<s_point> DevicePoints(const vxViewTransform& view, const std::vector<s_point>& world)
{
    std::vector<s_point> device;
    device.reserve(world.size());
    for (const s_point& p : world)
        device.push_back(view.WorldToDeviceReal(p));
    return device;
}

} // namespace

// ---- polygons ----

void vxPolygonImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxLockedItem<vxPolygon> polygon(item);
    if (dc == nullptr || view == nullptr || !polygon || polygon->GetEngineObject().Get() == nullptr)
        return;
    // If the outline yields no points, the list stays empty and DrawPolygonPoints returns before
    // it begins a part.
    std::vector<s_point> points;
    vxLineCacheGraphDrawTarget collector(dc, view, false);
    polygon->BuildOutline(points, collector);
    DrawPolygonPoints(dc, view, *polygon.item, points);
}

void vxPolygonImage::DrawForValue(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                  const std::shared_ptr<vxItem::ItemLookup>&, const SymScalar& variable, SCReal value)
{
    const vxLockedItem<vxPolygon> polygon(item);
    if (dc == nullptr || view == nullptr || !polygon)
        return;
    std::vector<s_point> points;
    // When the corners cannot be found for this value, nothing is drawn, not even the polygon at
    // its current position.
    if (polygon->GetCornersForValue(points, variable, value))
        DrawPolygonPoints(dc, view, *polygon.item, points);
}

// Both Draw and DrawForValue end here, so a polygon drawn for a trial value has the same pen,
// brush and part key as the ordinary one.
void vxPolygonImage::DrawPolygonPoints(ktDC* dc, const vxViewTransform* view, const vxItem& polygon,
                                       const std::vector<s_point>& points)
{
    if (dc == nullptr || view == nullptr || points.empty())
        return;
    const std::vector<s_point> device = DevicePoints(*view, points);
    vxPenBrushScope keep(*dc);
    dc->recorder.BeginPart(1);
    const vxDisplayProperties& style = polygon.GetDisplayProperties();
    dc->SetPen(GetItemPen(style, polygon.GetDisplayKind(), view));
    dc->SetBrush(style.MakeBrush(polygon.GetDisplayKind()));
    // With the odd-even rule, a region that a self-crossing outline encloses twice stays unfilled:
    // a five-pointed star drawn in one stroke keeps an empty centre.
    dc->DrawRealPolygon(static_cast<int>(device.size()), device.data(), 0, 0, true, wxODDEVEN_RULE);
    dc->SetBrush(wxNullBrush);
    dc->SetPen(wxNullPen);
}

// ---- polyline collections ----

bool vxPolyLineCollectionImage::MayHighlight(const vxItemWeak& item) const
{
    const vxLockedItem<vxPolyLineCollection> collection(item);
    return vxItemImage::MayHighlight(item) ||
           (collection && (collection->IsFillSelected() || collection->IsGlyphSelected()));
}

// A part that is selected itself gets kind 7, whatever the item's highlight is. The other parts,
// and keys outside 1 to 3, follow the item's highlight. With only the fill selected, part 1 gets
// kind 7 while parts 2 and 3 keep the item's highlight.
bool vxPolyLineCollectionImage::GetPenStyle(const vxItemWeak& item, int partKey, int* width, wxColour* colour) const
{
    const vxLockedItem<vxPolyLineCollection> collection(item);
    if (!collection)
        return vxItemImage::GetPenStyle(item, partKey, width, colour);
    bool selected = false;
    switch (partKey) {
    case 1: selected = collection->IsFillSelected(); break;
    case 2: selected = collection->IsCountSelected(); break;
    case 3: selected = collection->IsGlyphSelected(); break;
    default: break;
    }
    return GetKindPenStyle(selected ? 7 : collection->highlight, width, colour);
}

vxItemTargetShared vxPolyLineCollectionImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey)
{
    const vxLockedItem<vxPolyLineCollection> collection(item);
    if (!collection)
        return nullptr;
    // The request is prepared for each part, though the target hands it out for parts 0 and 2
    // only. Its text is the label as it reads when the target is made.
    auto request = std::make_shared<vxEditRequestSymbolic>();
    request->SetItem(item);
    request->bounds = bounds;
    request->text = collection->GetLabelText();
    return std::make_shared<vxPolyLineCollectionItemTarget>(item, partKey, request);
}

void vxPolyLineCollectionImage::DrawCollection(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxLockedItem<vxPolyLineCollection> collection(item);
    if (dc == nullptr || view == nullptr || !collection)
        return;
    const SymScalar count = collection->GetCount();
    // Written as a negated comparison so that a NaN count is rejected too; a plain "<= 1.0" would
    // let it through.
    if (count.IsNull() || !(count.GetValue().value > 1.0))
        return;

    // The count label.
    const vxResult result = collection->GetCountResult();
    MathDrawStyle style;
    FillMathDrawStyle(style, *collection.item, view);
    const wxSize size = GetResultLabelSize(dc, result, style, GetLabelStyle());
    const s_vector world = view->DeviceSizeToWorld(size);
    // A size converted to world units can have a negative component where an axis runs the other
    // way, so the extent takes absolute values. It is stored on the item, which means that drawing
    // updates the item, and this happens before the item is asked for its label side and anchor.
    const s_vector extent(SCRealAbs(world.x), SCRealAbs(world.y));
    collection->SetLabelExtent(extent);
    const int charWidth = GetCharWidth(dc, view, *collection.item);
    s_point a, b;
    collection->GetLabelSide(a, b);
    const s_vector d = b - a;
    const s_vector n = d.UnitNormal();
    // The label keeps four character widths and half its own size clear of
    // the chain, on the side where the item places it. The gap is added
    // here, not stored in the placement, which files keep without it.
    s_point anchor;
    collection->GetAttachmentPoint(anchor, true);
    // The cast gives null for another kind of placement or for none; the label then stays at the
    // plain attachment point without the extra gap.
    auto* placement = dynamic_cast<vxTwoPointAttachment*>(collection->GetBehavior().get());
    vxAttachmentFrame frame;
    if (placement != nullptr && placement->GetBasePoints(*collection.item, frame)) {
        // The frame's v points to one side of the chain; side 0 takes the opposite direction, so
        // the gap always moves the label away from the chain and not across it.
        const s_vector away = placement->side != 0 ? frame.v : SCReal(-1.0) * frame.v;
        // The dot product measures how far the label's box reaches along the away direction. For
        // an extent of (30, 10) and away (0.6, 0.8) it is 18 + 8 = 26, so half of it, 13, is added
        // to the four character widths. The absolute values keep the term positive, and equal on
        // both sides of the chain.
        const SCReal clearance =
            view->PixelsToWorldLength(4 * charWidth) +
            SCReal(0.5) * s_vector::Dot(extent, s_vector(SCRealAbs(away.x), SCRealAbs(away.y)));
        anchor = s_point(anchor.x + clearance * away.x, anchor.y + clearance * away.y);
    }
    dc->recorder.BeginPart(2);
    DrawResultLabelAtPoint(dc, result, view->WorldToDeviceReal(anchor), style, GetLabelStyle());

    // The glyph across and along the chain's ends.
    const int r = charWidth / 2;
    dc->recorder.BeginPart(3);
    vxPenBrushScope keep(*dc);
    const s_vector halfN = SCReal(0.5) * n;
    const wxPen pen = GetItemPen(collection->GetDisplayProperties(), collection->GetDisplayKind(), view);
    // A copy takes the changed style, because the dots below are still drawn with the item's
    // unchanged pen.
    wxPen dotted = pen;
    ApplyPenStyle(dotted, 101);
    dc->SetPen(dotted);
    // Each end gets a stroke one world unit long, centred on the end and at right angles to the
    // line from a to b. For a = (0, 0) and b = (10, 0) the first runs between (0, -0.5) and (0,
    // 0.5).
    dc->DrawLine(DeviceAt(*view, a - halfN), DeviceAt(*view, a + halfN));
    dc->DrawLine(DeviceAt(*view, b - halfN), DeviceAt(*view, b + halfN));
    dc->SetPen(pen);
    dc->SetBrush(wxBrush(pen.GetColour()));
    // The dots sit evenly around the middle of the line: for a = (0, 0) and b = (10, 0) they are
    // at x = 3.5, 5 and 6.5.
    for (const double share : {0.35, 0.5, 0.65})
        dc->DrawCircle(DeviceAt(*view, a + SCReal(share) * d), r);
    dc->SetPen(wxNullPen);
    dc->SetBrush(wxNullBrush);
}

void vxNgonImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    // The fill comes first so that the count label and the glyph are drawn over it.
    DrawNgonFill(dc, view, item);
    DrawCollection(dc, view, item);
}

void vxNgonImage::DrawNgonFill(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxLockedItem<vxNgon> ngon(item);
    if (dc == nullptr || view == nullptr || !ngon)
        return;
    const std::vector<s_point> vertices = ngon->GetVertexPositions();
    // Two vertices or fewer enclose no area. This skips the fill alone; DrawCollection makes its
    // own test on the count.
    if (vertices.size() <= 2)
        return;
    const std::vector<s_point> device = DevicePoints(*view, vertices);
    vxPenBrushScope keep(*dc);
    dc->recorder.BeginPart(1);
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->SetBrush(ngon->GetDisplayProperties().MakeBrush(ngon->GetDisplayKind()));
    dc->DrawRealPolygon(static_cast<int>(device.size()), device.data(), 0, 0, true, wxODDEVEN_RULE);
}

int vxNgonImage::ValidateValue(vxDoc*, const vxItemWeak&, const vxValue& value, bool report)
{
    return ValidateCount(value, report);
}

void vxCurveApproximationImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    // No fill is drawn here, so this image begins parts 2 and 3 only.
    DrawCollection(dc, view, item);
}

int vxCurveApproximationImage::ValidateValue(vxDoc*, const vxItemWeak&, const vxValue& value, bool report)
{
    return ValidateCount(value, report);
}

// ---- the collections' target ----

bool vxPolyLineCollectionItemTarget::IsSelected() const
{
    const vxLockedItem<vxPolyLineCollection> collection(item);
    if (!collection)
        return false;
    switch (partKey) {
    case 1: return collection->IsFillSelected();
    case 2: return collection->IsCountSelected();
    case 3: return collection->IsGlyphSelected();
    // For the whole item a selected glyph is enough to count as selected, even when the
    // collection's own flag is not set.
    default: return collection->IsSelected() || collection->IsGlyphSelected();
    }
}

void vxPolyLineCollectionItemTarget::SetSelected(bool flag)
{
    const vxLockedItem<vxPolyLineCollection> collection(item);
    if (!collection)
        return;
    switch (partKey) {
    case 1: collection->SetFillSelected(flag); break;
    case 2: collection->SetCountSelected(flag); break;
    case 3: collection->SetGlyphSelected(flag); break;
    default:
        // Selecting the whole item takes its glyph and fill along, and clearing it also clears
        // flags that were set earlier through part 1 or 3.
        collection->SetGlyphSelected(flag);
        collection->SetSelected(flag);
        collection->SetFillSelected(flag);
        break;
    }
}

void vxPolyLineCollectionItemTarget::CreateEditRequest(vxEditRequestShared& out, vxDoc*)
{
    // Emptied first, so a click on the fill or the glyph leaves the caller without a request. For
    // the other two parts the caller shares the target's own request object; it is not a copy.
    out.reset();
    if (partKey == 0 || partKey == 2)
        out = request;
}

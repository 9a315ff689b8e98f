/*
 * Draws segments, infinite lines, axes and vectors on a device context. Each entry point locks the
 * weak item, checks its kind, obtains world points or a line, maps them to device coordinates and
 * issues the strokes and arrowheads. The variants for a value follow the same path but read the
 * geometry from the engine object, evaluated with one variable set to that value. Segments and
 * vectors share one template for this, while the axis image inherits its drawing for a value from
 * the infinite line image. Wherever a pen or brush is changed, a vxPenBrushScope is constructed
 * first.
 */
#include "drawing/images/vxLineImages.h"

#include <cmath>

#include "document/vxDisplayProperties.h"
#include "document/vxLine.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxPenBrushScope.h"
#include "drawing/images/vxPointImages.h"
#include "drawing/images/vxViewServices.h"
#include "engine/graph/Vertices.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "items/vxLineInfinite.h"
#include "items/vxLineSegment.h"

// A null object or one that is not a gsegment fails the cast and gives false. The ends are
// evaluated in order, so first may already be written when second fails; use both only after true.
bool SegmentEndsAtValue(const gobject* segment, const SymScalar& variable, SCReal value, s_point& first,
                        s_point& second)
{
    const auto* ends = dynamic_cast<const gsegment*>(segment);
    return ends != nullptr && PointAtValue(ends->start.Get(), variable, value, first) &&
           PointAtValue(ends->end.Get(), variable, value, second);
}

// A SymGLine evaluates itself; anything else must yield two ends, through which the line is then
// laid. out is assigned on the second route only after the ends have proved distinct.
bool LineAtValue(const gobject* straight, const SymScalar& variable, SCReal value, s_line& out)
{
    if (const auto* line = dynamic_cast<const SymGLine*>(straight))
        return line->EvaluateAt(variable, value, out);
    s_point a, b;
    if (!SegmentEndsAtValue(straight, variable, value, a, b))
        return false;
    const s_vector d = b - a;
    const SCReal length = d.Length();
    // Written as a negated comparison so that a NaN length is rejected along with zero, before it
    // is used as a divisor below.
    if (!(length.value > 0.0))
        return false;  // coincident ends carry no line
    // The normal is the unit direction turned by a quarter. For a = (0, 0) and b = (3, 4) the
    // length is 5 and the normal (-0.8, 0.6), whose product with (3, 4) is -2.4 + 2.4 = 0.
    out = s_line::FromNormalAndPoint(s_vector(d.y.Negated() / length, d.x / length), a);
    return true;
}

namespace {

// The context's pen and brush for the item's line: its pen at the view's
// scale and a solid brush of its line colour (for the heads).
void SetLinePenAndBrush(ktDC& dc, const vxViewTransform& view, const vxItem& item)
{
    const vxDisplayProperties& style = item.GetDisplayProperties();
    dc.SetPen(GetItemPen(style, item.GetDisplayKind(), &view));
    dc.SetBrush(wxBrush(style.GetLineColour(item.GetDisplayKind()), wxBRUSHSTYLE_SOLID));
}

bool EndPoints(const vxLine& line, s_point& p1, s_point& p2)
{
    return line.GetPoint1Position(p1) && line.GetPoint2Position(p2);
}

// Segments and vectors: part 1 begun (when asked), then drawn between their
// ends, from the item or from its engine object for a value; nothing when
// an end is not known.
template <class Item, class DrawEnds>
void DrawBetweenEnds(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, bool beginPart,
                     const SymScalar* variable, SCReal value, DrawEnds draw)
{
    // The shared pointer keeps the item alive until the drawing is done; an expired item or one of
    // another kind gives null and ends the call here.
    const auto straight = std::dynamic_pointer_cast<Item>(item.lock());
    if (dc == nullptr || view == nullptr || !straight)
        return;
    // The part is begun before the ends are looked up, so an item with unknown ends still opens
    // part 1 and leaves it without strokes.
    if (beginPart)
        dc->recorder.BeginPart(1);
    s_point p1, p2;
    // A null variable selects the item's own stored positions, in which case value is not read.
    const bool known = variable != nullptr
                           ? SegmentEndsAtValue(straight->GetEngineObject().Get(), *variable, value, p1, p2)
                           : EndPoints(*straight, p1, p2);
    if (known)
        draw(*dc, *view, *straight, p1, p2);
}

}  // namespace

// ---- segments ----

void vxLineSegmentImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    DrawBetweenEnds<vxLineSegment>(dc, view, item, true, nullptr, SCReal(0.0),
                                   [this](ktDC& d, const vxViewTransform& v, const vxItem& i, const s_point& p1,
                                          const s_point& p2) { DrawSegmentWithArrows(d, v, i, p1, p2); });
}

// Unlike Draw, this begins no part: the strokes go to whichever part the recorder is already in.
void vxLineSegmentImage::DrawForValue(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                      const std::shared_ptr<vxItem::ItemLookup>&, const SymScalar& variable,
                                      SCReal value)
{
    DrawBetweenEnds<vxLineSegment>(dc, view, item, false, &variable, value,
                                   [this](ktDC& d, const vxViewTransform& v, const vxItem& i, const s_point& p1,
                                          const s_point& p2) { DrawSegmentWithArrows(d, v, i, p1, p2); });
}

void vxLineSegmentImage::DrawSegmentWithArrows(ktDC& dc, const vxViewTransform& view, const vxItem& item,
                                               const s_point& p1, const s_point& p2)
{
    const vxPenBrushScope keep(dc);
    const s_point d1 = view.WorldToDeviceReal(p1), d2 = view.WorldToDeviceReal(p2);
    SetLinePenAndBrush(dc, view, item);
    dc.DrawSegment(d1, d2);

    const int placement = item.GetDisplayProperties().GetArrowPlacement(item.GetDisplayKind());
    // Any other placement leaves the plain segment just drawn, without heads.
    if (placement < 1 || placement > 4)
        return;
    // The vector runs from the second end towards the first, so the signs below look reversed:
    // subtracting head * u from d1 steps back into the segment.
    const s_vector along = d1 - d2;
    const SCReal length = along.Length();
    if (!(length.value > 0.0) || !std::isfinite(length.value))
        return;  // coincident ends point nowhere
    // Head sizes follow the character width, not the segment's length. With cw = 10 the head is 13
    // long and its half width is trunc(5.2) = 5.
    const int cw = GetCharWidth(&dc, &view, item);
    const SCReal head(1.3 * cw);
    const s_vector u(along.x / length, along.y / length);
    const int half = static_cast<int>(std::trunc(0.52 * cw)), headLength = static_cast<int>(std::trunc(head.value));
    // Placement 1 puts a head at the first end, 2 at the second and 4 at both. With d1 = (100, 0),
    // d2 = (0, 0) and head 13, the first arrow goes from (87, 0) to its tip at (100, 0).
    if (placement == 1 || placement == 4)
        dc.DrawSizedArrow(s_point(d1 - head * u), d1, 1, half, headLength);
    if (placement == 2 || placement == 4)
        dc.DrawSizedArrow(s_point(d2 + head * u), d2, 1, half, headLength);
    // One head centred on the middle and pointing to the second end. With the same numbers it goes
    // from (56.5, 0) to (43.5, 0).
    if (placement == 3) {
        const s_point middle((d1.x + d2.x) * 0.5, (d1.y + d2.y) * 0.5);
        const SCReal halfHead = head * 0.5;
        dc.DrawSizedArrow(s_point(middle + halfHead * u), s_point(middle - halfHead * u), 1, half, headLength);
    }
}

// Answers 99 for an item that is gone. Without a view, or with an end unknown, the middle cannot
// be tested and the item's own category stands.
int vxLineSegmentImage::GetCategory(const vxItemWeak& item, const vxViewTransform* view, const wxRect& pick) const
{
    const vxItemShared locked = item.lock();
    if (!locked)
        return 99;
    const int category = locked->GetCategory();
    const auto* segment = dynamic_cast<const vxLineSegment*>(locked.get());
    s_point p1, p2;
    if (view == nullptr || segment == nullptr || !EndPoints(*segment, p1, p2))
        return category;
    const wxPoint a = view->WorldToDevice(p1), b = view->WorldToDevice(p2);
    // In 64 bits: far ends saturate near the int range.
    const long long mx = (static_cast<long long>(a.x) + b.x) / 2, my = (static_cast<long long>(a.y) + b.y) / 2;
    // The centre pixel of the pick rectangle: x = 10 and width = 5 cover pixels 10 to 14, and (20
    // + 5 - 1) / 2 = 12.
    const long long cx = (2LL * pick.x + pick.width - 1) / 2, cy = (2LL * pick.y + pick.height - 1) / 2;
    // The halving is done in integers, so a width of 5 gives a reach of 2 + 3 = 5 pixels, measured
    // as a circle around the centre.
    const double reach = pick.width / 2 + 3;
    return std::hypot(static_cast<double>(cx - mx), static_cast<double>(cy - my)) <= reach ? 3 : category;
}

// ---- infinite lines ----

void vxLineInfiniteImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const auto line = std::dynamic_pointer_cast<vxLineInfinite>(item.lock());
    if (dc == nullptr || view == nullptr || !line)
        return;
    DrawInfiniteLine(*dc, *view, *line, line->GetNumericLine());
}

void vxLineInfiniteImage::DrawForValue(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                       const std::shared_ptr<vxItem::ItemLookup>&, const SymScalar& variable,
                                       SCReal value)
{
    const auto locked = item.lock();
    // Axes are admitted too because vxLineAxisImage inherits this method. For a value an axis is
    // therefore drawn as a plain line under part 1, without ticks.
    if (dc == nullptr || view == nullptr || !locked ||
        (!dynamic_cast<vxLineInfinite*>(locked.get()) && !dynamic_cast<vxLineAxis*>(locked.get())))
        return;
    s_line line;
    if (LineAtValue(locked->GetEngineObject().Get(), variable, value, line))
        DrawInfiniteLine(*dc, *view, *locked, line);
}

void vxLineInfiniteImage::DrawInfiniteLine(ktDC& dc, const vxViewTransform& view, const vxItem& item,
                                           const s_line& line)
{
    dc.recorder.BeginPart(1);
    bool visible = false;
    // The clip box is taken to world coordinates and the line cut there, so only a bounded piece
    // is ever mapped to the device. The piece is meaningful only when visible comes back true.
    const s_segment piece = view.DeviceRectToWorld(dc.GetClipBox()).ClipLine(line, visible);
    if (!visible)
        return;
    const vxPenBrushScope keep(dc);
    dc.SetPen(GetItemPen(item.GetDisplayProperties(), item.GetDisplayKind(), &view));
    dc.DrawSegment(view.WorldToDeviceReal(piece.start), view.WorldToDeviceReal(piece.end));
}

// ---- axes ----

void vxLineAxisImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const auto axis = std::dynamic_pointer_cast<vxLineAxis>(item.lock());
    if (dc == nullptr || view == nullptr || !axis)
        return;
    dc->recorder.BeginPart(0);
    bool visible = false;
    // Cut by the view's visible rectangle, not by the context's clip box as for other infinite
    // lines, so the ends of the axis do not depend on the area being repainted.
    const s_segment piece = view->DeviceRectToWorld(view->GetVisibleDeviceRect()).ClipLine(axis->GetNumericLine(),
                                                                                          visible);
    if (!visible)
        return;
    const vxPenBrushScope keep(*dc);
    const vxDisplayProperties& style = axis->GetDisplayProperties();
    dc->SetPen(GetItemPen(style, axis->GetDisplayKind(), view));
    const s_point d1 = view->WorldToDeviceReal(piece.start), d2 = view->WorldToDeviceReal(piece.end);
    dc->DrawSegment(d1, d2);

    // Ticks only where the axis runs along a pixel row or column.
    const wxPoint a = ToDevicePoint(d1), b = ToDevicePoint(d2);
    // 0 stands for a pixel row, 1 for a column and -1 for a slanted axis. The ends are compared as
    // pixels, so a tilt too small to change the row still counts as horizontal; if both ends fall
    // on one pixel, the row wins.
    const int which = a.y == b.y ? 0 : a.x == b.x ? 1 : -1;
    vxViewServices* services = dc->GetViewServices();
    // The record pass draws nothing: ticks would be drawn twice.
    if (which < 0 || services == nullptr || !dc->enabled)
        return;
    // The font is set first because the ticks are drawn straight on the toolkit context, which
    // brings no font argument with it.
    dc->SetFont(GetItemFont(*axis, view));
    services->DrawAxisTicks(*dc->GetDC(), style, which, services->IsPrinting(), which == 0 ? 1 : 2);
}

// ---- vectors ----

void vxVectorImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    DrawBetweenEnds<vxVector>(dc, view, item, true, nullptr, SCReal(0.0),
                              [this](ktDC& d, const vxViewTransform& v, const vxItem& i, const s_point& p1,
                                     const s_point& p2) { DrawVectorArrow(d, v, i, p1, p2); });
}

// Begins part 1 on each call, where the segment image leaves the current part alone.
void vxVectorImage::DrawForValue(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                 const std::shared_ptr<vxItem::ItemLookup>&, const SymScalar& variable, SCReal value)
{
    DrawBetweenEnds<vxVector>(dc, view, item, true, &variable, value,
                              [this](ktDC& d, const vxViewTransform& v, const vxItem& i, const s_point& p1,
                                     const s_point& p2) { DrawVectorArrow(d, v, i, p1, p2); });
}

void vxVectorImage::DrawVectorArrow(ktDC& dc, const vxViewTransform& view, const vxItem& item, const s_point& p1,
                                    const s_point& p2)
{
    const vxPenBrushScope keep(dc);
    SetLinePenAndBrush(dc, view, item);
    const s_point d1 = view.WorldToDeviceReal(p1), d2 = view.WorldToDeviceReal(p2);
    dc.DrawSegment(d1, d2);
    // Tested after the shaft is drawn, so coincident ends still issue their segment and only the
    // head is left out.
    if (!((d2 - d1).Length().value > 0.0))
        return;  // a zero vector has no direction for its head
    const int cw = GetCharWidth(&dc, &view, item);
    // The head has its tip at the second point and is larger than a segment's: cw = 10 gives a
    // half width of 8 and a length of 32, whatever the length of the vector.
    dc.DrawSizedArrow(d1, d2, 1, static_cast<int>(std::trunc(0.8 * cw)), static_cast<int>(std::trunc(3.2 * cw)));
}

#pragma once

// Angle images: leg strokes from the vertex, an arc between the legs with an
// arrowhead at each end, and the value label. When the arc is too short for
// two heads the outside form draws two short arcs that come in from beyond
// the legs. Congruence marks (extra arcs or ticks) and the second arc of a
// label drag in progress are drawn here too. The arc geometry is shared with
// the direction images.
//
// Parts: 1 the symbol (strokes, arc, heads, marks), 0 the second arc of a
// drag in progress, 2 the label and its icon.

#include <functional>
#include <memory>
#include <vector>

#include "drawing/images/vxCoordinateImage.h"
#include "drawing/images/vxItemImage.h"
#include "items/vxAngle.h"

// One arc, in device coordinates: P0 the vertex, P1 and P2 the ends of the
// leg strokes, P3 to P4 the arc (in the outside form the first stub), P5 to
// P6 the second stub (outside form only), P7 and P8 the points the
// arrowheads at the first and the second leg are aimed from.
struct AngleArcLayout {
    s_point P0{0.0, 0.0}, P1{0.0, 0.0}, P2{0.0, 0.0}, P3{0.0, 0.0}, P4{0.0, 0.0}, P5{0.0, 0.0}, P6{0.0, 0.0},
        P7{0.0, 0.0}, P8{0.0, 0.0};
    bool outside = false;
};

// How an arc chooses its form.
enum class ArcForm {
    // Outside while four arrowhead lengths exceed the chord between the
    // stroke ends, inside while they fall short; a tie keeps the flag.
    ByChord,
    Inside,
    // Inside, the arc at 0.87 of the radius within the full strokes.
    Reversed,
};

// Lays out an arc of the given world radius between the legs for a character
// width of w pixels; arrowsOutside is the kept choice, read and written.
void LayOutAngleArc(const vxViewTransform& view, const AngleLegs& legs, SCReal radius, int w, ArcForm form,
                    bool& arrowsOutside, AngleArcLayout& layout);
// The arc, the stubs and the strokes of a layout on the context's pen and
// brush; the arrowheads (filled, 15 degrees, 1.5 w long) in the brush given,
// when heads is set. A head whose aim is undefined (legs that coincide) is
// left out.
void DrawAngleArcAndHeads(ktDC& dc, const AngleArcLayout& layout, int w, bool heads, const wxBrush& headBrush);

// The bit of vxMarkedValueItem::imageState that keeps the outside choice.
constexpr std::uint8_t kArrowsOutsideBit = 0x01;

// Per-part selection of an angle or direction: 1 the mark, 2 the label, any
// other part both.
template <class Item>
class vxMarkedPartTarget : public vxItemTarget {
public:
    using vxItemTarget::vxItemTarget;
    bool IsSelected() const override
    {
        const vxItemShared locked = item.lock();
        const auto* marked = dynamic_cast<const Item*>(locked.get());
        if (marked == nullptr)
            return false;
        if (partKey == 1)
            return marked->IsMarkSelected();
        if (partKey == 2)
            return marked->IsLabelSelected();
        return marked->IsMarkSelected() || marked->IsLabelSelected();
    }
    void SetSelected(bool flag) override
    {
        const vxItemShared locked = item.lock();
        auto* marked = dynamic_cast<Item*>(locked.get());
        if (marked == nullptr)
            return;
        if (partKey != 2)
            marked->SetMarkSelected(flag);
        if (partKey != 1)
            marked->SetLabelSelected(flag);
    }
};

// A marked item's target that holds the value request and hands it out for
// the label (part 2) or the whole item (-1).
template <class Item>
class vxMarkedValueTarget : public vxMarkedPartTarget<Item> {
public:
    vxMarkedValueTarget(const vxItemWeak& i, int part, vxEditRequestShared r)
        : vxMarkedPartTarget<Item>(i, part), request(std::move(r))
    {
    }
    void CreateEditRequest(vxEditRequestShared& out, vxDoc*) override
    {
        if (this->partKey == 2 || this->partKey == -1)
            out = request;
    }
    vxEditRequestShared request;
};

// For an item of class Kind: a request of class Request over the bounds,
// starting from the item's value text and taking an angle, held by a new
// value target of the part; empty for an item of another class.
template <class Kind, class Request, class Family>
vxItemTargetShared MakeMarkedValueTarget(const vxItemWeak& item, const wxRect& bounds, int partKey)
{
    const vxItemShared locked = item.lock();
    const auto* kind = dynamic_cast<const Kind*>(locked.get());
    if (kind == nullptr)
        return nullptr;
    auto request = std::make_shared<Request>();
    request->SetItem(item);
    request->bounds = bounds;
    request->text = kind->GetValueText();
    request->isAngle = true;  // also for slopes
    return std::make_shared<vxMarkedValueTarget<Family>>(item, partKey, request);
}

using vxAngleItemTarget = vxMarkedPartTarget<vxAngle>;
using vxAngleConstraintTarget = vxMarkedValueTarget<vxAngle>;
using vxAngleAnnotationTarget = vxMarkedValueTarget<vxAngle>;

// The pen of a marked item's part: 1 selected with the mark, 2 with the
// label, other parts never; then the item's highlight kind.
bool GetMarkedPartPen(const vxItemWeak& item, int partKey, int* width, wxColour* colour);

class vxAngleImage : public vxValueLabelImage {
public:
    explicit vxAngleImage(int gap = 2) : vxValueLabelImage(gap) {}

    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    bool GetPenStyle(const vxItemWeak& item, int partKey, int* width, wxColour* colour) const override;
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    // The label rectangle; all zero when nothing was drawn.
    virtual wxRect DrawLabel(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, MathDrawStyle& style);

    // The whole item with the symbol's pen of display kind colourKind.
    void DrawAngle(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, int colourKind);
    // The gap as a world length; 0 without a view.
    SCReal GetGap(const vxViewTransform* view) const;
    // The default arc radius (world), grown for congruence marks.
    SCReal GetArcRadius(const vxViewTransform* view, ktDC* dc, const vxItemWeak& item) const;
    // Mode 0 the quadrant's legs, 1 those turned by the extra angle, 2 the
    // quadrant the extra angle leads to. Reads and writes the item's
    // outside choice.
    // False, and the layout left as it was, when there is nothing to draw.
    bool ComputeArcLayout(ktDC* dc, const vxItemWeak& item, const vxViewTransform* view, SCReal defaultRadius,
                          AngleArcLayout& layout, int arcMode);
    void DrawArcLayout(const AngleArcLayout& layout, ktDC* dc, const vxItemWeak& item, const vxViewTransform* view,
                       int w);
    // Congruence style 0: t arcs in all, alternately a width outside and inside.
    void DrawConcentricArcs(const AngleArcLayout& layout, ktDC* dc, const vxItemWeak& item,
                            const vxViewTransform* view, int w, int t);
    // Congruence style 1: t radial ticks across the arc.
    void DrawTickMarks(const AngleArcLayout& layout, ktDC* dc, const vxItemWeak& item, const vxViewTransform* view,
                       int w, int t);
};

class vxAngleMeasureImage : public vxAngleImage {
public:
    using vxAngleImage::vxAngleImage;
    // The label opens the output-name editor; the arc selects.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    int GetLabelStyle() const override { return 3; }
};

class vxAngleConstraintImage : public vxAngleImage {
public:
    using vxAngleImage::vxAngleImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    // Empty for an item that is no angle constraint.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    int GetValuePart() const override { return 2; }
    int ValidateValue(vxDoc* doc, const vxItemWeak& item, const vxValue& value, bool report) override;
    int GetLabelStyle() const override { return 2; }
};

class vxAngleAnnotationImage : public vxAngleImage {
public:
    using vxAngleImage::vxAngleImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    // Empty for an item that is no angle annotation.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    int GetValuePart() const override { return 2; }
    int GetLabelStyle() const override { return 2; }
    // The annotation's text; nothing (and no label size written) without one.
    wxRect DrawLabel(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, MathDrawStyle& style) override;
};

// ---- what the angle and direction images share ----

// A marked item's result label: the label size stored, then the point asked
// for (the attachment places the label by its size), the label drawn there
// under part 2 and its rectangle given.
wxRect DrawMarkedResultLabel(ktDC& dc, const vxViewTransform& view, vxValueItem& item,
                             const std::function<s_point()>& position, MathDrawStyle& style, int code);
// The same for an annotation's text; all zero, and nothing stored, without one.
wxRect DrawMarkedAnnotationLabel(ktDC& dc, const vxViewTransform& view, vxValueItem& item,
                                 const std::function<s_point()>& position, MathDrawStyle& style, int code);
// The checks of a typed angle, direction, factor or rotation: a scalar, a
// number, (with scale) a usable scale, only names a constraint may hold, no
// equation. The first refusal's verdict, 0 when all accept.
int CheckTypedValue(vxDoc* doc, const vxValue& value, bool report, bool scale);
// n device pixels (n may have a fraction) as a world length.
SCReal PixelsToWorld(const vxViewTransform& view, double pixels);
// The unit of v; false when v is too short or not finite to point anywhere.
bool UnitVectorOf(const s_vector& v, s_vector& out);

#pragma once

// What the images of mechanics inputs share: glyphs of a fixed screen size
// (the item's point size times the height of "X"), value labels centred a
// half diagonal beyond an anchor, the framed label of an edited part, and
// the in-place edit of the input's value.

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

#include "document/vxValue.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxItemImage.h"
#include "numeric/s_vector.h"
#include "numeric/transform.h"

class ktDC;
class vxAttachedItem;

// The height of "X" in the toolkit context's current font.
int GetXHeight(ktDC* dc);
// The glyph size L: the point size of the item's display kind times the
// height of "X".
int GetGlyphSize(ktDC* dc, const vxItem& item);
// Translation(anchor) x Scaling(L, L) x the rotation taking (1, 0) to
// (d.x, -d.y): glyph units to device pixels.
transform GlyphTransform(const s_point& anchor, int size, const s_vector& d);
// The label offset: the item's label position less the world point, as a
// device vector.
s_vector LabelOffset(vxAttachedItem& item, const s_point& world, const vxViewTransform& view);

// Keeps the context's pen, brush and font and puts them back: the label
// drawing leaves its own behind, and the next element's box is painted in
// the brush the caller set.
class SavedContextState {
public:
    explicit SavedContextState(ktDC& dc);
    ~SavedContextState();
    SavedContextState(const SavedContextState&) = delete;
    SavedContextState& operator=(const SavedContextState&) = delete;

private:
    ktDC& dc_;
    wxPen pen_;
    wxBrush brush_;
    wxFont font_;
};

// Sets the item's pen and brush for a glyph; the context's come back after.
class GlyphPen : public SavedContextState {
public:
    GlyphPen(ktDC& dc, const vxItem& item, const vxViewTransform* view);
};

// A value label of style code 2 centred at base + e d, e being half the
// label's diagonal (truncated), with the item's icon beside it. With boxed,
// a rounded box of the margin is laid under it first (painted only, never
// recorded). Answers the label's box.
wxRect DrawCentredValueLabel(ktDC* dc, const vxViewTransform* view, vxItemImage& image, const vxItemWeak& item,
                             const vxValue& value, const s_point& base, const s_vector& d, bool boxed);
// The box grown by the margin drawn as a rounded rectangle of that radius on
// the toolkit context (while the context is enabled), recording suspended.
void DrawLabelBox(ktDC* dc, wxRect box, int margin);

// Forces, torques, masses and moments: the value label is part 1, edited in
// place with the input's value text.
class vxMechanicsValueImage : public vxItemImage {
public:
    using vxItemImage::vxItemImage;
    int GetValuePart() const override { return 1; }
    virtual int GetLabelStyle() const { return 2; }
    // Empty when the item is gone or not of the image's kind.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;

protected:
    virtual bool IsOfKind(const vxItem& item) const = 0;
    virtual vxItemTargetShared MakeTarget(const vxItemWeak& item, vxEditRequestShared request) const = 0;
};

// The centre and direction (world) of the line a torque or moment acts on:
// a segment's midpoint and end-to-end vector, a line's position and
// direction; both zero for anything else.
void LineCentreAndDirection(const vxItem& line, s_point& centre, s_vector& direction);

// An edit request of the item over the part's bounds, editing the value
// with that index (-1 for an item with one value).
template <class Request>
std::shared_ptr<Request> MakePartRequest(const vxItemWeak& item, const wxRect& bounds, int valueIndex)
{
    auto request = std::make_shared<Request>();
    request->SetItem(item);
    request->bounds = bounds;
    request->valueIndex = valueIndex;
    return request;
}

// Where an input acts, on the device: the point (or the middle of the
// line), the label offset, and for a line its direction (not normalised).
struct vxInputPlacement {
    s_point device;
    s_vector offset;
    s_vector direction;
};
// False when parent 0 is gone or has no position.
bool PlaceOnPoint(vxAttachedItem& input, const vxViewTransform& view, vxInputPlacement& out);
// False when parent 0 is gone.
bool PlaceOnLine(vxAttachedItem& input, const vxViewTransform& view, vxInputPlacement& out);

// The image of one input kind with its target.
template <class Item, class Target>
class vxMechanicsInputImage : public vxMechanicsValueImage {
public:
    using vxMechanicsValueImage::vxMechanicsValueImage;

protected:
    bool IsOfKind(const vxItem& item) const override { return dynamic_cast<const Item*>(&item) != nullptr; }
    vxItemTargetShared MakeTarget(const vxItemWeak& item, vxEditRequestShared request) const override
    {
        return std::make_shared<Target>(item, std::move(request));
    }
    // The item when it can be drawn: a context and a view, an item of the
    // kind that holds its member.
    static Item* Drawable(ktDC* dc, const vxViewTransform* view, const vxItemShared& locked)
    {
        auto* input = dynamic_cast<Item*>(locked.get());
        return dc && dc->GetDC() && view && input && input->GetMechanicsObject() ? input : nullptr;
    }
    // The glyph (drawn by glyph()) in part 2 with the item's pen and brush,
    // then the value label in part 1 centred beyond base along d.
    template <class Glyph>
    void DrawGlyphAndLabel(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, Item& input, Glyph&& glyph,
                           const s_point& base, const s_vector& d)
    {
        {
            GlyphPen pen(*dc, input, view);
            dc->recorder.BeginPart(2);
            glyph();
        }
        dc->recorder.BeginPart(1);
        DrawCentredValueLabel(dc, view, *this, item, input.GetValue(), base, d, false);
    }
};

// The targets of the four inputs: part -1, the value request for any part.
class vxMechanicsValueTarget : public vxRequestTarget {
public:
    vxMechanicsValueTarget(const vxItemWeak& i, vxEditRequestShared r) : vxRequestTarget(i, -1, std::move(r)) {}
};

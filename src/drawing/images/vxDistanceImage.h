#pragma once

// Distance images: the value label at the item's label position and, around
// it, a dimension as technical drawings have it: a dimension line parallel
// to the measured segment through the label, interrupted where the label
// sits, extension lines from the measured ends and arrowheads onto them.
// When the label leaves too little room between the heads, two short arrows
// come in from beyond the extension lines instead (the outside form).
//
// Parts: 1 the label (and its icon), 0 the dimension.

#include "drawing/images/vxCoordinateImage.h"
#include "drawing/images/vxItemImage.h"

class vxAttachedItem;
class vxDistance;
class vxLine;

// The vector in device pixels from the label's centre along the dimension
// line D1 -> D0, toward D0, to where the line leaves the label box grown by
// pad = trunc(cw / 2 + the item's line width) with corners rounded to pad;
// (0, 0) when the line misses that box.
s_vector ComputeLabelCut(const vxItem& item, const s_point& D0, const s_point& D1, const wxRect& label, int cw);

// Where a parent of a distance is a line, in place of an extension line:
// the line prolonged from its nearer end to T plus ext along it, unless it
// reaches past T already; nothing for a line without end points.
void ExtendLineToPoint(ktDC& dc, const vxViewTransform& view, const vxLine& line, const s_point& T, SCReal ext);

// The distance item's parent at the index when it is a line.
std::shared_ptr<vxLine> GetParentLine(const vxItem& item, int index);

class vxDistanceImage : public vxValueLabelImage {
public:
    explicit vxDistanceImage(int margin = 2) : vxValueLabelImage(margin) {}

    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    int GetLabelStyle() const override { return 0; }

    // Label, icon, then (unless the symbol is hidden) the inside dimension
    // or, when that declines, the outside one; the heads filled in the line
    // colour of colourKind.
    virtual void DrawDimension(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, int colourKind);
    // The label under part 1; its rectangle, all zero when nothing was drawn.
    virtual wxRect DrawLabel(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, MathDrawStyle& style);
    // False, with nothing drawn, when the label does not fit between the
    // heads.
    virtual bool DrawInsideDimension(ktDC* dc, const vxItemWeak& item, const vxViewTransform* view, const s_point& L,
                                     const wxRect& label);
    virtual void DrawOutsideDimension(ktDC* dc, const vxItemWeak& item, const vxViewTransform* view, const s_point& L,
                                      const wxRect& label);
};

class vxDistanceMeasureImage : public vxDistanceImage {
public:
    using vxDistanceImage::vxDistanceImage;
    int GetLabelStyle() const override { return 3; }
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
};

// The constraint's and the annotation's targets: the request for the label
// (and the whole item), none for the dimension.
class vxDistanceConstraintTarget : public vxRequestTarget {
public:
    vxDistanceConstraintTarget(const vxItemWeak& i, int part, vxEditRequestShared r)
        : vxRequestTarget(i, part, std::move(r), 1)
    {
    }
};
class vxDistanceAnnotationTarget : public vxRequestTarget {
public:
    vxDistanceAnnotationTarget(const vxItemWeak& i, int part, vxEditRequestShared r)
        : vxRequestTarget(i, part, std::move(r), 1)
    {
    }
};

class vxDistanceConstraintImage : public vxDistanceImage {
public:
    using vxDistanceImage::vxDistanceImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    int GetLabelStyle() const override { return 2; }
    int GetValuePart() const override { return 1; }
    // Empty for an item that is no distance constraint.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    int ValidateValue(vxDoc* doc, const vxItemWeak& item, const vxValue& value, bool report) override;
};

class vxDistanceAnnotationImage : public vxDistanceImage {
public:
    using vxDistanceImage::vxDistanceImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    int GetLabelStyle() const override { return 2; }
    int GetValuePart() const override { return 1; }
    // Empty for an item that is no distance annotation.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    // The annotation's text; all zero without one.
    wxRect DrawLabel(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, MathDrawStyle& style) override;
};

// ---- shared with the arc length and radius images ----

// The character width the dimension's marks are sized by (that of the
// kind's standard text font, so that a label font the user picks leaves the
// dimension as it was), measured once for a whole drawing of its
// dimension: measuring asks the toolkit to lay out text.
// While a scope lives, DimensionCharWidth answers its width for the same
// context and item; otherwise it measures.
class vxDimensionCharWidthScope {
public:
    vxDimensionCharWidthScope(ktDC* dc, const vxViewTransform* view, const vxItem& item);
    ~vxDimensionCharWidthScope();
    vxDimensionCharWidthScope(const vxDimensionCharWidthScope&) = delete;
    vxDimensionCharWidthScope& operator=(const vxDimensionCharWidthScope&) = delete;

private:
    friend int DimensionCharWidth(ktDC* dc, const vxViewTransform* view, const vxItem& item);
    ktDC* dc_;
    const vxViewTransform* view_;
    const vxItem* item_;
    int width_;
    const vxDimensionCharWidthScope* outer_;
};
int DimensionCharWidth(ktDC* dc, const vxViewTransform* view, const vxItem& item);

// The typed length checks: a scalar, positive, a number, a usable positive
// scale, only names a constraint may hold, no equation; the first refusal's
// verdict, 0 when all accept.
int CheckTypedLength(vxDoc* doc, const vxValue& value, bool report);
// The result label of a value item at its label position under part 1:
// its device size and the clearance of half a character (world) handed to
// store first, its rectangle given.
wxRect DrawDimensionResultLabel(ktDC& dc, const vxViewTransform& view, vxItem& item, MathDrawStyle& style, int code,
                                const std::function<void(const wxSize&, SCReal)>& store);
// An annotation's text at the item's label position under part 1, drawn at
// the real device point: its device size handed to store first, its box
// given; all zero without text.
wxRect DrawDimensionAnnotationLabel(ktDC& dc, const vxViewTransform& view, vxAttachedItem& item, MathDrawStyle& style,
                                    int code, const std::function<void(const wxSize&)>& store);
// Stores a distance label's world size and (when given) its clearance; a
// label that had no size yet keeps its place.
void StoreDistanceLabelSize(vxDistance& distance, const wxSize& device, const vxViewTransform& view,
                            const SCReal* clearance);
// A filled arrowhead at the tip pointing along the device direction.
void DrawDimensionHead(ktDC& dc, const s_point& tip, const s_vector& direction, double halfAngle, int length);
// The request of class Request for the item over the bounds, starting from
// the text, held by a new target of class T for the part.
template <class T, class Request>
vxItemTargetShared MakeDimensionTarget(const vxItemWeak& item, const wxRect& bounds, int partKey,
                                       const std::u16string& text)
{
    auto request = std::make_shared<Request>();
    request->SetItem(item);
    request->bounds = bounds;
    request->text = text;
    return std::make_shared<T>(item, partKey, request);
}

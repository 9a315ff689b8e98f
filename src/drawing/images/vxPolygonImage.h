#pragma once

// Polygons drawn as filled device polygons through their boundary points,
// and the polyline collections (regular polygons and curve approximations):
// a count label edited in place (part 2), a glyph between the two ends of
// the chain (part 3) and, for a regular polygon, its filled interior
// (part 1).

#include <vector>

#include "drawing/images/vxItemImage.h"

class vxPolygon;

class vxPolygonImage : public vxItemImage {
public:
    using vxItemImage::vxItemImage;

    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    // Polygons of straight pieces, with their corners for the value.
    void DrawForValue(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                      const std::shared_ptr<vxItem::ItemLookup>& lookup, const SymScalar& variable,
                      SCReal value) override;
    // Part 1: the closed polygon through the world points, filled with the
    // item's brush (odd-even rule) and outlined with its pen.
    void DrawPolygonPoints(ktDC* dc, const vxViewTransform* view, const vxItem& polygon,
                           const std::vector<s_point>& points);
};

class vxPolyLineCollectionImage : public vxItemImage {
public:
    using vxItemImage::vxItemImage;

    // The highlight of the part by that part's own selection.
    bool GetPenStyle(const vxItemWeak& item, int partKey, int* width, wxColour* colour) const override;
    // The fill and the glyph are selected apart from the collection.
    bool MayHighlight(const vxItemWeak& item) const override;
    // A target with the count's symbolic edit request.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    int GetValuePart() const override { return 2; }
    // Centred on its anchor, no name part.
    virtual int GetLabelStyle() const { return 2; }

    // The count label and the glyph; nothing for a count of 1 or less.
    void DrawCollection(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item);
};

class vxNgonImage : public vxPolyLineCollectionImage {
public:
    using vxPolyLineCollectionImage::vxPolyLineCollectionImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    // A whole number of sides from 3 to 100.
    int ValidateValue(vxDoc* doc, const vxItemWeak& item, const vxValue& value, bool report) override;
    // Part 1 with the transparent pen: no outline of its own.
    void DrawNgonFill(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item);
};

class vxCurveApproximationImage : public vxPolyLineCollectionImage {
public:
    using vxPolyLineCollectionImage::vxPolyLineCollectionImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    int ValidateValue(vxDoc* doc, const vxItemWeak& item, const vxValue& value, bool report) override;
};

// Selects per part: 1 the fill, 2 the count label, 3 the glyph; any other
// part the whole item. The count label's part (and part 0) hands out the
// prepared symbolic edit request.
class vxPolyLineCollectionItemTarget : public vxItemTarget {
public:
    vxPolyLineCollectionItemTarget(const vxItemWeak& i, int part, std::shared_ptr<vxEditRequestSymbolic> r)
        : vxItemTarget(i, part), request(std::move(r))
    {
    }
    bool IsSelected() const override;
    void SetSelected(bool flag) override;
    void CreateEditRequest(vxEditRequestShared& out, vxDoc* doc) override;

    std::shared_ptr<vxEditRequestSymbolic> request;
};

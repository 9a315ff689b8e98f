#pragma once

// The images of the items drawn as points: the plain point, a filled dot
// under part 1, and the proportional point, two marks along its object
// (part 0) and the proportion as an editable value (part 1).

#include <array>

#include "drawing/images/vxItemImage.h"
#include "engine/graph/gobject.h"

// The position of an engine point with the variable at the value; false
// when the object is no symbolic point or a coordinate is not finite.
bool PointAtValue(const gobject* point, const SymScalar& variable, SCReal value, s_point& out);

class vxPointImage : public vxItemImage {
public:
    using vxItemImage::vxItemImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    // Nothing when the point cannot be evaluated for the value.
    void DrawForValue(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                      const std::shared_ptr<vxItem::ItemLookup>& lookup, const SymScalar& variable,
                      SCReal value) override;
    // The dot at the device point, in the point colour, radius the point
    // size at the view's scale (at least 1).
    void DrawPointMarker(ktDC& dc, const vxViewTransform& view, const vxItem& item, const s_point& device);
};

// A click on the marks (part 0) gives no request; any other part the
// symbolic editor over the value.
class vxPointProportionalTarget : public vxRequestTarget {
public:
    vxPointProportionalTarget(const vxItemWeak& item, int part, vxEditRequestShared request)
        : vxRequestTarget(item, part, std::move(request))
    {
    }
    void CreateEditRequest(vxEditRequestShared& out, vxDoc* doc) override;
};

class vxPointProportionalImage : public vxValueConstraintImage {
public:
    // World points of one mark: its foot on the object, the stroke's end,
    // the stroke's middle and the arrow's tip.
    using Mark = std::array<s_point, 4>;

    explicit vxPointProportionalImage(int margin = 2) : vxValueConstraintImage(margin, 1) {}
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    virtual int GetLabelStyle() const { return 0; }

    // The marks at the start of the measured stretch and at the point; also
    // tells the item the clearance its label keeps from the marks.
    void ComputeMarks(ktDC& dc, const vxViewTransform& view, vxItem& item, Mark& first, Mark& second);
    // Which side of the object the arrows point to.
    bool ChooseSide(const vxItem& item, const Mark& first, const Mark& second) const;

protected:
    bool GetConstraintValueText(const vxItem& item, std::u16string& text) const override;
    void MakeValidators(vxDoc* doc, const vxItemWeak& item,
                        std::vector<std::unique_ptr<Validator>>& chain) const override;
};

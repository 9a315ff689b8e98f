#pragma once

// Coordinate images: a point's coordinates (or a vector's components) shown
// as a value label beside the object and nothing else, so the label is the
// whole picture and the whole clickable part (part 1). The measure shows its
// result, the constraint its imposed pair (edited in place), the annotation
// the user's text. The label-only drawing here is shared with the equation,
// vector coefficient and area images.

#include <functional>

#include "drawing/images/vxItemImage.h"

class vxResult;
class MUIObjectHandle;

// An image whose item shows a value label: the label style code of the
// result labels it draws with, and the label-only drawings.
class vxValueLabelImage : public vxItemImage {
public:
    using vxItemImage::vxItemImage;
    // The result labels' style code of the kind.
    virtual int GetLabelStyle() const = 0;

protected:
    // The result label at the item's label position under part 1, the icon
    // beside it. The style's mode word is the given one.
    void DrawValueLabel(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, const vxResult& result,
                        int modeWord);
    // The annotation text at the item's label position under part 1, the
    // icon beside it; nothing for an empty text.
    void DrawAnnotationLabel(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                             const MUIObjectHandle& text);
};

// The constraint and annotation targets of the label-only kinds: part -1
// whatever was clicked, the request handed out for every part.
class vxLabelValueTarget : public vxRequestTarget {
public:
    vxLabelValueTarget(const vxItemWeak& i, vxEditRequestShared r) : vxRequestTarget(i, -1, std::move(r)) {}
};
class vxCoordinateConstraintTarget : public vxLabelValueTarget {
public:
    using vxLabelValueTarget::vxLabelValueTarget;
};
class vxCoordinateAnnotationTarget : public vxLabelValueTarget {
public:
    using vxLabelValueTarget::vxLabelValueTarget;
};

// A symbolic or annotation request for the item over the bounds with the
// text and the pair flag, held by a new target of class T.
template <class T, class Request>
vxItemTargetShared MakeLabelValueTarget(const vxItemWeak& item, const wxRect& bounds, const std::u16string& text,
                                        bool acceptsPair)
{
    auto request = std::make_shared<Request>();
    request->SetItem(item);
    request->bounds = bounds;
    request->text = text;
    request->acceptsPair = acceptsPair;
    return std::make_shared<T>(item, request);
}

// A typed pair checked as a whole by the first validator, then its x and
// then its y component by the chain the maker fills; the first rejection is
// the verdict (see ValidatorManager).
int ValidatePairComponents(const vxValue& value, bool report, Validator& whole,
                           const std::function<void(std::vector<std::unique_ptr<Validator>>&)>& makeChain);

class vxCoordinateImage : public vxValueLabelImage {
public:
    using vxValueLabelImage::vxValueLabelImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    int GetLabelStyle() const override { return 0; }
    // The result label of a coordinate item; nothing for another kind.
    void DrawValue(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item);
};

class vxCoordinateMeasureImage : public vxCoordinateImage {
public:
    using vxCoordinateImage::vxCoordinateImage;
    int GetLabelStyle() const override { return 3; }
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
};

class vxCoordinateConstraintImage : public vxCoordinateImage {
public:
    using vxCoordinateImage::vxCoordinateImage;
    int GetLabelStyle() const override { return 2; }
    int GetValuePart() const override { return 1; }
    // Empty for an item that is no coordinate constraint.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    int ValidateValue(vxDoc* doc, const vxItemWeak& item, const vxValue& value, bool report) override;
};

class vxCoordinateAnnotationImage : public vxCoordinateImage {
public:
    using vxCoordinateImage::vxCoordinateImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    int GetLabelStyle() const override { return 2; }
    int GetValuePart() const override { return 1; }
    // Empty for an item that is no coordinate annotation.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    // Not asked by any edit path (annotation texts are applied as typed).
    int ValidateValue(vxDoc* doc, const vxItemWeak& item, const vxValue& value, bool report) override;
};

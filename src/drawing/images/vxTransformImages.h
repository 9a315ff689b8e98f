#pragma once

// Transform images: a small symbol at the object that defines each
// transformation, a cross of four outward arrows at a dilation's centre, a
// curved arrow about a rotation's centre, a diamond on a reflection's mirror
// and an arrow beside a translation's vector. A dilation and a rotation also
// show their factor or angle, edited in place.
//
// Parts: 1 the value label, 0 the symbol.

#include <wx/brush.h>

#include "drawing/images/vxCoordinateImage.h"
#include "drawing/images/vxItemImage.h"

// The target of a dilation or rotation: part -1 whatever was clicked, and
// the value's request for every part.
class vxDilationTarget : public vxRequestTarget {
public:
    vxDilationTarget(const vxItemWeak& i, vxEditRequestShared r) : vxRequestTarget(i, -1, std::move(r)) {}
};
class vxRotationTarget : public vxRequestTarget {
public:
    vxRotationTarget(const vxItemWeak& i, vxEditRequestShared r) : vxRequestTarget(i, -1, std::move(r)) {}
};

// What the four transform images share: the value part and the label code.
class vxTransformImage : public vxValueLabelImage {
public:
    using vxValueLabelImage::vxValueLabelImage;
    int GetValuePart() const override { return 1; }
    // The label hangs from its top-left corner.
    int GetLabelStyle() const override { return 0; }
};

// Dilation and rotation: the value label, then the symbol at the centre.
class vxCentralTransformImage : public vxTransformImage {
public:
    using vxTransformImage::vxTransformImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    // Empty for an item of another kind.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    int ValidateValue(vxDoc* doc, const vxItemWeak& item, const vxValue& value, bool report) override;

protected:
    virtual bool IsOfKind(const vxItem& item) const = 0;
    virtual bool IsAngle() const = 0;
    // How far the label is moved back down after being lifted by a line.
    virtual double LabelDrop() const = 0;
    virtual vxItemTargetShared MakeTarget(const vxItemWeak& item, vxEditRequestShared request) const = 0;
    // The symbol about the centre (world); fill is the brush of its filled parts.
    virtual void DrawSymbol(ktDC& dc, const vxViewTransform& view, const s_point& centre, int cw,
                            const wxBrush& fill) const = 0;
};

class vxDilationImage : public vxCentralTransformImage {
public:
    using vxCentralTransformImage::vxCentralTransformImage;

protected:
    bool IsOfKind(const vxItem& item) const override;
    bool IsAngle() const override { return false; }
    double LabelDrop() const override { return 2.5; }
    vxItemTargetShared MakeTarget(const vxItemWeak& item, vxEditRequestShared request) const override
    {
        return std::make_shared<vxDilationTarget>(item, std::move(request));
    }
    void DrawSymbol(ktDC& dc, const vxViewTransform& view, const s_point& centre, int cw,
                            const wxBrush& fill) const override;
};

class vxRotationImage : public vxCentralTransformImage {
public:
    using vxCentralTransformImage::vxCentralTransformImage;

protected:
    bool IsOfKind(const vxItem& item) const override;
    bool IsAngle() const override { return true; }
    double LabelDrop() const override { return 0.0; }
    vxItemTargetShared MakeTarget(const vxItemWeak& item, vxEditRequestShared request) const override
    {
        return std::make_shared<vxRotationTarget>(item, std::move(request));
    }
    void DrawSymbol(ktDC& dc, const vxViewTransform& view, const s_point& centre, int cw,
                            const wxBrush& fill) const override;
};

class vxReflectionImage : public vxTransformImage {
public:
    using vxTransformImage::vxTransformImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
};

class vxTranslationImage : public vxTransformImage {
public:
    using vxTransformImage::vxTransformImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
};

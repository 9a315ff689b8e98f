#pragma once

// The images of results placed on the page: expressions (a named value the
// program computes, shown as its name, the typed formula and its result)
// and expression annotations (typeset notes). Both live in the view's
// logical coordinates; while selected they show a pin icon beside their
// label, and a click on it pins or unpins them in one undo step. The
// highlight never covers the pin.
// Part keys: expression 1 the whole label, 2 the name; annotation 2 the
// text; both 4 the pin icon. GUI thread only.

#include "document/vxResult.h"
#include "symbolic/layout/MUIObject.h"
#include "drawing/images/vxItemImage.h"

class vxExpressionAnnotation;

class vxPinnedImage : public vxItemImage {
public:
    using vxItemImage::vxItemImage;

    // Pins or unpins the item ("Pin item", "Unpin item"); nothing without a
    // document.
    class vxPinTarget : public vxItemTarget {
    public:
        explicit vxPinTarget(const vxItemWeak& item) : vxItemTarget(item, -1) {}
        void Activate(vxDoc* doc) override;
    };

    // The base's pen, but none for the pin (part 4).
    bool GetPenStyle(const vxItemWeak& item, int partKey, int* width, wxColour* colour) const override;
    // The icon (0 pinned, 1 not) left of the rectangle's centre by one and a
    // half icon widths, centred on it vertically; nothing for an index
    // above 1.
    void DrawPinIcon(ktDC* dc, const wxRect& rect, int index, int partKey);

protected:
    // The pin while the item is selected, after its label of rectangle.
    void DrawPinIfSelected(ktDC* dc, const vxItem& item, const wxRect& rect);
};

// Lays out and draws the text of a pinned result at a device anchor.
class vxResultImage {
public:
    virtual ~vxResultImage() = default;
    // out: the device rectangle covered, starting as the 1 x 1 rectangle at
    // the anchor.
    virtual void DrawResult(wxRect& out, ktDC* dc, const vxResult& value, const vxResult& result,
                            const wxPoint& anchor, MathDrawStyle& style, int code) = 0;
};

// Request-holding targets of the expression kinds (part -1); the request
// may be none.
class vxExpressionAnnotationTarget : public vxRequestTarget {
public:
    vxExpressionAnnotationTarget(const vxItemWeak& item, vxEditRequestShared request)
        : vxRequestTarget(item, -1, std::move(request))
    {
    }
};
class vxExpressionTarget : public vxRequestTarget {
public:
    vxExpressionTarget(const vxItemWeak& item, vxEditRequestShared request)
        : vxRequestTarget(item, -1, std::move(request))
    {
    }
};

class vxExpressionAnnotationImage : public vxPinnedImage {
public:
    using vxPinnedImage::vxPinnedImage;

    // The text starting at the item's place, centred on it vertically.
    class ExpressionAnnotationImage : public vxResultImage {
    public:
        // The text to draw; set before each DrawResult.
        MUIObjectHandle text;
        void DrawResult(wxRect& out, ktDC* dc, const vxResult& value, const vxResult& result, const wxPoint& anchor,
                        MathDrawStyle& style, int code) override;
    };

    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    // 4 the pin; 2 the annotation editor with the current text; any other
    // part a target without a request. Null for another kind.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    int GetValuePart() const override { return 2; }

private:
    ExpressionAnnotationImage result_;
};

class vxExpressionImage : public vxPinnedImage {
public:
    using vxPinnedImage::vxPinnedImage;

    // The name ends at the anchor; the typed formula (when the symbol is
    // shown) and the result follow it.
    class ExpressionResultImage : public vxResultImage {
    public:
        void DrawResult(wxRect& out, ktDC* dc, const vxResult& value, const vxResult& result, const wxPoint& anchor,
                        MathDrawStyle& style, int code) override;
    };

    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    // 4 the pin; 1 the expression editor; 2 the output-name editor (both with
    // the current text); any other part a target without a request. Null
    // for another kind.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    int GetValuePart() const override { return 1; }
    // The label style code of expressions.
    virtual int GetLabelStyle() const { return 1; }

private:
    ExpressionResultImage result_;
};

#pragma once

// The item image framework. Every item kind has one image object: a
// stateless renderer that draws an item part by part on a ktDC (each
// clickable piece announced under its part key), gives each part's
// highlight pen, turns a click on a part into a click target, and checks a
// value typed for the item. A target acts on what was clicked (select, pin,
// open) and may hand out an edit request naming what an in-place editor
// changes and where it goes. Images, targets and requests take their item
// as a weak reference and do nothing once it is gone; targets and requests
// live for one click or one edit. GUI thread only.

#include <memory>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/pen.h>

#include "document/vxItem.h"
#include "document/vxValue.h"
#include "drawing/images/MathDrawStyle.h"
#include "items/vxViewTransform.h"
#include "numeric/SCReal.h"
#include "symbolic/nodes/SymScalar.h"

class ktDC;
class vxDoc;
class vxDisplayProperties;
class Validator;

// ---- edit requests ----

class vxEditRequest {
public:
    virtual ~vxEditRequest() = default;
    // The edit mode the view starts: 2 symbolic value, 3 label,
    // 4 expression, 5 annotation text, 6 output name.
    virtual int GetKind() const = 0;
    // The item's text font at the view's scale; the normal GUI font when the
    // item is gone.
    virtual wxFont GetFont(const vxViewTransform& view) const;

    void SetItem(const vxItemWeak& i) { item = i; }

    vxItemWeak item;
    // Which of the item's values is edited; -1 for an item with one value.
    int valueIndex = -1;
    // Where the editor goes (device pixels).
    wxRect bounds{0, 0, 0, 0};
    // What the editor opens with.
    std::u16string text;
    // The text may be a bare coordinate pair.
    bool acceptsPair = false;
    // The value is an angle.
    bool isAngle = false;
};

class vxEditRequestSymbolic : public vxEditRequest {
public:
    int GetKind() const override { return 2; }
};
class vxEditRequestLabel : public vxEditRequest {
public:
    int GetKind() const override { return 3; }
};
class vxEditRequestExpression : public vxEditRequest {
public:
    int GetKind() const override { return 4; }
};
class vxEditRequestAnnotation : public vxEditRequest {
public:
    int GetKind() const override { return 5; }
};
class vxEditRequestOutputName : public vxEditRequest {
public:
    int GetKind() const override { return 6; }
};

using vxEditRequestShared = std::shared_ptr<vxEditRequest>;

// ---- click targets ----

class vxItemTarget {
public:
    vxItemTarget(const vxItemWeak& i, int part) : item(i), partKey(part) {}
    virtual ~vxItemTarget() = default;

    virtual void Activate(vxDoc*) {}
    // False when the item is gone.
    virtual bool IsSelected() const;
    // Nothing when the item is gone.
    virtual void SetSelected(bool flag);
    // CreateEditRequest; box targets open their dialog instead.
    virtual void Open(vxEditRequestShared& out, vxDoc* doc, vxViewTransform view);
    virtual void CreateEditRequest(vxEditRequestShared&, vxDoc*) {}
    // 99 when the item is gone.
    virtual int GetCategory() const;
    // Whether a double click that gave no request falls back to the value
    // edit of the item.
    virtual bool OpensInPlace() const { return true; }

    vxItemWeak item;
    // -1 when not bound to a part.
    int partKey;
};

using vxItemTargetShared = std::shared_ptr<vxItemTarget>;

// A target that holds its request and hands it out for the parts the kind
// edits: always (part -1), or only for one value part.
class vxRequestTarget : public vxItemTarget {
public:
    vxRequestTarget(const vxItemWeak& i, int part, vxEditRequestShared r, int editedPart = -1)
        : vxItemTarget(i, part), request(std::move(r)), editedPart_(editedPart)
    {
    }
    void CreateEditRequest(vxEditRequestShared& out, vxDoc*) override;

    vxEditRequestShared request;

private:
    int editedPart_;
};

// The measurements' target: part -1 and the output-name request.
class vxOutputNameTarget : public vxRequestTarget {
public:
    vxOutputNameTarget(const vxItemWeak& i, std::shared_ptr<vxEditRequestOutputName> r)
        : vxRequestTarget(i, -1, std::move(r))
    {
    }
};

// ---- images ----

class vxItemImage {
public:
    // margin: the gap or label margin some kinds use (the view passes 2).
    explicit vxItemImage(int margin = 2) : margin_(margin) {}
    virtual ~vxItemImage() = default;

    virtual void Draw(ktDC*, const vxViewTransform*, const vxItemWeak&) {}
    virtual void DrawItem(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                          const std::shared_ptr<vxItem::ItemLookup>& lookup);
    // The item as it would be drawn with the engine variable at the value.
    virtual void DrawForValue(ktDC*, const vxViewTransform*, const vxItemWeak&,
                              const std::shared_ptr<vxItem::ItemLookup>&, const SymScalar&, SCReal)
    {
    }
    // The highlight pen of a part: display kind 7 while selected, else the
    // item's highlight kind; false without either.
    virtual bool GetPenStyle(const vxItemWeak& item, int partKey, int* width, wxColour* colour) const;
    // Whether GetPenStyle can give a pen for some part: the item selected
    // or highlighted, or a part selected on its own.
    virtual bool MayHighlight(const vxItemWeak& item) const;
    virtual vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey);
    // The part key of the value shown in place; -1 for none.
    virtual int GetValuePart() const { return -1; }
    // 0 accepted; otherwise the first failing check's verdict (1 the user
    // acknowledged its message, 2 cancelled; 1 without a report).
    virtual int ValidateValue(vxDoc* doc, const vxItemWeak& item, const vxValue& value, bool report);
    // Pick priority: the lower wins.
    virtual int GetCategory(const vxItemWeak& item, const vxViewTransform* view, const wxRect& pick) const;
    virtual void DrawIcon(ktDC* dc, const vxItemWeak& item, const wxPoint& corner);
    // Places the icon right of the box and widens the box to take it in.
    virtual void DrawIconBeside(ktDC* dc, const vxItemWeak& item, wxRect& box);

    int GetMargin() const { return margin_; }

private:
    int margin_;
};

// ---- shared image helpers ----

// The highlight pen of a display kind (its defaults, colour with the alpha of
// its transparency); false for kind -1.
bool GetKindPenStyle(int kind, int* width, wxColour* colour);

// The text font of the item's display kind at the view's scale (point size
// at least 1); unscaled without a view.
wxFont GetItemFont(const vxItem& item, const vxViewTransform* view);
// The average character width of the item's font on the context, in pixels;
// 0 without a context. The context's font is left as it was.
int GetCharWidth(ktDC* dc, const vxViewTransform* view, const vxItem& item);
// The kind's pen with its width scaled to the view (at least 1).
wxPen GetItemPen(const vxDisplayProperties& style, int kind, const vxViewTransform* view);
void FillMathDrawStyle(MathDrawStyle& style, const vxItem& item, const vxViewTransform* view);
// A size given at 100 % scaled to the view: truncated, at least 1.
int ScaledToView(double size, const vxViewTransform* view);
// Stores a label's device size as the item's world label size.
void SetLabelWorldSize(vxItem& item, const wxSize& device, const vxViewTransform& view);

// A resource file (the registered lookup's, else the built-in one) decoded
// as an image of any type the toolkit reads; not ok when it is missing or
// unreadable (quietly: no message box).
wxImage LoadResourceImage(const wxString& name);
// The icon file of the item, empty for none.
wxString GetItemIconName(const vxItem& item);
// The item's icon, decoded once per file; an empty bitmap for none or an
// unreadable file.
wxBitmap GetItemIcon(const vxItem& item);
// The process-wide item-icon switch, off at start.
bool AreItemIconsShown();
void SetItemIconsShown(bool shown);
void ToggleItemIcons();

// ---- the value images ----

// The measurements' target: the output-name request over the bounds.
vxItemTargetShared MakeOutputNameTarget(const vxItemWeak& item, const wxRect& bounds);

// Measurements: any part opens the output-name editor; every value passes.
class vxMeasurementImage : public vxItemImage {
public:
    using vxItemImage::vxItemImage;
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
};

// Value constraints: the value part opens the symbolic editor with the
// current value; typed values go through the kind's validator chain.
class vxValueConstraintImage : public vxItemImage {
public:
    vxValueConstraintImage(int margin, int valuePart) : vxItemImage(margin), valuePart_(valuePart) {}
    int GetValuePart() const override { return valuePart_; }
    // Empty for an item that is not a constraint of the kind.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    int ValidateValue(vxDoc* doc, const vxItemWeak& item, const vxValue& value, bool report) override;

protected:
    // Whether the item is a constraint of the kind; its value as text.
    virtual bool GetConstraintValueText(const vxItem& item, std::u16string& text) const = 0;
    // The kind's validators, in the order that decides the message shown.
    virtual void MakeValidators(vxDoc* doc, const vxItemWeak& item,
                                std::vector<std::unique_ptr<Validator>>& chain) const = 0;
    // Sets the request's flags (pair, angle); none by default.
    virtual void SetRequestFlags(vxEditRequest&) const {}

private:
    int valuePart_;
};

// Value annotations: the text part opens the annotation editor.
class vxValueAnnotationImage : public vxItemImage {
public:
    vxValueAnnotationImage(int margin, int valuePart) : vxItemImage(margin), valuePart_(valuePart) {}
    int GetValuePart() const override { return valuePart_; }
    // Empty for an item that is not an annotation of the kind.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;

protected:
    virtual bool IsAnnotationOfKind(const vxItem& item) const = 0;
    // The request's starting text and flags; none by default.
    virtual void FillRequest(const vxItem&, vxEditRequest&) const {}

private:
    int valuePart_;
};

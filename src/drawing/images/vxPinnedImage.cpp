/*
 * Draws expressions and expression annotations at their view positions and makes the targets for
 * clicks on their parts. Each Draw locks the item, builds a numeric or typeset style, lets its
 * result image lay out the label, and then places the pin from the rectangle that came back, so
 * the label has to be drawn first. The part keys given to the recorder while drawing are the ones
 * CreateTarget later receives, and the two must be changed together. Clicking the pin goes to the
 * document's pin toggle; the other parts carry an edit request or none.
 */
#include "drawing/images/vxPinnedImage.h"

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxResizeableBoxImage.h"
#include "drawing/math/AnnotationText.h"
#include "drawing/math/ResultLabels.h"
#include "items/vxExpression.h"
#include "toolkit/PixelGeometry.h"

namespace {

constexpr int kPinPart = 4;
// Bit 31 of the label code: the typed formula and the relation symbol are
// shown.
constexpr unsigned kShowsFormula = 1u << 31;

// The draw style of a pinned result: the item's, in its numeric mode.
MathDrawStyle PinnedStyle(const vxItem& item, const vxViewTransform& view)
{
    // The mode is set after the fill so that the item's value type decides it: type 1 gives mode
    // 1, any other type gives 0.
    MathDrawStyle style;
    FillMathDrawStyle(style, item, &view);
    style.mode = item.GetValueType() == 1 ? 1 : 0;
    return style;
}

}  // namespace

// ---- the pinned base ----

void vxPinnedImage::vxPinTarget::Activate(vxDoc* doc)
{
    if (doc != nullptr)
        doc->ToggleItemPinned(item);
}

bool vxPinnedImage::GetPenStyle(const vxItemWeak& item, int partKey, int* width, wxColour* colour) const
{
    // For the pin the test stops before the base is asked, so width and colour are left unwritten;
    // callers may read them only after true.
    return partKey != kPinPart && vxItemImage::GetPenStyle(item, partKey, width, colour);
}

void vxPinnedImage::DrawPinIcon(ktDC* dc, const wxRect& rect, int index, int partKey)
{
    if (dc == nullptr || index > 1)
        return;
    const wxBitmap& icon = GetPinIcon(index);
    const wxPoint m = RectCentre(rect);
    dc->recorder.BeginPart(partKey);
    // Without a usable icon the part still gets an entry, an empty rectangle at the label's
    // centre, and nothing is painted.
    if (!icon.IsOk()) {
        dc->RecordRectangle(m.x, m.y, 0, 0);
        return;
    }
    // For a 16 pixel icon and a label centred at x = 100 the left edge is 100 - 8 - 16 = 76. The
    // icon's own centre is then at 84, which is 24 pixels left of the label's. The offset counts
    // from the centre, not from the label's edge.
    const int w = icon.GetWidth(), h = icon.GetHeight();
    dc->DrawBitmap(icon, wxPoint(m.x - w / 2 - w, m.y - h / 2), true);
}

void vxPinnedImage::DrawPinIfSelected(ktDC* dc, const vxItem& item, const wxRect& rect)
{
    if (!item.IsSelected())
        return;
    // The item's own kind says whether it is pinned, as pinning it reads.
    const bool pinned = item.GetDisplayProperties().GetPinned(item.GetDisplayKind());
    DrawPinIcon(dc, rect, pinned ? 0 : 1, kPinPart);
}

// ---- expression annotations ----

void vxExpressionAnnotationImage::ExpressionAnnotationImage::DrawResult(wxRect& out, ktDC* dc, const vxResult&,
                                                                        const vxResult&, const wxPoint& anchor,
                                                                        MathDrawStyle& style, int code)
{
    out = wxRect(anchor.x, anchor.y, 1, 1);
    dc->recorder.BeginPart(2);
    wxSize size;
    // The text is measured first because the drawing call is given its horizontal middle: an
    // anchor at x = 200 and a width of 80 give 240, so the text begins at the anchor.
    GetAnnotationTextSize(size, dc, text, &style);
    wxRect drawn;
    DrawAnnotationText(drawn, dc, text, wxPoint(anchor.x + size.x / 2, anchor.y), &style, code);
    out.Union(drawn);
}

void vxExpressionAnnotationImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxLockedItem<vxExpressionAnnotation> annotation(item);
    if (dc == nullptr || dc->GetDC() == nullptr || view == nullptr || !annotation)
        return;
    const MUIObjectHandle text = annotation->GetAnnotationObject();
    // An annotation without text shows nothing at all, not even its pin when selected.
    if (text.IsNull() || text->IsEmpty())
        return;
    MathDrawStyle style = PinnedStyle(*annotation.item, *view);
    const wxPoint p = view->LogicalToDevice(annotation->GetViewPosition(view));
    // The text reaches DrawResult through the member, not through the two result arguments, which
    // are empty here. It is cleared right after the call so that the image, which serves many
    // draws, keeps no handle to an item's text.
    result_.text = text;
    wxRect rect;
    result_.DrawResult(rect, dc, vxResult(), vxResult(), p, style, 2);
    result_.text = MUIObjectHandle();
    DrawIconBeside(dc, item, rect);
    DrawPinIfSelected(dc, *annotation.item, rect);
}

vxItemTargetShared vxExpressionAnnotationImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds,
                                                             int partKey)
{
    const vxLockedItem<vxExpressionAnnotation> annotation(item);
    if (!annotation)
        return nullptr;
    if (partKey == kPinPart)
        return std::make_shared<vxPinTarget>(item);
    // Stays null for parts other than the text, which gives a target that has nothing to edit.
    std::shared_ptr<vxEditRequestAnnotation> request;
    if (partKey == 2) {
        request = std::make_shared<vxEditRequestAnnotation>();
        request->SetItem(item);
        request->bounds = bounds;
        request->text = annotation->GetText();
    }
    return std::make_shared<vxExpressionAnnotationTarget>(item, request);
}

// ---- expressions ----

void vxExpressionImage::ExpressionResultImage::DrawResult(wxRect& out, ktDC* dc, const vxResult& value,
                                                          const vxResult& result, const wxPoint& anchor,
                                                          MathDrawStyle& style, int code)
{
    out = wxRect(anchor.x, anchor.y, 1, 1);
    // With the name hidden this 1 x 1 box at the anchor is still what gets recorded as part 2.
    wxRect nameBox = out;
    const bool recording = dc->recorder.IsRecording();
    // Drawn unrecorded: the name and the whole label are recorded as boxes.
    dc->recorder.SetRecording(false);
    if (result.GetSettings().ShowsName()) {
        const ResultLabelName name{code | 0x10, result.GetName(), result.GetSettings(), 3};
        // The first call, with false, only measures; the second draws. A name of 40 x 12 at anchor
        // (200, 100) gets the box starting at (160, 94), so its right edge meets the anchor.
        const wxSize size = DrawResultName(name, dc, 0, 0, style, false);
        const wxRect drawn(anchor.x - size.x, anchor.y - size.y / 2, size.x, size.y);
        DrawResultName(name, dc, drawn.x, drawn.y, style, true);
        nameBox.Union(drawn);
        out.Union(nameBox);
    }
    // The running left edge: a formula 60 pixels wide moves the result from x = 200 to 260, and
    // without a formula the result starts at the anchor itself.
    int x = anchor.x;
    const bool formula = (static_cast<unsigned>(code) & kShowsFormula) != 0;
    if (formula) {
        const wxSize size = GetResultLabelSize(dc, value, style, 0);
        out.Union(DrawResultLabel(dc, value, wxPoint(x, anchor.y - size.y / 2), style, 0));
        x += size.x;
    }
    // The name is already drawn on the left, so the result is drawn from a copy with the name
    // switched off; otherwise it would appear twice. The caller's result keeps its settings.
    vxResult unnamed = result;
    vxResultSettings settings = unnamed.GetSettings();
    settings.showName = false;
    unnamed.SetSettings(settings);
    const int resultCode = formula ? 0x21 : 0x20;
    const wxSize size = GetResultLabelSize(dc, unnamed, style, resultCode);
    out.Union(DrawResultLabel(dc, unnamed, wxPoint(x, anchor.y - size.y / 2), style, resultCode));
    // Recording is switched back on only now, when both boxes are final. The whole label's box
    // contains the name's box, because nameBox was joined into out.
    if (recording) {
        dc->recorder.SetRecording(true);
        dc->recorder.BeginPart(2);
        dc->RecordRectangle(nameBox.x, nameBox.y, nameBox.width, nameBox.height);
        dc->recorder.BeginPart(1);
        dc->RecordRectangle(out.x, out.y, out.width, out.height);
    }
    dc->recorder.SetRecording(recording);
}

void vxExpressionImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxLockedItem<vxExpression> expression(item);
    if (dc == nullptr || dc->GetDC() == nullptr || view == nullptr || !expression)
        return;
    MathDrawStyle style = PinnedStyle(*expression.item, *view);
    const wxPoint p = view->LogicalToDevice(expression->GetViewPosition(view));
    const vxResult value = vxResult::ConstructValue(expression->GetExpression(), 3);
    vxResult result;
    expression->GetCurrentResult(result);
    // Kept unsigned while bit 31 is set, then passed as int and turned back in DrawResult. Label
    // style 1 with the formula shown travels as 0x80000001.
    unsigned code = static_cast<unsigned>(GetLabelStyle());
    if (!expression->GetDisplayProperties().GetHideSymbol(expression->GetDisplayKind()))
        code |= kShowsFormula;
    wxRect rect;
    result_.DrawResult(rect, dc, value, result, p, style, static_cast<int>(code));
    DrawPinIfSelected(dc, *expression.item, rect);
}

vxItemTargetShared vxExpressionImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey)
{
    const vxLockedItem<vxExpression> expression(item);
    if (!expression)
        return nullptr;
    if (partKey == kPinPart)
        return std::make_shared<vxPinTarget>(item);
    vxEditRequestShared request;
    if (partKey == 1)
        request = std::make_shared<vxEditRequestExpression>();
    else if (partKey == 2)
        request = std::make_shared<vxEditRequestOutputName>();
    // Both editors are filled alike, so the name editor also receives the expression's GetText.
    if (request) {
        request->SetItem(item);
        request->bounds = bounds;
        request->text = expression->GetText();
    }
    return std::make_shared<vxExpressionTarget>(item, request);
}

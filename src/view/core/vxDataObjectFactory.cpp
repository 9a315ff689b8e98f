/*
 * Turns the document's selection, a single expression or plain text into clipboard data objects,
 * and reads the private expression format back. Result text comes from walking the items with
 * MathMLVisitor, which ignores further items once it holds text. Pictures take three steps: gather
 * the typeset layouts, measure them in PlanPicture, then draw them with DrawLayouts into a bitmap
 * or a metafile, so that both kinds share one style and one extent. No state is kept between
 * calls. The picture, expression and result-text makers return null when there is nothing to
 * offer, while the XML maker returns an object in every case.
 */
#include "view/core/vxDataObjectFactory.h"

#include <memory>
#include <optional>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "document/vxResult.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/MathDrawStyle.h"
#include "fileformat/vxDocIO.h"
#include "fileformat/wxXmlOutputStream.h"
#include "items/vxLabel.h"
#include "items/vxTableBox.h"
#include "items/vxValueItem.h"
#include "mathlayout/MUIEditor.h"
#include "platform/EmfWriterDC.h"
#include "toolkit/WxText.h"
#include "view/core/vxClipboardPictures.h"
#include "view/core/vxResultTexts.h"

namespace {

// The display kind whose font and colour the pictures take (expressions).
constexpr int kExpressionDisplayKind = 5;

// Takes font and colour from default-constructed display properties, so the styles set in a
// document do not affect its clipboard pictures.
MathDrawStyle PictureStyle()
{
    const vxDisplayProperties defaults;
    MathDrawStyle style;
    style.SetFont(defaults.GetTextFont(kExpressionDisplayKind));
    style.SetColour(defaults.GetTextColour(kExpressionDisplayKind));
    return style;
}

} // namespace

wxDataFormat MakeSymExpressionDataFormat() { return wxDataFormat("SymExpression"); }

wxDataFormat MakeXmlDataFormat() { return wxDataFormat("XML"); }

wxTextDataObject* MakeTextDataObject(const std::u16string& text) { return new wxTextDataObject(ToWxString(text)); }

wxTextDataObject* MakeNonEmptyTextDataObject(const std::u16string& text)
{
    return text.empty() ? nullptr : MakeTextDataObject(text);
}

wxCustomDataObject* MakeSymExpressionDataObject(const SymExpression& value)
{
    const RefHandle<SCBufObject> buffer = value.WriteToBuffer();
    if (buffer.IsNull() || buffer->GetSize() <= 0)
        return nullptr;
    auto data = std::make_unique<wxCustomDataObject>(MakeSymExpressionDataFormat());
    // SetData copies the bytes, so the buffer may be released when this function returns.
    data->SetData(static_cast<std::size_t>(buffer->GetSize()), buffer->GetData());
    return data.release();
}

// Bytes count only when they come in a custom object of exactly the private format. After a failed
// read a fresh SymExpression is returned instead of the local one, which may already be partly
// filled.
SymExpression ReadSymExpressionDataObject(const wxDataObject& data)
{
    SymExpression value;
    const auto* custom = dynamic_cast<const wxCustomDataObject*>(&data);
    if (custom == nullptr || custom->GetFormat() != MakeSymExpressionDataFormat() || custom->GetData() == nullptr)
        return value;
    // The reader checks every size against the bytes it was given.
    if (!value.ReadFromBuffer(static_cast<const std::uint8_t*>(custom->GetData()), custom->GetSize()))
        return SymExpression();
    return value;
}

wxCustomDataObject* MakeXmlDataObject(vxDoc& doc, vxItemWeakList* leftOut)
{
    // If the writer fails, the payload is reset to zero bytes, so a half-written document is not
    // offered.
    auto data = std::make_unique<wxCustomDataObject>(MakeXmlDataFormat());
    if (!vxDocIO::CopyToClipboard(doc, *data, leftOut))
        data->SetData(0, "");
    return data.release();
}

// ---- the result texts --------------------------------------------------------------------

void vxDataObjectFactory::MathMLVisitor::Visit(vxItem& item, const vxItemWeak& self)
{
    if (!text_.empty())
        return;
    // An expression is also an annotation but copies its result.
    const auto* annotation = dynamic_cast<const vxAnnotation*>(&item);
    // An annotation that has results falls through to the result branch below; only one without
    // results is copied from its layout.
    if (annotation != nullptr && item.GetResultCount() == 0) {
        AppendAnnotation(self, annotation->GetAnnotationObject());
        return;
    }
    if (item.IsValueItem() || item.GetResultCount() > 0) {
        vxResult result;
        item.GetResult(result);
        AppendResult(self, result);
    }
}

void vxDataObjectFactory::MathMLVisitor::AppendResult(const vxItemWeak& weak, const vxResult& result)
{
    if (!text_.empty())
        return;
    const vxItemShared item = weak.lock();
    // The walk also visits unselected items; they are filtered out here and in AppendAnnotation.
    // An item that no longer exists or a result that is not complete adds nothing, which leaves
    // the next item its chance.
    if (!item || !item->IsSelected() || result.status != vxResultComplete)
        return;
    // A kind outside 0 to kCopyFormatCount - 1, such as -1, falls back to MathML, so
    // MakeResultText gets only kinds in range.
    text_ = MakeResultText(result, kind_ >= 0 && kind_ < kCopyFormatCount ? kind_ : kCopyMathML);
}

// First tries to read the layout as an expression. If that works, the value is wrapped as a
// complete result and sent through AppendResult, so it gets the same output kinds as a computed
// result; otherwise the layout's linear text is used.
void vxDataObjectFactory::MathMLVisitor::AppendAnnotation(const vxItemWeak& weak, const MUIObjectHandle& layout)
{
    const vxItemShared item = weak.lock();
    if (!text_.empty() || !item || !item->IsSelected() || layout.IsNull())
        return;
    SymExpression value;
    if (ParseMUIToSymExpression(layout, value, false, false) && !value.IsEmpty()) {
        vxResult result = vxResult::ConstructValue(vxValue::ConstructExpression(value, 0), vxResultComplete);
        result.status = vxResultComplete;
        AppendResult(weak, result);
        // Leaves even if AppendResult produced no text, so an annotation that parsed does not fall
        // back to its linear text.
        return;
    }
    // The annotation's own text goes inside markup: escaped, so that "<" or
    // "&" in it can neither break nor extend the MathML.
    const std::u16string linear = layout->ToLinearText();
    // The two MathML kinds that carry the text wrap it in an mtext element. The content kind
    // writes an empty math element, which still counts as text and so ends the search; in the
    // default case an empty linear text leaves text_ empty and a later item may fill it.
    switch (kind_) {
    case kCopyMathML:
        text_ = u"<math><semantics><mrow><mtext>" + wxXmlOutputStream::Escape(linear, false) +
                u"</mtext></mrow><annotation-xml encoding='MathML-Content'></annotation-xml></semantics></math>";
        break;
    case kCopyContentMathML: text_ = u"<math></math>"; break;
    case kCopyPresentationMathML: text_ = u"<math><mrow><mtext>" + wxXmlOutputStream::Escape(linear, false) + u"</mtext></mrow></math>"; break;
    default: text_ = linear;
    }
}

std::u16string vxDataObjectFactory::MakeMathMLText(vxDoc& doc, int kind)
{
    MathMLVisitor visitor(kind);
    doc.WalkItems(visitor, 0);
    return visitor.GetText();
}

wxTextDataObject* MakeMathMLTextDataObject(vxDoc* doc, int kind)
{
    if (doc == nullptr)
        return nullptr;
    return MakeNonEmptyTextDataObject(vxDataObjectFactory::MakeMathMLText(*doc, kind));
}

wxTextDataObject* MakeSelectionTextDataObject(vxDoc& doc)
{
    // Without a single selection the lock gives null, both casts below then fail, the text stays
    // empty and the result is null. The same happens for an item that is neither a label nor a
    // table.
    const vxItemShared item = doc.GetSingleSelection().lock();
    wxString text;
    if (const auto* label = dynamic_cast<const vxLabel*>(item.get()))
        text = label->GetLabelText();
    else if (const auto* table = dynamic_cast<const vxTableBox*>(item.get()))
        text = table->GetText();
    return MakeNonEmptyTextDataObject(ToU16String(text));
}

// ---- pictures -----------------------------------------------------------------------------

LayoutOptions ClipboardLayoutOptions()
{
    LayoutOptions options;
    options.withDefinitions = true;
    options.degreeForm = false;
    options.digitCount = 7;
    options.writeVariableValues = true;
    return options;
}

MUIObjectHandle ClipboardLayout(const SymExpression& value)
{
    const SymExpressionObject* object = value.GetObject();
    // An expression without an object gives a null handle, which callers must test before using
    // the layout.
    return object != nullptr ? object->CreateLayout(ClipboardLayoutOptions()) : MUIObjectHandle();
}

void CollectSelectionLayouts(vxDoc& doc, std::vector<MUIObjectHandle>& layouts)
{
    const vxItemShared item = doc.GetSingleSelection().lock();
    if (!item)
        return;
    // Results take precedence over the annotation layout, in the same way as in MathMLVisitor.
    // Results without a layout are left out, so the list can be shorter than count.
    const int count = item->GetResultCount();
    if (count > 0) {
        for (int i = 0; i < count; ++i) {
            vxResult result;
            item->GetResultAt(result, i);
            const MUIObjectHandle layout = ClipboardLayout(result.GetLatestValue().GetExpression(0));
            if (!layout.IsNull())
                layouts.push_back(layout);
        }
    } else if (const auto* annotation = dynamic_cast<const vxAnnotation*>(item.get())) {
        const MUIObjectHandle layout = annotation->GetAnnotationObject();
        if (!layout.IsNull())
            layouts.push_back(layout);
    }
}

namespace {

// The pictures' style and the layouts' sizes, as a screen DC measures them.
struct PicturePlan {
    MathDrawStyle style = PictureStyle();
    std::vector<wxSize> sizes;
    wxSize total;
};

// Null for no layouts, or when no DC could be had to measure them.
std::optional<PicturePlan> PlanPicture(const std::vector<MUIObjectHandle>& layouts)
{
    if (layouts.empty())
        return std::nullopt;
    PicturePlan plan;
    // The one-pixel bitmap only gives the memory DC something to select; text is measured on it
    // but nothing is drawn.
    wxBitmap probe(1, 1);
    wxMemoryDC memory(probe);
    if (!memory.IsOk())
        return std::nullopt;
    ktDC dc(&memory);
    for (const MUIObjectHandle& layout : layouts) {
        // One size is stored for each layout in the same order, because DrawLayouts pairs the two
        // vectors by index.
        plan.sizes.push_back(dc.GetLayoutSize(layout, plan.style));
        plan.total.x += plan.sizes.back().x;
        plan.total.y += plan.sizes.back().y;
    }
    return plan;
}

// The layouts one under the other at the left edge.
void DrawLayouts(wxDC& target, const std::vector<MUIObjectHandle>& layouts, const PicturePlan& plan)
{
    ktDC dc(&target);
    int top = 0;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        // The point passed is the middle of the layout's box. With sizes 40 by 20 and 60 by 30,
        // the first goes to (20, 10) and the second to (30, 35), so both start at x 0 and the
        // second starts at y 20.
        dc.DrawLayout(layouts[i], wxPoint(plan.sizes[i].x / 2, top + plan.sizes[i].y / 2), plan.style);
        top += plan.sizes[i].y;
    }
}

} // namespace

wxBitmapDataObject* MakeMathBitmapDataObject(const std::vector<MUIObjectHandle>& layouts)
{
    const std::optional<PicturePlan> plan = PlanPicture(layouts);
    if (!plan)
        return nullptr;
    // The extra pixel also keeps the bitmap at least 1 by 1 when the measured total is zero.
    wxBitmap bitmap(plan->total.x + 1, plan->total.y + 1);
    {
        // The inner scope destroys the memory DC before the bitmap is handed on, since a bitmap
        // should not be used elsewhere while it is selected into a DC.
        wxMemoryDC memory(bitmap);
        if (!memory.IsOk())
            return nullptr;
        // A new bitmap's pixels are undefined until they are cleared.
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        DrawLayouts(memory, layouts, *plan);
    }
    return new wxBitmapDataObject(bitmap);
}

wxCustomDataObject* MakeMathMetafileDataObject(const std::vector<MUIObjectHandle>& layouts)
{
    const std::optional<PicturePlan> plan = PlanPicture(layouts);
    if (!plan)
        return nullptr;
    // The bitmap's extent, so that both pictures of a result agree.
    EmfWriterDC dc(plan->total.x + 1, plan->total.y + 1, wxString());
    if (!dc.IsOk())
        return nullptr;
    DrawLayouts(dc, layouts, *plan);
    // Closing ends the recording and yields the metafile, so it has to follow the drawing.
    const std::unique_ptr<EmfMetafile> metafile = dc.Close();
    if (!metafile || metafile->GetBytes().empty())
        return nullptr;
    // Allocated only after the last early return, so no failure path can leak it. SetData copies
    // the bytes, which the metafile frees on return.
    auto* data = new wxCustomDataObject(MakeMetafileDataFormat());
    data->SetData(metafile->GetBytes().size(), metafile->GetBytes().data());
    return data;
}

namespace {

std::vector<MUIObjectHandle> SelectionLayouts(vxDoc& doc)
{
    std::vector<MUIObjectHandle> layouts;
    CollectSelectionLayouts(doc, layouts);
    return layouts;
}

std::vector<MUIObjectHandle> ExpressionLayouts(const SymExpression& value)
{
    // A null layout becomes an empty list, which PlanPicture rejects, so the picture makers return
    // null for an empty expression.
    const MUIObjectHandle layout = ClipboardLayout(value);
    return layout.IsNull() ? std::vector<MUIObjectHandle>() : std::vector<MUIObjectHandle>{layout};
}

} // namespace

wxCustomDataObject* MakeSelectionMetafileDataObject(vxDoc& doc)
{
    return MakeMathMetafileDataObject(SelectionLayouts(doc));
}

wxCustomDataObject* MakeExpressionMetafileDataObject(const SymExpression& value)
{
    return MakeMathMetafileDataObject(ExpressionLayouts(value));
}

wxBitmapDataObject* MakeSelectionBitmapDataObject(vxDoc& doc) { return MakeMathBitmapDataObject(SelectionLayouts(doc)); }

wxBitmapDataObject* MakeExpressionBitmapDataObject(const SymExpression& value)
{
    return MakeMathBitmapDataObject(ExpressionLayouts(value));
}

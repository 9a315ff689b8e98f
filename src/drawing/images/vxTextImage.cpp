/*
 * Draws a text box by loading its text into a reused buffer, laying it out in unscaled units and
 * letting the DC's user scale enlarge it to the view. DrawContents sets scale and origin, loads
 * the text, applies the style, lays out, draws and then puts scale and origin back; the layout
 * depends on the steps before it. Loading goes through the shared XML handler, which also carries
 * the alpha of the box being drawn. OpenEditor takes the same font and colour from the style and
 * writes back a confirmed text.
 */
#include "drawing/images/vxTextImage.h"

#include <cmath>

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/sstream.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "drawing/images/vxImageDialogs.h"
#include "drawing/images/vxPlotBoxImage.h"
#include "items/vxText.h"
#include "toolkit/SmallControls.h"
#include "toolkit/wxGCDCEx.h"

namespace {

// The index under which the style keeps the text's font and colour; drawing and editing both use
// it, so they agree.
constexpr int kTextKind = 6;

// Loads the box's text into the buffer: its rich-text XML, or a plain text
// as its paragraphs.
void LoadText(wxRichTextBuffer& buffer, const wxString& text)
{
    wxLogNull quiet;  // plain text is no XML: that is answered, not shown
    wxStringInputStream in(text);
    if (!text.empty() && vxTextImage::GetXmlHandler().LoadFile(&buffer, in))
        return;
    // Also clears what the previous box or a failed load left in the reused buffer; an empty text
    // ends here with nothing to draw.
    buffer.Reset();
    if (!text.empty())
        buffer.AddParagraphs(text);
}

}  // namespace

vxTextImage::vxTextImage(int margin)
    : vxResizeableBoxImage(margin, kTextKind), buffer_(std::make_unique<wxRichTextBuffer>())
{
    GetXmlHandler();
}

// Defined here because the header only declares wxRichTextBuffer, and the unique_ptr needs the
// full type to delete it.
vxTextImage::~vxTextImage() = default;

wxRichTextXMLHandlerEx& vxTextImage::GetXmlHandler()
{
    // Looks for a registered handler first, so further images reuse it instead of adding another.
    for (wxObject* handler : wxRichTextBuffer::GetHandlers())
        if (auto* ours = dynamic_cast<wxRichTextXMLHandlerEx*>(handler))
            return *ours;
    auto* handler = new wxRichTextXMLHandlerEx;
    wxRichTextBuffer::AddHandler(handler);
    return *handler;
}

void vxTextImage::DrawContents(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    DrawContentsOf<vxText>(dc, view, item, [&](vxText& text, const wxRect& r) {
        auto* target = dynamic_cast<wxGCDCEx*>(dc->GetDC());
        const double scale = view->GetDeviceScale().value;
        // Written as !(scale > 0) so that NaN is turned away along with zero and negative scales;
        // the layout below divides by it.
        if (!dc->enabled || target == nullptr || target->GetGraphicsContext() == nullptr || !(scale > 0) ||
            !std::isfinite(scale))
            return;
        const vxDisplayProperties& style = text.GetDisplayProperties();
        const wxColour colour = style.GetTextColour(kTextKind);
        const wxFont font = style.GetTextFont(kTextKind);
        dc->SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
        if (font.IsOk())
            dc->SetFont(font);

        double sx = 1, sy = 1;
        target->GetUserScale(&sx, &sy);
        const wxPoint origin = target->GetDeviceOrigin();
        target->SetUserScale(scale * sx, scale * sx);
        // The box's top-left corner becomes the origin.
        target->SetDeviceOrigin(origin.x + static_cast<int>(std::lround(r.x * sx)),
                                origin.y + static_cast<int>(std::lround(r.y * sy)));

        // The handler is shared by the boxes, so the alpha must be set for this one before its
        // text is loaded.
        for (wxObject* handler : wxRichTextBuffer::GetHandlers())
            if (auto* ours = dynamic_cast<wxRichTextXMLHandlerEx*>(handler))
                ours->textAlpha = colour.IsOk() ? colour.Alpha() : wxALPHA_OPAQUE;
        LoadText(*buffer_, text.GetText());
        // The basic style applies where the text sets no font or colour of its own.
        wxRichTextAttr basic;
        if (font.IsOk())
            basic.SetFont(font);
        if (colour.IsOk())
            basic.SetTextColour(colour);
        buffer_->SetBasicStyle(basic);
        // The user scale multiplies these sizes again when drawing: a box 300 pixels wide at scale
        // 1.5 is laid out 200 wide and still fills its 300.
        const wxRect layout(0, 0, static_cast<int>(r.width / scale), static_cast<int>(r.height / scale));
        wxRichTextDrawingContext context(buffer_.get());
        buffer_->Layout(*target, context, layout, layout, wxRICHTEXT_FIXED_WIDTH | wxRICHTEXT_VARIABLE_HEIGHT);
        buffer_->Draw(*target, context, buffer_->GetOwnRange(), wxRichTextSelection(), layout, 0, 0);

        // Later drawing uses the same DC and expects its former scale and origin.
        target->SetUserScale(sx, sy);
        target->SetDeviceOrigin(origin.x, origin.y);
    });
}

vxItemTargetShared vxTextImage::CreateBoxTarget(const vxItemWeak& item, int partKey)
{
    return MakeBoxTarget<vxText, vxTextItemTarget>(item, partKey);
}

void vxTextItemTarget::OpenEditor(vxDoc* doc, vxResizeableBox& box, const vxViewTransform& view)
{
    auto* text = dynamic_cast<vxText*>(&box);
    if (text == nullptr)
        return;
    // The editor sees the box at scale 1 and unscrolled, whatever the view's
    // zoom and scroll; the view's own transform is a copy here.
    vxViewTransform atScaleOne = view;
    atScaleOne.SetZoomState(vxViewTransform::ZoomState{SCReal(1.0), s_vector(0, 0)});
    // The logical rectangle comes from the real view; the copy at scale 1 serves just for the
    // conversion to device units.
    const wxRect2DDouble logical = text->GetRect(&view);
    const wxRect device = atScaleOne.LogicalRectToDevice(logical);
    const vxDisplayProperties& style = text->GetDisplayProperties();
    const auto& run = GetImageDialogs().runTextEditor;
    wxString edited;
    if (!run || !run(logical, device, style.GetTextFont(kTextKind), style.GetTextColour(kTextKind), text->GetText(),
                     edited))
        return;
    ApplyBoxEdit(doc, _("Edit Text"), [&] { text->SetText(edited); });
}

/*
 * Draws plot and table boxes and runs their editing dialogs. Drawing goes from the outside in:
 * frame, title, then the contents in whatever area the title has left. Editing works on copies of
 * the box's data; the saved data goes back into the box as soon as the dialog returns, and a
 * confirmed result is then applied through ApplyBoxEdit. That order matters, since the undo step
 * must start from the state before the dialog.
 */
#include "drawing/images/vxPlotBoxImage.h"

#include <algorithm>

#include <wx/intl.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "drawing/images/vxImageDialogs.h"
#include "items/vxPlotBox.h"
#include "items/vxTableBox.h"
#include "toolkit/SmallControls.h"
#include "toolkit/WxText.h"

namespace {

constexpr int kFrameWidth = 3;
// How far the contents stand inside the frame.
constexpr int kPlotInset = 5;
constexpr int kTableInset = 2;

// Replaces the colour's own alpha instead of combining with it; alpha has to be within 0 to 255,
// as the cast would wrap other values.
wxColour WithAlpha(const wxColour& colour, int alpha)
{
    return wxColour(colour.Red(), colour.Green(), colour.Blue(), static_cast<unsigned char>(alpha));
}

// The frame's pen and the white fill, both with the box's alpha.
void SetFrameStyle(ktDC& dc, int alpha, const wxColour& fill)
{
    dc.SetPen(wxPen(WithAlpha(*wxBLACK, alpha), kFrameWidth, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(WithAlpha(fill, alpha), wxBRUSHSTYLE_SOLID));
}

// The title above the contents: drawn centred g = th / 10 below the top of
// area when it fits, its height and two gaps taken off the area either way.
void DrawBoxTitle(ktDC& dc, const vxViewTransform& view, wxRect& area, const std::u16string& title,
                  wxFont font, const wxColour& colour, int alpha)
{
    if (title.empty())
        return;
    // The font is a copy, so scaling its point size leaves the box's style alone. With an unset
    // font the title is measured and drawn in the font the context already has.
    if (font.IsOk()) {
        font.SetPointSize(ScaledToView(font.GetPointSize(), &view));
        dc.SetFont(font);
    }
    const wxString text = EllipsizeText(ToWxString(title), dc.GetDC(), area.width);
    wxCoord tw = 0, th = 0;
    dc.GetDC()->GetTextExtent(text, &tw, &th);
    // With th = 20 the gap is 2 and the title needs a height of 24; it is drawn 2 below the top
    // and the contents start 24 lower. An area only 15 high gets no title, and its height becomes
    // 0, not negative.
    const int g = th / 10;
    if (tw <= area.width && area.height >= th + 2 * g) {
        // An unset title colour is drawn black.
        dc.SetTextForeground(WithAlpha(colour.IsOk() ? colour : *wxBLACK, alpha));
        dc.DrawDeviceText(text, area.x + (area.width - tw) / 2, area.y + g);
    }
    area.y += th + 2 * g;
    area.height = std::max(0, area.height - th - 2 * g);
}

int BoxAlpha(const vxItem& box)
{
    return TransparencyToAlpha(box.GetDisplayProperties().GetTransparency(box.GetDisplayKind()));
}

}  // namespace

void ApplyBoxEdit(vxDoc* doc, const wxString& label, const std::function<void()>& apply)
{
    // Without a document there is no undo list to record into, so the edit is simply made.
    if (doc == nullptr) {
        apply();
        return;
    }
    // The typed-edit path records the step only when the figure's text
    // changed, and marks the document modified then.
    doc->RunTypedEdit(label, [&](std::u16string&) {
        apply();
        return true;
    });
}

// ---- plots ----

void vxPlotBoxImage::DrawContents(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    DrawContentsOf<vxPlotBox>(dc, view, item, [&](vxPlotBox& box, const wxRect& r) {
        // The scale is set before the data is read or handed back, so layers built again below are
        // built with the box already at the view's scale.
        box.SetScale(view->GetDeviceScale().value);
        const vxPlotProperties properties = box.GetDisplayProperties().GetPlotProperties(GetDisplayKind());
        // A changed style is handed to the plot, which builds its layers
        // again; an unchanged one leaves them as they are.
        const std::shared_ptr<vxPlotData> data = box.GetPlotData();
        if (!(data->style == properties)) {
            data->style = properties;
            box.SetPlotData(data);
        }
        const int alpha = BoxAlpha(box);
        wxRect area = r;
        if (frame_) {
            SetFrameStyle(*dc, alpha, *wxWHITE);
            dc->DrawDeviceRectangle(area, false);
            // The inset applies to each side: a box 200 wide leaves 190 for title and plot. With
            // the frame switched off they use the full rectangle.
            area.Deflate(kPlotInset);
        }
        DrawBoxTitle(*dc, *view, area, properties.title, properties.titleFont, properties.titleColour, alpha);
        // Set ahead of the enabled test, so the box knows its plot area after a recording-only
        // pass too.
        box.SetPlotArea(area);
        // A recording-only pass paints nothing.
        if (dc->enabled && area.width > 0 && area.height > 0)
            box.Draw(*dc->GetDC(), area);
    });
}

vxItemTargetShared vxPlotBoxImage::CreateBoxTarget(const vxItemWeak& item, int partKey)
{
    return MakeBoxTarget<vxPlotBox, vxPlotBoxItemTarget>(item, partKey);
}

void vxPlotBoxItemTarget::OpenEditor(vxDoc* doc, vxResizeableBox& box, const vxViewTransform& view)
{
    // A box of another kind is ignored; no dialog opens.
    auto* plot = dynamic_cast<vxPlotBox*>(&box);
    if (plot == nullptr)
        return;
    const int kind = plot->GetDisplayKind();
    // Two separate copies are taken: saved restores the box after the dialog, and data is the one
    // the dialog edits.
    const auto saved = std::make_shared<vxPlotData>(*plot->GetPlotData());
    vxPlotProperties properties = plot->GetDisplayProperties().GetPlotProperties(kind);
    auto data = std::make_shared<vxPlotData>(*saved);
    // The dialog is a hook that may be unset; that counts as cancelled.
    const auto& run = GetImageDialogs().runPlotEdit;
    const bool confirmed = run && run(doc, plot->GetPlot(), vxResizeableBoxImage::DeviceRect(box, view).GetSize(),
                                      ToWxString(properties.title), properties, data);
    // The dialog works on the box's own plot window while it is open.
    plot->SetPlotData(saved);
    // The pointer is tested as well as the answer, because the dialog receives data itself and
    // could leave it empty.
    if (!confirmed || !data)
        return;
    // Style and data change inside one call, so a single undo takes both back.
    ApplyBoxEdit(doc, _("Edit Plot"), [&] {
        // Unchanged properties stay the kind's, as they were.
        if (!(properties == plot->GetDisplayProperties().GetPlotProperties(kind))) {
            vxDisplayProperties style = plot->GetDisplayProperties();
            style.SetPlotProperties(properties);
            plot->SetDisplayProperties(style);
        }
        plot->SetPlotData(data);
    });
}

// ---- tables ----

void vxTableBoxImage::DrawContents(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    DrawContentsOf<vxTableBox>(dc, view, item, [&](vxTableBox& box, const wxRect& r) {
        box.SetScale(view->GetDeviceScale().value);
        const vxTableProperties properties = box.GetDisplayProperties().GetTableProperties(GetDisplayKind());
        // Written on every draw, without the comparison that plots make.
        box.GetTableData()->style = properties;
        const int alpha = BoxAlpha(box);
        SetFrameStyle(*dc, alpha, *wxWHITE);
        dc->DrawDeviceRectangle(r, false);
        wxRect area = r;
        area.Deflate(kTableInset);
        // A titled table has its rectangle filled a second time, now in the box's background
        // colour, which gives the title its backdrop. The pen is the same, so the frame is drawn
        // over itself.
        if (!properties.title.empty()) {
            SetFrameStyle(*dc, alpha, box.GetBackgroundColour());
            dc->DrawDeviceRectangle(r, false);
        }
        DrawBoxTitle(*dc, *view, area, properties.title, properties.titleFont, properties.titleColour, alpha);
        // This leaves before the origin is moved, so the early way out has nothing to restore.
        if (!dc->enabled || area.width <= 0 || area.height <= 0)
            return;
        wxDC& target = *dc->GetDC();
        // The grid draws from (0, 0), so the origin is moved to the area's corner and added to the
        // one already set: an origin of (10, 10) and an area at (50, 40) give (60, 50). It must be
        // put back afterwards, or later items would be drawn shifted.
        const wxPoint origin = target.GetDeviceOrigin();
        target.SetDeviceOrigin(origin.x + area.x, origin.y + area.y);
        box.Draw(target, wxRect(0, 0, area.width, area.height), static_cast<unsigned char>(alpha));
        target.SetDeviceOrigin(origin.x, origin.y);
    });
}

vxItemTargetShared vxTableBoxImage::CreateBoxTarget(const vxItemWeak& item, int partKey)
{
    return MakeBoxTarget<vxTableBox, vxTableBoxItemTarget>(item, partKey);
}

void vxTableBoxItemTarget::OpenEditor(vxDoc* doc, vxResizeableBox& box, const vxViewTransform&)
{
    auto* table = dynamic_cast<vxTableBox*>(&box);
    if (table == nullptr)
        return;
    // The same sequence as for plots: copy twice, run the dialog, restore the saved data, then
    // apply. Restoring after the apply would undo the confirmed edit.
    const auto saved = std::make_shared<vxTableData>(*table->GetTableData());
    vxTableProperties properties = table->GetDisplayProperties().GetTableProperties(table->GetDisplayKind());
    auto data = std::make_shared<vxTableData>(*saved);
    const auto& run = GetImageDialogs().runTableEdit;
    const bool confirmed = run && run(doc, table->GetTable(), properties, data);
    // The dialog works on the box's own grid while it is open.
    table->SetTableData(saved);
    if (!confirmed || !data)
        return;
    // The style is written only when the dialog changed it, while the data is handed over on every
    // confirmed edit.
    ApplyBoxEdit(doc, _("Edit Table"), [&] {
        if (!(properties == table->GetDisplayProperties().GetTableProperties(table->GetDisplayKind()))) {
            vxDisplayProperties style = table->GetDisplayProperties();
            style.SetTableProperties(properties);
            table->SetDisplayProperties(style);
        }
        table->SetTableData(data);
    });
}

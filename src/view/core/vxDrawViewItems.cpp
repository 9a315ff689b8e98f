// What the drawing view draws item by item: highlights, one item for a
// mode, a printed page, the incidence marks of a point being placed, the
// envelopes' traces, and the questions about items the exports ask.
#include <algorithm>
#include <cmath>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/print.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "document/vxKindVisitor.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxEnvelopeImage.h"
#include "drawing/images/vxIncidenceImage.h"
#include "drawing/images/vxItemImage.h"
#include "drawing/math/vxImageBuffer.h"
#include "items/vxEnvelope.h"
#include "items/vxViewTransform.h"
#include "numeric/s_line.h"
#include "symbolic/nodes/SymVariableArray.h"
#include "toolkit/wxImageEx.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "view/core/vxDrawViewVisitors.h"
#include "view/core/vxEnvelopeTraces.h"
#include "view/core/vxItemShapeMap.h"
#include "view/core/vxDrawViewImages.h"
#include "view/core/vxViewImages.h"

const vxViewImages& vxDrawView::GetKindImages()
{
    if (!kindImages)
        kindImages = std::make_unique<vxViewImages>(*images);
    return *kindImages;
}

void vxDrawView::DrawItemHighlight(ktDC* dc, const vxItemWeak& self, vxItemImage* image)
{
    const vxItemShared item = self.lock();
    if (dc == nullptr || image == nullptr || dc->recorder.IsRecording() || !item)
        return;
    // An item is either selected or not, so one visit of every stage draws
    // what an unselected-only and a selected-only visit would together.
    HighlightVisitor highlight(this, 1, dc, 0);
    item->Accept(highlight, self);
}

void vxDrawView::DrawSingleItem(ktDC* dc, const vxItemWeak& self)
{
    const vxItemShared item = self.lock();
    if (dc == nullptr || !item)
        return;
    itemShapeCache.Remove(self);
    const bool was = dc->enabled;
    dc->enabled = false;
    DrawVisitor record(this, dc, true, false);
    item->Accept(record, self);
    dc->enabled = was;
    HighlightVisitor highlight(this, 1, dc, 0);
    item->Accept(highlight, self);
    DrawVisitor draw(this, dc, false, false);
    item->Accept(draw, self);
}

vxItemImage* vxDrawView::GetItemImage(const vxItemWeak& self)
{
    return GetKindImages().OfItem(self.lock());
}

int vxDrawView::GetTransparencyMode(vxDoc& doc)
{
    HasAlphaVisitor visitor;
    doc.WalkItems(visitor, 0);
    return visitor.hasAlpha ? 1 : 2;
}

void vxDrawView::HideEnvelopesOnDrag(bool dragEnded)
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr)
        return;
    vxWalkKind<vxEnvelope>(*doc, [&](const vxItemWeak& self) {
        const vxLockedItem<vxEnvelope> envelope(self);
        if (!envelope || !envelope->GetDisplayProperties().GetHideDuringDrag(envelope->GetDisplayKind()))
            return;
        envelope->SetShown(dragEnded);
        if (!dragEnded && canvas != nullptr)
            canvas->DropEnvelopeBuffer(envelope.shared);
    });
}

void vxDrawView::DrawIncidenceToSelected(ktDC* dc, const vxItemWeak& point, const s_line& line)
{
    vxDoc* doc = GetDoc();
    vxViewTransform* transform = GetTransform();
    if (doc == nullptr || transform == nullptr || dc == nullptr)
        return;
    vxIncidenceImage& image = *GetImages().incidence;
    vxWalkKind<vxItem>(*doc, [&](const vxItemWeak& self) {
        const vxItemShared item = self.lock();
        if (!item || !item->IsSelected())
            return;
        if (const std::shared_ptr<vxItem> incidence = doc->MakeTemporaryIncidence(point, self, line))
            image.Draw(dc, transform, incidence);
    });
}

namespace {

// The coarsest units a printed page is placed in.
constexpr double kPrintUnitsPerInch = 600;

}  // namespace

void vxDrawView::DrawFigureForPrint(wxDC& dc, double scale, wxPrintout& printout)
{
    printing = true;
    int xPpi = 0, yPpi = 0;
    printout.GetPPIScreen(&xPpi, &yPpi);
    if (outputTransform)
        UseOutputTransform(xPpi, yPpi);
    // Positions go to the context in whole device units: the world is
    // mapped onto the context's own units rather than onto screen pixels
    // scaled up, whose rounding would move shapes by a fraction of a screen
    // pixel times the scale. A coarse context (the preview, a low-resolution
    // printer) is drawn in units of 1/600 inch or finer and scaled down, so
    // that pen widths keep their fractions of a unit too.
    const double unitsPerInch = scale * (xPpi > 0 ? xPpi : 96);
    const double finer = unitsPerInch > 0 && unitsPerInch < kPrintUnitsPerInch
                             ? std::ceil(kPrintUnitsPerInch / unitsPerInch - 1e-9)
                             : 1.0;
    dc.SetUserScale(1 / finer, 1 / finer);
    vxDoc* doc = GetDoc();
    vxViewTransform* transform = GetTransform();
    if (doc != nullptr && transform != nullptr && useOutputTransform) {
        printZoom = scale * finer;
        transform->Zoom(printZoom);
        // The grid tile is drawn again at the page's scale, and again for
        // the screen afterwards.
        gridTileStale = true;
        doc->InvalidateCurveCaches();
        const wxSize paper = doc->GetPageSetupData().GetOrientedPaperSize();
        int pageWidth = 0, pageHeight = 0;
        printout.GetPageSizeMM(&pageWidth, &pageHeight);
        // The page is centred on the paper.
        const int offsetX = (paper.x - pageWidth) / 2, offsetY = (paper.y - pageHeight) / 2;
        transform->ShiftPicture(s_vector(-offsetX, -offsetY));
        ktDC context(&dc);
        context.SetViewServices(this);
        itemShapeCache.Clear();
        const s_region visible = transform->GetVisibleRegion();
        for (int pass = 0; pass < 2; ++pass) {
            DrawVisitor visitor(this, &context, pass == 0, false);
            wxRect paperRect, printable;
            if (GetPageRects(paperRect, printable)) {
                context.DestroyClippingRegion();
                context.PushClip(printable);
                context.visibleRect = printable;
                transform->SetVisibleDeviceRect(paperRect);
            }
            const vxDisplayProperties style;
            DrawGrid(dc, style, true);
            context.enabled = pass != 0;
            doc->WalkItems(visitor, 1);
            context.enabled = true;
        }
        transform->SetVisibleRegion(visible);
        doc->InvalidateCurveCaches();
        itemShapeCache.Clear();
        gridTileStale = true;
    }
    printZoom = 1;
    UseCanvasTransform();
    printing = false;
}

// ---- envelopes ------------------------------------------------------------------

namespace {

bool Covers(const s_region& outer, const s_region& inner)
{
    return outer.xmin.value <= inner.xmin.value && inner.xmax.value <= outer.xmax.value &&
           outer.ymin.value <= inner.ymin.value && inner.ymax.value <= outer.ymax.value;
}

}  // namespace

void vxDrawView::DrawVisitor::Visit(vxEnvelope& envelope, const vxItemWeak& self)
{
    if (view == nullptr || !lookup || transform == nullptr || dc == nullptr)
        return;
    if (!envelope.IsVisible(lookup, showAll) && !showHidden)
        return;
    if (selectedOnly && !envelope.IsSelected())
        return;
    vxItemImage* image = view->GetImages().envelope.get();
    const std::shared_ptr<vxEnvelopeBufferSet> set = dc->envelopeBuffering ? dc->GetEnvelopeBufferSet() : nullptr;
    if (!set) {
        if (!recordPass)
            view->DrawItemHighlight(dc, self, image);
        wxRect rect(0, 0, 0, 0);
        DrawEnvelope(envelope, self, rect, false, false);
        return;
    }
    const auto buffer = std::dynamic_pointer_cast<vxEnvelopeImageBuffer>(set->Find(self));
    if (buffer && Covers(buffer->region, transform->GetVisibleRegion())) {
        // A pan inside the picture's area: the picture moves with the world.
        const wxPoint d = transform->WorldToDevice(buffer->anchor);
        const wxPoint old = buffer->deviceRect.GetTopLeft();
        if (d != old) {
            // The stored shapes move with it (the copies share them).
            buffer->shapes.Move(d.x - old.x, d.y - old.y);
            buffer->deviceRect.SetPosition(d);
        }
        if (recordPass)
            view->itemShapeCache.Store(self, buffer->shapes);
        else
            view->DrawItemHighlight(dc, self, image);
        buffer->Draw(dc, d.x, d.y, wxCOPY);
        return;
    }
    wxRect rect(0, 0, 0, 0);
    DrawEnvelope(envelope, self, rect, true, true);
    DrawEnvelope(envelope, self, rect, false, true);
}

void vxDrawView::DrawVisitor::DrawEnvelope(vxEnvelope& envelope, const vxItemWeak& self, wxRect& rect, bool measure,
                                           bool buffered)
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    if (doc == nullptr || transform == nullptr || dc == nullptr)
        return;
    SymScalar parameter;
    SCReal start, end, count;
    envelope.GetTraceParameters(parameter, start, end, count);
    if (parameter.IsNull())
        return;
    const std::u16string name = parameter.ToLinearText(15);
    SymVariableArray variables;
    doc->GetEngineVariables(variables);
    bool known = false;
    for (std::int32_t i = 0; i < variables.GetCount() && !known; ++i)
        known = variables.GetName(i).GetText() == name;
    if (!known)
        return;

    // Traces fade towards white with the envelope's transparency.
    const vxDisplayProperties& own = envelope.GetDisplayProperties();
    const int kind = envelope.GetDisplayKind();
    double t = own.GetTransparency(kind);
    if (showHidden && !own.GetVisible(kind))
        t = 100 - (100 - t) * 40 / 100;
    const int alpha = std::clamp(TransparencyToAlpha(static_cast<int>(t)), 0, 255);
    struct Saved {
        vxItemShared item;
        vxDisplayProperties style;
    };
    std::vector<Saved> saved;
    std::vector<vxItemWeak> traced;
    for (const vxItemWeak& weak : envelope.GetTracedItems()) {
        const vxItemShared item = weak.lock();
        if (!item)
            continue;
        traced.push_back(weak);
        saved.push_back({item, item->GetDisplayProperties()});
        vxDisplayProperties faded = item->GetDisplayProperties();
        const int k = item->GetDisplayKind();
        const auto blend = [&](const wxColour& c) {
            return BlendColours(static_cast<unsigned char>(alpha), c, *wxWHITE);
        };
        faded.SetFillColour(blend(faded.GetFillColour(k)));
        faded.SetTextColour(blend(faded.GetTextColour(k)));
        faded.SetLineColour(blend(faded.GetLineColour(k)));
        faded.SetPointColour(blend(faded.GetPointColour(k)));
        item->SetDisplayProperties(faded);
    }

    const s_region visible = transform->GetVisibleRegion();
    const wxRect doubled = DoubledVisibleRect(transform->WorldRegionToDevice(visible));
    std::shared_ptr<vxEnvelopeImageBuffer> buffer;
    ktDC* target = dc;
    bool draw = true;
    if (buffered) {
        buffer = std::make_shared<vxEnvelopeImageBuffer>();
        if (measure) {
            target = &buffer->BeginDraw(wxSize(1, 1), wxWHITE_BRUSH, 0);
        } else {
            // Only the part of the traces inside the doubled view is kept.
            const wxRect area = ClipTraceArea(rect, doubled);
            draw = area.width > 0 && area.height > 0;
            rect = draw ? area : wxRect(doubled.x, doubled.y, 1, 1);
            target = &buffer->BeginDraw(rect.GetSize(), wxWHITE_BRUSH, 0);
            target->SetDeviceOrigin(-rect.x, -rect.y);
        }
        target->SetViewServices(dc->GetViewServices());
        target->visibleRect = doubled;
        transform->SetVisibleDeviceRect(doubled);
        // Every buffered drawing records, so that the picture keeps its
        // shapes (and the measure finds the traces' box).
        target->StartRecording(0);
    } else {
        transform->SetVisibleDeviceRect(dc->GetClipBox());
    }

    if (draw) {
        const std::vector<SCReal> values = EnvelopeTraceValues(start, end, count);
        vxRecordScope scope(target, self, &view->itemShapeCache, recordPass && !buffered);
        for (const SCReal v : values) {
            for (const vxItemWeak& weak : traced) {
                const vxItemShared item = weak.lock();
                if (!item)
                    continue;
                DrawEnvelopeVisitor visitor(view, target, recordPass, parameter, v);
                item->Accept(visitor, weak);
            }
        }
    }

    if (buffered) {
        target->StopRecording();
        const ktShapeRecorder shapes = target->GetRecorder();
        if (measure) {
            rect = shapes.GetBounds();
            // Anti-aliased edges reach a little beyond the shapes.
            if (rect.width > 0 && rect.height > 0)
                rect.Inflate(2);
        } else {
            target->SetDeviceOrigin(0, 0);
            buffer->MakeWhiteTransparent();
            buffer->Draw(dc, rect.x, rect.y, wxCOPY);
            buffer->deviceRect = rect;
            buffer->anchor = transform->DeviceToWorld(rect.GetTopLeft());
            buffer->region = transform->DeviceRectToWorld(doubled);
            buffer->shapes = draw ? shapes : ktShapeRecorder();
            if (recordPass && draw)
                view->itemShapeCache.Store(self, buffer->shapes);
            dc->GetEnvelopeBufferSet()->Store(self, buffer);
        }
    }

    // Put back in reverse, so an item traced twice gets its own style.
    for (auto it = saved.rbegin(); it != saved.rend(); ++it)
        it->item->SetDisplayProperties(it->style);
    transform->SetVisibleRegion(visible);
}

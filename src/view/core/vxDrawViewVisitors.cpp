/*
 * Takes an item from Accept to paint. The Visit of the item's kind calls Dispatch, which looks up
 * the view's image for that kind and passes it to the concrete visitor's VisitImage. Drawing and
 * envelope visitors put the image's drawing inside a vxRecordScope, whose end files the recorded
 * shapes in the view's itemShapeCache. The highlight visitor replays parts of those filed shapes,
 * so an item has to be recorded before its highlight can appear; PaintVisitor arranges that order
 * item by item. The transparency visitor stands apart and reads item properties without drawing.
 */
#include "view/core/vxDrawViewVisitors.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "document/vxDisplayDefaults.h"
#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxEnvelopeImage.h"
#include "drawing/images/vxItemImage.h"
#include "drawing/images/vxLineCacheItemImage.h"
#include "items/vxAttachedItem.h"
#include "items/vxEnvelope.h"
#include "items/vxFunction.h"
#include "items/vxLineInfinite.h"
#include "items/vxMechanicsMeasures.h"
#include "items/vxPicture.h"
#include "items/vxViewTransform.h"
#include "view/core/vxItemShapeMap.h"
#include "view/core/vxOutputWindow.h"
#include "view/core/vxDrawViewImages.h"
#include "view/core/vxViewImages.h"

// ---- record scope ---------------------------------------------------------------

vxRecordScope::vxRecordScope(ktDC* dc, const vxItemWeak& item, vxItemShapeMap* map, bool record, int key)
    : dc_(dc), item_(item), map_(map), record_(record && dc != nullptr)
{
    // A null context has already turned record_ off, so here and in the destructor record_ is the
    // one thing to test before dc_ is used.
    if (record_)
        dc_->StartRecording(key);
}

// StopRecording runs even when there is no map, which keeps it paired with StartRecording. A
// result other than 0 means an enclosing scope is still recording, and that scope will file the
// shapes. item_ is a reference, so the handle passed in must outlive the scope.
vxRecordScope::~vxRecordScope()
{
    // The map takes the shapes over: a copy would be made and thrown away
    // for every item of every paint (the next recording starts empty).
    if (record_ && dc_->StopRecording() == 0 && map_ != nullptr)
        map_->Store(item_, std::move(dc_->recorder));
}

wxColour ApplyTransparency(const wxColour& colour, int alpha)
{
    // Both alphas are turned into percent transparency first, and the multiplication is done on
    // the opacities, 100 minus each.
    const int a = AlphaToTransparency(colour.Alpha());
    const int b = AlphaToTransparency(alpha);
    // With a = 50 and b = 60 the opacities 50 and 40 multiply to 20, so t is 80. An opaque colour,
    // a = 0, simply takes on b.
    const int t = static_cast<int>(std::trunc(100 - (100 - b) * (100 - a) / 100.0));
    // The clamp comes before the cast because an unsigned char would wrap a value outside 0 to
    // 255.
    return wxColour(colour.Red(), colour.Green(), colour.Blue(),
                    static_cast<unsigned char>(std::clamp(TransparencyToAlpha(t), 0, 255)));
}

// ---- image dispatch -------------------------------------------------------------

template <class Kind>
void vxDrawView::ImageVisitor::Dispatch(Kind& item, const vxItemWeak& self)
{
    // The image is picked by the static type Kind. A null view is treated like a kind without an
    // image and falls through to the generic visit.
    vxItemImage* image = view != nullptr ? view->GetKindImages().Of(item) : nullptr;
    if (image == nullptr) {
        if (const vxItemShared shared = self.lock())
            vxItemVisitor::Visit(*shared, self);
        return;
    }
    if constexpr (std::is_same_v<Kind, vxReactionForceMeasure>) {
        // The constraint measured counts as shown while its reaction is
        // drawn, whatever its own selection.
        vxItemWeakList parents;
        // Just the first parent is marked. Its earlier flag is kept and put back after the
        // drawing, so a parent that was already forced to show stays so.
        item.GetParents(parents);
        const vxItemShared parent = parents.empty() ? nullptr : parents.front().lock();
        const bool was = parent ? parent->forceShown : false;
        if (parent)
            parent->forceShown = true;
        VisitImage(self, image);
        if (parent)
            parent->forceShown = was;
    } else {
        VisitImage(self, image);
    }
}

// Dispatch needs the concrete type of the item at compile time, so one override per kind is
// generated instead of a single generic one.
#define VX_DEFINE_IMAGE_VISIT(kind) \
    void vxDrawView::ImageVisitor::Visit(vx##kind& item, const vxItemWeak& self) { Dispatch(item, self); }
VX_ITEM_KINDS(VX_DEFINE_IMAGE_VISIT, VX_DEFINE_IMAGE_VISIT)
#undef VX_DEFINE_IMAGE_VISIT

void vxDrawView::ImageVisitor::VisitImage(const vxItemWeak&, vxItemImage*) {}

// ---- the drawing visitor --------------------------------------------------------

vxDrawView::DrawVisitor::DrawVisitor(vxDrawView* view, ktDC* dc, bool recordPass, bool showHidden)
    : ImageVisitor(view),
      recordPass(recordPass),
      dc(dc),
      transform(view != nullptr ? view->GetTransform() : nullptr),
      outputWindow(view != nullptr ? view->GetOutputWindow() : nullptr),
      lookup(view != nullptr && view->GetDoc() != nullptr ? view->GetDoc()->GetItemLookup() : nullptr),
      showAll(view != nullptr && view->showAllItems),
      showHidden(showHidden)
{
}

// The tests run from the item's state to the context: selection, visibility, measurement output,
// then drawing. Locking the handle first keeps the item alive until the drawing is done.
void vxDrawView::DrawVisitor::VisitImage(const vxItemWeak& self, vxItemImage* image)
{
    const vxItemShared item = self.lock();
    if (view == nullptr || !lookup || transform == nullptr || image == nullptr || !item)
        return;
    if (selectedOnly && !item->IsSelected())
        return;
    const bool visible = item->IsVisible(lookup, showAll);
    // Hidden items show faded in the hide/show mode, except the marks that
    // show only with a selected parent.
    if (!visible && (!showHidden || item->IsIncidence()))
        return;
    // Results are reported before the context is tested, so a walk with a null context still fills
    // the output window.
    if (outputWindow != nullptr)
        for (int i = 0; i < item->GetResultCount(); ++i)
            outputWindow->ShowMeasurement(self, i);
    if (dc == nullptr)
        return;
    // The highlight has to reach the context before the item to lie beneath it. It is left out of
    // a record pass, since the shapes it is taken from are not filed until that pass ends.
    if (!recordPass && !selectedOnly)
        view->DrawItemHighlight(dc, self, image);
    vxRecordScope scope(dc, self, &view->itemShapeCache, recordPass);
    const bool faded = !visible;
    // Made only for a faded item: a style record is dozens of toolkit objects.
    std::optional<vxDisplayProperties> own;
    // The image reads its style from the item, so the faded style is put on the item itself for
    // the length of one drawing.
    if (faded) {
        own = item->GetDisplayProperties();
        vxDisplayProperties style = *own;
        const int kind = item->GetDisplayKind();
        const int t = own->GetTransparency(kind);
        // Opacity drops to 40 percent of what it was: a transparency of 0 becomes 60, and 50
        // becomes 80.
        style.SetTransparency(static_cast<int>(100 - (100 - t) * 40 / 100.0));
        const int alpha = TransparencyToAlpha(60);
        // The colours are derived from the saved style, not from the copy being changed, so no
        // faded value feeds into the next one.
        style.SetFillColour(ApplyTransparency(own->GetFillColour(kind), alpha));
        style.SetTextColour(ApplyTransparency(own->GetTextColour(kind), alpha));
        style.SetLineColour(ApplyTransparency(own->GetLineColour(kind), alpha));
        style.SetPointColour(ApplyTransparency(own->GetPointColour(kind), alpha));
        item->SetDisplayProperties(style);
    }
    image->DrawItem(dc, transform, self, lookup);
    // Without this the next pass would fade the item again, from 60 to 84. The optional doubles as
    // the flag that a style was replaced.
    if (own)
        item->SetDisplayProperties(*own);
}

// Does nothing for an item that is not attached or is in another mode, so repeated visits are
// harmless.
void vxDrawView::DrawVisitor::FixPlacement(const vxItemWeak& self)
{
    const vxLockedItem<vxAttachedItem> attached(self);
    if (attached && attached->GetPlacementMode() == 1)
        attached->SetPlacementMode(0, true);
}

// The placement is fixed after the image visit, so that mode 1 is still in force while the image
// works. The qualified call to ImageVisitor::Visit ends in this class's VisitImage, which is
// virtual.
#define VX_DEFINE_PLACED_VISIT(kind)                                              \
    void vxDrawView::DrawVisitor::Visit(vx##kind& item, const vxItemWeak& self) \
    {                                                                           \
        ImageVisitor::Visit(item, self);                                        \
        FixPlacement(self);                                                     \
    }
VX_DEFINE_PLACED_VISIT(CircleRadiusAnnotation)
VX_DEFINE_PLACED_VISIT(CircleRadiusMeasure)
VX_DEFINE_PLACED_VISIT(CircleRadiusConstraint)
VX_DEFINE_PLACED_VISIT(DistanceAnnotation)
VX_DEFINE_PLACED_VISIT(DistanceConstraint)
VX_DEFINE_PLACED_VISIT(DistanceMeasure)
#undef VX_DEFINE_PLACED_VISIT

void vxDrawView::DrawVisitor::Visit(vxIncidence& item, const vxItemWeak& self)
{
    // A missing view or document also skips the item, as there is then no mode to read.
    if (view != nullptr && view->GetDoc() != nullptr && view->GetDoc()->documentMode != 1)
        ImageVisitor::Visit(item, self);
}

void vxDrawView::DrawVisitor::Visit(vxPerpendicularConstraint& item, const vxItemWeak& self)
{
    if (view != nullptr && view->GetDoc() != nullptr && view->GetDoc()->documentMode != 1)
        ImageVisitor::Visit(item, self);
}

void vxDrawView::DrawVisitor::Visit(vxLineAxis& item, const vxItemWeak& self)
{
    // A hidden axis stays out of the hide/show mode unless its style shows
    // the axis or the grid.
    const vxDisplayProperties& style = item.GetDisplayProperties();
    // This tests the style, not the item's own visibility. Outside the hide/show mode the axis
    // goes straight on to VisitImage, whose checks decide.
    if (showHidden && !style.GetVisible(11) && !style.GetVisible(9))
        return;
    ImageVisitor::Visit(item, self);
}

// ---- the canvas's walk ----------------------------------------------------------

vxDrawView::PaintVisitor::PaintVisitor(vxDrawView* view, ktDC* dc, bool showHidden, bool selectedOnly)
    : view_(view),
      dc_(dc),
      selectedOnly_(selectedOnly),
      record_(view, dc, true, showHidden),
      draw_(view, dc, false, showHidden)
{
    record_.selectedOnly = draw_.selectedOnly = selectedOnly;
}

void vxDrawView::PaintVisitor::Visit(vxItem& item, const vxItemWeak& self)
{
    if (view_ == nullptr || dc_ == nullptr)
        return;
    // Drawing only the selection draws no highlights.
    const vxItemImage* image = selectedOnly_ ? nullptr : view_->GetItemImage(self);
    // The recording visitor draws as it records while the output is on.
    if (image == nullptr || !image->MayHighlight(self)) {
        // One pass is enough here because there is no highlight to put underneath; record_ itself
        // draws none.
        item.Accept(record_, self);
        return;
    }
    // The first pass files the shapes with the output off, then draw_ paints the highlight from
    // them and the item on top. The old flag is restored, not simply set to true, so a context
    // that was already off stays off.
    const bool was = dc_->enabled;
    dc_->enabled = false;
    item.Accept(record_, self);
    dc_->enabled = was;
    item.Accept(draw_, self);
}

// ---- traced items ---------------------------------------------------------------

vxDrawView::DrawEnvelopeVisitor::DrawEnvelopeVisitor(vxDrawView* view, ktDC* dc, bool recordPass,
                                                     const SymScalar& parameter, SCReal value)
    : ImageVisitor(view),
      parameter(parameter),
      value(value),
      recordPass(recordPass),
      dc(dc),
      transform(view != nullptr ? view->GetTransform() : nullptr),
      lookup(view != nullptr && view->GetDoc() != nullptr ? view->GetDoc()->GetItemLookup() : nullptr)
{
}

void vxDrawView::DrawEnvelopeVisitor::VisitImage(const vxItemWeak& self, vxItemImage* image)
{
    // The range 0 to 0 matters only to line cache images; DrawForValue takes no range.
    DrawAtParameter(self, image, SCReal(0.0), SCReal(0.0));
}

// The curve kinds bypass Dispatch and share the view's function image. The domain depends on the
// ranges the view shows, and a stale line cache is rebuilt over it before the curve is drawn at
// the parameter's value.
void vxDrawView::DrawEnvelopeVisitor::VisitCurve(const vxItemWeak& self)
{
    const vxLockedItem<vxFunction> curve(self);
    if (!curve || view == nullptr || transform == nullptr || dc == nullptr)
        return;
    vxFunctionImage& image = *view->GetImages().function;
    const SCRealPair domain = curve->GetDomain(CurveViewRangesOf(*transform));
    if (!curve->IsLineCacheValid())
        image.UpdateLineCache(dc, transform, self, domain.first, domain.last);
    if (curve->IsVisible(lookup, true))
        DrawAtParameter(self, &image, domain.first, domain.last);
}

void vxDrawView::DrawEnvelopeVisitor::Visit(vxFunction&, const vxItemWeak& self) { VisitCurve(self); }
void vxDrawView::DrawEnvelopeVisitor::Visit(vxCartesianFunction&, const vxItemWeak& self) { VisitCurve(self); }
void vxDrawView::DrawEnvelopeVisitor::Visit(vxLocus&, const vxItemWeak& self) { VisitCurve(self); }
void vxDrawView::DrawEnvelopeVisitor::Visit(vxParametricCurve&, const vxItemWeak& self) { VisitCurve(self); }
void vxDrawView::DrawEnvelopeVisitor::Visit(vxPolarFunction&, const vxItemWeak& self) { VisitCurve(self); }

void vxDrawView::DrawEnvelopeVisitor::DrawAtParameter(const vxItemWeak& self, vxItemImage* image, SCReal low,
                                                       SCReal high)
{
    const vxItemShared item = self.lock();
    if (view == nullptr || !lookup || transform == nullptr || image == nullptr || !item || dc == nullptr)
        return;
    // True stands where DrawVisitor passes its showAll flag, so a traced item is judged as if the
    // view showed all items.
    if (!item->IsVisible(lookup, true))
        return;
    // Nested in the envelope's own scope: it files nothing itself.
    vxRecordScope scope(dc, self, &view->itemShapeCache, recordPass);
    // Line cache images need the range low to high to trace the curve; the other images need just
    // the parameter and its value.
    if (auto* curve = dynamic_cast<vxLineCacheItemImage*>(image))
        curve->DrawCurveForValue(dc, transform, self, lookup, parameter, value, low, high);
    else
        image->DrawForValue(dc, transform, self, lookup, parameter, value);
}

// ---- highlights -----------------------------------------------------------------

void vxDrawView::HighlightVisitor::VisitImage(const vxItemWeak& self, vxItemImage* image)
{
    const vxItemShared item = self.lock();
    if (mode != 1 || view == nullptr || dc == nullptr || image == nullptr || !item)
        return;
    // Stages 1 and 2 split the items by selection, so one walk of each covers every item once
    // without overlap. Stage 0 passes both tests.
    if ((stage == 1 && !item->IsSelected()) || (stage == 2 && item->IsSelected()))
        return;
    // An item with no filed shapes gets no highlight, so a recording must come before this visit.
    const ktShapeRecorder* shapes = view->itemShapeCache.Find(self);
    if (shapes == nullptr)
        return;
    shapes->ForEachPartKey([&](int key) {
        int width = 0;
        wxColour colour;
        // The image decides part by part; width and colour are used only when it returns true.
        if (image->GetPenStyle(self, key, &width, &colour))
            shapes->DrawPart(*dc, colour, width, key);
    });
}

// ---- transparency ---------------------------------------------------------------

void vxDrawView::HasAlphaVisitor::Visit(vxItem& item, const vxItemWeak&)
{
    const int kind = item.GetDisplayKind();
    // A transparency stored for a kind that lacks the property does not count. hasAlpha is set but
    // not cleared here, so one visitor gathers the answer over a whole walk.
    if ((PropertiesOfKind(kind) & vxDisplayProperties::Bit(vxDisplayProperties::kTransparencyBit)) != 0 &&
        item.GetDisplayProperties().GetTransparency(kind) > 0)
        hasAlpha = true;
}

void vxDrawView::HasAlphaVisitor::Visit(vxPicture& item, const vxItemWeak&)
{
    if (item.GetDisplayProperties().GetTransparency(item.GetDisplayKind()) > 0)
        hasAlpha = true;
    // A picture can be see-through by its own pixels at transparency 0, so its alpha channel and
    // mask are asked too, once the image is known to be loaded.
    const vxImageManager::ImageRef picture = item.GetImage();
    if (picture && picture->IsOk() && (picture->HasAlpha() || picture->HasMask()))
        hasAlpha = true;
}

/*
 * Hit-tests the pointer on mouse events and either outlines the item found or flips its
 * visibility. Hidden items take part in the pick, since otherwise a click could not bring them
 * back. IsShown decides both the outline colour and the direction of a toggle, so the colour tells
 * what a click will do.
 */
#include "view/modes/vxHideShowMode.h"

#include <memory>

#include <wx/intl.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "drawing/images/vxItemImage.h"
#include "items/vxEnvelope.h"
#include "items/vxViewTransform.h"
#include "view/core/CursorTable.h"
#include "view/core/vxCanvas.h"

namespace {

// The pick of the hide/show tool: a 4 x 4 square, hidden items included.
constexpr int kPickTolerance = 2;
constexpr int kPickHiddenToo = 2;
// Outline kinds: a shown item in the selection colour, a hidden one in
// that of kind 20.
constexpr int kShownHighlight = 7;
constexpr int kHiddenHighlight = 20;
constexpr int kHideShowCursor = 12;

}  // namespace

wxString vxDrawView::HideShowMode::GetStatusText() { return _("Toggling Hidden"); }

const wxCursor& vxDrawView::HideShowMode::GetCursor() { return CursorTable::Instance().Get(kHideShowCursor); }

void vxDrawView::HideShowMode::Activate() { InvalidateEnvelopes(); }

void vxDrawView::HideShowMode::Deactivate() { InvalidateEnvelopes(); }

void vxDrawView::HideShowMode::InvalidateEnvelopes()
{
    if (vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr)
        doc->InvalidateAllEnvelopes();
}

bool vxDrawView::HideShowMode::IsShown(vxDoc& doc, const vxItem& item)
{
    return item.IsVisible(doc.GetItemLookup(), false) && item.GetDisplayProperties().GetVisible(item.GetDisplayKind());
}

void vxDrawView::HideShowMode::OnMouse(wxMouseEvent& event)
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    if (doc == nullptr || view->GetTransform() == nullptr)
        return;
    view->ShowMousePosition(event.GetPosition());
    const std::shared_ptr<vxItemTarget> target = view->PickTarget(event.GetPosition(), kPickTolerance, kPickHiddenToo);
    const vxItemWeak picked = target ? target->item : vxItemWeak();
    if (event.LeftDown()) {
        if (!picked.expired())
            Toggle(picked);
        // A press ends here, so the outline changes only with the next event that is not a left
        // press.
        return;
    }
    // Moves, button releases and other events all clear the selection, even over empty space.
    doc->ClearSelection();
    if (const vxItemShared item = picked.lock())
        item->highlight = IsShown(*doc, *item) ? kShownHighlight : kHiddenHighlight;
}

void vxDrawView::HideShowMode::Toggle(const vxItemWeak& weak)
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    const vxItemShared item = weak.lock();
    if (doc == nullptr || !item)
        return;
    const bool shown = IsShown(*doc, *item);
    // The present state serves as the new hidden flag: true hides a shown item, false shows a
    // hidden one. It is read beforehand because the parents' step below still needs the old state
    // after this call.
    doc->SetItemHidden(weak, shown);
    if (!shown) {
        // A shown item whose parent stays hidden would still not be drawn.
        vxItemWeakList parents;
        item->GetParents(parents);
        for (const vxItemWeak& parent : parents)
            doc->SetItemHidden(parent, false);
    }
    if (auto* envelope = dynamic_cast<vxEnvelope*>(item.get()))
        envelope->InvalidateTraces();
    if (vxCanvas* canvas = view->GetCanvas())
        canvas->Refresh(false);
}

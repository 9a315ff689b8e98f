/*
 * Feeds a typed character into the selected item's value and briefly highlights the items a single
 * selected item was built from. For the highlight, a selection change clears the old one and walks
 * the document with a visitor that reacts to the selected item alone; what it gathers is
 * highlighted and a one-shot timer is started to clear it again. The perimeter case starts a
 * second walk from inside the first, so visitors must leave the item set unchanged.
 */
#include "view/modes/vxSelectModeTyping.h"

#include <cwctype>

#include "document/vxDoc.h"
#include "document/vxLine.h"
#include "engine/graph/CurvilinearPolygon.h"
#include "document/vxDocItemSet.h"
#include "items/vxCurveMeasures.h"
#include "items/vxIncidence.h"
#include "items/vxLineSegment.h"
#include "items/vxPolygon.h"
#include "view/core/vxCanvas.h"

// ---- typing ---------------------------------------------------------------------------------

bool SelectModeTypeIntoSelection(vxDrawView* view, wxKeyEvent& event)
{
    // Shift counts: capitals and shifted symbols start nothing.
    if (event.ControlDown() || event.ShiftDown() || event.AltDown() || event.MetaDown()) {
        event.Skip();
        return false;
    }
    const wxChar character = event.GetUnicodeKey();
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    vxItemWeak item;
    // Arrow and function keys carry no Unicode character and Backspace is not printable, so they
    // are skipped and stay available to other handlers. A typed 5 passes, provided an item is
    // selected.
    if (character == WXK_NONE || !std::iswprint(static_cast<wint_t>(character)) || doc == nullptr ||
        !doc->GetSelectedItem(item)) {
        event.Skip();
        return false;
    }
    view->EditNewValue(item, nullptr, nullptr, &event, false);
    if (view->GetCanvas() != nullptr)
        view->GetCanvas()->Refresh(false);
    return true;
}

// ---- the finders ------------------------------------------------------------------------------

std::shared_ptr<vxItem::ItemLookup> SecondarySelectionParentFinder::LookupFor(const vxItem& item) const
{
    // A null result means either "not the selected item" or "no document", so a caller that gets a
    // lookup may use document without testing it.
    return IsSelected(item) && document != nullptr ? document->GetItemLookup() : nullptr;
}

void SecondarySelectionParentFinder::Visit(vxItem& item, const vxItemWeak&)
{
    const std::shared_ptr<vxItem::ItemLookup> lookup = LookupFor(item);
    if (!lookup)
        return;
    vxItemWeakList parents;
    item.GetParents(parents);
    found.insert(found.end(), parents.begin(), parents.end());
    // The two searches below run only for an item that reports no parents of its own.
    if (!parents.empty())
        return;
    // A line through two points is built from them.
    if (const auto* line = dynamic_cast<const vxLine*>(&item))
        for (const SCGObject& end : {line->GetFirstVertex(), line->GetSecondVertex()})
            if (!end.IsNull())
                if (const vxItemWeak point = lookup->Lookup(end); !point.expired())
                    found.push_back(point);
    // A point placed on objects (an intersection) is built from the objects
    // its incidences tie it to.
        for (const vxItemShared& other : document->GetItemSet()->drawOrder.Items()) {
            const auto* incidence = dynamic_cast<const vxIncidence*>(other.get());
            if (incidence == nullptr)
                continue;
            // The first end has to be this item and the second is what it lies on. A point tied to
            // two lines by two incidences thus adds both lines, one per incidence.
            vxItemWeakList ends;
            incidence->GetParents(ends);
            if (ends.size() == 2 && ends[0].lock().get() == &item && !ends[1].expired())
                found.push_back(ends[1]);
        }
}

void SecondarySelectionParentFinder::Visit(vxCurveApproximation& item, const vxItemWeak&)
{
    if (!IsSelected(item))
        return;
    found.insert(found.end(), item.Vertices().begin(), item.Vertices().end());
    found.insert(found.end(), item.Sides().begin(), item.Sides().end());
}

void SecondarySelectionParentFinder::Visit(vxPerimeterMeasure& item, const vxItemWeak& self)
{
    const std::shared_ptr<vxItem::ItemLookup> lookup = LookupFor(item);
    if (!lookup)
        return;
    vxItemWeakList parents;
    item.GetParents(parents);
    const vxItemShared parent = parents.size() == 1 ? parents.front().lock() : vxItemShared();
    const auto* polygon = dynamic_cast<const vxPolygon*>(parent.get());
    if (polygon == nullptr) {
        // The cast selects the general overload. Without it the call would resolve to this same
        // method and recurse without end.
        Visit(static_cast<vxItem&>(item), self);
        return;
    }
    const SCGObject object = polygon->GetEngineObject();
    const auto* outline = dynamic_cast<const gcurvilinear_polygon*>(object.Get());
    if (outline == nullptr)
        return;
    std::vector<gobject*> corners;
    outline->VisitCorners([&corners](gobject* corner) { corners.push_back(corner); });
    std::set<const gobject*> ends;
    for (gobject* corner : corners) {
        // The set removes repeated corners here and later tells SegmentFinder which ends count.
        // Corners A, B, C, A look up A, B and C once each.
        if (corner == nullptr || !ends.insert(corner).second)
            continue;
        const vxItemWeak found_item = lookup->Lookup(SCGObject(corner));
        if (!found_item.expired())
            found.push_back(found_item);
    }
    SegmentFinder segments(ends);
    document->WalkItems(segments, 0);
    const vxItemWeakList joining = segments.GetFound();
    found.insert(found.end(), joining.begin(), joining.end());
}

void SegmentFinder::Visit(vxLineSegment& item, const vxItemWeak& self)
{
    // Ends are matched by the identity of their engine objects, not by position: a segment ending
    // at a different point object in the same place is not found.
    const SCGObject first = item.GetFirstVertex();
    const SCGObject second = item.GetSecondVertex();
    if (!first.IsNull() && !second.IsNull() && ends.count(first.Get()) != 0 && ends.count(second.Get()) != 0)
        found.push_back(self);
}

// ---- the highlight ---------------------------------------------------------------------------

void ItemParentHiglightOffTimer::Notify()
{
    if (document != nullptr)
        document->ClearHighlights();
}

SelectModeParentHighlight::SelectModeParentHighlight(vxDrawView* view)
    : view_(view), timer_(view != nullptr ? view->GetDoc() : nullptr)
{
}

void SelectModeParentHighlight::OnSelectionChanged()
{
    vxDoc* doc = view_ != nullptr ? view_->GetDoc() : nullptr;
    if (doc == nullptr)
        return;
    // Clearing comes before the count test, so that going from one selected item to none or to
    // several also removes the old highlight.
    doc->ClearHighlights();
    vxItemWeak selected;
    if (doc->GetSelectionCount() != 1 || !doc->GetSelectedItem(selected))
        return;
    SecondarySelectionParentFinder finder(doc, selected);
    doc->WalkItems(finder, 0);
    doc->HighlightItems(finder.GetFound(), kParentHighlightLevel);
    // Starting a running timer restarts it, so a quick second selection gets its full time and is
    // not cut short by the first one's.
    timer_.StartOnce(kParentHighlightMs);
}

void SelectModeParentHighlight::Deactivate()
{
    // The timer is stopped first; otherwise it could still fire after the tool is left and clear
    // highlights set by someone else.
    timer_.Stop();
    End();
}

void SelectModeParentHighlight::End()
{
    if (vxDoc* doc = view_ != nullptr ? view_->GetDoc() : nullptr)
        doc->ClearHighlights();
}

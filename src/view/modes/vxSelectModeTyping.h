#pragma once

// Two behaviours of the select tool that follow a selection: typing a
// printable character with one item selected starts the in-place edit of
// its value with that character, and selecting one item highlights the
// items it was built from for three seconds. GUI thread only.

#include <set>

#include <wx/event.h>
#include <wx/timer.h>

#include "document/vxItem.h"
#include "engine/graph/gobject.h"
#include "view/core/vxDrawView.h"

class vxDoc;

// The highlight level of the parents of the selected item.
inline constexpr int kParentHighlightLevel = 20;
// How long the parents stay highlighted.
inline constexpr int kParentHighlightMs = 3000;

// Switches the parent highlight off when it fires.
class ItemParentHiglightOffTimer : public wxTimer {
public:
    explicit ItemParentHiglightOffTimer(vxDoc* doc) : document(doc) {}
    void Notify() override;
    vxDoc* document;
};

// The items the selected item comes from: its parents; a curve
// approximation's members instead; for the perimeter of a polygon the
// polygon's boundary items and the segments joining them.
class SecondarySelectionParentFinder : public vxItemVisitor {
public:
    SecondarySelectionParentFinder(vxDoc* doc, const vxItemWeak& selectedItem) : selected(selectedItem), document(doc)
    {
    }
    using vxItemVisitor::Visit;
    void Visit(vxItem& item, const vxItemWeak& self) override;
    void Visit(vxCurveApproximation& item, const vxItemWeak& self) override;
    void Visit(vxPerimeterMeasure& item, const vxItemWeak& self) override;
    vxItemWeakList GetFound() const { return found; }

private:
    bool IsSelected(const vxItem& item) const { return selected.lock().get() == &item; }
    // The document's lookup when the item is the selected one; else null.
    std::shared_ptr<vxItem::ItemLookup> LookupFor(const vxItem& item) const;

    vxItemWeak selected;
    vxDoc* document;
    vxItemWeakList found;
};

// The line segments whose two end points are among the given engine objects.
class SegmentFinder : public vxItemVisitor {
public:
    explicit SegmentFinder(std::set<const gobject*> endObjects) : ends(std::move(endObjects)) {}
    using vxItemVisitor::Visit;
    void Visit(vxLineSegment& item, const vxItemWeak& self) override;
    vxItemWeakList GetFound() const { return found; }

private:
    vxItemWeakList found;
    std::set<const gobject*> ends;
};

// The select tool's character: true when it started an edit (the event is
// consumed), else the event is skipped.
bool SelectModeTypeIntoSelection(vxDrawView* view, wxKeyEvent& event);

// What the select tool keeps for the parent highlight.
class SelectModeParentHighlight {
public:
    explicit SelectModeParentHighlight(vxDrawView* view);
    // Every selection change: the old highlight goes, and a single selected
    // item's parents are highlighted until the timer fires.
    void OnSelectionChanged();
    // Deactivate stops the timer too; both remove the highlight.
    void Deactivate();
    void End();
    ItemParentHiglightOffTimer& GetTimer() { return timer_; }

private:
    vxDrawView* view_;
    ItemParentHiglightOffTimer timer_;
};

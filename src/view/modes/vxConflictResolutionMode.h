#pragma once

// Settling a constraint that cannot hold with the others. The view pushes
// this mode (kind 21) with the document's record of the conflicting
// addition, whose undo step stays open until the mode lets the record go.
// The user discards the added constraint, relaxes it, or keeps it and
// relaxes others by clicking them; relaxed constraints are switched off in
// the engine and kept selected (the selection is the list of relaxed
// constraints). OK turns the relaxed constraints into their measurements
// inside the adding step; Cancel, Esc or discarding rolls the step back.
//
// Constraints in conflict are drawn in the line colour of display kind 13,
// relaxed ones as selected (kind 7), the added one in kind 15 while
// conflicts remain and kind 14 when none does. A modeless RCCDialog beside
// the drawing shows the choice and the counts; the mode is destroyed, the
// frame unlocked and the dialog destroyed (after its handler returned) when
// the resolution ends. GUI thread only.

#include <memory>

#include "document/vxItem.h"
#include "view/modes/vxDrawViewMode.h"

struct vxDocConstraintAddedReport;
class RCCDialog;

class vxDrawView::ResolveConstraintConflictMode : public vxDrawView::Mode {
public:
    ResolveConstraintConflictMode(vxDrawView* owner, std::shared_ptr<vxDocConstraintAddedReport> record);
    ~ResolveConstraintConflictMode() override;

    void OnMouse(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    int GetKind() override { return 21; }
    void Activate() override;
    void Deactivate() override;
    void Cancel() override;

    vxItemShared GetAddedItem() const;
    bool IsRelaxed(const vxItemShared& item) const;
    bool IsAddedRelaxed() const { return IsRelaxed(GetAddedItem()); }
    // A constraint that is neither a parallel nor a congruence.
    bool CanRelaxAddedItem() const;
    int CountOtherConflicts();
    // Whether the item's relaxation changed.
    bool SetRelaxed(const vxItemShared& item, bool relax);
    void Highlight(bool on);
    void RestoreAutoHide();
    // Ends the resolution: wxID_OK keeps the figure with the relaxed
    // constraints made measurements, anything else discards the addition.
    void Finish(int buttonId);
    void ShowHelp();

    vxDrawView* view;
    std::shared_ptr<vxDocConstraintAddedReport> conflict;
    int conflictCount = 0;
    int relaxedCount = 0;
    bool canRelaxOther = true;
    bool canRelaxAdded = true;
    // A top-level window: destroyed through the toolkit's delayed deletion.
    RCCDialog* dialog = nullptr;

private:
    void ApplyRelaxation();
    void Discard();
};

// Whether the constraint is in conflict: switched off by the resolution,
// or one whose removal alone makes the figure solvable again while it is
// not. False for items that are no constraints. `failing` (when given)
// keeps whether the figure fails as it is: -1 not known yet, 0 or 1.
bool IsConstraintInConflict(vxDoc& doc, const vxItemShared& item, int* failing = nullptr);

// Counts (pass 0), highlights (pass 2) or clears (pass 3) the constraints in
// conflict other than the added one; pass 2 and 3 also set or clear the
// items' auto-hide override (the added item keeps its own).
class HighlightConflictingConstraintsVisitor : public vxItemVisitor {
public:
    HighlightConflictingConstraintsVisitor(vxDoc* document, int passNumber, const vxItemWeak& added)
        : doc(document), pass(passNumber), addedItem(added)
    {
    }
    using vxItemVisitor::Visit;
    void Visit(vxItem& item, const vxItemWeak& self) override;

    vxDoc* doc;
    int pass;
    int count = 0;
    // Whether the figure fails as it is (-1 until asked, once per walk).
    int failing = -1;
    vxItemWeak addedItem;
};

// Clears every visited item's auto-hide override.
class RestoreAutoHideVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    void Visit(vxItem& item, const vxItemWeak& self) override;
};

#include "operations/vxDocConstraintAddition.h"

#include <wx/intl.h>

#include "toolkit/WxText.h"

vxDocConstraintAddition::vxDocConstraintAddition(vxDoc* doc, const wxString& label) : doc_(doc)
{
    hold_.emplace(doc_);
    const bool first = doc_ != nullptr && doc_->EnterConstraintAddition() == 1;
    undo_ = std::make_shared<vxDocUndo>(doc_, wxGetTranslation(label));
    if (doc_ != nullptr) {
        outermost_ = first && doc_->GetUndoDepth() == 1;
        solvedBefore_ = !doc_->DidLastSolveFail();
        solvesBefore_ = doc_->GetNumericUpdateCount();
        // A read adds its relations with updates suspended: nothing to
        // compare, and the file's figure is kept as it was stored.
        if (outermost_ && solvedBefore_ && !doc_->HasConstraintReportConsumer() && !doc_->AreUpdatesSuspended())
            brokenBefore_ = doc_->FindBrokenConstraints();
        else
            outermost_ = false;
    }
}

vxDocConstraintAddition::~vxDocConstraintAddition()
{
    if (doc_ != nullptr && doc_->LeaveConstraintAddition() == 0)
        doc_->SetPendingConstraintReport(
            std::make_shared<vxDocConstraintAddedReport>(vxDocConstraintAddedReport{item_, undo_}));
    // The last hold re-solves here; the document keeps the report only when
    // the figure is over-constrained and someone takes reports.
    hold_.reset();
    if (doc_ != nullptr && doc_->GetDeferredUpdateCount() == 0) {
        doc_->SetPendingConstraintReport(nullptr);
        if (doc_->GetConstraintAdditionDepth() == 0)
            doc_->ForgetBuiltBeforeAddition();
        if (outermost_ && doc_->GetNumericUpdateCount() != solvesBefore_ && doc_->DidLastSolveFail()) {
            bool breaks = false;
            for (const void* o : doc_->FindBrokenConstraints())
                breaks = breaks || brokenBefore_.count(o) == 0;
            if (breaks) {
                undo_->MarkForRollback();
                doc_->SetLastEditMessage(
                    ToU16String(wxGetTranslation("The figure cannot be constructed with this value.")));
            }
        }
    }
    undo_.reset();
    item_.reset();
}

void vxDocConstraintAddition::CommitAddedItem(const vxItemWeak& item)
{
    item_ = item;
    undo_->Commit();
    if (doc_ != nullptr)
        doc_->MarkSymbolicUpdatePending();
}

#include "operations/vxDocConstraintAddition.h"

#include <wx/intl.h>

vxDocConstraintAddition::vxDocConstraintAddition(vxDoc* doc, const wxString& label) : doc_(doc)
{
    hold_.emplace(doc_);
    if (doc_ != nullptr)
        doc_->EnterConstraintAddition();
    undo_ = std::make_shared<vxDocUndo>(doc_, wxGetTranslation(label));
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

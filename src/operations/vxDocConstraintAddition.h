// The scope of an operation that adds a constraint or an annotation: one
// undo step under the label and one deferred-update hold. The outermost
// addition leaves a report with the document; when the re-solve at its end
// finds the figure over-constrained and a consumer takes reports, the report
// keeps the undo step open until the consumer releases it. Without a
// consumer, an outermost addition that leaves a solved figure unsolved,
// with a constraint that held before (or the new one) not holding, is taken
// back with a message: kept, the figure would be saved with the coordinates
// of the last good solve and open placed otherwise.
#pragma once

#include <memory>
#include <optional>
#include <set>

#include <wx/string.h>

#include "document/vxDoc.h"

class vxDocConstraintAddition {
public:
    // The label is translated here.
    vxDocConstraintAddition(vxDoc* doc, const wxString& label);
    ~vxDocConstraintAddition();
    vxDocConstraintAddition(const vxDocConstraintAddition&) = delete;
    vxDocConstraintAddition& operator=(const vxDocConstraintAddition&) = delete;

    // The addition made this item: the step records it and the symbolic
    // results follow.
    void CommitAddedItem(const vxItemWeak& item);

private:
    vxDoc* doc_;
    vxItemWeak item_;
    std::optional<vxDocResolveConstraints> hold_;
    std::shared_ptr<vxDocUndo> undo_;
    bool outermost_ = false;
    bool solvedBefore_ = false;
    int solvesBefore_ = 0;
    std::set<const void*> brokenBefore_;
};

// The scope of an operation that adds a constraint or an annotation: one
// undo step under the label and one deferred-update hold. The outermost
// addition leaves a report with the document; when the re-solve at its end
// finds the figure over-constrained and a consumer takes reports, the report
// keeps the undo step open until the consumer releases it.
#pragma once

#include <memory>
#include <optional>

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
};

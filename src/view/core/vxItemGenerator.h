#pragma once

// The base of the objects that build the items of one construction,
// constraint, calculation or mechanics command from the selection. Here it
// holds what the view itself asks of every generator: the label that names
// its undo step, and that step. GUI thread only.

#include <memory>

#include <wx/string.h>

#include "document/vxDocUndo.h"
#include "view/core/vxDrawView.h"

class vxDrawView::ItemGenerator {
public:
    virtual ~ItemGenerator() = default;
    // Names the generator's undo step (already translated).
    virtual wxString GetLabel() const = 0;
    // A new undo step on the document, named by the label. The step is
    // kept only when the generator commits it before the last reference
    // goes; without a commit it records nothing.
    std::shared_ptr<vxDocUndo> MakeUndoScope(vxDoc* doc) const { return std::make_shared<vxDocUndo>(doc, GetLabel()); }
};

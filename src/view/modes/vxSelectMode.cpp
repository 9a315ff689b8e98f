#include "view/modes/vxSelectMode.h"

#include "document/vxDoc.h"

void vxDrawView::SelectMode::OnSelectionCleared()
{
    if (vxDoc* doc = view_->GetDoc())
        doc->ClearHighlights();
}

#pragma once

// The base of the objects that build the item of one construction,
// constraint, annotation or measurement command from the selection. A
// command handler makes one on the stack, sets its variant fields and hands
// it to vxDrawView::RunGenerator, which runs it as one undo step named by its
// label. A generator whose selection does not fit leaves its result empty and
// reports nothing. GUI thread only.

#include <memory>

#include <wx/string.h>

#include "document/vxDocUndo.h"
#include "document/vxItem.h"
#include "view/core/vxDrawView.h"

class vxDoc;

class vxDrawView::ItemGenerator {
public:
    virtual ~ItemGenerator() = default;
    // Builds the item from the document's selection into result; leaves it
    // empty when the selection does not fit.
    virtual void Generate(vxItemWeak& result, vxDoc& doc) = 0;
    // Names the generator's undo step (already translated).
    virtual wxString GetLabel() const = 0;
    // The document evaluates the new item's symbolic results at once.
    virtual bool NeedsSymbolicResult() const { return false; }
    // Puts the new item's label or mark next to the items it belongs to;
    // the default moves an attached item with one parent to where that
    // parent was last picked.
    virtual void PlaceNewItem(vxDrawView& view, const vxItemWeak& item);
    // The view opens the new item's value for typing.
    virtual bool EditsValue() const { return false; }
    // The new item is drawn from the solved figure (its shape follows from
    // the solve, not from items already drawn), so the view solves before
    // opening its value: the edit needs the label where it is drawn.
    virtual bool SolvesBeforeEdit() const { return false; }

    // A new undo step on the document, named by the label. The step is
    // kept only when the generator commits it before the last reference
    // goes; without a commit it records nothing.
    std::shared_ptr<vxDocUndo> MakeUndoScope(vxDoc* doc) const { return std::make_shared<vxDocUndo>(doc, GetLabel()); }
};

// The base of the document's item managers: the document asks them, in the
// order of its list, for the items of engine objects they made on behalf of
// an item, and tells them about selection clearing and removals. Every
// operation does nothing here.
#pragma once

#include <memory>

#include "document/vxItem.h"

class vxDoc;
class vxDocUndo;

class vxItemManager {
public:
    virtual ~vxItemManager() = default;
    virtual vxItemShared FindItemForObject(vxDoc&, const SCGObject&) { return vxItemShared(); }
    virtual void OnSelectionCleared(vxDoc&) {}
    virtual void OnRemovingItems(vxDoc&, const vxItemWeakList&, const std::shared_ptr<vxDocUndo>&) {}
    virtual void OnItemRemoved(vxDoc&, const vxItemWeak&) {}
    virtual void OnItemsRemoved(vxDoc&) {}
    // The axes manager keeps (false) or restores (true) which axes are
    // selected; nothing for the others.
    virtual void SaveOrRestoreSelection(vxDoc&, bool) {}
};

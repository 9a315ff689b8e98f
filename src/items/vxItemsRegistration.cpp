#include "items/vxItemsRegistration.h"

#include <wx/intl.h>

#include "document/vxDoc.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"
#include "items/vxSnapshotStandIn.h"

namespace {

// The item for an object the engine made by itself, added as the operation
// of its kind would add it: one step, nested inside whatever step is open.
// (The point's label joins here with the label items.)
vxItemShared MakeEngineItem(vxDoc& doc, const SCGObject& created)
{
    const bool point = created->GetTypeId() == GType::Point;
    vxDocUndo undo(&doc, point ? _("Add Point") : _("Add Line Segment"));
    vxItemShared item;
    if (point)
        item = std::make_shared<vxPoint>(created);
    else
        item = std::make_shared<vxLineSegment>(created);
    doc.AddItem(item);
    undo.Commit();
    return item;
}

} // namespace

void vxRegisterItems()
{
    vxDoc::SetEngineItemMaker(&MakeEngineItem);
    vxDoc::SetSnapshotIO(std::make_shared<vxStandInSnapshotIO>());
}

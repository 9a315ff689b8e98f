#include "items/vxItemsRegistration.h"

#include <wx/intl.h>

#include "document/vxDoc.h"
#include "items/vxAttachedItemBehavior.h"
#include "items/vxLabel.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"

namespace {

// The item for an object the engine made by itself, added as the operation
// of its kind would add it: one step, nested inside whatever step is open.
// A point comes with its label.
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
    if (point)
        doc.AddItem(MakePointLabel(item));
    undo.Commit();
    return item;
}

} // namespace

std::shared_ptr<vxLabel> MakePointLabel(const vxItemShared& point)
{
    auto label = std::make_shared<vxLabel>();
    label->SetParent(point, 0);
    label->SetBehavior(std::make_shared<vxPointAttachment>());
    return label;
}

void vxRegisterItems()
{
    vxDoc::SetEngineItemMaker(&MakeEngineItem);
}

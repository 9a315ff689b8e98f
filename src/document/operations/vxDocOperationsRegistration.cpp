#include "document/operations/vxDocOperationsRegistration.h"

#include "document/operations/vxAxesManager.h"
#include "document/operations/vxMultiConstraintManager.h"
#include "document/operations/vxPermanentItemManager.h"
#include "document/vxDoc.h"

namespace {

// The order of the document's manager list: congruence, (parallel, transform,
// function equation,) permanent, axes, (visual output). The managers in
// brackets join with their items.
void MakeItemManagers(vxDoc& doc)
{
    doc.AddItemManager(std::make_unique<vxCongruenceConstraintManager>());
    doc.AddItemManager(std::make_unique<vxPermanentItemManager>());
    doc.AddItemManager(std::make_unique<vxAxesManager>());
}

} // namespace

void vxRegisterDocumentOperations() { vxDoc::SetItemManagerMaker(&MakeItemManagers); }

#include "document/operations/vxDocOperationsRegistration.h"

#include "document/operations/vxAxesManager.h"
#include "document/operations/vxItemManagers.h"
#include "document/operations/vxMultiConstraintManager.h"
#include "document/operations/vxPermanentItemManager.h"
#include "document/operations/vxVisualOutputManager.h"
#include "document/vxDoc.h"

namespace {

// The order of the document's manager list: congruence, parallel, transform,
// function equation, permanent, axes, visual output.
void MakeItemManagers(vxDoc& doc)
{
    doc.AddItemManager(std::make_unique<vxCongruenceConstraintManager>());
    doc.AddItemManager(std::make_unique<vxParallelConstraintManager>());
    doc.AddItemManager(std::make_unique<vxTransformConstraintManager>());
    doc.AddItemManager(std::make_unique<vxFunctionEquationConstraintManager>());
    doc.AddItemManager(std::make_unique<vxPermanentItemManager>());
    doc.AddItemManager(std::make_unique<vxAxesManager>());
    doc.AddItemManager(std::make_unique<vxVisualOutputManager>());
}

// The items of the points and segments the engine makes by itself, through
// the operations that add them (inside the step of the operation running).
vxItemShared MakeEngineItem(vxDoc& doc, const SCGObject& created)
{
    if (created->GetTypeId() == GType::Point)
        return doc.AddPointItem(created).lock();
    return doc.AddLineSegmentItem(created, {}).lock();
}

} // namespace

void vxRegisterDocumentOperations()
{
    vxDoc::SetItemManagerMaker(&MakeItemManagers);
    vxDoc::SetEngineItemMaker(&MakeEngineItem);
}

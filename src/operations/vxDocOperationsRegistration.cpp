#include "operations/vxDocOperationsRegistration.h"

#include "operations/vxAxesManager.h"
#include "operations/vxDocItemMakers.h"
#include "operations/vxItemManagers.h"
#include "operations/vxMultiConstraintManager.h"
#include "operations/vxPermanentItemManager.h"
#include "operations/vxVisualOutputManager.h"
#include "document/vxDoc.h"
#include "items/vxExpression.h"
#include "items/vxText.h"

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

// Expressions typed while angles show in degrees are read in degrees (a
// text read back from a figure in the mode it was written in).
vxItemShared MakeExpression(vxDoc& doc, const vxDocExpressionArgs& args)
{
    const bool degrees = args.angleMode < 0 ? GetDefaultAngleMode() == 1 : args.angleMode == 1;
    auto item = std::make_shared<vxExpression>(args.position.x.value, args.position.y.value, args.text,
                                               doc.GetBackgroundEvaluateHandler(), doc.GetResultManager(),
                                               args.settings, args.type, args.value, degrees);
    if (args.expression != nullptr && !args.expression->IsEmpty())
        item->SetExpression(*args.expression);
    return item;
}

void RegisterItemMakers()
{
    vxDocItemMakers& makers = vxDocItemMakers::Get();
    makers.expression = &MakeExpression;
    makers.annotationExpression = [](vxDoc&, const s_point& at, const MUIObjectHandle& text) -> vxItemShared {
        return std::make_shared<vxExpressionAnnotation>(at.x.value, at.y.value, text);
    };
    makers.text = [](vxDoc&, const wxRect2DDouble& rect) -> vxItemShared { return std::make_shared<vxText>(rect); };
    vxExpression::SetResultCollector([](vxDoc& doc, bool numeric, const std::set<std::u16string>& names,
                                        vxDoc::ResultMap& measurements, vxDoc::ResultMap& expressions) {
        return doc.CollectResultsByName(measurements, expressions, numeric, names);
    });
}

} // namespace

void vxRegisterDocumentOperations()
{
    vxDoc::SetItemManagerMaker(&MakeItemManagers);
    vxDoc::SetEngineItemMaker(&MakeEngineItem);
    RegisterItemMakers();
}

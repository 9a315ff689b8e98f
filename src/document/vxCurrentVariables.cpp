#include "document/vxCurrentVariables.h"

#include "document/vxDoc.h"
#include "symbolic/nodes/SymVariableArray.h"

SymExpression WithCurrentVariables(vxDoc& doc, const SymExpression& expression)
{
    SymVariableArray variables;
    doc.GetEngineVariables(variables);
    if (expression.GetObject() == nullptr || variables.GetCount() == 0)
        return expression;
    SymExpression copy = expression;
    SymExpressionObject* object = copy.GetObject();
    object->MakeUnique();
    for (std::int32_t i = 0; i < variables.GetCount(); ++i)
        object->UseVariableInstance(variables.GetElement(i));
    return copy;
}

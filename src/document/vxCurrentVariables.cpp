#include "document/vxCurrentVariables.h"

#include "document/vxDoc.h"
#include "symbolic/core/SCBufObject.h"
#include "symbolic/nodes/SymVariableArray.h"

SymExpression WithCurrentVariables(vxDoc& doc, const SymExpression& expression)
{
    SymVariableArray variables;
    doc.GetEngineVariables(variables);
    if (expression.IsEmpty() || variables.GetCount() == 0)
        return expression;
    // A copy that shares nothing with the stored value: intermediate
    // variables stay shared under a plain copy, and the stored value may be
    // read on the evaluation thread, which must never see the figure's own
    // variables.
    const RefHandle<SCBufObject> buffer = expression.WriteToBuffer();
    SymExpression copy;
    if (!buffer || !copy.ReadFromBuffer(*buffer) || copy.IsEmpty())
        return expression;
    for (std::int32_t i = 0; i < variables.GetCount(); ++i)
        copy.GetObject()->UseVariableInstance(variables.GetElement(i));
    return copy;
}

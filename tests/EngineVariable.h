#pragma once

// The figure engine's own node of a variable by its name (what envelopes and
// loci hold), or a fresh variable of that name when the engine has none.

#include <cstdint>

#include "document/vxDoc.h"
#include "document/vxExpressionOrder.h"
#include "engine/facade/FigureEngine.h"
#include "symbolic/nodes/SymScalarList.h"

inline SymScalar EngineVariable(vxDoc& doc, const char16_t* name)
{
    OrderedSymScalarList list;
    if (FigureEngine* engine = doc.GetFigureEngine())
        engine->CollectVariables(list);
    for (std::int32_t i = 0; i < list.GetCount(); ++i) {
        const SymScalar& v = *list.ItemAt(static_cast<std::size_t>(i));
        if (VariableNameText(v) == name)
            return v;
    }
    return SymScalar::ConstructVariableText(name, SCReal(0.0));
}

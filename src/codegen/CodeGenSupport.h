// Small helpers shared by the generator classes.
#pragma once

#include <string>
#include <vector>

#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/SymScalarList.h"

// The list's elements, in order.
inline std::vector<SymScalar> Items(const SymScalarList& list)
{
    std::vector<SymScalar> items;
    for (const SymScalar* e : list)
        items.push_back(*e);
    return items;
}

inline SymScalarList ListOf(const std::vector<SymScalar>& items)
{
    SymScalarList list;
    for (const SymScalar& e : items)
        list.AppendCopy(e);
    return list;
}

inline bool IsIntermediate(const SymScalar& s) { return s.GetTypeId() == NodeType::IntermediateVariable; }

// The variable that stands for an intermediate variable; the node itself otherwise.
inline SymScalar VariableOf(const SymScalar& s)
{
    if (IsIntermediate(s))
        return static_cast<const RVIntermediateVariable*>(s.GetNode())->GetVariable();
    return s;
}

inline SymScalar DefinitionOf(const SymScalar& s)
{
    return static_cast<const RVIntermediateVariable*>(s.GetNode())->GetDefinition();
}

// A new intermediate variable of that name standing for the definition.
inline SymScalar MakeIntermediate(std::u16string_view name, const SymScalar& definition)
{
    return SymScalar(new RVIntermediateVariable(name, definition));
}

inline SymScalar MakePlainVariable(std::u16string_view name, double value = 0.0)
{
    return SymScalar::ConstructVariableText(name, SCReal(value));
}

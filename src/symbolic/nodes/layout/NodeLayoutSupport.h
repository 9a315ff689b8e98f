// Small helpers shared by the node layouts.
#pragma once

#include <initializer_list>
#include <string_view>

#include "symbolic/layout/LayoutOptions.h"
#include "symbolic/layout/MUIObject.h"
#include "symbolic/nodes/SymScalar.h"

// The node's own layout (no degree rewriting, no definitions).
inline MUIObjectHandle LayoutOf(const SymScalar& h, const LayoutOptions& options) {
    return h->CreateLayout(options);
}

// The parts concatenated left to right into one row.
inline MUIObjectHandle Row(std::initializer_list<MUIObjectHandle> parts) {
    MUIObjectHandle row = MUIStringHandleEmpty();
    for (const MUIObjectHandle& part : parts) {
        row.AppendInPlace(part);
    }
    return row;
}

inline MUIObjectHandle TextLayout(std::u16string_view text) { return MUIStringHandleFromText(text); }

// How loosely a node binds in the parser's reading of a linear text: "or"
// loosest, then "and", then "not", then the relations; everything else binds
// tighter than all of them (0).
inline int ConditionLooseness(const SymScalar& h) {
    switch (h.GetTypeId()) {
    case NodeType::LogicalOr:
        return 4;
    case NodeType::LogicalAnd:
        return 3;
    case NodeType::LogicalNot:
        return 2;
    case NodeType::Equal:
    case NodeType::Inequality:
        return 1;
    default:
        return 0;
    }
}

// The layout of an operand in parentheses when it binds at least as loosely
// as the given level, so that the text reads back with the same grouping.
inline MUIObjectHandle FencedFrom(int level, const SymScalar& h, const LayoutOptions& options) {
    const MUIObjectHandle layout = LayoutOf(h, options);
    return ConditionLooseness(h) >= level ? layout->Parenthesize() : layout;
}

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

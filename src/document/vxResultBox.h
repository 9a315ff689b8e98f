// The part plot boxes and table boxes share for the document's refresh: they
// take the current results by name, follow a renamed result and the engine's
// variables, and a plot tells when no valid plotted function is left. Items
// derive from it beside vxItem; the document reaches it by a cast.
#pragma once

#include <string>

#include "document/vxResult.h"
#include "symbolic/nodes/SymVariableArray.h"

class vxResultBox {
public:
    virtual ~vxResultBox() = default;
    virtual void TakeResult(const std::u16string& name, const vxResult& result) = 0;
    // Plots: drops every plotted function no longer valid; true when none is
    // left (the plot is then removed). Tables: false.
    virtual bool CheckPlot() { return false; }
    virtual void RenameResult(const std::u16string& oldName, const std::u16string& newName) = 0;
    // False when the box's variable is no longer among the engine's (the box
    // is then removed).
    virtual bool UpdateVariables(const SymVariableArray&) { return true; }
};

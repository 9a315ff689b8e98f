// The part an envelope (trace) item shows the document: the variable it
// steps, as text, and the items it traces. Items derive from it beside
// vxItem; the document's equivalence search reaches it by a cast.
#pragma once

#include <string>

#include "document/vxItem.h"

class vxItemTrace {
public:
    virtual ~vxItemTrace() = default;
    // The stepped variable's linear text (15 significant digits).
    virtual std::u16string GetTraceParameterText() const = 0;
    virtual const vxItemWeakList& GetTracedItems() const = 0;
};

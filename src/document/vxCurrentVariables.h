#pragma once

// A stored value keeps its own copies of the figure's variables, with the
// values they had when it was computed. What is written beside a variable
// (the "variable-value" of MathML) must be the value it holds now: this
// gives a copy of the expression that shares no node with the stored value
// and uses the figure's own variables. GUI thread; for writing at once.

#include "symbolic/nodes/SymExpression.h"

class vxDoc;

// The expression itself when it is empty or the figure has no engine.
SymExpression WithCurrentVariables(vxDoc& doc, const SymExpression& expression);

// The procedure text of a vector or point for a computer-algebra system,
// when a component holds an intermediate variable; empty otherwise (and in
// a program without the code generator library), so that the plain list
// text serves.
#pragma once

#include <string>

#include "symbolic/nodes/CodeTextHook.h"

class SymVector;

std::u16string VectorAlgebraProcedureText(CodeTarget target, const SymVector& vector);

// The engine's symbolic context.
#include "engine/symconstruct/SymbolicContext.h"

#include "engine/symconstruct/FigureVariableManager.h"

// Stores the lent manager, which also initialises kept_, and hands it out, null while suspended.
SymbolicContext::SymbolicContext(FigureVariableManager* manager) : manager_(manager) {}

SymbolicVariableManager* SymbolicContext::GetVariableManager() { return manager_; }

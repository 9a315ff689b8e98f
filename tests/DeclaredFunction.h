#pragma once
// A declared function of the figure, name(t) = t, applied to an argument:
// what a value that uses one of the user's functions holds.
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/SymFunction.h"
#include "symbolic/nodes/SymScalar.h"

inline SymScalar ApplyDeclaredFunction(const char16_t* name, const SymScalar& argument)
{
    const SymScalar t = SymScalar::ConstructVariableText(u"t", SCReal(0.0));
    const SymFunction f =
        SymGenericFunction::ConstructNamed(SCName::ConstructText(name), SymFunctionBody::ConstructParts(t, t), true);
    SymScalar e = FunctionApplication::Construct(f, argument);
    e.ReevaluateNumeric();
    return e;
}

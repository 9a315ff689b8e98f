#pragma once
// The step of a free translation: it stays where it is, and its exact vector
// becomes two fresh variables valued at the numeric vector.
#include "engine/graph/Construction.h"
#include "engine/graph/EngineServices.h"

class SymNullTranslationConstruction : public null_construction, public SymConstruction {
public:
    SymNullTranslationConstruction(SolvingContext* context, gobject* translation)
        : null_construction(translation), SymConstruction(context)
    {
    }
    void Compute() override;
};

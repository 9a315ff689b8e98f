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

// The step of a free rotation or dilation: it stays where it is, and its
// exact centre becomes two fresh variables valued at the numeric centre (the
// centre point, placed after it, reads them).
class SymNullCentralTransformConstruction : public null_construction, public SymConstruction {
public:
    SymNullCentralTransformConstruction(SolvingContext* context, gobject* transformation)
        : null_construction(transformation), SymConstruction(context)
    {
    }
    void Compute() override;
};

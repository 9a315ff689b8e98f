#pragma once
// The steps of free transformations: each stays where it is, and its exact
// defining values become fresh variables valued at the numeric ones.

// A free translation: two fresh variables for its vector.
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

// A free rotation or dilation: two fresh variables for its centre (the
// centre point, placed after it, reads them).
class SymNullCentralTransformConstruction : public null_construction, public SymConstruction {
public:
    SymNullCentralTransformConstruction(SolvingContext* context, gobject* transformation)
        : null_construction(transformation), SymConstruction(context)
    {
    }
    void Compute() override;
};

// A free reflection: a fresh angle and offset for its mirror line. The plan
// may leave a reflection taking one point to another free and place the
// second point as the image of the first; the mirror the reflection was made
// with, or one left from an earlier pass, is then not the drawn one.
class SymNullReflectionConstruction : public null_construction, public SymConstruction {
public:
    SymNullReflectionConstruction(SolvingContext* context, gobject* reflection)
        : null_construction(reflection), SymConstruction(context)
    {
    }
    void Compute() override;
};

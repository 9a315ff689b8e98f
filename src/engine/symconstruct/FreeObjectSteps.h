#pragma once
// The steps of free objects: the planner keeps the object where it stands
// (two degrees of freedom), and the step gives it a symbolic value of fresh
// parameters valued at its numeric shape, so that everything built on it is
// expressed in them.
#include "engine/graph/Construction.h"
#include "engine/graph/EngineServices.h"

// A free point (placed under the manager's gauge rules), or a circle with a
// free centre: fresh centre, and a fresh radius unless its size is given.
class SymNullPointConstruction : public null_construction, public SymConstruction {
public:
    SymNullPointConstruction(SolvingContext* context, gobject* object)
        : null_construction(object), SymConstruction(context)
    {
    }
    void Compute() override;
    void AfterCompute() override;
};

// A free line: a unit normal at a fresh angle and a fresh offset.
class SymNullLineConstruction : public null_construction, public SymConstruction {
public:
    SymNullLineConstruction(SolvingContext* context, gobject* object)
        : null_construction(object), SymConstruction(context)
    {
    }
    void Compute() override;
    void AfterCompute() override;
};

// A free conic: six fresh φ coefficients valued at its drawn conic.
class SymNullConicConstruction : public null_construction, public SymConstruction {
public:
    SymNullConicConstruction(SolvingContext* context, gobject* object)
        : null_construction(object), SymConstruction(context)
    {
    }
    void Compute() override;
    void AfterCompute() override;
};

#pragma once
// Which symbolic step places a point or circle, read from the planner's
// count (open equations) and the kinds of its first open edges. A free
// object gets its free step; the placements whose exact values are derived
// get their symbolic twins; the rest keep their vertex's numeric step.
#include <memory>
#include <new>

#include "engine/graph/Construction.h"
#include "engine/graph/Vertices.h"

class SolvingContext;

bool ChooseCircStep(const gcirc& vertex, SolvingContext* context, std::unique_ptr<construction>* out, bool make);
// Lines, segments and vectors alike.
bool ChooseLineStep(const gline& vertex, SolvingContext* context, std::unique_ptr<construction>* out, bool make);

// A step exists; with make it is created into out. A step that cannot be
// allocated is no step: the answer is false.
template <class Step, class... Args>
bool MakeStep(std::unique_ptr<construction>* out, bool make, Args... args)
{
    if (!make || out == nullptr)
        return true;
    try {
        *out = std::make_unique<Step>(args...);
    } catch (const std::bad_alloc&) {
        out->reset();
        return false;
    }
    return true;
}

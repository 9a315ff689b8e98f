#pragma once
// Which symbolic step places a point or circle, read from the planner's
// count (open equations) and the kinds of its first open edges. A free
// object gets its free step; the placements whose exact values are derived
// get their symbolic twins; the rest keep their vertex's numeric step.
#include <memory>

#include "engine/graph/Construction.h"
#include "engine/graph/Vertices.h"

class SolvingContext;

bool ChooseCircStep(const gcirc& vertex, SolvingContext* context, std::unique_ptr<construction>* out, bool make);
// Lines, segments and vectors alike.
bool ChooseLineStep(const gline& vertex, SolvingContext* context, std::unique_ptr<construction>* out, bool make);

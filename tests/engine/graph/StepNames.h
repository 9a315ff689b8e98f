#pragma once
// Which step a vertex chooses, by class name, with the planner's open
// equations summed as a new plan starts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/graph/ConstraintEngine.h"

inline void ResetPlanStates(constraint_engine& g)
{
    for (const SCGObject& o : g.objects.Items())
        o->ResetPlanState();
}

// The chosen step's class name ("none" when there is none); asking without
// making must give the same answer.
inline std::string StepName(const gobject* v)
{
    std::unique_ptr<construction> step;
    if (!v->GetConstruction(&step, true))
        return "none";
    EXPECT_TRUE(v->GetConstruction(nullptr, false));
    return step ? typeid(*step).name() : "null";
}

template <class T>
std::string StepClassName()
{
    return typeid(T).name();
}

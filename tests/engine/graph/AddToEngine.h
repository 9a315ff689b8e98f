#pragma once
// Adding a new object to an engine in a test: the object must be accepted.
#include <gtest/gtest.h>

#include <utility>

#include "engine/graph/ConstraintEngine.h"

template <class T, class... A>
T* Add(constraint_engine& g, A&&... a)
{
    T* o = new T(std::forward<A>(a)...);
    EXPECT_TRUE(g.AddObject(o));
    return o;
}

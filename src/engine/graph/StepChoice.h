#pragma once
// What the construction choices of the vertices share: making the chosen
// step (or only answering that one exists) and reading the ends of edges.
#include <memory>
#include <new>

#include "engine/graph/Construction.h"

namespace step_choice {

// A step exists; with make it is created into out. A step that cannot be
// allocated is no step: the answer is false.
template <class Step, class... Args>
bool Make(std::unique_ptr<construction>* out, bool make, Args... args)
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

// The steps take their inputs as mutable handles.
inline gobject* G(const gobject* g) { return const_cast<gobject*>(g); }

inline gobject* OtherEnd(const gobject* e, const gobject* v) { return static_cast<const edge*>(e)->GetOtherEnd(v); }

// The first open edges of a vertex (up to three), how many it has in all,
// and the construction kind codes of those read (-1 past them).
struct OpenEdgeKinds {
    OpenEdgeKinds(const gobject& v, int max) : n(v.OpenEdges(e, max))
    {
        for (int i = 0; i < max && i < n; ++i)
            code[i] = e[i]->GetConstructionKindCode();
    }
    const gobject* e[3] = {nullptr, nullptr, nullptr};
    int n;
    int code[3] = {-1, -1, -1};
};

}  // namespace step_choice

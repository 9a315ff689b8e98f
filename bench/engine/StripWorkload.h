#pragma once
// What the strip benchmarks share: the LCG of the comparison workloads and
// one mouse move as the facade makes it.
#include <cstdint>

#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/Vertices.h"

struct Lcg {
    std::uint64_t s;
    explicit Lcg(std::uint64_t seed) : s(seed) {}
    unsigned Out()
    {
        s = (1103515245u * s + 12345u) % 2147483648u;
        return static_cast<unsigned>(s >> 16);
    }
    double Unif() { return Out() / 32768.0; }
};

// A trial with the dragged point re-inserted as held, evaluation, revert,
// and the re-plan and evaluation of the figure as it is.
inline bool MouseMove(constraint_engine& g, gpoint* dragged, const s_vector& to)
{
    g.BeginTrial();
    dragged->SetPoint(to);
    g.ReinsertAsHeld(dragged);
    g.Update();
    g.RevertTrial();
    g.graph_changed = 1;
    return g.Update() == 0;
}

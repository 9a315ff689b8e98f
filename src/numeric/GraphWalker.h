#pragma once

// The adaptive walker that samples a graph for drawing. The deviation of a
// window's middle sample from the chord is measured in world units against
// limits of half a pixel and 2.5 pixels (scaled by the view's aspect).
// Before a window reaches the target it is inspected for a domain boundary
// (one end undefined) or a pole, each located by bisection; the curve then
// stops at the boundary or breaks on both sides of the pole, one tolerance
// away. A pole is suspected wherever the window turns (chords of opposite
// slope), whatever the step and the view's scale, and confirmed only when
// the rise across a bisected bracket keeps growing down to the tolerance:
// a smooth turn fails within a halving or two. A pole whose samples show no
// turn at all (its rise hidden by a steeper trend at the sampling step) is
// not seen; samples on the pole itself (infinite values) always break.
// A domain boundary is joined from its defined side.
//
// Use: Graph::Draw builds one walker on the stack and repeats Walk() and
// EmitWindow() until Walk returns false. The graph is not owned.

#include "numeric/GraphDrawTarget.h"
#include "numeric/SCFunction.h"
#include "numeric/SCReal.h"
#include "numeric/VariableStepWalker.h"
#include "numeric/s_region.h"

// One inspection of a window: the coordinate function probed and the width
// to which a special point is located.
struct WindowProbe {
    SCFunction* function = nullptr;
    SCReal tolerance;
};

// Relative size below which a turn of three samples counts as rounding
// noise rather than a bend (a few hundred units in the last place).
inline constexpr double kRoundingBand = 1e-13;

class GraphWalker : public VariableStepWalker {
public:
    // Kinds of special point a window may hold.
    static constexpr int kNone = 0;
    static constexpr int kAsymptote = 1;
    static constexpr int kDomainBoundary = 2;

    // tolerance: half a pixel in world units. The view region and the
    // resolution are read from the target once, here.
    GraphWalker(Graph* graph, SCReal start, SCReal end, SCReal step, SCReal tolerance,
                const GraphDrawTarget& target);

    // Hands the current window to the target.
    void EmitWindow(GraphDrawTarget& target);

    void SetMinStep(SCReal s) { minStep = s; }
    SCReal GetCoarsenLimit() const { return coarsenLimit; }
    SCReal GetRefineLimit() const { return refineLimit; }

protected:
    int Examine() override;
    void CopySample(int from, int to) override;
    void SetSample(int i, SCReal tValue) override;
    void SaveState() override;
    void RestoreState() override;

private:
    struct Sample {
        SCReal t, x, y;
    };

    Sample SampleAt(int i) const { return {t[i], x[i], y[i]}; }
    Sample PointAt(SCReal tValue);
    bool IsDefinedSample(int i) const;
    int CountDefinedSamples() const;

    int DetectSpecialPoint(SCReal& ts);
    int ClassifyWindow(const WindowProbe& probe, const SCReal v[3], SCReal& ts);
    bool LocateDomainBoundary(const WindowProbe& probe, const SCReal v[3], SCReal& ts);
    static bool AsymptoteCandidate(const SCReal v[3]);
    bool LocateTwoSidedPole(const WindowProbe& probe, const SCReal v[3], SCReal& ts);
    void HandleSpecialPoint(GraphDrawTarget& target, SCReal ts, int kind);
    void EmitSegment(GraphDrawTarget& target, Sample a, Sample b);

    Graph* graph;
    SCGraphX xFunction;
    SCGraphY yFunction;
    int isParametric;
    SCReal probeTolerance;
    SCReal tolerance;
    s_region view;
    SCReal coarsenLimit;
    SCReal refineLimit;
    SCReal x[3], y[3];
    SCReal savedX[3], savedY[3];
};

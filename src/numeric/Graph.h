#pragma once

// A curve given pointwise by two coordinate functions of one parameter,
// t -> (X(t), Y(t)): the graph of a function y = f(x) (the parameter is x),
// a parametric curve or locus, or a curve offset sideways from another.
// Draw turns it into straight segments that look smooth at the target's
// resolution, break at poles and domain edges, and are clipped to the
// target's view (see GraphWalker.h).
//
// A graph owns its functions (and an offset graph its inner graph). Drawing
// and extents evaluate the functions, which write evaluation state, so one
// graph is used by one thread at a time.

#include <cstdint>
#include <memory>

#include "numeric/GraphDrawTarget.h"
#include "numeric/SCFunction.h"
#include "numeric/SCReal.h"
#include "numeric/s_region.h"
#include "numeric/s_vector.h"

class Graph {
public:
    virtual ~Graph() = default;

    virtual SCReal X(SCReal t);
    virtual SCReal Y(SCReal t);
    virtual SCRealPair GetYRange() const;
    virtual SCRealPair GetXRange() const;
    // The x range for graphs of functions of x.
    virtual SCRealPair GetParameterRange() const;
    virtual bool IsFunctionOfX() const;
    // The box the curve occupies: each extent sampled at 41 parameter values
    // and cut to [-100000, 100000]; an extent narrower than 2e-7 is widened
    // by 1e-7 on both sides.
    virtual void ComputeExtent(SCRealPair& xExtent, SCRealPair& yExtent);
    virtual void PadYRange(SCRealPair& range) const;
    // Widens the range by 30 % about its centre.
    virtual void PadXRange(SCRealPair& range) const;
    // Sets the x range (the parameter range of parametric graphs).
    virtual void SetDomain(SCRealPair range);
    // Samples the curve into the target; nothing when the target's
    // resolution is below 1e-8 in size.
    virtual void Draw(GraphDrawTarget& target);
    // Ranges from the view, then UpdateDomain, then Draw.
    virtual void FitAndDraw(GraphDrawTarget& target);
    virtual std::unique_ptr<Graph> Clone() const = 0;
    // Shrinks the x range of a function of x to where it is defined.
    virtual void UpdateDomain();

    // Copies the ranges, step and the owner's fields from another graph.
    void CopySettings(const Graph& other);
    // Both ranges become those of the target's view region.
    void FitRangesToView(const GraphDrawTarget& target);
    // (X(t + h), Y(t + h)) - (X(t), Y(t)) with h a thousandth of the
    // parameter range; not divided by h.
    s_vector Tangent(SCReal t);

    // The initial walking step and the target resolution of the last Draw.
    SCReal GetStep() const { return step; }
    SCReal GetDrawResolution() const { return resolution; }

    // Carried for the graph's owner, initialised and copied only.
    std::uint16_t flags = 0x0001;
    SCReal extraA;
    SCReal extraB;
    s_point anchor;
    SCReal extraC;

protected:
    Graph() = default;
    Graph(const Graph&) = default;
    Graph& operator=(const Graph&) = default;

    SCRealPair xRange{SCReal(-10.0), SCReal(10.0)};
    SCRealPair yRange{SCReal(-10.0), SCReal(10.0)};
    SCReal step{0.001};
    SCReal resolution;
};

// y = function(x); the parameter is x.
class SimpleGraph : public Graph {
public:
    explicit SimpleGraph(std::unique_ptr<SCFunction> function);

    SCReal Y(SCReal t) override;
    // x extent: the x range; y extent sampled over it.
    void ComputeExtent(SCRealPair& xExtent, SCRealPair& yExtent) override;
    void PadYRange(SCRealPair& range) const override;
    std::unique_ptr<Graph> Clone() const override;
    // The x range shrinks to the stretch on which the function is defined.
    void UpdateDomain() override;

private:
    std::unique_ptr<SCFunction> function;
};

// (xFunction(t), yFunction(t)) over its own parameter range.
class ParametricGraph : public Graph {
public:
    static constexpr std::uint16_t kParametricFlag = 0x0010;

    ParametricGraph(std::unique_ptr<SCFunction> xFunction, std::unique_ptr<SCFunction> yFunction,
                    SCRealPair parameterRange);

    SCReal X(SCReal t) override;
    SCReal Y(SCReal t) override;
    SCRealPair GetParameterRange() const override;
    bool IsFunctionOfX() const override;
    // Both extents sampled over the parameter range, with no widening.
    void ComputeExtent(SCRealPair& xExtent, SCRealPair& yExtent) override;
    void SetDomain(SCRealPair range) override;
    // Same functions (cloned) and parameter range; the settings are not copied.
    std::unique_ptr<Graph> Clone() const override;

protected:
    std::unique_ptr<SCFunction> yFunction;
    std::unique_ptr<SCFunction> xFunction;
    SCRealPair parameterRange;
};

// A function graph handed over as a parametric curve: its parameter range
// is cut to the x range.
class FunctionAsParametricGraph : public ParametricGraph {
public:
    using ParametricGraph::ParametricGraph;

    SCRealPair GetParameterRange() const override;
    std::unique_ptr<Graph> Clone() const override;
};

// The inner curve moved sideways by a signed distance: positive offsets lie
// to the right of the direction of travel.
class OffsetGraph : public Graph {
public:
    OffsetGraph(std::unique_ptr<Graph> inner, SCReal offset);

    SCReal X(SCReal t) override;
    SCReal Y(SCReal t) override;
    SCRealPair GetParameterRange() const override;
    void ComputeExtent(SCRealPair& xExtent, SCRealPair& yExtent) override;
    std::unique_ptr<Graph> Clone() const override;
    // The inner graph's, whose x range then becomes this one's.
    void UpdateDomain() override;

    // The inner point at t plus offset times the right-hand unit normal of
    // the inner tangent; the last point is cached.
    s_point OffsetPoint(SCReal t);

private:
    std::unique_ptr<Graph> inner;
    SCReal offset;
    s_point cachedPoint;
    SCReal cachedT;
};

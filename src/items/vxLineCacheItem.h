// The base of the items drawn as sampled curves (function graphs, parametric
// and polar curves, loci, arcs): the item builds a numeric graph of its curve
// on request, the image samples it into a collecting draw target and hands
// the pieces back to keep (the line cache) until the next numeric update.
//
// The ranges a view uses for curves without a domain of their own are passed
// in by that view (vxCurveViewRanges), so two views sample one curve each over
// their own ranges. GUI thread only.
#pragma once

#include <memory>
#include <vector>

#include "document/vxEngineCacheItem.h"
#include "document/vxItem.h"
#include "numeric/Graph.h"
#include "numeric/GraphDrawTarget.h"
#include "symbolic/nodes/SymScalar.h"

// One sampled piece of a curve: its two end points (world coordinates) and
// the curve parameter at each.
struct vxLineCachePiece {
    s_point from;
    s_point to;
    SCReal tFrom;
    SCReal tTo;
};
using vxLineCache = std::vector<vxLineCachePiece>;

// The default parameter ranges of one view for curves without a domain: the
// visible one and a further one (a wider region of the view). Both (0, 0)
// until the view sets them.
struct vxCurveViewRanges {
    SCRealPair visible{SCReal(0.0), SCReal(0.0)};
    SCRealPair further{SCReal(0.0), SCReal(0.0)};
};

// A draw target that keeps every piece it is given, over a view region at a
// resolution; the image's target derives from it and draws as well.
class vxLineCacheCollector : public GraphDrawTarget {
public:
    vxLineCacheCollector(const s_region& region, SCReal resolution) : region_(region), resolution_(resolution) {}
    void AddSegment(const s_point& from, const s_point& to, SCReal tFrom, SCReal tTo) override
    {
        pieces.push_back({from, to, tFrom, tTo});
    }
    SCReal GetResolution() const override { return resolution_; }
    s_region GetViewRegion() const override { return region_; }

    vxLineCache pieces;

private:
    s_region region_;
    SCReal resolution_;
};

class vxLineCacheItem : public vxItem, public vxEngineCacheItem {
public:
    // The curve as a graph, owned by the caller; none when it has no curve.
    virtual std::unique_ptr<Graph> CreateGraph(const vxCurveViewRanges& view) = 0;
    // The same curve with one of the figure's variables at another value,
    // the variable itself unchanged; none here.
    virtual std::unique_ptr<Graph> CreateGraphForValue(const vxCurveViewRanges& view, const SymScalar& variable,
                                                       SCReal value);

    void SetLineCache(const vxLineCache& pieces);
    bool IsLineCacheValid() const noexcept { return cacheValid_; }
    // The pieces stay until the next SetLineCache.
    void InvalidateLineCache() noexcept { cacheValid_ = false; }
    void GetLineCache(vxLineCache& out) const { out = cache_; }
    const vxLineCache& LineCache() const noexcept { return cache_; }

    // The document's numeric update drops the sampled curve.
    void InvalidateCurveCache() override { InvalidateLineCache(); }

    // A valid cache without a piece (the curve is entirely out of view)
    // hides the item; otherwise the base rule.
    bool IsVisible(const std::shared_ptr<ItemLookup>& lookup, bool showHidden) const override;

    // Builds the graph, samples it into the collector and keeps the pieces;
    // false (cache untouched) when there is no graph.
    bool RefreshLineCache(const vxCurveViewRanges& view, vxLineCacheCollector& collector);

private:
    vxLineCache cache_;
    bool cacheValid_ = false;
};

// A fresh curve parameter "T" for the graphs the items build: a node of its
// own, so sampling never writes a value into a variable of the figure.
SymScalar NewCurveParameter();
// The expression with the variable replaced by the number (a named value),
// as a scalar again; the expression unchanged when the variable is no
// variable node.
SymScalar WithVariableAt(const SymScalar& expression, const SymScalar& variable, SCReal value);
// Whether the handle holds a single variable node.
bool IsVariableNode(const SymScalar& expression);

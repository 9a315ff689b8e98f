#pragma once

// The interface through which sampled curves leave the numeric layer: the
// drawing layer's line caches and the plots implement it.

#include "numeric/SCReal.h"
#include "numeric/s_region.h"
#include "numeric/s_vector.h"

class GraphDrawTarget {
public:
    virtual ~GraphDrawTarget() = default;

    // One visible, already clipped segment of the curve, with the parameter
    // values of its unclipped ends.
    virtual void AddSegment(const s_point& from, const s_point& to, SCReal tFrom, SCReal tTo) = 0;
    // The world length of one device pixel along x.
    virtual SCReal GetResolution() const = 0;
    // The visible world rectangle.
    virtual s_region GetViewRegion() const = 0;

protected:
    GraphDrawTarget() = default;
    GraphDrawTarget(const GraphDrawTarget&) = default;
    GraphDrawTarget& operator=(const GraphDrawTarget&) = default;
};

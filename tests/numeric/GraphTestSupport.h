#pragma once

// A drawing target that records the segments it receives, for the graph
// tests and the sampling benchmark.

#include "numeric/GraphDrawTarget.h"
#include "numeric/SCReal.h"
#include "numeric/s_region.h"
#include "numeric/s_vector.h"

#include <vector>

struct RecordedSegment {
    double x0, y0, x1, y1;
    double t0, t1;
};

class RecordingTarget : public GraphDrawTarget {
public:
    // view: world rectangle; pixels: device width of the view.
    RecordingTarget(double xmin, double ymin, double xmax, double ymax, double pixels)
        : view(s_region::ConstructFromBounds(SCReal(xmin), SCReal(ymin), SCReal(xmax), SCReal(ymax))),
          resolution((xmax - xmin) / pixels)
    {
    }

    void AddSegment(const s_point& from, const s_point& to, SCReal tFrom, SCReal tTo) override
    {
        segments.push_back({from.x.value, from.y.value, to.x.value, to.y.value, tFrom.value, tTo.value});
    }
    SCReal GetResolution() const override { return resolution; }
    s_region GetViewRegion() const override { return view; }

    s_region view;
    SCReal resolution;
    std::vector<RecordedSegment> segments;
};

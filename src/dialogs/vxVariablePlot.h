// The curve of one measurement against one figure variable, a layer of the
// plot windows: y is the measurement's value with the variable at x. The
// layer keeps the measurement's expression and the variable's node inside
// it, estimates its bounding box (the domain across, the padded value range
// up), samples the curve at the view's resolution on every drawing, keeps
// the drawn segments for tracing and labels the curve with its name.
// GUI thread only: evaluation writes the expression's cached values.
#pragma once

#include <string>
#include <vector>

#include "dialogs/mpWindow.h"
#include "document/vxResult.h"
#include "items/vxLineCacheItem.h"
#include "numeric/GraphDrawTarget.h"
#include "numeric/SCReal.h"
#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/SymScalarFunctional.h"

// A range of values padded for showing: one unit either way when narrower
// than 1e-8, else 5 % of its width either way.
void WidenRange(SCReal& minimum, SCReal& maximum);

// The sampled curve for one drawing: keeps the segments whose ends are all
// bounded finite (magnitude at most 1e7), so undefined, infinite and huge
// values leave gaps.
class vxPlotTarget : public GraphDrawTarget {
public:
    vxPlotTarget(wxDC* dc, const wxRect& rect, double centreX, double centreY, double scaleX, double scaleY);

    void AddSegment(const s_point& from, const s_point& to, SCReal tFrom, SCReal tTo) override;
    // 1 / scaleX.
    SCReal GetResolution() const override;
    s_region GetViewRegion() const override { return region_; }

    const vxLineCache& GetSegments() const { return segments_; }

private:
    wxDC* dc_;  // not owned, not used
    SCReal scaleX_;
    s_region region_;
    vxLineCache segments_;
};

// Finds the variable node of a name in an expression.
class GetNamedVariableFunctional : public SymScalarFunctional {
public:
    explicit GetNamedVariableFunctional(std::u16string name) : name_(std::move(name)) {}
    void Visit(SymScalar& h) override;
    void Apply(SymScalar& h) override;

    bool found = false;
    SymScalar result;

private:
    std::u16string name_;
};

class vxVariablePlot : public mpLayer {
public:
    vxVariablePlot() = default;
    vxVariablePlot(const std::u16string& variable, const vxResult& measurement, double start, double end,
                   int labelPlacement);
    vxVariablePlot(const vxVariablePlot&) = default;
    vxVariablePlot& operator=(const vxVariablePlot&) = default;

    void Setup(const std::u16string& variable, const vxResult& measurement, double start, double end,
               int labelPlacement);
    void SetVariable(const std::u16string& variable, const vxResult& measurement);
    // The measurement's first value (radian form) when it is a scalar, with
    // the variable node found in it by name.
    void LoadMeasurement(const vxResult& measurement);
    void ReloadIfNamed(const vxResult& measurement);
    void RenameIfNamed(const std::u16string& oldName, const std::u16string& newName);
    SCReal EvaluateAt(double x);
    // The nearest point of the segments drawn last; false when none were.
    // Distances count x and y in the given units per world unit (a
    // window's pixel scales), so that "nearest" is what the user sees.
    bool NearestPoint(const s_point& p, s_point& nearest, double scaleX = 1, double scaleY = 1) const;
    static bool FindNamedVariable(SymScalar& expression, const std::u16string& name, SymScalar& node);

    bool HasBoundingBox() const override { return true; }
    double GetMinX() const override { return minX_; }
    double GetMaxX() const override { return maxX_; }
    double GetMinY() const override { return minY_; }
    double GetMaxY() const override { return maxY_; }
    void PlotInView(wxDC& dc, const wxRect& rect, double centreX, double centreY, double scaleX, double scaleY,
                    unsigned char alpha) override;
    // The curve sampled for the view into the curve cache, drawing nothing.
    const vxLineCache& Sample(const wxRect& rect, double centreX, double centreY, double scaleX, double scaleY);
    // The curve cache as sampled last, drawn for the view with the label.
    void DrawSampled(wxDC& dc, const wxRect& rect, double centreX, double centreY, double scaleX, double scaleY,
                     unsigned char alpha);
    // Only into a plot window (vxPlotWindow), for its view.
    void Plot(wxDC& dc, mpWindow& window) override;

    const vxResult& GetMeasurement() const { return measurement_; }
    const SymScalar& GetExpression() const { return expression_; }
    SymScalar& GetExpression() { return expression_; }
    const vxLineCache& GetCurveCache() const { return cache_; }
    // Evaluations of the measurement since the layer was made (set-up,
    // sampling and label search), for the tests and benchmarks of cost.
    long GetEvaluationCount() const { return evaluations_; }

private:
    void EstimateValueRange();
    // Pieces longer than a few pixels of the view cut at points of the curve.
    void RefinePieces(const mpView& view, const s_region& region);
    void DrawPolylines(wxDC& dc, const mpView& view) const;
    void DrawCurveLabel(wxDC& dc, const mpView& view);

    vxResult measurement_;
    std::u16string variable_;
    SymScalar variableNode_;
    SymScalar expression_ = SymScalar::ConstructInt(0);
    double minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
    vxLineCache cache_;
    int labelPlacement_ = 0;
    long evaluations_ = 0;
};

// A plot of results against a variable of the figure, kept on the drawing as
// a box. The plot itself is a window of the plot dialogs; the box holds it
// through vxPlot, the least the box needs of it, which those windows
// implement and register with SetMaker. The box forwards the document's
// result changes, renames and removals to the plot and has it drawn into the
// figure at the view's scale. GUI thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/geometry.h>

#include "document/vxDisplayProperties.h"
#include "document/vxResult.h"
#include "document/vxResultBox.h"
#include "items/vxResizeableBox.h"
#include "items/vxVisualOutputData.h"
#include "symbolic/nodes/SymVariableArray.h"

class wxDC;

// What a plot shows (the entries and the variable, from the base), the
// domain of the variable, the view of the plot box (centre panX, panY and
// the scales in pixels per unit; the region boundary*, width 0 until the
// plot is fitted) and the style. Shared by the box, its plot window and the
// dialogs that edit it.
struct vxPlotData : vxVisualOutputData {
    double minimum = 0, maximum = 10;
    double panX = 0, panY = 0;
    double scaleX = 1, scaleY = 1;
    double boundaryX = 0, boundaryY = 0, boundaryWidth = 0, boundaryHeight = 0;
    vxPlotProperties style;

    vxPlotData() { vxPlotData::Reset(); }

    // No entries, scales 1, centre and region 0, domain 0 to 10, and the
    // configured default plot style.
    void Reset() override;
    // The region, and the scales and centre that show it at w by h pixels;
    // a region of zero width or height keeps the scales and centre.
    void SetViewRegion(const wxRect2DDouble& region, int w, int h);
    // The region that w by h pixels show about the centre.
    wxRect2DDouble GetViewRegion(int w, int h) const;
    bool HasViewRegion() const { return boundaryWidth != 0; }
    // The style's title, else "Plot of d1, d2 vs t" (or "Plot of t").
    std::u16string GetDisplayTitle() const;
};

class vxPlot {
public:
    using Maker = std::function<std::shared_ptr<vxPlot>(const std::shared_ptr<vxPlotData>& data, const wxSize& size)>;

    virtual ~vxPlot() = default;
    // Whether any variable-plot layer samples one of the variables.
    virtual bool UsesVariables(const SymVariableArray& variables) const = 0;
    // Those layers computed again with the variables.
    virtual void UpdateVariables(const SymVariableArray& variables) = 0;
    // The data's result of the same name replaced; the layers take it.
    virtual void UpdateResult(const vxResult& result) = 0;
    // The results examined against the variable; true when no valid
    // plotted function is left.
    virtual bool CheckResults() = 0;
    virtual void RenameResult(const std::u16string& oldName, const std::u16string& newName) = 0;
    virtual void RemoveResult(const vxResult& result) = 0;
    virtual std::shared_ptr<vxPlotData> GetPlotData() const = 0;
    // The layers are built again from the data.
    virtual void SetPlotData(const std::shared_ptr<vxPlotData>& data) = 0;
    // Into area of the device context, fonts scaled by fontScale.
    virtual void Draw(wxDC& dc, const wxRect& area, double fontScale) = 0;

    // The plot windows' maker; without one, boxes keep their data and draw
    // nothing.
    static void SetMaker(Maker maker);
    static std::shared_ptr<vxPlot> Make(const std::shared_ptr<vxPlotData>& data, const wxSize& size);
};

class vxPlotBox : public vxResizeableBox, public vxResultBox {
public:
    vxPlotBox(const wxRect2DDouble& rect, const std::shared_ptr<vxPlotData>& data, const wxSize& windowSize);

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 30; }
    wxString GetTypeName() const override;

    // The document's refresh: every result by its output name, then the
    // check whether a plotted function is left, renames, and the variables
    // (false when the plot's variable is no longer among them).
    void TakeResult(const std::u16string& name, const vxResult& result) override;
    bool CheckPlot() override { return CheckResults(); }
    void RenameResult(const std::u16string& oldName, const std::u16string& newName) override;
    bool UpdateVariables(const SymVariableArray& variables) override;

    bool UsesVariables(const SymVariableArray& variables) const;
    void UpdateResult(const vxResult& result);
    bool CheckResults();
    void RemoveResult(const vxResult& result);
    std::shared_ptr<vxPlotData> GetPlotData() const;
    void SetPlotData(const std::shared_ptr<vxPlotData>& data);
    const std::shared_ptr<vxPlot>& GetPlot() const { return plot_; }

    // Set by the renderer before each draw.
    void SetScale(double scale) { scale_ = scale; }
    double GetScale() const { return scale_; }
    void Draw(wxDC& dc, const wxRect& area);
    // Where the plot was last drawn (device pixels), for its mouse handling.
    void SetPlotArea(const wxRect& area) { plotArea_ = area; }
    const wxRect& GetPlotArea() const { return plotArea_; }

private:
    std::shared_ptr<vxPlot> plot_;
    std::shared_ptr<vxPlotData> data_;  // kept when no plot window is made
    double scale_ = 1.0;
    wxRect plotArea_;
};

// Whether the named variable is among the variables.
bool vxHasVariableNamed(const SymVariableArray& variables, const std::u16string& name);

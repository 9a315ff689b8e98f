// The window that shows one plot: its record's measurements drawn as one
// curve layer each over two axes, with pan, zoom-box and trace modes for the
// plot edit dialog. The figure's plot box keeps one inside a hidden frame
// (vxPlotFrame) and has it draw its curves into the figure: the window is
// the box's vxPlot. The frame rectangle is the part of the plot the box
// shows; it stays at its place on the screen while the user pans and zooms.
//
// Ownership: the record is shared with the box or the dialog; the window
// owns its layers and its mode. GUI thread only.
#pragma once

#include <memory>

#include <wx/cursor.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/geometry.h>

#include "dialogs/mpWindow.h"
#include "items/vxPlotBox.h"

class vxVariablePlot;

// Queued on the plot window once a zoom box was applied (id -1).
wxDECLARE_EVENT(PlotZoomBoxDoneEvent, wxCommandEvent);
// Queued on the plot window in trace mode; its string is the traced point
// as "(%f, %f)".
wxDECLARE_EVENT(PlotTraceTextEvent, wxCommandEvent);

class vxPlotWindow : public mpWindow, public vxPlot {
public:
    // Receives the window's mouse events before its parent does.
    class PlotMode {
    public:
        explicit PlotMode(vxPlotWindow* window) : window_(window) {}
        virtual ~PlotMode() = default;
        virtual void OnMouseEvent(wxMouseEvent&) {}
        virtual void DrawBeforeLayers(wxDC&) {}
        virtual void DrawAfterLayers(wxDC&) {}
        virtual wxCursor GetCursor() const { return *wxSTANDARD_CURSOR; }

    protected:
        vxPlotWindow* window_;  // owns the mode
    };

    vxPlotWindow() = default;
    vxPlotWindow(wxWindow* parent, const std::shared_ptr<vxPlotData>& data, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0);

    // ---- the box's plot ----
    bool UsesVariables(const SymVariableArray& variables) const override;
    void UpdateVariables(const SymVariableArray& variables) override;
    void UpdateResult(const vxResult& result) override { RefreshMeasurement(result); }
    bool CheckResults() override;
    void RenameResult(const std::u16string& oldName, const std::u16string& newName) override
    {
        RenameMeasurement(oldName, newName);
    }
    void RemoveResult(const vxResult& result) override { RemoveMeasurement(result); }
    std::shared_ptr<vxPlotData> GetPlotData() const override { return data_; }
    void SetPlotData(const std::shared_ptr<vxPlotData>& data) override;
    // The record's view region (the curves' union while unfitted) fills
    // the area; fonts are scaled by fontScale.
    void Draw(wxDC& dc, const wxRect& area, double fontScale) override;

    // ---- the plot window ----
    void RebuildLayers();
    void SetPanMode();
    void SetZoomBoxMode();
    void SetTraceMode();
    const std::shared_ptr<PlotMode>& GetMode() const { return mode_; }
    void ApplyModeCursor();
    wxRealPoint PixelToWorld(const wxPoint& pixel) const;
    wxPoint WorldToPixel(const wxRealPoint& world) const;
    // The box's centre comes to the window's centre and the box is scaled
    // to fill the frame; without a frame the view only recentres.
    void ZoomToRect(const wxRect& pixels);
    // The nearest cached curve point within the search rectangle, over all
    // measurement layers; the layer hit is copied into layer.
    bool FindNearestCurvePoint(const wxRealPoint& p, const wxRect2DDouble& search, wxRealPoint& nearest,
                               vxVariablePlot& layer) const;
    // Every layer for the window's view into rect, fonts scaled.
    void DrawLayersInto(wxDC& dc, const wxRect& rect, double fontFactor, unsigned char alpha);
    void AssignVariableValues(const SymVariableArray& variables);
    void RefreshMeasurement(const vxResult& result);
    void RenameMeasurement(const std::u16string& oldName, const std::u16string& newName);
    // Entries whose value is not a scalar containing the plot's variable
    // go; true when none is left.
    bool DropMeasurementsWithoutVariable();
    bool UsesAnyVariable(const SymVariableArray& variables) const;
    void RemoveMeasurement(const vxResult& result);

    // The part of the plot the box shows (world); width 0: no frame.
    void SetFrameRect(const wxRect2DDouble& frame);
    const wxRect2DDouble& GetFrameRect() const { return frame_; }
    const wxRect& GetFramePixels() const { return framePixels_; }

protected:
    void OnPaint(wxPaintEvent& event) override;
    void OnSize(wxSizeEvent& event) override;

private:
    void OnMouse(wxMouseEvent& event);
    void DrawFrame(wxDC& dc);
    void DrawLayersFor(wxDC& dc, const wxRect& rect, const mpView& view, double fontFactor, unsigned char alpha);

    std::shared_ptr<vxPlotData> data_;
    std::shared_ptr<PlotMode> mode_;
    wxRect2DDouble frame_{0, 0, 0, 0};
    wxRect framePixels_{0, 0, 0, 0};

    wxDECLARE_DYNAMIC_CLASS(vxPlotWindow);
    wxDECLARE_EVENT_TABLE();
};

// A drag with the left button pans the plot.
class vxPlotPanMode : public vxPlotWindow::PlotMode {
public:
    using PlotMode::PlotMode;
    void OnMouseEvent(wxMouseEvent& event) override;
    wxCursor GetCursor() const override;

private:
    wxPoint last_;
    bool dragging_ = false;
};

// A rectangle dragged with the left button is zoomed to fill the frame.
class vxPlotZoomBoxMode : public vxPlotWindow::PlotMode {
public:
    using PlotMode::PlotMode;
    void OnMouseEvent(wxMouseEvent& event) override;
    void DrawAfterLayers(wxDC& dc) override;
    wxCursor GetCursor() const override;

private:
    wxPoint start_, end_, latest_;
    bool dragging_ = false;
};

// A marker follows the pointer and snaps to the nearest curve within 6
// pixels, which is then drawn with a halo; the traced point is reported.
class vxPlotTraceMode : public vxPlotWindow::PlotMode {
public:
    explicit vxPlotTraceMode(vxPlotWindow* window);
    void OnMouseEvent(wxMouseEvent& event) override;
    void DrawBeforeLayers(wxDC& dc) override;
    void DrawAfterLayers(wxDC& dc) override;
    wxCursor GetCursor() const override { return wxCursor(wxCURSOR_CROSS); }

    bool IsMarkerShown() const { return shown_; }
    bool IsSnapped() const { return snapped_; }
    const wxPoint& GetMarker() const { return marker_; }

private:
    wxPoint marker_;
    bool shown_ = false;
    bool snapped_ = false;
    std::unique_ptr<vxVariablePlot> traced_;
};

// The hidden top-level frame that holds a plot box's window.
class vxPlotFrame : public wxFrame {
public:
    vxPlotFrame(wxWindowID id, const wxPoint& pos, const wxSize& size, const std::shared_ptr<vxPlotData>& data);
    vxPlotWindow* GetPlot() const { return plot_; }

private:
    vxPlotWindow* plot_;  // a child of the frame
};

// The maker the plot boxes use: a hidden frame of the size with its window.
std::shared_ptr<vxPlot> vxMakePlotWindow(const std::shared_ptr<vxPlotData>& data, const wxSize& size);

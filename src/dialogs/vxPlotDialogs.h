// The plot dialogs: choosing what a plot shows (its variable, measurements
// and domain), its style and bounds in a property grid, and the resizable
// window in which a plot box is zoomed, panned and traced at a larger size.
// Each is made for one modal run by its caller. The dialogs edit the plot
// record they are handed; callers that must be able to cancel hand them a
// copy. GUI thread only.
#pragma once

#include <memory>

#include <wx/propgrid/propgrid.h>

#include "dialogs/vxOutputSetupDialog.h"
#include "items/vxPlotBox.h"
#include "toolkit/wxDialogEx.h"
#include "view/modes/vxBoxDialogs.h"

class wxMenu;
class wxTextCtrl;
class vxDoc;
class vxPlotWindow;

// Chooses the variable, the measurements and the domain of a plot.
class vxPlotSetupDialog : public vxOutputSetupDialog, public vxPlotDialog {
public:
    // No window exists until Create.
    vxPlotSetupDialog(vxDoc* doc, wxWindow* parent, const wxString& caption);

    // Loads "EDIT_PLOT_DIALOG", finds its controls and fills them for the
    // first variable; false without a document, the resource or a control.
    bool Create();
    // Modal; on OK the choices go into the record (ApplyTo's answer).
    bool ShowForNew(const std::shared_ptr<vxPlotData>& data);
    // As ShowForNew, starting from the record, with the variable fixed.
    bool ShowForEdit(const std::shared_ptr<vxPlotData>& data);
    bool Run(const std::shared_ptr<vxPlotData>& data) override { return ShowForNew(data); }

    // OK's check: a variable, a measurement and a numeric domain; an end
    // below the start is exchanged with it.
    bool Validate() override;
    void InitialiseFrom(const vxPlotData& data);
    // The variable and domain, and (when any is selected) the selected
    // measurements as the entries with the view region cleared so that the
    // plot is fitted again; true when an entry was appended.
    bool ApplyTo(vxPlotData& data);

private:
    void OnVariableChanged(wxCommandEvent& event);

    wxString caption_;
};

// The style and bounds of one plot in a property grid; OK writes them into
// the record.
class vxPlotPropertiesDialog : public wxDialogEx {
public:
    vxPlotPropertiesDialog(wxWindow* parent, const std::shared_ptr<vxPlotData>& data, const wxString& title);

    // The four bounds are numbers with MinX < MaxX and MinY < MaxY.
    bool Validate() override;
    // Applies the grid to the record when the run ends with OK.
    int ShowModal() override;
    std::shared_ptr<vxPlotData> GetPlotData() const { return data_; }
    wxPropertyGrid* GetGrid() const { return grid_; }
    void ApplyToData();

private:
    void BuildGrid();

    wxPropertyGrid* grid_;
    std::shared_ptr<vxPlotData> data_;
};

// The plot edit window: a live plot window over the record with trace, pan
// and zoom-box modes, zoom commands, the coordinate readout, the context
// menu and the plot's other dialogs. Its rectangle is kept under
// "/Settings" ("PlotEdit.PosX", "PlotEdit.PosY", "PlotEdit.Width",
// "PlotEdit.Height").
class vxPlotEditDialog : public wxDialogEx {
public:
    // region: the plot box's view region (world); boxWidth, boxHeight: its
    // size in pixels on the drawing.
    vxPlotEditDialog(vxDoc* doc, wxWindow* parent, const std::shared_ptr<vxPlotData>& data,
                     const wxRect2DDouble& region, int boxWidth, int boxHeight, wxWindowID id = wxID_ANY,
                     const wxString& title = wxString(), const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxSize(640, 480),
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER,
                     const wxString& name = "dialogBox");
    ~vxPlotEditDialog() override;

    // On OK the window's view goes into the record and its view region is
    // derived again for the box's size.
    int ShowModal() override;
    std::shared_ptr<vxPlotData> GetPlotData() const { return data_; }
    vxPlotWindow* GetPlotWindow() const { return plot_; }
    wxWindow* GetToolBar() const { return toolbar_; }
    wxTextCtrl* GetCoordinateField() const { return coordinates_; }
    wxMenu* GetContextMenu() const { return menu_.get(); }
    // Whether the tool shows pressed.
    bool IsToolPressed(int id) const;

    void SaveViewToData();
    void SetModeTool(int id);
    void RestoreWindowRect();
    void SaveWindowRect();

protected:
    // Pops the context menu up in the plot window (modal until it closes).
    virtual void ShowContextMenu(const wxPoint& at);

private:
    void ShowDataView();
    void OnZoomIn(wxCommandEvent& event);
    void OnZoomOut(wxCommandEvent& event);
    void OnPanMode(wxCommandEvent& event);
    void OnZoomBoxMode(wxCommandEvent& event);
    void OnTraceMode(wxCommandEvent& event);
    void OnEditPlot(wxCommandEvent& event);
    void OnProperties(wxCommandEvent& event);
    void OnPlotMouse(wxMouseEvent& event);
    void OnTraceText(wxCommandEvent& event);
    // Widens the readout field to show the text whole; true when it grew.
    bool FitReadout(const wxString& text);
    void OnZoomBoxDone(wxCommandEvent& event);

    vxPlotWindow* plot_ = nullptr;
    wxWindow* toolbar_ = nullptr;
    wxTextCtrl* coordinates_ = nullptr;
    std::unique_ptr<wxMenu> menu_;
    std::shared_ptr<vxPlotData> data_;
    vxDoc* doc_;
    int boxWidth_, boxHeight_;
};

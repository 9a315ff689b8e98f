/*
 * Shows a plot window in a resizable modal dialog and moves the view between that window and the
 * plot record. Commands arrive as menu events and set the window's mode or scale; mouse, trace and
 * zoom-box events come up from the plot window and drive the context menu, the readout and the
 * return to trace mode. The view starts from the record's stored region and is written back after
 * a zoom command, before a further dialog opens and on OK. That region is reckoned for the plot
 * box's pixel size, not the dialog's.
 */
#include "dialogs/vxPlotDialogs.h"

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "dialogs/vxDialogResources.h"
#include "dialogs/vxOutputSetupDialog.h"
#include "dialogs/vxPlotWindow.h"
#include "toolkit/WxText.h"

namespace {

int Id(const char* name) { return wxXmlResource::GetXRCID(name); }

// The region that the record's scales and centre show at the box's size.
void StoreViewRegion(vxPlotData& data, int width, int height)
{
    const wxRect2DDouble region = data.GetViewRegion(width, height);
    data.boundaryX = region.m_x;
    data.boundaryY = region.m_y;
    data.boundaryWidth = region.m_width;
    data.boundaryHeight = region.m_height;
}

}  // namespace

// A null record is replaced by a new one, so the code below uses data_ without a check. The record
// is shared with the caller, and zoom commands write to it before OK is pressed.
vxPlotEditDialog::vxPlotEditDialog(vxDoc* doc, wxWindow* parent, const std::shared_ptr<vxPlotData>& data,
                                   const wxRect2DDouble& region, int boxWidth, int boxHeight, wxWindowID id,
                                   const wxString& title, const wxPoint& pos, const wxSize& size, long style,
                                   const wxString& name)
    : wxDialogEx(parent, id, title, pos, size, style, name), menu_(std::make_unique<wxMenu>()),
      data_(data ? data : std::make_shared<vxPlotData>()), doc_(doc), boxWidth_(boxWidth), boxHeight_(boxHeight)
{
    toolbar_ = LoadDialogToolBar(this, "PLOT_EDIT_TOOLBAR");
    coordinates_ = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(140, 22),
                                  wxTE_READONLY | wxTE_RIGHT | wxBORDER_NONE, wxDefaultValidator, "text");
    if (toolbar_ != nullptr)
        coordinates_->SetBackgroundColour(toolbar_->GetBackgroundColour());

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    // Without its tool bar the window still works through its context menu.
    if (toolbar_ != nullptr)
        top->Add(toolbar_, 1, wxEXPAND);
    else
        top->AddStretchSpacer(1);
    top->Add(coordinates_, 0, wxTOP | wxRIGHT, 8);
    // Sized at the start for a long reading with six decimals, so that readings up to this width
    // cause no new layout while tracing.
    FitReadout(wxString::Format("(%f, %f)", -88888.888888, -88888.888888));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(top, 0, wxEXPAND);
    plot_ = new vxPlotWindow(this, data_, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE);
    sizer->Add(plot_, 1, wxEXPAND);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 4);
    SetSizer(sizer);

    menu_->Append(Id("PE_TRACE_MODE"), _("Trace"), _("Trace"));
    menu_->Append(Id("PE_PAN_MODE"), _("Pan"), _("Pan"));
    menu_->Append(Id("PE_ZOOM_IN"), _("Zoom in"), _("Zoom in"));
    menu_->Append(Id("PE_ZOOM_OUT"), _("Zoom out"), _("Zoom out"));
    menu_->Append(Id("PE_ZOOM_SELECTION"), _("Zoom box"), _("Zoom box"));
    menu_->AppendSeparator();
    menu_->Append(Id("PE_PROPERTIES"), _("Properties..."), _("Set Graph Properties"));

    Bind(wxEVT_MENU, &vxPlotEditDialog::OnZoomIn, this, Id("PE_ZOOM_IN"));
    Bind(wxEVT_MENU, &vxPlotEditDialog::OnZoomOut, this, Id("PE_ZOOM_OUT"));
    Bind(wxEVT_MENU, &vxPlotEditDialog::OnPanMode, this, Id("PE_PAN_MODE"));
    Bind(wxEVT_MENU, &vxPlotEditDialog::OnZoomBoxMode, this, Id("PE_ZOOM_SELECTION"));
    Bind(wxEVT_MENU, &vxPlotEditDialog::OnTraceMode, this, Id("PE_TRACE_MODE"));
    Bind(wxEVT_MENU, &vxPlotEditDialog::OnEditPlot, this, Id("PE_EDIT_PLOT"));
    Bind(wxEVT_MENU, &vxPlotEditDialog::OnProperties, this, Id("PE_PROPERTIES"));
    // Mouse events do not climb to a parent by themselves; this one arrives because the plot
    // window hands its events on. The two command events below do climb.
    Bind(wxEVT_RIGHT_DOWN, &vxPlotEditDialog::OnPlotMouse, this);
    Bind(PlotTraceTextEvent, &vxPlotEditDialog::OnTraceText, this);
    Bind(PlotZoomBoxDoneEvent, &vxPlotEditDialog::OnZoomBoxDone, this);

    // The handler is called directly so that the pressed tool and the window's mode agree from the
    // start; it needs plot_ to exist and takes the tool from the event's id.
    wxCommandEvent trace(wxEVT_MENU, Id("PE_TRACE_MODE"));
    OnTraceMode(trace);
    plot_->SetFrameRect(region);
    RestoreWindowRect();
    Layout();
    ShowDataView();
}

vxPlotEditDialog::~vxPlotEditDialog()
{
    // The rectangle is kept whichever way the run ended. The plot window is destroyed here, while
    // the record and menu members still exist, and not later by the base class.
    SaveWindowRect();
    plot_->Destroy();
}

void vxPlotEditDialog::RestoreWindowRect() { KeepPlace(::RestoreWindowRect(*this, "PlotEdit")); }

void vxPlotEditDialog::SaveWindowRect() { ::SaveWindowRect(*this, "PlotEdit"); }

void vxPlotEditDialog::ShowDataView()
{
    // The region becomes a scale and centre for the box's size, so a larger dialog shows the box's
    // region at the box's scale, with its surroundings.
    if (data_->HasViewRegion())
        data_->SetViewRegion(wxRect2DDouble(data_->boundaryX, data_->boundaryY, data_->boundaryWidth,
                                            data_->boundaryHeight),
                             boxWidth_, boxHeight_);
    plot_->SetScaleX(data_->scaleX);
    if (data_->scaleY != 0)
        plot_->scaleY = mpClampScale(data_->scaleY);
    plot_->UpdateView();
    // The centre is written after the update for the new scales, so the record's centre stands
    // whatever that update did to the position.
    plot_->posX = data_->panX;
    plot_->posY = data_->panY;
    plot_->UpdateView();
}

int vxPlotEditDialog::ShowModal()
{
    const int result = wxDialogEx::ShowModal();
    if (result == wxID_OK) {
        // StoreViewRegion reads the scales and centre that SaveViewToData has just written, so
        // this order is needed.
        SaveViewToData();
        StoreViewRegion(*data_, boxWidth_, boxHeight_);
    }
    return result;
}

void vxPlotEditDialog::SaveViewToData()
{
    data_->scaleX = plot_->scaleX;
    data_->scaleY = plot_->scaleY;
    data_->panX = plot_->posX;
    data_->panY = plot_->posY;
}

void vxPlotEditDialog::SetModeTool(int id)
{
    for (const char* name : {"PE_PAN_MODE", "PE_TRACE_MODE", "PE_ZOOM_SELECTION"})
        ToggleDialogTool(toolbar_, Id(name), false);
    ToggleDialogTool(toolbar_, id, true);
}

bool vxPlotEditDialog::IsToolPressed(int id) const { return IsDialogToolPressed(toolbar_, id); }

void vxPlotEditDialog::OnZoomIn(wxCommandEvent&)
{
    plot_->ZoomIn();
    // Panning and the zoom box do not save; their result reaches the record at the next
    // SaveViewToData.
    SaveViewToData();
}

void vxPlotEditDialog::OnZoomOut(wxCommandEvent&)
{
    plot_->ZoomOut();
    SaveViewToData();
}

void vxPlotEditDialog::OnPanMode(wxCommandEvent& event)
{
    SetModeTool(event.GetId());
    plot_->SetPanMode();
}

void vxPlotEditDialog::OnZoomBoxMode(wxCommandEvent& event)
{
    SetModeTool(event.GetId());
    plot_->SetZoomBoxMode();
}

void vxPlotEditDialog::OnTraceMode(wxCommandEvent& event)
{
    SetModeTool(event.GetId());
    plot_->SetTraceMode();
}

void vxPlotEditDialog::OnEditPlot(wxCommandEvent&)
{
    // SetPlotData reloads the scales and centre from the record, so panning done since the last
    // save would be lost without this.
    SaveViewToData();
    vxPlotSetupDialog dialog(doc_, this, _("Edit Plot"));
    dialog.ShowForEdit(data_);
    SetTitle(ToWxString(data_->GetDisplayTitle()));
    plot_->SetPlotData(data_);
}

void vxPlotEditDialog::OnProperties(wxCommandEvent&)
{
    SaveViewToData();
    // The bounds offered are those of the view as it is now.
    StoreViewRegion(*data_, boxWidth_, boxHeight_);
    vxPlotPropertiesDialog dialog(this, data_, _("Properties of ") + ToWxString(data_->GetDisplayTitle()));
    if (dialog.ShowModal() != wxID_OK)
        return;
    data_ = dialog.GetPlotData();
    // The rebuild takes over the style but loads the record's scales and centre as they stand;
    // ShowDataView must follow to derive them from the bounds.
    plot_->SetPlotData(data_);
    // The bounds just entered are what the window shows.
    ShowDataView();
    SetTitle(ToWxString(data_->GetDisplayTitle()));
}

void vxPlotEditDialog::OnPlotMouse(wxMouseEvent& event)
{
    // The menu is placed in plot_'s pixels, so a click that came from another window, with its own
    // origin, is left out.
    if (event.GetEventObject() == plot_ && event.RightDown())
        ShowContextMenu(event.GetPosition());
    event.Skip();
}

void vxPlotEditDialog::ShowContextMenu(const wxPoint& at) { plot_->PopupMenu(menu_.get(), at); }

void vxPlotEditDialog::OnTraceText(wxCommandEvent& event)
{
    coordinates_->SetValue(event.GetString());
    if (FitReadout(event.GetString()))
        Layout();
}

bool vxPlotEditDialog::FitReadout(const wxString& text)
{
    // The whole readout stays readable: the field grows to the widest text
    // shown (a little room for the field's own margins).
    const int wanted = coordinates_->GetTextExtent(text + "  ").x;
    // The minimum only goes up, so a short reading after a long one moves nothing.
    if (wanted <= coordinates_->GetMinSize().x)
        return false;
    coordinates_->SetMinSize(wxSize(wanted, coordinates_->GetMinSize().y));
    return true;
}

void vxPlotEditDialog::OnZoomBoxDone(wxCommandEvent&)
{
    SetModeTool(Id("PE_TRACE_MODE"));
    plot_->SetTraceMode();
}

/*
 * Shows a table record in a resizable window and routes the tool bar and context menu commands to
 * the grid. The window and its grid share one record; the row and property forms write straight
 * into it, after which SetData makes the grid show it again. Scroll position and changed sizes are
 * collected from the grid only when the run ends with OK. The window rectangle is restored in the
 * constructor and saved in the destructor, whatever the answer.
 */
#include "dialogs/vxTableDialogs.h"

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

#include "dialogs/vxDialogResources.h"
#include "dialogs/vxTableWindow.h"
#include "document/vxDoc.h"
#include "toolkit/WxText.h"

namespace {

// The same name gives the same number as in the loaded resources, so one binding can serve a tool
// and a menu entry alike.
int Id(const char* name) { return wxXmlResource::GetXRCID(name); }

}  // namespace

vxTableEditDialog::vxTableEditDialog(vxDoc* doc, wxWindow* parent, const std::shared_ptr<vxTableData>& data,
                                     wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                                     long style, const wxString& name)
    : wxDialogEx(parent, id, title, pos, size, style, name), menu_(std::make_unique<wxMenu>()),
      data_(data ? data : std::make_shared<vxTableData>()), doc_(doc), propertiesId_(wxWindow::NewControlId())
{
    menu_->Append(Id("TE_PRINT_PREVIEW"), _("Print Preview"), _("Print Preview"));
    menu_->Append(Id("TE_PRINT"), _("Print"), _("Print"));
    menu_->AppendSeparator();
    menu_->Append(Id("TE_COPY"), _("Copy"), _("Copy"));
    menu_->Append(Id("TE_COPY_HTML"), _("Copy as HTML"), _("Copy as HTML"));
    menu_->AppendSeparator();
    menu_->Append(propertiesId_, _("Properties..."), _("Set Table Properties"));

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    toolbar_ = LoadDialogToolBar(this, "TABLE_EDIT_TOOLBAR");
    // Without a tool bar the menu still offers copying, printing and the properties, but not
    // TE_EDIT_ROWS.
    if (toolbar_ != nullptr)
        sizer->Add(toolbar_, 0, wxEXPAND);
    // The size of 1 by 1 is only a start, which keeps the minimum small; the sizer then stretches
    // the grid over the free space.
    grid_ = new vxTableGrid(data_, this, wxID_ANY, wxDefaultPosition, wxSize(1, 1));
    sizer->Add(grid_, 1, wxEXPAND);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 4);
    SetSizer(sizer);

    Bind(wxEVT_MENU, &vxTableEditDialog::OnCopy, this, Id("TE_COPY"));
    Bind(wxEVT_MENU, &vxTableEditDialog::OnCopyHtml, this, Id("TE_COPY_HTML"));
    Bind(wxEVT_UPDATE_UI, &vxTableEditDialog::OnUpdateCopy, this, Id("TE_COPY"));
    Bind(wxEVT_UPDATE_UI, &vxTableEditDialog::OnUpdateCopy, this, Id("TE_COPY_HTML"));
    Bind(wxEVT_MENU, &vxTableEditDialog::OnPrint, this, Id("TE_PRINT"));
    Bind(wxEVT_MENU, &vxTableEditDialog::OnPrintPreview, this, Id("TE_PRINT_PREVIEW"));
    Bind(wxEVT_MENU, &vxTableEditDialog::OnEditRows, this, Id("TE_EDIT_ROWS"));
    Bind(wxEVT_MENU, &vxTableEditDialog::OnProperties, this, Id("TE_PROPERTIES"));
    Bind(wxEVT_MENU, &vxTableEditDialog::OnProperties, this, propertiesId_);
    Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &vxTableEditDialog::OnCellRightClick, this);

    RestoreWindowRect();
    Layout();
    // Repeats the scroll made in the grid's constructor, when the grid was still 1 by 1; only
    // after the layout does it have its real size. The position is in scroll units, not pixels.
    grid_->Scroll(data_->scrollX, data_->scrollY);
}

vxTableEditDialog::~vxTableEditDialog()
{
    SaveWindowRect();
    // Left to the base destructor, the grid would go only after this class's members, among them
    // the menu and the record pointer.
    grid_->Destroy();
}

// The :: is needed: a plain name would find this member, which takes no arguments, instead of the
// free function.
void vxTableEditDialog::RestoreWindowRect() { KeepPlace(::RestoreWindowRect(*this, "TableEdit")); }

void vxTableEditDialog::SaveWindowRect() { ::SaveWindowRect(*this, "TableEdit"); }

int vxTableEditDialog::ShowModal()
{
    const int result = wxDialogEx::ShowModal();
    // Cancel skips only the layout. Rows and properties changed during the run are already in the
    // record.
    if (result == wxID_OK)
        StoreGridLayout();
    return result;
}

void vxTableEditDialog::StoreGridLayout()
{
    grid_->GetViewStart(&data_->scrollX, &data_->scrollY);
    // Cleared first, so that a column or row dragged back to the default size leaves no old entry.
    // Keys are grid positions: column 0 is the variable and output i is column i + 1.
    data_->columnWidths.clear();
    data_->rowHeights.clear();
    for (int c = 0; c < grid_->GetNumberCols(); ++c)
        if (const int width = grid_->GetColSize(c); width != vxTableData::kDefaultColumnWidth)
            data_->columnWidths[c] = width;
    for (int r = 0; r < grid_->GetNumberRows(); ++r)
        if (const int height = grid_->GetRowSize(r); height != vxTableData::kDefaultRowHeight)
            data_->rowHeights[r] = height;
}

void vxTableEditDialog::OnCopy(wxCommandEvent&) { grid_->CopySelectionToClipboard(); }

void vxTableEditDialog::OnCopyHtml(wxCommandEvent&) { grid_->CopySelectionAsHtmlToClipboard(); }

void vxTableEditDialog::OnUpdateCopy(wxUpdateUIEvent& event) { event.Enable(grid_->IsSelection()); }

void vxTableEditDialog::OnPrint(wxCommandEvent&)
{
    // The print settings come from the document, so without one the command does nothing.
    if (doc_ != nullptr)
        grid_->PrintGrid(false, doc_->GetPageSetupData().GetPrintData());
}

void vxTableEditDialog::OnPrintPreview(wxCommandEvent&)
{
    if (doc_ != nullptr)
        grid_->PrintGrid(true, doc_->GetPageSetupData().GetPrintData());
}

void vxTableEditDialog::OnEditRows(wxCommandEvent&)
{
    vxTableSetupDialog dialog(doc_, this);
    dialog.EditTable(data_);
    // Whatever the answer, the record is shown again.
    SetTitle(ToWxString(data_->GetTitle()));
    // The pointer is the same as before; the call is made for its effect, which is to resize,
    // restyle and refill the grid.
    grid_->SetData(data_);
}

void vxTableEditDialog::OnProperties(wxCommandEvent&)
{
    vxTablePropertiesDialog dialog(this, data_, _("Table Properties"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    data_ = dialog.GetTableData();
    grid_->SetData(data_);
    SetTitle(ToWxString(data_->GetTitle()));
}

void vxTableEditDialog::OnCellRightClick(wxGridEvent&)
{
    // The menu position must be in the grid's client coordinates, while the mouse position is in
    // screen coordinates.
    ShowContextMenu(grid_->ScreenToClient(wxGetMousePosition()));
}

// The dialog keeps ownership of the menu. Its commands go to the grid first and then up to the
// handlers bound on the dialog.
void vxTableEditDialog::ShowContextMenu(const wxPoint& at) { grid_->PopupMenu(menu_.get(), at); }

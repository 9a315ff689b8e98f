// The table dialogs: choosing what a table shows (its variable, range, row
// count and measurements), its style and range in a property grid, and the
// table window, from which a table is copied as text or HTML, printed,
// re-ranged and restyled. Each is made for one modal run by its caller.
// The dialogs edit the table record they are handed; callers that must be
// able to cancel hand them a copy. GUI thread only.
#pragma once

#include <memory>

#include <wx/propgrid/propgrid.h>

#include "dialogs/vxOutputSetupDialog.h"
#include "items/vxTableBox.h"
#include "toolkit/wxDialogEx.h"
#include "view/modes/vxBoxDialogs.h"

class wxGridEvent;
class wxMenu;
class vxDoc;
class vxTableGrid;

// Rows of a table: 1 to this many.
inline constexpr int kMaxTableRows = 5000;

// Chooses the variable, its range, the row count and the measurements.
class vxTableSetupDialog : public vxOutputSetupDialog, public vxTableDialog {
public:
    vxTableSetupDialog(vxDoc* doc, wxWindow* parent = nullptr) : vxOutputSetupDialog(doc, parent) {}

    // Modal; on OK the choices go into the record (TransferToData's answer).
    bool CreateTable(const std::shared_ptr<vxTableData>& data);
    // As CreateTable, starting from the record, with the variable fixed;
    // on OK the record is reset first, unless nothing is selected: then it
    // stays as it was and the answer is false.
    bool EditTable(const std::shared_ptr<vxTableData>& data);
    bool Run(const std::shared_ptr<vxTableData>& data) override { return CreateTable(data); }

    // Loads "EDIT_TABLE_DIALOG" with the parent, finds its controls and
    // fills them for the first variable.
    bool Init();
    // OK's check: a row count of 1 to 5000 and a numeric range; an end
    // below the start is exchanged with it.
    bool Validate() override;
    void LoadFromData(const vxTableData& data);
    // Row count, variable, range and the selected measurements; true when
    // an entry was appended.
    bool TransferToData(vxTableData& data);
    wxTextCtrl* GetRowCountField() const { return rows_; }

private:
    void OnVariableChanged(wxCommandEvent& event);

    wxTextCtrl* rows_ = nullptr;
};

// The style, range and row count of one table in a property grid; OK
// writes them into the record.
class vxTablePropertiesDialog : public wxDialogEx {
public:
    vxTablePropertiesDialog(wxWindow* parent, const std::shared_ptr<vxTableData>& data, const wxString& title);

    // Numbers, a range with min < max, then 1 to 5000 rows.
    bool Validate() override;
    // Applies the grid to the record when the run ends with OK.
    int ShowModal() override;
    std::shared_ptr<vxTableData> GetTableData() const { return data_; }
    wxPropertyGrid* GetGrid() const { return grid_; }
    void ApplyToData();

private:
    void BuildGrid();

    wxPropertyGrid* grid_;
    std::shared_ptr<vxTableData> data_;
};

// The table window: its tool bar, a grid on the record and OK/Cancel. Its
// rectangle is kept under "/Settings" ("TableEdit.PosX", "TableEdit.PosY",
// "TableEdit.Width", "TableEdit.Height").
class vxTableEditDialog : public wxDialogEx {
public:
    vxTableEditDialog(vxDoc* doc, wxWindow* parent, const std::shared_ptr<vxTableData>& data,
                      wxWindowID id = wxID_ANY, const wxString& title = wxString(),
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(640, 480),
                      long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX,
                      const wxString& name = "dialogBox");
    ~vxTableEditDialog() override;

    // On OK the grid's scroll position and the sizes that differ from the
    // defaults go into the record.
    int ShowModal() override;
    std::shared_ptr<vxTableData> GetTableData() const { return data_; }
    vxTableGrid* GetGrid() const { return grid_; }
    wxWindow* GetToolBar() const { return toolbar_; }
    wxMenu* GetContextMenu() const { return menu_.get(); }
    int GetPropertiesCommand() const { return propertiesId_; }

protected:
    // Pops the context menu up on the grid (modal until it closes).
    virtual void ShowContextMenu(const wxPoint& at);

private:
    void RestoreWindowRect();
    void SaveWindowRect();
    void StoreGridLayout();
    void OnCopy(wxCommandEvent& event);
    void OnCopyHtml(wxCommandEvent& event);
    void OnUpdateCopy(wxUpdateUIEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnPrintPreview(wxCommandEvent& event);
    void OnEditRows(wxCommandEvent& event);
    void OnProperties(wxCommandEvent& event);
    void OnCellRightClick(wxGridEvent& event);

    std::unique_ptr<wxMenu> menu_;
    std::shared_ptr<vxTableData> data_;
    vxDoc* doc_;
    wxWindow* toolbar_ = nullptr;
    vxTableGrid* grid_ = nullptr;
    int propertiesId_;
};

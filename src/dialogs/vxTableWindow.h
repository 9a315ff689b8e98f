// The grid that shows a table of values: one row per sample of the table's
// variable (its value in column 0), one further column per measurement,
// each cell the measurement's value at that row's variable value, written
// "%f" in the C locale. The figure's table box keeps one inside a hidden
// frame (vxTableFrame) and has it draw into the figure; the table window
// dialog holds another on the same record. The grid is the box's vxTable.
//
// Ownership: the record is shared with the box and the dialogs; the grid is
// a child window of its frame or dialog. GUI thread only: evaluation writes
// the expressions' cached values.
#pragma once

#include <cstdint>
#include <memory>

#include <wx/frame.h>

#include "items/vxTableBox.h"
#include "toolkit/wxGridEx.h"

class vxTableGrid : public wxGridEx, public vxTable {
public:
    // Rows and columns for the record, filled and styled; every cell is
    // read-only.
    vxTableGrid(const std::shared_ptr<vxTableData>& data, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // The record replaces the one held; then ApplyStyle.
    void SetData(const std::shared_ptr<vxTableData>& data);
    // Sizes, scroll position, alignment, fonts and colours from the record,
    // then Refill.
    void ApplyStyle();
    // Every cell computed again.
    void Refill();
    // The variables' numbers are used for the entries' other variables from
    // now on (the table's own one takes the rows' values), then Refill.
    void UpdateVariableValues(const SymVariableArray& values);
    // The table's variable is among the values (by name).
    bool UsesVariable(const SymVariableArray& values) const;

    // Measurement evaluations since construction (one per scalar cell).
    std::int64_t GetEvaluationCount() const { return evaluations_; }

    // ---- the box's table ----
    bool UsesVariables(const SymVariableArray& variables) const override { return UsesVariable(variables); }
    void UpdateVariables(const SymVariableArray& variables) override { UpdateVariableValues(variables); }
    void UpdateResult(const vxResult& result) override;
    void RenameResult(const std::u16string& oldName, const std::u16string& newName) override;
    std::shared_ptr<vxTableData> GetTableData() const override { return data_; }
    wxString GetText() const override { return GetSelectionAsText(true); }
    wxColour GetColour(Colour which) const override;
    void SetColour(Colour which, const wxColour& colour) override;
    wxFont GetLabelFont() const override { return wxGridEx::GetLabelFont(); }
    void SetLabelFont(const wxFont& font) override { wxGridEx::SetLabelFont(font); }
    wxFont GetDefaultCellFont() const override { return wxGridEx::GetDefaultCellFont(); }
    void SetDefaultCellFont(const wxFont& font) override { wxGridEx::SetDefaultCellFont(font); }
    int GetRowLabelWidth() const override { return GetRowLabelSize(); }
    void SetRowLabelWidth(int width) override { SetRowLabelSize(width); }
    int GetColumnLabelHeight() const override { return GetColLabelSize(); }
    void SetColumnLabelHeight(int height) override { SetColLabelSize(height); }
    int GetColumnCount() const override { return GetNumberCols(); }
    int GetColumnWidth(int column) const override { return GetColSize(column); }
    void SetColumnWidth(int column, int width) override { SetColSize(column, width); }
    int GetRowCount() const override { return GetNumberRows(); }
    int GetRowHeight(int row) const override { return GetRowSize(row); }
    void SetRowHeight(int row, int height) override { SetRowSize(row, height); }
    void BeginBatch() override { wxGridEx::BeginBatch(); }
    void EndBatch() override { wxGridEx::EndBatch(); }
    void DrawGrid(wxDC& dc, const wxRect& area) override { DrawGridArea(dc, area); }

private:
    void OnCellRightClick(wxGridEvent& event);
    void ResizeTo(int rows, int columns);
    void FillColumn(int entry, double step);

    std::shared_ptr<vxTableData> data_;
    SymVariableArray values_;  // the latest variable values handed over
    std::int64_t evaluations_ = 0;
};

// The hidden top-level frame that holds a table box's grid.
class vxTableFrame : public wxFrame {
public:
    vxTableFrame() = default;
    // No parent, an empty title, window style 0 and the name "frame".
    bool Create(const std::shared_ptr<vxTableData>& data, wxWindowID id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    vxTableGrid* GetTable() const { return table_; }

private:
    vxTableGrid* table_ = nullptr;  // a child of the frame
};

// The maker the table boxes use: a hidden frame with its grid.
std::shared_ptr<vxTable> vxMakeTableWindow(const std::shared_ptr<vxTableData>& data);

// A cell's text for an evaluated value: "%f" in the C locale for a finite
// one, U+221E or "-" U+221E for the infinities, the translated
// "Indeterminate" otherwise.
wxString TableCellText(SCReal value);

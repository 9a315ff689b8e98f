/*
 * Computes a table's cells from its record and shows them in a read-only grid. SetData leads to
 * ApplyStyle, which sizes and styles the grid and ends in Refill; Refill writes the labels and
 * calls FillColumn for each output. New variable values, results and names also end in Refill, so
 * cells are recomputed as a whole and never patched singly. The last part puts such a grid into a
 * parentless frame whose lifetime follows the shared pointer handed out.
 */
#include "dialogs/vxTableWindow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <wx/intl.h>

#include "dialogs/vxVariablePlot.h"
#include "symbolic/core/SCName.h"
#include "items/vxPlotBox.h"
#include "toolkit/WxText.h"

// Works on its own copy of the value, so correcting the kind does not reach the caller. The
// correction must precede the switch, which looks at the kind alone.
wxString TableCellText(SCReal value)
{
    // A NaN or an IEEE infinity stored as finite is shown as what it is.
    if (value.kind == SCReal::Finite && std::isnan(value.value))
        value.kind = SCReal::Indeterminate;
    else if (value.kind == SCReal::Finite && std::isinf(value.value))
        value.kind = value.value > 0 ? SCReal::PlusInfinity : SCReal::MinusInfinity;
    switch (value.kind) {
        // Always six decimals, with a point in every locale: 2.5 gives "2.500000".
        case SCReal::Finite: return wxString::FromCDouble(value.value, 6);
        case SCReal::PlusInfinity: return wxString(wxUniChar(0x221E));
        case SCReal::MinusInfinity: return wxString("-") + wxUniChar(0x221E);
        default: return _("Indeterminate");
    }
}

vxTableGrid::vxTableGrid(const std::shared_ptr<vxTableData>& data, wxWindow* parent, wxWindowID id,
                         const wxPoint& pos, const wxSize& size)
    : wxGridEx(parent, id, pos, size, wxWANTS_CHARS, "grid"), data_(data ? data : std::make_shared<vxTableData>())
{
    SetDefaultColSize(vxTableData::kDefaultColumnWidth);
    SetDefaultRowSize(vxTableData::kDefaultRowHeight);
    // One column more than there are outputs, because column 0 holds the variable: three outputs
    // make four columns. A negative row count is taken as none.
    CreateGrid(std::max(data_->rows, 0), data_->GetOutputCount() + 1, wxGrid::wxGridSelectCells);
    EnableEditing(false);
    Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &vxTableGrid::OnCellRightClick, this);
    Refill();
    ApplyStyle();
}

// A null record keeps the present one, but the grid is still restyled and refilled.
void vxTableGrid::SetData(const std::shared_ptr<vxTableData>& data)
{
    if (data)
        data_ = data;
    ApplyStyle();
}

// Rows and columns are added and removed at index 0, so going from 11 rows to 5 deletes the first
// six and moves the rest up. Cell texts therefore no longer match their rows, and both callers
// refill afterwards.
void vxTableGrid::ResizeTo(int rows, int columns)
{
    if (GetNumberRows() > rows)
        DeleteRows(0, GetNumberRows() - rows);
    else if (GetNumberRows() < rows)
        InsertRows(0, rows - GetNumberRows());
    if (GetNumberCols() > columns)
        DeleteCols(0, GetNumberCols() - columns);
    else if (GetNumberCols() < columns)
        InsertCols(0, columns - GetNumberCols());
}

void vxTableGrid::ApplyStyle()
{
    wxGridEx::BeginBatch();
    // The record's row and column counts first, so that every stored size
    // finds its row or column.
    ResizeTo(std::max(data_->rows, 0), data_->GetOutputCount() + 1);
    for (int c = 0; c < GetNumberCols(); ++c)
        SetColSize(c, data_->GetColumnWidth(c));
    for (int r = 0; r < GetNumberRows(); ++r)
        SetRowSize(r, data_->GetRowHeight(r));
    Scroll(data_->scrollX, data_->scrollY);
    const vxTableProperties& style = data_->style;
    SetDefaultCellAlignment(style.horizontalAlignment, style.verticalAlignment);
    // An invalid font leaves the grid's fonts as they are. The bold weight is set on a copy, so
    // the record's font does not change.
    if (style.font.IsOk()) {
        wxGridEx::SetDefaultCellFont(style.font);
        wxFont bold = style.font;
        bold.SetWeight(wxFONTWEIGHT_BOLD);
        wxGridEx::SetLabelFont(bold);
    }
    const wxColour text = style.fontColour.IsOk() ? style.fontColour : *wxBLACK;
    SetDefaultCellTextColour(text);
    SetLabelTextColour(text);
    int width = 0;
    if (style.showLabels) {
        const wxFont font = wxGridEx::GetLabelFont();
        // The row count is the widest label, so 5000 rows measure " 5000 ". This must follow the
        // label font set above; a width of 0 hides the labels.
        GetTextExtent(wxString::Format(" %d ", data_->rows), &width, nullptr, nullptr, nullptr, &font);
    }
    SetRowLabelSize(width);
    wxGridEx::EndBatch();
    Refill();
}

void vxTableGrid::Refill()
{
    wxGridEx::BeginBatch();
    ClearGrid();
    const int rows = std::max(data_->rows, 0);
    ResizeTo(rows, data_->GetOutputCount() + 1);
    SetColLabelValue(0, ToWxString(NameDisplayText(data_->variable)));
    for (int i = 0; i < data_->GetOutputCount(); ++i)
        SetColLabelValue(i + 1, ToWxString(NameDisplayText(data_->GetOutputName(i))));
    // There is one interval fewer than rows: 0 to 10 in 11 rows gives a step of 1. A single row
    // would divide by zero, so it takes step 0 and shows the minimum.
    const double step = rows > 1 ? (data_->maximum - data_->minimum) / (rows - 1) : 0.0;
    // FillColumn also writes column 0, so a table without outputs shows no variable values either.
    for (int i = 0; i < data_->GetOutputCount(); ++i)
        FillColumn(i, step);
    wxGridEx::EndBatch();
}

void vxTableGrid::FillColumn(int entry, double step)
{
    const std::optional<SymScalar> scalar = data_->GetOutputScalar(entry);
    // An output without a scalar keeps its column empty, as Refill has just cleared it.
    if (!scalar)
        return;
    SymScalar expression = scalar->Simplify();
    // The table's variable takes each row's value, the other variables
    // handed over theirs, all in one evaluation per cell.
    std::vector<SymScalar> nodes(1);
    std::vector<SCReal> numbers(1);
    if (vxVariablePlot::FindNamedVariable(expression, data_->variable, nodes[0]))
        expression.UseVariableInstance(nodes[0]);
    else
        nodes[0] = SymScalar::ConstructVariableText(data_->variable, SCReal(0.0));
    for (std::int32_t i = 0; i < values_.GetCount(); ++i) {
        SymScalar node;
        // Only variables that occur in the expression are added, and node and number are added
        // together to keep the indexes in step.
        if (vxVariablePlot::FindNamedVariable(expression, values_.GetName(i).GetText(), node)) {
            expression.UseVariableInstance(node);
            nodes.push_back(node);
            numbers.push_back(values_.GetElement(i)->GetNumericValue());
        }
    }
    for (int r = 0; r < GetNumberRows(); ++r) {
        // Computed from the row index, not by repeated addition, so rounding errors do not build
        // up down the column.
        const double x = data_->minimum + r * step;
        SetCellValue(r, 0, wxString::FromCDouble(x, 6));
        numbers[0] = SCReal(x);
        ++evaluations_;
        const SCReal value = expression.EvaluateAtMany(nodes.data(), numbers.data(), static_cast<int>(nodes.size()));
        SetCellValue(r, entry + 1, TableCellText(value));
    }
}

void vxTableGrid::UpdateVariableValues(const SymVariableArray& values)
{
    // Kept for every later refill; the table's own variable takes each
    // row's value instead. The entries' nodes are not written: they may be
    // shared with the document's results.
    values_ = SymVariableArray();
    // The array starts empty, so a new set replaces the earlier one. Leaving out the table's
    // variable keeps it from appearing a second time beside slot 0 in FillColumn.
    for (std::int32_t i = 0; i < values.GetCount(); ++i)
        if (values.GetName(i).GetText() != data_->variable)
            values_.Append(values.GetName(i), values.GetElement(i), values.GetFlag(i));
    Refill();
}

bool vxTableGrid::UsesVariable(const SymVariableArray& values) const
{
    return vxHasVariableNamed(values, data_->variable);
}

void vxTableGrid::UpdateResult(const vxResult& result)
{
    data_->UpdateOutput(result);
    // Evaluates the other outputs again as well: 11 rows with three scalar outputs cost 33
    // evaluations.
    Refill();
}

void vxTableGrid::RenameResult(const std::u16string& oldName, const std::u16string& newName)
{
    // Changes the shared record; the refill is needed because column labels are read from it.
    data_->RenameOutputs(oldName, newName);
    Refill();
}

wxColour vxTableGrid::GetColour(Colour which) const
{
    switch (which) {
        case Colour::LabelBackground: return GetLabelBackgroundColour();
        case Colour::LabelText: return GetLabelTextColour();
        case Colour::GridLines: return GetGridLineColour();
        case Colour::CellText: return GetDefaultCellTextColour();
        case Colour::CellBackground: return GetDefaultCellBackgroundColour();
    }
    // Reached only for a value outside the enumeration; the result is an invalid colour.
    return wxColour();
}

// Changes the grid and not the record, so text colours set here last only until the next
// ApplyStyle.
void vxTableGrid::SetColour(Colour which, const wxColour& colour)
{
    switch (which) {
        case Colour::LabelBackground: SetLabelBackgroundColour(colour); break;
        case Colour::LabelText: SetLabelTextColour(colour); break;
        case Colour::GridLines: SetGridLineColour(colour); break;
        case Colour::CellText: SetDefaultCellTextColour(colour); break;
        case Colour::CellBackground: SetDefaultCellBackgroundColour(colour); break;
    }
}

void vxTableGrid::OnCellRightClick(wxGridEvent& event)
{
    // The window holding the grid shows the context menu.
    if (wxWindow* parent = GetParent())
        parent->GetEventHandler()->ProcessEvent(event);
}

// ---- the hidden frame ----

bool vxTableFrame::Create(const std::shared_ptr<vxTableData>& data, wxWindowID id, const wxPoint& pos,
                          const wxSize& size)
{
    if (!wxFrame::Create(nullptr, id, wxString(), pos, size, 0, "frame"))
        return false;
    // As a child of the frame, the grid is destroyed with it.
    table_ = new vxTableGrid(data, this);
    return true;
}

std::shared_ptr<vxTable> vxMakeTableWindow(const std::shared_ptr<vxTableData>& data)
{
    auto* frame = new vxTableFrame;
    if (!frame->Create(data)) {
        delete frame;
        return nullptr;
    }
    // The toolkit destroys what is left of the frames at exit.
    wxWeakRef<vxTableFrame> weak(frame);
    // The weak reference becomes null when the frame is destroyed first, so a pointer released
    // late does not touch a dead window.
    std::shared_ptr<vxTableFrame> owner(frame, [weak](vxTableFrame*) mutable {
        if (weak)
            weak->Destroy();
    });
    // Points at the grid but shares ownership of the frame, so releasing the last copy destroys
    // both.
    return std::shared_ptr<vxTable>(owner, frame->GetTable());
}

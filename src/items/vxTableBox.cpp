/*
 * Routes a table's results to the grid object when a maker has produced one, and otherwise to the
 * box's own record. Callers read whichever is in use through GetTableData. Drawing borrows the
 * live grid: its fonts and sizes are scaled, it is painted, and then the saved values are put
 * back. A maker has to be set before a box is built for that box to have a grid.
 */
#include "items/vxTableBox.h"

#include <algorithm>

#include <wx/intl.h>

#include "items/vxPlotBox.h"
#include "toolkit/WxText.h"

namespace {

// A function-local static is built on first use, so SetMaker may run during another file's static
// initialisation.
vxTable::Maker& TableMaker()
{
    static vxTable::Maker maker;
    return maker;
}

// The fraction is cut off, not rounded: 25 at 0.5 gives 12.
int Scaled(int value, double scale) { return static_cast<int>(value * scale); }

wxFont ScaledFont(const wxFont& font, double scale)
{
    wxFont copy(font);
    // An invalid font has no point size to read, so it is handed back unchanged.
    if (copy.IsOk())
        copy.SetPointSize(Scaled(font.GetPointSize(), scale));
    return copy;
}

} // namespace

void vxTable::SetMaker(Maker maker) { TableMaker() = std::move(maker); }

std::shared_ptr<vxTable> vxTable::Make(const std::shared_ptr<vxTableData>& data)
{
    // Calling an empty std::function would throw, so no maker means a null table.
    return TableMaker() ? TableMaker()(data) : nullptr;
}

// The maker receives the pointer as given, even null, while data_ always gets a record. The
// branches without a grid dereference data_ unchecked and rely on this.
vxTableBox::vxTableBox(const wxRect2DDouble& rect, const std::shared_ptr<vxTableData>& data)
    : vxResizeableBox(rect), table_(vxTable::Make(data)), data_(data ? data : std::make_shared<vxTableData>())
{
}

void vxTableData::Reset()
{
    // Copied out first, because the assignment below overwrites every field.
    const vxTableProperties keptStyle = style;
    const std::u16string keptVariable = variable;
    *this = vxTableData();
    style = keptStyle;
    variable = keptVariable;
}

std::u16string vxTableData::GetTitle() const
{
    return style.title.empty() ? GeneratedTitle(ToU16String(_("Table of "))) : style.title;
}

wxString vxTableBox::GetTypeName() const { return _("table"); }

void vxTableBox::TakeResult(const std::u16string& name, const vxResult& result)
{
    vxResult named = result;
    named.name = SCName::ConstructText(name);
    UpdateResult(named);
}

void vxTableBox::UpdateResult(const vxResult& result)
{
    if (table_)
        table_->UpdateResult(result);
    else
        data_->UpdateOutput(result);
}

void vxTableBox::RenameResult(const std::u16string& oldName, const std::u16string& newName)
{
    if (table_)
        table_->RenameResult(oldName, newName);
    else
        data_->RenameOutputs(oldName, newName);
}

void vxTableBox::RemoveOutput(const vxResult& result) { GetTableData()->RemoveOutput(result); }

bool vxTableBox::UpdateVariables(const SymVariableArray& variables)
{
    const std::u16string variable = GetTableData()->variable;
    // A table without a variable passes this test whatever the list holds.
    if (!variable.empty() && !vxHasVariableNamed(variables, variable))
        return false;
    if (table_ && table_->UsesVariables(variables))
        table_->UpdateVariables(variables);
    return true;
}

std::shared_ptr<vxTableData> vxTableBox::GetTableData() const
{
    // When a grid exists but returns null, the caller gets a fresh empty record, not data_, and
    // changes to it are not kept.
    std::shared_ptr<vxTableData> data = table_ ? table_->GetTableData() : data_;
    return data ? data : std::make_shared<vxTableData>();
}

void vxTableBox::SetTableData(const std::shared_ptr<vxTableData>& data)
{
    // Refusing null keeps data_ valid.
    if (!data)
        return;
    data_ = data;
    if (table_)
        table_ = vxTable::Make(data);
}

wxColour vxTableBox::GetBackgroundColour() const
{
    return table_ ? table_->GetColour(vxTable::Colour::CellBackground) : *wxWHITE;
}

wxString vxTableBox::GetText() const { return table_ ? table_->GetText() : wxString(); }

void vxTableBox::Draw(wxDC& dc, const wxRect& area, unsigned char alpha)
{
    if (!table_)
        return;
    vxTable& grid = *table_;
    for (vxTable::Colour which : {vxTable::Colour::LabelBackground, vxTable::Colour::LabelText,
                                  vxTable::Colour::GridLines, vxTable::Colour::CellText,
                                  vxTable::Colour::CellBackground}) {
        const wxColour c = grid.GetColour(which);
        // The alpha replaces the old one instead of multiplying it, so repeated draws do not fade
        // the colours further.
        grid.SetColour(which, wxColour(c.Red(), c.Green(), c.Blue(), alpha));
    }
    // Originals are saved because scaling cannot be undone by division: 25 at 0.5 becomes 12,
    // which doubles to 24.
    const wxFont labelFont = grid.GetLabelFont(), cellFont = grid.GetDefaultCellFont();
    const int rowLabelWidth = grid.GetRowLabelWidth(), columnLabelHeight = grid.GetColumnLabelHeight();
    // A negative count cast to size_t would ask for an enormous vector.
    std::vector<int> widths(static_cast<std::size_t>(std::max(grid.GetColumnCount(), 0)));
    std::vector<int> heights(static_cast<std::size_t>(std::max(grid.GetRowCount(), 0)));
    grid.BeginBatch();
    grid.SetLabelFont(ScaledFont(labelFont, scale_));
    grid.SetDefaultCellFont(ScaledFont(cellFont, scale_));
    grid.SetRowLabelWidth(Scaled(rowLabelWidth, scale_));
    grid.SetColumnLabelHeight(Scaled(columnLabelHeight, scale_));
    for (std::size_t i = 0; i < widths.size(); ++i) {
        widths[i] = grid.GetColumnWidth(static_cast<int>(i));
        grid.SetColumnWidth(static_cast<int>(i), Scaled(widths[i], scale_));
    }
    for (std::size_t i = 0; i < heights.size(); ++i) {
        heights[i] = grid.GetRowHeight(static_cast<int>(i));
        grid.SetRowHeight(static_cast<int>(i), Scaled(heights[i], scale_));
    }
    // The batch is closed before painting so that the scaled sizes are in effect for DrawGrid.
    grid.EndBatch();
    grid.DrawGrid(dc, area);
    grid.BeginBatch();
    grid.SetLabelFont(labelFont);
    grid.SetDefaultCellFont(cellFont);
    grid.SetRowLabelWidth(rowLabelWidth);
    grid.SetColumnLabelHeight(columnLabelHeight);
    for (std::size_t i = 0; i < widths.size(); ++i)
        grid.SetColumnWidth(static_cast<int>(i), widths[i]);
    for (std::size_t i = 0; i < heights.size(); ++i)
        grid.SetRowHeight(static_cast<int>(i), heights[i]);
    grid.EndBatch();
}

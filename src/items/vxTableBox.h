// A table of results for a series of values of a variable, kept on the
// drawing as a box. The table grid is a window of the table dialogs; the
// box holds it through vxTable, the least the box needs of it, which those
// windows implement and register with SetMaker. The box draws the grid into
// the figure at the view's scale and gives it back its own sizes afterwards.
// GUI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>

#include "document/vxDisplayProperties.h"
#include "document/vxResult.h"
#include "document/vxResultBox.h"
#include "items/vxResizeableBox.h"
#include "items/vxVisualOutputData.h"
#include "symbolic/nodes/SymVariableArray.h"

class wxDC;

// The table's variable and the results it tabulates (one column each), the
// range and number of rows, the scroll position, the sizes that differ from
// the defaults (columns 80, rows 25) and the style.
struct vxTableData : vxVisualOutputData {
    static constexpr int kDefaultColumnWidth = 80;
    static constexpr int kDefaultRowHeight = 25;

    double minimum = 0, maximum = 10;
    std::int32_t rows = 0;
    std::int32_t scrollX = 0, scrollY = 0;
    std::map<int, int> columnWidths;
    std::map<int, int> rowHeights;
    vxTableProperties style;

    vxTableData() = default;
    // No entries, and every field as a new record's; the variable and the
    // style stay.
    void Reset() override;

    int GetColumnWidth(int column) const
    {
        const auto it = columnWidths.find(column);
        return it == columnWidths.end() ? kDefaultColumnWidth : it->second;
    }
    int GetRowHeight(int row) const
    {
        const auto it = rowHeights.find(row);
        return it == rowHeights.end() ? kDefaultRowHeight : it->second;
    }
    // The style's title, else "Table of d1, d2 vs t" (or "Table of t").
    std::u16string GetTitle() const;
};

class vxTable {
public:
    using Maker = std::function<std::shared_ptr<vxTable>(const std::shared_ptr<vxTableData>& data)>;
    enum class Colour { LabelBackground, LabelText, GridLines, CellText, CellBackground };

    virtual ~vxTable() = default;
    // Whether the table's variable is among the variables.
    virtual bool UsesVariables(const SymVariableArray& variables) const = 0;
    // Every stored result evaluated again with the variables.
    virtual void UpdateVariables(const SymVariableArray& variables) = 0;
    // The data's result of the same name replaced.
    virtual void UpdateResult(const vxResult& result) = 0;
    virtual void RenameResult(const std::u16string& oldName, const std::u16string& newName) = 0;
    virtual std::shared_ptr<vxTableData> GetTableData() const = 0;
    // Every cell: the cells of a row separated by a tab, rows by a line feed.
    virtual wxString GetText() const = 0;

    // The grid's look, read and set.
    virtual wxColour GetColour(Colour which) const = 0;
    virtual void SetColour(Colour which, const wxColour& colour) = 0;
    virtual wxFont GetLabelFont() const = 0;
    virtual void SetLabelFont(const wxFont& font) = 0;
    virtual wxFont GetDefaultCellFont() const = 0;
    virtual void SetDefaultCellFont(const wxFont& font) = 0;
    virtual int GetRowLabelWidth() const = 0;
    virtual void SetRowLabelWidth(int width) = 0;
    virtual int GetColumnLabelHeight() const = 0;
    virtual void SetColumnLabelHeight(int height) = 0;
    virtual int GetColumnCount() const = 0;
    virtual int GetColumnWidth(int column) const = 0;
    virtual void SetColumnWidth(int column, int width) = 0;
    virtual int GetRowCount() const = 0;
    virtual int GetRowHeight(int row) const = 0;
    virtual void SetRowHeight(int row, int height) = 0;
    // Changes between these are shown together.
    virtual void BeginBatch() = 0;
    virtual void EndBatch() = 0;
    // The grid as it stands, into area of the device context.
    virtual void DrawGrid(wxDC& dc, const wxRect& area) = 0;

    // The table windows' maker; without one, boxes keep their data and draw
    // nothing.
    static void SetMaker(Maker maker);
    static std::shared_ptr<vxTable> Make(const std::shared_ptr<vxTableData>& data);
};

class vxTableBox : public vxResizeableBox, public vxResultBox {
public:
    vxTableBox(const wxRect2DDouble& rect, const std::shared_ptr<vxTableData>& data);

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 31; }
    wxString GetTypeName() const override;

    // The document's refresh: every result by its output name, renames, and
    // the variables (false when the table's variable is no longer among
    // them).
    void TakeResult(const std::u16string& name, const vxResult& result) override;
    void RenameResult(const std::u16string& oldName, const std::u16string& newName) override;
    bool UpdateVariables(const SymVariableArray& variables) override;

    void UpdateResult(const vxResult& result);
    // The result's column leaves the table data; nothing is redrawn.
    void RemoveOutput(const vxResult& result);
    std::shared_ptr<vxTableData> GetTableData() const;
    // The box takes the data: a table window is made afresh from it.
    void SetTableData(const std::shared_ptr<vxTableData>& data);
    // The grid's cell background; white without a table window.
    wxColour GetBackgroundColour() const;
    wxString GetText() const;
    const std::shared_ptr<vxTable>& GetTable() const { return table_; }

    // Set by the renderer before each draw.
    void SetScale(double scale) { scale_ = scale; }
    double GetScale() const { return scale_; }
    // The grid drawn with the renderer's alpha on its colours (which keep
    // it), its fonts, label sizes, column widths and row heights times the
    // scale for this draw only.
    void Draw(wxDC& dc, const wxRect& area, unsigned char alpha);

private:
    std::shared_ptr<vxTable> table_;
    std::shared_ptr<vxTableData> data_;  // kept when no table window is made
    double scale_ = 1.0;
};

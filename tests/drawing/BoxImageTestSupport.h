#pragma once

// What the box and pinned-result image tests share: a small plot window and
// table grid registered as the boxes' makers, the view's pick of one item,
// and the dialogs scripted for one test.

#include <map>
#include <set>
#include <vector>

#include <wx/cmdproc.h>
#include <wx/dc.h>

#include "ImageTestSupport.h"
#include "drawing/images/vxImageDialogs.h"
#include "items/vxPlotBox.h"
#include "items/vxTableBox.h"

// A plot window that keeps its data and the areas it was drawn into, and
// draws a red diagonal there.
class SmallPlot : public vxPlot {
public:
    explicit SmallPlot(std::shared_ptr<vxPlotData> d) : data(std::move(d)) {}
    bool UsesVariables(const SymVariableArray&) const override { return false; }
    void UpdateVariables(const SymVariableArray&) override {}
    void UpdateResult(const vxResult&) override {}
    bool CheckResults() override { return false; }
    void RenameResult(const std::u16string&, const std::u16string&) override {}
    void RemoveResult(const vxResult&) override {}
    std::shared_ptr<vxPlotData> GetPlotData() const override { return data; }
    void SetPlotData(const std::shared_ptr<vxPlotData>& d) override { data = d; }
    void Draw(wxDC& dc, const wxRect& area, double) override
    {
        areas.push_back(area);
        dc.SetPen(wxPen(*wxRED, 1));
        dc.DrawLine(area.GetTopLeft(), area.GetBottomRight());
    }
    std::shared_ptr<vxPlotData> data;
    std::vector<wxRect> areas;
};

// A grid of 2 x 2 cells, 40 x 20 pixels each, drawn in blue from the
// area's top-left corner; no labels.
class SmallTable : public vxTable {
public:
    explicit SmallTable(std::shared_ptr<vxTableData> d) : data(std::move(d))
    {
        for (int i = 0; i < 5; ++i)
            colours[static_cast<Colour>(i)] = *wxWHITE;
    }
    bool UsesVariables(const SymVariableArray&) const override { return false; }
    void UpdateVariables(const SymVariableArray&) override {}
    void UpdateResult(const vxResult&) override {}
    void RenameResult(const std::u16string&, const std::u16string&) override {}
    std::shared_ptr<vxTableData> GetTableData() const override { return data; }
    wxString GetText() const override { return "1\t2\n3\t4\n"; }
    wxColour GetColour(Colour which) const override { return colours.at(which); }
    void SetColour(Colour which, const wxColour& colour) override { colours[which] = colour; }
    wxFont GetLabelFont() const override { return *wxNORMAL_FONT; }
    void SetLabelFont(const wxFont&) override {}
    wxFont GetDefaultCellFont() const override { return *wxNORMAL_FONT; }
    void SetDefaultCellFont(const wxFont&) override {}
    int GetRowLabelWidth() const override { return 0; }
    void SetRowLabelWidth(int) override {}
    int GetColumnLabelHeight() const override { return 0; }
    void SetColumnLabelHeight(int) override {}
    int GetColumnCount() const override { return 2; }
    int GetColumnWidth(int) const override { return kCellWidth; }
    void SetColumnWidth(int, int) override {}
    int GetRowCount() const override { return 2; }
    int GetRowHeight(int) const override { return kCellHeight; }
    void SetRowHeight(int, int) override {}
    void BeginBatch() override {}
    void EndBatch() override {}
    void DrawGrid(wxDC& dc, const wxRect& area) override
    {
        areas.push_back(area);
        dc.SetPen(wxPen(*wxBLUE, 1));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column)
                dc.DrawRectangle(area.x + column * kCellWidth, area.y + row * kCellHeight, kCellWidth, kCellHeight);
    }
    static constexpr int kCellWidth = 40;
    static constexpr int kCellHeight = 20;
    std::shared_ptr<vxTableData> data;
    std::map<Colour, wxColour> colours;
    std::vector<wxRect> areas;
};

// The small plot and table as the boxes' windows while it lives.
struct BoxMakersScope {
    BoxMakersScope()
    {
        vxPlot::SetMaker([](const std::shared_ptr<vxPlotData>& data, const wxSize&) {
            return std::make_shared<SmallPlot>(data);
        });
        vxTable::SetMaker([](const std::shared_ptr<vxTableData>& data) { return std::make_shared<SmallTable>(data); });
    }
    ~BoxMakersScope()
    {
        vxPlot::SetMaker(nullptr);
        vxTable::SetMaker(nullptr);
    }
};

// The given dialogs registered while it lives; none afterwards.
struct DialogsScope {
    explicit DialogsScope(vxImageDialogs dialogs) { SetImageDialogs(std::move(dialogs)); }
    ~DialogsScope() { SetImageDialogs(vxImageDialogs()); }
};

// The bounds of every recorded part together.
inline wxRect AllPartBounds(const ktShapeRecorder& recorder)
{
    wxRect all;
    for (const int key : recorder.GetPartKeys()) {
        const wxRect part = recorder.GetPartBounds(key);
        if (part.width > 0 || part.height > 0)
            all = all.IsEmpty() ? part : all.Union(part);
    }
    return all;
}

inline size_t StepCount(vxDoc& doc) { return doc.GetCommandProcessor()->GetCommands().GetCount(); }

/*
 * Measures a property grid's visible rows and raises its minimum size to fit them. One pass counts
 * the rows and finds the widest label and value; the wanted size is then clamped and merged with
 * the present minimum, which is never lowered.
 */
#include "dialogs/PropertyGridFit.h"

#include <algorithm>

#include <wx/propgrid/propgrid.h>

#include "toolkit/WindowFit.h"

bool FitPropertyGrid(wxPropertyGrid& grid, const wxSize& floor, int minimumLabelWidth, int maximumRows)
{
    int rows = 0, labels = 0, values = 0;
    for (auto it = grid.GetIterator(wxPG_ITERATE_VISIBLE); !it.AtEnd(); ++it) {
        const wxPGProperty* row = *it;
        ++rows;
        // A row's label is indented by its depth below the categories.
        const int indent = grid.FromDIP(12) * static_cast<int>(row->GetDepth());
        labels = std::max(labels, grid.GetTextExtent(row->GetLabel()).x + indent);
        if (!row->IsCategory())
            values = std::max(values, grid.GetTextExtent(row->GetValueAsString()).x);
    }
    const int margin = grid.FromDIP(40);
    const wxRect screen = ScreenAreaOf(&grid);
    const int labelWidth = std::max(labels + margin / 2, minimumLabelWidth);
    // Each upper bound is raised to the floor, since std::clamp needs low not above high. With
    // maximumRows 16, 20 rows ask for 17 row heights.
    const wxSize wanted(
        std::clamp(labelWidth + values + margin, floor.x, std::max(floor.x, screen.width * 3 / 4)),
        std::clamp((std::min(rows, maximumRows) + 1) * grid.GetRowHeight() + margin / 4, floor.y,
                   std::max(floor.y, screen.height * 3 / 4)));
    const wxSize before = grid.GetMinSize();
    const bool grows = wanted.x > before.x || wanted.y > before.y;
    if (grows)
        grid.SetMinSize(wxSize(std::max(wanted.x, before.x), std::max(wanted.y, before.y)));
    grid.SetSplitterPosition(labelWidth);
    return grows;
}

#pragma once

// A property grid sized to show its rows whole. GUI thread only.

#include <wx/gdicmn.h>

class wxPropertyGrid;

// Grows the grid's minimum size so that every label and value shows whole
// and, up to `maximumRows` rows, every visible row (a longer list
// scrolls), never below `floor` nor past most of the screen; the label
// column is made at least `minimumLabelWidth` wide. True when it changed.
bool FitPropertyGrid(wxPropertyGrid& grid, const wxSize& floor, int minimumLabelWidth, int maximumRows = 16);

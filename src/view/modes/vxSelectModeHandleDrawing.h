#pragma once

// What the select mode's handles share when they draw over the figure: an
// arrow with a filled head, in device pixels. GUI thread only.

#include <wx/dc.h>

// The shaft from `from` to `to` and a head at `to` of the half-width and
// length; nothing when the two points are equal.
void DrawHandleArrow(wxDC& dc, const wxPoint& from, const wxPoint& to, int halfWidth, int length);

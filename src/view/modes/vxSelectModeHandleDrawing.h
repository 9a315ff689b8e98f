#pragma once

// What the select mode's handles share when they draw over the figure: the
// context's pen and brush kept and given back, and an arrow with a filled
// head, all in device pixels. GUI thread only.

#include <wx/dc.h>

// Restores the pen and brush the context had when the keeper was made.
class HandlePenKeeper {
public:
    explicit HandlePenKeeper(wxDC& dc) : dc_(dc), pen_(dc.GetPen()), brush_(dc.GetBrush()) {}
    ~HandlePenKeeper()
    {
        dc_.SetPen(wxNullPen);
        dc_.SetBrush(wxNullBrush);
        dc_.SetPen(pen_);
        dc_.SetBrush(brush_);
    }
    HandlePenKeeper(const HandlePenKeeper&) = delete;
    HandlePenKeeper& operator=(const HandlePenKeeper&) = delete;

private:
    wxDC& dc_;
    wxPen pen_;
    wxBrush brush_;
};

// The shaft from `from` to `to` and a head at `to` of the half-width and
// length; nothing when the two points are equal.
void DrawHandleArrow(wxDC& dc, const wxPoint& from, const wxPoint& to, int halfWidth, int length);

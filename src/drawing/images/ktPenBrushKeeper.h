#pragma once

// Images leave the context's pen and brush as they found them: this keeps
// both and restores them when it goes, on every path out of a drawing call.

#include <wx/brush.h>
#include <wx/pen.h>

#include "drawing/dc/ktDC.h"

class ktPenBrushKeeper {
public:
    explicit ktPenBrushKeeper(ktDC& dc) : dc_(dc), pen_(dc.GetDC()->GetPen()), brush_(dc.GetDC()->GetBrush()) {}
    ~ktPenBrushKeeper()
    {
        dc_.SetPen(pen_);
        dc_.SetBrush(brush_);
    }
    ktPenBrushKeeper(const ktPenBrushKeeper&) = delete;
    ktPenBrushKeeper& operator=(const ktPenBrushKeeper&) = delete;

private:
    ktDC& dc_;
    wxPen pen_;
    wxBrush brush_;
};

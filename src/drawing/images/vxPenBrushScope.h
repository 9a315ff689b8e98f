#pragma once

// Keeps the drawing context's pen and brush and sets them again when the
// scope ends (the toolkit's null pen and brush in between, so the saved
// ones are selected afresh), as every image does around its drawing.

#include <wx/brush.h>
#include <wx/pen.h>

#include "drawing/dc/ktDC.h"

class vxPenBrushScope {
public:
    explicit vxPenBrushScope(ktDC& dc) : dc_(dc), pen_(dc.GetDC()->GetPen()), brush_(dc.GetDC()->GetBrush()) {}
    ~vxPenBrushScope()
    {
        dc_.SetBrush(*wxTRANSPARENT_BRUSH);
        dc_.SetPen(*wxTRANSPARENT_PEN);
        dc_.SetPen(pen_);
        dc_.SetBrush(brush_);
    }
    vxPenBrushScope(const vxPenBrushScope&) = delete;
    vxPenBrushScope& operator=(const vxPenBrushScope&) = delete;

private:
    ktDC& dc_;
    wxPen pen_;
    wxBrush brush_;
};

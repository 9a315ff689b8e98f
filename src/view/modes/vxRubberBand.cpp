#include "view/modes/vxRubberBand.h"

#include <wx/dc.h>

#include "drawing/dc/ktDC.h"

void DrawRubberBand(ktDC& dc, const wxPoint& from, const wxPoint& to, bool record)
{
    wxDC* target = dc.GetDC();
    const wxPen pen = target != nullptr ? target->GetPen() : wxNullPen;
    const wxBrush brush = target != nullptr ? target->GetBrush() : wxNullBrush;
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SHORT_DASH));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawDeviceRectangle(wxRect(from, to), record);
    if (target != nullptr) {
        dc.SetPen(pen);
        dc.SetBrush(brush);
    }
}

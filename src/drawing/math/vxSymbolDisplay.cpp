/*
 * Turns a symbol number into one character and draws or measures it in a font of its own. Both
 * operations first give up on a missing context or an unknown number, then copy the point size of
 * the context's current font into the shared font, which keeps that size until a later call
 * changes it.
 */
#include "drawing/math/vxSymbolDisplay.h"

#include "drawing/dc/ktDC.h"

namespace {

// 0 for a code without a symbol.
wxChar SymbolCharacter(int code)
{
    switch (code) {
    case 1:
        return 0x223C;
    case 2:
        return 0x21D2;
    case 3:
        return ':';
    default:
        return 0;
    }
}

}  // namespace

vxSymbolDisplayMSW::vxSymbolDisplayMSW()
    : font(12, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxEmptyString,
           wxFONTENCODING_DEFAULT)
{
}

void vxSymbolDisplayMSW::FollowSize(ktDC& dc)
{
    // An invalid current font leaves the size from the last call in place, 12 points at the start.
    const wxFont current = dc.GetDC()->GetFont();
    if (current.IsOk() && current.GetPointSize() != font.GetPointSize())
        font.SetPointSize(current.GetPointSize());
}

void vxSymbolDisplayMSW::DrawSymbol(ktDC* dc, int x, int y, int code)
{
    const wxChar c = SymbolCharacter(code);
    if (!dc || !dc->GetDC() || c == 0)
        return;
    FollowSize(*dc);
    const wxFont kept = dc->GetDC()->GetFont();
    dc->SetFont(font);
    dc->DrawDeviceText(wxString(c), x, y);
    dc->SetFont(kept);
}

wxSize vxSymbolDisplayMSW::GetSymbolExtent(ktDC* dc, int code)
{
    const wxChar c = SymbolCharacter(code);
    if (!dc || !dc->GetDC() || c == 0)
        return wxSize(0, 0);
    FollowSize(*dc);
    return dc->GetDeviceTextExtentIn(wxString(c), font);
}

std::shared_ptr<vxSymbolDisplay> GetSymbolDisplay()
{
    static std::shared_ptr<vxSymbolDisplay> instance = std::make_shared<vxSymbolDisplayMSW>();
    return instance;
}

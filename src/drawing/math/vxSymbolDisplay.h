#pragma once

// Relation symbols drawn after label texts, by number: 1 a tilde operator
// (U+223C), 2 a rightwards double arrow (U+21D2), 3 a colon; other numbers
// draw nothing. One program-wide instance, GUI thread only.

#include <memory>

#include <wx/font.h>
#include <wx/gdicmn.h>

class ktDC;

class vxSymbolDisplay {
public:
    virtual ~vxSymbolDisplay() = default;
    virtual void DrawSymbol(ktDC* dc, int x, int y, int code) = 0;
    virtual wxSize GetSymbolExtent(ktDC* dc, int code) = 0;
};

// Draws in its own font at the point size of the context's current font,
// so the symbol matches the text drawn just before it; the context's font
// is left as it was.
class vxSymbolDisplayMSW : public vxSymbolDisplay {
public:
    vxSymbolDisplayMSW();
    void DrawSymbol(ktDC* dc, int x, int y, int code) override;
    wxSize GetSymbolExtent(ktDC* dc, int code) override;
    const wxFont& GetFont() const { return font; }

private:
    void FollowSize(ktDC& dc);

    wxFont font;
};

std::shared_ptr<vxSymbolDisplay> GetSymbolDisplay();

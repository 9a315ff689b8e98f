#pragma once

// The style with which laid-out mathematics and labels are drawn.

#include <cstdint>
#include <memory>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/settings.h>

struct MathDrawStyle {
    // 1 plain or numeric text, 0 typeset.
    std::int32_t mode = 0;
    wxColour colour = *wxBLACK;
    // None: the toolkit's normal font.
    std::shared_ptr<const wxFont> font;
    // Decimal digits, with 0x20 added for decimal places.
    std::int32_t mathSettings = 0;
    bool showIntermediate = false;
    // At least 1; the pen width of math strokes.
    std::int32_t deviceScale = 1;

    static MathDrawStyle ConstructCopy(const MathDrawStyle& other) { return other; }
    void SetFont(const wxFont& f) { font = std::make_shared<const wxFont>(f); }
    void SetColour(const wxColour& c) { colour = c; }
    wxFont GetFont() const { return font ? *font : *wxNORMAL_FONT; }
};

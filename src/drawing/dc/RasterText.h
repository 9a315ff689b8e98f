// Text on a context that draws into pixels through Cairo (a window, a
// bitmap), drawn so that its size cannot exhaust memory: Cairo keeps the
// picture of every glyph it drew, thousands of them whatever their size, and
// at a high zoom the glyphs of a label or a value are megabytes each.
#pragma once

#include <wx/dc.h>
#include <wx/string.h>

// How a text of that rectangle (logical units of the context) is drawn.
enum class RasterTextWay {
    Toolkit,   // as the toolkit draws text (not a Cairo raster, or small)
    Outlines,  // large: its glyphs filled as outlines, no glyph pictures kept
    Nothing,   // nothing of it can show (outside the clip), or no screen
               // shows a readable part of it
};

// Glyphs taller than this (device pixels) are filled as outlines.
constexpr int kOutlinedTextHeight = 128;
// Text taller than this is not drawn at all: a screen shows a piece of one
// letter of it, and on a window the X server rasterises its outlines for
// up to a second per paint (a label or value at a zoom far in).
constexpr int kLargestDrawnTextHeight = 4096;

RasterTextWay ChooseRasterTextWay(wxDC& dc, const wxRect& text);

// Fills the text's glyph outlines in the context's font and text colour,
// its top left corner at (x, y) as the toolkit places text; lines break at
// '\n'. Needs a Cairo context (ChooseRasterTextWay gave Outlines).
void FillTextOutlines(wxDC& dc, const wxString& text, int x, int y);

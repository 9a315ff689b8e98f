/*
 * Chooses how text reaches a pixel-backed Cairo surface and, for very tall text, fills the glyph
 * shapes as one path. ChooseRasterTextWay decides from the clip and the height in device pixels;
 * FillTextOutlines does the drawing for the Outlines answer. Both find the Cairo context through
 * the same helper, so any other context gets Toolkit from the first and is left untouched by the
 * second.
 */
#include "drawing/dc/RasterText.h"

#include <cmath>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <wx/fontutil.h>
#include <wx/graphics.h>
#include <wx/tokenzr.h>

namespace {

// The Cairo context of a context that draws into pixels, else none (a
// printer's or a vector file's context keeps its text as text).
cairo_t* RasterCairo(wxDC& dc)
{
    wxGraphicsContext* graphics = dc.GetGraphicsContext();
    // The native context is an untyped pointer, so the cast below holds only for the Cairo
    // renderer.
    if (graphics == nullptr || graphics->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer())
        return nullptr;
    auto* cairo = static_cast<cairo_t*>(graphics->GetNativeContext());
    if (cairo == nullptr || cairo_status(cairo) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    switch (cairo_surface_get_type(cairo_get_target(cairo))) {
    case CAIRO_SURFACE_TYPE_IMAGE:
    case CAIRO_SURFACE_TYPE_XLIB:
    case CAIRO_SURFACE_TYPE_XCB:
        return cairo;
    default:
        return nullptr;
    }
}

}  // namespace

RasterTextWay ChooseRasterTextWay(wxDC& dc, const wxRect& text)
{
    cairo_t* cairo = RasterCairo(dc);
    if (cairo == nullptr)
        return RasterTextWay::Toolkit;
    double left = 0, top = 0, right = 0, bottom = 0;
    cairo_clip_extents(cairo, &left, &top, &right, &bottom);
    // GetRight and GetBottom are inclusive, hence the + 1: x 10 with width 5 ends at 15, and a
    // clip starting at 15 misses it.
    if (text.x >= right || text.GetRight() + 1 <= left || text.y >= bottom || text.GetBottom() + 1 <= top)
        return RasterTextWay::Nothing;
    double across = 0, height = text.height;
    // Transforms a vector without translation. Under rotation the height moves into across: 20 at
    // scale 3 turned by 90 degrees has length 60 in hypot.
    cairo_user_to_device_distance(cairo, &across, &height);
    height = std::hypot(across, height);
    if (!std::isfinite(height) || height > kLargestDrawnTextHeight)
        return RasterTextWay::Nothing;
    // A filled path paints no background and knows no logical function, so those cases stay with
    // the toolkit.
    if (height > kOutlinedTextHeight && dc.GetBackgroundMode() == wxBRUSHSTYLE_TRANSPARENT &&
        dc.GetLogicalFunction() == wxCOPY && dc.GetFont().IsOk())
        return RasterTextWay::Outlines;
    return RasterTextWay::Toolkit;
}

void FillTextOutlines(wxDC& dc, const wxString& text, int x, int y)
{
    cairo_t* cairo = RasterCairo(dc);
    const wxFont font = dc.GetFont();
    if (cairo == nullptr || !font.IsOk() || font.GetNativeFontInfo() == nullptr)
        return;
    PangoLayout* layout = pango_cairo_create_layout(cairo);
    pango_layout_set_font_description(layout, font.GetNativeFontInfo()->description);
    if (font.GetUnderlined() || font.GetStrikethrough()) {
        PangoAttrList* attributes = pango_attr_list_new();
        if (font.GetUnderlined())
            pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (font.GetStrikethrough())
            pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
    }
    const wxColour colour = dc.GetTextForeground();
    cairo_save(cairo);
    // cairo_save does not cover the path; leftovers would be filled too.
    cairo_new_path(cairo);
    // Line by line as the toolkit breaks a text (an empty line as high as
    // a "W").
    const int emptyLine = dc.GetTextExtent("W").y;
    wxStringTokenizer lines(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    int top = y;
    while (lines.HasMoreTokens()) {
        const wxString line = lines.GetNextToken();
        if (line.empty()) {
            top += emptyLine;
            continue;
        }
        const wxScopedCharBuffer utf8 = line.utf8_str();
        pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));
        cairo_move_to(cairo, x, top);
        // Appends to the current path, so the single fill below paints all lines together.
        pango_cairo_layout_path(cairo, layout);
        top += dc.GetTextExtent(line).y;
    }
    cairo_set_source_rgba(cairo, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
    cairo_fill(cairo);
    cairo_restore(cairo);
    g_object_unref(layout);
}

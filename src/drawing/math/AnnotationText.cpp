/*
 * Lays out a text tree at an anchor, reports the rectangle it takes and draws it on request. The
 * drawing, rectangle and size functions all end in LayoutAnnotationText and differ in the draw
 * flag, anchor and code they pass, so a measured rectangle comes from the same steps as a drawn
 * one.
 */
#include "drawing/math/AnnotationText.h"

#include "drawing/dc/ktDC.h"
#include "drawing/math/ktMath2D.h"
#include "mathlayout/MUIEditor.h"

void LayoutAnnotationText(wxRect& out, ktDC* dc, const MUIObjectHandle& text, const wxPoint& anchor,
                          MathDrawStyle* style, int code, bool draw)
{
    // Cleared before the checks, so an early return leaves an empty rectangle and an untouched
    // style.
    out = wxRect(0, 0, 0, 0);
    if (!dc || !dc->GetDC() || text.IsNull() || text->IsEmpty() || !style)
        return;
    style->mode = 0;
    style->mathSettings = 15;
    ktMath2D display(dc, *style);
    display.caretShown = false;

    ktMathBox measured;
    measured.BuildFromLayout(&display, text, anchor, 0, *style);
    measured.MakeCurrent(&display);
    const wxRect size = measured.GetRect();

    const bool centred = (code & 2) != 0;
    // The final anchor is the text's centre, so hanging text has to be measured first: anchor
    // (100, 50) and a 40 by 20 text give (120, 60). Centred text keeps its anchor.
    const wxPoint finalAnchor = centred ? anchor : wxPoint(anchor.x + size.width / 2, anchor.y + size.height / 2);
    ktMathBox box;
    box.BuildFromLayout(&display, text, anchor, centred ? 0 : 1, *style);
    box.MakeCurrent(&display);
    box.anchor = finalAnchor;
    out = box.GetRect();
    if (box.GetEditor() && draw) {
        box.GetEditor()->Layout(out.x, out.y);
        dc->DrawMathBox(display, box, *style);
    }
}

void DrawAnnotationText(wxRect& out, ktDC* dc, const MUIObjectHandle& text, const wxPoint& anchor,
                        MathDrawStyle* style, int code)
{
    LayoutAnnotationText(out, dc, text, anchor, style, code, true);
}

void GetAnnotationTextRect(wxRect& out, ktDC* dc, const MUIObjectHandle& text, const wxPoint& anchor,
                           MathDrawStyle* style, int code)
{
    LayoutAnnotationText(out, dc, text, anchor, style, code, false);
}

void GetAnnotationTextSize(wxSize& out, ktDC* dc, const MUIObjectHandle& text, MathDrawStyle* style)
{
    wxRect rect;
    LayoutAnnotationText(rect, dc, text, wxPoint(0, 0), style, 0, false);
    out = rect.GetSize();
}

void DrawAnnotationTextAtPoint(wxRect& out, ktDC* dc, const MUIObjectHandle& text, const s_point& anchor,
                               MathDrawStyle* style, int code)
{
    DrawAnnotationText(out, dc, text, wxPoint(SCReal::RoundToInt(anchor.x), SCReal::RoundToInt(anchor.y)), style,
                       code);
}

#pragma once

// The laid-out user texts of value annotations, placed at their label
// anchor: style code bit 2 centres the text on the anchor, otherwise the
// text hangs from it by its top-left corner. Every call with a text leaves
// the style typeset (mode 0) with math settings 15. Device pixels.

#include <wx/gdicmn.h>

#include "drawing/images/MathDrawStyle.h"
#include "numeric/s_vector.h"
#include "symbolic/layout/MUIObject.h"

class ktDC;

// All zero without a context or a text.
void LayoutAnnotationText(wxRect& out, ktDC* dc, const MUIObjectHandle& text, const wxPoint& anchor,
                          MathDrawStyle* style, int code, bool draw);
void DrawAnnotationText(wxRect& out, ktDC* dc, const MUIObjectHandle& text, const wxPoint& anchor,
                        MathDrawStyle* style, int code);
void GetAnnotationTextRect(wxRect& out, ktDC* dc, const MUIObjectHandle& text, const wxPoint& anchor,
                           MathDrawStyle* style, int code);
void GetAnnotationTextSize(wxSize& out, ktDC* dc, const MUIObjectHandle& text, MathDrawStyle* style);
void DrawAnnotationTextAtPoint(wxRect& out, ktDC* dc, const MUIObjectHandle& text, const s_point& anchor,
                               MathDrawStyle* style, int code);

#pragma once

// Result labels: an optional name part (the output name, a relation symbol
// and a space) followed by the value part (the result's text, a progress
// text while the value is computed, or the value typeset). Device pixels.
//
// Label style code bits: 1 the name part may be drawn; 2 centred on the
// anchor (else the anchor is the top-left); 8 drawn for the output window;
// 0x10 the relation symbol even when the value is hidden; 0x20 never the
// name text.

#include <wx/gdicmn.h>

#include "document/vxResult.h"
#include "drawing/images/MathDrawStyle.h"
#include "numeric/s_vector.h"

class ktDC;

struct ResultLabelName {
    int code = 0;
    SCName name;
    vxResultSettings settings;
    int symbol = 2;
};

struct ResultLabelLayout {
    wxRect label;
    wxRect name;
    wxRect value;
};

bool IsResultShown(const vxResultSettings& settings, int code);
void ApplyResultSettings(MathDrawStyle& style, const vxResult& result);
int GetSpaceWidth(ktDC* dc);
// Top-left at (x, y).
wxSize DrawResultName(const ResultLabelName& name, ktDC* dc, int x, int y, const MathDrawStyle& style, bool draw);
// Centred on (x, y).
wxSize DrawResultValue(ktDC* dc, const vxResult& result, int x, int y, const MathDrawStyle& style, int code,
                       bool draw);
ResultLabelLayout LayoutResultLabel(ktDC* dc, const vxResult& result, const wxPoint& anchor,
                                    const MathDrawStyle& style, int code, const ResultLabelName& name);
// The label box; the label is recorded as one filled rectangle.
wxRect DrawResultLabel(ktDC* dc, const vxResult& result, const wxPoint& anchor, MathDrawStyle& style, int code);
wxRect DrawResultLabelAtPoint(ktDC* dc, const vxResult& result, const s_point& anchor, MathDrawStyle& style,
                              int code);
// Measuring only.
wxRect GetResultLabelRect(ktDC* dc, const vxResult& result, const wxPoint& anchor, MathDrawStyle& style, int code);
wxSize GetResultLabelSize(ktDC* dc, const vxResult& result, MathDrawStyle& style, int code);

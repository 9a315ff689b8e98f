#include "drawing/math/ResultLabels.h"

#include <algorithm>

#include <wx/intl.h>

#include "drawing/dc/ktDC.h"
#include "drawing/math/ktMath2D.h"
#include "drawing/math/vxSymbolDisplay.h"

bool IsResultShown(const vxResultSettings& settings, int code)
{
    return (code & 8) ? settings.ShowsInOutput() : settings.ShowsInDiagram();
}

void ApplyResultSettings(MathDrawStyle& style, const vxResult& result)
{
    style.showIntermediate = result.GetSettings().intermediate;
}

int GetSpaceWidth(ktDC* dc)
{
    if (!dc || !dc->GetDC())
        return 0;
    wxCoord w = 0, h = 0;
    dc->GetDC()->GetTextExtent(" ", &w, &h);
    return w;
}

wxSize DrawResultValue(ktDC* dc, const vxResult& result, int x, int y, const MathDrawStyle& style, int code,
                       bool draw)
{
    if (!dc || !dc->GetDC() || !IsResultShown(result.GetSettings(), code))
        return wxSize(0, 0);
    wxString text;
    if (!result.text.empty())
        text = ToWxString(result.text);
    else if (result.status == vxResultNone)
        text = _("(Stopped)");
    else if (result.status == vxResultPending)
        text = _("(Calculating...)");
    else if (draw) {
        dc->DrawValue(result.GetValue(), wxPoint(x, y), style);
        return dc->GetValueSize(result.GetValue(), style);
    } else {
        return dc->GetValueSize(result.GetValue(), style);
    }
    const wxFont font = style.GetFont();
    wxCoord w = 0, h = 0;
    dc->GetDC()->GetTextExtent(text, &w, &h, nullptr, nullptr, &font);
    if (draw) {
        if (style.font)
            dc->SetFont(*style.font);
        dc->DrawDeviceText(text, x - w / 2, y - h / 2);
    }
    return wxSize(w, h);
}

wxSize DrawResultName(const ResultLabelName& part, ktDC* dc, int x, int y, const MathDrawStyle& style, bool draw)
{
    if (!dc || !dc->GetDC())
        return wxSize(0, 0);
    const bool shown = IsResultShown(part.settings, part.code);
    if (!(part.code & 1) || ((part.code & 0x20) && !shown))
        return wxSize(0, 0);
    if (draw)
        dc->SetTextForeground(style.colour);
    int d = 0, height = 0;
    if (!part.name.GetText().empty() && part.settings.ShowsName() && !(part.code & 0x20)) {
        if (draw)
            dc->DrawName(part.name, wxPoint(x, y), style.font.get(), style.colour);
        const wxSize size = GetNameExtent(part.name, style.font.get());
        d = size.x;
        height = std::max(0, size.y);
    }
    if (shown || (part.code & 0x10)) {
        auto symbols = GetSymbolDisplay();
        if (style.font)
            dc->SetFont(*style.font);
        if (draw)
            symbols->DrawSymbol(dc, x + d, y, part.symbol);
        wxSize size = symbols->GetSymbolExtent(dc, part.symbol);
        d += size.x + GetSpaceWidth(dc);
        height = std::max(height, size.y);
        if (style.mode == 1) {
            if (style.font)
                dc->SetFont(*style.font);
            if (draw)
                symbols->DrawSymbol(dc, x + d, y, 1);
            size = symbols->GetSymbolExtent(dc, 1);
            d += size.x;
            height = std::max(height, size.y);
        }
    }
    return wxSize(d, height);
}

ResultLabelLayout LayoutResultLabel(ktDC* dc, const vxResult& result, const wxPoint& anchor,
                                    const MathDrawStyle& style, int code, const ResultLabelName& name)
{
    const wxSize value = DrawResultValue(dc, result, 0, 0, style, code, false);
    const wxSize label = DrawResultName(name, dc, 0, 0, style, false);
    const int w = label.x + value.x;
    const int h = std::max(label.y, value.y);
    int left = anchor.x, top = anchor.y, centre = anchor.y + h / 2;
    if (code & 2) {
        left = anchor.x - w / 2;
        top = anchor.y - h / 2;
        centre = anchor.y;
    }
    ResultLabelLayout layout;
    layout.label = wxRect(left, top, w, h);
    layout.name = wxRect(left, centre - label.y / 2, label.x, label.y);
    layout.value = wxRect(left + label.x, centre - value.y / 2, value.x, value.y);
    return layout;
}

namespace {

ResultLabelName MakeNamePart(const vxResult& result, int code)
{
    return ResultLabelName{code, result.GetName(), result.GetSettings(), 2};
}

}  // namespace

wxRect DrawResultLabel(ktDC* dc, const vxResult& result, const wxPoint& anchor, MathDrawStyle& style, int code)
{
    if (!dc || !dc->GetDC())
        return wxRect(0, 0, 0, 0);
    const wxPen pen = dc->GetDC()->GetPen();
    const wxBrush brush = dc->GetDC()->GetBrush();
    ApplyResultSettings(style, result);
    const ResultLabelName name = MakeNamePart(result, code);
    const ResultLabelLayout layout = LayoutResultLabel(dc, result, anchor, style, code, name);
    DrawResultName(name, dc, layout.name.x, layout.name.y, style, true);
    dc->SetPen(pen);
    dc->SetBrush(brush);
    DrawResultValue(dc, result, layout.value.x + layout.value.width / 2, layout.value.y + layout.value.height / 2,
                    style, code, true);
    dc->recorder.CollapseToBounds();
    return layout.label;
}

wxRect DrawResultLabelAtPoint(ktDC* dc, const vxResult& result, const s_point& anchor, MathDrawStyle& style,
                              int code)
{
    return DrawResultLabel(dc, result, ToDevicePoint(anchor), style, code);
}

wxRect GetResultLabelRect(ktDC* dc, const vxResult& result, const wxPoint& anchor, MathDrawStyle& style, int code)
{
    if (!dc || !dc->GetDC())
        return wxRect(0, 0, 0, 0);
    ApplyResultSettings(style, result);
    return LayoutResultLabel(dc, result, anchor, style, code, MakeNamePart(result, code)).label;
}

wxSize GetResultLabelSize(ktDC* dc, const vxResult& result, MathDrawStyle& style, int code)
{
    return GetResultLabelRect(dc, result, wxPoint(0, 0), style, code).GetSize();
}

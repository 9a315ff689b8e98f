/*
 * Measures, places and draws a result label made of a name part and a value part. DrawResultLabel
 * and GetResultLabelRect copy the result's settings into the style, have both parts measured and
 * place them with PlaceResultLabel; drawing then paints the name and after it the value. The
 * measures of a typeset value go through the context's value cache, so a rectangle query and a
 * later drawing can share them. The code bits travel through these steps and decide what is shown
 * and where.
 */
#include "drawing/math/ResultLabels.h"

#include <algorithm>

#include <wx/intl.h>

#include "drawing/dc/ktDC.h"
#include "drawing/math/ktMath2D.h"
#include "drawing/math/vxImageBuffer.h"
#include "drawing/math/vxSymbolDisplay.h"

namespace {

// The value a label shows: the simplest the evaluation has reached (its
// latest), the value first obtained until there is one.
vxValue ShownValue(const vxResult& result)
{
    const vxValue latest = result.GetLatestValue();
    return latest.HasExpression() ? latest : result.GetValue();
}

} // namespace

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
    return dc->GetDeviceTextExtent(" ").x;
}

wxSize DrawResultValue(ktDC* dc, const vxResult& result, int x, int y, const MathDrawStyle& style, int code,
                       bool draw)
{
    if (!dc || !dc->GetDC() || !IsResultShown(result.GetSettings(), code))
        return wxSize(0, 0);
    wxString text;
    // The result's own text wins over its status, and a progress text over a value. A typeset
    // value returns early, as the context measures and draws it itself.
    if (!result.text.empty())
        text = ToWxString(result.text);
    else if (result.status == vxResultNone)
        text = _("(Stopped)");
    else if (result.status == vxResultPending)
        text = _("(Calculating...)");
    else if (draw) {
        dc->DrawValue(ShownValue(result), wxPoint(x, y), style);
        return dc->GetValueSize(ShownValue(result), style);
    } else {
        return dc->GetValueSize(ShownValue(result), style);
    }
    // Measured in the style's font without selecting it, so a measuring call leaves the context's
    // font alone.
    const wxSize extent = dc->GetDeviceTextExtentIn(text, style.GetFont());
    const int w = extent.x, h = extent.y;
    if (draw) {
        if (style.font)
            dc->SetFont(*style.font);
        // (x, y) is the centre: a 40 by 12 text at (100, 50) starts at (80, 44).
        dc->DrawDeviceText(text, x - w / 2, y - h / 2);
    }
    return wxSize(w, h);
}

namespace {

bool HasNamePart(const ResultLabelName& part)
{
    // Bit 1 is required. With 0x20 the result must be shown as well: code 0x21 gives a name part
    // for a shown result and none for a hidden one, while code 1 gives one in both cases.
    return (part.code & 1) && !((part.code & 0x20) && !IsResultShown(part.settings, part.code));
}

// The name part's pieces as they will be drawn. Leaves the style's font on
// the context when the part has its symbols.
ResultLabelExtents MeasureResultName(const ResultLabelName& part, ktDC* dc, const MathDrawStyle& style)
{
    ResultLabelExtents m;
    if (!HasNamePart(part))
        return m;
    // d is the running x offset from the part's left edge. A 24 pixel name, an 8 pixel symbol and
    // a 4 pixel space put the first symbol at 24 and the second at 36; the part is 36 wide, and in
    // mode 1 wider by the extent of symbol 1.
    int d = 0, height = 0;
    if (!part.name.GetText().empty() && part.settings.ShowsName() && !(part.code & 0x20)) {
        m.hasNameText = true;
        m.nameText = GetNameExtent(part.name, style.font.get(), dc->GetValueBufferSet().get());
        d = m.nameText.x;
        height = std::max(0, m.nameText.y);
    }
    if (IsResultShown(part.settings, part.code) || (part.code & 0x10)) {
        m.hasSymbols = true;
        m.firstSymbolX = d;
        auto symbols = GetSymbolDisplay();
        if (style.font)
            dc->SetFont(*style.font);
        wxSize size = symbols->GetSymbolExtent(dc, part.symbol);
        d += size.x + GetSpaceWidth(dc);
        height = std::max(height, size.y);
        m.secondSymbolX = d;
        if (style.mode == 1) {
            size = symbols->GetSymbolExtent(dc, 1);
            d += size.x;
            height = std::max(height, size.y);
        }
    }
    m.name = wxSize(d, height);
    return m;
}

// Kept measures, when given, learn the name text's recorded rectangle.
void DrawMeasuredName(const ResultLabelName& part, ktDC* dc, int x, int y, const MathDrawStyle& style,
                      const ResultLabelExtents& m, ResultLabelExtents* kept = nullptr)
{
    if (!HasNamePart(part))
        return;
    dc->SetTextForeground(style.colour);
    if (m.hasNameText) {
        // The size DrawName returns is kept with the cached measures. The next drawing of the same
        // label hands it back, which lets a context that is not enabled skip the name's layout.
        const wxSize recorded = dc->DrawName(part.name, wxPoint(x, y), style.font.get(), style.colour,
                                             m.hasRecordedNameText ? &m.recordedNameText : nullptr);
        if (kept != nullptr) {
            kept->hasRecordedNameText = true;
            kept->recordedNameText = recorded;
        }
    }
    if (!m.hasSymbols)
        return;
    auto symbols = GetSymbolDisplay();
    if (style.font)
        dc->SetFont(*style.font);
    symbols->DrawSymbol(dc, x + m.firstSymbolX, y, part.symbol);
    if (style.mode == 1)
        symbols->DrawSymbol(dc, x + m.secondSymbolX, y, 1);
}

// The value part is the value typeset (not a text, not a progress text).
bool ShowsTypesetValue(const vxResult& result)
{
    return result.text.empty() && result.status != vxResultNone && result.status != vxResultPending;
}

// Both parts measured; a label of a typeset value is measured once for its
// value and key and kept in the context's value cache, which drops it with
// the value's picture (the kept entry in kept, when asked for).
ResultLabelExtents MeasureResultLabel(ktDC* dc, const vxResult& result, const MathDrawStyle& style, int code,
                                      const ResultLabelName& name, ResultLabelExtents** kept = nullptr)
{
    vxValueBufferSet* cache = dc->GetValueBufferSet().get();
    const vxValue value = ShownValue(result);
    // A kept entry is found by the value's id, so a value with id -1 is measured again each time,
    // as are texts and progress texts.
    const bool cacheable = cache != nullptr && style.font && ShowsTypesetValue(result) && value.GetId() != -1;
    ResultLabelKey key;
    // The key holds what the measures depend on: the style, the name, both codes, the symbol and
    // the visibility flags. A new setting that changes a size has to join it, or a stale size
    // would be found.
    if (cacheable) {
        key.style = MathStyleKey(style);
        key.name = name.name;
        key.code = name.code;
        key.valueCode = code;
        key.symbol = name.symbol;
        key.nameShown = IsResultShown(name.settings, name.code);
        key.nameTextShown = name.settings.ShowsName();
        key.valueShown = IsResultShown(result.GetSettings(), code);
        if (ResultLabelExtents* found = cache->FindLabelExtents(value.GetId(), key)) {
            // Measuring leaves the style's font on the context when there are symbols; a cache hit
            // does the same, so callers meet one state either way.
            if (found->hasSymbols)
                dc->SetFont(*style.font);
            if (kept != nullptr)
                *kept = found;
            return *found;
        }
    }
    // A hidden value comes back with zero size and so takes no room in the label.
    const wxSize size = DrawResultValue(dc, result, 0, 0, style, code, false);
    ResultLabelExtents m = MeasureResultName(name, dc, style);
    m.value = size;
    if (cacheable) {
        ResultLabelExtents* stored = cache->StoreLabelExtents(value, key, m);
        if (kept != nullptr)
            *kept = stored;
    }
    return m;
}

// The parts sit side by side, centred on one horizontal line. A 30 by 10 name and a 50 by 20 value
// at (100, 100) make an 80 by 20 label. Hanging, it starts at (100, 100), with the name at (100,
// 105) and the value at (130, 100); centred, it starts at (60, 90), with the name at (60, 95) and
// the value at (90, 90).
ResultLabelLayout PlaceResultLabel(const ResultLabelExtents& m, const wxPoint& anchor, int code)
{
    const int w = m.name.x + m.value.x;
    const int h = std::max(m.name.y, m.value.y);
    int left = anchor.x, top = anchor.y, centre = anchor.y + h / 2;
    if (code & 2) {
        left = anchor.x - w / 2;
        top = anchor.y - h / 2;
        centre = anchor.y;
    }
    ResultLabelLayout layout;
    layout.label = wxRect(left, top, w, h);
    layout.name = wxRect(left, centre - m.name.y / 2, m.name.x, m.name.y);
    layout.value = wxRect(left + m.name.x, centre - m.value.y / 2, m.value.x, m.value.y);
    return layout;
}

}  // namespace

wxSize DrawResultName(const ResultLabelName& part, ktDC* dc, int x, int y, const MathDrawStyle& style, bool draw)
{
    if (!dc || !dc->GetDC())
        return wxSize(0, 0);
    const ResultLabelExtents m = MeasureResultName(part, dc, style);
    if (draw)
        DrawMeasuredName(part, dc, x, y, style, m);
    return m.name;
}

ResultLabelLayout LayoutResultLabel(ktDC* dc, const vxResult& result, const wxPoint& anchor,
                                    const MathDrawStyle& style, int code, const ResultLabelName& name)
{
    // Zero extents still go through the placement, so the caller gets empty rectangles at the
    // anchor.
    if (!dc || !dc->GetDC())
        return PlaceResultLabel(ResultLabelExtents(), anchor, code);
    return PlaceResultLabel(MeasureResultLabel(dc, result, style, code, name), anchor, code);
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
    // DrawName sets a pen and a brush of its own, so the context's are saved here and put back
    // once the name is drawn.
    const wxPen pen = dc->GetDC()->GetPen();
    const wxBrush brush = dc->GetDC()->GetBrush();
    ApplyResultSettings(style, result);
    const ResultLabelName name = MakeNamePart(result, code);
    ResultLabelExtents* kept = nullptr;
    const ResultLabelExtents measured = MeasureResultLabel(dc, result, style, code, name, &kept);
    const ResultLabelLayout layout = PlaceResultLabel(measured, anchor, code);
    DrawMeasuredName(name, dc, layout.name.x, layout.name.y, style, measured, kept);
    dc->SetPen(pen);
    dc->SetBrush(brush);
    const wxPoint centre(layout.value.x + layout.value.width / 2, layout.value.y + layout.value.height / 2);
    // A shown typeset value goes straight to the context. The other cases go through
    // DrawResultValue, which picks the text or, for a hidden value, draws nothing.
    if (ShowsTypesetValue(result) && IsResultShown(result.GetSettings(), code))
        dc->DrawValue(ShownValue(result), centre, style);
    else
        DrawResultValue(dc, result, centre.x, centre.y, style, code, true);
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
    // Changes the caller's style just as drawing does, so the size is taken with the same
    // intermediate setting.
    ApplyResultSettings(style, result);
    return LayoutResultLabel(dc, result, anchor, style, code, MakeNamePart(result, code)).label;
}

wxSize GetResultLabelSize(ktDC* dc, const vxResult& result, MathDrawStyle& style, int code)
{
    return GetResultLabelRect(dc, result, wxPoint(0, 0), style, code).GetSize();
}

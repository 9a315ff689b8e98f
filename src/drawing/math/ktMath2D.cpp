// The display over a drawing context, the math box and the style key.
#include "drawing/math/ktMath2D.h"

#include <algorithm>
#include <cmath>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>

#include "document/vxDisplayProperties.h"
#include "drawing/dc/ktDC.h"
#include "drawing/math/FontFacts.h"
#include "mathlayout/MUIEditor.h"
#include "symbolic/core/SCName.h"
#include "symbolic/layout/LayoutOptions.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

// Both signs are drawn as characters of the base font at double size; SignExtent measures them and
// DrawSign draws them.
constexpr wxChar kSumSign = 0x03A3;
constexpr wxChar kIntegralSign = 0x222B;

// Scales a character measure and cuts the fraction, with 1 as the floor so that a small font still
// leaves a gap: 7 * 0.25 = 1.75 gives 1, and 5 * 0.1 = 0.5 gives 1 rather than 0.
int Part(int base, double factor) { return std::max(1, static_cast<int>(std::trunc(base * factor))); }

}  // namespace

wxString ToWxString(std::u16string_view text)
{
    wxString out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // The length is tested before the next unit is read, so a text ending in a high surrogate
        // isn't overrun. An unpaired half falls through and is added as it stands.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            // D835 followed by DC00 gives 0x10000 + (0x35 << 10) + 0 = 0x1D400; the second unit is
            // then skipped.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        out += wxUniChar(static_cast<wxUint32>(c));
    }
    return out;
}

// ---- ktMath2D ----------------------------------------------------------------

ktMath2D::ktMath2D(ktDC* dc, const MathDrawStyle& style)
    : m_dc(dc), m_baseFont(style.GetFont()), m_previous(&CurrentMathDisplay())
{
    // Without a context the metrics keep their default of 1. The previous display is already noted
    // by then, but this display isn't made current here: ktMathBox::MakeCurrent does that.
    if (!m_dc || !m_dc->GetDC())
        return;
    // The character sizes read next belong to the selected font, so the base font has to go in
    // first.
    SetLevelFont(0);
    const int w = m_dc->GetCharWidth();
    const int h = m_dc->GetCharHeight();
    // The values are matched to the Metrics fields by position. With w = 8 and h = 16 they are 2,
    // 2, 4, 4, 8, 3, 1, 7, 1, 1.
    m_metrics = {Part(w, 0.25), Part(h, 0.15), Part(h, 0.3),   Part(w, 0.5), Part(h, 0.5),
                 Part(w, 0.4),  Part(w, 0.2),  Part(w, 0.875), Part(h, 0.1), Part(h, 0.05)};
}

ktMath2D::~ktMath2D()
{
    // Restores the earlier display only if this one is still current, so a display set since then
    // isn't displaced. The earlier one must still exist at that point, which holds when displays
    // are nested like stack objects.
    if (&CurrentMathDisplay() == this)
        SetCurrentMathDisplay(m_previous);
}

wxFont ktMath2D::GetLevelFont(int level) const
{
    if (level <= 0)
        return m_baseFont;
    // A 12 point base gives 9 at level 1, 6 at level 2 (6.6 cut) and 6 from level 3 on.
    const double f = level == 1 ? 0.75 : level == 2 ? 0.55 : 0.5;
    return GetFontAtPointSize(m_baseFont, std::max(1, static_cast<int>(std::trunc(m_baseFont.GetPointSize() * f))));
}

void ktMath2D::SetLevelFont(int level)
{
    if (m_dc && m_dc->GetDC())
        m_dc->SetFont(GetLevelFont(level));
}

// Adds up the widths of single characters and takes the tallest as the height. DrawText steps by
// the same widths, so a text fills exactly the room measured here; measuring the whole string at
// once could give another width through kerning.
void ktMath2D::GetTextExtent(std::u16string_view text, int level, int& width, int& height)
{
    // Set before the context check, so a caller gets zeros when nothing can be measured. An empty
    // text has no height either.
    width = height = 0;
    if (!m_dc || !m_dc->GetDC())
        return;
    SetLevelFont(level);
    const wxString s = ToWxString(text);
    for (wxString::const_iterator it = s.begin(); it != s.end(); ++it) {
        const wxSize size = m_dc->GetDeviceTextExtent(wxString(*it));
        width += size.x;
        height = std::max(height, size.y);
    }
}

// The level is ignored here and in the next two methods: nested fractions and scripts use gaps
// taken from the base font.
int ktMath2D::GetFractionGap(int) { return m_metrics.m30h; }
int ktMath2D::GetFractionOverhang(int) { return m_metrics.m50w; }
int ktMath2D::GetScriptShift(int) { return m_metrics.m50h; }

wxFont ktMath2D::SignFont() const
{
    // Works on a copy; wxFont separates its shared data on a change, so the base font keeps its
    // size.
    wxFont font = m_baseFont;
    font.SetPointSize(std::max(1, 2 * m_baseFont.GetPointSize()));
    return font;
}

// Without a context the outputs keep what the caller put in them, which is why the two height
// methods start from zero.
void ktMath2D::SignExtent(wxChar sign, int& width, int& height)
{
    if (!m_dc || !m_dc->GetDC())
        return;
    m_dc->SetFont(SignFont());
    wxCoord w = 0, h = 0;
    m_dc->GetDC()->GetTextExtent(wxString(sign), &w, &h);
    width = w;
    height = h;
}

int ktMath2D::GetSumSignHeight(int level)
{
    int w = 0, h = 0;
    GetSumSignExtent(level, w, h);
    return h;
}

int ktMath2D::GetIntegralSignHeight(int level)
{
    int w = 0, h = 0;
    GetIntegralSignExtent(level, w, h);
    return h;
}

void ktMath2D::GetSumSignExtent(int, int& width, int& height) { SignExtent(kSumSign, width, height); }
void ktMath2D::GetIntegralSignExtent(int, int& width, int& height) { SignExtent(kIntegralSign, width, height); }

// Puts the content to the right of the hook and below the bar. With w = 8 and h = 16, content of
// 40 by 20 sits at (7, 1) in a sign of 40 + 2 + 7 = 49 by 20 + 1 + 1 = 22. DrawRadical's hook then
// also ends at 1 + 2 * 3 = 7, where the content starts.
void ktMath2D::GetRadicalLayout(int, int contentWidth, int contentHeight, int& contentX, int& contentY, int& width,
                                int& height)
{
    contentX = m_metrics.m875w;
    contentY = m_metrics.m10h;
    width = contentWidth + m_metrics.m25w + m_metrics.m875w;
    height = contentHeight + m_metrics.m05h + m_metrics.m10h;
}

void ktMath2D::GetParenthesisLayout(int, int, int contentHeight, int& width, int& height)
{
    // The width is one character whatever the content's size, read from the context at the time of
    // the call and not from the stored metrics.
    width = m_dc && m_dc->GetDC() ? m_dc->GetCharWidth() : 0;
    height = contentHeight + m_metrics.m15h;
}

// Braces and bars reserve the same room as parentheses, so a change to GetParenthesisLayout moves
// all three.
void ktMath2D::GetBraceLayout(int level, int contentWidth, int contentHeight, int& width, int& height)
{
    GetParenthesisLayout(level, contentWidth, contentHeight, width, height);
}

void ktMath2D::GetBarLayout(int level, int contentWidth, int contentHeight, int& width, int& height)
{
    GetParenthesisLayout(level, contentWidth, contentHeight, width, height);
}

void ktMath2D::DrawText(std::u16string_view text, int level, int x, int y)
{
    if (!m_dc || !m_dc->GetDC())
        return;
    SetLevelFont(level);
    const wxString s = ToWxString(text);
    for (wxString::const_iterator it = s.begin(); it != s.end(); ++it) {
        const wxString c(*it);
        // The step must come from the same font and the same call as in GetTextExtent, or the
        // characters would leave their measured box.
        const int w = m_dc->GetDeviceTextExtent(c).x;
        m_dc->DrawDeviceText(c, x, y);
        x += w;
    }
}

// Shortens the line by a quarter character at both ends: from 10 to 50 with m25w = 2 it runs from
// 12 to 48.
void ktMath2D::DrawFractionBar(int, int x1, int x2, int y)
{
    if (m_dc && m_dc->GetDC())
        m_dc->DrawLine(x1 + m_metrics.m25w, y, x2 - m_metrics.m25w, y);
}

// The curve is the left half of a rounded rectangle twice as wide, with the clip hiding the other
// half. For x = 10, width 8 and m25w = 2 the rectangle covers 12 to 28 and the clip shows 12 to
// 20.
void ktMath2D::DrawLeftParenthesis(int, int x, int y, int width, int height)
{
    if (!m_dc || !m_dc->GetDC())
        return;
    m_dc->PushClip(x + m_metrics.m25w, y, width, height);
    // This draws on the wrapped DC directly, so the enabled flag has to be tested here. The clip
    // is pushed and popped either way, which keeps the two balanced.
    if (m_dc->enabled)
        m_dc->GetDC()->DrawRoundedRectangle(x + m_metrics.m25w, y, 2 * width, height, width);
    m_dc->PopClip();
}

void ktMath2D::DrawRightParenthesis(int, int x, int y, int width, int height)
{
    if (!m_dc || !m_dc->GetDC())
        return;
    m_dc->PushClip(x, y, width, height);
    // The mirror of the left one: the rectangle starts one width before x, so the clip from x on
    // shows its right half.
    if (m_dc->enabled)
        m_dc->GetDC()->DrawRoundedRectangle(x - width, y, 2 * width, height, width);
    m_dc->PopClip();
}

// Draws a spline from the open end at the top, through the tip at half height, to the open end at
// the bottom. The left and right braces differ just in which side holds the tip: for x = 10 and
// width 8 the left one has its tip at 10 and its ends at 18.
void ktMath2D::DrawBrace(int x, int y, int width, int height, bool left)
{
    if (!m_dc || !m_dc->GetDC() || !m_dc->enabled)
        return;
    const int h = m_dc->GetCharHeight();
    const int midX = (2 * x + width) / 2;
    const int midY = y + height / 2;
    const int bottom = y + height;
    const int tip = left ? x : x + width;
    const int open = left ? x + width : x;
    // The middle of the spine is listed before and after the tip, which pulls the curve into a
    // point there. The points half a character above and below keep the spine straight until close
    // to it.
    wxPoint points[9] = {{open, y},    {midX, y},          {midX, midY - h / 2}, {midX, midY},   {tip, midY},
                         {midX, midY}, {midX, midY + h / 2}, {midX, bottom},       {open, bottom}};
    m_dc->GetDC()->DrawSpline(9, points);
}

void ktMath2D::DrawLeftBrace(int, int x, int y, int width, int height) { DrawBrace(x, y, width, height, true); }
void ktMath2D::DrawRightBrace(int, int x, int y, int width, int height) { DrawBrace(x, y, width, height, false); }

void ktMath2D::DrawBar(int, int x, int y, int height)
{
    if (m_dc && m_dc->GetDC())
        m_dc->DrawLine(x, y, x, y + height);
}

void ktMath2D::DrawRadical(int, int x, int y, int width, int height)
{
    if (!m_dc || !m_dc->GetDC())
        return;
    // The hook starts 3/8 of the height above the bottom: y = 0 and height 24 give 24 - 9 = 15.
    // From there the strokes go down to the bottom, up to the top and along the bar.
    const int f = static_cast<int>(std::trunc((y + height) - 0.375 * height));
    const int g = x + m_metrics.m20w;
    const int e = m_metrics.m40w;
    m_dc->DrawLine(x, f, g, f);
    m_dc->DrawLine(g, f, g + e, y + height);
    m_dc->DrawLine(g + e, y + height, g + 2 * e, y);
    m_dc->DrawLine(g + 2 * e, y, x + width, y);
}

void ktMath2D::DrawPlaceholder(int x, int y, int width, int height)
{
    if (!m_dc || !m_dc->GetDC())
        return;
    // Pen and brush are kept as copies, because the context's own are replaced before the fill and
    // must be put back for whatever is drawn next.
    const wxPen pen = m_dc->GetDC()->GetPen();
    const wxBrush brush = m_dc->GetDC()->GetBrush();
    m_dc->SetPen(*wxTRANSPARENT_PEN);
    m_dc->SetBrush(*wxLIGHT_GREY_BRUSH);
    m_dc->DrawDeviceRectangle(wxRect(x, y, width, height), true);
    m_dc->SetPen(pen);
    m_dc->SetBrush(brush);
}

void ktMath2D::DrawSign(wxChar sign, int x, int y)
{
    if (!m_dc || !m_dc->GetDC())
        return;
    // The same font as in SignExtent, so the sign fits the box the layout reserved for it.
    m_dc->SetFont(SignFont());
    m_dc->DrawDeviceText(wxString(sign), x, y);
}

void ktMath2D::DrawSumSign(int, int x, int y) { DrawSign(kSumSign, x, y); }
void ktMath2D::DrawIntegralSign(int, int x, int y) { DrawSign(kIntegralSign, x, y); }

void ktMath2D::DrawCaret(int x, int top, int bottom)
{
    // A hidden caret draws nothing, so caretShown changes the picture; DrawingKey therefore puts
    // it in its key.
    if (!m_dc || !m_dc->GetDC() || !caretShown)
        return;
    const wxPen pen = m_dc->GetDC()->GetPen();
    m_dc->SetPen(wxPen(wxColour(0, 0, 0, 128), 2));
    m_dc->DrawLine(x, top, x, bottom);
    m_dc->SetPen(pen);
}

void ktMath2D::DrawSelection(int x1, int y1, int x2, int y2)
{
    if (!m_dc || !m_dc->GetDC())
        return;
    const wxPen pen = m_dc->GetDC()->GetPen();
    const wxBrush brush = m_dc->GetDC()->GetBrush();
    m_dc->SetPen(*wxTRANSPARENT_PEN);
    m_dc->SetBrush(wxBrush(wxColour(0, 0, 0, 64)));
    // The arguments are two corners, so the size is their difference. The brush has an alpha of 64
    // out of 255, which leaves the marked content visible where the context honours alpha.
    m_dc->DrawDeviceRectangle(wxRect(x1, y1, x2 - x1, y2 - y1), true);
    m_dc->SetBrush(brush);
    m_dc->SetPen(pen);
}

// ---- ktMathBox ---------------------------------------------------------------

ktMathBox::ktMathBox() = default;
// Defined here because the header just declares MUIEditor, and the unique_ptr needs the full type
// to delete it.
ktMathBox::~ktMathBox() = default;

void ktMathBox::LayOut(ktMath2D* display, const MUIObjectHandle& tree)
{
    // The old editor goes first, so a null tree leaves the box without one.
    m_editor.reset();
    if (tree.IsNull())
        return;
    m_editor = std::make_unique<MUIEditor>(tree);
    // MakeCurrent does nothing without an editor, so it follows the creation; it comes before
    // Layout because the layout objects measure through the current display.
    MakeCurrent(display);
    m_editor->Layout(0, 0);
}

// Mode 1 measures one line of plain text at level 0; other modes build a layout tree and an
// editor. In the typeset case the display stays current afterwards, ready for drawing.
void ktMathBox::BuildFromExpression(ktMath2D* display, const SymExpression& value, const wxPoint& at,
                                    int alignment, const MathDrawStyle& style)
{
    if (!display || !display->GetDC() || !display->GetDC()->GetDC() || value.IsEmpty())
        return;
    wxSize size(0, 0);
    if (style.mode == 1) {
        const std::u16string text = FormatValueText(value, style.mathSettings);
        m_text = text;
        display->GetTextExtent(text, 0, size.x, size.y);
    } else {
        LayoutOptions options;
        options.withDefinitions = style.showIntermediate;
        options.degreeForm = false;
        options.digitCount = style.mathSettings;
        options.writeVariableValues = true;
        LayOut(display, value.GetObject()->CreateLayout(options));
        // One pixel is added both ways, so metrics of 30 by 12 give 31 by 13. GetRect adds the
        // same pixel, and the two have to agree.
        if (m_editor)
            size = wxSize(m_editor->GetRoot()->Metrics().width + 1, m_editor->GetRoot()->Metrics().height + 1);
    }
    Place(size, at, alignment);
}

void ktMathBox::BuildFromLayout(ktMath2D* display, const MUIObjectHandle& tree, const wxPoint& at, int alignment,
                                const MathDrawStyle&)
{
    if (!display || !display->GetDC() || !display->GetDC()->GetDC())
        return;
    wxSize size(0, 0);
    LayOut(display, tree);
    if (m_editor)
        size = wxSize(m_editor->GetRoot()->Metrics().width + 1, m_editor->GetRoot()->Metrics().height + 1);
    Place(size, at, alignment);
}

// Sets the size, and for alignments 0 and 1 the corner and the centre; another value leaves the
// position as it was. A 31 by 13 box placed at (0, 0) with alignment 1 gets the anchor (15, 6).
void ktMathBox::Place(const wxSize& size, const wxPoint& at, int alignment)
{
    m_width = size.x;
    m_height = size.y;
    if (alignment == 0) {
        anchor = at;
        m_left = at.x - m_width / 2;
        m_top = at.y - m_height / 2;
    } else if (alignment == 1) {
        m_left = at.x;
        m_top = at.y;
        anchor = wxPoint(at.x + m_width / 2, at.y + m_height / 2);
    }
}

wxRect ktMathBox::GetRect() const
{
    int w = m_width, h = m_height;
    // With an editor the size is read from the layout now, so a tree laid out again is followed.
    // The halves are cut as in Place, so the anchor (15, 6) with 31 by 13 leads back to (0, 0).
    if (m_editor) {
        w = m_editor->GetRoot()->Metrics().width + 1;
        h = m_editor->GetRoot()->Metrics().height + 1;
    }
    return wxRect(anchor.x - w / 2, anchor.y - h / 2, w, h);
}

void ktMathBox::MakeCurrent(MathDisplaySystem* display) const
{
    // A box of plain text has no layout objects to serve, so the current display is left alone.
    if (m_editor)
        SetCurrentMathDisplay(display);
}

// ---- Value texts ---------------------------------------------------------------

std::u16string FormatRealValue(SCReal value, int mathSettings) { return value.Format(mathSettings); }

std::u16string FormatValueText(const SymExpression& value, int mathSettings)
{
    switch (value.GetKind()) {
    case SymExpressionKind::Scalar:
        return FormatRealValue(value.AsSymScalar().GetValue(), mathSettings);
    case SymExpressionKind::Vector:
    case SymExpressionKind::Point: {
        // The components through the geometric values' own split: the base
        // object's vector is always zero.
        SymScalarList parts = SymScalarList::ConstructFromExpression(value);
        const SymScalar* x = parts.First();
        const SymScalar* y = x != nullptr ? parts.Next() : nullptr;
        // Fewer than two components give an empty text. Components that format as 3 and 4 give
        // "(3,4)".
        if (y == nullptr)
            return {};
        return u"(" + FormatRealValue(x->GetValue(), mathSettings) + u"," + FormatRealValue(y->GetValue(), mathSettings) +
               u")";
    }
    default:
        return {};
    }
}

// ---- Style keys ---------------------------------------------------------------

bool MathFontKey::operator==(const MathFontKey& o) const
{
    // A key without a font equals another such key whatever the other fields hold, and differs
    // from one with a font.
    if (pointSize == -1 || o.pointSize == -1)
        return pointSize == o.pointSize;
    return pointSize == o.pointSize && family == o.family && style == o.style && weight == o.weight &&
           underlined == o.underlined && faceName == o.faceName;
}

bool MathColourKey::operator==(const MathColourKey& o) const
{
    // The red part alone marks a missing colour, so the remaining channels don't count in that
    // case.
    if (red == -1 || o.red == -1)
        return red == o.red;
    return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
}

MathStyleKey::MathStyleKey(const MathDrawStyle& s)
    : mode(s.mode), angleMode(GetDefaultAngleMode()), showIntermediate(s.showIntermediate ? 1 : 0),
      mathSettings(s.mathSettings), valid(true)
{
    // A style without a font is keyed by the toolkit's normal font. A colour that isn't valid
    // leaves the colour key at -1. The angle mode is the default at this moment, so a change of it
    // shows up in the next key built.
    font = GetMathFontKey(s.font ? *s.font : *wxNORMAL_FONT);
    if (s.colour.IsOk())
        colour = {s.colour.Red(), s.colour.Green(), s.colour.Blue(), s.colour.Alpha()};
}

bool MathStyleKey::operator==(const MathStyleKey& o) const
{
    // Two keys that were never filled are equal, and one of them never equals a filled key, so a
    // default key doesn't match a style.
    if (!valid || !o.valid)
        return valid == o.valid;
    return mode == o.mode && font == o.font && colour == o.colour && angleMode == o.angleMode &&
           showIntermediate == o.showIntermediate && mathSettings == o.mathSettings;
}

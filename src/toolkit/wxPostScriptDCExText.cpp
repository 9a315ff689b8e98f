// Text and bitmaps of the PostScript drawing context.
#include "toolkit/wxPostScriptDCEx.h"

#include <cmath>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/icon.h>
#include <wx/image.h>

#include "toolkit/PostScriptFontMetrics.h"

namespace {

// Character height reported while no valid font is set; GetCharWidth then gives 7, since 12 * 72 /
// 120 is cut to a whole number.
constexpr int kDefaultCharHeight = 12;

}  // namespace

// ---- Text ----------------------------------------------------------------------

wxCoord wxPostScriptDCImplEx::GetCharHeight() const
{
    return m_font.IsOk() ? static_cast<wxCoord>(std::lround(LogicalFontSize(m_font))) : kDefaultCharHeight;
}

// The multiplication has to come first in this whole-number arithmetic: a height of 10 gives 720 /
// 120 = 6, while 72 / 120 alone would be 0.
wxCoord wxPostScriptDCImplEx::GetCharWidth() const { return GetCharHeight() * 72 / 120; }

// Besides filling the results, this stores the underline position and thickness of the measured
// font in mutable members that WriteUnderline and DoDrawRotatedText read later, so a text must be
// measured before its underline is written. Each result pointer may be null. Empty text or no
// valid font gives zeros and leaves the stored underline values as they were.
void wxPostScriptDCImplEx::DoGetTextExtent(const wxString& text, wxCoord* width, wxCoord* height, wxCoord* descent,
                                           wxCoord* externalLeading, const wxFont* font) const
{
    const wxFont& f = font != nullptr && font->IsOk() ? *font : m_font;
    if (externalLeading)
        *externalLeading = 0;
    if (text.empty() || !f.IsOk()) {
        if (width)
            *width = 0;
        if (height)
            *height = 0;
        if (descent)
            *descent = 0;
        return;
    }
    const double size = LogicalFontSize(f);
    const PostScriptFontMetrics& symbol = SymbolFontMetrics();
    const PostScriptFontMetrics& metrics = LoadPostScriptMetrics(PostScriptMetricsFileName(f), false);
    // Metric values are thousandths of the font size. The product is cut to a whole number before
    // scaling, so a position of -100 at size 12 becomes -1200 and, where YR leaves lengths
    // unchanged, -1.2.
    m_underlinePosition = YR(static_cast<int>(size * metrics.underlinePosition)) / 1000.0;
    m_underlineThickness = YR(static_cast<int>(size * metrics.underlineThickness)) / 1000.0;
    // A metric file without a descender borrows the Symbol font's; if that has none either, the
    // descent is 0.
    const std::optional<int> descender = metrics.descender ? metrics.descender : symbol.descender;
    if (width)
        *width = static_cast<wxCoord>(std::lround(PostScriptTextWidthThousandths(text, metrics) * size / 1000));
    if (height)
        *height = static_cast<wxCoord>(std::lround(size));
    // The descender is negative below the baseline, so its sign is turned. It is cut, not rounded
    // like width and height: -212 at size 10 gives 2.12, hence 2.
    if (descent)
        *descent = descender ? static_cast<wxCoord>(-*descender / 1000.0 * size) : 0;
}

// Entry i is the width of the first i + 1 characters. Each prefix is measured from the start, so
// rounding errors do not add up, at a cost that grows with the square of the length.
bool wxPostScriptDCImplEx::DoGetPartialTextExtents(const wxString& text, wxArrayInt& widths) const
{
    widths.clear();
    for (std::size_t i = 1; i <= text.length(); ++i) {
        wxCoord w = 0;
        DoGetTextExtent(text.Left(i), &w, nullptr);
        widths.push_back(w);
    }
    return true;
}

// Shows the string at the current point, so the caller must already have written colour, font and
// moveto. With symbolCodes set the characters are taken as font codes and bypass Latin1CodeOf.
void wxPostScriptDCImplEx::WriteTextString(const wxString& text, bool symbolCodes)
{
    std::string out = "(";
    for (const wxUniChar c : text) {
        const unsigned char byte = symbolCodes ? static_cast<unsigned char>(c.GetValue()) : Latin1CodeOf(c);
        // Parentheses delimit a PostScript string and the backslash starts an escape, so a bare
        // one would end or alter the string.
        if (byte == '(' || byte == ')' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte >= 128) {
            // Codes from 128 to 255 always take three octal digits (233 becomes \351), so a digit
            // that follows in the text cannot be read as part of the escape. The output stays
            // plain ASCII.
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%o", byte);
            out += octal;
        } else {
            out += static_cast<char>(byte);
        }
    }
    Write(out + ") show\n");
}

// Relies on the underline values left by the last DoGetTextExtent. The gsave and grestore pair
// keeps the line width and the current point of the surrounding drawing unchanged.
void wxPostScriptDCImplEx::WriteUnderline(wxCoord x, wxCoord y, wxCoord width)
{
    if (!m_font.IsOk() || !m_font.GetUnderlined())
        return;
    // The position is negative below the baseline and y grows downwards, so subtracting moves the
    // line down: y 100, size 12 and position -1.2 give 113.2, cut to 113.
    const wxCoord uy = static_cast<wxCoord>(y + FontSize() - m_underlinePosition);
    Printf("gsave\n%f %f moveto\n%f setlinewidth\n%f %f lineto\nstroke\ngrestore\n", X(x), Y(uy), m_underlineThickness,
           X(x + width), Y(uy));
}

namespace {

// Chooses the path in DoDrawText: one character with a Symbol code is enough to send the whole
// text through WriteMixedText.
bool HasSymbolCharacter(const wxString& text)
{
    for (const wxUniChar c : text)
        if (SymbolCodeOf(c) != 0)
            return true;
    return false;
}

}  // namespace

// The result is not rounded: 9 points at a scale of 1.5 are 13.5 logical units. Callers round as
// they need.
double wxPostScriptDCImplEx::LogicalFontSize(const wxFont& font) const { return font.GetPointSize() * m_fontScale; }

// Without a valid font this is 0, unlike GetCharHeight, which falls back to a default height.
int wxPostScriptDCImplEx::FontSize() const
{
    return m_font.IsOk() ? static_cast<int>(std::lround(LogicalFontSize(m_font))) : 0;
}

wxPostScriptDCImplEx::TextStart wxPostScriptDCImplEx::BeginText(const wxString& text)
{
    // Every text states its colour again.
    m_currentRed = static_cast<unsigned char>(m_textForegroundColour.Red() - 1);
    // The remembered red now differs by one from the wanted red (0 wraps to 255), so the two
    // cannot compare equal inside WriteColour.
    WriteColour(m_textForegroundColour);
    TextStart start;
    // This measurement also refreshes the underline values, which is why BeginText comes before
    // any underline is written.
    DoGetTextExtent(text, &start.width, nullptr, &start.descent);
    return start;
}

// Estimates the text's extent as two thirds of the font size per character instead of measuring
// it: 5 characters at size 12 add 12 * 5 * 2 / 3 = 40 units.
void wxPostScriptDCImplEx::AddTextToBox(const wxString& text, wxCoord x, wxCoord y)
{
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + FontSize() * static_cast<int>(text.length()) * 2 / 3, y);
}

// The given y is the top of the text, while PostScript places glyphs on the baseline, so the start
// moves down by the font size less the descent: y 100, size 12 and descent 2 start at 110.
void wxPostScriptDCImplEx::DoDrawText(const wxString& text, wxCoord x, wxCoord y)
{
    if (!m_ok)
        return;
    if (HasSymbolCharacter(text)) {
        WriteMixedText(text, x, y);
    } else {
        // No font is written in this branch: it draws in the font already current in the output.
        // WriteMixedText therefore has to leave the text font current when it returns.
        const TextStart start = BeginText(text);
        // Every text starts where it is given, never where the glyphs of the
        // last one ended: what a layout placed after a text (a script, a
        // bracket, a bar) stands where that text's measured width ends.
        Printf("%f %f moveto\n", X(x), Y(y + FontSize() - start.descent));
        WriteTextString(text);
        WriteUnderline(x, y, start.width);
    }
    AddTextToBox(text, x, y);
}

// Splits the text into the longest runs that need the same font and writes each with its own font,
// moveto and show. A Latin letter, a Greek letter and a Latin letter make three runs. Colour and
// measurement are done once, for the whole text.
void wxPostScriptDCImplEx::WriteMixedText(const wxString& text, wxCoord x, wxCoord y)
{
    const TextStart textStart = BeginText(text);
    const wxCoord descent = textStart.descent;
    const int size = FontSize();
    bool lastSymbol = false;
    std::size_t start = 0;
    while (start < text.length()) {
        const bool symbol = SymbolCodeOf(text[start]) != 0;
        std::size_t end = start;
        // The character at start always matches its own kind, so end advances by at least one and
        // the outer loop comes to an end.
        while (end < text.length() && (SymbolCodeOf(text[end]) != 0) == symbol)
            ++end;
        if (symbol) {
            Write("/Symbol findfont\n");
            // The size the text was measured at, as the current font's.
            Printf("%f scalefont setfont\n",
                   static_cast<int>(std::lround(YR(1000.0 * LogicalFontSize(m_font)))) / 1000.0);
        } else {
            WriteFont();
        }
        // A run starts where the one before it ended, as the interpreter
        // placed its glyphs; the first where the text starts.
        if (start == 0)
            Printf("%f %f moveto\n", X(x), Y(y + size - descent));
        else
            Printf("currentpoint pop %f moveto\n", Y(y + size - descent));
        if (symbol) {
            // These characters are Symbol font codes, no longer text, so WriteTextString must be
            // told not to translate them to Latin-1.
            wxString codes;
            for (std::size_t i = start; i < end; ++i)
                codes += wxUniChar(static_cast<unsigned int>(SymbolCodeOf(text[i])));
            WriteTextString(codes, true);
        } else {
            WriteTextString(text.Mid(start, end - start));
        }
        lastSymbol = symbol;
        start = end;
    }
    // A closing Symbol run would otherwise leave Symbol as the current font for the next plain
    // text.
    if (lastSymbol)
        WriteFont();
    WriteUnderline(x, y, textStart.width);
}

// An angle of exactly 0 is passed to DoDrawText. Otherwise the start point is set before the axes
// are turned, so that it is given in unrotated coordinates and the text turns about it.
void wxPostScriptDCImplEx::DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double angle)
{
    if (!m_ok)
        return;
    if (angle == 0.0) {
        DoDrawText(text, x, y);
        return;
    }
    WriteFont();
    const TextStart start = BeginText(text);
    Printf("%d %d moveto\n", LogicalToDeviceX(x), LogicalToDeviceY(y));
    Printf("%.8f rotate\n", angle);
    WriteTextString(text);
    // Turning back by the same angle restores the axes for later drawing, as no graphics state was
    // saved here.
    Printf("%.8f rotate\n", -angle);
    if (m_font.IsOk() && m_font.GetUnderlined()) {
        const wxCoord width = start.width;
        const wxCoord uy = static_cast<wxCoord>(y + FontSize() - m_underlinePosition);
        Printf("gsave\n%d %d moveto\n%f setlinewidth\n%d %d lineto\nstroke\ngrestore\n", LogicalToDeviceX(x),
               LogicalToDeviceY(uy), m_underlineThickness, LogicalToDeviceX(x + width), LogicalToDeviceY(uy));
    }
    AddTextToBox(text, x, y);
}

// ---- Bitmaps ---------------------------------------------------------------------

void wxPostScriptDCImplEx::DrawImage(const wxImage& image, wxCoord x, wxCoord y)
{
    if (!m_ok || !image.IsOk())
        return;
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    // The save is undone by the restore at the end, which drops the scaling and the definitions
    // made for this image.
    Printf("/origstate save def\n20 dict begin\n/pix %d string def\n/grays %d string def\n/npixels 0 def\n"
           "/rgbindx 0 def\n",
           w, w);
    // The origin goes to the image's lower left corner on paper, y + h in logical units, and the
    // scale stretches the unit square to the image's size.
    Printf("%f %f translate\n%f %f scale\n", X(x), Y(y + h), XR(w), YR(h));
    // The negative height in the matrix makes the first row the top one. The data follow the
    // colorimage operator directly in the output, so nothing may be written between this line and
    // the rows. The operator reads them w bytes at a time, three reads to a row.
    Printf("%d %d 8\n[%d 0 0 %d 0 %d]\n{currentfile pix readhexstring pop}\nfalse 3 colorimage\n", w, h, w, -h, h);
    static const char kHex[] = "0123456789ABCDEF";
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    std::string row;
    for (int j = 0; j < h; ++j) {
        row.clear();
        for (int i = 0; i < w; ++i) {
            const std::size_t p = static_cast<std::size_t>(j) * w + i;
            const double a = alpha ? alpha[p] / 255.0 : 1.0;
            for (int c = 0; c < 3; ++c) {
                // Alpha 0 gives white and alpha 255 the pixel's own value. A component of 100 at
                // alpha 128 gives 127 + 50.2, cut to 177 and written as B1.
                const int v = static_cast<int>((1 - a) * 255 + a * rgb[3 * p + c]);
                row += kHex[v >> 4];
                row += kHex[v & 15];
            }
        }
        row += '\n';
        Write(row);
    }
    // The dictionary must be popped before the restore, which fails while the dictionary stack
    // still holds one created after the save.
    Write("end\norigstate restore\n");
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + w, y + h);
}

void wxPostScriptDCImplEx::DoDrawBitmap(const wxBitmap& bitmap, wxCoord x, wxCoord y, bool)
{
    if (bitmap.IsOk())
        DrawImage(bitmap.ConvertToImage(), x, y);
}

void wxPostScriptDCImplEx::DoDrawIcon(const wxIcon& icon, wxCoord x, wxCoord y)
{
    if (!icon.IsOk())
        return;
    wxBitmap bitmap;
    bitmap.CopyFromIcon(icon);
    DoDrawBitmap(bitmap, x, y, true);
}

// The source is first copied into a memory bitmap, because DoDrawBitmap needs pixels it can
// convert to an image. The raster operation acts on that copy only, and the mask arguments are
// ignored.
bool wxPostScriptDCImplEx::DoBlit(wxCoord xdest, wxCoord ydest, wxCoord width, wxCoord height, wxDC* source,
                                  wxCoord xsrc, wxCoord ysrc, wxRasterOperationMode rop, bool, wxCoord, wxCoord)
{
    if (source == nullptr || !m_ok || width <= 0 || height <= 0)
        return false;
    wxBitmap bitmap(width, height);
    wxMemoryDC memory;
    memory.SelectObject(bitmap);
    memory.Blit(0, 0, width, height, source, xsrc, ysrc, rop);
    // A bitmap has to be released from the memory context before it is used elsewhere.
    memory.SelectObject(wxNullBitmap);
    DoDrawBitmap(bitmap, xdest, ydest, false);
    return true;
}

// The PostScript drawing context: document, state, shapes and clipping.
#include "toolkit/wxPostScriptDCEx.h"

#include <cmath>
#include <cstdarg>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/paper.h>
#include <wx/region.h>
#include <wx/generic/prntdlgg.h>

#include "toolkit/PostScriptProlog.h"

namespace {

constexpr double kRadiansToDegrees = 57.29577951308;

// Title and comment lines keep printable characters only.
std::string HeaderLine(const wxString& line)
{
    std::string out;
    for (const wxUniChar c : line) {
        const auto v = c.GetValue();
        // Control characters, line breaks among them, become blanks, so the text cannot run out of
        // its comment line. Codes 128 to 255 stay as one byte; anything higher, such as 937,
        // becomes a question mark.
        out += v < 32 || v == 127 ? ' ' : (v < 256 ? static_cast<char>(v) : '?');
    }
    return out;
}

}  // namespace

// ---- Front object ---------------------------------------------------------

wxIMPLEMENT_DYNAMIC_CLASS(wxPostScriptDCEx, wxDC);
wxIMPLEMENT_ABSTRACT_CLASS(wxPostScriptDCImplEx, wxDCImpl);

// wxDC takes ownership of the implementation object and deletes it.
wxPostScriptDCEx::wxPostScriptDCEx() : wxDC(new wxPostScriptDCImplEx(this, wxPrintData())) {}

wxPostScriptDCEx::wxPostScriptDCEx(const wxPrintData& printData)
    : wxDC(new wxPostScriptDCImplEx(this, printData))
{
}

// The cast holds because both constructors install this implementation class.
void wxPostScriptDCEx::SetFontResolution(int ppi) { static_cast<wxPostScriptDCImplEx*>(GetImpl())->SetFontResolution(ppi); }

// ---- Construction and document --------------------------------------------

wxPostScriptDCImplEx::wxPostScriptDCImplEx(wxPostScriptDCEx* owner, const wxPrintData& printData)
    : wxDCImpl(owner), m_printData(printData)
{
    m_ok = true;
    m_colour = printData.GetColour();
    m_signX = 1;
    // Logical y grows downwards while PostScript's y grows upwards.
    m_signY = -1;
    // Puts the logical origin at the top left: the stored y becomes the page height, 842 for A4
    // portrait. m_printData must be set by then, as the height comes from it.
    SetDeviceOrigin(0, 0);
}

wxPostScriptDCImplEx::~wxPostScriptDCImplEx() { CloseOutput(); }

void wxPostScriptDCImplEx::CloseOutput()
{
    if (m_output != nullptr) {
        std::fclose(m_output);
        // Cleared so that a second call, such as the destructor's after EndDoc, does not close the
        // file twice.
        m_output = nullptr;
    }
}

bool wxPostScriptDCImplEx::StartDoc(const wxString& message)
{
    wxString name = m_printData.GetFilename();
    if (name.empty()) {
        name = wxFileName::CreateTempFileName("ps");
        // The temporary name is stored, so a later StartDoc on this object writes to the same
        // file.
        m_printData.SetFilename(name);
    }
    // Ends an earlier document that was started without EndDoc.
    CloseOutput();
    m_output = std::fopen(name.fn_str(), "w+");
    if (m_output == nullptr) {
        wxLogError(_("Cannot open file for PostScript printing!"));
        // The drawing methods that test m_ok then return at once, until a later StartDoc succeeds.
        m_ok = false;
        return false;
    }
    m_ok = true;
    WriteHeader(message);
    Write("%%BeginProlog\n");
    Write(PostScriptPrologProcedures());
    Write("%%EndProlog\n");
    // These setters write PostScript operators immediately, so they have to follow the opening of
    // the file; before that their text would be dropped.
    SetBrush(*wxBLACK_BRUSH);
    SetPen(*wxBLACK_PEN);
    SetBackground(*wxWHITE_BRUSH);
    SetTextForeground(*wxBLACK);
    SetDeviceOrigin(0, 0);
    m_pageNumber = 1;
    Write(PostScriptProgramProcedures());
    return true;
}

void wxPostScriptDCImplEx::WriteHeader(const wxString& message)
{
    Write("%!PS-Adobe-3.0 EPSF-3.0\n");
    // The null escape character switches escaping off, so backslashes in a title survive.
    wxArrayString lines = wxSplit(message, '\n', '\0');
    Write("%%Title: " + (lines.empty() ? std::string() : HeaderLine(lines[0])) + "\n");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string line = HeaderLine(lines[i]);
        while (!line.empty() && line.back() == ' ')
            line.pop_back();  // the blank left by a carriage return
        // Further lines pass if they are structured comments. "Map\n%%BoundingBox: 0 0 100 100\r"
        // gives the title Map and the bounding box line; a second line "draft" would be left out.
        if (line.rfind("%%", 0) == 0)
            Write(line + "\n");
    }
    Write("%%Creator: wxWidgets PostScript renderer\n");
    Write("%%CreationDate: " + HeaderLine(wxDateTime::Now().Format()) + "\n");
    Write(m_printData.GetOrientation() == wxLANDSCAPE ? "%%Orientation: Landscape\n" : "%%Orientation: Portrait\n");
    Write(std::string("%%DocumentPaperSizes: ") + PaperName(m_printData.GetPaperId()) + "\n");
    Write("%%EndComments\n\n");
}

void wxPostScriptDCImplEx::EndDoc()
{
    if (m_clipActive) {
        // Closes the gsave of the open clip. It has to come before CloseOutput, after which Write
        // drops its text.
        Write("grestore\n");
        m_clipActive = false;
    }
    CloseOutput();
}

void wxPostScriptDCImplEx::StartPage()
{
    // Four percent signs in the format print as two.
    Printf("%%%%Page: %d\n", m_pageNumber++);
    double sx = 1.0;
    double sy = 1.0;
    long tx = 0;
    long ty = 0;
    // Native data of another class, or none, leaves scale 1 and no shift.
    if (auto* data = wxDynamicCast(m_printData.GetNativeData(), wxPostScriptPrintNativeData)) {
        sx = data->GetPrinterScaleX();
        sy = data->GetPrinterScaleY();
        tx = data->GetPrinterTranslateX();
        ty = data->GetPrinterTranslateY();
    }
    if (m_printData.GetOrientation() == wxLANDSCAPE) {
        Write("90 rotate\n");
        // After the quarter turn an A4 sheet lies at y from -595 to 0, so the origin moves down by
        // the landscape height, 595, to put drawing coordinates 0 to 595 on it.
        ty -= PageHeight();
    }
    Printf("%.8f %.8f scale\n", sx, sy);
    // Written after the scale, so the shift counts in scaled units.
    Printf("%d %d translate\n", static_cast<int>(tx), static_cast<int>(ty));
}

void wxPostScriptDCImplEx::EndPage()
{
    // The operator also resets the transformation, which is why StartPage writes it anew for each
    // page.
    Write("showpage\n");
}

// ---- Output ----------------------------------------------------------------

void wxPostScriptDCImplEx::Write(const char* text)
{
    // Without an open file the text is dropped, so pens, brushes and fonts can still be set before
    // StartDoc.
    if (m_output != nullptr)
        std::fputs(text, m_output);
}

void wxPostScriptDCImplEx::Printf(const char* format, ...)
{
    if (m_output == nullptr)
        return;
    char buffer[512];
    va_list args;
    va_start(args, format);
    // One call can write up to 511 characters; the rest would be cut off. The comma replacement
    // below works on the whole text, so formats must not contain commas of their own. Free text
    // goes through Write.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // Numbers always with a full stop, whatever the locale.
    for (char* p = buffer; *p != '\0'; ++p)
        if (*p == ',')
            *p = '.';
    std::fputs(buffer, m_output);
}

// ---- Sizes and coordinates -------------------------------------------------

namespace {

// The paper's size in tenths of a millimetre: the database's entry, A4's,
// or A4's known size.
wxSize PaperSizeTenthsMM(wxPaperSize paper)
{
    if (wxThePrintPaperDatabase != nullptr) {
        const wxPrintPaperType* type = wxThePrintPaperDatabase->FindPaperType(paper);
        if (type == nullptr)
            type = wxThePrintPaperDatabase->FindPaperType(wxPAPER_A4);
        if (type != nullptr)
            return type->GetSize();
    }
    return wxSize(2100, 2970);
}

}  // namespace

wxSize wxPostScriptDCImplEx::PaperSizePoints(wxPaperSize paper)
{
    // Rounded to whole points: A4 is 595 x 842.
    const wxSize tenths = PaperSizeTenthsMM(paper);
    // 254 tenths of a millimetre are one inch, or 72 points: 2100 * 72 / 254 = 595.28, rounded to
    // 595.
    return wxSize(static_cast<int>(std::lround(tenths.x * 72.0 / 254)),
                  static_cast<int>(std::lround(tenths.y * 72.0 / 254)));
}

const char* wxPostScriptDCImplEx::PaperName(wxPaperSize paper)
{
    switch (paper) {
        case wxPAPER_LETTER: return "Letter";
        case wxPAPER_LEGAL: return "Legal";
        case wxPAPER_TABLOID: return "Tabloid";
        case wxPAPER_LEDGER: return "Ledger";
        case wxPAPER_STATEMENT: return "Statement";
        case wxPAPER_EXECUTIVE: return "Executive";
        case wxPAPER_A3: return "A3";
        case wxPAPER_A5: return "A5";
        case wxPAPER_B4: return "B4";
        case wxPAPER_B5: return "B5";
        case wxPAPER_FOLIO: return "Folio";
        case wxPAPER_QUARTO: return "Quarto";
        case wxPAPER_10X14: return "10x14";
        // Papers without a case are reported as A4 in the header.
        default: return "A4";
    }
}

void wxPostScriptDCImplEx::DoGetSize(int* width, int* height) const
{
    // The size is in points, without the printer scale that StartPage writes. Landscape swaps the
    // sides, so A4 becomes 842 x 595. Either pointer may be null, which PageHeight relies on.
    wxSize size = PaperSizePoints(m_printData.GetPaperId());
    if (m_printData.GetOrientation() == wxLANDSCAPE)
        size = wxSize(size.y, size.x);
    if (width)
        *width = size.x;
    if (height)
        *height = size.y;
}

void wxPostScriptDCImplEx::DoGetSizeMM(int* width, int* height) const
{
    wxSize size = PaperSizeTenthsMM(m_printData.GetPaperId());
    // Whole millimetres, truncated: 2159 tenths become 215.
    size = wxSize(size.x / 10, size.y / 10);
    if (m_printData.GetOrientation() == wxLANDSCAPE)
        size = wxSize(size.y, size.x);
    if (width)
        *width = size.x;
    if (height)
        *height = size.y;
}

int wxPostScriptDCImplEx::PageHeight() const
{
    int h = 0;
    DoGetSize(nullptr, &h);
    return h;
}

// Callers count y from the top of the page, the stored origin counts from the bottom: 100 on A4
// portrait is kept as 742. DoGetDeviceOrigin reverses this and returns 100.
void wxPostScriptDCImplEx::SetDeviceOrigin(wxCoord x, wxCoord y) { wxDCImpl::SetDeviceOrigin(x, PageHeight() - y); }

void wxPostScriptDCImplEx::DoGetDeviceOrigin(wxCoord* x, wxCoord* y) const
{
    if (x)
        *x = m_deviceOriginX;
    if (y)
        *y = PageHeight() - m_deviceOriginY;
}

void wxPostScriptDCImplEx::SetAxisOrientation(bool xLeftRight, bool yBottomUp)
{
    m_signX = xLeftRight ? 1 : -1;
    m_signY = yBottomUp ? 1 : -1;
    ComputeScaleAndOrigin();
}

double wxPostScriptDCImplEx::X(double x) const
{
    // Stays a double, so coordinates reach the output without being rounded to whole units.
    return (x - m_logicalOriginX) * m_scaleX * m_signX + m_deviceOriginX + m_deviceLocalOriginX;
}

double wxPostScriptDCImplEx::Y(double y) const
{
    // With scale 1, the origin at the top of A4 portrait and the sign -1, logical y 100 becomes
    // -100 + 842 = 742.
    return (y - m_logicalOriginY) * m_scaleY * m_signY + m_deviceOriginY + m_deviceLocalOriginY;
}

// Lengths take the scale but neither sign nor origin, so radii and line widths do not turn
// negative with a mirrored axis.
double wxPostScriptDCImplEx::XR(double length) const { return length * m_scaleX; }
double wxPostScriptDCImplEx::YR(double length) const { return length * m_scaleY; }

// ---- Pens, brushes, colours and fonts ---------------------------------------

void wxPostScriptDCImplEx::WriteColour(const wxColour& colour)
{
    if (!colour.IsOk())
        return;
    unsigned char r = colour.Red();
    unsigned char g = colour.Green();
    unsigned char b = colour.Blue();
    // Without colour printing, pure white stays and anything else turns black; a light grey of
    // 200, 200, 200 is black too.
    if (!m_colour && !(r == 255 && g == 255 && b == 255))
        r = g = b = 0;
    // A colour equal to the last one written is left out, which keeps the output short.
    if (r == m_currentRed && g == m_currentGreen && b == m_currentBlue)
        return;
    Printf("%.8f %.8f %.8f setrgbcolor\n", r / 255.0, g / 255.0, b / 255.0);
    m_currentRed = r;
    m_currentGreen = g;
    m_currentBlue = b;
}

void wxPostScriptDCImplEx::SetPen(const wxPen& pen)
{
    if (!pen.IsOk())
        return;
    // Read before m_pen is replaced. With no earlier pen the invalid style differs from any real
    // one, so the first pen writes its dash pattern.
    const wxPenStyle oldStyle = m_pen.IsOk() ? m_pen.GetStyle() : wxPENSTYLE_INVALID;
    m_pen = pen;
    // Rounded to thousandths: width 2 at scale 0.35 gives 700, written as 0.7.
    const int width = static_cast<int>(std::lround(XR(1000.0 * pen.GetWidth())));
    Printf("%f setlinewidth\n", width / 1000.0);
    const wxPenStyle style = pen.GetStyle();
    // Written even if the last pen had this style too, as two such pens can have different dashes.
    if (style == wxPENSTYLE_USER_DASH) {
        wxDash* dashes = nullptr;
        const int n = pen.GetDashes(&dashes);
        Write("[");
        for (int i = 0; i < n && dashes != nullptr; ++i)
            Printf("%d ", static_cast<int>(dashes[i]));
        Write("] 0 setdash\n");
    } else if (style != oldStyle) {
        // An empty array is a solid line; it serves styles without a case below and clears the
        // dashes of the previous pen.
        const char* dash = "[] 0";
        switch (style) {
            case wxPENSTYLE_DOT: dash = "[2 5] 2"; break;
            case wxPENSTYLE_LONG_DASH: dash = "[4 8] 2"; break;
            case wxPENSTYLE_SHORT_DASH: dash = "[4 4] 2"; break;
            case wxPENSTYLE_DOT_DASH: dash = "[6 6 2 6] 4"; break;
            default: break;
        }
        Write(std::string(dash) + " setdash\n");
    }
    WriteColour(pen.GetColour());
}

void wxPostScriptDCImplEx::SetBrush(const wxBrush& brush)
{
    if (!brush.IsOk())
        return;
    m_brush = brush;
    // FillAndStroke writes the colour again before filling, since a pen set in between changes the
    // one current colour that PostScript has.
    WriteColour(brush.GetColour());
}

namespace {

const char* PostScriptFontName(const wxFont& font)
{
    const bool bold = font.GetWeight() == wxFONTWEIGHT_BOLD;
    const bool italic = font.GetStyle() == wxFONTSTYLE_ITALIC;
    // Index into the tables below, which must keep the order plain, bold, italic, both: bold
    // italic is 1 + 2 = 3. Weights other than bold count as plain, and so do styles other than
    // italic.
    const int variant = (bold ? 1 : 0) + (italic ? 2 : 0);
    static const char* roman[] = {"/Times-Roman", "/Times-Bold", "/Times-Italic", "/Times-BoldItalic"};
    static const char* courier[] = {"/Courier", "/Courier-Bold", "/Courier-Oblique", "/Courier-BoldOblique"};
    static const char* helvetica[] = {"/Helvetica", "/Helvetica-Bold", "/Helvetica-Oblique",
                                      "/Helvetica-BoldOblique"};
    switch (font.GetFamily()) {
        case wxFONTFAMILY_ROMAN: return roman[variant];
        // This family has one face, whatever the weight and style.
        case wxFONTFAMILY_SCRIPT: return "/ZapfChancery-MediumItalic";
        case wxFONTFAMILY_MODERN:
        case wxFONTFAMILY_TELETYPE: return courier[variant];
        default: return helvetica[variant];
    }
}

}  // namespace

void wxPostScriptDCImplEx::SetFont(const wxFont& font)
{
    if (!font.IsOk() || !m_ok)
        return;
    m_font = font;
    WriteFont();
}

void wxPostScriptDCImplEx::SetFontResolution(int ppi)
{
    // 144 gives a factor of 2; zero or less falls back to 1. A font that is already set is written
    // out again.
    m_fontScale = ppi > 0 ? ppi / 72.0 : 1.0;
    if (m_font.IsOk())
        WriteFont();
}

void wxPostScriptDCImplEx::WriteFont()
{
    if (m_output == nullptr || !m_font.IsOk())
        return;
    const std::string name = PostScriptFontName(m_font);
    // findfont leaves the font on PostScript's stack, where the scalefont below picks it up
    // together with the size.
    Write(name + " reencodeISO def\n" + name + " findfont\n");
    const int size = static_cast<int>(std::lround(YR(1000.0 * LogicalFontSize(m_font))));
    Printf("%f scalefont setfont\n", size / 1000.0);
}

bool wxPostScriptDCImplEx::Filling() const { return m_brush.IsOk() && !m_brush.IsTransparent(); }
bool wxPostScriptDCImplEx::Stroking() const { return m_pen.IsOk() && !m_pen.IsTransparent(); }

template <typename Path>
void wxPostScriptDCImplEx::FillAndStroke(Path path, const char* fillOperator, const char* strokeOperator)
{
    // The fill comes first so that the outline lies on top of it. Both operators use up the
    // current path, so path runs once for each, told by its argument whether it is for the fill.
    if (Filling()) {
        WriteColour(m_brush.GetColour());
        path(true);
        Write(fillOperator);
    }
    if (Stroking()) {
        WriteColour(m_pen.GetColour());
        path(false);
        Write(strokeOperator);
    }
}

// ---- Lines and shapes -------------------------------------------------------

void wxPostScriptDCImplEx::DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2)
{
    if (!m_ok || !Stroking())
        return;
    WriteColour(m_pen.GetColour());
    Printf("newpath\n%f %f moveto\n%f %f lineto\nstroke\n", X(x1), Y(y1), X(x2), Y(y2));
    CalcBoundingBox(x1, y1);
    CalcBoundingBox(x2, y2);
}

// A line one logical unit long to the right, so a point takes the pen's colour and width and does
// not show with a transparent pen.
void wxPostScriptDCImplEx::DoDrawPoint(wxCoord x, wxCoord y) { DoDrawLine(x, y, x + 1, y); }

void wxPostScriptDCImplEx::DoDrawLines(int n, const wxPoint points[], wxCoord dx, wxCoord dy)
{
    // The test for n protects points[0] below.
    if (!m_ok || n < 1 || !Stroking())
        return;
    WriteColour(m_pen.GetColour());
    Printf("newpath\n%f %f moveto\n", X(points[0].x + dx), Y(points[0].y + dy));
    for (int i = 0; i < n; ++i) {
        // The first point is where moveto already stands; it goes through the loop for the
        // bounding box.
        if (i > 0)
            Printf("%f %f lineto\n", X(points[i].x + dx), Y(points[i].y + dy));
        CalcBoundingBox(points[i].x + dx, points[i].y + dy);
    }
    Write("stroke\n");
}

void wxPostScriptDCImplEx::DoDrawPolygon(int n, const wxPoint points[], wxCoord dx, wxCoord dy,
                                         wxPolygonFillMode rule)
{
    if (!m_ok || n < 1)
        return;
    auto path = [&](bool fill) {
        Printf("newpath\n%f %f moveto\n", X(points[0].x + dx), Y(points[0].y + dy));
        for (int i = 1; i < n; ++i)
            Printf("%f %f lineto\n", X(points[i].x + dx), Y(points[i].y + dy));
        // Needed for the outline, which would otherwise lack its last side; PostScript's fill
        // operators close an open path themselves.
        if (!fill)
            Write("closepath\n");
    };
    // eofill applies the odd-even rule, fill the winding rule; they differ where the polygon
    // crosses itself.
    FillAndStroke(path, rule == wxODDEVEN_RULE ? "eofill\n" : "fill\n", "stroke\n");
    for (int i = 0; i < n; ++i)
        CalcBoundingBox(points[i].x + dx, points[i].y + dy);
}

void wxPostScriptDCImplEx::DoDrawRectangle(wxCoord x, wxCoord y, wxCoord w, wxCoord h)
{
    if (!m_ok)
        return;
    auto path = [&](bool) {
        Printf("newpath\n%f %f moveto\n%f %f lineto\n%f %f lineto\n%f %f lineto\nclosepath\n", X(x), Y(y), X(x + w),
               Y(y), X(x + w), Y(y + h), X(x), Y(y + h));
    };
    FillAndStroke(path, "fill\n", "stroke\n");
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + w, y + h);
}

void wxPostScriptDCImplEx::DoDrawRoundedRectangle(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double radius)
{
    if (!m_ok)
        return;
    if (radius < 0)
        radius = -radius * std::min(w, h);
    const wxCoord r = static_cast<wxCoord>(radius);
    // Goes anticlockwise from the top left corner, as arc does: down the left side, along the
    // bottom, up the right side and back along the top. The angles suit a y axis that points down
    // in logical units.
    auto path = [&](bool) {
        Write("newpath\n");
        Printf("%f %f %f 90 180 arc\n", X(x + r), Y(y + r), XR(r));
        Printf("%f %f lineto\n", X(x), Y(y + h - r));
        Printf("%f %f %f 180 270 arc\n", X(x + r), Y(y + h - r), XR(r));
        Printf("%f %f lineto\n", X(x + w - r), Y(y + h));
        // arc raises an end angle below the start by 360, so 270 to 0 is a quarter circle.
        Printf("%f %f %f 270 0 arc\n", X(x + w - r), Y(y + h - r), XR(r));
        Printf("%f %f lineto\n", X(x + w), Y(y + r));
        Printf("%f %f %f 0 90 arc\n", X(x + w - r), Y(y + r), XR(r));
        Printf("%f %f lineto\n", X(x + r), Y(y));
        Write("closepath\n");
    };
    FillAndStroke(path, "fill\n", "stroke\n");
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + w, y + h);
}

void wxPostScriptDCImplEx::DoDrawEllipse(wxCoord x, wxCoord y, wxCoord w, wxCoord h)
{
    auto path = [&](bool) {
        // The halves are whole-number divisions, so a width of 15 gives a half-axis of 7.
        Printf("newpath\n%f %f %f %f 0 360 ellipse\n", X(x + w / 2), Y(y + h / 2), XR(w / 2), YR(h / 2));
    };
    FillAndStroke(path, "fill\n", "stroke\n");
    CalcBoundingBox(x - w, y - h);
    CalcBoundingBox(x + w, y + h);
}

void wxPostScriptDCImplEx::DoDrawEllipticArc(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double sa, double ea)
{
    if (!m_ok)
        return;
    auto normalise = [](double a) {
        // Brings angles into the range from 0 to below 360: 450 becomes 90, and -90 becomes 270.
        if (std::abs(a) >= 360)
            a -= static_cast<int>(a / 360) * 360.0;
        return a < 0 ? a + 360 : a;
    };
    sa = normalise(sa);
    ea = normalise(ea);
    // Equal angles mean the whole ellipse, for example 0 and 360, which are both 0 by now.
    if (sa == ea) {
        DoDrawEllipse(x, y, w, h);
        return;
    }
    auto arc = [&](const char* fillFlag) {
        // No fill or stroke follows, so the ellipticarc procedure has to paint by itself, and the
        // flag tells it which of the two is wanted.
        Printf("newpath\n%f %f %f %f %f %f %s ellipticarc\n", X(x + w / 2), Y(y + h / 2), XR(w / 2), YR(h / 2), sa,
               ea, fillFlag);
    };
    if (Filling()) {
        WriteColour(m_brush.GetColour());
        arc("true");
    }
    if (Stroking()) {
        WriteColour(m_pen.GetColour());
        arc("false");
    }
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + w, y + h);
}

void wxPostScriptDCImplEx::DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc)
{
    if (!m_ok)
        return;
    const double dx = x1 - xc;
    const double dy = y1 - yc;
    // The radius comes from the first point and is cut to a whole number; the second point gives
    // just the end angle. From centre (0, 0), the point (3, 4) gives 5.
    const wxCoord r = static_cast<wxCoord>(std::sqrt(dx * dx + dy * dy));
    double a1 = 0;
    double a2 = 0;
    if (x1 == x2 && y1 == y2) {
        a2 = 360;
    } else {
        auto angle = [&](wxCoord x, wxCoord y) {
            if (x == xc)
                return y < yc ? 90.0 : -90.0;
            // Negated because logical y points down while angles count anticlockwise: a point
            // straight above the centre is at 90, one straight below at -90.
            return std::atan2(static_cast<double>(y - yc), static_cast<double>(x - xc)) * -kRadiansToDegrees;
        };
        // With radius 0 the first point is the centre and has no direction, so both angles keep
        // their start value.
        if (r != 0) {
            a1 = angle(x1, y1);
            a2 = angle(x2, y2);
        }
        for (double* a : {&a1, &a2}) {
            // Brings the angles into the range above 0 up to 360: -90 becomes 270, and 0 becomes
            // 360.
            while (*a <= 0)
                *a += 360;
            while (*a > 360)
                *a -= 360;
        }
    }
    auto path = [&](bool) {
        Printf("newpath\n%f %f %f %f %f %f ellipse\n%f %f lineto\nclosepath\n", X(xc), Y(yc), XR(r), YR(r), a1, a2,
               X(xc), Y(yc));
    };
    FillAndStroke(path, "fill\n", "stroke\n");
    // The box covers the full circle, even for a narrow sector.
    CalcBoundingBox(xc - r, yc - r);
    CalcBoundingBox(xc + r, yc + r);
}

// ---- Clipping ----------------------------------------------------------------

void wxPostScriptDCImplEx::DoSetClippingRegion(wxCoord x, wxCoord y, wxCoord w, wxCoord h)
{
    // PostScript's clip can only shrink the area, so the old one is taken back first; otherwise
    // the new rectangle would be cut down to their overlap. It also keeps one gsave open at most.
    if (m_clipActive)
        DestroyClippingRegion();
    wxDCImpl::DoSetClippingRegion(x, y, w, h);
    m_clipActive = true;
    // clip leaves its path in place, so the final newpath drops it before the next shape is drawn.
    Printf("gsave\n newpath\n%f %f moveto\n%f %f lineto\n%f %f lineto\n%f %f lineto\nclosepath clip newpath\n", X(x),
           Y(y), X(x + w), Y(y), X(x + w), Y(y + h), X(x), Y(y + h));
}

void wxPostScriptDCImplEx::DoSetDeviceClippingRegion(const wxRegion& region)
{
    // A region of several parts is reduced to its surrounding rectangle.
    const wxRect box = region.GetBox();
    const wxPoint p = DeviceToLogical(box.x, box.y);
    const wxPoint q = DeviceToLogical(box.x + box.width, box.y + box.height);
    // A mirrored axis swaps the corners, hence the minimum and the absolute difference. On A4
    // portrait at scale 1, device y 0 to 100 becomes logical 842 and 742, so the clip starts at
    // 742 and is 100 high.
    DoSetClippingRegion(std::min(p.x, q.x), std::min(p.y, q.y), std::abs(q.x - p.x), std::abs(q.y - p.y));
}

void wxPostScriptDCImplEx::DestroyClippingRegion()
{
    // Restores only what DoSetClippingRegion saved, so calls without an active clip leave gsave
    // and grestore in balance.
    if (m_clipActive) {
        Write("grestore\n");
        m_clipActive = false;
    }
    wxDCImpl::DestroyClippingRegion();
}

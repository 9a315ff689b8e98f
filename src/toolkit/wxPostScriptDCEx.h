#pragma once

// A device context that writes Encapsulated PostScript to a file: every
// drawing call becomes PostScript operators (y grows downwards in logical
// coordinates, upwards on paper). Text is written in ISO Latin-1, the
// encoding the fonts are re-encoded to; Greek letters and mathematical signs
// go in the Symbol font; a character that is neither becomes "?". Text is
// measured with the metric files (PostScriptFontMetrics.h). Bitmaps are
// blended onto white by their alpha.
//
// The output is open from StartDoc to EndDoc; destroying the context closes
// an output EndDoc did not close. A file that cannot be opened makes the
// context not ok and every later drawing call does nothing.
// GUI thread only.

#include <cstdio>
#include <string>

#include <wx/cmndata.h>
#include <wx/dc.h>

class wxPostScriptDCEx : public wxDC {
public:
    wxPostScriptDCEx();
    explicit wxPostScriptDCEx(const wxPrintData& printData);

    // The resolution at which fonts are sized in logical units: 72 (the
    // default) where a logical unit is a point, the screen's where the
    // drawing is laid out in screen pixels, so that text keeps its size
    // against the geometry.
    void SetFontResolution(int ppi);

private:
    wxDECLARE_DYNAMIC_CLASS(wxPostScriptDCEx);
    wxDECLARE_NO_COPY_CLASS(wxPostScriptDCEx);
};

class wxPostScriptDCImplEx : public wxDCImpl {
public:
    wxPostScriptDCImplEx(wxPostScriptDCEx* owner, const wxPrintData& printData);
    ~wxPostScriptDCImplEx() override;

    // The title line comes from the message's first line (control characters
    // become blanks); its further lines that begin with "%%" follow as header
    // comments, anything else in it is dropped.
    bool StartDoc(const wxString& message) override;
    void EndDoc() override;
    void StartPage() override;
    void EndPage() override;

    bool CanDrawBitmap() const override { return true; }
    bool CanGetTextExtent() const override { return true; }
    void DoGetSize(int* width, int* height) const override;
    void DoGetSizeMM(int* width, int* height) const override;
    int GetDepth() const override { return 24; }
    wxSize GetPPI() const override { return wxSize(72, 72); }
    int GetResolution() const override { return 72; }

    void SetFont(const wxFont& font) override;
    void SetFontResolution(int ppi);
    void SetPen(const wxPen& pen) override;
    void SetBrush(const wxBrush& brush) override;
    void SetBackground(const wxBrush& brush) override { m_backgroundBrush = brush; }
    void SetBackgroundMode(int) override {}
#if wxUSE_PALETTE
    void SetPalette(const wxPalette&) override {}
#endif
    void SetLogicalFunction(wxRasterOperationMode) override {}
    void Clear() override {}

    void SetDeviceOrigin(wxCoord x, wxCoord y) override;
    void DoGetDeviceOrigin(wxCoord* x, wxCoord* y) const override;
    void SetAxisOrientation(bool xLeftRight, bool yBottomUp) override;

    wxCoord GetCharHeight() const override;
    wxCoord GetCharWidth() const override;
    void DoGetTextExtent(const wxString& text, wxCoord* width, wxCoord* height, wxCoord* descent = nullptr,
                         wxCoord* externalLeading = nullptr, const wxFont* font = nullptr) const override;
    bool DoGetPartialTextExtents(const wxString& text, wxArrayInt& widths) const override;

    void DoSetClippingRegion(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override;
    void DoSetDeviceClippingRegion(const wxRegion& region) override;
    void DestroyClippingRegion() override;

    bool DoFloodFill(wxCoord, wxCoord, const wxColour&, wxFloodFillStyle) override { return false; }
    bool DoGetPixel(wxCoord, wxCoord, wxColour*) const override { return false; }
    void DoCrossHair(wxCoord, wxCoord) override {}

    void DoDrawPoint(wxCoord x, wxCoord y) override;
    void DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2) override;
    void DoDrawLines(int n, const wxPoint points[], wxCoord dx, wxCoord dy) override;
    void DoDrawPolygon(int n, const wxPoint points[], wxCoord dx, wxCoord dy, wxPolygonFillMode rule) override;
    void DoDrawRectangle(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override;
    void DoDrawRoundedRectangle(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double radius) override;
    void DoDrawEllipse(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override;
    void DoDrawEllipticArc(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double sa, double ea) override;
    void DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc) override;
    void DoDrawText(const wxString& text, wxCoord x, wxCoord y) override;
    void DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double angle) override;
    void DoDrawBitmap(const wxBitmap& bitmap, wxCoord x, wxCoord y, bool useMask = false) override;
    void DoDrawIcon(const wxIcon& icon, wxCoord x, wxCoord y) override;
    bool DoBlit(wxCoord xdest, wxCoord ydest, wxCoord width, wxCoord height, wxDC* source, wxCoord xsrc,
                wxCoord ysrc, wxRasterOperationMode rop = wxCOPY, bool useMask = false,
                wxCoord xsrcMask = wxDefaultCoord, wxCoord ysrcMask = wxDefaultCoord) override;

    // An image drawn at (x, y), rows blended onto white by alpha.
    void DrawImage(const wxImage& image, wxCoord x, wxCoord y);

    const wxPrintData& GetPrintData() const { return m_printData; }

    // The paper's size in points (A4, then 595 x 842 when unknown), before
    // the orientation is applied.
    static wxSize PaperSizePoints(wxPaperSize paper);
    // The name written after %%DocumentPaperSizes.
    static const char* PaperName(wxPaperSize paper);

private:
    double X(double x) const;
    double Y(double y) const;
    double XR(double length) const;
    double YR(double length) const;
    int PageHeight() const;

    void Write(const char* text);
    void Write(const std::string& text) { Write(text.c_str()); }
    void Printf(const char* format, ...) WX_ATTRIBUTE_PRINTF_2;
    void WriteHeader(const wxString& message);
    void WriteColour(const wxColour& colour);
    void WriteFont();
    struct TextStart {
        wxCoord width = 0;
        wxCoord descent = 0;
    };
    // Writes the text colour (always) and measures the text.
    TextStart BeginText(const wxString& text);
    void AddTextToBox(const wxString& text, wxCoord x, wxCoord y);
    int FontSize() const;
    // A font's size in logical units (its point size at the font resolution).
    double LogicalFontSize(const wxFont& font) const;
    // The text as a PostScript string: characters by their Latin-1 codes
    // in the current font (Latin1CodeOf), or already Symbol font codes.
    void WriteTextString(const wxString& text, bool symbolCodes = false);
    void WriteUnderline(wxCoord x, wxCoord y, wxCoord width);
    void WriteMixedText(const wxString& text, wxCoord x, wxCoord y);
    bool Filling() const;
    bool Stroking() const;
    // Writes a path for the fill (brush colour) and for the outline (pen
    // colour) with the given operators.
    template <typename Path>
    void FillAndStroke(Path path, const char* fillOperator, const char* strokeOperator);
    void CloseOutput();

    FILE* m_output = nullptr;
    unsigned char m_currentRed = 0;
    unsigned char m_currentGreen = 0;
    unsigned char m_currentBlue = 0;
    int m_pageNumber = 0;
    bool m_clipActive = false;
    mutable double m_underlinePosition = 0;
    mutable double m_underlineThickness = 0;
    wxPrintData m_printData;
    // Logical units per point of a font size.
    double m_fontScale = 1.0;

    wxDECLARE_CLASS(wxPostScriptDCImplEx);
    wxDECLARE_NO_COPY_CLASS(wxPostScriptDCImplEx);
};

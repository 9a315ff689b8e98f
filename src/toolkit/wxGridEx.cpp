/*
 * Copies a grid's contents to the clipboard, draws them on a given device context, and prints or
 * previews them. Copying gathers the selected cells row by row, as tab-separated text or HTML, and
 * hands the result to one clipboard helper. For printing, OnPreparePrinting must run first, as it
 * cuts columns and rows into strips; PrintPage then turns a page number into a column strip and a
 * row strip for DrawStrip. ComputeScale sets the scale both steps rely on. DrawStrip paints most
 * boxes through DrawGridTextBox, which wraps with the font set on the context.
 */
#include "toolkit/wxGridEx.h"

#include <algorithm>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>
#include <wx/settings.h>
#include <wx/tokenzr.h>

namespace {

// Works in a single pass, so an ampersand it inserts is not escaped again: a<b comes out as
// a&lt;b. Empty text becomes a non-breaking space, so the table cell has content.
wxString EscapedHtml(const wxString& text)
{
    if (text.empty())
        return "&nbsp;";
    wxString out;
    for (const wxUniChar c : text) {
        switch (c.GetValue()) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

void PutTextOnClipboard(const wxString& text)
{
    if (!wxTheClipboard->Open())
        return;
    // Ownership moves on at each step: the composite takes the text object and the clipboard takes
    // the composite, so neither is deleted here.
    auto* composite = new wxDataObjectComposite;
    composite->Add(new wxTextDataObject(text), true);
    wxTheClipboard->SetData(composite);
    wxTheClipboard->Close();
}

}  // namespace

// ---- Copying ----------------------------------------------------------------

wxString wxGridEx::CellValue(int row, int col) const
{
    // A grid has no table until one is created or set; cells then read as empty text.
    wxGridTableBase* table = GetTable();
    return table != nullptr ? table->GetValue(row, col) : wxString();
}

wxString wxGridEx::GetSelectionAsText(bool allCells) const
{
    wxString text;
    bool firstLine = true;
    for (int row = 0; row < GetNumberRows(); ++row) {
        wxString line;
        // Kept apart from line.empty(), because a row whose only selected cell is blank must still
        // yield a line.
        bool any = false;
        for (int col = 0; col < GetNumberCols(); ++col) {
            if (!allCells && !IsInSelection(row, col))
                continue;
            // Tabs go only between included cells, so an unselected column leaves no gap: A and C
            // without B give A, tab, C.
            if (any)
                line += '\t';
            line += CellValue(row, col);
            any = true;
        }
        if (!any)
            continue;
        if (!firstLine)
            text += '\n';
        text += line;
        firstLine = false;
    }
    return text;
}

wxString wxGridEx::GetSelectionAsHtml() const
{
    if (!IsSelection())
        return wxString();
    wxString html = "<html>\n<body>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"5\">\n<tr>\n";
    for (int col = 0; col < GetNumberCols(); ++col)
        html += "<th align=\"center\" valign=\"bottom\">" + EscapedHtml(GetColLabelValue(col)) + "</th>\n";
    html += "</tr>\n";
    for (int row = 0; row < GetNumberRows(); ++row) {
        bool any = false;
        for (int col = 0; col < GetNumberCols(); ++col) {
            if (!IsInSelection(row, col))
                continue;
            if (!any)
                html += "<tr>\n";
            any = true;
            html += "<td align=\"left\" valign=\"center\">" + EscapedHtml(CellValue(row, col)) + "</td>\n";
        }
        if (any)
            html += "</tr>\n";
    }
    return html + "</table>\n</body>\n</html>\n";
}

void wxGridEx::CopySelectionToClipboard() { PutTextOnClipboard(GetSelectionAsText(false)); }

void wxGridEx::CopySelectionAsHtmlToClipboard() { PutTextOnClipboard(GetSelectionAsHtml()); }

// ---- Printing -----------------------------------------------------------------

void wxGridEx::PrintGrid(bool preview, wxPrintData& printData)
{
    // A preview needs one printout to show and another to print from its window. wxPrintPreview
    // takes ownership of both and deletes them with itself; the print path keeps them and deletes
    // them at the end.
    auto* printout = new wxGridPrintout(this, "wxGridPrintout");
    auto* printoutForPrinting = new wxGridPrintout(this, "wxGridPrintout");
    wxPrintDialogData dialogData(printData);
    if (preview) {
        auto* previewer = new wxPrintPreview(printout, printoutForPrinting, &printData);
        if (!previewer->IsOk()) {
            delete previewer;
            wxMessageBox(_("There was a problem previewing.\nPlease check your printer setup."), _("Previewing"),
                         wxOK);
            return;
        }
        auto* frame = new wxPreviewFrame(previewer, this, _("Table Print Preview"), wxPoint(10, 10), wxSize(600, 650),
                                         wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "frame");
        frame->Centre(wxBOTH);
        // Builds the preview canvas and control bar, so it has to come before Show.
        frame->Initialize();
        frame->Show();
        return;
    }
    wxPrintDialog dialog(this, &dialogData);
    if (dialog.ShowModal() != wxID_CANCEL) {
        wxPrintDialogData chosen = dialog.GetPrintDialogData();
        wxPrinter printer(&chosen);
        // False suppresses a second print dialog, as the user has just answered one. A cancelled
        // job brings up no message.
        if (printer.Print(this, printout, false))
            printData = printer.GetPrintDialogData().GetPrintData();
        else if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
            wxMessageBox(_("Printer error"), _("Printer..."), wxOK);
    }
    delete printout;
    delete printoutForPrinting;
}

// ---- Drawing a region -----------------------------------------------------------

void wxGridEx::DrawGridArea(wxDC& dc, const wxRect& rect)
{
    const wxPoint origin = dc.GetDeviceOrigin();
    const int rowLabelWidth = GetRowLabelSize();
    const int colLabelHeight = GetColLabelSize();
    int scrollX = 0;
    int scrollY = 0;
    GetViewStart(&scrollX, &scrollY);
    int unitX = 0;
    int unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    const int scrollOffsetY = scrollY * unitY;
    const wxRegion exposed(0, 0, rect.width, rect.height);

    // Clipping regions are given in the coordinates of the origin in force:
    // each one is the part of the area its pieces belong in.
    const wxRect cellArea(0, scrollOffsetY, rect.width - rowLabelWidth, rect.height - colLabelHeight);
    // Lets cells be drawn at their unscrolled positions. With 10 scroll units of 15 pixels and a
    // label band of 32, the origin moves by 32 - 150 = -118, so a cell at y 150 lands at 32, just
    // below the band.
    dc.SetDeviceOrigin(origin.x + rowLabelWidth, origin.y + colLabelHeight - scrollOffsetY);
    const wxGridCellCoordsArray cells = CalcCellsExposed(exposed);
    for (std::size_t i = 0; i < cells.GetCount(); ++i) {
        const wxGridCellCoords& cell = cells[i];
        dc.SetClippingRegion(cellArea);
        DrawCell(dc, cell);
        DrawCellBorder(dc, cell);
        dc.DestroyClippingRegion();
    }
    dc.SetDeviceOrigin(origin.x, origin.y);

    const wxPen oldPen = dc.GetPen();
    const wxBrush oldBrush = dc.GetBrush();
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    // The bands go down after the cells and before the labels, which are drawn over them.
    dc.DrawRectangle(0, 0, rect.width, colLabelHeight);
    dc.DrawRectangle(0, 0, rowLabelWidth, rect.height);
    dc.SetPen(oldPen);
    dc.SetBrush(oldBrush);

    if (rect.width > rowLabelWidth && rect.height > colLabelHeight) {
        // Row labels scroll vertically with the cells but stay at the left edge, so only y is
        // shifted.
        dc.SetDeviceOrigin(origin.x, origin.y + colLabelHeight - scrollOffsetY);
        for (const int row : CalcRowLabelsExposed(exposed)) {
            dc.SetClippingRegion(wxRect(0, scrollOffsetY, rowLabelWidth, rect.height - colLabelHeight));
            DrawRowLabel(dc, row);
            dc.DestroyClippingRegion();
        }
        dc.SetDeviceOrigin(origin.x + rowLabelWidth, origin.y);
        for (const int col : CalcColLabelsExposed(exposed)) {
            dc.SetClippingRegion(wxRect(0, 0, rect.width - rowLabelWidth, colLabelHeight));
            DrawColLabel(dc, col);
            dc.DestroyClippingRegion();
        }
        dc.SetDeviceOrigin(origin.x, origin.y);
    }

    // The corner comes last, over the place where the bands meet. A label band of size zero makes
    // it empty.
    const wxRect cornerArea(0, 0, std::min(rowLabelWidth, rect.width), std::min(colLabelHeight, rect.height));
    if (!cornerArea.IsEmpty()) {
        dc.SetClippingRegion(cornerArea);
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
        dc.DrawRectangle(0, 0, rowLabelWidth, colLabelHeight);
        dc.SetPen(*wxWHITE_PEN);
        dc.DrawLine(1, 1, rowLabelWidth - 2, 1);
        dc.DrawLine(1, 1, 1, colLabelHeight - 1);
        dc.DestroyClippingRegion();
        dc.SetPen(oldPen);
        dc.SetBrush(oldBrush);
    }
}

// ---- Text boxes -------------------------------------------------------------------

std::vector<wxString> WrapGridText(const wxDC& dc, const wxString& text, int width)
{
    wxString normalised = text;
    // The pair CR LF is replaced before a lone CR; the other order would turn each pair into two
    // line breaks.
    normalised.Replace("\r\n", "\n");
    normalised.Replace("\r", "\n");
    // The zero escape character turns off wxSplit's backslash handling, so backslashes in the text
    // survive.
    wxArrayString lines = wxSplit(normalised, '\n', '\0');
    // One closing line break adds no extra line, and empty text yields no pieces.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    std::vector<wxString> pieces;
    for (const wxString& line : lines) {
        wxString piece;
        for (const wxString& word : wxSplit(line, ' ', '\0')) {
            wxStringTokenizer words(word, "\t");
            while (words.HasMoreTokens()) {
                const wxString w = words.GetNextToken();
                if (w.empty())
                    continue;
                // The trailing blank is measured too, so a line breaks once text plus blank
                // exceeds the width. Words are never split.
                const wxString candidate = piece + w + " ";
                if (dc.GetTextExtent(candidate).x > width) {
                    pieces.push_back(piece);
                    piece = w + " ";
                } else {
                    piece = candidate;
                }
            }
        }
        pieces.push_back(piece);
    }
    return pieces;
}

// Wrapping and line height use the context's current font, so callers set it first. Any clipping
// region the caller had set is gone afterwards.
void DrawGridTextBox(wxDC& dc, const wxString& text, const wxRect& rect, int horizontalAlign, int verticalAlign)
{
    dc.DrawRectangle(rect);
    const wxRect area(rect.x + 2, rect.y, rect.width - 2, rect.height);
    const std::vector<wxString> pieces = WrapGridText(dc, text, area.width);
    const int lineHeight = dc.GetCharHeight();
    const int total = lineHeight * static_cast<int>(pieces.size());
    dc.SetClippingRegion(area);
    int y = area.y + 1;
    // GetBottom() is the last pixel row inside, so adding 1 gives the lower edge. With y 0, height
    // 40 and 30 of text, bottom alignment starts at 9 and centring at 5. Centred text taller than
    // the area starts above it and is clipped.
    if (verticalAlign == wxALIGN_BOTTOM)
        y = area.GetBottom() + 1 - total - 1;
    else if (verticalAlign == wxALIGN_CENTRE_VERTICAL)
        y = area.y + (area.height - total) / 2;
    for (const wxString& piece : pieces) {
        const int width = dc.GetTextExtent(piece).x;
        int x = area.x + 1;
        if (horizontalAlign == wxALIGN_RIGHT)
            x = area.GetRight() + 1 - width - 1;
        else if (horizontalAlign == wxALIGN_CENTRE_HORIZONTAL)
            x = area.x + (area.width - width) / 2;
        dc.DrawText(piece, x, y);
        y += lineHeight;
    }
    dc.DestroyClippingRegion();
}

// ---- Printout ------------------------------------------------------------------------

wxGridPrintout::wxGridPrintout(wxGrid* grid, const wxString& title) : wxPrintout(title), m_grid(grid) {}

// Fills strips greedily. With a label of 50, a page of 300 and sizes 100, 100, 100, 400, 60, the
// third item would reach 350 and starts a strip at 2; the 400 starts one at 3, is too big even
// there, and pushes the 60 to a strip at 4. The result is 0, 2, 3, 4.
std::vector<int> wxGridPrintout::StripBreaks(int labelSize, const std::vector<int>& sizes, int pageSize)
{
    std::vector<int> breaks{0};
    int used = labelSize;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (used + sizes[i] < pageSize) {
            used += sizes[i];
            continue;
        }
        if (used == labelSize) {
            // Too big even alone: it keeps the strip it starts to itself.
            if (i + 1 < sizes.size())
                breaks.push_back(static_cast<int>(i) + 1);
            continue;
        }
        breaks.push_back(static_cast<int>(i));
        used = labelSize;
        // Cannot go below zero: at index 0 nothing has been added yet, so the branch above has
        // already taken the item.
        --i;  // the same item starts the next strip
    }
    return breaks;
}

// Scales by printer over screen resolution, then by context width over page width. At 600 and 96
// dpi, a 4800 pixel page gives 6.25 and a usable width of 4800 / 6.25 - 100 = 668. A preview
// context 1200 wide gives 1.5625 and again 668, so both break at the same columns.
void wxGridPrintout::ComputeScale(wxDC& dc)
{
    int printerX = 0, printerY = 0, screenX = 0, screenY = 0, pageW = 0, pageH = 0;
    GetPPIPrinter(&printerX, &printerY);
    GetPPIScreen(&screenX, &screenY);
    GetPageSizePixels(&pageW, &pageH);
    const wxSize size = dc.GetSize();
    m_fitScale = screenX > 0 && pageW > 0 ? (static_cast<double>(printerX) / screenX) * (static_cast<double>(size.x) / pageW)
                                          : 1.0;
    m_scale = m_zoom * m_fitScale;
    dc.SetUserScale(m_scale, m_scale);
    // The 100 is the margin of 50 on both sides, in grid pixels because the scale is divided out.
    m_pageWidth = static_cast<int>(size.x / m_scale) - 100;
    m_pageHeight = static_cast<int>(size.y / m_scale) - 100;
}

// Has to run before pages are counted or printed. Without a context or grid the initial break at 0
// stays, which means one page.
void wxGridPrintout::OnPreparePrinting()
{
    wxDC* dc = GetDC();
    if (dc == nullptr || m_grid == nullptr)
        return;
    ComputeScale(*dc);
    std::vector<int> widths;
    for (int col = 0; col < m_grid->GetNumberCols(); ++col)
        widths.push_back(m_grid->GetColSize(col));
    std::vector<int> heights;
    for (int row = 0; row < m_grid->GetNumberRows(); ++row)
        heights.push_back(m_grid->GetRowSize(row));
    m_columnBreaks = StripBreaks(m_grid->GetRowLabelSize(), widths, m_pageWidth);
    m_rowBreaks = StripBreaks(m_grid->GetColLabelSize(), heights, m_pageHeight);
    m_maxPage = static_cast<int>(m_columnBreaks.size() * m_rowBreaks.size());
}

void wxGridPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = m_minPage;
    *maxPage = m_maxPage;
    *pageFrom = m_pageFrom;
    *pageTo = m_pageTo;
}

bool wxGridPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    return dc != nullptr && PrintPage(*dc, page);
}

// Pages run across first, then down: with 2 column strips, page 3 has index 2 and shows column
// strip 0 of row strip 1. A page past the last draws nothing but returns true, since false from
// OnPrintPage cancels the job.
bool wxGridPrintout::PrintPage(wxDC& dc, int page)
{
    if (m_grid == nullptr || page < 1)
        return false;
    // Computed again, as this context need not be the one used when preparing.
    ComputeScale(dc);
    const int columnStrips = static_cast<int>(m_columnBreaks.size());
    const int columnStrip = (page - 1) % columnStrips;
    const int rowStrip = (page - 1) / columnStrips;
    if (rowStrip >= static_cast<int>(m_rowBreaks.size()))
        return true;
    const int margin = static_cast<int>(50 * m_scale);
    dc.SetDeviceOrigin(margin, margin);
    DrawStrip(dc, columnStrip, rowStrip);
    return true;
}

void wxGridPrintout::DrawStrip(wxDC& dc, int columnStrip, int rowStrip)
{
    // Gives the index just past a strip: the next strip's start, or the item count for the last
    // one. Breaks 0, 2, 3 over 5 columns make strips 0 to 1, 2, and 3 to 4.
    const auto end = [](const std::vector<int>& breaks, int strip, int count) {
        return strip + 1 < static_cast<int>(breaks.size()) ? breaks[strip + 1] : count;
    };
    const int firstCol = m_columnBreaks[columnStrip];
    const int endCol = end(m_columnBreaks, columnStrip, m_grid->GetNumberCols());
    const int firstRow = m_rowBreaks[rowStrip];
    const int endRow = end(m_rowBreaks, rowStrip, m_grid->GetNumberRows());
    const int rowLabelWidth = m_grid->GetRowLabelSize();
    const int colLabelHeight = m_grid->GetColLabelSize();
    const wxBrush labelBrush(*wxLIGHT_GREY);

    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(labelBrush);
    dc.DrawRectangle(0, 0, rowLabelWidth, colLabelHeight);
    dc.SetFont(m_grid->GetLabelFont());
    int x = rowLabelWidth;
    for (int col = firstCol; col < endCol; ++col) {
        dc.SetBrush(labelBrush);
        const int w = m_grid->GetColSize(col);
        DrawGridTextBox(dc, m_grid->GetColLabelValue(col), wxRect(x, 0, w, colLabelHeight), wxALIGN_CENTRE_HORIZONTAL,
                        wxALIGN_CENTRE_VERTICAL);
        x += w;
    }
    int y = colLabelHeight;
    for (int row = firstRow; row < endRow; ++row) {
        dc.SetBrush(labelBrush);
        const int h = m_grid->GetRowSize(row);
        DrawGridTextBox(dc, m_grid->GetRowLabelValue(row), wxRect(0, y, rowLabelWidth, h), wxALIGN_CENTRE_HORIZONTAL,
                        wxALIGN_CENTRE_VERTICAL);
        y += h;
    }
    y = colLabelHeight;
    for (int row = firstRow; row < endRow; ++row) {
        x = rowLabelWidth;
        const int h = m_grid->GetRowSize(row);
        for (int col = firstCol; col < endCol; ++col) {
            const int w = m_grid->GetColSize(col);
            // Without a pen a cell is only its background and text, with no grid lines between
            // cells.
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(m_grid->GetCellBackgroundColour(row, col)));
            dc.SetFont(m_grid->GetCellFont(row, col));
            DrawGridTextBox(dc, m_grid->GetCellValue(row, col), wxRect(x, y, w, h), wxALIGN_LEFT, wxALIGN_TOP);
            x += w;
        }
        y += h;
    }
}

#pragma once

// The program's grid: drawing a region of it (cells and labels) into any
// device context, copying the selection as tab-separated text or as an
// HTML table, and printing or previewing the whole grid over pages
// (wxGridPrintout). GUI thread only.

#include <vector>

#include <wx/grid.h>
#include <wx/print.h>

class wxGridEx : public wxGrid {
public:
    using wxGrid::wxGrid;

    // One line per row with an included cell, values joined by tabs, lines
    // by newlines (none after the last). All cells, or the selection.
    wxString GetSelectionAsText(bool allCells) const;
    // An HTML table of the selection with a header row of every column's
    // label; empty without a selection. Values and labels are escaped.
    wxString GetSelectionAsHtml() const;
    // Plain text on the clipboard; nothing when it cannot be opened.
    void CopySelectionToClipboard();
    void CopySelectionAsHtmlToClipboard();
    // Prints (after the print dialog) or previews the whole grid; printing
    // copies the printer's settings back into printData.
    void PrintGrid(bool preview, wxPrintData& printData);

    // Draws the visible part of the grid inside rect (client coordinates):
    // cells, borders, label bands, labels and corner.
    virtual void DrawGridArea(wxDC& dc, const wxRect& rect);

private:
    wxString CellValue(int row, int col) const;
};

// Draws text in a box: the box with the current pen and brush, then the
// text wrapped at blanks to the box's width (less 2 on the left), clipped,
// aligned by the wxALIGN_* flags.
void DrawGridTextBox(wxDC& dc, const wxString& text, const wxRect& rect, int horizontalAlign, int verticalAlign);
// The pieces DrawGridTextBox draws, one per output line.
std::vector<wxString> WrapGridText(const wxDC& dc, const wxString& text, int width);

// Splits the whole grid over pages: column strips across, then row strips;
// the labels are printed on every page, at the screen's size scaled to the
// page, with a margin of 50 grid pixels.
class wxGridPrintout : public wxPrintout {
public:
    wxGridPrintout(wxGrid* grid, const wxString& title);

    void OnPreparePrinting() override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override { return page >= 1 && page <= m_maxPage; }
    virtual bool PrintPage(wxDC& dc, int page);

    // First index of each strip: items are added while the label band plus
    // the strip stays below the page size; an item too big for a page even
    // alone gets a page of its own (clipped).
    static std::vector<int> StripBreaks(int labelSize, const std::vector<int>& sizes, int pageSize);

    const std::vector<int>& ColumnBreaks() const { return m_columnBreaks; }
    const std::vector<int>& RowBreaks() const { return m_rowBreaks; }

private:
    // Fit scale, the user scale on dc, and the drawable page size.
    void ComputeScale(wxDC& dc);
    void DrawStrip(wxDC& dc, int columnStrip, int rowStrip);

    wxGrid* m_grid;
    std::vector<int> m_columnBreaks{0};
    std::vector<int> m_rowBreaks{0};
    int m_minPage = 1;
    int m_maxPage = 1;
    int m_pageFrom = 1;
    int m_pageTo = 1;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    double m_fitScale = 1.0;
    double m_zoom = 1.0;
    double m_scale = 1.0;
};

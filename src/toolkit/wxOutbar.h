#pragma once

// The frame of the settings dialog: a column of large picture entries on
// the left, one per page, and the headline and page of the selected entry
// on the right. Entries have the ids 6000 + page index; at most 16 pages.
// Entries paint from erase and paint events alike (GTK sends erase events
// only to windows with the erase background style). GUI thread only.

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/icon.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>

class wxBoxSizer;
class wxStaticText;

// Base of every settings page, and the type of the dialog's page area.
class wxOutbarPanel : public wxPanel {
public:
    wxOutbarPanel() = default;
    wxOutbarPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize)
        : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel")
    {
    }
    virtual void Apply() {}
    virtual void Help() {}
};

class wxOutBar;

class wxOutBarItem : public wxWindow {
public:
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 70;

    wxOutBarItem(wxOutBar* column, wxWindowID id, const wxPoint& pos, const wxSize& size, const char* const* xpm,
                 const wxString& label);

    bool selected = false;
    const wxString& GetItemLabel() const { return m_label; }

    // Draws the entry now, as an erase event would.
    void RedrawNow();

protected:
    // Draws the entry with `picture` (masked) in the icon's place, or the icon.
    void Redraw(const wxBitmap* picture);
    void CopyToWindow();

    wxString m_label;
    wxBitmap m_offscreen;
    wxIcon m_icon;
    wxFont m_labelFont;
    // Drawn in the icon's place when set (not owned: a picture entry's own).
    const wxBitmap* m_drawnPicture = nullptr;

private:
    void OnLeftDown(wxMouseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    wxDECLARE_EVENT_TABLE();
};

class wxOutBar : public wxScrolledWindow {
public:
    wxOutBar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize);

    void AddItem(wxOutBarItem* entry);
    bool SelectItemByName(const wxString& label);
    wxOutBarItem* GetSelected() const { return m_selected; }
    int GetItemCount() const { return m_count; }

private:
    void Select(wxOutBarItem* entry);
    void OnChoice(wxCommandEvent& event);

    wxBoxSizer* m_sizer;
    int m_count = 0;
    wxOutBarItem* m_selected = nullptr;

    wxDECLARE_EVENT_TABLE();
};

class wxOutbarDialog : public wxDialog {
public:
    static constexpr int kMaxPages = 16;
    static constexpr int kFirstEntryId = 6000;

    // Button flags: 1 adds "Apply", 2 adds "Help".
    wxOutbarDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& pageAreaSize,
                   int buttonFlags);

    void SelectPage(int index);
    void SelectPageByName(const wxString& label);

    // Sized to show its column and pages whole, over the main window.
    int ShowModal() override;

    wxOutBar* GetColumn() const { return m_column; }
    wxOutbarPanel* GetPageArea() const { return m_pageArea; }
    wxStaticText* GetHeadline() const { return m_headline; }
    int GetCurrentPage() const { return m_currentPage; }
    int GetPageCount() const { return m_pageCount; }

protected:
    wxBoxSizer* m_rightColumn = nullptr;
    wxOutbarPanel* m_pageArea = nullptr;
    wxWindow* m_pages[kMaxPages] = {};
    wxStaticText* m_headline = nullptr;
    wxString m_titles[kMaxPages];
    wxOutBar* m_column = nullptr;
    int m_pageCount = 0;
    int m_currentPage = 0;

private:
    wxOutbarPanel* CurrentPage() const;
    void OnApply(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnChoice(wxCommandEvent& event);
    // The pages fill the page area.
    void OnPageAreaSize(wxSizeEvent& event);

    wxDECLARE_EVENT_TABLE();
};

#pragma once

// A borderless control showing its label as an underlined link; a click
// opens the address (or, without one, the label) in the browser or mail
// program. GUI thread only.

#include <wx/control.h>
#include <wx/cursor.h>

class wxHyperLink : public wxControl {
public:
    wxHyperLink() = default;
    wxHyperLink(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "hyperlink")
    {
        Create(parent, id, label, pos, size, style, name);
    }
    bool Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "hyperlink");

    void SetURL(const wxString& address) { m_address = address; }
    const wxString& GetURL() const { return m_address; }
    bool IsVisited() const { return m_visited; }

    // Opens "http://", "ftp://" and "mailto:" addresses (prefixes compared
    // case-sensitively); others are ignored. True when handed on.
    static bool OpenURL(const wxString& address);

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnEnter(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnClick(wxMouseEvent& event);

    wxString m_address;
    wxCursor m_hand;
    wxColour m_hoverColour;
    wxColour m_linkColour;
    wxColour m_visitedColour;
    wxColour m_background;
    bool m_visited = false;
    wxSize m_labelSize;

    wxDECLARE_DYNAMIC_CLASS(wxHyperLink);
    wxDECLARE_EVENT_TABLE();
};

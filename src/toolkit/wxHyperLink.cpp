/*
 * Shows a label as a link and opens its address on a click. Create sets the colours, font and size
 * the handlers rely on, so it must succeed before the control is used. The handlers choose the
 * foreground colour and ask for a repaint, and OnPaint draws with whatever colour is current. A
 * click marks the link visited, and no handler clears that again.
 */
#include "toolkit/wxHyperLink.h"

#include <wx/dcclient.h>
#include <wx/gdicmn.h>

#include "toolkit/BrowserLauncher.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxHyperLink, wxControl);

// A quick second press arrives as a double click instead of a left-down, so both lead to OnClick.
wxBEGIN_EVENT_TABLE(wxHyperLink, wxControl)
    EVT_PAINT(wxHyperLink::OnPaint)
    EVT_ENTER_WINDOW(wxHyperLink::OnEnter)
    EVT_LEAVE_WINDOW(wxHyperLink::OnLeave)
    EVT_LEFT_DOWN(wxHyperLink::OnClick)
    EVT_LEFT_DCLICK(wxHyperLink::OnClick)
wxEND_EVENT_TABLE()

bool wxHyperLink::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                         const wxSize& size, long style, const wxString& name)
{
    if (!wxControl::Create(parent, id, pos, size, style | wxBORDER_NONE, wxDefaultValidator, name))
        return false;
    SetLabel(label);
    m_address.clear();
    m_visited = false;
    m_hand = wxCursor(wxCURSOR_HAND);
    m_hoverColour = wxTheColourDatabase->Find("RED");
    m_linkColour = wxTheColourDatabase->Find("BLUE");
    m_visitedColour = wxTheColourDatabase->Find("PURPLE");
    SetForegroundColour(m_linkColour);
    wxFont font = GetFont();
    font.SetUnderlined(true);
    SetFont(font);
    m_background = GetBackgroundColour();
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    // Measured after the underlined font is set. The label's extent, not the size passed in,
    // becomes the initial size.
    m_labelSize = dc.GetTextExtent(label);
    SetInitialSize(m_labelSize);
    return true;
}

wxSize wxHyperLink::DoGetBestSize() const { return m_labelSize; }

bool wxHyperLink::OpenURL(const wxString& address)
{
    if (!address.StartsWith("http://") && !address.StartsWith("ftp://") && !address.StartsWith("mailto:"))
        return false;
    LaunchBrowser(address);
    return true;
}

void wxHyperLink::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    dc.DrawText(GetLabel(), 0, 0);
}

void wxHyperLink::OnEnter(wxMouseEvent&)
{
    SetCursor(m_hand);
    SetForegroundColour(m_hoverColour);
    Refresh(true);
}

void wxHyperLink::OnLeave(wxMouseEvent&)
{
    SetCursor(wxNullCursor);
    SetForegroundColour(m_visited ? m_visitedColour : m_linkColour);
    Refresh(true);
}

void wxHyperLink::OnClick(wxMouseEvent&)
{
    // Set before the address is tried, so a refused one counts as visited too.
    m_visited = true;
    SetForegroundColour(m_visitedColour);
    SetBackgroundColour(m_background);
    Refresh(true);
    OpenURL(m_address.empty() ? GetLabel() : m_address);
}

/*
 * Builds a dialog in which a click on an entry in the left column picks the page shown on the
 * right. The click becomes a wxEVT_CHOICE command event with the entry's id; the column gets it
 * first, moves the highlight and skips it, so that it travels on to the dialog, which turns the id
 * back into a page index and swaps pages. The highlight is kept in the column, the page index in
 * the dialog, and the ids link the two. Entries draw into a bitmap of their own first, which is
 * then copied to the window.
 */
#include "toolkit/wxOutbar.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "toolkit/WindowFit.h"

wxBEGIN_EVENT_TABLE(wxOutBarItem, wxWindow)
    EVT_LEFT_DOWN(wxOutBarItem::OnLeftDown)
    EVT_PAINT(wxOutBarItem::OnPaint)
    EVT_ERASE_BACKGROUND(wxOutBarItem::OnEraseBackground)
wxEND_EVENT_TABLE()

wxOutBarItem::wxOutBarItem(wxOutBar* column, wxWindowID id, const wxPoint& pos, const wxSize&,
                           const char* const* xpm, const wxString& label)
    : wxWindow(column, id, pos, wxSize(kWidth, kHeight), 0, label),
      m_label(label),
      m_offscreen(kWidth, kHeight),
      m_icon(xpm),
      m_labelFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD)
{
    SetBackgroundStyle(wxBG_STYLE_ERASE);
    // As wide as its title ("Grid, Axis, Page" is wider than the column).
    wxClientDC dc(this);
    // The font has to be set before the title is measured, or the width would be that of the
    // window's default font.
    dc.SetFont(m_labelFont);
    // A title 130 pixels wide gives 142 where FromDIP(12) is 12; one of 60 stays at kWidth, 120.
    const wxSize least(std::max(kWidth, dc.GetTextExtent(m_label).x + FromDIP(12)), kHeight);
    SetMinSize(least);
    SetSize(least);
}

void wxOutBarItem::Redraw(const wxBitmap* picture)
{
    const wxSize size = GetClientSize();
    // The bitmap follows the window's size. An empty size is left out, as a bitmap cannot be
    // created without width and height.
    if (m_offscreen.GetSize() != size && size.x > 0 && size.y > 0)
        m_offscreen.Create(size);
    wxMemoryDC dc(m_offscreen);
    dc.SetBackground(wxBrush(selected ? wxColour(169, 209, 255) : *wxWHITE));
    dc.Clear();
    // An entry made wider than the column's own width for its title keeps the
    // icon and the title where they stand in it, moved by half the extra.
    const int shift = std::max(0, GetMinSize().x - kWidth) / 2;
    if (picture != nullptr && picture->IsOk())
        dc.DrawBitmap(*picture, 28 + shift, 2, true);
    else if (m_icon.IsOk())
        dc.DrawIcon(m_icon, 28 + shift, 2);
    dc.SetFont(m_labelFont);
    dc.SetTextForeground(*wxBLACK);
    const wxSize text = dc.GetTextExtent(m_label);
    // The title is centred on x = 52 plus the shift: 60 pixels of text in an entry of normal width
    // start at (104 - 60) / 2 = 22. Text too wide for that starts at 0.
    const int x = std::max(0, (104 + 2 * shift - text.x) / 2);
    const int y = 50 + std::max(0, (20 - text.y) / 2);
    dc.DrawText(m_label, x, y);
}

void wxOutBarItem::CopyToWindow()
{
    wxClientDC dc(this);
    dc.DrawBitmap(m_offscreen, 0, 0, false);
}

void wxOutBarItem::RedrawNow()
{
    // Handled before the call returns. The event carries no drawing context, which is fine because
    // CopyToWindow makes its own.
    wxEraseEvent erase(GetId());
    ProcessWindowEvent(erase);
}

void wxOutBarItem::OnLeftDown(wxMouseEvent&)
{
    // A click on the highlighted entry sends nothing, so its page is not hidden and shown again.
    if (selected)
        return;
    wxCommandEvent event(wxEVT_CHOICE, GetId());
    event.SetInt(0);
    GetParent()->GetEventHandler()->ProcessEvent(event);
}

void wxOutBarItem::OnPaint(wxPaintEvent&)
{
    // A paint handler must create this context even if it had nothing to draw, or the system keeps
    // sending paint events.
    wxPaintDC dc(this);
    // Drawn here too, as GTK may send no erase event before a paint.
    Redraw(m_drawnPicture);
    dc.DrawBitmap(m_offscreen, 0, 0, false);
}

void wxOutBarItem::OnEraseBackground(wxEraseEvent& event)
{
    Redraw(nullptr);
    CopyToWindow();
    event.Skip();
}

wxBEGIN_EVENT_TABLE(wxOutBar, wxScrolledWindow)
    EVT_CHOICE(wxID_ANY, wxOutBar::OnChoice)
wxEND_EVENT_TABLE()

wxOutBar::wxOutBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize&)
    : wxScrolledWindow(parent, id, pos, wxSize(wxOutBarItem::kWidth, -1), wxVSCROLL | wxBORDER_SUNKEN, "panel")
{
    SetBackgroundColour(*wxWHITE);
    m_sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_sizer);
}

void wxOutBar::AddItem(wxOutBarItem* entry)
{
    // The newest entry takes over the selection, so after a series of calls the last one added is
    // highlighted until Select moves it.
    if (m_selected != nullptr)
        m_selected->selected = false;
    m_sizer->Add(entry, 0, wxEXPAND, 0);
    // The column as wide as its widest entry, beside its border and a
    // scroll bar.
    const int frame = GetSize().x - GetClientSize().x;
    // The metric is -1 where the platform does not know it, hence the lower limit of 0 below.
    const int bar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    const int width = entry->GetMinSize().x + std::max(frame, 0) + std::max(bar, 0);
    // The width can grow but not shrink: a narrower entry added later leaves it alone.
    if (width > GetMinSize().x)
        SetMinSize(wxSize(width, GetMinSize().y));
    m_sizer->Layout();
    ++m_count;
    // Vertical steps of one pixel, so five entries scroll over 350; the horizontal step of 0 turns
    // sideways scrolling off.
    SetScrollbars(0, 1, 1, wxOutBarItem::kHeight * m_count, 0, 0, false);
    Refresh();
    m_selected = entry;
    entry->selected = true;
}

void wxOutBar::Select(wxOutBarItem* entry)
{
    if (m_selected != nullptr) {
        m_selected->selected = false;
        m_selected->Refresh();
    }
    // Set after the old flag is cleared, so that selecting the same entry again leaves it
    // highlighted.
    entry->selected = true;
    entry->Refresh();
    m_selected = entry;
}

bool wxOutBar::SelectItemByName(const wxString& label)
{
    // Finds the entry by window name, which its constructor sets to the title, so the label must
    // be the title as displayed. The parent check keeps out windows nested deeper.
    auto* entry = dynamic_cast<wxOutBarItem*>(FindWindow(label));
    if (entry == nullptr || entry->GetParent() != this)
        return false;
    Select(entry);
    return true;
}

void wxOutBar::OnChoice(wxCommandEvent& event)
{
    wxWindow* child = FindWindow(event.GetId());
    auto* entry = dynamic_cast<wxOutBarItem*>(child);
    // Choices from anything but an entry end here, as they are not skipped.
    if (entry == nullptr || child == this)
        return;
    Select(entry);
    event.Skip();
}

wxBEGIN_EVENT_TABLE(wxOutbarDialog, wxDialog)
    EVT_BUTTON(wxID_APPLY, wxOutbarDialog::OnApply)
    EVT_BUTTON(wxID_HELP, wxOutbarDialog::OnHelp)
    EVT_CHOICE(wxID_ANY, wxOutbarDialog::OnChoice)
wxEND_EVENT_TABLE()

wxOutbarDialog::wxOutbarDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& pageAreaSize,
                               int buttonFlags)
    : wxDialog(parent, id, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog")
{
    m_headline = new wxStaticText(this, wxID_ANY, "Headline", wxDefaultPosition, wxDefaultSize, 0, "staticText");
    m_headline->SetFont(wxFont(14, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    auto* line = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine");
    m_pageArea = new wxOutbarPanel(this, wxID_ANY, wxDefaultPosition, pageAreaSize);
    m_column = new wxOutBar(this, wxID_ANY);

    auto* buttons = new wxStdDialogButtonSizer();
    if ((buttonFlags & 2) != 0)
        buttons->AddButton(new wxButton(this, wxID_HELP, _("Help")));
    if ((buttonFlags & 1) != 0)
        buttons->AddButton(new wxButton(this, wxID_APPLY, _("Apply")));
    buttons->AddButton(new wxButton(this, wxID_OK, _("OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("Cancel")));
    // Arranges the buttons in the platform's order, so it has to follow the last AddButton.
    buttons->Realize();

    m_rightColumn = new wxBoxSizer(wxVERTICAL);
    m_rightColumn->Add(m_headline, 0, wxEXPAND | wxALL, 4);
    m_rightColumn->Add(line, 0, wxEXPAND | wxALL, 4);
    m_rightColumn->Add(m_pageArea, 1, wxEXPAND | wxALL, 4);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_column, 0, wxEXPAND, 0);
    row->Add(m_rightColumn, 1, wxEXPAND, 0);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 1, wxEXPAND | wxALL, 8);
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    // Bound to the page area itself, because size events do not travel up to the parent as command
    // events do.
    m_pageArea->Bind(wxEVT_SIZE, &wxOutbarDialog::OnPageAreaSize, this);
}

void wxOutbarDialog::OnPageAreaSize(wxSizeEvent& event)
{
    // Hidden pages are resized as well, so a page already fits when it is shown later.
    for (wxWindow* page : m_pages)
        if (page != nullptr)
            page->SetSize(m_pageArea->GetClientSize());
    event.Skip();
}

int wxOutbarDialog::ShowModal()
{
    // Must come first, as the call below returns when the dialog has been closed.
    FitAndPlace(*this);
    return wxDialog::ShowModal();
}

wxOutbarPanel* wxOutbarDialog::CurrentPage() const
{
    // Null also for an empty slot or a page of another class; Apply and Help then do nothing.
    if (m_pageCount == 0 || m_currentPage < 0 || m_currentPage >= kMaxPages)
        return nullptr;
    return dynamic_cast<wxOutbarPanel*>(m_pages[m_currentPage]);
}

void wxOutbarDialog::SelectPage(int index)
{
    if (index < 0 || index >= kMaxPages)
        return;
    // Hiding before showing keeps one page visible, and selecting the current page again leaves it
    // shown. The column's highlight is not touched here.
    if (m_currentPage >= 0 && m_currentPage < kMaxPages && m_pages[m_currentPage] != nullptr)
        m_pages[m_currentPage]->Hide();
    m_currentPage = index;
    if (m_pages[index] != nullptr)
        m_pages[index]->Show();
    m_headline->SetLabel(m_titles[index]);
}

void wxOutbarDialog::SelectPageByName(const wxString& label)
{
    if (!m_column->SelectItemByName(label))
        return;
    // SelectItemByName sends no event, so the page is switched here: id 6003 is page 3.
    const int index = m_column->GetSelected()->GetId() - kFirstEntryId;
    if (index >= 0 && index < kMaxPages)
        SelectPage(index);
}

void wxOutbarDialog::OnApply(wxCommandEvent&)
{
    if (wxOutbarPanel* page = CurrentPage())
        page->Apply();
}

void wxOutbarDialog::OnHelp(wxCommandEvent&)
{
    if (wxOutbarPanel* page = CurrentPage())
        page->Help();
}

void wxOutbarDialog::OnChoice(wxCommandEvent& event)
{
    // Choice controls inside a page send their events up to here too; their ids fall outside 6000
    // to 6015 and are ignored.
    const int index = event.GetId() - kFirstEntryId;
    if (index >= 0 && index < kMaxPages && m_pages[index] != nullptr)
        SelectPage(index);
}

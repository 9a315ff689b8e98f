#include "dialogs/vxCustomDialog.h"

#include <wx/button.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "toolkit/BrowserLauncher.h"

wxBEGIN_EVENT_TABLE(vxCustomDialog, wxDialog)
    EVT_BUTTON(vxCustomDialog::kFirstButtonId, vxCustomDialog::OnButton)
    EVT_BUTTON(vxCustomDialog::kSecondButtonId, vxCustomDialog::OnButton)
    EVT_HTML_LINK_CLICKED(wxID_ANY, vxCustomDialog::OnLink)
wxEND_EVENT_TABLE()

vxCustomDialog::vxCustomDialog(wxWindow* parent, const wxString& title, const wxString& message,
                               const wxString& firstLabel, const wxString& secondLabel, bool showCancel, bool html)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog"),
      m_showCancel(showCancel),
      m_html(html),
      m_title(title),
      m_message(message),
      m_firstLabel(firstLabel),
      m_secondLabel(secondLabel)
{
}

int vxCustomDialog::ShowModal()
{
    BuildContent();
    return wxDialog::ShowModal();
}

wxString vxCustomDialog::PageText() const
{
    if (m_message.Contains("<body"))
        return m_message;
    return wxString::Format("<body bgcolor=\"%s\">%s</body>", GetBackgroundColour().GetAsString(wxC2S_HTML_SYNTAX),
                            m_message);
}

void vxCustomDialog::BuildContent()
{
    auto* sizer = new wxFlexGridSizer(2, 1, 3, 3);
    wxWindow* content = nullptr;
    if (m_html) {
        auto* page = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxSize(380, 160), wxHW_SCROLLBAR_NEVER,
                                      "htmlWindow");
        page->SetPage(PageText());
        // The view never scrolls: it takes the laid-out page's size.
        if (wxHtmlContainerCell* cell = page->GetInternalRepresentation())
            page->SetSize(cell->GetWidth(), cell->GetHeight());
        page->SetMinSize(page->GetSize());
        content = page;
    } else {
        content = new wxStaticText(this, wxID_ANY, m_message, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    }
    sizer->Add(content, 1, wxALL, 4);

    // A plain box sizer: the buttons keep the caller's order on every
    // platform, which a standard button sizer would rearrange.
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* first = new wxButton(this, kFirstButtonId, m_firstLabel, wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "button");
    buttons->Add(first);
    if (!m_secondLabel.empty())
        buttons->Add(new wxButton(this, kSecondButtonId, m_secondLabel, wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "button"));
    if (m_showCancel)
        buttons->Add(new wxButton(this, kCancelButtonId, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "button"));
    sizer->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 4);

    // Enter presses the first button, as in every box of the program;
    // Escape presses Cancel, or the only button of a box that has one (the
    // close box still answers Cancel).
    first->SetDefault();
    first->SetFocus();
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && (m_showCancel || m_secondLabel.empty()))
            EndModal(m_showCancel ? kCancelButtonId : kFirstButtonId);
        else
            event.Skip();
    });

    SetSizer(sizer);
    sizer->Fit(this);
    Centre(wxBOTH);
}

void vxCustomDialog::OnButton(wxCommandEvent& event) { EndModal(event.GetId()); }

void vxCustomDialog::OnLink(wxHtmlLinkEvent& event)
{
    // The page itself never follows a link; only web addresses leave the
    // dialog, and only on the user's click.
    const wxString address = event.GetLinkInfo().GetHref();
    const wxString lower = address.Lower();
    if (!lower.StartsWith("http://") && !lower.StartsWith("https://"))
        return;
    wxBusyCursor busy;
    LaunchBrowser(address);
}

wxString ConnectionAdviceText()
{
    return wxString::Format(_("Please make sure:<br/><ul><li>You are connected to internet</li><li>You are not behind "
                              "a proxy server</li><li>Any firewall has been set to allow %s to access the "
                              "internet</li></ul>"),
                            _("Pentaline"));
}

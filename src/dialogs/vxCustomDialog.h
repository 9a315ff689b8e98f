#pragma once

// The program's general message box: a modal dialog that shows its message
// as an HTML page (or as plain text) above up to three buttons whose labels
// the caller chooses, and answers which one ended it. Links open in the
// user's browser when clicked, and only http and https addresses. A dialog
// is shown once (its controls are made by ShowModal). GUI thread only.

#include <wx/dialog.h>

class wxHtmlLinkEvent;

class vxCustomDialog : public wxDialog {
public:
    static constexpr int kFirstButtonId = 5430;
    static constexpr int kSecondButtonId = 5431;
    static constexpr int kCancelButtonId = wxID_CANCEL;

    // An empty second label means no second button; a "Cancel" button is
    // added when showCancel is set. parent may be null.
    vxCustomDialog(wxWindow* parent, const wxString& title, const wxString& message, const wxString& firstLabel,
                   const wxString& secondLabel, bool showCancel, bool html);

    // Builds the content, then runs the dialog: kFirstButtonId,
    // kSecondButtonId, or kCancelButtonId for Cancel and the close box.
    int ShowModal() override;

    // The message as the page shows it: a message without "<body" is wrapped
    // in a body of the dialog's background colour.
    wxString PageText() const;

private:
    void BuildContent();
    void OnButton(wxCommandEvent& event);
    void OnLink(wxHtmlLinkEvent& event);

    bool m_showCancel;
    bool m_html;
    wxString m_title;
    wxString m_message;
    wxString m_firstLabel;
    wxString m_secondLabel;

    wxDECLARE_EVENT_TABLE();
};

// The advice appended to a message after a failed internet connection: an
// HTML fragment naming the application.
wxString ConnectionAdviceText();

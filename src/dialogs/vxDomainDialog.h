#pragma once

// The base of the dialogs that ask for a parameter range: the start and end
// boxes, their check and the shared error display. GUI thread only.

#include <string>

#include "toolkit/wxDialogEx.h"

#include "document/vxItem.h"
#include "numeric/SCReal.h"

class wxTextCtrl;
class wxWindow;

class vxDomainDialog : public wxDialogEx {
public:
    vxDomainDialog() = default;

    // The boxes' texts differ from the ones last read from an item.
    virtual bool IsDomainModified() const;
    // A parametric curve's variable, start and end as texts (null outputs
    // are skipped); the start and end are also remembered. False, nothing
    // changed, for anything else.
    virtual bool GetDomainFromItem(const vxItemShared& item, std::u16string* variable, std::u16string* start,
                                   std::u16string* end);

    // Reads and checks the two boxes; on success the numbers are in the
    // outputs. A failure is reported (when showErrors) on the box it names.
    bool ValidateDomain(SCReal* start, SCReal* end, bool showErrors);
    // The message box of a refused entry, then the focus on the control
    // with its text selected; nothing when show is false.
    void ShowError(wxWindow* control, const wxString& caption, const wxString& message, bool show);

protected:
    std::u16string rememberedStart_, rememberedEnd_;
    wxTextCtrl* startBox_ = nullptr;
    wxTextCtrl* endBox_ = nullptr;
};

// A number typed into a box: the text parses to an expression that is a
// single number. A name or anything else is refused.
bool ReadNumberEntry(const wxString& text, SCReal& value);
// The text form the dialogs show numbers in.
std::u16string DomainNumberText(SCReal value);

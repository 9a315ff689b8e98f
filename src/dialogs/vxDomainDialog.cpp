/*
 * Reads, checks and remembers the start and end of a range typed into two text boxes, which a
 * derived dialog must set before use. GetDomainFromItem keeps a curve's bounds as text and
 * IsDomainModified compares the boxes with that text, so its answer means something only after an
 * item was read. ValidateDomain parses both boxes, stops at the first failure and hands it to
 * ShowError.
 */
#include "dialogs/vxDomainDialog.h"

#include <cmath>

#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "operations/vxExpressionUtilities.h"
#include "items/vxFunction.h"
#include "toolkit/WxText.h"

bool ReadNumberEntry(const wxString& text, SCReal& value) { return ParseNumberText(text, value); }

namespace {

// A NaN or an IEEE infinity stored as finite is no value either.
bool IsRealValue(SCReal x) { return x.kind == SCReal::Finite && std::isfinite(x.value); }

}  // namespace

std::u16string DomainNumberText(SCReal value) { return value.Format(15); }

bool vxDomainDialog::IsDomainModified() const
{
    // Texts are compared, not numbers: with "1" remembered, a box holding "1.0" counts as
    // modified. A box that is still null counts as unchanged.
    return (startBox_ != nullptr && ToU16String(startBox_->GetValue()) != rememberedStart_) ||
           (endBox_ != nullptr && ToU16String(endBox_->GetValue()) != rememberedEnd_);
}

bool vxDomainDialog::GetDomainFromItem(const vxItemShared& item, std::u16string* variable, std::u16string* start,
                                       std::u16string* end)
{
    const auto* curve = dynamic_cast<const vxParametricCurve*>(item.get());
    if (curve == nullptr)
        return false;
    if (variable != nullptr) {
        SymScalar t;
        *variable = curve->GetVariable(t) ? t.ToLinearText(15) : std::u16string();
    }
    rememberedStart_ = DomainNumberText(curve->GetDomainStart());
    rememberedEnd_ = DomainNumberText(curve->GetDomainEnd());
    if (start != nullptr)
        *start = rememberedStart_;
    if (end != nullptr)
        *end = rememberedEnd_;
    return true;
}

bool vxDomainDialog::ValidateDomain(SCReal* start, SCReal* end, bool showErrors)
{
    if (start == nullptr || end == nullptr || startBox_ == nullptr || endBox_ == nullptr)
        return false;
    // Locals hold the numbers until the last check has passed, so a refused entry leaves the
    // caller's outputs as they were.
    SCReal low, high;
    if (!ReadNumberEntry(startBox_->GetValue(), low)) {
        ShowError(startBox_, _("Error in <Start>"), _("Please enter a valid number for <Start>"), showErrors);
        return false;
    }
    if (!ReadNumberEntry(endBox_->GetValue(), high)) {
        ShowError(endBox_, _("Error in <End>"), _("Please enter a valid number for <End>"), showErrors);
        return false;
    }
    if (!IsRealValue(low) || !IsRealValue(high)) {
        ShowError(endBox_, _("Error in <Start> and <End>"), _("<Start> and <End> must be valid values."),
                  showErrors);
        return false;
    }
    // Equal bounds are refused too: 2 and 2 fail, 2 and 2.5 pass.
    if (low.value >= high.value) {
        ShowError(endBox_, _("Error in <Start> and <End>"), _("<Start> must be less than <End>"), showErrors);
        return false;
    }
    *start = low;
    *end = high;
    return true;
}

void vxDomainDialog::ShowError(wxWindow* control, const wxString& caption, const wxString& message, bool show)
{
    if (!show)
        return;
    wxMessageBox(message, caption, wxOK | wxICON_ERROR, this);
    if (control == nullptr)
        return;
    control->SetFocus();
    // Only a text control has text to select; another control just gets the focus.
    if (auto* text = dynamic_cast<wxTextCtrl*>(control))
        text->SelectAll();
}

/*
 * Two modal dialogs let the user choose the parametric variable and range of a locus or an
 * envelope, the latter with a step count as well. Init fills the controls from the remembered
 * variable and the document, with an existing item's own values taking precedence. GetParameters
 * reads them back: Validate calls it with messages on, so that OK is refused for a bad entry, and
 * it runs again silently once the dialog has closed. RunForNew then returns the values to its
 * caller, while EditExisting hands over to Apply, which changes the document.
 */
#include "dialogs/vxCurveParameterDialogs.h"

#include <cmath>

#include <wx/choice.h>
#include <wx/config.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "dialogs/vxDialogResources.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "items/vxEnvelope.h"
#include "items/vxFunction.h"
#include "toolkit/SettingsStore.h"
#include "toolkit/WxText.h"
#include "toolkit/wxXmlResourceEx.h"

namespace {

// One remembered variable of a dialog kind: read from the store once per
// run, written back whenever it changes.
class RememberedVariable {
public:
    // The pointer is kept, not the text, so the key must outlive the object; the callers pass
    // string literals.
    explicit RememberedVariable(const char* key) : key_(key) {}

    std::u16string Get()
    {
        if (!loaded_) {
            // Set before the read, so a missing store or entry is not looked for again. The text
            // then stays empty, which Init takes as nothing remembered.
            loaded_ = true;
            wxString stored;
            if (wxConfigBase* store = GetSettingsStore(false); store != nullptr && store->Read(Path(), &stored))
                text_ = ToU16String(stored);
        }
        return text_;
    }
    void Set(const std::u16string& text)
    {
        // Comparing through Get loads the stored text first, so setting the same variable again
        // writes nothing. Without a store the new text still holds for the rest of the run.
        if (text == Get())
            return;
        text_ = text;
        if (wxConfigBase* store = GetSettingsStore(false)) {
            store->Write(Path(), ToWxString(text));
            store->Flush();
        }
    }

private:
    wxString Path() const { return wxString("/Settings/") + key_; }

    const char* key_;
    std::u16string text_;
    bool loaded_ = false;
};

// The static object is built at the first call and shared by all locus dialogs; the envelope
// dialogs have their own under another key.
RememberedVariable& LocusVariable()
{
    static RememberedVariable remembered("LocusEdit.DefaultLocusVariable");
    return remembered;
}

RememberedVariable& EnvelopeVariable()
{
    static RememberedVariable remembered("EnvelopeEdit.DefaultEnvelopeVariable");
    return remembered;
}

// False for a null document, an unknown name or a range of practically no length, such as 2 to 2.
// The outputs are untouched then, so callers can leave their boxes as they are. Either output may
// be null.
bool VariableRange(vxDoc* doc, const std::u16string& name, std::u16string* start, std::u16string* end)
{
    vxVariable variable;
    if (doc == nullptr || !doc->GetVariables().LookupVariable(name, variable))
        return false;
    if (IsNearlyZero(variable.minimum - variable.maximum))
        return false;
    if (start != nullptr)
        *start = DomainNumberText(variable.minimum);
    if (end != nullptr)
        *end = DomainNumberText(variable.maximum);
    return true;
}

// The document's variables in name order; the entry matching the text
// without regard to case selected, else the first.
void FillVariableChoice(vxDoc* doc, wxChoice* choice, const std::u16string& variable)
{
    // The document is used without a null test here; both Init methods check doc_ before they
    // call.
    choice->Clear();
    const wxString wanted = ToWxString(variable);
    int selected = -1;
    for (const auto& [name, entry] : doc->GetVariables().entries) {
        const int index = choice->Append(ToWxString(name));
        if (selected < 0 && ToWxString(name).IsSameAs(wanted, false))
            selected = index;
    }
    // An empty list has no entry that could be selected, so the selection stays unset and
    // GetStringSelection gives an empty text.
    if (choice->GetCount() > 0)
        choice->SetSelection(selected >= 0 ? selected : 0);
}

SymScalar VariableNamed(const wxString& text) { return SymScalar::ConstructVariableText(ToU16String(text), SCReal(0.0)); }

}  // namespace

// ---- locus ----

std::u16string vxLocusDomainDialog::GetDefaultVariable() { return LocusVariable().Get(); }

void vxLocusDomainDialog::SetDefaultVariable(const std::u16string& text) { LocusVariable().Set(text); }

// Works out the texts first, then loads the dialog, and binds and fills the controls last, because
// they exist only after loading. A null item means a new locus, which starts from the defaults.
// False means the dialog must not be shown.
bool vxLocusDomainDialog::Init(const vxItemShared& item)
{
    item_ = item;
    if (doc_ == nullptr)
        return false;
    std::u16string variable = GetDefaultVariable(), start = u"0", end = u"1";
    if (variable.empty())
        variable = doc_->GetVariables().text;
    GetDomainFromItem(item, &variable, &start, &end);
    if (!LoadDialogResources() || !wxXmlResourceEx::Get()->LoadDialog(this, nullptr, "EDIT_LOCUS_DIALOG"))
        return false;
    variableChoice_ = XRCCTRL(*this, "EDIT_LOCUS_PARAMETRIC_VARIABLE", wxChoice);
    startBox_ = XRCCTRL(*this, "EDIT_LOCUS_START_VALUE", wxTextCtrl);
    endBox_ = XRCCTRL(*this, "EDIT_LOCUS_END_VALUE", wxTextCtrl);
    if (variableChoice_ == nullptr || startBox_ == nullptr || endBox_ == nullptr)
        return false;
    variableChoice_->Bind(wxEVT_CHOICE, &vxLocusDomainDialog::OnVariableChanged, this);
    // ChangeValue, unlike SetValue, sends no text event.
    startBox_->ChangeValue(ToWxString(start));
    endBox_->ChangeValue(ToWxString(end));
    FillVariableChoice(doc_, variableChoice_, variable);
    // Selecting an entry in code sends no choice event, so the range boxes are brought in line by
    // hand. This has to follow FillVariableChoice, whose selection it reads.
    VariableChanged();
    return true;
}

void vxLocusDomainDialog::OnVariableChanged(wxCommandEvent&) { VariableChanged(); }

// The item's own domain wins if its variable is the chosen one; otherwise the variable's range is
// shown, and without a usable range the boxes keep their contents. For an item over t from 0 to 6,
// choosing s with range 0 to 10 shows 0 and 10, and going back to t shows 0 and 6 again.
void vxLocusDomainDialog::VariableChanged()
{
    const std::u16string name = ToU16String(variableChoice_->GetStringSelection());
    std::u16string variable, start, end;
    if (GetDomainFromItem(item_.lock(), &variable, &start, &end) && variable == name) {
        startBox_->ChangeValue(ToWxString(start));
        endBox_->ChangeValue(ToWxString(end));
    } else if (GetVariableRange(name, &start, &end)) {
        startBox_->ChangeValue(ToWxString(start));
        endBox_->ChangeValue(ToWxString(end));
    }
}

bool vxLocusDomainDialog::GetVariableRange(const std::u16string& name, std::u16string* start,
                                           std::u16string* end) const
{
    return VariableRange(doc_, name, start, end);
}

// The variable is written before the domain is checked, so it may have changed even when the
// result is false.
bool vxLocusDomainDialog::GetParameters(SCReal* start, SCReal* end, SymScalar* variable, bool showErrors)
{
    if (variable == nullptr || variableChoice_ == nullptr)
        return false;
    *variable = VariableNamed(variableChoice_->GetStringSelection());
    return ValidateDomain(start, end, showErrors);
}

// Called by the dialog's standard OK handling, where false keeps the dialog open. The values read
// are discarded; callers fetch them again after ShowModal.
bool vxLocusDomainDialog::Validate()
{
    SCReal start, end;
    SymScalar variable;
    return GetParameters(&start, &end, &variable, true);
}

bool vxLocusDomainDialog::RunForNew(SymScalar* variable, SCReal* start, SCReal* end)
{
    // The order of the conditions matters: null outputs are refused before anything is loaded, and
    // the controls are read only after OK. Cancelling leaves the remembered variable alone.
    if (variable == nullptr || start == nullptr || end == nullptr || !Init(nullptr) || ShowModal() != wxID_OK ||
        !GetParameters(start, end, variable, false))
        return false;
    SetDefaultVariable(variable->ToLinearText(15));
    return true;
}

// True tells that the dialog was closed with OK; the result of Apply is not passed on.
bool vxLocusDomainDialog::EditExisting(const vxItemShared& item)
{
    if (!Init(item) || ShowModal() != wxID_OK)
        return false;
    Apply(item);
    return true;
}

bool vxLocusDomainDialog::Apply(const vxItemShared& item)
{
    if (doc_ == nullptr || dynamic_cast<vxLocus*>(item.get()) == nullptr || variableChoice_ == nullptr ||
        startBox_ == nullptr || endBox_ == nullptr)
        return false;
    SCReal start, end;
    SymScalar variable;
    // Parsing serves as a check here and supplies the variable to remember; the document is given
    // the texts as typed, not the parsed numbers.
    if (!GetParameters(&start, &end, &variable, false))
        return false;
    doc_->SetCurveParameters(item, ToU16String(variableChoice_->GetStringSelection()),
                             ToU16String(startBox_->GetValue()), ToU16String(endBox_->GetValue()), true);
    SetDefaultVariable(variable.ToLinearText(15));
    return true;
}

// ---- envelope ----

std::u16string vxEnvelopeDomainDialog::GetDefaultVariable() { return EnvelopeVariable().Get(); }

void vxEnvelopeDomainDialog::SetDefaultVariable(const std::u16string& text) { EnvelopeVariable().Set(text); }

// False for a null item or one that is not an envelope, with the outputs untouched, so Init can
// preload its defaults and call this regardless. Each output may be null. An envelope without a
// variable gives an empty text.
bool vxEnvelopeDomainDialog::GetEnvelopeParameters(const vxItemShared& item, std::u16string* variable,
                                                   std::u16string* start, std::u16string* end,
                                                   std::u16string* steps) const
{
    const auto* envelope = dynamic_cast<const vxEnvelope*>(item.get());
    if (envelope == nullptr)
        return false;
    SymScalar t;
    SCReal low, high, count;
    envelope->GetTraceParameters(t, low, high, count);
    if (variable != nullptr)
        *variable = t.IsNull() ? std::u16string() : t.ToLinearText(15);
    if (start != nullptr)
        *start = DomainNumberText(low);
    if (end != nullptr)
        *end = DomainNumberText(high);
    if (steps != nullptr)
        *steps = DomainNumberText(count);
    return true;
}

bool vxEnvelopeDomainDialog::Init(const vxItemShared& item)
{
    item_ = item;
    if (doc_ == nullptr)
        return false;
    std::u16string variable = GetDefaultVariable(), start = u"0", end = u"1", steps = u"50";
    GetEnvelopeParameters(item, &variable, &start, &end, &steps);
    // Tested after the item is read, because an envelope may itself have returned an empty
    // variable.
    if (variable.empty())
        variable = doc_->GetVariables().text;
    if (!LoadDialogResources() || !wxXmlResourceEx::Get()->LoadDialog(this, nullptr, "EDIT_ENVELOPE_DIALOG"))
        return false;
    variableChoice_ = XRCCTRL(*this, "EDIT_ENVELOPE_PARAMETRIC_VARIABLE", wxChoice);
    startBox_ = XRCCTRL(*this, "EDIT_ENVELOPE_START_VALUE", wxTextCtrl);
    endBox_ = XRCCTRL(*this, "EDIT_ENVELOPE_END_VALUE", wxTextCtrl);
    stepsBox_ = XRCCTRL(*this, "EDIT_ENVELOPE_STEP_COUNT", wxTextCtrl);
    if (variableChoice_ == nullptr || startBox_ == nullptr || endBox_ == nullptr || stepsBox_ == nullptr)
        return false;
    variableChoice_->Bind(wxEVT_CHOICE, &vxEnvelopeDomainDialog::OnVariableChanged, this);
    startBox_->ChangeValue(ToWxString(start));
    endBox_->ChangeValue(ToWxString(end));
    stepsBox_->ChangeValue(ToWxString(steps));
    FillVariableChoice(doc_, variableChoice_, variable);
    VariableChanged();
    return true;
}

void vxEnvelopeDomainDialog::OnVariableChanged(wxCommandEvent&) { VariableChanged(); }

// The step count belongs to the envelope and not to a variable, so it is shown again whichever
// variable is chosen. The range follows only if the variable is the envelope's own; otherwise the
// variable's range is used, if it has one. For a new envelope the step box is left alone.
void vxEnvelopeDomainDialog::VariableChanged()
{
    const std::u16string name = ToU16String(variableChoice_->GetStringSelection());
    std::u16string variable, start, end, steps;
    if (GetEnvelopeParameters(item_.lock(), &variable, &start, &end, &steps)) {
        stepsBox_->ChangeValue(ToWxString(steps));
        if (variable == name) {
            startBox_->ChangeValue(ToWxString(start));
            endBox_->ChangeValue(ToWxString(end));
            return;
        }
    }
    if (GetVariableRange(name, &start, &end)) {
        startBox_->ChangeValue(ToWxString(start));
        endBox_->ChangeValue(ToWxString(end));
    }
}

bool vxEnvelopeDomainDialog::GetVariableRange(const std::u16string& name, std::u16string* start,
                                              std::u16string* end) const
{
    return VariableRange(doc_, name, start, end);
}

// Checks the variable, then the step count, then the domain, and stops at the first failure, so at
// most one of these stages reports an error. Earlier outputs may already be written when a later
// stage fails.
bool vxEnvelopeDomainDialog::GetParameters(SCReal* start, SCReal* end, SCReal* steps, SymScalar* variable,
                                           bool showErrors)
{
    if (variable == nullptr || variableChoice_ == nullptr)
        return false;
    const wxString name = variableChoice_->GetStringSelection();
    if (name.empty()) {
        // The message keeps its long-standing spelling: translations key on it.
        ShowError(stepsBox_, _("Error in <Parametric Variable>"), _("Please choose a valid <Parametric Varaible>."),
                  showErrors);
        return false;
    }
    *variable = VariableNamed(name);
    SCReal count;
    // The kind is tested before the number is compared. Both limits are allowed and the floor test
    // refuses fractions: 1 passes, 0 and 2.5 do not. The message holds its upper limit as fixed
    // text, which does not follow a change of kMaxStepCount.
    if (steps == nullptr || stepsBox_ == nullptr || !ReadNumberEntry(stepsBox_->GetValue(), count) ||
        count.kind != SCReal::Finite || count.value < 1 || count.value > vxEnvelope::kMaxStepCount ||
        count.value != std::floor(count.value)) {
        ShowError(stepsBox_, _("Error in <Step Count>"), _("<Step Count> must be an integer value between 1 and 200."),
                  showErrors);
        return false;
    }
    *steps = count;
    return ValidateDomain(start, end, showErrors);
}

bool vxEnvelopeDomainDialog::Validate()
{
    SCReal start, end, steps;
    SymScalar variable;
    return GetParameters(&start, &end, &steps, &variable, true);
}

// Like the locus version, it remembers the variable only once all the entries have been accepted.
bool vxEnvelopeDomainDialog::RunForNew(SymScalar* variable, SCReal* start, SCReal* end, SCReal* steps)
{
    if (variable == nullptr || start == nullptr || end == nullptr || !Init(nullptr) || ShowModal() != wxID_OK ||
        !GetParameters(start, end, steps, variable, false))
        return false;
    SetDefaultVariable(variable->ToLinearText(15));
    return true;
}

bool vxEnvelopeDomainDialog::EditExisting(const vxItemShared& item)
{
    if (!Init(item) || ShowModal() != wxID_OK)
        return false;
    Apply(item);
    return true;
}

bool vxEnvelopeDomainDialog::Apply(const vxItemShared& item)
{
    auto* envelope = dynamic_cast<vxEnvelope*>(item.get());
    if (doc_ == nullptr || envelope == nullptr || variableChoice_ == nullptr || startBox_ == nullptr ||
        endBox_ == nullptr || stepsBox_ == nullptr)
        return false;
    SCReal start, end, steps;
    SymScalar variable;
    if (!GetParameters(&start, &end, &steps, &variable, false))
        return false;
    // Opened before the envelope is touched and committed only after the change has succeeded; a
    // refused SetTraceParameters returns with the undo step uncommitted and the document not
    // marked as modified.
    vxDocUndo undo(doc_, _("Set Trace Parameters"));
    // Done ahead of the change, so the choice is remembered even if the envelope refuses the
    // parameters.
    SetDefaultVariable(variable.ToLinearText(15));
    if (!envelope->SetTraceParameters(variable, start, end, steps))
        return false;
    // The traces are invalidated before the views update, so that the redraw does not rest on
    // those of the old parameters.
    envelope->InvalidateTraces();
    doc_->UpdateAllViews();
    undo.Commit();
    doc_->Modify(true);
    return true;
}

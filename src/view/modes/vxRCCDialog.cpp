// The dialog of the constraint conflict resolution.
#include "view/modes/vxRCCDialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/display.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include "document/vxDisplayProperties.h"
#include "document/vxItem.h"

// clang-format off
wxBEGIN_EVENT_TABLE(RCCDialog, wxDialog)
    EVT_RADIOBUTTON(XRCID("RCC_DISCARD_ADDED_RADIO"), RCCDialog::OnDiscardAdded)
    EVT_RADIOBUTTON(XRCID("RCC_RELAX_ADDED_RADIO"), RCCDialog::OnRelaxAdded)
    EVT_RADIOBUTTON(XRCID("RCC_RELAX_OTHER_RADIO"), RCCDialog::OnRelaxOther)
    EVT_UPDATE_UI(XRCID("RCC_DISCARD_ADDED_RADIO"), RCCDialog::OnUpdateDiscardAdded)
    EVT_UPDATE_UI(XRCID("RCC_RELAX_ADDED_RADIO"), RCCDialog::OnUpdateRelaxAdded)
    EVT_UPDATE_UI(XRCID("RCC_RELAX_OTHER_RADIO"), RCCDialog::OnUpdateRelaxOther)
    EVT_UPDATE_UI(XRCID("RCC_RELAX_OTHER_INSTRUCTIONS"), RCCDialog::OnUpdateRelaxOtherParts)
    EVT_UPDATE_UI(XRCID("RCC_CONFLICT_COUNT_LABEL_STATIC"), RCCDialog::OnUpdateRelaxOtherParts)
    EVT_UPDATE_UI(XRCID("RCC_RELAXED_COUNT_LABEL_STATIC"), RCCDialog::OnUpdateRelaxOtherParts)
    EVT_UPDATE_UI(XRCID("RCC_CONFLICT_COUNT_STATIC"), RCCDialog::OnUpdateRelaxOtherParts)
    EVT_UPDATE_UI(XRCID("RCC_RELAXED_COUNT_STATIC"), RCCDialog::OnUpdateRelaxOtherParts)
    EVT_UPDATE_UI(XRCID("RCC_CONFLICT_COLOR_STATIC"), RCCDialog::OnUpdateRelaxOtherParts)
    EVT_UPDATE_UI(XRCID("RCC_RELAXED_COLOR_STATIC"), RCCDialog::OnUpdateRelaxOtherParts)
    EVT_UPDATE_UI(XRCID("RCC_ADDED_COLOR_STATIC"), RCCDialog::OnUpdateRelaxOtherParts)
    EVT_UPDATE_UI(XRCID("RCC_ADDED_STATIC"), RCCDialog::OnUpdateRelaxOtherParts)
    EVT_UPDATE_UI(wxID_OK, RCCDialog::OnUpdateOK)
    EVT_BUTTON(wxID_OK, RCCDialog::OnOK)
    EVT_BUTTON(wxID_CANCEL, RCCDialog::OnCancel)
    EVT_BUTTON(wxID_HELP, RCCDialog::OnHelp)
    EVT_INIT_DIALOG(RCCDialog::OnInitDialog)
    EVT_CLOSE(RCCDialog::OnClose)
    EVT_SIZE(RCCDialog::OnSize)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

constexpr int kConflictKind = 13, kRelaxedKind = 7, kAddedInConflictKind = 15, kAddedSettledKind = 14;

wxColour KindColour(int kind) { return vxDisplayProperties().GetLineColour(kind); }

// The label's format with the text in each of its placeholders.
void FillLabel(wxWindow* window, const wxString& text, int times)
{
    auto* control = dynamic_cast<wxControl*>(window);
    if (control == nullptr)
        return;
    const wxString format = control->GetLabel();
    control->SetLabel(times == 2 ? wxString::Format(format, text, text) : wxString::Format(format, text));
}

}  // namespace

RCCDialog::~RCCDialog() { mode = nullptr; }

wxPoint RCCDialog::PlaceInCorner(const wxRect& parent, const wxSize& dialog, const wxSize& screen)
{
    int x = parent.x + parent.width - dialog.x;
    int y = parent.y;
    x = std::max(0, std::min(x, screen.x - dialog.x));
    y = std::max(0, std::min(y, screen.y - dialog.y));
    return wxPoint(x, y);
}

bool RCCDialog::Create(wxWindow* parent, const vxItemShared& added, int conflicts, int relaxed)
{
    wxXmlResource* loader = wxXmlResource::Get();
    if (!added || loader == nullptr)
        return false;
    discardChosen = true;
    const bool withValue = added->GetConstraintClass() == 2 && added->IsDimensionConstraint();
    const char* name = withValue ? "RESOLVE_CONSTRAINT_CONFLICT_DLG" : "RESOLVE_CONSTRAINT_CONFLICT_QUAL_DLG";
    if (!loader->LoadDialog(this, parent, name))
        return false;
    const wxString type = added->GetTypeName();
    FillLabel(FindWindow(XRCID("RCC_STATIC")), type, 2);
    for (const char* label : {"RCC_ADDED_STATIC", "RCC_DISCARD_ADDED_RADIO", "RCC_RELAX_ADDED_RADIO",
                              "RCC_RELAX_OTHER_RADIO"})
        FillLabel(FindWindow(XRCID(label)), type, 1);
    SetSwatch("RCC_CONFLICT_COLOR_STATIC", KindColour(kConflictKind), false);
    SetSwatch("RCC_RELAXED_COLOR_STATIC", KindColour(kRelaxedKind), false);
    SetSwatch("RCC_ADDED_COLOR_STATIC", KindColour(kAddedInConflictKind), false);
    SetCounts(conflicts, relaxed);
    Fit();
    if (parent != nullptr) {
        const wxRect screen = wxDisplay(static_cast<unsigned>(std::max(0, wxDisplay::GetFromWindow(parent))))
                                  .GetGeometry();
        Move(PlaceInCorner(parent->GetRect(), GetSize(), screen.GetSize()));
    }
    Show();
    return true;
}

void RCCDialog::OnSize(wxSizeEvent& event)
{
    event.Skip();
    if (GetSizer() == nullptr)
        return;
    const wxSize client = GetClientSize(), needed = GetSizer()->GetMinSize();
    if ((client.x >= needed.x && client.y >= needed.y) || client == m_refittedFrom)
        return;
    m_refittedFrom = client;
    // After the toolkit has finished this size change.
    CallAfter([this] { Fit(); });
}

void RCCDialog::SetSwatch(const char* name, const wxColour& colour, bool refresh)
{
    wxWindow* swatch = FindWindow(XRCID(name));
    if (swatch == nullptr)
        return;
    swatch->SetBackgroundColour(colour);
    swatch->SetForegroundColour(colour);
    if (refresh)
        swatch->Refresh();
}

void RCCDialog::SetCount(const char* name, int value)
{
    if (auto* text = dynamic_cast<wxStaticText*>(FindWindow(XRCID(name))))
        text->SetLabel(wxString::Format("%d", value));
}

void RCCDialog::SetCounts(int conflicts, int relaxed)
{
    SetCount("RCC_CONFLICT_COUNT_STATIC", conflicts);
    SetCount("RCC_RELAXED_COUNT_STATIC", relaxed);
    SetSwatch("RCC_ADDED_COLOR_STATIC", KindColour(conflicts >= 1 ? kAddedInConflictKind : kAddedSettledKind), false);
}

void RCCDialog::SetAddedSwatch(const wxColour& colour, bool refresh)
{
    SetSwatch("RCC_ADDED_COLOR_STATIC", colour, refresh);
}

// ---- choices ----

void RCCDialog::OnDiscardAdded(wxCommandEvent&)
{
    discardChosen = true;
    if (mode != nullptr)
        mode->SetRelaxed(mode->GetAddedItem(), true);
}

void RCCDialog::OnRelaxAdded(wxCommandEvent&)
{
    discardChosen = false;
    if (mode != nullptr)
        mode->SetRelaxed(mode->GetAddedItem(), true);
}

void RCCDialog::OnRelaxOther(wxCommandEvent&)
{
    discardChosen = false;
    if (mode != nullptr)
        mode->SetRelaxed(mode->GetAddedItem(), false);
}

// The three buttons are one group: the toolkit cannot clear a button by
// itself, so each rule only ever checks its button, which clears the others.
void RCCDialog::OnUpdateDiscardAdded(wxUpdateUIEvent& event)
{
    if (discardChosen || OnlyDiscard())
        event.Check(true);
}

void RCCDialog::OnUpdateRelaxAdded(wxUpdateUIEvent& event)
{
    event.Enable(canRelaxAdded);
    if (!discardChosen && !OnlyDiscard() && (AddedRelaxed() || !canRelaxOther))
        event.Check(true);
}

void RCCDialog::OnUpdateRelaxOther(wxUpdateUIEvent& event)
{
    event.Enable(canRelaxOther);
    if (!discardChosen && !OnlyDiscard() && !(AddedRelaxed() && canRelaxAdded))
        event.Check(true);
}

void RCCDialog::OnUpdateRelaxOtherParts(wxUpdateUIEvent& event) { event.Enable(canRelaxOther); }

void RCCDialog::OnUpdateOK(wxUpdateUIEvent& event)
{
    const int conflicts = mode != nullptr ? mode->conflictCount : 0;
    event.Enable(conflicts < 1 || discardChosen || OnlyDiscard());
}

// ---- buttons ----

void RCCDialog::OnOK(wxCommandEvent&)
{
    if (mode != nullptr)
        mode->Finish(discardChosen || OnlyDiscard() ? wxID_CANCEL : wxID_OK);
}

void RCCDialog::OnCancel(wxCommandEvent&)
{
    if (mode != nullptr)
        mode->Finish(wxID_CANCEL);
}

void RCCDialog::OnHelp(wxCommandEvent&)
{
    if (mode != nullptr)
        mode->ShowHelp();
}

void RCCDialog::OnInitDialog(wxInitDialogEvent& event)
{
    const char* focus = discardChosen || OnlyDiscard() ? "RCC_DISCARD_ADDED_RADIO"
                        : AddedRelaxed()               ? "RCC_RELAX_ADDED_RADIO"
                                                       : "RCC_RELAX_OTHER_RADIO";
    if (wxWindow* button = FindWindow(XRCID(focus)))
        button->SetFocus();
    event.Skip();
}

// The close box is Cancel: the mode ends and destroys the dialog itself.
void RCCDialog::OnClose(wxCloseEvent& event)
{
    if (mode != nullptr && event.CanVeto()) {
        event.Veto();
        mode->Finish(wxID_CANCEL);
        return;
    }
    event.Skip();
}

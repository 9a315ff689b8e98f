/*
 * Keeps a dialog's place in the settings store and walks a visitor over its sizers and controls.
 * RestorePlacement belongs before ShowModal, because a place it accepts sets keepPlace_, which
 * ShowModal passes to FitAndPlace. Accept starts the walk; WalkSizer and WalkWindow recurse and
 * maintain the visitor's depth, from which FindSizerParentVisitor builds its stack of enclosing
 * sizers.
 */
#include "toolkit/wxDialogEx.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "toolkit/WindowFit.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxDialogEx, wxDialog);

bool wxDialogEx::RestorePlacement(const wxString& group)
{
    wxConfigBase* store = wxConfigBase::Get(true);
    if (store == nullptr)
        return false;
    // The store's current path stays at the group after the call, here and in SavePlacement.
    store->SetPath(group);
    long x = 0;
    long y = 0;
    if (!store->Read("X", &x) || !store->Read("Y", &y))
        return false;
    const wxRect screen(0, 0, wxSystemSettings::GetMetric(wxSYS_SCREEN_X), wxSystemSettings::GetMetric(wxSYS_SCREEN_Y));
    const wxRect placed(wxPoint(static_cast<int>(x), static_cast<int>(y)), GetSize());
    // One shared pixel is enough: a dialog 400 wide at x = -399 still covers column 0 and is moved
    // there, while at x = -400 it is left where it was.
    if (placed.Intersects(screen)) {
        Move(placed.GetPosition());
        keepPlace_ = true;
    }
    bool show = false;
    store->Read("Show", &show, false);
    Show(show);
    return true;
}

void wxDialogEx::SavePlacement(const wxString& group)
{
    wxConfigBase* store = wxConfigBase::Get(true);
    if (store == nullptr)
        return;
    store->SetPath(group);
    store->Write("Show", IsShown());
    const wxPoint position = GetPosition();
    store->Write("X", static_cast<long>(position.x));
    store->Write("Y", static_cast<long>(position.y));
}

int wxDialogEx::ShowModal()
{
    // Must precede the base call, which returns only once the dialog has been closed.
    FitAndPlace(*this, keepPlace_);
    return wxDialog::ShowModal();
}

bool wxDialogEx::Accept(wxDialogExVisitor& visitor)
{
    visitor.depth = 0;
    visitor.Begin(this);
    // A dialog without a sizer gets just Begin and End.
    if (wxSizer* sizer = GetSizer())
        WalkSizer(visitor, sizer);
    return visitor.End(this);
}

namespace {

// Calls the typed visit of the first class in `T...` that `object` has;
// false when none matches.
template <typename Base, typename... T>
bool VisitFirst(wxDialogExVisitor& visitor, Base* object)
{
    // The fold over || stops at the first class that matches, so a derived class must be listed
    // before its base. The comma expression turns the void visit into true.
    return ((dynamic_cast<T*>(object) != nullptr ? (visitor.Visit(dynamic_cast<T*>(object)), true) : false) || ...);
}

}  // namespace

void wxDialogEx::WalkSizer(wxDialogExVisitor& visitor, wxSizer* sizer)
{
    const int depth = visitor.depth;
    visitor.VisitSizer(sizer);
    // Box before the static box sizer: a static box sizer is visited as a box sizer.
    VisitFirst<wxSizer, wxBoxSizer, wxFlexGridSizer, wxGridSizer, wxStaticBoxSizer>(visitor, sizer);
    // The top sizer is visited at depth 0, its items at 1, and the items of a sizer nested in it
    // at 2. Spacers are neither sizer nor window and are passed over.
    visitor.depth = depth + 1;
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (item->IsSizer())
            WalkSizer(visitor, item->GetSizer());
        else if (item->IsWindow())
            WalkWindow(visitor, item->GetWindow());
    }
    visitor.depth = depth;
}

void wxDialogEx::WalkWindow(wxDialogExVisitor& visitor, wxWindow* window)
{
    const int depth = visitor.depth;
    if (auto* control = dynamic_cast<wxControl*>(window)) {
        visitor.VisitControl(control);
        // wxBitmapButton comes before wxButton and wxCheckListBox before wxListBox, since each
        // derives from the latter. A control of no listed class gets the general wxControl visit.
        if (!VisitFirst<wxControl, wxBitmapButton, wxButton, wxCheckBox, wxCheckListBox, wxChoice, wxComboBox, wxGauge,
                        wxListBox, wxListCtrl, wxNotebook, wxRadioBox, wxRadioButton, wxScrollBar, wxSlider,
                        wxSpinButton, wxSpinCtrl, wxStaticBitmap, wxStaticBox, wxStaticLine, wxStaticText, wxTextCtrl,
                        wxTreeCtrl>(visitor, control))
            visitor.Visit(control);
    }
    visitor.depth = depth + 1;
    // Children are walked even when the window itself is no control, so controls on a plain panel
    // are reached too.
    for (wxWindow* child : window->GetChildren())
        WalkWindow(visitor, child);
    visitor.depth = depth;
}

void FindSizerParentVisitor::VisitSizer(wxSizer* sizer)
{
    if (found)
        return;
    if (depth < 0)
        return;
    if (stack.size() <= static_cast<std::size_t>(depth))
        stack.resize(static_cast<std::size_t>(depth) + 1, nullptr);
    // A later sizer at the same depth overwrites the slot, so the slots below the current depth
    // hold the sizers that lead to it.
    stack[static_cast<std::size_t>(depth)] = sizer;
    // A sizer at depth 0 has no parent, so searching for it leaves found false.
    if (wantedSizer != nullptr && sizer == wantedSizer && depth >= 1) {
        result = stack[static_cast<std::size_t>(depth) - 1];
        found = true;
    }
}

void FindSizerParentVisitor::VisitControl(wxControl* control)
{
    // A set wantedSizer switches off the search by id; the two searches exclude each other.
    if (found || wantedSizer != nullptr || control->GetId() != wantedId)
        return;
    if (depth >= 1 && stack.size() >= static_cast<std::size_t>(depth))
        result = stack[static_cast<std::size_t>(depth) - 1];
    // Set even when no sizer was recorded one level up, so result may be null although the control
    // was found.
    found = true;
}

wxSizer* FindSizerParent(wxDialogEx* dialog, int id)
{
    if (dialog == nullptr)
        return nullptr;
    FindSizerParentVisitor visitor;
    visitor.wantedId = id;
    dialog->Accept(visitor);
    return visitor.result;
}

#include "dialogs/vxDisplayPropertiesDialog.h"

#include <wx/intl.h>
#include <wx/sizer.h>

#include "dialogs/PropertyGridFit.h"
#include "dialogs/vxDisplayPropertiesGrid.h"

namespace {

const wxSize kGridSize(400, 200);
// The dialog shows every row of its one kind (up to most of the screen).
constexpr int kAllRows = 1000;

}  // namespace

vxDisplayPropertiesDialog::vxDisplayPropertiesDialog(wxWindow* parent, const vxDisplayProperties& style, int kind,
                                                     vxPropertySet set, const vxResultSettings& settings,
                                                     int outputOptions)
    : wxDialogEx(parent, wxID_ANY, _("Display Properties"), wxDefaultPosition, wxDefaultSize,
                 wxDEFAULT_DIALOG_STYLE, "dialog"),
      style_(style), kind_(kind), resultSettings_(settings), set_(set)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    grid_ = new vxDisplayPropertiesGrid();
    grid_->Create(this, wxID_ANY, wxDefaultPosition, kGridSize, 0, "wxPropertyGrid");
    grid_->SetMinSize(kGridSize);
    // Lays the columns out before any row exists.
    wxSizeEvent sized(kGridSize, grid_->GetId());
    sized.SetEventObject(grid_);
    grid_->GetEventHandler()->ProcessEvent(sized);
    grid_->AddKindCategory(style_, kind_, set_);
    if (outputOptions != 0)
        grid_->AddOutputOptions(resultSettings_, outputOptions);
    sizer->Add(grid_, 1, wxALL | wxALIGN_CENTER, 5);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_CENTER, 5);
    SetSizerAndFit(sizer);
}

vxDisplayPropertiesDialog::vxDisplayPropertiesDialog(wxWindow* parent, const vxDisplayProperties& style, int kind,
                                                     vxPropertySet set, const vxResultSettings& settings,
                                                     int outputOptions, int)
    : vxDisplayPropertiesDialog(parent, style, kind, set, settings, outputOptions)
{
}

void vxDisplayPropertiesDialog::FitToRows()
{
    // Every row and every value shown whole ("10; Sans; Bold; ..." for a
    // font), on the screen; never below the grid's own minimum.
    if (FitPropertyGrid(*grid_, kGridSize, kMinimumLabelWidth, kAllRows))
        GetSizer()->SetSizeHints(this);
}

int vxDisplayPropertiesDialog::ShowModal()
{
    grid_->FitColumns();
    if (grid_->GetSplitterPosition() < kMinimumLabelWidth)
        grid_->SetSplitterPosition(kMinimumLabelWidth);
    FitToRows();
    return wxDialogEx::ShowModal();
}

vxDisplayProperties vxDisplayPropertiesDialog::GetDisplayProperties()
{
    grid_->ApplyTo(style_, kind_, set_);
    return style_;
}

vxResultSettings vxDisplayPropertiesDialog::GetResultSettings()
{
    grid_->ReadOutputOptions(resultSettings_);
    return resultSettings_;
}

int vxDisplayPropertiesDialog::RunCentred()
{
    Centre(wxBOTH);
    return ShowModal();
}

bool vxDisplayPropertiesDialog::ApplyChangedRows(vxDisplayProperties& style, vxPropertySet set) const
{
    // The rows are those of the kind shown; an item of another kind takes
    // those whose bit it has.
    return grid_->ApplyTo(style, kind_, set);
}

bool vxDisplayPropertiesDialog::ApplyChangedOutputOptions(vxResultSettings& settings) const
{
    return grid_->ReadOutputOptions(settings);
}

// The drawing view's dialog that gives free variables real values.
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include "document/vxVariableContainer.h"
#include "symbolic/nodes/SymScalar.h"
#include "toolkit/WxText.h"
#include "view/core/vxDrawView.h"
#include "view/core/vxFrameInterface.h"

namespace {

// Modal grid with one editable number per variable. Row i always belongs to variables[i], so the
// caller fills the dialog, shows it and reads it back with the same index.
class AssignVariablesDialog : public wxDialog {
public:
    AssignVariablesDialog(wxWindow* parent, const std::vector<vxBaseVariable*>& variables)
        : wxDialog(parent, wxID_ANY, wxGetTranslation("Assign Variables"), wxDefaultPosition, wxDefaultSize,
                   wxDEFAULT_DIALOG_STYLE, "dialogBox")
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* text = new wxStaticText(this, wxID_ANY, wxGetTranslation("Please assign a real value to each variable"),
                                      wxDefaultPosition, wxDefaultSize, 0, "staticText");
        sizer->Add(text, 0, wxEXPAND | wxALL, 4);
        grid = new wxPropertyGrid(this, wxID_ANY, wxDefaultPosition, wxSize(300, 200), wxPG_DEFAULT_STYLE,
                                  "wxPropertyGrid");
        for (std::size_t i = 0; i < variables.size(); ++i) {
            const vxBaseVariable* variable = variables[i];
            // The label is what the user reads, while the property name is made from the index
            // (v0, v1, ...), so two variables with the same text still get distinct names in the
            // grid.
            rows.push_back(grid->Append(new wxFloatProperty(ToWxString(variable->name.GetText()),
                                                            wxString::Format("v%zu", i),
                                                            variable->value.GetValue().value)));
        }
        sizer->Add(grid, 1, wxEXPAND | wxALL, 4);
        sizer->Add(CreateStdDialogButtonSizer(wxOK), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 4);
        // Comes last because the fit measures the controls already in the sizer.
        SetSizerAndFit(sizer);
    }

    double GetRowValue(std::size_t i) const
    {
        // Stays 0 when the row's value cannot be converted, for instance after its cell was
        // emptied.
        double value = 0.0;
        rows[i]->GetValue().Convert(&value);
        return value;
    }

    wxPropertyGrid* grid;
    // Owned by the grid, so these pointers are good only while the dialog exists.
    std::vector<wxPGProperty*> rows;
};

}  // namespace

// The values are read back however the dialog was closed: there is only OK,
// and the title bar's close means the same.
bool vxDrawView::AssignVariables(const std::vector<vxBaseVariable*>& variables)
{
    if (variables.empty())
        return true;
    vxFrameInterface* frame = GetFrame();
    AssignVariablesDialog dialog(frame != nullptr ? frame->GetFrameWindow() : nullptr, variables);
    dialog.ShowModal();
    // A number still being typed is not yet in its property; without this the loop below would
    // read the row's previous value.
    dialog.grid->CommitChangesFromEditor();
    // Typing 2.5 in the second row makes variables[1] the real 2.5; an untouched row writes its
    // starting number back.
    for (std::size_t i = 0; i < variables.size(); ++i)
        if (variables[i] != nullptr)
            variables[i]->value = SymScalar::ConstructReal(SCReal(dialog.GetRowValue(i)));
    return true;
}

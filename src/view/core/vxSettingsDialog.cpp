// Stand-in of the program settings dialog: OK and Cancel over the values
// the view's settings command depends on.
#include "view/core/vxSettingsDialog.h"

#include <wx/intl.h>
#include <wx/sizer.h>

#include "document/vxDisplayDefaults.h"
#include "document/vxDisplayProperties.h"
#include "document/vxResult.h"

namespace {

// Display kinds of the defaults edited here.
constexpr int kMeasurementKind = 4;
constexpr int kTextKind = 6;
constexpr int kSelectionKind = 7;

}  // namespace

// The values come from a freshly made style, which carries the current defaults. The diagram level
// is read here too, so it has to be preset before the dialog is made.
vxSettingsDialog::vxSettingsDialog(wxWindow* parent) : wxDialog(parent, wxID_ANY, wxGetTranslation("Settings"))
{
    const vxDisplayProperties defaults;
    textFont = defaults.GetTextFont(kTextKind);
    textColour = defaults.GetTextColour(kTextKind);
    smartboard = defaults.GetSmartboard(kSelectionKind);
    // The second copy is the baseline for LineEquationStyleChanged and is not written again.
    lineEquationStyle = openedLineEquationStyle_ = defaults.GetLineEquationStyle(kMeasurementKind);
    angleMode = GetDefaultAngleMode();
    diagramLevel = GetResultWeightLevelForDialog();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
    SetSizerAndFit(sizer);
}

// Each value goes back under the kind it was read from. Saving comes last so that the store
// receives the new defaults.
void vxSettingsDialog::ApplySettings()
{
    vxDisplayProperties::SetDefaultTextFont(textFont, kTextKind);
    vxDisplayProperties::SetDefaultTextColour(textColour, kTextKind);
    vxDisplayProperties::SetDefaultSmartboard(smartboard, kSelectionKind);
    vxDisplayProperties::SetDefaultLineEquationStyle(lineEquationStyle, kMeasurementKind);
    SetDefaultAngleMode(angleMode);
    SetResultWeightLevelForDialog(diagramLevel);
    SaveKindDefaults();
}

// Still valid after ApplySettings, which leaves the baseline alone. Changing the style and then
// changing it back counts as unchanged.
bool vxSettingsDialog::LineEquationStyleChanged() const { return lineEquationStyle != openedLineEquationStyle_; }

#pragma once

// The program settings dialog. This is a stand-in with the operations the
// drawing view's settings command uses: made on a parent, shown modally,
// its values stored after OK (ApplySettings) and asked whether the
// line-equation style of measurements changed. The diagram size level it
// shows is preset, and read back after OK, through the process-wide value
// of SetResultWeightLevelForDialog and GetResultWeightLevelForDialog. The
// dialog proper replaces it. GUI thread only.

#include <cstdint>

#include <wx/colour.h>
#include <wx/dialog.h>
#include <wx/font.h>

class vxSettingsDialog : public wxDialog {
public:
    // Starts from the program's defaults and the preset diagram size level.
    explicit vxSettingsDialog(wxWindow* parent);

    // Stores the values as the program's defaults and in the settings store.
    void ApplySettings();
    // Whether the line-equation style of measurements differs from the one
    // the dialog opened with.
    bool LineEquationStyleChanged() const;

    // What this stand-in edits (a test writes into them before OK): the
    // text kind's default font and colour, the selection kind's smartboard
    // flag, the measurements' line-equation style, the default angle mode
    // and the diagram size level.
    wxFont textFont;
    wxColour textColour;
    bool smartboard = false;
    std::int32_t lineEquationStyle = 0;
    int angleMode = 0;
    int diagramLevel = 0;

private:
    std::int32_t openedLineEquationStyle_ = 0;
};

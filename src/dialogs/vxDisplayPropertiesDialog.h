#pragma once

// The modal dialog "Display Properties": one display-properties grid with the
// category of one display kind and, for an item with a measurement result,
// its output options. It edits copies of what it was given; the caller reads
// the edited rows back after OK, either as whole records
// (GetDisplayProperties, GetResultSettings) or, for each item of a
// selection, as only the rows the user changed written into that item's own
// style and settings (ApplyChangedRows, ApplyChangedOutputOptions).
//
// Made on the caller's stack, shown once; its grid is a child window that
// dies with it. GUI thread only.

#include "document/vxDisplayProperties.h"
#include "document/vxResult.h"
#include "toolkit/wxDialogEx.h"
#include "view/core/vxStyleDialogs.h"

class vxDisplayPropertiesGrid;

class vxDisplayPropertiesDialog : public wxDialogEx, public vxDisplayPropertiesDialogInterface {
public:
    // Shows the rows of kind that set offers, valued from style, and the
    // output rows of outputOptions (0: none) valued from settings.
    vxDisplayPropertiesDialog(wxWindow* parent, const vxDisplayProperties& style, int kind, vxPropertySet set,
                              const vxResultSettings& settings, int outputOptions);
    // The same; flags is ignored.
    vxDisplayPropertiesDialog(wxWindow* parent, const vxDisplayProperties& style, int kind, vxPropertySet set,
                              const vxResultSettings& settings, int outputOptions, int flags);

    // Widens the label column to at least 120 pixels, then runs modally:
    // wxID_OK (5100) or wxID_CANCEL (5101, also for the close box).
    int ShowModal() override;

    // The style passed in with every changed row written (and overridden).
    vxDisplayProperties GetDisplayProperties();
    // The settings passed in with every changed output row written.
    vxResultSettings GetResultSettings();
    vxDisplayPropertiesGrid* GetGrid() const { return grid_; }

    // ---- the view's interface ----
    int RunCentred() override;
    bool ApplyChangedRows(vxDisplayProperties& style, vxPropertySet set) const override;
    bool ApplyChangedOutputOptions(vxResultSettings& settings) const override;

    // The least distance of the splitter from the grid's left edge.
    static constexpr int kMinimumLabelWidth = 120;

private:
    // The grid grown to show its rows and values whole, and the dialog fitted.
    void FitToRows();

    vxDisplayProperties style_;
    int kind_;
    vxDisplayPropertiesGrid* grid_ = nullptr;
    vxResultSettings resultSettings_;
    vxPropertySet set_;
};

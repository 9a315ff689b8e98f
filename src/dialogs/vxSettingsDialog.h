#pragma once

// The program's preferences: five pages of display-properties grids, one
// icon each, showing the default style of a few display kinds; the Math page
// adds the default output options of new measurements. Nothing is stored
// until Apply, which the caller calls after OK: every kind whose rows the
// user changed gets exactly those rows as new defaults (each kind from a
// fresh record, so an edit of one kind never reaches another), the
// changed output options become the program-wide default result settings,
// and the defaults are written to the settings store.
//
// Made on the stack of the preferences command, run once. The page icons
// are the resource files named below, found through the registered
// resource lookup (an absent file leaves the entry without its picture).
// GUI thread only.

#include <array>
#include <vector>

#include "toolkit/wxOutbar.h"
#include "view/core/vxStyleDialogs.h"

class vxDisplayPropertiesGrid;

class vxSettingsDialog : public wxOutbarDialog, public vxSettingsDialogInterface {
public:
    // The pages, in the order of the fields that hold their grids.
    enum Page { kGeometryPage, kGridAxisPage, kMathPage, kSelectionPage, kTextPicturesPage, kPageCount };

    explicit vxSettingsDialog(wxWindow* parent);

    // Adds a page with its icon entry; false (nothing added) when the dialog
    // has its 16 pages already. The headline defaults to the title.
    bool AddPage(const wxString& iconPath, const wxString& title, wxOutbarPanel* page, const wxString& headline);

    void Apply() override;
    bool LineEquationStyleChanged() const override;
    int RunCentred() override;
    // Every page wide enough for its labels and values, then run.
    int ShowModal() override;

    vxDisplayPropertiesGrid* GetGrid(Page page) const { return grids_[page]; }

private:
    // A page holding a grid of the kinds; the grid is returned.
    vxDisplayPropertiesGrid* MakePage(const wxString& title, const wxString& headline, const wxString& icon,
                                      const std::vector<int>& kinds);
    // Stores the changed rows of each kind as its defaults; true when any.
    bool ApplyKinds(Page page, const std::vector<int>& kinds) const;
    bool ApplyConics() const;

    std::array<vxDisplayPropertiesGrid*, kPageCount> grids_{};
};

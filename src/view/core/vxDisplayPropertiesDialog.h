#pragma once

// The display-properties dialog of one item kind and the manager of the
// display-style submenus of the context menu, as the view's properties
// command and context menu use them.
//
// Stand-ins until the display-properties editor lands: the dialog offers OK
// and Cancel and hands back the record and result settings it was given
// (or what its owner wrote into them meanwhile); the manager inserts no
// submenus. GUI thread only.

#include <cstdint>

#include <wx/dialog.h>

#include "document/vxDisplayProperties.h"
#include "document/vxItem.h"
#include "document/vxResult.h"

class vxDrawView;
class wxMenu;

class vxDisplayPropertiesDialog : public wxDialog {
public:
    // The properties of display kind `kind`, of which `applicable` apply;
    // the result pages are shown for the page-mask bits set.
    vxDisplayPropertiesDialog(wxWindow* parent, const vxDisplayProperties& properties, int kind,
                              vxPropertySet applicable, const vxResultSettings& settings, int pageMask, int flags);

    const vxDisplayProperties& GetDisplayProperties() const { return properties; }
    const vxResultSettings& GetResultSettings() const { return resultSettings; }

    // What the dialog edits.
    vxDisplayProperties properties;
    vxResultSettings resultSettings;
    int kind;
    vxPropertySet applicable;
    int pageMask;
};

class vxDisplayPropertiesMenuManager {
public:
    // The one instance, made on first use and never replaced.
    static vxDisplayPropertiesMenuManager& Get();

    void SetView(vxDrawView* view) { view_ = view; }
    vxDrawView* GetView() const { return view_; }
    // The display-style submenus for the selected items at the position.
    void InsertMenus(wxMenu* menu, int position, const vxItemWeakList& selection);

    // Whether its menu is being shown.
    bool showingMenu = false;

private:
    vxDrawView* view_ = nullptr;
};

#pragma once

// The view's road to the editors of display styles, which belong to the
// dialogs layer: the display-properties dialog of the Properties command,
// the settings dialog of the preferences command and the property submenus
// of the selection's context menu. The dialogs layer installs a maker for
// each (SetMaker); until it has, Create gives null, the two commands do
// nothing and the context menu gets no property submenus.
//
// A dialog is made for one use on the caller's stack (through the unique
// pointer) and destroyed by it. The menu builder is made once by the first
// view and kept for the run. GUI thread only.

#include <cstdint>

#include "document/vxDisplayProperties.h"
#include "document/vxItem.h"
#include "document/vxResult.h"
#include "view/modes/vxDomainDialogs.h"

class vxDrawView;
class wxEvtHandler;
class wxMenu;
class wxWindow;

// The display-properties dialog of one display kind: made with the parent,
// the style and kind shown, the set of properties offered, the result
// settings and the output options shown (0: none), and a flags word the
// dialog ignores.
class vxDisplayPropertiesDialogInterface
    : public vxRegisteredDialogOf<vxDisplayPropertiesDialogInterface, wxWindow*, const vxDisplayProperties&, int,
                                  vxPropertySet, const vxResultSettings&, int, int> {
public:
    virtual ~vxDisplayPropertiesDialogInterface() = default;
    // Centred on its parent and run modally: wxID_OK or wxID_CANCEL.
    virtual int RunCentred() = 0;
    // Writes into style only the rows the user changed whose bit lies in
    // set (an item's own set); true when any was written.
    virtual bool ApplyChangedRows(vxDisplayProperties& style, vxPropertySet set) const = 0;
    // Writes into settings only the output options the user changed (never
    // the output name); true when any was written.
    virtual bool ApplyChangedOutputOptions(vxResultSettings& settings) const = 0;
};

// The program's settings dialog, made on its parent.
class vxSettingsDialogInterface : public vxRegisteredDialogOf<vxSettingsDialogInterface, wxWindow*> {
public:
    virtual ~vxSettingsDialogInterface() = default;
    // Centred on its parent and run modally: wxID_OK or wxID_CANCEL.
    virtual int RunCentred() = 0;
    // Stores the user's edits as the program's defaults (after OK).
    virtual void Apply() = 0;
    // Whether the user changed the line-equation form of measurements.
    virtual bool LineEquationStyleChanged() const = 0;
};

// Inserts the display-property submenus into a context menu and carries out
// the choices picked in them, as a handler on the main frame's chain.
class vxPropertyMenuInterface : public vxRegisteredDialogOf<vxPropertyMenuInterface> {
public:
    virtual ~vxPropertyMenuInterface() = default;
    // The view whose menu was built last (null: none, or it went away).
    virtual void SetView(vxDrawView* view) = 0;
    virtual vxDrawView* GetView() const = 0;
    // Inserts the submenus of what the selected items have in common at
    // position and after it.
    virtual void AddPropertyMenus(wxMenu* menu, int position, const vxItemWeakList& selection) = 0;
    // Puts the handler at the front of the window's chain unless it is on a
    // chain already; it takes itself off again when that window goes.
    virtual void PushOnto(wxWindow* frame) = 0;
};

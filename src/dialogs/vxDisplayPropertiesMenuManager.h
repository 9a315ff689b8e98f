#pragma once

// The display-property submenus of the selection's context menu. In front of
// "EDIT_PROPERTIES" the manager inserts one submenu per display property that
// every selected item offers (some gathered into group submenus such as "Line
// Properties"), each listing the property's choices with the current one
// marked. Picking a choice sets that property on every selected item as one
// undoable step "Set <label>"; a choice that changes no item records nothing.
//
// One manager serves the program: the first view makes it (through the maker
// the dialogs layer installs) and it sits on the main frame's chain of event
// handlers, where it sees the menu's commands first. Its command identifiers
// come from a pool taken once from the toolkit; every build unbinds the
// entries of the build before and binds its own, so a command always reaches
// an entry of the menu that was shown. GUI thread only.

#include <cstddef>
#include <vector>

#include <wx/colour.h>
#include <wx/event.h>
#include <wx/menuitem.h>
#include <wx/variant.h>

#include "document/vxDisplayProperties.h"
#include "document/vxItem.h"
#include "view/core/vxStyleDialogs.h"

class wxMenu;

// What one menu entry stands for; owned by the entry's binding.
class vxEventData : public wxObject {
public:
    vxEventData(const wxString& label, const wxVariant& value, vxPropertySet property)
        : label(label), value(value), property(property)
    {
    }

    // The translated label of the property entry the choice belongs to.
    wxString label;
    // An integer, a truth value or a colour.
    wxVariant value;
    // The property's one bit (32, 33 or 35 for the output entries).
    vxPropertySet property;
};

class vxDisplayPropertiesMenuManager : public wxEvtHandler, public vxPropertyMenuInterface {
public:
    // Commands taken from the pool before fresh identifiers are asked for.
    static constexpr std::size_t kPoolSize = 150;

    vxDisplayPropertiesMenuManager();
    ~vxDisplayPropertiesMenuManager() override;

    void SetView(vxDrawView* view) override { view_ = view; }
    vxDrawView* GetView() const override { return view_; }
    void AddPropertyMenus(wxMenu* menu, int position, const vxItemWeakList& selection) override;
    void PushOnto(wxWindow* frame) override;
    bool IsPushed() const { return pushedOn_ != nullptr; }

    // Inserts the submenus of the common set at position and after it,
    // showing the values style gives for kind; single is the one selected
    // item (null when several are).
    void BuildSubmenus(wxMenu* menu, int position, vxPropertySet common, const vxDisplayProperties& style, int kind,
                       const vxItemShared& single);
    // A submenu of radio or check entries, one per value, the one equal to
    // current checked, each bound to OnPropertyCommand.
    wxMenu* MakeChoiceMenu(const wxString& label, const std::vector<wxVariant>& values,
                           const std::vector<wxString>& labels, const wxVariant& current, vxPropertySet set,
                           wxItemKind kind);
    // A submenu with one entry per colour of the program's colour list; null
    // when the list is empty.
    wxMenu* MakeColourMenu(const wxString& label, const wxColour& current, vxPropertySet set);
    // The next identifier of the pool; past its end, a fresh one that then
    // joins the pool for later builds.
    int NextCommandId();
    void OnPropertyCommand(wxCommandEvent& event);

    // The setter of one row of the manager's setter table (1 to 23): gives
    // the item the value when it differs from the item's own; true when it did.
    static bool SetItemProperty(int row, const vxItemShared& item, const wxVariant& value);

    // The handlers bound now (in the toolkit's own table).
    std::size_t CountBoundHandlers() const;
    static const std::vector<int>& GetIdentifierPool() { return s_pool; }

private:
    void UnbindEntries();
    void OnFrameDestroyed(wxWindowDestroyEvent& event);

    vxDrawView* view_ = nullptr;
    wxWindow* pushedOn_ = nullptr;
    std::size_t nextId_ = 0;
    std::vector<int> boundIds_;

    // Shared by the program; filled by the first manager.
    static std::vector<int> s_pool;
};

#pragma once

// The modal dialogs that define a new plot or table box. They belong to the
// dialogs layer, which installs a maker for each (SetMaker); until it has,
// none can be made and the plot and table tools stay disabled. Each dialog
// is made for one use and destroyed by its caller. GUI thread only.

#include <functional>
#include <memory>
#include <utility>

#include <wx/string.h>

#include "view/modes/vxDomainDialogs.h"

class wxWindow;
struct vxPlotData;
struct vxTableData;

class vxPlotDialog {
public:
    using Maker = std::function<std::unique_ptr<vxPlotDialog>(vxDoc* doc, wxWindow* parent, const wxString& title)>;

    virtual ~vxPlotDialog() = default;
    // Shows the dialog modally; on OK moves its choices into the data and
    // answers true.
    virtual bool Run(const std::shared_ptr<vxPlotData>& data) = 0;

    // Installs the maker (empty: none); gives back the one it replaces.
    static Maker SetMaker(Maker maker)
    {
        std::swap(maker, Slot());
        return maker;
    }
    static bool IsAvailable() { return static_cast<bool>(Slot()); }
    static std::unique_ptr<vxPlotDialog> Create(vxDoc* doc, wxWindow* parent, const wxString& title)
    {
        return Slot() ? Slot()(doc, parent, title) : nullptr;
    }

private:
    static Maker& Slot()
    {
        static Maker maker;
        return maker;
    }
};

class vxTableDialog : public vxRegisteredDialog<vxTableDialog> {
public:
    virtual ~vxTableDialog() = default;
    // As vxPlotDialog::Run, for a table's data.
    virtual bool Run(const std::shared_ptr<vxTableData>& data) = 0;
};

#pragma once

// The modal dialogs that define a new plot or table box. They belong to the
// dialogs layer, which installs a maker for each (SetMaker); until it has,
// none can be made and the plot and table tools stay disabled. Each dialog
// is made for one use and destroyed by its caller. GUI thread only.

#include <functional>
#include <memory>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "view/modes/vxDomainDialogs.h"

class wxWindow;
class vxPlot;
struct vxPlotData;
struct vxTableData;

// Made with the document, the parent window and the title.
class vxPlotDialog : public vxRegisteredDialogOf<vxPlotDialog, vxDoc*, wxWindow*, const wxString&> {
public:
    virtual ~vxPlotDialog() = default;
    // Shows the dialog modally; on OK moves its choices into the data and
    // answers true.
    virtual bool Run(const std::shared_ptr<vxPlotData>& data) = 0;
};

class vxTableDialog : public vxRegisteredDialog<vxTableDialog> {
public:
    virtual ~vxTableDialog() = default;
    // As vxPlotDialog::Run, for a table's data.
    virtual bool Run(const std::shared_ptr<vxTableData>& data) = 0;
};

// The style dialogs that the view's Properties command opens on a selected
// plot or table box: shown modally over the parent with the title on the
// record handed over (the caller's copy); on OK they have written the
// record and answer true. A plot comes with the box's plot and the size of
// its plot area in pixels, from which a fitted plot's bounds are taken.
// Installed by the dialogs layer; until then the command passes the boxes by.
struct vxBoxPropertiesDialogs {
    std::function<bool(wxWindow* parent, const std::shared_ptr<vxPlot>& plot, const wxSize& area,
                       const std::shared_ptr<vxPlotData>& data, const wxString& title)>
        plot;
    std::function<bool(wxWindow* parent, const std::shared_ptr<vxTableData>& data, const wxString& title)> table;
};
void SetBoxPropertiesDialogs(vxBoxPropertiesDialogs dialogs);
const vxBoxPropertiesDialogs& GetBoxPropertiesDialogs();

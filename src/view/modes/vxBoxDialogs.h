#pragma once

// The modal dialogs that define a new plot or table box. They belong to the
// dialogs layer, which installs a maker for each (SetMaker); until it has,
// none can be made and the plot and table tools stay disabled. Each dialog
// is made for one use and destroyed by its caller. GUI thread only.

#include <memory>

#include <wx/string.h>

#include "view/modes/vxDomainDialogs.h"

class wxWindow;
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

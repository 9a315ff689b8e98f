#pragma once

// The modal dialogs that click targets open. They belong to the dialogs
// layer, which registers them at start-up (SetImageDialogs); a dialog not
// registered counts as cancelled, so a click changes nothing.

#include <functional>
#include <memory>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/geometry.h>
#include <wx/string.h>

#include "document/vxItem.h"

class vxDoc;
class vxPlot;
class vxTable;
struct vxPlotData;
struct vxTableData;
class vxPlotProperties;
class vxTableProperties;
class vxSpringDamperActuatorParameters;

struct vxImageDialogs {
    // Each answers true when the user confirmed with OK and the entries were
    // applied to the item.
    std::function<bool(vxDoc* doc, const vxItemShared& envelope)> runEnvelope;
    std::function<bool(vxDoc* doc, const vxItemShared& locus)> runLocus;
    // changed: set on OK when the function's definition changed.
    std::function<bool(vxDoc* doc, const vxItemShared& function, bool& changed)> runFunction;

    // The parameters dialog of a spring, damper or actuator: true on OK,
    // with the entered values in out.
    std::function<bool(const vxSpringDamperActuatorParameters& in, const wxString& title,
                       vxSpringDamperActuatorParameters& out)>
        runSpringDamperActuator;

    // A plot box's editor over its plot window at the box's device size:
    // true on OK, with the plot's properties and data as edited.
    std::function<bool(vxDoc* doc, const std::shared_ptr<vxPlot>& plot, const wxSize& deviceSize,
                       const wxString& title, vxPlotProperties& properties, std::shared_ptr<vxPlotData>& data)>
        runPlotEdit;
    // A table box's editor: true on OK, with the table's properties and data.
    std::function<bool(vxDoc* doc, const std::shared_ptr<vxTable>& table, vxTableProperties& properties,
                       std::shared_ptr<vxTableData>& data)>
        runTableEdit;
    // The rich-text editor over a text box (its logical rectangle and its
    // device rectangle at scale 1) with the basic style's font and colour:
    // true on OK, with the edited text (rich-text XML).
    std::function<bool(const wxRect2DDouble& logical, const wxRect& device, const wxFont& font,
                       const wxColour& colour, const wxString& text, wxString& edited)>
        runTextEditor;
};

// Replaces every registered dialog; an empty entry is a cancelled dialog.
void SetImageDialogs(vxImageDialogs dialogs);
const vxImageDialogs& GetImageDialogs();

/*
 * Connects the concrete dialogs and windows of this layer to the interfaces through which other
 * layers open them. The connection takes two forms: makers, which return a new object that the
 * caller owns, and records of callbacks, which run a modal dialog on the stack and hand back its
 * outcome. Locus, envelope and function dialogs are reachable both ways, as a maker for callers
 * that hold the interface and as a callback that edits an existing item. A static initialiser at
 * the end runs the registration when the library is loaded into a program.
 */
#include "dialogs/vxDialogsRegistration.h"

#include <memory>

#include "dialogs/vxCurveParameterDialogs.h"
#include "dialogs/vxDisplayPropertiesDialog.h"
#include "dialogs/vxDisplayPropertiesMenuManager.h"
#include "dialogs/vxFunctionDomainDialog.h"
#include "dialogs/vxOutputWindowParts.h"
#include "dialogs/vxPlotDialogs.h"
#include "dialogs/vxPlotWindow.h"
#include "dialogs/vxSettingsDialog.h"
#include "dialogs/vxSpringDamperActuatorDialog.h"
#include "dialogs/vxTableDialogs.h"
#include "dialogs/vxTableWindow.h"
#include "dialogs/vxTextEditor.h"
#include <wx/richtext/richtextctrl.h>

#include "drawing/images/vxImageDialogs.h"
#include "toolkit/WxText.h"

void vxRegisterDialogs()
{
    // The lookup is taken by value and moved on, so the window receives the caller's share without
    // another reference count.
    vxOutputWindow::SetMaker([](wxWindow* parent, wxWindowID id, std::shared_ptr<vxItem::ItemLookup> lookup) {
        return std::make_unique<vxNotebookOutputWindow>(std::move(lookup), parent, id);
    });
    vxLocusDialog::SetMaker([](vxDoc* doc) { return std::make_unique<vxLocusDomainDialog>(doc); });
    vxEnvelopeDialog::SetMaker([](vxDoc* doc) { return std::make_unique<vxEnvelopeDomainDialog>(doc); });
    vxFunctionDialog::SetMaker([](vxDoc* doc) { return std::make_unique<vxFunctionDomainDialog>(doc); });
    vxPlot::SetMaker(vxMakePlotWindow);
    vxTable::SetMaker(vxMakeTableWindow);
    vxPlotDialog::SetMaker([](vxDoc* doc, wxWindow* parent, const wxString& title) {
        return std::make_unique<vxPlotSetupDialog>(doc, parent, title);
    });
    vxTableDialog::SetMaker([](vxDoc* doc) { return std::make_unique<vxTableSetupDialog>(doc); });
    vxDisplayPropertiesDialogInterface::SetMaker(
        [](wxWindow* parent, const vxDisplayProperties& style, int kind, vxPropertySet set,
           const vxResultSettings& settings, int outputOptions, int flags) {
            return std::make_unique<vxDisplayPropertiesDialog>(parent, style, kind, set, settings, outputOptions,
                                                               flags);
        });
    vxSettingsDialogInterface::SetMaker([](wxWindow* parent) { return std::make_unique<vxSettingsDialog>(parent); });
    vxPropertyMenuInterface::SetMaker([] { return std::make_unique<vxDisplayPropertiesMenuManager>(); });

    vxBoxPropertiesDialogs boxes;
    boxes.plot = [](wxWindow* parent, const std::shared_ptr<vxPlot>& plot, const wxSize& area,
                    const std::shared_ptr<vxPlotData>& data, const wxString& title) {
        // A fitted plot offers the bounds it shows in its box.
        const auto* window = dynamic_cast<const vxPlotWindow*>(plot.get());
        // Only a plot without a view region of its own is filled in, and only when it is a
        // vxPlotWindow and the area has a real size. With a null plot or an area of 0 by 0 the
        // data goes to the dialog unchanged.
        if (!data->HasViewRegion() && window != nullptr && area.x > 0 && area.y > 0) {
            // The window's scale and position go into the data first, because the region is then
            // asked of the data and not of the window.
            data->scaleX = window->scaleX;
            data->scaleY = window->scaleY;
            data->panX = window->posX;
            data->panY = window->posY;
            const wxRect2DDouble shown = data->GetViewRegion(area.x, area.y);
            data->boundaryX = shown.m_x;
            data->boundaryY = shown.m_y;
            data->boundaryWidth = shown.m_width;
            data->boundaryHeight = shown.m_height;
        }
        vxPlotPropertiesDialog dialog(parent, data, title);
        // Any ending other than OK, the close box included, answers false.
        return dialog.ShowModal() == wxID_OK;
    };
    boxes.table = [](wxWindow* parent, const std::shared_ptr<vxTableData>& data, const wxString& title) {
        vxTablePropertiesDialog dialog(parent, data, title);
        return dialog.ShowModal() == wxID_OK;
    };
    SetBoxPropertiesDialogs(std::move(boxes));

    // Only this layer's entries: the others belong to other dialogs.
    vxImageDialogs dialogs = GetImageDialogs();
    // The callbacks take the current set, replace entries in it and store it again at the end.
    // Starting from an empty set would lose the entries that other dialogs have installed.
    dialogs.runLocus = [](vxDoc* doc, const vxItemShared& locus) {
        vxLocusDomainDialog dialog(doc);
        return dialog.EditExisting(locus);
    };
    dialogs.runEnvelope = [](vxDoc* doc, const vxItemShared& envelope) {
        vxEnvelopeDomainDialog dialog(doc);
        return dialog.EditExisting(envelope);
    };
    dialogs.runFunction = [](vxDoc* doc, const vxItemShared& function, bool& changed) {
        vxFunctionDomainDialog dialog(doc);
        // Cleared before the dialog runs, so the caller never reads a leftover value when the edit
        // ends without setting it.
        changed = false;
        return dialog.EditExistingFunction(function, &changed);
    };
    dialogs.runSpringDamperActuator = [](const vxSpringDamperActuatorParameters& in, const wxString& title,
                                         vxSpringDamperActuatorParameters& out) {
        vxSpringDamperActuatorDialog dialog(nullptr, in, title);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        // The output is written only after OK; on Cancel the caller's out keeps what it held.
        dialog.GetParameters(out);
        return true;
    };
    // The box targets hand the editors a copy of the box's record, so that
    // Cancel leaves the box as it was.
    dialogs.runPlotEdit = [](vxDoc* doc, const std::shared_ptr<vxPlot>&, const wxSize& deviceSize, const wxString&,
                             vxPlotProperties& properties, std::shared_ptr<vxPlotData>& data) {
        // The record is both input and output here, so without one there is nothing to edit and
        // the answer is false.
        if (!data)
            return false;
        // The caller's properties go into the record before the dialog is made, so the editor
        // starts from them and not from the style stored earlier.
        data->style = properties;
        const wxRect2DDouble region(data->boundaryX, data->boundaryY, data->boundaryWidth, data->boundaryHeight);
        vxPlotEditDialog dialog(doc, nullptr, data, region, deviceSize.x, deviceSize.y, wxID_ANY,
                                ToWxString(data->GetDisplayTitle()));
        if (dialog.ShowModal() != wxID_OK)
            return false;
        // After OK the caller's pointer is set to the dialog's record, and the properties are read
        // back from that one, which keeps the two in step.
        data = dialog.GetPlotData();
        properties = data->style;
        return true;
    };
    dialogs.runTableEdit = [](vxDoc* doc, const std::shared_ptr<vxTable>&, vxTableProperties& properties,
                              std::shared_ptr<vxTableData>& data) {
        if (!data)
            return false;
        // Same exchange as for a plot: properties into the record before the dialog, and both
        // taken back from the dialog's record after OK.
        data->style = properties;
        vxTableEditDialog dialog(doc, nullptr, data, wxID_ANY, ToWxString(data->GetTitle()));
        if (dialog.ShowModal() != wxID_OK)
            return false;
        data = dialog.GetTableData();
        properties = data->style;
        return true;
    };
    dialogs.runTextEditor = [](const wxRect2DDouble&, const wxRect& device, const wxFont& font,
                               const wxColour& colour, const wxString& text, wxString& edited) {
        vxTextEditor editor;
        if (!editor.Create(nullptr, wxID_ANY, _("Edit Text"), wxDefaultPosition, wxDefaultSize,
                           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialogBox", device.width, device.height))
            return false;
        wxRichTextAttr style;
        style.SetFont(font);
        style.SetTextColour(colour);
        // An empty text counts as read, since there is nothing to load. A failed load still opens
        // the editor, and the failure is remembered for the answer below.
        const bool read = text.empty() || editor.LoadContent(text, style);
        if (editor.ShowModal() != wxID_OK)
            return false;
        // Filled before the last test, so edited may hold something even when the answer is false;
        // callers must go by the answer. After a failed load, OK on an empty control gives false
        // and the old text stays, while OK after typing a word gives true.
        edited = editor.GetContent();
        // A text that could not be read stays unless the user wrote anew.
        return read || !editor.GetTextControl()->IsEmpty();
    };
    SetImageDialogs(std::move(dialogs));
}

namespace {

// The lambda lets a function without a result run as part of an initialiser. This constant must
// stay above pl_dialogs_registered, which copies it: within one source file such objects are
// initialised in the order of their definitions.
const bool kDialogsRegistered = [] {
    vxRegisterDialogs();
    return true;
}();

}  // namespace

// Named in the library's link options (--undefined), so that every program
// linking the library keeps this file and its registration.
extern "C" const bool pl_dialogs_registered = kDialogsRegistered;

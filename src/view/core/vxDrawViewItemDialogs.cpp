// The view's commands that open a dialog on the program or on one item: the
// program settings, and the domain of a locus, envelope or function graph
// or the parameters of a spring-damper-actuator.
#include <wx/intl.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "document/vxResult.h"
#include "document/vxSelectionType.h"
#include "drawing/images/vxImageDialogs.h"
#include "items/vxSpringDamperActuator.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "view/core/vxFrameInterface.h"
#include "view/core/vxStyleDialogs.h"
#include "view/modes/vxDomainDialogs.h"
#include "view/modes/vxSelectMode.h"

namespace {

// Display kinds whose defaults the settings command follows.
constexpr int kTextKind = 6;
constexpr int kSelectionKind = 7;

}  // namespace

// ---- program settings ----

void vxDrawView::OnSettings(wxCommandEvent&)
{
    vxDoc* doc = GetDoc();
    const vxDisplayProperties before;
    const wxFont oldFont = before.GetTextFont(kTextKind);
    const wxColour oldColour = before.GetTextColour(kTextKind);
    const int oldLevel = doc != nullptr ? GetResultWeightLevel() : 0;
    SetResultWeightLevelForDialog(oldLevel);
    const std::unique_ptr<vxSettingsDialogInterface> dialog = vxSettingsDialogInterface::Create(canvas);
    if (!dialog || dialog->RunCentred() != wxID_OK)
        return;
    dialog->Apply();
    if (vxFrameInterface* frame = GetFrame())
        frame->SyncAngleModeChoice();
    NotifyVariablesChanged();
    ApplySmartboardSetting();
    if (doc == nullptr)
        return;
    const int level = GetResultWeightLevelForDialog();
    if (level != oldLevel)
        vxDoc::SetMaxDiagramResultWeight(level);
    if (dialog->LineEquationStyleChanged())
        doc->UpdateResults(false);
    const vxDisplayProperties after;
    UpdateTextFonts(doc, oldFont, oldColour, after.GetTextFont(kTextKind), after.GetTextColour(kTextKind));
    SyncAxisItems();
    gridTileStale = true;
    doc->UpdateAllViews(nullptr, nullptr);
}

void vxDrawView::NotifyVariablesChanged()
{
    wxCommandEvent event(vxEVT_ENGINE_VARIABLES_CHANGED, -1);
    event.SetEventObject(GetDoc());
    event.SetInt(1);
    AddPendingEvent(event);
}

void vxDrawView::ApplySmartboardSetting()
{
    if (auto* select = dynamic_cast<SelectMode*>(GetCurrentMode().get()))
        select->smartboard = vxDisplayProperties().GetSmartboard(kSelectionKind);
}

// ---- curve domains and spring-damper-actuator parameters ----

namespace {

enum class DomainEditor { kNone, kLocus, kEnvelope, kFunction, kSpringDamperActuator };

// The editor of the selection, first match winning: a locus is also a
// function graph (codes 6 and 9) and goes to the locus dialog.
DomainEditor EditorOf(const vxSelectionType& type)
{
    if (type.Has(6))
        return DomainEditor::kLocus;
    if (type.Has(36))
        return DomainEditor::kEnvelope;
    if (type.Has(9))
        return DomainEditor::kFunction;
    if (type.Has(41))
        return DomainEditor::kSpringDamperActuator;
    return DomainEditor::kNone;
}

// Whether the editor can be opened: the domain dialogs come from the
// dialogs layer, and until it has installed one the command stays disabled
// for that kind of curve.
bool EditorAvailable(DomainEditor editor)
{
    switch (editor) {
    case DomainEditor::kLocus: return vxLocusDialog::IsAvailable();
    case DomainEditor::kEnvelope: return vxEnvelopeDialog::IsAvailable();
    case DomainEditor::kFunction: return vxFunctionDialog::IsAvailable();
    case DomainEditor::kSpringDamperActuator: return true;
    case DomainEditor::kNone: break;
    }
    return false;
}

// The parameters dialog of the element; on OK its values in one step.
void EditSpringDamperActuator(vxDoc& doc, const vxItemShared& item)
{
    const auto* element = dynamic_cast<const vxSpringDamperActuator*>(item.get());
    if (element == nullptr)
        return;
    // The parts the element lacks are offered with fresh defaults.
    vxSpringDamperActuatorParameters record;
    record.InitAll(doc.GetFigureEngine());
    element->GetParameters(record);
    const auto& run = GetImageDialogs().runSpringDamperActuator;
    vxSpringDamperActuatorParameters edited;
    if (!run || !run(record, wxGetTranslation("Spring-Damper-Actuator Parameters"), edited))
        return;
    doc.SetSpringDamperActuatorValues(item, edited, true);
}

}  // namespace

void vxDrawView::OnEditCurveDomain(wxCommandEvent&)
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr || doc->GetSelectionCount() != 1)
        return;
    const vxItemShared item = doc->GetSingleSelection().lock();
    if (!item)
        return;
    switch (EditorOf(doc->GetSelectionType())) {
    case DomainEditor::kLocus:
        if (const auto dialog = vxLocusDialog::Create(doc))
            dialog->EditLocus(item);
        break;
    case DomainEditor::kEnvelope:
        if (const auto dialog = vxEnvelopeDialog::Create(doc))
            dialog->EditEnvelope(item);
        break;
    case DomainEditor::kFunction:
        if (const auto dialog = vxFunctionDialog::Create(doc)) {
            bool changed = false;
            // Traces drawn through the old function are stale.
            if (dialog->EditFunction(item, changed) && changed && canvas != nullptr)
                canvas->ClearEnvelopeBuffers();
        }
        break;
    case DomainEditor::kSpringDamperActuator: EditSpringDamperActuator(*doc, item); break;
    case DomainEditor::kNone: break;
    }
}

void vxDrawView::OnUpdateEditCurveDomain(wxUpdateUIEvent& event)
{
    vxDoc* doc = GetDoc();
    event.Enable(doc != nullptr && EditorAvailable(EditorOf(doc->GetSelectionType())));
}

// The result display commands of the drawing view: stopping and restarting
// the background evaluation, the display settings of the selected results
// and the diagram's size limit.
#include "view/core/vxDrawView.h"

#include <functional>

#include <wx/intl.h>

#include "document/vxBackgroundEvaluate.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "document/vxResult.h"

namespace {

// The flag a setting command changes from its checked state.
enum class ResultFlag { Assumptions, UseIntermediate, Name, ShowIntermediate, Output, Diagram, CloseOutput };

void ApplyResultFlag(vxResultSettings& settings, ResultFlag flag, bool checked)
{
    switch (flag) {
    case ResultFlag::Assumptions: settings.assumptions = checked; break;
    case ResultFlag::UseIntermediate: settings.substitute = !checked; break;
    case ResultFlag::Name: settings.showName = checked; break;
    case ResultFlag::ShowIntermediate: settings.intermediate = checked; break;
    case ResultFlag::Output: settings.SetShowInOutput(checked); break;
    case ResultFlag::Diagram: settings.diagram = checked; break;
    case ResultFlag::CloseOutput:
        if (settings.ShowsInOutput())
            settings.SetShowInOutput(false);
        break;
    }
}

// One step "Change Output Settings" for the selection; none when the
// selection has no results.
void ChangeOutputSettings(vxDoc* doc, ResultFlag flag, bool checked)
{
    if (doc == nullptr)
        return;
    vxDocUndo undo(doc, wxGetTranslation("Change Output Settings"));
    vxResultSettings settings;
    if (!doc->GetSelectionResultSettings(settings))
        return;
    ApplyResultFlag(settings, flag, checked);
    doc->SetSelectionResultSettings(settings);
    undo.Commit();
}

// The selection's settings, when the view has a document and the selection
// has results.
bool SelectionSettings(vxDoc* doc, vxResultSettings& settings)
{
    return doc != nullptr && doc->GetSelectionResultSettings(settings);
}

struct ItemState {
    bool enabled = false;
    bool checked = false;
};

// The state the rule gives from the selection's settings; disabled and
// unchecked without settings, or without simplification options where the
// command needs them.
void UpdateFromSettings(vxDoc* doc, wxUpdateUIEvent& event, bool needsSimplification,
                        const std::function<ItemState(const vxResultSettings&)>& rule)
{
    vxResultSettings s;
    ItemState state;
    if (SelectionSettings(doc, s) && (s.spareFlag || !needsSimplification))
        state = rule(s);
    event.Enable(state.enabled);
    event.Check(state.checked);
}

}  // namespace

// ---- background evaluation ----

void vxDrawView::OnCalcStop(wxCommandEvent&) { CancelAllEvaluations(); }

void vxDrawView::OnUpdateCalcStop(wxUpdateUIEvent& event)
{
    event.Enable(!toolsLocked && RunningEvaluationCount() > 0);
}

void vxDrawView::OnCalcGo(wxCommandEvent&)
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr)
        return;
    doc->UpdateResults(false);
    doc->UpdateAllViews(nullptr, nullptr);
}

void vxDrawView::OnUpdateCalcGo(wxUpdateUIEvent& event)
{
    vxDoc* doc = GetDoc();
    event.Enable(!toolsLocked && doc != nullptr && doc->NeedsSymbolicUpdate());
}

// ---- settings of the selected results ----

void vxDrawView::OnCalcUseAssumptions(wxCommandEvent& event)
{
    ChangeOutputSettings(GetDoc(), ResultFlag::Assumptions, event.IsChecked());
}

void vxDrawView::OnUpdateCalcUseAssumptions(wxUpdateUIEvent& event)
{
    UpdateFromSettings(GetDoc(), event, true, [this](const vxResultSettings& s) {
        return ItemState{!toolsLocked, !toolsLocked && s.assumptions};
    });
}

void vxDrawView::OnCalcUseIv(wxCommandEvent& event)
{
    ChangeOutputSettings(GetDoc(), ResultFlag::UseIntermediate, event.IsChecked());
}

void vxDrawView::OnUpdateCalcUseIv(wxUpdateUIEvent& event)
{
    UpdateFromSettings(GetDoc(), event, true, [this](const vxResultSettings& s) {
        return ItemState{!toolsLocked, !toolsLocked && !s.substitute};
    });
}

void vxDrawView::OnCalcShowName(wxCommandEvent& event)
{
    ChangeOutputSettings(GetDoc(), ResultFlag::Name, event.IsChecked());
}

void vxDrawView::OnUpdateCalcShowName(wxUpdateUIEvent& event)
{
    UpdateFromSettings(GetDoc(), event, false, [this](const vxResultSettings& s) {
        // A result that is not only on the diagram always shows its name.
        return ItemState{s.ShowsInDiagram() && !s.ShowsInOutput() && !toolsLocked, s.ShowsName()};
    });
}

void vxDrawView::OnCalcShowIv(wxCommandEvent& event)
{
    ChangeOutputSettings(GetDoc(), ResultFlag::ShowIntermediate, event.IsChecked());
}

void vxDrawView::OnUpdateCalcShowIv(wxUpdateUIEvent& event)
{
    UpdateFromSettings(GetDoc(), event, true, [this](const vxResultSettings& s) {
        // Substituted intermediate variables leave none to show.
        return s.substitute ? ItemState() : ItemState{!toolsLocked, s.intermediate};
    });
}

void vxDrawView::OnCalcShowInOutputWindow(wxCommandEvent& event)
{
    ChangeOutputSettings(GetDoc(), ResultFlag::Output, event.IsChecked());
}

void vxDrawView::OnUpdateCalcShowInOutputWindow(wxUpdateUIEvent& event)
{
    UpdateFromSettings(GetDoc(), event, false, [this](const vxResultSettings& s) {
        return ItemState{!toolsLocked, s.ShowsInOutput()};
    });
}

void vxDrawView::OnCalcShowOnDiagram(wxCommandEvent& event)
{
    ChangeOutputSettings(GetDoc(), ResultFlag::Diagram, event.IsChecked());
}

void vxDrawView::OnUpdateCalcShowOnDiagram(wxUpdateUIEvent& event)
{
    UpdateFromSettings(GetDoc(), event, false, [this](const vxResultSettings& s) {
        return ItemState{!s.tooBig && !toolsLocked, s.ShowsInDiagram()};
    });
}

void vxDrawView::OnCalcCloseOutputTab(wxCommandEvent&)
{
    ChangeOutputSettings(GetDoc(), ResultFlag::CloseOutput, false);
}

// ---- the diagram's size limit ----

void vxDrawView::OnCalcTooBigForDiagram(wxCommandEvent& event)
{
    // Only a selected result has a weight: another item would count as one
    // of weight 0 and take the level down to 0.
    vxResultSettings s;
    if (SelectionSettings(GetDoc(), s))
        GetDoc()->SetSelectedResultTooBig(event.IsChecked());
}

void vxDrawView::OnUpdateCalcTooBigForDiagram(wxUpdateUIEvent& event)
{
    UpdateFromSettings(GetDoc(), event, true, [this](const vxResultSettings& s) {
        return ItemState{!toolsLocked, s.tooBig};
    });
}

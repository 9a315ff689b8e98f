// The item editing commands of the view: drawing order, hiding and showing,
// display properties, the conversions between measurements and constraints
// and between symbolic and real results, the context menu that gathers
// them, and the start of an in-place edit of an item's value.
#include <memory>

#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/xrc/xmlres.h>

#include "document/vxDisplayDefaults.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "document/vxSelectionType.h"
#include "drawing/images/vxItemImage.h"
#include "drawing/images/vxPlotBoxImage.h"
#include "drawing/images/vxTextImage.h"
#include "items/vxPlotBox.h"
#include "items/vxTableBox.h"
#include "view/modes/vxBoxDialogs.h"
#include "toolkit/WxText.h"
#include "items/vxEnvelope.h"
#include "items/vxLineInfinite.h"
#include "items/vxViewTransform.h"
#include "toolkit/SmallControls.h"
#include "toolkit/wxDialogEx.h"
#include "view/core/vxAdjustVisitors.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "view/core/vxStyleDialogs.h"
#include "view/modes/vxHideShowMode.h"
#include "view/core/vxFrameInterface.h"
#include "view/modes/vxDrawViewMode.h"
#include "view/modes/vxEditModes.h"

vxDrawView::EditModeMaker vxDrawView::editModeMaker = MakeEditMode;

namespace {

// Display kinds with dialogs of their own.
constexpr int kPlotBoxKind = 30;
constexpr int kTableBoxKind = 31;
// Display kinds whose style changes what results show.
constexpr int kMeasurementKind = 4;
constexpr int kEnvelopeKind = 21;
// Every result page of the properties dialog.
constexpr int kAllResultPages = 127;

// The drawing-order modes of the document's arrange operation.
enum ArrangeMode { kToFront = 0, kForward = 1, kToBack = 2, kBackward = 3 };

// The position of the item of that id in the menu; -1 when absent.
int PositionOf(wxMenu* menu, int id)
{
    const wxMenuItemList& items = menu->GetMenuItems();
    int position = 0;
    for (const wxMenuItem* item : items) {
        if (item->GetId() == id)
            return position;
        ++position;
    }
    return -1;
}

// Whether the view's rule enables the command (a rule that says nothing
// leaves it disabled).
bool RuleEnables(wxEvtHandler& view, int id)
{
    wxUpdateUIEvent event(id);
    view.ProcessEvent(event);
    return event.GetSetEnabled() && event.GetEnabled();
}

} // namespace

// ---- drawing order -------------------------------------------------------------------

namespace {

void Arrange(vxDrawView& view, int mode)
{
    if (vxDoc* doc = view.GetDoc()) {
        doc->Arrange(mode, 1);
        doc->UpdateAllViews(nullptr, nullptr);
    }
}

} // namespace

void vxDrawView::OnBringToFront(wxCommandEvent&) { Arrange(*this, kToFront); }
void vxDrawView::OnBringForward(wxCommandEvent&) { Arrange(*this, kForward); }
void vxDrawView::OnSendToBack(wxCommandEvent&) { Arrange(*this, kToBack); }
void vxDrawView::OnSendBackward(wxCommandEvent&) { Arrange(*this, kBackward); }

// ---- hide and show -------------------------------------------------------------------

void vxDrawView::OnHide(wxCommandEvent&)
{
    vxDoc* doc = GetDoc();
    if (doc != nullptr && doc->SetSelectionHidden(true))
        OnUpdate(nullptr, nullptr);
}

void vxDrawView::OnShow(wxCommandEvent&)
{
    vxDoc* doc = GetDoc();
    if (doc != nullptr && doc->ShowHiddenItems())
        OnUpdate(nullptr, nullptr);
}

// The hide/show tool goes on top of the current one (Esc or another tool
// ends it).
void vxDrawView::OnToggleShow(wxCommandEvent&)
{
    if (GetDoc() != nullptr)
        PushMode(std::make_shared<HideShowMode>(this));
}

void vxDrawView::OnUpdateViewToggleShow(wxUpdateUIEvent& event) { event.Enable(true); }

void vxDrawView::OnUpdateViewHide(wxUpdateUIEvent& event)
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr || doc->GetSelectionCount() == 0) {
        event.Enable(false);
        return;
    }
    const vxSelectionType type = doc->GetSelectionType();
    event.Enable(!type.Has(39) && !type.Has(40));
}

void vxDrawView::OnUpdateViewShow(wxUpdateUIEvent& event)
{
    vxDoc* doc = GetDoc();
    event.Enable(doc != nullptr && doc->CountHiddenItems() > 0);
}

// ---- display properties --------------------------------------------------------------

void vxDrawView::OnUpdateEditProperties(wxUpdateUIEvent& event)
{
    vxDoc* doc = GetDoc();
    bool enable = false;
    if (doc != nullptr && !toolsLocked) {
        vxItemWeakList selection;
        doc->GetSelection(selection);
        int kind = -1;
        enable = !selection.empty();
        for (const vxItemWeak& weak : selection)
            if (const vxItemShared item = weak.lock()) {
                if (kind >= 0 && item->GetDisplayKind() != kind)
                    enable = false;
                kind = item->GetDisplayKind();
            }
    }
    event.Enable(enable);
}

void vxDrawView::OnProperties(wxCommandEvent&)
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr)
        return;
    vxDocUndo scope(doc, wxGetTranslation("Set Properties"));
    std::unique_ptr<vxDisplayPropertiesDialogInterface> dialog;
    bool resultPages = false;
    bool needsResultUpdate = false;
    bool boxesChanged = false;
    vxItemWeakList selection;
    doc->GetSelection(selection);
    for (const vxItemWeak& weak : selection) {
        const vxItemShared item = weak.lock();
        if (!item)
            continue;
        const int kind = item->GetDisplayKind();
        // Plot and table boxes come with their own dialogs, each its own;
        // Cancel stops the walk.
        if (kind == kPlotBoxKind || kind == kTableBoxKind) {
            bool confirmed = true;
            if (EditBoxProperties(item, confirmed)) {
                boxesChanged = true;
                scope.Commit();
            }
            if (!confirmed)
                break;
            continue;
        }
        if (!dialog) {
            std::uint64_t added = 0, kept = kAllDisplayProperties;
            item->GetDisplayPropertyMasks(added, kept);
            const vxPropertySet applicable = (PropertiesOfKind(kind) | added) & kept;
            vxResultSettings settings = vxResultSettings::ConstructDefault();
            resultPages = item->GetResultSettings(settings);
            dialog = vxDisplayPropertiesDialogInterface::Create(canvas, item->GetDisplayProperties(), kind, applicable,
                                                                settings, resultPages ? kAllResultPages : 0, 0);
            if (!dialog || dialog->RunCentred() != wxID_OK) {
                dialog.reset();
                break;
            }
        }
        if (ApplyEditedProperties(*dialog, item, resultPages, needsResultUpdate))
            scope.Commit();
    }
    if (!boxesChanged && !dialog)
        return;
    if (needsResultUpdate) {
        doc->UpdateSymbolicResultsOfSelection(true);
        doc->UpdateRealEquations();
    }
    doc->UpdateAllViews(nullptr, nullptr);
}

bool vxDrawView::EditBoxProperties(const vxItemShared& item, bool& confirmed)
{
    const vxBoxPropertiesDialogs& dialogs = GetBoxPropertiesDialogs();
    // The dialogs write into a copy: the box takes it inside the step.
    if (auto* plot = dynamic_cast<vxPlotBox*>(item.get()); plot != nullptr && dialogs.plot) {
        const auto data = std::make_shared<vxPlotData>(*plot->GetPlotData());
        const int kind = plot->GetDisplayKind();
        data->style = plot->GetDisplayProperties().GetPlotProperties(kind);
        confirmed = dialogs.plot(canvas, plot->GetPlot(), plot->GetPlotArea().GetSize(), data,
                                 _("Properties of ") + ToWxString(data->GetDisplayTitle()));
        if (!confirmed)
            return false;
        vxDisplayProperties style = plot->GetDisplayProperties();
        style.SetPlotProperties(data->style);
        plot->SetDisplayProperties(style);
        plot->SetPlotData(data);
    } else if (auto* table = dynamic_cast<vxTableBox*>(item.get()); table != nullptr && dialogs.table) {
        const auto data = std::make_shared<vxTableData>(*table->GetTableData());
        data->style = table->GetDisplayProperties().GetTableProperties(table->GetDisplayKind());
        confirmed = dialogs.table(canvas, data, _("Properties of ") + ToWxString(data->GetTitle()));
        if (!confirmed)
            return false;
        vxDisplayProperties style = table->GetDisplayProperties();
        style.SetTableProperties(data->style);
        table->SetDisplayProperties(style);
        table->SetTableData(data);
    } else {
        return false;
    }
    GetDoc()->Modify(true);
    return true;
}

// Each item takes only what the user changed, written into its own style and
// its own result settings: a red and a blue line given a new thickness keep
// their colours, and measurements keep their own output names.
bool vxDrawView::ApplyEditedProperties(const vxDisplayPropertiesDialogInterface& dialog, const vxItemShared& item,
                                       bool resultPages, bool& needsResultUpdate)
{
    vxDoc* doc = GetDoc();
    const vxDisplayProperties before = item->GetDisplayProperties();
    vxDisplayProperties edited = before;
    std::uint64_t added = 0, kept = kAllDisplayProperties;
    item->GetDisplayPropertyMasks(added, kept);
    const vxPropertySet applicable = (PropertiesOfKind(item->GetDisplayKind()) | added) & kept;
    const bool restyled = dialog.ApplyChangedRows(edited, applicable);
    if (restyled) {
        item->SetDisplayProperties(edited);
        item->NoteStyle(edited);
        if (edited.GetLineEquationStyle(kMeasurementKind) != before.GetLineEquationStyle(kMeasurementKind))
            needsResultUpdate = true;
    }
    vxResultSettings current;
    bool resettled = false;
    if (resultPages && item->GetResultSettings(current)) {
        vxResultSettings settings = current;
        if (dialog.ApplyChangedOutputOptions(settings) && !settings.Equals(current)) {
            resettled = needsResultUpdate = true;
            item->SetResultSettings(settings);
            if (settings.tooBig != current.tooBig)
                doc->SetSelectedResultTooBig(settings.tooBig);
        }
    }
    if (!restyled && !resettled)
        return false;
    if (dynamic_cast<vxLineAxis*>(item.get()) != nullptr)
        gridTileStale = true;
    doc->Modify(true);
    if (canvas != nullptr) {
        if (dynamic_cast<vxEnvelope*>(item.get()) != nullptr &&
            edited.GetTransparency(kEnvelopeKind) != before.GetTransparency(kEnvelopeKind))
            canvas->DropEnvelopeBuffer(item);
        else
            canvas->DropDependentEnvelopeBuffers(item);
    }
    return true;
}

// ---- details ---------------------------------------------------------------------------

namespace {

// The boxes among the selection, in selection order.
vxDrawView::EditDetailsVisitor FindBoxes(vxDoc& doc)
{
    vxDrawView::EditDetailsVisitor visitor;
    vxItemWeakList selection;
    doc.GetSelection(selection);
    for (const vxItemWeak& weak : selection)
        if (const vxItemShared item = weak.lock())
            item->Accept(visitor, item);
    return visitor;
}

} // namespace

void vxDrawView::OpenDetailsEditor(wxCommandEvent&)
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr || GetTransform() == nullptr || doc->GetSelectionCount() != 1)
        return;
    const EditDetailsVisitor found = FindBoxes(*doc);
    if (found.count == 1)
        OpenBoxEditor(found);
}

bool vxDrawView::OpenBoxEditor(const EditDetailsVisitor& found)
{
    vxDoc* doc = GetDoc();
    vxViewTransform* transform = GetTransform();
    if (doc == nullptr || transform == nullptr)
        return false;
    // The editors record their own steps; a box's target never makes a request.
    vxEditRequestShared none;
    if (!found.tableBox.expired())
        vxTableBoxItemTarget(found.tableBox, 0).Open(none, doc, *transform);
    else if (!found.plotBox.expired())
        vxPlotBoxItemTarget(found.plotBox, 0).Open(none, doc, *transform);
    else if (!found.text.expired())
        vxTextItemTarget(found.text, 0).Open(none, doc, *transform);
    else
        return false;
    return true;
}

void vxDrawView::OnUpdateEditDetails(wxUpdateUIEvent& event)
{
    vxDoc* doc = GetDoc();
    event.Enable(doc != nullptr && !toolsLocked && doc->GetSelectionCount() == 1 && FindBoxes(*doc).count == 1);
}

// ---- conversions -----------------------------------------------------------------------

namespace {

using ConversionQuery = bool (vxItem::*)() const;

bool SingleSelectionCan(vxDoc* doc, ConversionQuery query)
{
    const vxItemShared item = doc != nullptr ? doc->GetSingleSelection().lock() : vxItemShared();
    return item && ((*item).*query)();
}

} // namespace

void vxDrawView::OnConvertToConstraint(wxCommandEvent&)
{
    if (vxDoc* doc = GetDoc())
        doc->ConvertMeasurementToConstraint(doc->GetSingleSelection());
}

void vxDrawView::OnConvertToMeasurement(wxCommandEvent&)
{
    if (vxDoc* doc = GetDoc())
        doc->ConvertConstraintToMeasurement(doc->GetSingleSelection());
}

void vxDrawView::OnConvertRealSymbolic(wxCommandEvent&)
{
    if (vxDoc* doc = GetDoc())
        doc->ConvertMeasurement(doc->GetSingleSelection());
}

void vxDrawView::OnUpdateEditConvertMeasurementToConstraint(wxUpdateUIEvent& event)
{
    event.Enable(!toolsLocked && SingleSelectionCan(GetDoc(), &vxItem::CanConvertToConstraint));
}

void vxDrawView::OnUpdateEditConvertConstraintToMeasurement(wxUpdateUIEvent& event)
{
    event.Enable(!toolsLocked && SingleSelectionCan(GetDoc(), &vxItem::CanConvertToMeasurement));
}

void vxDrawView::OnUpdateEditConvertSymbolicToReal(wxUpdateUIEvent& event)
{
    event.Enable(!toolsLocked && SingleSelectionCan(GetDoc(), &vxItem::CanConvertToReal));
}

void vxDrawView::OnUpdateEditConvertRealToSymbolic(wxUpdateUIEvent& event)
{
    event.Enable(!toolsLocked && SingleSelectionCan(GetDoc(), &vxItem::CanConvertToSymbolic));
}

// ---- the context menu -------------------------------------------------------------------

void vxDrawView::OnContextMenu(wxContextMenuEvent& event)
{
    // Only the select mode has a context menu; elsewhere the click is the
    // mode's and no menu appears.
    if (GetCurrentModeKind() != 0 || resolvingConflict)
        return;
    auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (window == nullptr || !ShowContextMenu(window, event.GetPosition()))
        event.Skip();
}

bool vxDrawView::ShowContextMenu(wxWindow* window, const wxPoint& screenPosition)
{
    vxDoc* doc = GetDoc();
    if (wxDynamicCast(window, wxPanel) == nullptr || doc == nullptr)
        return false;
    std::unique_ptr<wxMenu> menu(BuildContextMenu());
    if (!menu)
        return false;
    const wxPoint client = window->ScreenToClient(screenPosition);
    if (popupMenu)
        popupMenu(window, *menu, client);
    else
        window->PopupMenu(menu.get(), client);
    return true;
}

wxMenu* vxDrawView::BuildContextMenu()
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr)
        return nullptr;
    wxXmlResource* resources = wxXmlResource::Get();
    if (doc->GetSelectionCount() == 0) {
        wxMenu* menu = resources->LoadMenu("CONTEXT_MENU_SELECTION_NONE");
        if (menu != nullptr)
            menu->SetTitle(doc->GetTitle());
        return menu;
    }
    wxMenu* menu = resources->LoadMenu("CONTEXT_MENU_SELECTION");
    if (menu == nullptr)
        return nullptr;
    AddConversionMenuItems(menu);
    InsertDisplayPropertyMenus(menu);
    bool deleted = false;
    for (const char* name : {"SEND_TO_MATHEMATICA", "EDIT_CURVE_DOMAIN"}) {
        const int id = wxXmlResource::GetXRCID(name);
        if (menu->FindItem(id) != nullptr && !RuleEnables(*this, id)) {
            menu->Destroy(id);
            deleted = true;
        }
    }
    for (const char* name : {"CONSTRAIN_MENU", "CONSTRUCT_MENU", "CALCULATE_MENU"}) {
        const int id = wxXmlResource::GetXRCID(name);
        wxMenuItem* item = menu->FindChildItem(id);
        if (item != nullptr && (item->GetSubMenu() == nullptr || !SubmenuHasEnabledItem(item->GetSubMenu()))) {
            menu->Destroy(item);
            deleted = true;
        }
    }
    if (deleted)
        TidyMenuSeparators(menu);
    return menu;
}

void vxDrawView::AddConversionMenuItems(wxMenu* menu)
{
    vxDoc* doc = GetDoc();
    const vxItemShared item = doc != nullptr ? doc->GetSingleSelection().lock() : vxItemShared();
    if (!item)
        return;
    std::vector<const char*> names;
    if (item->CanConvertToMeasurement())
        names.push_back("EDIT_CONVERT_CONSTRAINT_TO_MEASUREMENT");
    else if (item->CanConvertToConstraint())
        names.push_back("EDIT_CONVERT_MEASUREMENT_TO_CONSTRAINT");
    if (item->CanConvertToReal())
        names.push_back("EDIT_CONVERT_SYMBOLIC_TO_REAL");
    else if (item->CanConvertToSymbolic())
        names.push_back("EDIT_CONVERT_REAL_TO_SYMBOLIC");
    const int i = PositionOf(menu, wxXmlResource::GetXRCID("EDIT_PROPERTIES"));
    if (names.empty() || i < 1)
        return;
    const std::unique_ptr<wxMenu> convert(wxXmlResource::Get()->LoadMenu("CONTEXT_MENU_CONVERT"));
    if (!convert)
        return;
    menu->InsertSeparator(i - 1);
    // Each goes in at the same place, so the last collected comes first.
    for (const char* name : names)
        if (const wxMenuItem* source = convert->FindItem(wxXmlResource::GetXRCID(name)))
            menu->Insert(i, source->GetId(), source->GetItemLabel(), source->GetHelp(), source->GetKind());
}

void vxDrawView::InsertDisplayPropertyMenus(wxMenu* menu)
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr || !propertyMenus)
        return;
    int position = PositionOf(menu, wxXmlResource::GetXRCID("EDIT_PROPERTIES"));
    if (position < 0)
        position = static_cast<int>(menu->GetMenuItemCount());
    vxItemWeakList selection;
    doc->GetSelection(selection);
    propertyMenus->SetView(this);
    propertyMenus->AddPropertyMenus(menu, position, selection);
    // The menu's commands travel up to the frame, where the builder sees them first.
    if (vxFrameInterface* frame = GetFrame())
        propertyMenus->PushOnto(frame->GetFrameWindow());
}

bool vxDrawView::SubmenuHasEnabledItem(wxMenu* submenu)
{
    for (const wxMenuItem* item : submenu->GetMenuItems())
        if (!item->IsSeparator() && RuleEnables(*this, item->GetId()))
            return true;
    return false;
}

// ---- in-place edits and the error box ------------------------------------------------------

bool vxDrawView::EditNewValue(const vxItemWeak& item, const std::shared_ptr<vxDocUndo>& undoStep,
                              const std::shared_ptr<vxDocSuspendUpdates>& updateGuard, wxKeyEvent* key, bool reset)
{
    vxDoc* doc = GetDoc();
    vxViewTransform* transform = GetTransform();
    if (doc == nullptr || transform == nullptr)
        return false;
    // Drawn now, so that the new item's shapes are recorded. Inside a mouse
    // handler the toolkit may leave the repaint for later: the shapes are
    // then recorded off screen.
    PaintNow();
    if (itemShapeCache.Find(item) == nullptr)
        RecordFigureShapes();
    vxItemImage* image = GetItemImage(item);
    const int part = image != nullptr ? image->GetValuePart() : -1;
    const ktShapeRecorder* shapes = itemShapeCache.Find(item);
    if (part < 0 || shapes == nullptr)
        return false;
    const vxItemTargetShared target = image->CreateTarget(item, shapes->GetPartBounds(part), part);
    vxEditRequestShared request;
    if (target)
        target->Open(request, doc, *transform);
    if (!request)
        return false;
    request->SetItem(item);
    return StartEdit(request, undoStep, updateGuard, key, reset);
}

bool vxDrawView::StartEdit(const std::shared_ptr<vxEditRequest>& request, const std::shared_ptr<vxDocUndo>& undoStep,
                           const std::shared_ptr<vxDocSuspendUpdates>& updateGuard, wxKeyEvent* key, bool reset)
{
    if (GetTransform() == nullptr || GetDoc() == nullptr || !request || !editModeMaker)
        return false;
    // The caller's step is still open here, so the mode's own step nests in it.
    const ModeShared mode = editModeMaker(this, request, reset);
    if (!mode)
        return false;
    if (auto* edit = dynamic_cast<EditMode*>(mode.get()))
        edit->HoldCallerStep(undoStep, updateGuard);
    if (reset)
        SetSelectMode();
    PushMode(mode);
    OnUpdate(nullptr, nullptr);
    if (key != nullptr)
        mode->OnChar(*key);
    return true;
}

void vxDrawView::ShowErrorDialog(const wxString& message)
{
    vxFrameInterface* frame = GetFrame();
    wxWindow* parent = frame != nullptr ? frame->GetFrameWindow() : nullptr;
    std::unique_ptr<wxDialog> dialog(wxXmlResource::Get()->LoadDialog(parent, "DIALOG_ERROR"));
    if (!dialog)
        return;
    auto* text = dynamic_cast<wxStaticText*>(dialog->FindWindow(wxXmlResource::GetXRCID("DE_ERROR")));
    if (text == nullptr)
        return;
    text->SetLabel(message);
    dialog->Layout();
    if (wxSizer* sizer = dialog->GetSizer())
        sizer->Fit(dialog.get());
    dialog->Centre();
    dialog->ShowModal();
}

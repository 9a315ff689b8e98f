#include "view/modes/vxEditModes.h"

#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/xrc/xmlres.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "document/vxItemSymbolicResult.h"
#include "drawing/dc/ktDC.h"
#include "engine/symgeom/SymVector.h"
#include "items/vxEquation.h"
#include "items/vxExpression.h"
#include "items/vxLabel.h"
#include "items/vxMechanicsInputs.h"
#include "items/vxPointProportional.h"
#include "items/vxSpringDamperActuator.h"
#include "items/vxTransform.h"
#include "items/vxValueItem.h"
#include "items/vxViewTransform.h"
#include "mathlayout/ContentMathMLReader.h"
#include "mathlayout/MUIEditor.h"
#include "mathlayout/PresentationMathMLReader.h"
#include "symbolic/nodes/RVAssumption.h"
#include "symbolic/nodes/SymVariableArray.h"
#include "toolkit/WxText.h"
#include "view/core/CursorTable.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDataObjectFactory.h"

namespace {

// Cursor ids of the view's cursor table.
constexpr int kEditCursor = 2;
constexpr int kEditSymbolicCursor = 3;
// Option word of the linear texts the clipboard and names take.
constexpr int kLinearTextOptions = 15;
// The caret's blink period.
constexpr int kCaretPeriodMs = 500;
// Home and End walk the caret along the content: no content of a box is longer.
constexpr int kMaxCaretSteps = 10000;

// A second Enter that arrives while a commit (and its message box) runs is
// passed on: one flag for every edit of every view.
bool enterGuard = false;

// The value the box inserts for a pasted value: in degree mode its
// trigonometric functions are written for degree arguments; assumptions are
// dropped.
SymExpression ValueForDisplay(const SymExpression& pasted)
{
    SymExpression value = pasted;
    const SymExpressionObject* object = value.GetObject();
    if (object == nullptr)
        return value;
    if (GetDefaultAngleMode() == 1) {
        if (const auto* vector = dynamic_cast<const SymVector*>(object))
            value = SymExpression(SymVector::ConstructXY(vector->GetX().RadianTrigsToDegreeTrigs(),
                                                         vector->GetY().RadianTrigsToDegreeTrigs(), false));
        else if (object->GetKind() == SymExpressionKind::Scalar)
            value = SymExpression(object->AsSymScalar().RadianTrigsToDegreeTrigs());
        object = value.GetObject();
    }
    if (object != nullptr && object->GetKind() == SymExpressionKind::Scalar) {
        const SymScalar scalar = object->AsSymScalar();
        if (dynamic_cast<const RVExpressionWithAssumptions*>(scalar.GetNode()) != nullptr)
            value = SymExpression(scalar->GetFirstOperand());
    }
    return value;
}

// A tree of its own for the editor, which edits in place (the layout's
// presentation MathML read back); the layout itself when that fails.
MUIObjectHandle CopyLayout(const MUIObjectHandle& layout)
{
    std::u16string text = layout->ToPresentationMathML();
    if (text.rfind(u"<math", 0) != 0)
        text = u"<math>" + text + u"</math>";
    MUIObjectHandle copy;
    if (ParsePresentationMathML(copy, text) && !copy.IsNull() && copy->ToLinearText() == layout->ToLinearText())
        return copy;
    return layout;
}

// The toolkit's command id of a resource name.
int CommandId(const char* name) { return wxXmlResource::GetXRCID(name); }

}  // namespace

bool IsOutputNameText(const std::u16string& text)
{
    if (text.empty())
        return false;
    for (const char16_t c : text) {
        const bool ascii = c < 0x80;
        const bool ok = (ascii && ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                                   c == u'_' || c == u'[' || c == u']')) ||
                        (!ascii && wxIsalnum(static_cast<wxChar>(c)));
        if (!ok)
            return false;
    }
    return true;
}

// ---- visitors -------------------------------------------------------------------------------

void ItemValueVisitor::Visit(vxItem& item, const vxItemWeak&)
{
    const int form = GetDefaultAngleMode();
    if (auto* expression = dynamic_cast<vxExpression*>(&item)) {
        value = expression->GetExpression().GetExpression(form);
        return;
    }
    if (auto* transform = dynamic_cast<vxCentralTransform*>(&item)) {
        value = transform->GetValueResult().GetLatestValue().GetExpression(form);
        return;
    }
    if (auto* proportional = dynamic_cast<vxPointProportional*>(&item)) {
        value = proportional->GetValueResult().GetLatestValue().GetExpression(form);
        return;
    }
    if (auto* input = dynamic_cast<vxMechanicsValueInput*>(&item)) {
        value = input->GetValue().GetExpression(form);
        return;
    }
    if (auto* actuator = dynamic_cast<vxSpringDamperActuator*>(&item)) {
        vxSpringDamperActuatorParameters record;
        actuator->GetParameters(record);
        switch (valueIndex_) {
        case 1: value = SymExpression(record.actuatorForce); break;
        case 2: value = SymExpression(record.damperCoefficient); break;
        case 3: value = SymExpression(record.springConstant); break;
        default: break;
        }
        return;
    }
    if (auto* motion = dynamic_cast<vxVelocityAcceleration*>(&item)) {
        SymExpression velocity, acceleration;
        if (motion->GetVelocityAndAcceleration(velocity, acceleration))
            value = valueIndex_ == 1 ? velocity : valueIndex_ == 2 ? acceleration : SymExpression();
        return;
    }
    // An equation constraint opens with the equation its label shows,
    // "... = 0" included.
    if (auto* equation = dynamic_cast<vxEquationConstraint*>(&item)) {
        value = equation->GetDisplayedEquation().GetLatestValue().GetExpression(form);
        return;
    }
    if (item.IsConstraint() || item.GetResultCount() > 0) {
        vxResult result;
        item.GetResult(result);
        value = result.GetLatestValue().GetExpression(form);
    }
}

void ItemMUIObjectVisitor::Visit(vxItem& item, const vxItemWeak&)
{
    if (const auto* annotation = dynamic_cast<const vxAnnotation*>(&item))
        layout = annotation->GetAnnotationObject();
}

// ---- the base --------------------------------------------------------------------------------

void vxDrawView::EditMode::CursorToggle::Notify()
{
    caretVisible = !caretVisible;
    if (mode != nullptr)
        mode->RefreshCanvas();
}

vxDrawView::EditMode::EditMode(vxDrawView* v, std::shared_ptr<vxEditRequest> r, bool keep)
    : view(v), request(std::move(r)), keepChanges(keep)
{
    if (request)
        boxRect = request->bounds;
    if (view != nullptr) {
        if (vxViewTransform* transform = view->GetTransform()) {
            const wxPoint centre(boxRect.x + boxRect.width / 2, boxRect.y + boxRect.height / 2);
            anchor = transform->DeviceToWorld(centre);
        }
        view->FocusCanvas();
    }
}

vxDrawView::EditMode::~EditMode()
{
    if (caretTimer)
        caretTimer->Stop();
    caretTimer.reset();
    editBox.reset();
    // Records, rolls back or just closes the edit's step; then the caller's
    // step, when this was its last holder, records both as one entry.
    undoScope.reset();
    callerUpdates.reset();
    callerStep.reset();
}

vxDoc* vxDrawView::EditMode::GetDoc() const { return view != nullptr ? view->GetDoc() : nullptr; }

vxItemShared vxDrawView::EditMode::GetItem() const { return request ? request->item.lock() : vxItemShared(); }

MUIEditor* vxDrawView::EditMode::GetEditor() const { return editBox ? editBox->GetEditor() : nullptr; }

bool vxDrawView::EditMode::IsCaretVisible() const { return !caretTimer || caretTimer->caretVisible; }

void vxDrawView::EditMode::RefreshCanvas()
{
    if (view != nullptr && view->GetCanvas() != nullptr)
        view->GetCanvas()->Refresh(false);
}

const wxCursor& vxDrawView::EditMode::GetCursor() { return CursorTable::Instance().Get(kEditCursor); }

void vxDrawView::EditMode::OpenUndoStep(const wxString& label)
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr)
        return;
    undoScope.reset();
    undoScope = std::make_unique<vxDocUndo>(doc, wxGetTranslation(label));
}

void vxDrawView::EditMode::HoldCallerStep(std::shared_ptr<vxDocUndo> step,
                                          std::shared_ptr<vxDocSuspendUpdates> updates)
{
    callerStep = std::move(step);
    callerUpdates = std::move(updates);
}

void vxDrawView::EditMode::MarkCommitted()
{
    if (undoScope)
        undoScope->Commit();
}

void vxDrawView::EditMode::QueueAction(const EditAction& action)
{
    pendingActions.push_back(action);
    RefreshCanvas();
}

void vxDrawView::EditMode::CommitAndEnd()
{
    if (!committed) {
        committed = Commit(true);
        if (!committed)
            return;
    }
    if (view != nullptr) {
        view->PopMode();
        RefreshCanvas();
    }
}

void vxDrawView::EditMode::CancelEdit()
{
    if (undoScope) {
        undoScope->MarkForRollback();
        cancelled = true;
    }
    if (view != nullptr) {
        view->PopMode();
        RefreshCanvas();
    }
}

void vxDrawView::EditMode::Cancel()
{
    CancelEdit();
    cancelled = true;
}

bool vxDrawView::EditMode::Commit(bool) { return true; }

bool vxDrawView::EditMode::CanCommit() const { return GetDoc() != nullptr && GetEditor() != nullptr && request; }

bool vxDrawView::EditMode::FinishCommit(bool finished, bool report)
{
    if (!finished && report)
        finished = !ConfirmInputError();
    // An edit that finishes a command records the command whatever happened.
    if (keepChanges)
        MarkCommitted();
    return finished;
}

bool vxDrawView::EditMode::ConfirmInputError()
{
    wxWindow* parent = view != nullptr ? view->GetCanvas() : nullptr;
    wxMessageDialog box(parent, wxGetTranslation("There was a syntax error with your input."),
                        wxGetTranslation("Input Error"), wxOK | wxCANCEL | wxICON_ERROR);
    return box.ShowModal() == wxID_OK;
}

void vxDrawView::EditMode::CreateEditBox(ktMath2D& display, int x, int y, const MathDrawStyle& style)
{
    editBox = std::make_unique<ktMathBox>();
    if (value.IsEmpty())
        editBox->BuildFromLayout(&display, MUIStringHandleEmpty(), wxPoint(x, y), 0, style);
    else
        editBox->BuildFromExpression(&display, value, wxPoint(x, y), 0, style);
}

void vxDrawView::EditMode::ApplyEditAction(MUIEditor& editor, const EditAction& a)
{
    switch (a.kind) {
    case 1: editor.MoveCaret(MUIDirection::Left); break;
    case 2: editor.MoveCaret(MUIDirection::Right); break;
    case 3: editor.MoveCaret(MUIDirection::Up); break;
    case 4: editor.MoveCaret(MUIDirection::Down); break;
    case 5: editor.ClickAt(a.first, a.second); break;
    case 6: editor.Delete(MUIDirection::Left); break;
    case 7: editor.Delete(MUIDirection::Right); break;
    case 8: editor.DeleteSelection(); break;
    case 9: {
        const char16_t c = static_cast<char16_t>(a.first & 0xFF);
        editor.InsertText(std::u16string_view(&c, 1));
        break;
    }
    case 10: {
        const char16_t c = static_cast<char16_t>(a.first);
        editor.InsertText(std::u16string_view(&c, 1));
        break;
    }
    case 11: editor.InsertText(a.text); break;
    case 12: {
        const SymExpression shown = ValueForDisplay(a.value);
        if (const SymExpressionObject* object = shown.GetObject())
            editor.InsertObject(object->CreateLayout(ClipboardLayoutOptions()));
        break;
    }
    case 13:
        if (!a.layout.IsNull())
            editor.InsertObject(a.layout);
        break;
    case 14: editor.InsertAbs(); break;
    case 15: editor.InsertFraction(); break;
    case 16: editor.InsertText(u"\u00B7"); break;
    case 17: editor.InsertParentheses(); break;
    case 18: editor.InsertPiecewise(); break;
    case 19: editor.InsertSquareRoot(); break;
    case 20: editor.InsertSubscript(); break;
    case 21: editor.InsertSuperscript(a.first != 0); break;
    case 22: editor.ExtendSelection(MUIDirection::Left); break;
    case 23: editor.ExtendSelection(MUIDirection::Right); break;
    case 24: editor.ExtendSelection(MUIDirection::Up); break;
    case 25: editor.ExtendSelection(MUIDirection::Down); break;
    case 26: editor.DragTo(a.first, a.second); break;
    case 27:
    case 28: {
        // To the start or the end of the content: along the row until the
        // caret stands still (a cap for any tree).
        const std::int32_t direction = a.kind == 27 ? MUIDirection::Left : MUIDirection::Right;
        for (int step = 0; step < kMaxCaretSteps; ++step) {
            const MUICursor before = editor.GetCaret();
            editor.MoveCaret(direction);
            if (editor.GetCaret() == before)
                break;
        }
        break;
    }
    default: break;
    }
}

bool vxDrawView::EditMode::LayoutBox(ktDC& dc, vxViewTransform& transform, bool measureOnly)
{
    const vxItemShared item = GetItem();
    if (!item || dc.GetDC() == nullptr) {
        if (!measureOnly && view != nullptr)
            view->FocusCanvas();
        return false;
    }
    MathDrawStyle style;
    FillMathDrawStyle(style, *item, &transform);
    ktMath2D display(&dc, style);
    const wxPoint centre = transform.WorldToDevice(anchor);
    if (!editBox) {
        CreateEditBox(display, centre.x, centre.y, style);
        // The caret starts at the end, so that a typed first key adds to
        // the content before the whole of it is selected.
        if (MUIEditor* editor = GetEditor()) {
            editBox->MakeCurrent(&display);
            const wxRect rect = editBox->GetRect();
            editor->Layout(rect.x, rect.y);
            editor->ClickAt(rect.x + rect.width - 1, rect.y + rect.height - 1);
        }
        selectAllPending = true;
    }
    editBox->Place(editBox->GetRect().GetSize(), centre, 0);
    MUIEditor* editor = GetEditor();
    if (!measureOnly && editor != nullptr) {
        editBox->MakeCurrent(&display);
        wxRect rect = editBox->GetRect();
        editor->Layout(rect.x, rect.y);
        if (!pendingActions.empty()) {
            const std::vector<EditAction> actions = std::move(pendingActions);
            pendingActions.clear();
            for (const EditAction& action : actions)
                ApplyEditAction(*editor, action);
            // The content's size changed: centred on the anchor again.
            editBox->Place(editBox->GetRect().GetSize(), centre, 0);
            rect = editBox->GetRect();
            editor->Layout(rect.x, rect.y);
            editor->UpdateCaretGeometry();
            editor->UpdateSelectionGeometry();
            if (view != nullptr)
                view->FocusCanvas();
        }
    }
    wxRect bounds = editBox->GetRect();
    bounds.width += 2 * dc.GetCharWidth();
    if (extraLine)
        bounds.height += dc.GetCharHeight();
    boxRect = bounds.Inflate(2, 2);
    if (!measureOnly) {
        wxDC* raw = dc.GetDC();
        const wxPen pen = raw->GetPen();
        const wxBrush brush = raw->GetBrush();
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawDeviceRectangle(boxRect, true);
        dc.SetPen(pen);
        dc.SetBrush(brush);
        display.caretShown = IsCaretVisible();
        dc.DrawMathBox(display, *editBox, style);
        if (editor != nullptr && selectAllPending) {
            if (!caretTimer) {
                caretTimer = std::make_unique<CursorToggle>(this);
                caretTimer->Start(kCaretPeriodMs);
            }
            const wxRect rect = editBox->GetRect();
            editor->ClickAt(rect.x + rect.width - 1, rect.y + rect.height - 1);
            editor->DragTo(rect.x, rect.y);
            selectAllPending = false;
            // Drawn once more so that the selection shows from the start.
            dc.DrawMathBox(display, *editBox, style);
        }
        if (view != nullptr)
            view->FocusCanvas();
    }
    return true;
}

// ---- input --------------------------------------------------------------------------------------

void vxDrawView::EditMode::OnChar(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    const bool shift = event.ShiftDown();
    // Alt and Ctrl keys are the menus' and the commands': Alt+E opens the
    // Edit menu over the open box rather than typing an "e" into it.
    if (event.AltDown() || event.ControlDown()) {
        event.Skip();
        return;
    }
    EditAction action;
    switch (code) {
    case WXK_BACK: action.kind = 6; break;
    case WXK_RETURN:
        if (enterGuard) {
            event.Skip();
            return;
        }
        enterGuard = true;
        CommitAndEnd();
        enterGuard = false;
        return;
    case WXK_DELETE: action.kind = 7; break;
    case WXK_LEFT: action.kind = shift ? 22 : 1; break;
    case WXK_UP: action.kind = shift ? 24 : 3; break;
    case WXK_RIGHT: action.kind = shift ? 23 : 2; break;
    case WXK_DOWN: action.kind = shift ? 25 : 4; break;
    case WXK_HOME:
    case WXK_NUMPAD_HOME: action.kind = 27; break;
    case WXK_END:
    case WXK_NUMPAD_END: action.kind = 28; break;
    default:
        if (code >= 1 && code <= 127) {
            action.kind = 9;
            action.first = code;
        } else if (code == 0 && event.GetUnicodeKey() != 0) {
            action.kind = 10;
            action.first = static_cast<int>(event.GetUnicodeKey());
        } else {
            event.Skip();
            return;
        }
    }
    QueueAction(action);
}

bool vxDrawView::EditMode::SelectAll()
{
    if (GetEditor() == nullptr)
        return false;
    selectAllPending = true;
    RefreshCanvas();
    return true;
}

void vxDrawView::EditMode::OnMouse(wxMouseEvent& event)
{
    const wxPoint at = event.GetPosition();
    if (event.LeftDown()) {
        if (!boxRect.Contains(at)) {
            CommitAndEnd();
            return;
        }
        EditAction action;
        action.kind = event.ShiftDown() ? 26 : 5;
        action.first = at.x;
        action.second = at.y;
        QueueAction(action);
        return;
    }
    if (event.RightDown()) {
        vxCanvas* canvas = view != nullptr ? view->GetCanvas() : nullptr;
        if (canvas == nullptr || wxXmlResource::Get() == nullptr)
            return;
        std::unique_ptr<wxMenu> menu(wxXmlResource::Get()->LoadMenu("CONTEXT_MENU_EDIT_MODE"));
        if (menu)
            canvas->PopupMenu(menu.get(), at);
        return;
    }
    if (event.Dragging()) {
        EditAction action;
        action.kind = 26;
        action.first = at.x;
        action.second = at.y;
        QueueAction(action);
    }
}

void vxDrawView::EditMode::OnCommand(wxCommandEvent& event)
{
    static const char* const kOperations[] = {"OPERATION_ABS",         "OPERATION_DIVIDE",    "OPERATION_MULTIPLY",
                                              "OPERATION_PARENTHESES", "OPERATION_PIECEWISE", "OPERATION_SQRT",
                                              "OPERATION_SUBSCRIPT",   "OPERATION_SUPERSCRIPT"};
    for (int i = 0; i < 8; ++i)
        if (event.GetId() == CommandId(kOperations[i])) {
            EditAction action;
            action.kind = 14 + i;
            if (action.kind == 21)
                action.first = ParenthesizeSuperscriptBase() ? 1 : 0;
            QueueAction(action);
            return;
        }
}

// ---- keeping the box in view ------------------------------------------------------------------

void vxDrawView::EditMode::Activate()
{
    if (view == nullptr || view->GetCanvas() == nullptr || view->GetTransform() == nullptr)
        return;
    vxViewTransform& transform = *view->GetTransform();
    wxClientDC client(view->GetCanvas());
    ktDC dc(&client);
    if (!MeasureBox(dc, transform))
        return;
    const wxSize size = view->GetCanvas()->GetClientSize();
    const wxRect canvas(0, 0, size.x, size.y);
    if (!canvas.Contains(boxRect.GetTopLeft()) || !canvas.Contains(boxRect.GetBottomRight())) {
        savedOrigin = transform.GetOriginPosition();
        transform.CentreOn(anchor);
        viewMoved = true;
        RefreshCanvas();
    }
}

void vxDrawView::EditMode::Deactivate()
{
    if (!cancelled && !committed) {
        Commit(false);
        committed = true;
    }
    if (viewMoved && view != nullptr && view->GetTransform() != nullptr) {
        view->GetTransform()->SetOriginPosition(savedOrigin);
        viewMoved = false;
        RefreshCanvas();
    }
}

// ---- the clipboard ------------------------------------------------------------------------------

bool vxDrawView::EditMode::CopyContent()
{
    MUIEditor* editor = GetEditor();
    if (editor == nullptr)
        return true;
    std::unique_ptr<wxDataObjectSimple> symbolic, text, metafile, bitmap;
    SymExpression selected;
    if (editor->SelectionToExpression(selected) && !selected.IsEmpty()) {
        symbolic.reset(MakeSymExpressionDataObject(selected));
        metafile.reset(MakeExpressionMetafileDataObject(selected));
        // Programs here rarely read the metafile: the bitmap too.
        bitmap.reset(MakeExpressionBitmapDataObject(selected));
    }
    std::u16string mathml;
    if (editor->SelectionToMathML(mathml, ClipboardLayoutOptions()) && !mathml.empty())
        text.reset(MakeTextDataObject(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + mathml));
    if (!symbolic && !text && !metafile && !bitmap)
        return true;
    if (!wxTheClipboard->Open())
        return true;
    auto composite = std::make_unique<wxDataObjectComposite>();
    bool first = true;
    for (std::unique_ptr<wxDataObjectSimple>* part : {&symbolic, &text, &metafile, &bitmap})
        if (*part) {
            composite->Add(part->release(), first);
            first = false;
        }
    wxTheClipboard->SetData(composite.release());
    wxTheClipboard->Close();
    return true;
}

namespace {

// Reads the clipboard's value; empty when it has none or its bytes do not read.
SymExpression ClipboardValue()
{
    if (!wxTheClipboard->IsSupported(MakeSymExpressionDataFormat()))
        return SymExpression();
    wxCustomDataObject data(MakeSymExpressionDataFormat());
    if (!wxTheClipboard->GetData(data))
        return SymExpression();
    return ReadSymExpressionDataObject(data);
}

std::u16string ClipboardText()
{
    if (!wxTheClipboard->IsSupported(wxDF_UNICODETEXT))
        return {};
    wxTextDataObject data;
    return wxTheClipboard->GetData(data) ? ToU16String(data.GetText()) : std::u16string();
}

bool LooksLikeMathML(const std::u16string& text)
{
    const std::size_t open = text.find(u"<math");
    return open != std::u16string::npos && text.find(u'>', open) != std::u16string::npos;
}

}  // namespace

bool vxDrawView::EditMode::PasteContent()
{
    if (GetEditor() == nullptr || !wxTheClipboard->Open())
        return true;
    EditAction action;
    const SymExpression pasted = ClipboardValue();
    if (!pasted.IsEmpty()) {
        action.kind = 12;
        action.value = pasted;
    } else {
        const std::u16string text = ClipboardText();
        bool refused = false;
        if (LooksLikeMathML(text)) {
            // Both readers are the hardened ones, with their size and depth
            // caps: text from another program may be anything. MathML they
            // refuse (not well-formed, too big, nested too deep) inserts
            // nothing rather than its markup.
            SymExpression content;
            MUIObjectHandle presentation;
            if (ParseContentMathML(content, text, false) && !content.IsEmpty()) {
                action.kind = 12;
                action.value = content;
            } else if (!ParsePresentationMathML(presentation, text)) {
                refused = true;
            } else if (!presentation.IsNull() && !presentation->ToLinearText().empty()) {
                action.kind = 13;
                action.layout = presentation;
            }
        }
        if (action.kind == 0 && !refused && !text.empty()) {
            action.kind = 11;
            action.text = text;
        }
    }
    wxTheClipboard->Close();
    if (action.kind != 0)
        QueueAction(action);
    return true;
}

// ---- the label edit ----------------------------------------------------------------------------

vxDrawView::EditLabelMode::EditLabelMode(vxDrawView* v, std::shared_ptr<vxEditRequest> r, bool keep)
    : EditMode(v, std::move(r), keep)
{
    if (const auto* label = dynamic_cast<const vxLabel*>(GetItem().get()))
        value = SymExpression(SymScalar::ConstructVariableText(ToU16String(label->GetLabelText()), SCReal(0.0)));
    extraLine = false;
    OpenUndoStep("Edit Label");
}

void vxDrawView::EditLabelMode::ApplyEditAction(MUIEditor& editor, const EditAction& action)
{
    const int k = action.kind;
    // One line of text: no vertical moves, no structures, no values.
    if (k == 1 || k == 2 || (k >= 5 && k <= 11) || k == 22 || k == 23 || k == 26)
        EditMode::ApplyEditAction(editor, action);
}

bool vxDrawView::EditLabelMode::Commit(bool report)
{
    vxDoc* doc = GetDoc();
    MUIEditor* editor = GetEditor();
    if (!CanCommit())
        return false;
    if (doc->SetItemText(request->item, editor->GetRoot()->ToLinearText(), true)) {
        MarkCommitted();
        return true;
    }
    return report && !ConfirmInputError();
}

bool vxDrawView::EditLabelMode::Delete(wxCommandEvent&)
{
    QueueAction(EditAction{7});
    return true;
}

bool vxDrawView::EditLabelMode::Copy(wxCommandEvent&)
{
    MUIEditor* editor = GetEditor();
    SymExpression selected;
    if (editor == nullptr || !editor->SelectionToExpression(selected) || selected.IsEmpty())
        return true;
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(MakeTextDataObject(selected.ToText(kLinearTextOptions)));
        wxTheClipboard->Close();
    }
    return true;
}

bool vxDrawView::EditLabelMode::Cut(wxCommandEvent& event)
{
    Copy(event);
    QueueAction(EditAction{8});
    return true;
}

bool vxDrawView::EditLabelMode::Paste(wxCommandEvent&)
{
    if (GetEditor() == nullptr || !wxTheClipboard->Open())
        return true;
    EditAction action{11};
    const SymExpression pasted = ClipboardValue();
    action.text = !pasted.IsEmpty() ? pasted.ToText(kLinearTextOptions) : ClipboardText();
    wxTheClipboard->Close();
    if (!action.text.empty())
        QueueAction(action);
    return true;
}

// ---- the value edits -----------------------------------------------------------------------------

vxDrawView::EditSymbolicMode::EditSymbolicMode(vxDrawView* v, std::shared_ptr<vxEditRequest> r, bool keep)
    : EditMode(v, std::move(r), keep)
{
    document = GetDoc();
    if (document != nullptr)
        document->HoldDeferredUpdate();
    if (const vxItemShared item = GetItem()) {
        ItemValueVisitor visitor(request->valueIndex);
        item->Accept(visitor, request->item);
        value = visitor.value;
    }
    OpenUndoStep("Edit Symbolic Value");
}

vxDrawView::EditSymbolicMode::~EditSymbolicMode()
{
    // Variable changes made meanwhile are processed now, before the step
    // closes.
    if (document != nullptr)
        document->ReleaseDeferredUpdate();
}

const wxCursor& vxDrawView::EditSymbolicMode::GetCursor() { return CursorTable::Instance().Get(kEditSymbolicCursor); }

bool vxDrawView::EditSymbolicMode::Delete(wxCommandEvent&)
{
    QueueAction(EditAction{7});
    return true;
}

bool vxDrawView::EditSymbolicMode::Cut(wxCommandEvent&)
{
    CopyContent();
    QueueAction(EditAction{8});
    return true;
}

bool vxDrawView::EditSymbolicMode::Commit(bool report)
{
    vxDoc* doc = GetDoc();
    MUIEditor* editor = GetEditor();
    if (!CanCommit())
        return false;
    bool finished = false;
    bool imageReported = false;
    SymExpression parsed;
    if (!ParseMUIToSymExpression(editor->GetRoot(), parsed, true, request->acceptsPair)) {
        if (report)
            finished = !ConfirmInputError();
        imageReported = true;
    } else {
        // A name the figure already has is its variable with the value it
        // holds: Enter on a new mass "m" keeps m = 1, not a fresh m at 0.
        SymVariableArray figure;
        doc->GetEngineVariables(figure);
        if (SymExpressionObject* object = parsed.GetObject())
            for (std::int32_t i = 0; i < figure.GetCount(); ++i)
                object->UseVariableInstance(figure.GetElement(i));
        vxValue entered = vxValue::ConstructExpression(parsed, GetDefaultAngleMode());
        if (request->isAngle)
            entered.SetIsAngle(true);
        if (vxItemImage* image = view != nullptr ? view->GetItemImage(request->item) : nullptr) {
            const int answer = image->ValidateValue(doc, request->item, entered, report);
            if (answer == 0) {
                if (entered.HasExpression() && doc->SetItemValue(request->item, entered, request->valueIndex, true)) {
                    MarkCommitted();
                    finished = true;
                }
            } else {
                imageReported = true;
                finished = answer == 2;
            }
        }
    }
    return FinishCommit(finished, report && !imageReported);
}

vxDrawView::EditAnnotationMode::EditAnnotationMode(vxDrawView* v, std::shared_ptr<vxEditRequest> r, bool keep)
    : EditSymbolicMode(v, std::move(r), keep)
{
    if (const vxItemShared item = GetItem()) {
        ItemMUIObjectVisitor visitor;
        item->Accept(visitor, request->item);
        layout = visitor.layout;
    }
    OpenUndoStep("Edit Annotation Value");
}

void vxDrawView::EditAnnotationMode::CreateEditBox(ktMath2D& display, int x, int y, const MathDrawStyle& style)
{
    editBox = std::make_unique<ktMathBox>();
    // The editor changes its tree in place: it works on a copy, so that the
    // annotation shows its own text until the edit is applied.
    const MUIObjectHandle tree = layout.IsNull() ? MUIStringHandleEmpty() : CopyLayout(layout);
    editBox->BuildFromLayout(&display, tree, wxPoint(x, y), 0, style);
}

bool vxDrawView::EditAnnotationMode::Commit(bool)
{
    vxDoc* doc = GetDoc();
    MUIEditor* editor = GetEditor();
    if (doc == nullptr || editor == nullptr || !request || editor->GetRoot()->ToLinearText().empty())
        return false;
    doc->SetItemAnnotation(request->item, editor->GetRoot(), true);
    MarkCommitted();
    return true;
}

vxDrawView::EditExpressionMode::EditExpressionMode(vxDrawView* v, std::shared_ptr<vxEditRequest> r, bool keep)
    : EditAnnotationMode(v, std::move(r), keep)
{
    OpenUndoStep("Edit Expression");
}

void vxDrawView::EditExpressionMode::CreateEditBox(ktMath2D& display, int x, int y, const MathDrawStyle& style)
{
    EditMode::CreateEditBox(display, x, y, style);
}

bool vxDrawView::EditExpressionMode::Commit(bool report)
{
    vxDoc* doc = GetDoc();
    MUIEditor* editor = GetEditor();
    if (!CanCommit())
        return false;
    bool finished = false;
    SymExpression parsed;
    if (ParseMUIToSymExpression(editor->GetRoot(), parsed, false, false)) {
        const vxValue entered = vxValue::ConstructExpression(parsed, GetDefaultAngleMode());
        if (entered.HasExpression() && doc->SetItemValue(request->item, entered, -1, true) &&
            doc->SetItemAnnotation(request->item, editor->GetRoot(), true)) {
            doc->UpdateSymbolicResultOfItem(request->item, false);
            doc->UpdateExpressionsInDependencyOrder(true);
            doc->Modify(true);
            MarkCommitted();
            finished = true;
        }
    }
    return FinishCommit(finished, report);
}

vxDrawView::EditOutputNameMode::EditOutputNameMode(vxDrawView* v, std::shared_ptr<vxEditRequest> r, bool keep)
    : EditAnnotationMode(v, std::move(r), keep)
{
    SCName name;
    if (const auto* result = dynamic_cast<const vxItemSymbolicResult*>(GetItem().get()))
        name = result->GetOutputName();
    layout = name.CreateLayout();
    value = SymExpression();
    if (!layout.IsNull() && !ParseMUIToSymExpression(layout, value, false, false))
        value = SymExpression();
    OpenUndoStep("Edit Output Name");
}

void vxDrawView::EditOutputNameMode::CreateEditBox(ktMath2D& display, int x, int y, const MathDrawStyle& style)
{
    EditMode::CreateEditBox(display, x, y, style);
}

void vxDrawView::EditOutputNameMode::ApplyEditAction(MUIEditor& editor, const EditAction& action)
{
    const int k = action.kind;
    if ((k >= 12 && k <= 19) || k == 21)
        return;
    if (k == 9 || k == 10 || k == 11) {
        std::u16string text;
        if (k == 9) {
            const unsigned char byte = static_cast<unsigned char>(action.first & 0xFF);
            text = byte < 0x80 ? std::u16string(1, static_cast<char16_t>(byte))
                               : ToU16String(wxString(reinterpret_cast<const char*>(&byte), wxConvLibc, 1));
        } else if (k == 10) {
            text = std::u16string(1, static_cast<char16_t>(action.first));
        } else {
            text = action.text;
        }
        if (!IsOutputNameText(text))
            return;
    }
    EditMode::ApplyEditAction(editor, action);
}

bool vxDrawView::EditOutputNameMode::Commit(bool report)
{
    vxDoc* doc = GetDoc();
    MUIEditor* editor = GetEditor();
    if (!CanCommit())
        return false;
    bool finished = false;
    SymExpression parsed;
    if (ParseMUIToSymExpression(editor->GetRoot(), parsed, false, false)) {
        const std::u16string name = parsed.ToText(kLinearTextOptions);
        if (IsOutputNameText(name)) {
            if (doc->SetOutputName(request->item, name, request->valueIndex, false)) {
                if (view != nullptr)
                    view->ShowItemResultsInOutput(request->item);
                doc->Modify(true);
                MarkCommitted();
            }
            finished = true;
        }
    }
    return FinishCommit(finished, report);
}

vxDrawView::ModeShared MakeEditMode(vxDrawView* view, const std::shared_ptr<vxEditRequest>& request,
                                    bool keepChanges)
{
    if (!request)
        return nullptr;
    switch (request->GetKind()) {
    case 2: return std::make_shared<vxDrawView::EditSymbolicMode>(view, request, keepChanges);
    case 3: return std::make_shared<vxDrawView::EditLabelMode>(view, request, keepChanges);
    case 4: return std::make_shared<vxDrawView::EditExpressionMode>(view, request, keepChanges);
    case 5: return std::make_shared<vxDrawView::EditAnnotationMode>(view, request, keepChanges);
    case 6: return std::make_shared<vxDrawView::EditOutputNameMode>(view, request, keepChanges);
    default: return nullptr;
    }
}

#pragma once

// The in-place edits of a value, a label, an annotation, an expression or an
// output name: a white box over the figure where the value shows, holding
// the typeset content and its editor. Input only queues edit actions; the
// next draw applies them to the content as laid out at the current zoom.
// Enter or a click outside applies the content as one undo step; Esc or the
// undo command puts the figure back as it was. Leaving the edit any other
// way applies valid content silently. GUI thread only.

#include <memory>
#include <string>
#include <vector>

#include <wx/timer.h>

#include "drawing/images/vxItemImage.h"
#include "drawing/math/ktMath2D.h"
#include "numeric/s_vector.h"
#include "symbolic/layout/MUIObject.h"
#include "symbolic/nodes/SymExpression.h"
#include "view/modes/vxDrawViewMode.h"

class MUIEditor;
class vxDocSuspendUpdates;
class vxDocUndo;

// One queued edit action (kinds 1 to 26: caret moves, clicks, deletions,
// insertions of characters, texts, values, layouts and structures, and the
// selection extensions).
struct EditAction {
    int kind = 0;
    // A character code, an x coordinate or a flag.
    int first = 0;
    // A y coordinate.
    int second = 0;
    std::u16string text;
    SymExpression value;
    MUIObjectHandle layout;
};

// The value an in-place edit of the item starts from (empty for kinds that
// have none), in the default angle mode's form.
class ItemValueVisitor : public vxItemVisitor {
public:
    explicit ItemValueVisitor(int valueIndex) : valueIndex_(valueIndex) {}
    using vxItemVisitor::Visit;
    void Visit(vxItem& item, const vxItemWeak& self) override;
    SymExpression value;

private:
    int valueIndex_;
};

// The layout of an annotation or expression item (empty for other kinds).
class ItemMUIObjectVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    void Visit(vxItem& item, const vxItemWeak& self) override;
    MUIObjectHandle layout;
};

class vxDrawView::EditMode : public vxDrawView::Mode {
public:
    class CursorToggle;

    EditMode(vxDrawView* view, std::shared_ptr<vxEditRequest> request, bool keepChanges);
    ~EditMode() override;

    void OnAbortEvent(wxCommandEvent&) override { CancelEdit(); }
    void OnChar(wxKeyEvent& event) override;
    // The whole content, as when the box opened.
    bool SelectAll() override;
    void OnMouse(wxMouseEvent& event) override;
    void OnCommand(wxCommandEvent& event) override;
    void DrawOverlay(ktDC& dc, vxViewTransform& transform) override { LayoutBox(dc, transform, false); }
    const wxCursor& GetCursor() override;
    void Activate() override;
    void Deactivate() override;
    void Cancel() override;

    virtual void CreateEditBox(ktMath2D& display, int x, int y, const MathDrawStyle& style);
    virtual void ApplyEditAction(MUIEditor& editor, const EditAction& action);
    // True when the edit may end.
    virtual bool Commit(bool report);
    // True when the user chose to go on editing.
    virtual bool ConfirmInputError();
    virtual bool ParenthesizeSuperscriptBase() { return true; }

    void QueueAction(const EditAction& action);
    void CommitAndEnd();
    void CancelEdit();
    void OpenUndoStep(const wxString& label);
    void MarkCommitted();
    // Keeps the step (and update hold) of the command that started the edit
    // open until the edit's own step has closed inside it, so that the
    // command and the edited value become one entry.
    void HoldCallerStep(std::shared_ptr<vxDocUndo> step, std::shared_ptr<vxDocSuspendUpdates> updates);
    bool LayoutBox(ktDC& dc, vxViewTransform& transform, bool measureOnly);
    bool MeasureBox(ktDC& dc, vxViewTransform& transform) { return LayoutBox(dc, transform, true); }
    MUIEditor* GetEditor() const;
    vxItemShared GetItem() const;
    vxDoc* GetDoc() const;

    // What the box shows, for the clipboard: the selection's expression,
    // the plain text of the content.
    wxRect GetBoxRect() const { return boxRect; }
    bool IsCaretVisible() const;
    CursorToggle* GetCaretTimer() const { return caretTimer.get(); }
    bool IsCommitted() const { return committed; }

protected:
    // Whether there are a document, content and an item to commit to.
    bool CanCommit() const;
    // The shared copy and paste of the value modes.
    bool CopyContent();
    bool PasteContent();
    void RefreshCanvas();
    // The input-error question when unfinished and asked to report, and
    // the record of an edit that finishes a command.
    bool FinishCommit(bool finished, bool report);

    vxDrawView* view;
    std::unique_ptr<ktMathBox> editBox;
    std::shared_ptr<vxEditRequest> request;
    wxRect boxRect;
    s_point anchor;
    bool extraLine = true;
    std::unique_ptr<CursorToggle> caretTimer;
    bool committed = false;
    bool cancelled = false;
    bool keepChanges = false;
    bool selectAllPending = false;
    bool viewMoved = false;
    s_point savedOrigin;
    SymExpression value;
    // Declared before the edit's own step: they close after it.
    std::shared_ptr<vxDocUndo> callerStep;
    std::shared_ptr<vxDocSuspendUpdates> callerUpdates;
    std::unique_ptr<vxDocUndo> undoScope;
    std::vector<EditAction> pendingActions;
};

// The caret's blink: every 500 ms the caret shows or hides.
class vxDrawView::EditMode::CursorToggle : public wxTimer {
public:
    explicit CursorToggle(EditMode* m) : mode(m) {}
    void Notify() override;
    EditMode* mode;
    bool caretVisible = true;
};

class vxDrawView::EditLabelMode : public vxDrawView::EditMode {
public:
    EditLabelMode(vxDrawView* view, std::shared_ptr<vxEditRequest> request, bool keepChanges);
    int GetKind() override { return 16; }
    void ApplyEditAction(MUIEditor& editor, const EditAction& action) override;
    bool Commit(bool report) override;
    bool Delete(wxCommandEvent&) override;
    bool Copy(wxCommandEvent&) override;
    bool Cut(wxCommandEvent&) override;
    bool Paste(wxCommandEvent&) override;
};

class vxDrawView::EditSymbolicMode : public vxDrawView::EditMode {
public:
    EditSymbolicMode(vxDrawView* view, std::shared_ptr<vxEditRequest> request, bool keepChanges);
    ~EditSymbolicMode() override;
    int GetKind() override { return 18; }
    const wxCursor& GetCursor() override;
    bool Commit(bool report) override;
    bool Delete(wxCommandEvent&) override;
    bool Copy(wxCommandEvent&) override { return CopyContent(); }
    bool Cut(wxCommandEvent&) override;
    bool Paste(wxCommandEvent&) override { return PasteContent(); }

protected:
    // Held while the box is open: variable changes wait for the edit's end.
    vxDoc* document = nullptr;
};

class vxDrawView::EditAnnotationMode : public vxDrawView::EditSymbolicMode {
public:
    EditAnnotationMode(vxDrawView* view, std::shared_ptr<vxEditRequest> request, bool keepChanges);
    int GetKind() override { return 19; }
    void CreateEditBox(ktMath2D& display, int x, int y, const MathDrawStyle& style) override;
    bool Commit(bool report) override;
    bool ParenthesizeSuperscriptBase() override { return false; }

protected:
    MUIObjectHandle layout;
};

class vxDrawView::EditExpressionMode : public vxDrawView::EditAnnotationMode {
public:
    EditExpressionMode(vxDrawView* view, std::shared_ptr<vxEditRequest> request, bool keepChanges);
    int GetKind() override { return 15; }
    void CreateEditBox(ktMath2D& display, int x, int y, const MathDrawStyle& style) override;
    bool Commit(bool report) override;
    bool ParenthesizeSuperscriptBase() override { return true; }
};

class vxDrawView::EditOutputNameMode : public vxDrawView::EditAnnotationMode {
public:
    EditOutputNameMode(vxDrawView* view, std::shared_ptr<vxEditRequest> request, bool keepChanges);
    int GetKind() override { return 38; }
    void CreateEditBox(ktMath2D& display, int x, int y, const MathDrawStyle& style) override;
    void ApplyEditAction(MUIEditor& editor, const EditAction& action) override;
    bool Commit(bool report) override;
    bool ParenthesizeSuperscriptBase() override { return true; }
};

// Whether a text may stand in an output name: letters, digits, "_", "[" and
// "]" only (and not empty).
bool IsOutputNameText(const std::u16string& text);

// The edit mode of the request's kind (2 to 6); null for another kind.
vxDrawView::ModeShared MakeEditMode(vxDrawView* view, const std::shared_ptr<vxEditRequest>& request,
                                    bool keepChanges);

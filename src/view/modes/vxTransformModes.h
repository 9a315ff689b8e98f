#pragma once

// The four transform tools: a transformed copy of the items selected when
// the tool was chosen, by reflection in a line, rotation or dilation about a
// point, or translation by a vector. The parameter is clicked, or drawn on
// the spot with an embedded drawing mode (an infinite line, a point, a
// vector) that the transform mode feeds with its events and never pushes.
// Clicking an existing transform item adds the items to it instead.
//
// The whole interaction is one undo step under the transform's label, opened
// when the mode is made; the embedded mode's steps and the generator's nest
// in it. The step is recorded only when something was made (the transform,
// or the parameter the embedded mode drew before Esc); Esc before anything
// was made records nothing, and the undo command takes everything back.
// GUI thread only.

#include <memory>

#include "document/vxItem.h"
#include "view/modes/vxDrawLineModes.h"
#include "view/modes/vxDrawPointMode.h"
#include "view/modes/vxDrawViewMode.h"

class vxDocUndo;

class vxDrawView::TransformMode : public vxDrawView::Mode {
public:
    // Takes the document's selection as the items to transform and opens
    // the step (neither without a document).
    TransformMode(vxDrawView* owner, const wxString& label);
    ~TransformMode() override;

    void Cancel() override;
    void OnAbortEvent(wxCommandEvent& event) override;

    // The top-most item within 2 pixels of the event: an accepted parameter
    // makes the transform, an existing transform takes the items; empty
    // (nothing done) otherwise.
    virtual vxItemWeak PickParameter(wxMouseEvent& event);
    // The items within the 10-pixel square of the event highlighted under
    // the mask; the event's world point.
    virtual s_point HoverHighlight(wxMouseEvent& event, int mask);
    virtual bool AcceptsParameter(const vxItemShared& item) = 0;
    virtual void ApplyTransform(const vxItemWeak& parameter) = 0;

    // The embedded drawing mode made this item: the step keeps it.
    void NoteMade(const vxItemWeak& item);
    // The generator ran; whether it made the transform.
    void NoteGenerated(bool made) { changed = changed || made; }

    vxDrawView* view;
    vxItemWeakList items;
    std::shared_ptr<vxDocUndo> scope;
    // Something was made inside the step: it is committed when it closes.
    bool changed = false;

protected:
    // Reflection and translation: the generator of the copy of the items and
    // the parameter run, the mode gone.
    void RunAndEnd(ItemGenerator& generator);
    bool HasContext() const;
};

class vxDrawView::ReflectionMode : public vxDrawView::TransformMode {
public:
    explicit ReflectionMode(vxDrawView* owner);

    void OnMouse(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    int GetKind() override { return 28; }
    const wxCursor& GetCursor() override { return drawing ? *wxCROSS_CURSOR : *wxSTANDARD_CURSOR; }
    void DrawOverlay(ktDC& dc, vxViewTransform& transform) override { lineMode->DrawOverlay(dc, transform); }
    bool AcceptsParameter(const vxItemShared& item) override;
    void ApplyTransform(const vxItemWeak& parameter) override;

    std::shared_ptr<DrawLineInfiniteMode> lineMode;
    bool drawing = false;
};

class vxDrawView::RotationMode : public vxDrawView::TransformMode {
public:
    explicit RotationMode(vxDrawView* owner) : RotationMode(owner, "Add Rotation") {}

    void OnMouse(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    int GetKind() override { return 26; }
    const wxCursor& GetCursor() override { return *wxCROSS_CURSOR; }
    void DrawOverlay(ktDC& dc, vxViewTransform& transform) override { pointMode->DrawOverlay(dc, transform); }
    bool AcceptsParameter(const vxItemShared& item) override;
    void ApplyTransform(const vxItemWeak& parameter) override;
    virtual int GetPickMask() { return 130; }
    virtual void CreateTransform(const vxItemWeak& centre);

    std::shared_ptr<DrawPointMode> pointMode;

protected:
    RotationMode(vxDrawView* owner, const wxString& label);
};

class vxDrawView::DilationMode : public vxDrawView::RotationMode {
public:
    explicit DilationMode(vxDrawView* owner) : RotationMode(owner, "Add Dilation") {}

    wxString GetStatusText() override;
    int GetKind() override { return 27; }
    int GetPickMask() override { return 514; }
    void CreateTransform(const vxItemWeak& centre) override;
};

class vxDrawView::TranslationMode : public vxDrawView::TransformMode {
public:
    explicit TranslationMode(vxDrawView* owner);

    void OnMouse(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    int GetKind() override { return 29; }
    const wxCursor& GetCursor() override { return vectorMode->GetCursor(); }
    void DrawOverlay(ktDC& dc, vxViewTransform& transform) override { vectorMode->DrawOverlay(dc, transform); }
    bool AcceptsParameter(const vxItemShared& item) override;
    void ApplyTransform(const vxItemWeak& parameter) override;
    // The press and release go on to the vector being drawn.
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);

    std::shared_ptr<DrawVectorMode> vectorMode;
    bool drawing = false;
};

#pragma once

// The drawing window of a view: a panel in the view's page that owns the
// view's screen transform and the caches of rendered values and envelopes
// the screen drawing uses, paints itself through an automatically buffered
// paint DC and an anti-aliasing graphics DC, and hands every mouse, scroll,
// idle, key and character event to its view. It draws nothing of the figure
// itself: it prepares a drawing context and calls vxDrawView::DrawFigure.
//
// Ownership: the canvas is a child window of the page (the window tree
// deletes it); it owns its transform; the buffer sets are shared with the
// drawing contexts it makes. `view` is cleared by the view's close;
// `drawView` stays until the canvas is destroyed. GUI thread only.

#include <memory>

#include <wx/panel.h>

class ktDC;
class vxDrawView;
class vxEnvelopeBufferSet;
class vxItem;
class vxValueBufferSet;
class vxView;
class vxViewTransform;

class vxCanvas : public wxPanel {
public:
    vxCanvas(vxView* view, wxWindow* parent, const wxPoint& position, const wxSize& size, long style);
    ~vxCanvas() override;

    // The figure into any toolkit DC (the paint path, the picture exports).
    virtual void Draw(wxDC& dc, bool withValueBuffers, bool withEnvelopeBuffers);
    // A context on the toolkit DC with the caches asked for; nothing is
    // attached for a null DC.
    std::shared_ptr<ktDC> MakeDC(wxDC* dc, bool withValueBuffers, bool withEnvelopeBuffers);
    // The same for a DC held by shared reference, of which the context keeps a share.
    std::shared_ptr<ktDC> MakeSharedDC(const std::shared_ptr<wxDC>& dc, bool withValueBuffers,
                                       bool withEnvelopeBuffers);

    void DropEnvelopeBuffer(const std::shared_ptr<vxItem>& item);
    void ClearEnvelopeBuffers();
    // True when any picture was removed.
    bool DropDependentEnvelopeBuffers(const std::shared_ptr<vxItem>& item);

    // The first begin freezes the window, nested ones only count; the end
    // that brings the depth back to 0 thaws it.
    void BeginFreeze();
    void EndFreeze();
    int GetFreezeDepth() const { return freezeDepth; }

    vxViewTransform* GetTransform() const { return transform.get(); }
    const std::shared_ptr<vxValueBufferSet>& GetValueBuffers() const { return valueBuffers; }
    const std::shared_ptr<vxEnvelopeBufferSet>& GetEnvelopeBuffers() const { return envelopeBuffers; }
    vxView* GetView() const { return view; }
    vxDrawView* GetDrawView() const { return drawView; }
    void ClearView() { view = nullptr; }

    // The paint handler.
    void OnPaint(wxPaintEvent& event);
    // Clears to white and draws through the anti-aliasing DC.
    void PaintContents(wxDC& dc);

private:
    void OnSize(wxSizeEvent& event);
    // The mouse, scroll-window and idle events go through the view's own
    // event table; key and character events to its handlers directly.
    void Forward(wxEvent& event);
    void ForwardMouse(wxMouseEvent& event);
    void ForwardScroll(wxScrollWinEvent& event);
    void ForwardIdle(wxIdleEvent& event);
    void ForwardChar(wxKeyEvent& event);
    void ForwardKeyDown(wxKeyEvent& event);
    void ForwardKeyUp(wxKeyEvent& event);
    void ForwardContextMenu(wxContextMenuEvent& event);

    vxView* view;
    vxDrawView* drawView;
    std::unique_ptr<vxViewTransform> transform;
    std::shared_ptr<vxValueBufferSet> valueBuffers;
    std::shared_ptr<vxEnvelopeBufferSet> envelopeBuffers;
    int freezeDepth = 0;

    wxDECLARE_EVENT_TABLE();
};

// Keeps the canvas frozen for its lifetime (nothing for a null canvas).
class CanvasFreezeGuard {
public:
    explicit CanvasFreezeGuard(vxCanvas* canvas) : canvas_(canvas)
    {
        if (canvas_ != nullptr)
            canvas_->BeginFreeze();
    }
    ~CanvasFreezeGuard()
    {
        if (canvas_ != nullptr)
            canvas_->EndFreeze();
    }
    CanvasFreezeGuard(const CanvasFreezeGuard&) = delete;
    CanvasFreezeGuard& operator=(const CanvasFreezeGuard&) = delete;

private:
    vxCanvas* canvas_;
};

// The drawing window: painting through the buffered and anti-aliasing DCs,
// the drawing contexts it makes, its caches, freezing and the input it
// hands to its view.
#include "view/core/vxCanvas.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>

#include "drawing/dc/ktDC.h"
#include "drawing/math/vxImageBuffer.h"
#include "items/vxViewTransform.h"
#include "toolkit/wxGCDCEx.h"
#include "view/core/vxDrawView.h"

wxBEGIN_EVENT_TABLE(vxCanvas, wxPanel)
    EVT_MOUSE_EVENTS(vxCanvas::ForwardMouse)
    EVT_SCROLLWIN(vxCanvas::ForwardScroll)
    EVT_IDLE(vxCanvas::ForwardIdle)
    EVT_SIZE(vxCanvas::OnSize)
    EVT_CHAR(vxCanvas::ForwardChar)
    EVT_KEY_DOWN(vxCanvas::ForwardKeyDown)
    EVT_KEY_UP(vxCanvas::ForwardKeyUp)
    EVT_CONTEXT_MENU(vxCanvas::ForwardContextMenu)
    EVT_PAINT(vxCanvas::OnPaint)
wxEND_EVENT_TABLE()

vxCanvas::vxCanvas(vxView* owner, wxWindow* parent, const wxPoint& position, const wxSize& size, long style)
    : wxPanel(parent, wxID_ANY, position, size, style, "panel"),
      view(owner),
      drawView(dynamic_cast<vxDrawView*>(owner)),
      transform(std::make_unique<vxViewTransform>(this))
{
    // Both sets take the transform's raw address, so they can only be made once the transform
    // exists.
    valueBuffers = std::make_shared<vxValueBufferSet>(transform.get());
    envelopeBuffers = std::make_shared<vxEnvelopeBufferSet>(transform.get());
    SetBackgroundColour(*wxWHITE);
    // The buffered paint DC needs the window to paint its whole background.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

vxCanvas::~vxCanvas()
{
    // The caches hold the transform's address for their handlers.
    valueBuffers.reset();
    envelopeBuffers.reset();
    transform.reset();
}

// ---- drawing ----

void vxCanvas::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    PaintContents(dc);
}

// The buffered paint DC is a window DC where the platform buffers windows itself and a memory DC
// elsewhere, and wxGCDCEx is built from the concrete type, hence the two casts. Other DCs are
// drawn on directly, without the anti-aliasing layer.
void vxCanvas::PaintContents(wxDC& dc)
{
    // With wxBG_STYLE_PAINT the toolkit erases nothing beforehand, so old pixels would stay
    // without this clear.
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (auto* window = dynamic_cast<wxWindowDC*>(&dc)) {
        wxGCDCEx smooth(*window);
        Draw(smooth, true, true);
    } else if (auto* memory = dynamic_cast<wxMemoryDC*>(&dc)) {
        wxGCDCEx smooth(*memory);
        Draw(smooth, true, true);
    } else {
        Draw(dc, true, true);
    }
}

void vxCanvas::Draw(wxDC& dc, bool withValueBuffers, bool withEnvelopeBuffers)
{
    // An owner that is not a vxDrawView gets the bare DC through OnDraw, with no context, clip or
    // caches. Once ClearView has run for such an owner, nothing is drawn.
    if (drawView == nullptr) {
        if (view != nullptr)
            view->OnDraw(&dc);
        return;
    }
    std::shared_ptr<ktDC> context = MakeDC(&dc, withValueBuffers, withEnvelopeBuffers);
    context->SetViewServices(drawView);
    if (transform) {
        // The visible world region, converted to device coordinates, serves twice: as the
        // context's visibleRect and as the clip that bounds DrawFigure.
        const wxRect clip = transform->WorldRegionToDevice(transform->GetVisibleRegion());
        context->visibleRect = clip;
        context->PushClip(clip);
    }
    drawView->DrawFigure(*context);
}

std::shared_ptr<ktDC> vxCanvas::MakeDC(wxDC* dc, bool withValueBuffers, bool withEnvelopeBuffers)
{
    auto context = std::make_shared<ktDC>();
    if (dc == nullptr)
        return context;
    if (withValueBuffers)
        context->SetValueBufferSet(valueBuffers);
    // A screen paint (with the value cache) copies small discs.
    context->keptDiscs = withValueBuffers;
    // Written in both cases, so the flag always agrees with whether an envelope set is attached
    // below.
    context->envelopeBuffering = withEnvelopeBuffers;
    if (withEnvelopeBuffers)
        context->SetEnvelopeBufferSet(envelopeBuffers);
    context->SetDC(dc);
    return context;
}

std::shared_ptr<ktDC> vxCanvas::MakeSharedDC(const std::shared_ptr<wxDC>& dc, bool withValueBuffers,
                                             bool withEnvelopeBuffers)
{
    // MakeDC sees only the raw pointer. The share added below keeps the DC alive for the context
    // after the caller has dropped its own reference.
    std::shared_ptr<ktDC> context = MakeDC(dc.get(), withValueBuffers, withEnvelopeBuffers);
    if (dc)
        context->SetOwnedDC(dc);
    return context;
}

// ---- caches ----

void vxCanvas::DropEnvelopeBuffer(const std::shared_ptr<vxItem>& item) { envelopeBuffers->Remove(item); }

void vxCanvas::ClearEnvelopeBuffers() { envelopeBuffers->Clear(); }

bool vxCanvas::DropDependentEnvelopeBuffers(const std::shared_ptr<vxItem>& item)
{
    return envelopeBuffers->RemoveDependents(item);
}

// ---- freezing ----

void vxCanvas::BeginFreeze()
{
    // Two nested begins take the depth from 0 to 1 to 2 and freeze once; the matching ends go 2,
    // 1, 0 and thaw once.
    if (freezeDepth++ == 0)
        Freeze();
}

void vxCanvas::EndFreeze()
{
    // An end without a begin is ignored. A depth of -1 would make the next BeginFreeze miss the 0
    // it tests for and leave the window unfrozen.
    if (freezeDepth == 0)
        return;
    if (--freezeDepth == 0)
        Thaw();
}

// ---- size and input ----

void vxCanvas::OnSize(wxSizeEvent& event)
{
    // Updated first, because the repaint clips to this region and the view's own size handler may
    // read it.
    transform->UpdateVisibleRegion();
    Refresh(true);
    if (drawView != nullptr)
        drawView->OnSize(event);
    // Lets the panel's normal size handling run as well.
    event.Skip();
}

void vxCanvas::Forward(wxEvent& event)
{
    if (drawView == nullptr) {
        event.Skip();
        return;
    }
    // The return value is not used: whether the window's default handling follows depends on the
    // skip flag as the view's handlers leave it.
    drawView->ProcessEvent(event);
}

void vxCanvas::ForwardMouse(wxMouseEvent& event) { Forward(event); }
void vxCanvas::ForwardScroll(wxScrollWinEvent& event) { Forward(event); }
void vxCanvas::ForwardIdle(wxIdleEvent& event) { Forward(event); }

void vxCanvas::ForwardChar(wxKeyEvent& event)
{
    if (drawView == nullptr)
        event.Skip();
    else
        drawView->OnChar(event);
}

void vxCanvas::ForwardKeyDown(wxKeyEvent& event)
{
    // In wxWidgets a key-down event that is handled without Skip produces no character event, so
    // the view's OnKeyDown decides whether OnChar is reached for that key.
    if (drawView == nullptr)
        event.Skip();
    else
        drawView->OnKeyDown(event);
}

void vxCanvas::ForwardKeyUp(wxKeyEvent& event)
{
    if (drawView == nullptr)
        event.Skip();
    else
        drawView->OnKeyUp(event);
}

// The view decides whether the toolkit's menu is shown (not while a right
// press may still become a drag).
void vxCanvas::ForwardContextMenu(wxContextMenuEvent& event)
{
    if (drawView == nullptr)
        event.Skip();
    else
        drawView->OnCanvasContextMenu(event);
}

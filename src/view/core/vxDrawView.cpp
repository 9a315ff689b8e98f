// The drawing view: its life with the toolkit (creation, activation,
// update, close, destruction), its page and output pane in the main frame,
// its settings in the figure file and its small services.
#include "view/core/vxDrawView.h"

#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/xrc/xmlres.h>

#include "document/vxDoc.h"
#include "drawing/dc/ktDC.h"
#include "fileformat/wxXmlOutputStream.h"
#include "items/vxViewTransform.h"
#include "toolkit/ProgramFolder.h"
#include "toolkit/WxText.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawViewXmlParser.h"
#include "view/core/vxDrawViewImages.h"
#include "view/core/vxFrameInterface.h"
#include "view/core/vxFramePage.h"
#include "view/core/vxOutputWindow.h"
#include "view/core/vxStyleDialogs.h"
#include "view/modes/vxDrawViewMode.h"
#include "view/modes/vxSelectMode.h"

wxIMPLEMENT_DYNAMIC_CLASS(vxDrawView, wxView);

namespace {

const char* const kAnnotationsPanel = "wxID_PANEL_ANNOTATIONS_AUI";
const char* const kVariablesPanel = "wxID_PANEL_VARIABLES_AUI";

}  // namespace

// ---- the handlers the view gives to others ----

class vxDrawView::OutputWindowHandler : public vxOutputWindow::Handler {
public:
    explicit OutputWindowHandler(vxDrawView* view) : view_(view) {}

    void OnMeasurementSelected(const vxItemWeak& item, int) override
    {
        if (view_ == nullptr)
            return;
        view_->ClearSelection();
        if (vxItemShared shown = item.lock()) {
            shown->SetSelected(true);
            if (ModeShared mode = view_->GetCurrentMode())
                mode->OnSelectionCleared();
        }
        if (wxDocument* doc = view_->GetDocument())
            doc->UpdateAllViews();
    }
    void OnSelectionCleared() override
    {
        if (view_ == nullptr || view_->GetDoc() == nullptr)
            return;
        view_->ClearSelection();
        view_->GetDoc()->UpdateAllViews();
    }
    void OnOutputEmpty() override { QueueViewOutput(0); }
    void OnOutputNotEmpty() override { QueueViewOutput(1); }
    void Detach() { view_ = nullptr; }

private:
    // Through the view's own command, later: the output window is in the
    // middle of its own change now.
    void QueueViewOutput(int show)
    {
        if (view_ == nullptr || view_->outputPaneLocked)
            return;
        auto* event = new wxCommandEvent(wxEVT_MENU, XRCID("VIEW_OUTPUT"));
        event->SetInt(show);
        view_->QueueEvent(event);
    }

    vxDrawView* view_;
};

class vxDrawView::GridZoomHandler : public vxZoom::Handler {
public:
    explicit GridZoomHandler(vxDrawView* view) : view_(view) {}
    void ZoomChanged(std::uint32_t) override { view_->gridTileStale = true; }

private:
    vxDrawView* view_;
};

// ---- construction and destruction ----

std::shared_ptr<vxPropertyMenuInterface> vxDrawView::propertyMenus;

vxDrawView::vxDrawView()
{
    if (!propertyMenus)
        propertyMenus = vxPropertyMenuInterface::Create();
    FillSelectionCodeTable();
    images = std::make_unique<vxDrawViewImages>();
    outputHandler = std::make_shared<OutputWindowHandler>(this);
    ClearModifierKeys();
    SetMode(std::make_shared<SelectMode>(this));
    gridTileStale = true;
    outputTransform = std::make_unique<vxViewTransform>(nullptr);
    useOutputTransform = false;
}

vxDrawView::~vxDrawView()
{
    if (canvas != nullptr && canvas->HasCapture())
        canvas->ReleaseMouse();
    SetConflictLock(false);
    outputHandler->Detach();
    // A command of a menu this view built no longer reaches it.
    if (propertyMenus && propertyMenus->GetView() == this)
        propertyMenus->SetView(nullptr);
    if (page != nullptr) {
        page->ForgetView();
        // A view deleted without closing still has its page in the notebook.
        if (vxFrameInterface* frame = GetFrame()) {
            const int index = frame->GetFigurePageIndex(page);
            if (index >= 0)
                frame->RemoveFigurePage(index);
        }
        // The output window first, while its notebook is alive; the window
        // tree deletes the canvas and the notebook with the page.
        outputWindow.reset();
        page->Destroy();
        page = nullptr;
        canvas = nullptr;
    }
    modes.clear();
}

vxFramePage::~vxFramePage()
{
    if (view_ != nullptr)
        view_->PageDestroyed();
}

void vxDrawView::PageDestroyed()
{
    page = nullptr;
    canvas = nullptr;
    outputWindow.reset();
}

// ---- toolkit notifications ----

bool vxDrawView::OnCreate(wxDocument* doc, long)
{
    vxFrameInterface* frame = GetFrame();
    if (frame == nullptr || frame->GetFigureNotebook() == nullptr)
        return false;
    page = new vxFramePage(frame->GetFigureNotebook(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxSP_3DSASH | wxSP_3DBORDER, this);
    canvas = new vxCanvas(this, page, wxPoint(0, 0), frame->GetFigureNotebookClientSize(),
                          wxHSCROLL | wxVSCROLL | wxWANTS_CHARS);
    canvas->SetCursor(*wxSTANDARD_CURSOR);
    // Its first size is no minimum: the output pane takes its share of the page.
    canvas->SetMinSize(wxDefaultSize);
    if (auto* figure = dynamic_cast<vxDoc*>(doc)) {
        // The view settles the conflicts of over-constraining additions.
        figure->SetConstraintReportConsumer(true);
        outputWindow = vxOutputWindow::Create(page, XRCID("VIEW_OUTPUT_NOTEBOOK"), figure->GetItemLookup());
        if (outputWindow != nullptr)
            outputWindow->SetHandler(outputHandler);
        page->SetMinimumPaneSize(20);
    }
    page->Initialize(canvas);
    AddPageToFrame();
    Activate(true);
    // A new or opened figure takes the keys at once, without a click first;
    // after the events of showing its page, which give the tabs the focus.
    canvas->CallAfter([target = canvas] { target->SetFocus(); });
    if (vxViewTransform* transform = GetTransform()) {
        gridZoomHandler = std::make_shared<GridZoomHandler>(this);
        transform->AddZoomHandler(gridZoomHandler);
    }
    return true;
}

bool vxDrawView::OnClose(bool)
{
    // Popping the modes commits an in-place edit; a change it makes keeps
    // the document modified, so closing asks to save it.
    PopAllModes();
    if (GetDocument() != nullptr && !GetDocument()->Close()) {
        // Refused: the view goes on, with a tool again.
        SetMode(std::make_shared<SelectMode>(this));
        return false;
    }
    vxFrameInterface* frame = GetFrame();
    if (frame != nullptr && page != nullptr) {
        const int index = frame->GetFigurePageIndex(page);
        if (index >= 0)
            frame->RemoveFigurePage(index);
    }
    if (canvas != nullptr) {
        canvas->ClearBackground();
        canvas->ClearView();
    }
    canvas = nullptr;
    SetFrame(nullptr);
    Activate(false);
    if (frame != nullptr) {
        ToolPanelModeMessage closed;
        closed.what = 3;
        frame->NotifyToolPanel(kVariablesPanel, closed);
        frame->NotifyToolPanel(kAnnotationsPanel, closed);
    }
    return true;
}

void vxDrawView::OnActivateView(bool activate, wxView*, wxView*)
{
    if (!activate)
        return;
    SetMode(std::make_shared<SelectMode>(this));
    gridTileStale = true;
}

void vxDrawView::OnUpdate(wxView*, wxObject*)
{
    if (canvas != nullptr)
        canvas->Refresh(false);
}

void vxDrawView::OnChangeFilename() { UpdatePageTitle(); }

void vxDrawView::OnDraw(wxDC* dc)
{
    ktDC context(dc);
    context.SetViewServices(this);
    if (vxViewTransform* transform = GetTransform()) {
        const wxRect clip = transform->WorldRegionToDevice(transform->GetVisibleRegion());
        context.visibleRect = clip;
        context.PushClip(clip);
    }
    DrawFigure(context);
}

// ---- settings in the figure file ----

bool vxDrawView::ReadSettingsFromBuffer(const void* bytes, std::size_t count)
{
    vxDrawViewXmlParser parser(this);
    return parser.ParseBuffer(bytes, count);
}

bool vxDrawView::ReadSettingsFromFile(const wxString& path)
{
    vxDrawViewXmlParser parser(this);
    return parser.ParseFile(ToU16String(path));
}

bool vxDrawView::WriteSettings(wxXmlOutputStream& writer, bool withDisplay)
{
    constexpr int kAxesKind = 11;
    constexpr int kMajorGridKind = 9;
    writer.WriteBanner(u"draw view", u"*", 3);
    writer.StartElement(u"draw_view");
    if (vxViewTransform* transform = GetTransform()) {
        writer.StartElement(u"geometry");
        const s_point origin = transform->GetOriginPosition();
        writer.WriteAttribute(u"originx", origin.x.value);
        writer.WriteAttribute(u"originy", origin.y.value);
        const double sx = transform->GetScaleX();
        const double sy = transform->GetScaleY();
        if (sx != sy) {
            writer.WriteAttribute(u"scalex", sx);
            writer.WriteAttribute(u"scaley", sy);
        } else {
            writer.WriteAttribute(u"scale", sx);
        }
        writer.WriteAttribute(u"axes_visible", std::int32_t{axesStyle.GetVisible(kAxesKind) ? 1 : 0});
        writer.WriteAttribute(u"grid_visible", std::int32_t{gridStyle.GetVisible(kMajorGridKind) ? 1 : 0});
        writer.EndElement();
        if (withDisplay) {
            writer.StartElement(u"display");
            // The picture's own place, so that a canvas of another size
            // shows the same points at the same place from its top-left.
            const s_vector pan = transform->GetPicturePan();
            writer.WriteAttribute(u"panx", pan.x.value);
            writer.WriteAttribute(u"pany", pan.y.value);
            writer.WriteAttribute(u"zoom", GetZoom());
            writer.EndElement();
        }
    }
    writer.EndElement();
    return true;
}

// ---- services ----

vxDoc* vxDrawView::GetDoc() const { return dynamic_cast<vxDoc*>(GetDocument()); }

vxFrameInterface* vxDrawView::GetFrame() const { return GetMainFrame(); }

wxHelpControllerBase* vxDrawView::GetHelpController() const
{
    vxFrameInterface* frame = GetFrame();
    return frame != nullptr ? frame->GetHelpController() : nullptr;
}

vxViewTransform* vxDrawView::GetTransform() const
{
    if (useOutputTransform)
        return outputTransform.get();
    return canvas != nullptr ? canvas->GetTransform() : nullptr;
}

void vxDrawView::UseOutputTransform(double xDpi, double yDpi)
{
    vxViewTransform* current = GetTransform();
    if (!outputTransform || current == nullptr)
        return;
    const s_point origin = current->GetOriginPosition();
    const double sx = current->GetScaleX();
    const double sy = current->GetScaleY();
    outputTransform->SetDeviceResolution(xDpi, yDpi);
    outputTransform->SetScale(sx, sy);
    outputTransform->SetOriginPosition(origin);
    useOutputTransform = true;
}

double vxDrawView::GetZoom() const
{
    vxViewTransform* transform = GetTransform();
    return transform != nullptr ? transform->GetLogicalToDevice().GetScale().value : 1.0;
}

void vxDrawView::InitialiseTransform()
{
    vxViewTransform* transform = GetTransform();
    if (transform == nullptr || transform->IsResolutionSet())
        return;
    wxBitmap bitmap(1, 1);
    wxMemoryDC memory(bitmap);
    wxGCDC graphics(memory);
    transform->SetResolutionFromDC(graphics);
}

bool vxDrawView::HasCapture() const { return canvas != nullptr && canvas->HasCapture(); }

// The toolkit releases only a capture the window holds, forced or not.
void vxDrawView::ReleaseCapture(bool)
{
    if (canvas != nullptr && canvas->HasCapture())
        canvas->ReleaseMouse();
}

bool vxDrawView::FrameHasCapture() const
{
    vxFrameInterface* frame = GetFrame();
    return frame != nullptr && frame->HasCapture();
}

void vxDrawView::SetCanvasCursor(const wxCursor& cursor)
{
    if (canvas != nullptr)
        canvas->SetCursor(cursor);
}

void vxDrawView::FocusCanvas()
{
    if (canvas != nullptr)
        canvas->SetFocus();
}

// The toolkit paints only inside its own expose handling: the repaint is
// asked for and carried out at once.
void vxDrawView::PaintNow()
{
    if (canvas == nullptr)
        return;
    canvas->Refresh(false);
    canvas->Update();
}

wxString vxDrawView::GetTitle() const
{
    return GetDocument() != nullptr ? GetDocument()->GetUserReadableName() : wxString();
}

namespace {

wxString& LastExportFolder()
{
    static wxString folder;
    return folder;
}

}  // namespace

wxString vxDrawView::NewFileFolder()
{
    // Never the program's own folder, where it runs: the last folder the
    // user exported to, else the one the program was started in.
    if (!LastExportFolder().empty() && wxFileName::DirExists(LastExportFolder()))
        return LastExportFolder();
    if (!GetStartFolder().empty() && wxFileName::DirExists(GetStartFolder()))
        return GetStartFolder();
    return wxStandardPaths::Get().GetDocumentsDir();
}

void vxDrawView::RememberExportFolder(const wxString& path)
{
    const wxString folder = wxFileName(path).GetPath();
    if (!folder.empty())
        LastExportFolder() = folder;
}

wxString vxDrawView::GetExportStartPath(const wxString& extension) const
{
    const wxDocument* doc = GetDocument();
    wxFileName name;
    // A new figure's file name ("unnamed1") has no folder: it was never saved.
    if (doc != nullptr && wxFileName(doc->GetFilename()).IsAbsolute())
        name.Assign(doc->GetFilename());
    else
        name.Assign(NewFileFolder(), wxFileName(GetTitle()).GetName());
    if (name.GetName().empty())
        name.SetName("figure");
    name.SetExt(extension);
    return name.GetFullPath();
}

int vxDrawView::PageImageIndex() const
{
    const vxDoc* doc = GetDoc();
    return doc != nullptr && doc->documentMode == 1 ? 1 : 0;
}

bool vxDrawView::AddPageToFrame()
{
    vxFrameInterface* frame = GetFrame();
    if (frame == nullptr || GetDocument() == nullptr || page == nullptr)
        return false;
    return frame->AddFigurePage(page, GetTitle(), true, PageImageIndex());
}

bool vxDrawView::UpdatePageTitle()
{
    vxFrameInterface* frame = GetFrame();
    if (frame == nullptr || GetDocument() == nullptr)
        return false;
    const int index = frame->GetFigurePageIndex(page);
    if (index < 0)
        return false;
    frame->SetFigurePageTitle(index, GetTitle());
    return true;
}

bool vxDrawView::SelectPageInFrame()
{
    vxFrameInterface* frame = GetFrame();
    if (frame == nullptr || GetDocument() == nullptr || page == nullptr)
        return false;
    const int index = frame->GetFigurePageIndex(page);
    if (index < 0 || !frame->SelectFigurePage(index))
        return false;
    frame->SetFigurePageImage(index, PageImageIndex());
    return true;
}

// ---- the output pane ----

void vxDrawView::ShowOutputWindow(bool show)
{
    wxWindow* notebook = outputWindow != nullptr ? outputWindow->GetNotebook() : nullptr;
    if (page == nullptr || notebook == nullptr)
        return;
    if (show) {
        if (page->IsSplit())
            return;
        // A negative sash position sizes the lower pane: a quarter of the canvas.
        if (outputSashPosition == 0 && canvas != nullptr)
            outputSashPosition = (canvas->GetClientSize().y * -25) / 100;
        page->SplitHorizontally(canvas, notebook, outputSashPosition);
        return;
    }
    if (!page->IsSplit())
        return;
    outputSashPosition = page->GetSashPosition();
    page->Unsplit(notebook);
    // The canvas changed its size: curves are sampled again for it.
    if (vxDoc* doc = GetDoc())
        doc->InvalidateCurveCaches();
}

void vxDrawView::ShowOutputPage(const std::shared_ptr<vxItem>& item)
{
    if (outputWindow == nullptr || !item)
        return;
    for (int i = 0; i < item->GetResultCount(); ++i)
        outputWindow->SelectMeasurement(item, i);
}

void vxDrawView::SetOutputPaneLocked(bool locked)
{
    if (outputPaneLocked == locked)
        return;
    if (locked)
        ShowOutputWindow(false);
    else if (outputWindow != nullptr && !outputWindow->IsEmpty())
        ShowOutputWindow(true);
    outputPaneLocked = locked;
}

void vxDrawView::OnViewOutput(wxCommandEvent& event) { ShowOutputWindow(event.GetInt() != 0); }

// ---- events of the document ----

void vxDrawView::OnVariablesChanged(wxCommandEvent& event)
{
    if (vxFrameInterface* frame = GetFrame())
        frame->OnVariablesChanged(event);
    if (canvas != nullptr)
        canvas->ClearEnvelopeBuffers();
    OnUpdate(this);
}

// The figure keeps its place on the screen when the engine moved the whole
// model; the items follow with the adjusting visitors.
void vxDrawView::OnModelTransformed(wxCommandEvent& event)
{
    auto* moved = dynamic_cast<vxFigureTransformChangedEvent*>(&event);
    vxViewTransform* transform = GetTransform();
    if (moved == nullptr || transform == nullptr || !(moved->GetChange().scale.value > 0.0))
        return;
    const vxFigureTransformChange& change = moved->GetChange();
    SetUniformGeometryScale(transform->GetScaleX() / change.scale.value);
    const s_vector shift = transform->WorldVectorToLogical(change.translation);
    transform->ShiftPicture(s_vector(-shift.x, -shift.y));
    AdjustItemsForModelTransform(change.placement);
    UpdateScrollbars();
    OnUpdate(this);
}

void vxDrawView::OnSetFocus(wxFocusEvent&) {}

// ---- geometry ----

void vxDrawView::SetGeometryOrigin(const s_point& logical)
{
    if (vxViewTransform* transform = GetTransform())
        transform->SetOriginPosition(logical);
}

bool vxDrawView::SetGeometryScale(double sx, double sy)
{
    vxViewTransform* transform = GetTransform();
    return transform != nullptr && transform->SetScale(sx, sy);
}

// ---- scrolling ----

int vxDrawView::ScrollTarget(wxEventType type, int p, int t, int r, int eventPosition)
{
    const int line = t / 10;
    const int last = r - t;
    if (type == wxEVT_SCROLLWIN_TOP)
        return last < 0 ? last : 0;
    int n = p;
    if (type == wxEVT_SCROLLWIN_BOTTOM)
        n = r;
    else if (type == wxEVT_SCROLLWIN_LINEUP)
        n = p - line;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN)
        n = p + line;
    else if (type == wxEVT_SCROLLWIN_PAGEUP)
        n = p - t;
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        n = p + t;
    else if (type == wxEVT_SCROLLWIN_THUMBTRACK || type == wxEVT_SCROLLWIN_THUMBRELEASE)
        n = eventPosition;
    if (n < 0)
        n = 0;
    if (n > last)
        n = last;
    return n;
}

void vxDrawView::OnScroll(wxScrollWinEvent& event)
{
    vxViewTransform* transform = GetTransform();
    vxDoc* doc = GetDoc();
    if (transform == nullptr || doc == nullptr || canvas == nullptr)
        return;
    const int orientation = event.GetOrientation();
    const int n = ScrollTarget(event.GetEventType(), canvas->GetScrollPos(orientation),
                               canvas->GetScrollThumb(orientation), canvas->GetScrollRange(orientation),
                               event.GetPosition());
    canvas->SetScrollPos(orientation, n, true);
    if (orientation == wxHORIZONTAL)
        transform->SetScrollX(-(SCReal(n) + scrollOrigin.x));
    else
        transform->SetScrollY(-(SCReal(n) + scrollOrigin.y));
    OnUpdate(this);
    doc->InvalidateCurveCaches();
}

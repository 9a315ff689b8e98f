#pragma once

// The drawing view of one figure document: the one view the document/view
// framework makes for an open figure (registered by the class name
// "vxDrawView") and keeps until the figure is closed.
//
// It owns what turns the document into pixels and input back into document
// changes: the figure's page in the main frame (a splitter holding the
// canvas and, for a figure document, the calculation output window below
// it), the transform used for output other than the screen, the stack of
// interaction modes, the display styles of the axes and the grid and a set
// of view flags. It answers the toolkit's view notifications, writes its
// settings into the figure file and reads them back, and offers the small
// services the commands and modes use.
//
// Ownership: the page, and with it the canvas and the output window, belong
// to the main frame's window tree: the view makes them, takes the page out
// of the notebook when it closes and destroys it when it is deleted. The
// canvas owns the screen transform. The modes are shared. GUI thread only.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/event.h>

#include "document/vxDisplayProperties.h"
#include "drawing/images/vxViewServices.h"
#include "numeric/s_vector.h"
#include "toolkit/wxDocManagerEx.h"
#include "toolkit/wxPrintPreviewEx.h"
#include "view/core/vxGridDrawing.h"
#include "view/core/vxItemShapeMap.h"
#include "view/core/vxView.h"
#include "view/core/vxViewImages.h"

class ktDC;
struct s_line;
class vxItemImage;
class wxPrintout;
class vxCanvas;
class vxDoc;
class vxFramePage;
class vxItem;
class vxFrameInterface;
class vxOutputWindow;
class vxViewTransform;
struct vxDrawViewImages;
class wxHelpControllerBase;
class wxScrollWinEvent;
struct ToolPanelModeMessage;

class vxDrawView : public vxView,
                   public DrawingViewInterface,
                   public PrintPreviewViewHook,
                   public vxViewServices {
public:
    class Mode;
    class SelectMode;
    class OutputWindowHandler;
    class GridZoomHandler;
    class ImageVisitor;
    class DrawVisitor;
    class DrawEnvelopeVisitor;
    class HighlightVisitor;
    class HasAlphaVisitor;
    using ModeShared = std::shared_ptr<Mode>;

    vxDrawView();
    ~vxDrawView() override;
    vxDrawView(const vxDrawView&) = delete;
    vxDrawView& operator=(const vxDrawView&) = delete;

    // ---- toolkit notifications ----
    bool OnCreate(wxDocument* doc, long flags) override;
    bool OnClose(bool deleteWindow) override;
    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
    void OnUpdate(wxView* sender, wxObject* hint = nullptr) override;
    void OnChangeFilename() override;
    // The toolkit's own printing path.
    void OnDraw(wxDC* dc) override;

    // ---- settings in the figure file ----
    bool ReadSettingsFromBuffer(const void* bytes, std::size_t count) override;
    bool ReadSettingsFromFile(const wxString& path) override;
    bool WriteSettings(wxXmlOutputStream& writer, bool withDisplay) override;
    bool AssignVariables(const std::vector<vxBaseVariable*>& variables) override;

    // The whole figure onto the context: background, record pass, grid,
    // page boundary, draw pass, the mode's overlay. The one drawing of the
    // screen, the exports and printing.
    virtual void DrawFigure(ktDC& dc);

    // ---- figure drawing (vxDrawViewDrawing.cpp) ----
    // The grid of the paper (page) or the canvas onto the toolkit DC.
    void DrawGrid(wxDC& dc, const vxDisplayProperties& style, bool page);
    void RenderGridTile(const vxViewTransform& transform, double stepX, double stepY, double minorX, double minorY,
                        const wxBrush& background, const wxPen& minorPen, const wxPen& majorPen);
    // Minor intervals per major step; 0 for none.
    int ChooseMinorDivisions(int setting, int minimum, int stepMode, int selector, bool page);
    // False for an item that is no coordinate axis.
    static bool GetGridAxisSettings(const vxItemShared& axis, int& units, int& setting, int& stepMode);
    // Whether the grid pens changed since the tile was made; remembers them.
    bool GridStyleChanged();
    void DrawPageBoundary(wxDC& dc, const vxDisplayProperties& style);
    // The paper or the canvas in device pixels; all zeros without it.
    wxRect GetDrawingArea(bool page) const;
    // The paper and its printable area in device pixels; false without a
    // document or a transform.
    bool GetPageRects(wxRect& paper, wxRect& printable) const;
    void CentreOriginInCanvas();

    // ---- drawing items (vxDrawViewItems.cpp) ----
    // Which image draws each item kind.
    const vxViewImages& GetKindImages();
    // The item's highlight from its recorded shapes.
    void DrawItemHighlight(ktDC* dc, const vxItemWeak& self, vxItemImage* image);
    // Records, highlights and draws one item (the item a mode builds).
    void DrawSingleItem(ktDC* dc, const vxItemWeak& self);
    // The figure on a printed page drawn in screen pixels, scaled onto it.
    void DrawFigureForPrint(wxDC& dc, double scale, wxPrintout& printout);
    // Null when the item is gone or its kind has no image.
    vxItemImage* GetItemImage(const vxItemWeak& self);
    // A drag begins (false) or ends (true): envelopes that hide meanwhile.
    void HideEnvelopesOnDrag(bool dragEnded);
    // The marks of the point being placed on the selected items.
    void DrawIncidenceToSelected(ktDC* dc, const vxItemWeak& point, const s_line& line);
    // 1 when some item is see-through, else 2.
    static int GetTransparencyMode(vxDoc& doc);

    // ---- interfaces of the layers below ----
    void SelectPageInMainFrame() override { SelectPageInFrame(); }
    void SetRecomputeFlag() override { recomputeFlag = true; }
    void DrawAxisTicks(wxDC& dc, const vxDisplayProperties& style, int axis, bool printing, int position) override;
    bool IsPrinting() const override { return printing; }

    // ---- services ----
    vxDoc* GetDoc() const;
    vxFrameInterface* GetFrame() const;
    wxHelpControllerBase* GetHelpController() const;
    vxCanvas* GetCanvas() const { return canvas; }
    vxFramePage* GetPage() const { return page; }
    vxOutputWindow* GetOutputWindow() const { return outputWindow; }
    // The item images the figure is drawn with.
    const vxDrawViewImages& GetImages() const { return *images; }
    // The output transform while it is in use, else the canvas's; null
    // without a canvas.
    vxViewTransform* GetTransform() const;
    void UseOutputTransform(double xDpi, double yDpi);
    void UseCanvasTransform() { useOutputTransform = false; }
    double GetZoom() const;
    void InitialiseTransform();
    bool HasCapture() const;
    void ReleaseCapture(bool force);
    bool FrameHasCapture() const;
    void SetCanvasCursor(const wxCursor& cursor);
    void FocusCanvas();
    void ClearModifierKeys() { altDown = controlDown = shiftDown = false; }
    void PaintNow();
    wxString GetTitle() const;
    bool AddPageToFrame();
    bool UpdatePageTitle();
    bool SelectPageInFrame();
    void ShowOutputWindow(bool show);
    void ShowOutputPage(const std::shared_ptr<vxItem>& item);
    void SetOutputPaneLocked(bool locked);
    int GetOutputSashPosition() const { return outputSashPosition; }
    // The page, and with it the canvas and the output window, were deleted
    // by the window tree.
    void PageDestroyed();

    // ---- geometry and zoom as the settings reader applies them ----
    void SetGeometryOrigin(const s_point& logical);
    bool SetGeometryScale(double sx, double sy);
    bool SetUniformGeometryScale(double s) { return SetGeometryScale(s, s); }

    // ---- the mode stack ----
    ModeShared GetCurrentMode() const;
    int GetCurrentModeKind() const;
    std::size_t GetModeCount() const { return modes.size(); }
    void PushMode(const ModeShared& mode);
    // The stack must not be empty.
    void PopMode();
    void PopAllModes();
    void SetMode(ModeShared mode);
    void ClearSelection();
    void ClearSelectionAndEndMode();
    void UpdateModeStatusText();
    void UpdateModeCursor();
    void SetConflictLock(bool locked);

    // ---- input, as the canvas hands it on ----
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnScroll(wxScrollWinEvent& event);

    // The new scroll position of one bar for a scroll-window event type:
    // position p, thumb t, range r, the event's own position for a thumb.
    static int ScrollTarget(wxEventType type, int p, int t, int r, int eventPosition);

    // ---- export settings dialogs (vxAppletGeneratorDialogs.cpp) ----
    // The document's user-readable name without folder and extension: the
    // default applet name and page title.
    wxString GetDefaultExportName();

    // ---- flags (public: the modes, the drawing and the commands read them) ----
    bool useOutputTransform = false;
    bool printing = false;
    bool rightDragActive = false;
    bool resolvingConflict = false;
    bool altDown = false;
    bool controlDown = false;
    bool shiftDown = false;
    bool toolsLocked = false;
    bool showAllItems = false;
    bool mouseInCanvas = false;
    bool selectedOnly = false;
    bool keepGridLayout = false;
    bool keepAxisLayout = false;
    bool gridTileStale = true;
    // The first drawing came before the canvas was laid out (a figure opened
    // at start-up): the origin is centred again on the first drawing at the
    // canvas's real size.
    bool centreWhenLaidOut = false;
    // Set by the print preview: the next paint recomputes what it caches.
    bool recomputeFlag = false;

    vxDisplayProperties axesStyle;
    vxDisplayProperties gridStyle;
    vxDisplayProperties gridTileStyle;
    std::uint32_t lastPasteChecksum = 0;
    std::int32_t pasteRepeatCount = 0;
    wxBitmap gridTile;
    s_vector scrollOrigin;
    SCReal cachedGridStepX{0.0};
    SCReal cachedGridStepY{0.0};
    int cachedMinorDivisionsX = 0;
    int cachedMinorDivisionsY = 0;
    // The shapes of the last full drawing, per item.
    vxItemShapeMap itemShapeCache;
    // Above this many grid tiles a paint copies whole rows.
    std::size_t gridRowThreshold = kGridRowBlitThreshold;

private:
    std::unique_ptr<vxViewImages> kindImages;

    void OnModeChanged(const ModeShared& oldMode);
    void NotifyToolPanels(const ToolPanelModeMessage& message);
    void OnViewOutput(wxCommandEvent& event);
    void OnVariablesChanged(wxCommandEvent& event);
    void OnModelTransformed(wxCommandEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    int PageImageIndex() const;

    std::list<ModeShared> modes;
    vxFramePage* page = nullptr;
    // A window of the page: the window tree deletes it with the page.
    vxOutputWindow* outputWindow = nullptr;
    std::shared_ptr<OutputWindowHandler> outputHandler;
    std::unique_ptr<vxDrawViewImages> images;
    vxCanvas* canvas = nullptr;
    int outputSashPosition = 0;
    bool outputPaneLocked = false;
    std::unique_ptr<vxViewTransform> outputTransform;
    std::shared_ptr<GridZoomHandler> gridZoomHandler;

    wxDECLARE_DYNAMIC_CLASS(vxDrawView);
    wxDECLARE_EVENT_TABLE();
};

// v carried from [a0, a1] onto [b0, b1] (the animation export's frames).
inline double MapLinear(double v, double a0, double a1, double b0, double b1)
{
    return b0 + (v - a0) * (b1 - b0) / (a1 - a0);
}

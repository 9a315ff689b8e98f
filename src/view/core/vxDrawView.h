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
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/geometry.h>

#include "document/vxDisplayProperties.h"
#include "drawing/images/vxViewServices.h"
#include "numeric/s_region.h"
#include "numeric/s_vector.h"
#include "toolkit/wxDocManagerEx.h"
#include "toolkit/wxPrintPreviewEx.h"
#include "view/core/vxAxisTicks.h"
#include "view/core/vxGridDrawing.h"
#include "view/core/vxItemShapeMap.h"
#include "view/core/vxView.h"
#include "view/core/vxViewImages.h"

class ktDC;
struct s_line;
struct transform;
class vxItemTarget;
class wxFont;
class wxColour;
class vxItemImage;
class wxPrintout;
class vxCanvas;
class vxDoc;
class vxFramePage;
class vxItem;
class vxFrameInterface;
class vxOutputWindow;
class vxPropertyMenuInterface;
class vxDisplayPropertiesDialogInterface;
class vxViewTransform;
struct vxDrawViewImages;
class wxHelpControllerBase;
class wxScrollWinEvent;
struct vxDocConstraintAddedReport;
class wxDataObjectComposite;
class wxImage;
struct ToolPanelModeMessage;
class vxDocUndo;
class vxDocSuspendUpdates;
class vxEditRequest;
class wxImage;
class wxMenu;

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
    class PaintVisitor;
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

    // The whole figure onto the context: background, grid, page boundary,
    // the items (each drawn once, its shapes filed as it is drawn), the
    // mode's overlay. The one drawing of the screen, the exports and
    // printing.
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
    // The figure on a printed page: scale is the context's units per screen
    // pixel. The page is laid out as on the screen, but placed in the
    // context's own units (or finer), so that shapes land where they are
    // and pens and fonts grow by the scale.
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
    void SetRecomputeFlag() override { recomputeFlag = gridTileStale = true; }
    void DrawAxisTicks(wxDC& dc, const vxDisplayProperties& style, int axis, bool printing, int position) override;
    bool IsPrinting() const override { return printing; }

    // ---- services ----
    vxDoc* GetDoc() const;
    vxFrameInterface* GetFrame() const;
    wxHelpControllerBase* GetHelpController() const;
    vxCanvas* GetCanvas() const { return canvas; }
    vxFramePage* GetPage() const { return page; }
    vxOutputWindow* GetOutputWindow() const { return outputWindow.get(); }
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
    // Where an export's file dialog starts: the figure's folder and name
    // (for a figure never saved, NewFileFolder), with the extension given.
    wxString GetExportStartPath(const wxString& extension) const;
    // The folder of the last export, else the folder the program was
    // started in, else the user's documents folder.
    static wxString NewFileFolder();
    // Called with the path of each export the user chose.
    static void RememberExportFolder(const wxString& path);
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

    // ---- the command table, the mode dispatch, the tools and the
    //      construction rules (vxDrawViewCommands.cpp, vxDrawViewModeStack.cpp,
    //      vxDrawViewTools.cpp, vxDrawViewConstructionRules.cpp) ----
    class DragGridMode;
    class DragFromOutsideMode;

    // The generic update rules and the commands that do nothing.
    void OnUpdateUnlessLocked(wxUpdateUIEvent& event);
    void OnUpdateViewOutput(wxUpdateUIEvent& event);
    void OnUpdateLoadFromGallery(wxUpdateUIEvent& event);
    void OnEmptyTestCommand(wxCommandEvent& event);
    // Runs the handler the command table binds to the resource name, with a
    // fresh command event (the wheel, the zoom keys, the Backspace fall-backs).
    void RunCommand(const char* resourceName);

    // Input dispatch beyond the canvas's own events.
    void OnMouseWheelZoom(wxMouseEvent& event);
    void OnMouseEnterDragFromOutside(wxMouseEvent& event);
    void OnCursorCommand(wxCommandEvent& event);
    void OnOperationCommand(wxCommandEvent& event);
    void OnSymbolCommand(wxCommandEvent& event);
    void OnSaveCommand(wxCommandEvent& event);
    void OnSaveAsOrCloseCommand(wxCommandEvent& event);
    void OnUpdateSave(wxUpdateUIEvent& event);
    // The canvas hands its context-menu events here: dropped while a right
    // press is under way (the toolkit raises the menu on the press), the
    // view raising its own on a release that did not drag.
    void OnCanvasContextMenu(wxContextMenuEvent& event);
    void EnterConflictResolution(const std::shared_ptr<vxDocConstraintAddedReport>& record);
    // Pops an in-place edit (it commits as it leaves); false when that left
    // a conflict to resolve.
    bool CommitInPlaceEdit();

    // Tools. Move (true) or pan (false): Alt moves, else Ctrl pans, else the
    // program's default (pan for the whole run with the "zoom" switch).
    static bool actOnGeometryByDefault;
    static bool DragMovesGeometry();
    void OnEditSelectMode(wxCommandEvent& event);
    void OnEditDragGridMode(wxCommandEvent& event);
    void OnViewPanMode(wxCommandEvent& event);
    void OnMoveOrPanMode(wxCommandEvent& event);
    void OnDrawPointMode(wxCommandEvent& event);
    void OnDrawLineSegmentMode(wxCommandEvent& event);
    void OnDrawLineVectorMode(wxCommandEvent& event);
    void OnDrawLineInfiniteMode(wxCommandEvent& event);
    void OnDrawCircleMode(wxCommandEvent& event);
    void OnDrawNgonMode(wxCommandEvent& event);
    void OnDrawPolygonMode(wxCommandEvent& event);
    void OnDrawEllipseMode(wxCommandEvent& event);
    void OnDrawParabolaMode(wxCommandEvent& event);
    void OnDrawHyperbolaMode(wxCommandEvent& event);
    void OnDrawTextMode(wxCommandEvent& event);
    void OnDrawPictureMode(wxCommandEvent& event);
    void OnDrawPlotMode(wxCommandEvent& event);
    void OnDrawTableMode(wxCommandEvent& event);
    void OnDrawExpressionMode(wxCommandEvent& event);
    void OnDrawExpressionAnnotationMode(wxCommandEvent& event);
    void OnDrawCurveApproximation(wxCommandEvent& event);
    void OnDrawArc(wxCommandEvent& event);
    void OnUpdateToolCommand(wxUpdateUIEvent& event);
    void OnUpdateMoveOrPan(wxUpdateUIEvent& event);

    // Construction availability: command id to the selection code that
    // enables it.
    void FillSelectionCodeTable();
    static bool IsCommandAvailableInGraph(int id);
    // -1 for an id not in the table.
    int GetSelectionCode(int id) const;
    void OnUpdateConstructionCommand(wxUpdateUIEvent& event);
    std::map<std::int32_t, std::int32_t> selectionCodes;
    // A right button press in the canvas has not been released yet.
    bool rightPressInCanvas = false;

    // ---- handlers of commands built with their features ----
    // copy as text, Send to Mathematica, copy drawing
    void OnCopyDrawing(wxCommandEvent& event);
    // applet and page export
    void OnExportJavaApplet(wxCommandEvent& event);
    void OnExportJavaScript(wxCommandEvent& event);
    void OnExportLua(wxCommandEvent& event);
    void OnExportWidget(wxCommandEvent& event);
    void OnExportHTML(wxCommandEvent& event);
    void OnCopyMathematicaApplet(wxCommandEvent& event);
    // item generator commands (run through the generator runner of the interaction modes)
    void OnDrawFunction(wxCommandEvent& event);
    void OnDrawLocus(wxCommandEvent& event);
    void OnDrawEnvelope(wxCommandEvent& event);
    void OnCreateAngleAnnotation(wxCommandEvent& event);
    void OnCreateAngleCongruenceAnnotation(wxCommandEvent& event);
    void OnCreateCircleRadiusAnnotation(wxCommandEvent& event);
    void OnCreateCongruenceAnnotation(wxCommandEvent& event);
    void OnCreateCoordinateAnnotation(wxCommandEvent& event);
    void OnCreateDirectionAnnotation(wxCommandEvent& event);
    void OnCreateDistanceAnnotation(wxCommandEvent& event);
    void OnCreateSlopeAnnotation(wxCommandEvent& event);
    void OnCreateVectorCoefficientAnnotation(wxCommandEvent& event);
    void OnCreatePerpendicularAnnotation(wxCommandEvent& event);
    void OnCreateParallelAnnotation(wxCommandEvent& event);
    void OnConstrainTangency(wxCommandEvent& event);
    void OnConstrainSlope(wxCommandEvent& event);
    void OnConstrainPerpendicular(wxCommandEvent& event);
    void OnConstrainIncidence(wxCommandEvent& event);
    void OnConstrainDirection(wxCommandEvent& event);
    void OnConstrainDistance(wxCommandEvent& event);
    void OnConstrainAngle(wxCommandEvent& event);
    void OnConstrainCongruence(wxCommandEvent& event);
    void OnConstrainCoordinate(wxCommandEvent& event);
    void OnConstrainCircleRadius(wxCommandEvent& event);
    void OnConstrainEquationImplicit(wxCommandEvent& event);
    void OnConstrainParallel(wxCommandEvent& event);
    void OnConstrainPointProportional(wxCommandEvent& event);
    void OnConstrainVectorCoefficient(wxCommandEvent& event);
    void OnMechanicsVelocityAccelerationSymbolic(wxCommandEvent& event);
    void OnMechanicsVelocityAccelerationReal(wxCommandEvent& event);
    void OnMechanicsReactionForceSymbolic(wxCommandEvent& event);
    void OnMechanicsReactionForceReal(wxCommandEvent& event);
    void OnMechanicsPinReactionSymbolic(wxCommandEvent& event);
    void OnMechanicsPinReactionReal(wxCommandEvent& event);
    void OnMechanicsResultantAccelerationSymbolic(wxCommandEvent& event);
    void OnMechanicsResultantAccelerationReal(wxCommandEvent& event);
    void OnConstructAngleBisector(wxCommandEvent& event);
    void OnConstructIntersection(wxCommandEvent& event);
    void OnConstructMidpoint(wxCommandEvent& event);
    void OnConstructParallel(wxCommandEvent& event);
    void OnConstructPerpBisector(wxCommandEvent& event);
    void OnConstructPolygon(wxCommandEvent& event);
    void OnConstructPerpendicular(wxCommandEvent& event);
    void OnConstructTangentToCurve(wxCommandEvent& event);
    void OnCalcAngleSymbolic(wxCommandEvent& event);
    void OnCalcAngleReal(wxCommandEvent& event);
    void OnCalcAreaSymbolic(wxCommandEvent& event);
    void OnCalcAreaReal(wxCommandEvent& event);
    void OnCalcCircleRadiusSymbolic(wxCommandEvent& event);
    void OnCalcCircleRadiusReal(wxCommandEvent& event);
    void OnCalcCoordinateSymbolic(wxCommandEvent& event);
    void OnCalcCoordinateReal(wxCommandEvent& event);
    void OnCalcDirectionSymbolic(wxCommandEvent& event);
    void OnCalcDirectionReal(wxCommandEvent& event);
    void OnCalcDistanceSymbolic(wxCommandEvent& event);
    void OnCalcDistanceReal(wxCommandEvent& event);
    void OnCalcEquationImplicitSymbolic(wxCommandEvent& event);
    void OnCalcEquationImplicitReal(wxCommandEvent& event);
    void OnCalcEquationParametricSymbolic(wxCommandEvent& event);
    void OnCalcEquationParametricReal(wxCommandEvent& event);
    void OnCalcPerimeterSymbolic(wxCommandEvent& event);
    void OnCalcPerimeterReal(wxCommandEvent& event);
    void OnCalcSlopeSymbolic(wxCommandEvent& event);
    void OnCalcSlopeReal(wxCommandEvent& event);
    void OnCalcVectorCoefficientMeasurementSymbolic(wxCommandEvent& event);
    void OnCalcVectorCoefficientMeasurementReal(wxCommandEvent& event);
    // mechanics add commands (the interaction modes' own handlers)
    void OnMechanicsAppliedForce(wxCommandEvent& event);
    void OnMechanicsAppliedTorque(wxCommandEvent& event);
    void OnMechanicsMass(wxCommandEvent& event);
    void OnMechanicsMoment(wxCommandEvent& event);
    void OnMechanicsVelocityAcceleration(wxCommandEvent& event);

    // ---- picking, snapping and extents (vxDrawViewPicking.cpp, vxPickVisitors.cpp) ----
    class PickItemTargetVisitor;
    class PickClosestItemsTargetVisitor;
    class ExtentVisitor;
    using TargetList = std::vector<std::shared_ptr<vxItemTarget>>;
    // The best target under the device point within the tolerance (a square
    // of twice the tolerance); flags bit 2 lets hidden items take part. Empty
    // without a document, on a NaN point or for a tolerance below 1.
    std::shared_ptr<vxItemTarget> PickTarget(const wxPoint& point, int tolerance, int flags);
    // What a new point attaches to among the targets (in list order): 0
    // nothing, 1 a point, 3 one object, 4 two for an intersection, 5 with a
    // conic or curve, 6 a transformation. `mask` is a SnapMask bit set.
    int ClassifySnapObjects(const TargetList& targets, const s_region& region, int mask, SCGObject& first,
                            SCGObject& second);
    // One line, segment, vector or circle offered to the classification.
    static void AddSnapCandidate(const SCGObject& object, const s_region& region, int mask, int& count,
                                 SCGObject& first, SCGObject& second);
    // The world point snapped onto the classified objects (code and objects
    // handed back); the point itself when nothing is there. With hint, the
    // line along the curve at the snapped point is written there (the
    // default line when the point is on no curve), for the incidence hint.
    s_point SnapPoint(const TargetList& targets, const s_point& point, const s_region& region, int mask,
                      bool graphFirst, int& code, SCGObject& first, SCGObject& second, s_line* hint = nullptr);
    // Selects the items of the classified objects.
    void SelectSnapObjects(const TargetList& targets, const s_region& region, int mask);
    // The device rectangle the walk of an extent visitor gathers.
    wxRect GetItemsDeviceExtent(bool clipToCanvas, bool selectedOnly);

    // ---- services for modes and exports (vxDrawViewServices.cpp) ----
    class ItemGenerator;
    // What a curve-tracing mode asks of SnapToNearbyItem, and its answer.
    struct SnapRequest {
        s_region region;
        int mask = 0;
        bool graphFirst = false;
        int code = 0;
        SCGObject first, second;
    };
    // False when the main frame holds the capture, there is no canvas, or
    // (without force) the canvas holds it already.
    bool CaptureCanvasMouse(bool force);
    void ShowMousePosition(const wxPoint& device);
    // "(x,y)" with %g in the C locale into field 2 of the main frame's
    // status line.
    void ShowWorldPosition(const s_point& world);
    // Clears the selection, then collects the targets under the square of
    // the side centred on the point; the out list back.
    TargetList& PickItemsInSquare(TargetList& out, const wxPoint& point, int side, int flags);
    s_point SnapToNearbyItem(const s_point& world, SnapRequest& request);
    // Selects the items whose shapes meet (selector 1: lie inside) the
    // rectangle; their pick point becomes the world image of its centre.
    void SelectItemsInDeviceRect(int x, int y, int width, int height, int selector);
    wxRect GetVisibleItemsDeviceExtent();
    wxRect GetSelectionDeviceExtent();
    wxRect2DDouble GetFigureWorldExtent();
    wxSize GetCanvasClientSize() const;
    // A drawing context on the canvas (the flags as vxCanvas::MakeSharedDC
    // takes them); empty without a canvas.
    std::shared_ptr<ktDC> CreateCanvasDC(bool withValueBuffers, bool withEnvelopeBuffers);
    std::shared_ptr<vxItem::ItemLookup> GetItemLookup();
    void ShowItemResultsInOutput(const vxItemWeak& item);
    void SetSelectMode();

    // ---- item adjusting visitors (vxAdjustVisitors.cpp) ----
    class ModelTransformedVisitor;
    class AdjustAttachedItemsForScaleVisitor;
    class SelectPastedItemsVisitor;
    class GetAttachedItemListVisitor;
    class EditDetailsVisitor;
    // Attachment offsets times oldScale / newScale, except of distances.
    void AdjustAttachedItemsForScale(double oldScale, double newScale);
    // The attachment offsets follow a transform of the whole model.
    void AdjustItemsForModelTransform(const transform& modelTransform);
    // Spreads the coordinate and mechanics items of the point evenly around
    // it, starting from its label's direction; true when they were spread.
    bool DistributePointItems(const vxItemWeak& point);
    void UpdateTextFonts(vxDoc* doc, const wxFont& oldFont, const wxColour& oldColour, const wxFont& newFont,
                         const wxColour& newColour);

    // ---- point label placement (vxDrawViewLabels.cpp) ----
    // The point's label beside it, away from the middle of the view.
    void PlaceLabelForPoint(const vxItemWeak& point, const s_point& position);
    // A new item's label that covers another label, a point or a mass is
    // moved (through its attachment) to the nearest place close by where it
    // covers none; true when it moved. Its box and the others' are the
    // texts and points as the canvas draws them now. Only labels placed by
    // an offset from their parent move (point, body and circle-frame
    // attachments); dimensions, angles, arc lengths and radii keep the
    // places their rules give.
    bool MoveNewLabelClear(const vxItemWeak& item);
    // ---- zoom, geometry scale, view toggles, axis ticks (vxDrawViewZoom.cpp, vxDrawViewAxisTicks.cpp) ----
    // Zooming changes only how the page is shown (marks the document
    // modified, no undo step); scaling the geometry changes how big the
    // figure is on the page (one undo step each).
    void OnZoomIn(wxCommandEvent& event);
    void OnZoomOut(wxCommandEvent& event);
    void OnZoomFit(wxCommandEvent& event);
    void OnZoomPage(wxCommandEvent& event);
    void OnScaleGeometryUp(wxCommandEvent& event);
    void OnScaleGeometryDown(wxCommandEvent& event);
    void OnScaleGeometryFit(wxCommandEvent& event);
    void OnScaleGeometryPage(wxCommandEvent& event);
    // Scale or zoom by the Alt/Ctrl rule.
    void OnButtonZoomIn(wxCommandEvent& event);
    void OnButtonZoomOut(wxCommandEvent& event);
    void OnButtonZoomFit(wxCommandEvent& event);
    void OnButtonZoomPage(wxCommandEvent& event);
    void OnViewAxes(wxCommandEvent& event);
    void OnViewGrid(wxCommandEvent& event);
    // Nothing -> axes -> axes and grid -> nothing.
    void OnViewToggleGrid(wxCommandEvent& event);
    // Program-wide, not an undo step, the document not modified.
    void OnViewPageBoundaries(wxCommandEvent& event);
    void OnViewToggleMarkup(wxCommandEvent& event);
    void OnUpdateViewAxes(wxUpdateUIEvent& event);
    void OnUpdateViewGrid(wxUpdateUIEvent& event);
    void OnUpdateViewPageBoundaries(wxUpdateUIEvent& event);
    void OnUpdateButtonZoomIn(wxUpdateUIEvent& event);
    void OnUpdateButtonZoomOut(wxUpdateUIEvent& event);
    void OnUpdateButtonZoomFit(wxUpdateUIEvent& event);
    void OnUpdateButtonZoomPage(wxUpdateUIEvent& event);
    void OnUpdateButtonZoomSelection(wxUpdateUIEvent& event);
    // The tool-bar button's tooltip by the rule; false when the event does
    // not come from a tool bar holding the tool.
    bool SetZoomButtonHelp(wxUpdateUIEvent& event, const wxString& zoomText, const wxString& scaleText);
    void OnSize(wxSizeEvent& event);
    // The scroll area holds the figure, the stored paper and the visible
    // area; also sets scrollOrigin and drops the curves' samplings.
    void UpdateScrollbars();
    // The logical rectangle fills the canvas, centred; false when nothing
    // changed (an empty rectangle, or a zoom past the page width limit).
    bool ZoomToRegion(const wxRect2DDouble& region);
    void ZoomToDeviceRect(const wxRect& rect);
    // About the canvas centre; the document is not marked modified.
    void ZoomBy(double factor);
    // The logical rectangle fits the canvas by a uniform geometry scale;
    // false with nothing changed. No undo step of its own.
    bool ScaleGeometryToRegion(const wxRect2DDouble& region);
    void ScaleGeometryToDeviceRect(const wxRect& rect);
    // One step up or down about the canvas centre, one undo step.
    void ScaleGeometryStep(bool up);
    void RestoreZoom(double zoom, const s_vector& scroll, bool finish);
    void SetGeometryOrigin(const s_point& logical, bool finish);
    bool SetGeometryScale(double sx, double sy, bool finish);
    // Hides the axis items exactly when the view's axes style hides them.
    void SyncAxisItems();
    void SetShowAllItems(bool flag);
    // The logical rectangle of the drawn figure; all zeros when nothing was
    // drawn.
    wxRect2DDouble GetFigureExtent();
    void DrawTickRun(wxDC& dc, const vxViewTransform& transform, const AxisTickLayout& layout);
    void DrawTickLabel(wxDC& dc, SCReal majorStep, int spacing, SCReal value, int x, int y, int placement,
                       bool stagger, int labelUnits);

    // The toolkit's key state; replaceable so that the rule can be driven
    // without a keyboard.
    static bool (*keyStateReader)(wxKeyCode key);
    // The last tick layout of each axis (1 x, 2 y).
    std::map<int, AxisTickLayout> axisLayoutCache;
    // ---- export regions and bitmap export (export/vxDrawViewImageExport.cpp) ----
    class CopyMarqueeMode;
    class ImageExportMode;
    class EPSExportMode;
    class EMFExportMode;
    class AnimationExportMode;
    // The device rectangle of the canvas (width 0 or less: the client area)
    // drawn at dpi pixels per inch into image, with the image options of the
    // type (vxImageType). The live view is left exactly as it was: the
    // picture is drawn through the output transform, in bands when large.
    // False, with nothing drawn, without a document or a transform, and for
    // a picture over the pixel limit (reported as an export error).
    bool RenderImage(wxImage& image, int dpi, int imageType, bool resizeCanvas, const wxRect& rect);
    // Types 0-4 saved to path (replacing a file only when the new one is
    // complete), type 5 a bitmap into data or onto the clipboard. A failure
    // is reported as an export error; false then.
    bool ExportImage(const wxString& path, int dpi, int imageType, wxDataObjectComposite* data, const wxRect& rect);
    // An animated GIF of the region over the variable's range; refused with
    // an export error for an unknown variable or an animation of no frames.
    bool ExportAnimation(const wxString& path, int dpi, int iterations, double fps, const wxString& variableName,
                         const wxRect& rect);
    void OnExportBitmap(wxCommandEvent& event);
    void OnExportAnimation(wxCommandEvent& event);
    void OnUpdateExportAnimation(wxUpdateUIEvent& event);
    void OnCopyMarquee(wxCommandEvent& event);
    void OnUpdateCopyMarquee(wxUpdateUIEvent& event);
    // While an export draws: the size of the surface a band covers, which
    // the grid takes in place of the canvas's client area; 0 x 0 otherwise.
    wxSize exportSurfaceSize{0, 0};
    // A band of a rendered picture is at most this many pixels on a side and
    // holds at most renderBandPixels pixels (X and cairo cap a surface below
    // 32,768 on a side).
    int renderBandExtent = 32000;
    std::int64_t renderBandPixels = 16 * 1024 * 1024;

    // ---- vector pictures, printing and the printout (export/vxDrawViewVectorExport.cpp,
    //      export/vxDrawViewPrinting.cpp) ----
    // The region r (canvas pixels) as EPS on the default paper, the canvas
    // fitted to it, and as an enhanced metafile of the region's size; the
    // whole canvas as SVG. An existing file is replaced only by a complete
    // one; a failure is reported as an export error and answers false.
    bool ExportEPS(const wxString& path, const wxRect& r);
    bool ExportEMF(const wxString& path, const wxRect& r);
    bool ExportSVG(const wxString& path);
    void OnExportEPS(wxCommandEvent& event);
    void OnExportEMF(wxCommandEvent& event);
    void OnExportSVG(wxCommandEvent& event);
    // A new printout of the figure titled with the document's file name, in
    // the render mode (-1 stands for 2); the caller owns it.
    class Printout;
    virtual wxPrintout* CreatePrintout(int mode);
    void OnPrintSetup(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnPrintPreview(wxCommandEvent& event);

    // ---- result display, mechanics and language commands (vxDrawViewResults.cpp,
    // vxDrawViewMechanics.cpp, vxDrawViewLanguage.cpp) ----
    // Background evaluation: stop what runs, bring pending results up to date.
    void OnCalcStop(wxCommandEvent& event);
    void OnUpdateCalcStop(wxUpdateUIEvent& event);
    void OnCalcGo(wxCommandEvent& event);
    void OnUpdateCalcGo(wxUpdateUIEvent& event);
    // The display settings of the selected results, each change one step
    // "Change Output Settings"; nothing without settings.
    void OnCalcUseAssumptions(wxCommandEvent& event);
    void OnUpdateCalcUseAssumptions(wxUpdateUIEvent& event);
    void OnCalcUseIv(wxCommandEvent& event);
    void OnUpdateCalcUseIv(wxUpdateUIEvent& event);
    void OnCalcShowName(wxCommandEvent& event);
    void OnUpdateCalcShowName(wxUpdateUIEvent& event);
    void OnCalcShowIv(wxCommandEvent& event);
    void OnUpdateCalcShowIv(wxUpdateUIEvent& event);
    void OnCalcShowInOutputWindow(wxCommandEvent& event);
    void OnUpdateCalcShowInOutputWindow(wxUpdateUIEvent& event);
    void OnCalcShowOnDiagram(wxCommandEvent& event);
    void OnUpdateCalcShowOnDiagram(wxUpdateUIEvent& event);
    void OnCalcCloseOutputTab(wxCommandEvent& event);
    // The diagram's size limit moved to fit the selected result (no step).
    void OnCalcTooBigForDiagram(wxCommandEvent& event);
    void OnUpdateCalcTooBigForDiagram(wxUpdateUIEvent& event);

    // The transformation tools: the mode takes the selection, which is then cleared.
    void OnConstructDilation(wxCommandEvent& event);
    void OnConstructReflection(wxCommandEvent& event);
    void OnConstructRotation(wxCommandEvent& event);
    void OnConstructTranslation(wxCommandEvent& event);
    // The region under the selected arc of a function graph, down to the x
    // axis, in one step "Construct Area Under Arc".
    void OnConstructAreaUnderArc(wxCommandEvent& event);
    void OnUpdateConstructAreaUnderArc(wxUpdateUIEvent& event);
    // testOnly: whether the construction applies; else builds it.
    bool ConstructAreaUnderArc(bool testOnly);
    // The spring, damper and actuator commands (one handler) ask for the
    // parameters, then add the element between the selected pair.
    void OnAddSpringDamperActuator(wxCommandEvent& event);
    // Enabling of the mechanics commands, from the selection alone.
    void OnUpdateMechanicsSpringDamperActuator(wxUpdateUIEvent& event);
    void OnUpdateMechanicsSpring(wxUpdateUIEvent& event);
    void OnUpdateMechanicsDamper(wxUpdateUIEvent& event);
    void OnUpdateMechanicsActuator(wxUpdateUIEvent& event);
    void OnUpdateMechanicsAppliedForce(wxUpdateUIEvent& event);
    void OnUpdateMechanicsMass(wxUpdateUIEvent& event);
    void OnUpdateMechanicsAppliedTorque(wxUpdateUIEvent& event);
    void OnUpdateMechanicsMoment(wxUpdateUIEvent& event);
    void OnUpdateMechanicsVelocityAcceleration(wxUpdateUIEvent& event);
    void OnUpdateMechanicsVelocityAccelerationSymbolic(wxUpdateUIEvent& event);
    void OnUpdateMechanicsVelocityAccelerationReal(wxUpdateUIEvent& event);
    void OnUpdateMechanicsPinReactionSymbolic(wxUpdateUIEvent& event);
    void OnUpdateMechanicsPinReactionReal(wxUpdateUIEvent& event);
    void OnUpdateMechanicsResultantAccelerationSymbolic(wxUpdateUIEvent& event);
    void OnUpdateMechanicsResultantAccelerationReal(wxUpdateUIEvent& event);
    void OnUpdateMechanicsReactionForceSymbolic(wxUpdateUIEvent& event);
    void OnUpdateMechanicsReactionForceReal(wxUpdateUIEvent& event);
    // LANGUAGE_01 to LANGUAGE_20: the language stored for the next start.
    void OnLanguage(wxCommandEvent& event);

    // ---- export settings dialogs (vxAppletGeneratorDialogs.cpp) ----
    // The document's user-readable name without folder and extension: the
    // default applet name and page title.
    wxString GetDefaultExportName();

    // ---- copy as text, Send to Mathematica (vxDrawViewCopyAs.cpp) ----
    // The copy-as commands: the selected result's text in its format (see
    // vxResultTexts.h) on the clipboard.
    void OnCopyContentMathml(wxCommandEvent& event);
    void OnCopyPresentationMathml(wxCommandEvent& event);
    void OnCopyTexWikipedia(wxCommandEvent& event);
    void OnCopyTexInline(wxCommandEvent& event);
    void OnCopyTexStandalone(wxCommandEvent& event);
    void OnCopyMathematicaInput(wxCommandEvent& event);
    void OnCopyMapleInput(wxCommandEvent& event);
    void OnCopyDeriveInput(wxCommandEvent& event);
    void OnCopyMupadInput(wxCommandEvent& event);
    void OnCopyMaximaInput(wxCommandEvent& event);
    void OnCopyNspireInput(wxCommandEvent& event);
    void OnCopyStringInput(wxCommandEvent& event);
    void OnCopyC(wxCommandEvent& event);
    void OnCopyCpp(wxCommandEvent& event);
    void OnCopyJava(wxCommandEvent& event);
    void OnCopyJavascript(wxCommandEvent& event);
    void OnCopyActionscript(wxCommandEvent& event);
    void OnCopyCsharp(wxCommandEvent& event);
    void OnCopyLua(wxCommandEvent& event);
    void OnCopyVba(wxCommandEvent& event);
    void OnCopyVbDotnet(wxCommandEvent& event);
    // Copies the Mathematica input, then writes that text into the front
    // end's input notebook (an input cell when it has none).
    void OnSendToMathematica(wxCommandEvent& event);
    // Enabled in the select mode for one selected item that carries a value.
    void OnUpdateCopyAs(wxUpdateUIEvent& event);
    bool CanCopyResultAs();

    // ---- figure import and gallery commands (vxDrawViewImport.cpp) ----
    // A gallery figure inserted, scaled to 90 % of the canvas and centred:
    // one undo step "Import Figure".
    void OnImportFigure(wxCommandEvent& event);
    void OnSaveFigureToGallery(wxCommandEvent& event);
    void OnTestLoadFigure(wxCommandEvent& event);
    void OnTestLoadFigureOnline(wxCommandEvent& event);
    // Reads the figure file (within importByteLimit) into the document,
    // selects, fits and centres what came in; false, with the paste error
    // box shown and the document as it was, when the file cannot be read.
    bool PasteImportedFigure(const wxString& path);
    // The device rectangle a picture of the figure covers: the visible
    // items plus a tenth of their width on every side, the client area when
    // nothing is drawn or the items fill it.
    wxRect GetFigureExportRect();
    // A drawing into memory, so that the extents know items not yet drawn.
    void RecordFigureShapes();
    // At most this many bytes of an imported figure file, uncompressed; 0
    // for the figure reader's own limit.
    std::size_t importByteLimit = 0;

    // ---- clipboard, deletion and item editing commands (vxDrawViewClipboard.cpp, vxDrawViewEditing.cpp) ----
    // Each is offered to the active mode first where the mode has a say.
    void OnEditDelete(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    // The items go only once the clipboard took them; one step "Cut".
    void OnCut(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnClearSelection(wxCommandEvent& event);
    // Offers the copy to the mode, else puts the format's text of the
    // selected result on the clipboard; the text made (empty when the mode
    // took the copy, the clipboard did not open or there is no result).
    std::u16string CopyResultAsText(wxCommandEvent& event, int format);
    // The common rule: enabled while no conflict is being resolved.
    void OnUpdateUnlessToolsLocked(wxUpdateUIEvent& event);
    // Figure XML into the document, the pasted items selected and moved off
    // the items they would cover; false (nothing changed, the error box
    // shown) for data the reader refuses or above pasteByteLimit.
    bool PasteFigureData(const void* bytes, std::size_t count);
    // A picture item centred in the canvas, or with its top-left corner at
    // the canvas point `at` (a dropped file), one step "Paste Image".
    bool PastePicture(const wxImage& image, const wxPoint* at = nullptr);
    // The listed items' offsets times oldScale / newScale; the list emptied.
    void ScaleAttachmentOffsets(double oldScale, double newScale, vxItemWeakList& attachedItems);
    // A picture's pixel size on a canvas of that full size: kept when it fits
    // in 90 % of the canvas both ways, else shrunk to that.
    static wxSize PictureSizeForCanvas(const wxSize& picture, const wxSize& canvas);
    void ShowPasteError(const wxString& message);
    // A clipboard command that could not do its work, and why.
    void ShowClipboardNote(const wxString& caption, const wxString& message);
    static wxString CannotCarryMessage();
    void SelectOrClearAll(bool select);
    void OnBringToFront(wxCommandEvent& event);
    void OnBringForward(wxCommandEvent& event);
    void OnSendBackward(wxCommandEvent& event);
    void OnSendToBack(wxCommandEvent& event);
    void OnHide(wxCommandEvent& event);
    void OnShow(wxCommandEvent& event);
    void OnProperties(wxCommandEvent& event);
    // Gives the item what the user changed in the dialog; false when that
    // changed nothing of it. Sets needsResultUpdate when its results must
    // be computed again.
    // A plot or table box's own style dialog, on a copy of its record
    // that the box takes on OK (true); confirmed is false after Cancel.
    bool EditBoxProperties(const vxItemShared& item, bool& confirmed);
    bool ApplyEditedProperties(const vxDisplayPropertiesDialogInterface& dialog, const vxItemShared& item,
                               bool resultPages, bool& needsResultUpdate);
    // The editor of the single selected plot box, table box or text.
    void OpenDetailsEditor(wxCommandEvent& event);
    void OnUpdateEditDetails(wxUpdateUIEvent& event);
    // Table first, then plot, then text; false when the visit found none.
    bool OpenBoxEditor(const EditDetailsVisitor& found);
    void OnConvertToConstraint(wxCommandEvent& event);
    void OnConvertToMeasurement(wxCommandEvent& event);
    void OnConvertRealSymbolic(wxCommandEvent& event);
    void OnUpdateViewHide(wxUpdateUIEvent& event);
    void OnUpdateViewShow(wxUpdateUIEvent& event);
    // The hide/show tool on top of the current one.
    void OnToggleShow(wxCommandEvent& event);
    void OnUpdateViewToggleShow(wxUpdateUIEvent& event);
    void OnUpdateEditProperties(wxUpdateUIEvent& event);
    void OnUpdateEditConvertMeasurementToConstraint(wxUpdateUIEvent& event);
    void OnUpdateEditConvertConstraintToMeasurement(wxUpdateUIEvent& event);
    void OnUpdateEditConvertSymbolicToReal(wxUpdateUIEvent& event);
    void OnUpdateEditConvertRealToSymbolic(wxUpdateUIEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    // False when nothing was shown.
    bool ShowContextMenu(wxWindow* window, const wxPoint& screenPosition);
    // The context menu for the selection, built but not shown (null without
    // a document or its resources); the caller owns it.
    wxMenu* BuildContextMenu();
    void AddConversionMenuItems(wxMenu* menu);
    // The display-property submenus of the selection, in front of
    // "EDIT_PROPERTIES" (at the end when the menu lacks it).
    void InsertDisplayPropertyMenus(wxMenu* menu);
    // The one builder of property submenus, made by the first view
    // constructed (null while the dialogs layer installed no maker).
    static std::shared_ptr<vxPropertyMenuInterface> propertyMenus;
    bool SubmenuHasEnabledItem(wxMenu* submenu);
    // The in-place edit of an item's value; false when there is nothing to
    // edit.
    bool EditNewValue(const vxItemWeak& item, const std::shared_ptr<vxDocUndo>& undoStep,
                      const std::shared_ptr<vxDocSuspendUpdates>& updateGuard, wxKeyEvent* key, bool reset);
    void ShowErrorDialog(const wxString& message);
    // The edit of one request in the mode of its kind; false without a
    // transform, a document or a mode for the kind.
    bool StartEdit(const std::shared_ptr<vxEditRequest>& request, const std::shared_ptr<vxDocUndo>& undoStep,
                   const std::shared_ptr<vxDocSuspendUpdates>& updateGuard, wxKeyEvent* key, bool reset);
    // Makes the edit mode of a request's kind (null for none); replaceable
    // by tests.
    using EditModeMaker = std::function<ModeShared(vxDrawView* view, const std::shared_ptr<vxEditRequest>& request,
                                                   bool reset)>;
    static EditModeMaker editModeMaker;
    // Pops the menu up on the window (replaceable: a popup waits for the user).
    std::function<void(wxWindow* window, wxMenu& menu, const wxPoint& client)> popupMenu;
    // Figure data above this many bytes is not pasted.
    std::size_t pasteByteLimit = std::size_t{256} << 20;

    // ---- in-place edit modes (vxEditModes.cpp) ----
    class EditMode;
    class EditLabelMode;
    class EditSymbolicMode;
    class EditAnnotationMode;
    class EditExpressionMode;
    class EditOutputNameMode;
    // ---- moving the selection, the settings reader (modes/vxDragMode.cpp,
    //      vxDrawViewXmlParser.cpp) ----
    class DragMode;
    // Gives the transform its device metrics (from a screen context) when it
    // has none yet, so that settings can be applied before the first paint.
    void EnsureTransformMetrics() { InitialiseTransform(); }

    // ---- hide/show and zoom-select tools (vxDrawViewZoomSelection.cpp) ----
    class HideShowMode;
    class ZoomSelectMode;
    // Push the region-marking tool over the current one: zoom to the region,
    // or scale the geometry to it; the button by the scale-or-zoom rule.
    void OnZoomSelection(wxCommandEvent& event);
    void OnScaleGeometrySelection(wxCommandEvent& event);
    void OnButtonZoomSelection(wxCommandEvent& event);

    // ---- clipboard pictures and the gallery's pictures of the figure (vxDrawViewPictures.cpp) ----
    // An enhanced metafile (preferred) and a bitmap of the whole canvas, or
    // of a device rectangle of it, added to the composite.
    void AddCanvasPictures(wxDataObjectComposite* composite);
    void AddRegionPictures(const wxRect& r, wxDataObjectComposite* composite);
    // The region's pictures on the clipboard (the copy-region mode).
    void CopyRegionToClipboard(const wxRect& r);
    // The selected items alone over their extent plus a tenth, without box
    // handles or mode overlays (the whole canvas when nothing is selected);
    // the mode stack and the modified flag are left as they were.
    void AddSelectionPictures(wxDataObjectComposite* composite);
    // EPS and EMF of the figure's export rectangle, and the visible area as
    // an image file of about width x height pixels; false when nothing was
    // written.
    bool ExportFigureEPS(const wxString& path);
    bool ExportFigureEMF(const wxString& path);
    bool ExportVisibleAreaImage(const wxString& path, int width, int height, int imageType);

    // ---- program settings and curve domains (vxDrawViewItemDialogs.cpp) ----
    // The settings dialog; after OK its values reach the frame, the
    // variables panel, the select mode, the diagram size level, the results,
    // the texts on default fonts, the axes and the grid. No undo step.
    void OnSettings(wxCommandEvent& event);
    // Queues the variables-changed event to the view itself (integer 1).
    void NotifyVariablesChanged();
    // The select mode takes the selection kind's default smartboard flag.
    void ApplySmartboardSetting();
    // The domain dialog of the single selected locus, envelope or function,
    // or the parameters of a spring-damper-actuator.
    void OnEditCurveDomain(wxCommandEvent& event);
    void OnUpdateEditCurveDomain(wxUpdateUIEvent& event);

    // ---- applet and page export (export/vxDrawViewAppletExport.cpp) ----
    class AppletExportMode;
    class LuaAppletExportMode;
    class WidgetExportMode;
    class HTMLExportMode;
    // The HTML5 page at pagePath (outputPath is not used): the generated
    // page start and program, the JavaScript support code, the page end.
    // rect is the device region shown (all zeros: none); it is stored in
    // the document's applet settings. credit 1 puts the credit line in the
    // footer; embedStyle 1 embeds style as style-sheet text, 0 links the
    // style sheet of that file name. False when nothing could be written
    // (a failure is reported as an export error).
    bool WriteJavaScriptApplet(const wxString& outputPath, const wxString& pagePath, const wxRect& rect, int credit,
                               const wxString& style, int embedStyle);
    // The Lua program and its support code, in the file and on the clipboard.
    bool WriteLuaApp(const wxString& path, const wxRect& rect);
    // The widget bundle folder: its page, "Default.png" (768 x 768),
    // "Icon.png", the style sheet copy and "Info.plist".
    bool WriteDashboardWidget(const wxString& bundlePath, const wxRect& rect);

    // ---- item generators and their commands (vxDrawViewGenerators.cpp, view/modes) ----
    // Families that share a placement of the new item, and the generators
    // of the construction, constraint, annotation and measurement commands
    // (view/modes/vx*Generators.h).
    class AngleGenerator;
    class DistanceGenerator;
    class CoordinateGenerator;
    class DirectionGenerator;
    class IntersectionGenerator;
    class MidpointGenerator;
    class PerpendicularBisectorGenerator;
    class ParallelGenerator;
    class PerpendicularGenerator;
    class AngleBisectorGenerator;
    class TangencyGenerator;
    class PolygonGenerator;
    class AngleConstraintGenerator;
    class CircleRadiusConstraintGenerator;
    class CongruenceConstraintGenerator;
    class CoordinateConstraintGenerator;
    class DirectionConstraintGenerator;
    class DistanceConstraintGenerator;
    class EquationConstraintGenerator;
    class IncidenceConstraintGenerator;
    class ParallelConstraintGenerator;
    class PerpendicularConstraintGenerator;
    class PointProportionalGenerator;
    class TangencyConstraintGenerator;
    class VectorCoefficientConstraintGenerator;
    class AngleAnnotationGenerator;
    class AngleCongruenceAnnotationGenerator;
    class CircleRadiusAnnotationGenerator;
    class CoordinateAnnotationGenerator;
    class DirectionAnnotationGenerator;
    class DistanceAnnotationGenerator;
    class VectorCoefficientAnnotationGenerator;
    class CongruenceAnnotationGenerator;
    class ParallelAnnotationGenerator;
    class PerpendicularAnnotationGenerator;
    class AngleMeasureGenerator;
    class AreaMeasureGenerator;
    class PerimeterMeasureGenerator;
    class CircleRadiusMeasureGenerator;
    class CoordinateMeasureGenerator;
    class VectorCoefficientMeasureGenerator;
    class DirectionMeasureGenerator;
    class DistanceMeasureGenerator;
    class EquationMeasureGenerator;
    class PinReactionMeasureGenerator;
    class ReactionForceMeasureGenerator;
    class ResultantAccelerationGenerator;
    class VelocityAccelerationMeasureGenerator;
    // Runs the generator on the document as one undo step under its label:
    // places the new item, opens its value for typing (the edit keeps the
    // step open, so item and typed value become one entry), evaluates it,
    // then clears the selection and ends the mode. When nothing was made,
    // nothing is recorded or shown and the selection and mode stay; false
    // then.
    bool RunGenerator(ItemGenerator& generator);

    // ---- drawing tools and their generators (view/modes/vxDraw*Mode*.h,
    //      vxTraceCurveMode.h, vxDrawingGenerators.h) ----
    class DrawPointMode;
    class DrawTwoPointMode;
    class DrawLineMode;
    class DrawPolyLineMode;
    class DrawVectorMode;
    class DrawLineInfiniteMode;
    class DrawCircleMode;
    class DrawNgonMode;
    class DrawParabolaMode;
    class DrawCentralConicMode;
    class TraceCurveMode;
    class DrawArcMode;
    class DrawCurveApproximationMode;
    class ArcGenerator;
    class CurveApproximationGenerator;
    class NgonGenerator;
    class ReflectionGenerator;
    class RotationGenerator;
    class DilationGenerator;
    class TranslationGenerator;
    class ExpressionGenerator;
    class ExpressionAnnotationGenerator;

    // ---- curves over a typed parameter range, and the tools that place
    //      expressions and boxes (view/modes/vxCurveGenerators.h,
    //      vxExpressionMode.h, vxBoxModes.h) ----
    class LocusGenerator;
    class EnvelopeGenerator;
    class FunctionGenerator;
    class FunctionEquationConstraintGenerator;
    class ExpressionMode;
    class ResizeableBoxMode;
    class PictureMode;
    class PlotMode;
    class TableMode;
    class TextMode;

    // ---- transform tools and constraint conflict resolution
    //      (view/modes/vxTransformModes.h, vxConflictResolutionMode.h) ----
    class TransformMode;
    class ReflectionMode;
    class RotationMode;
    class DilationMode;
    class TranslationMode;
    class ResolveConstraintConflictMode;

    // ---- flags (public: the modes, the drawing and the commands read them) ----
    bool useOutputTransform = false;
    bool printing = false;
    // While printing, device units per screen pixel of the page: the
    // pixel spacings that thin out the grid and the ticks grow by it, so
    // the page keeps the layout of its screen pixels.
    double printZoom = 1;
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
    // The tile as the graphics bitmap the paints copy, kept until the tile
    // is drawn again.
    wxGraphicsBitmap gridTileGraphics;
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
    std::unique_ptr<vxOutputWindow> outputWindow;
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

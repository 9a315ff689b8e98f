// Choosing a tool: the tool commands, the mode each makes, the update rules
// that check the active tool's command, and the move-or-pan choice shared by
// the right drag, the wheel and the move-or-pan tool.
#include <wx/aui/auibar.h>
#include <wx/intl.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include "document/vxDoc.h"
#include "view/core/vxDrawView.h"
#include "view/modes/vxDragGridMode.h"
#include "view/modes/vxDrawCurveModes.h"
#include "view/modes/vxDrawLineModes.h"
#include "view/modes/vxSelectMode.h"
#include "view/modes/vxTraceCurveMode.h"
#include "view/modes/vxBoxDialogs.h"
#include "view/modes/vxBoxModes.h"
#include "view/modes/vxExpressionMode.h"

bool vxDrawView::actOnGeometryByDefault = true;
bool (*vxDrawView::keyStateReader)(wxKeyCode key) = &wxGetKeyState;

// The keys as they are now, not as the last key event left them.
bool vxDrawView::DragMovesGeometry()
{
    if (keyStateReader(WXK_ALT))
        return true;
    if (keyStateReader(WXK_CONTROL))
        return false;
    return actOnGeometryByDefault;
}

namespace {

// The drawing tools start from no selection.
void ChooseDrawingTool(vxDrawView& view, const vxDrawView::ModeShared& mode)
{
    view.ClearSelection();
    view.SetMode(mode);
}

template <class Tool, class... Args>
void ChooseTool(vxDrawView& view, Args... args)
{
    ChooseDrawingTool(view, std::make_shared<Tool>(&view, args...));
}

// The command that stands for each mode kind in the menus and panels.
struct KindCommand {
    int kind;
    const char* command;
};

const KindCommand kToolOfKind[] = {
    {0, "EDIT_SELECT_MODE"},          {1, "EDIT_SELECT_MODE"},
    {3, "EDIT_DRAG_GRID_MODE"},       {4, "DRAW_POINT_MODE"},
    {5, "DRAW_LINE_SEGMENT_MODE"},    {6, "DRAW_LINE_INFINITE_MODE"},
    {7, "DRAW_POLYGON_MODE"},         {8, "DRAW_LINE_VECTOR_MODE"},
    {9, "DRAW_CIRCLE_MODE"},          {10, "DRAW_ELLIPSE_MODE"},
    {11, "DRAW_HYPERBOLA_MODE"},      {12, "DRAW_PARABOLA_MODE"},
    {13, "DRAW_CURVE_APPROXIMATION"}, {23, "DRAW_TEXT_MODE"},
    {24, "DRAW_EXPRESSION_MODE"},     {25, "DRAW_EXPRESSION_ANNOTATION_MODE"},
    {30, "VIEW_PAN_MODE"},            {32, "DRAW_PICTURE_MODE"},
    {33, "DRAW_PLOT_MODE"},           {34, "DRAW_TABLE_MODE"},
    {37, "DRAW_ARC"},                 {39, "DRAW_NGON_MODE"},
};


// The plot and table tools need their dialogs, which the dialogs layer
// installs.
bool ToolDialogAvailable(int id)
{
    if (id == wxXmlResource::GetXRCID("DRAW_PLOT_MODE"))
        return vxPlotDialog::IsAvailable();
    if (id == wxXmlResource::GetXRCID("DRAW_TABLE_MODE"))
        return vxTableDialog::IsAvailable();
    return true;
}

}  // namespace

// ---- select, move and pan ----

void vxDrawView::OnEditSelectMode(wxCommandEvent&) { SetSelectMode(); }

// Choosing the move or the pan tool again keeps it (the drawing tools fall
// back to selecting instead).
void vxDrawView::OnEditDragGridMode(wxCommandEvent&)
{
    const int kind = GetCurrentModeKind();
    if (kind < 0 || kind == 3)
        return;
    SetMode(std::make_shared<DragGridMode>(this, false, true));
}

void vxDrawView::OnViewPanMode(wxCommandEvent&)
{
    const int kind = GetCurrentModeKind();
    if (kind < 0 || kind == 30)
        return;
    SetMode(std::make_shared<DragGridMode>(this, true, true));
}

void vxDrawView::OnMoveOrPanMode(wxCommandEvent& event)
{
    if (DragMovesGeometry())
        OnEditDragGridMode(event);
    else
        OnViewPanMode(event);
}

// ---- drawing tools ----

void vxDrawView::OnDrawPointMode(wxCommandEvent&) { ChooseTool<DrawPointMode>(*this); }
void vxDrawView::OnDrawLineSegmentMode(wxCommandEvent&) { ChooseTool<DrawLineMode>(*this); }
void vxDrawView::OnDrawLineVectorMode(wxCommandEvent&) { ChooseTool<DrawVectorMode>(*this); }
void vxDrawView::OnDrawLineInfiniteMode(wxCommandEvent&) { ChooseTool<DrawLineInfiniteMode>(*this); }
void vxDrawView::OnDrawCircleMode(wxCommandEvent&) { ChooseTool<DrawCircleMode>(*this); }
void vxDrawView::OnDrawNgonMode(wxCommandEvent&) { ChooseTool<DrawNgonMode>(*this); }
void vxDrawView::OnDrawPolygonMode(wxCommandEvent&) { ChooseTool<DrawPolyLineMode>(*this); }
void vxDrawView::OnDrawEllipseMode(wxCommandEvent&) { ChooseTool<DrawCentralConicMode>(*this, 0); }
void vxDrawView::OnDrawHyperbolaMode(wxCommandEvent&) { ChooseTool<DrawCentralConicMode>(*this, 1); }
void vxDrawView::OnDrawParabolaMode(wxCommandEvent&) { ChooseTool<DrawParabolaMode>(*this); }
void vxDrawView::OnDrawTextMode(wxCommandEvent&) { ChooseTool<TextMode>(*this); }
void vxDrawView::OnDrawPictureMode(wxCommandEvent&) { ChooseTool<PictureMode>(*this); }
void vxDrawView::OnDrawPlotMode(wxCommandEvent&) { ChooseTool<PlotMode>(*this); }
void vxDrawView::OnDrawTableMode(wxCommandEvent&) { ChooseTool<TableMode>(*this); }
void vxDrawView::OnDrawExpressionMode(wxCommandEvent&) { ChooseTool<ExpressionMode>(*this, false); }
void vxDrawView::OnDrawExpressionAnnotationMode(wxCommandEvent&) { ChooseTool<ExpressionMode>(*this, true); }
void vxDrawView::OnDrawCurveApproximation(wxCommandEvent&) { ChooseTool<DrawCurveApproximationMode>(*this); }
void vxDrawView::OnDrawArc(wxCommandEvent&) { ChooseTool<DrawArcMode>(*this); }

// ---- update rules ----

void vxDrawView::OnUpdateToolCommand(wxUpdateUIEvent& event)
{
    const int kind = GetCurrentModeKind();
    int activeCommand = 0;
    bool found = false;
    for (const KindCommand& entry : kToolOfKind)
        if (entry.kind == kind) {
            activeCommand = wxXmlResource::GetXRCID(entry.command);
            found = true;
        }
    const vxDoc* doc = GetDoc();
    if (doc != nullptr && doc->documentMode == 1 && !IsCommandAvailableInGraph(event.GetId())) {
        event.Check(false);
        event.Enable(false);
        return;
    }
    event.Check(found && event.GetId() == activeCommand);
    event.Enable(!toolsLocked && ToolDialogAvailable(event.GetId()));
}

void vxDrawView::OnUpdateMoveOrPan(wxUpdateUIEvent& event)
{
    const int kind = GetCurrentModeKind();
    event.Check(kind == 3 || kind == 30);
    SetZoomButtonHelp(event, _("Pan by dragging"), _("Move geometry"));
    event.Enable(!toolsLocked);
}

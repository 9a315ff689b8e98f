/*
 * Hands the built-in XRC texts to the resource loader in use, makes tool bars from them, and lets
 * callers press or read a tool without knowing which of two tool bar classes they hold.
 * LoadDialogToolBar loads the resources first, so its callers need no earlier step, and then puts
 * pictures drawn at run time on the tools that kDrawnTools names. Toggling and reading find the
 * class again by dynamic_cast, because wxToolBar and wxAuiToolBar share no tool interface.
 */
#include "dialogs/vxDialogResources.h"

#include <algorithm>
#include <string>

#include <wx/aui/auibar.h>
#include <wx/dcmemory.h>
#include <wx/toolbar.h>

#include "toolkit/wxXmlResourceEx.h"

extern const char kDialogResourcesXrc[];
extern const char kPlotTableResourcesXrc[];

namespace {

// Pictures of our own for the tools that no stock picture shows (the
// plot window's modes, a copy as HTML), 16 by 16 with an alpha channel.
const char* const kDrawnTools[] = {"PE_TRACE_MODE", "PE_PAN_MODE", "PE_ZOOM_SELECTION", "TE_COPY_HTML"};

// Expects a ground that is already cleared and leaves the rest of it alone, since ToolPicture
// compares the same drawing on two grounds. A name without a branch here draws nothing and ends as
// a fully transparent picture, so a new entry in kDrawnTools needs a branch too.
void DrawToolPicture(wxDC& dc, const std::string& tool)
{
    if (tool == "TE_COPY_HTML") {
        // A page with a tag on it.
        dc.SetPen(wxPen(wxColour(90, 90, 90), 1));
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(2, 0, 12, 16);
        dc.SetPen(wxPen(wxColour(0, 0, 200), 2));
        const wxPoint left[] = {{7, 4}, {4, 8}, {7, 12}};
        const wxPoint right[] = {{9, 4}, {12, 8}, {9, 12}};
        dc.DrawLines(3, left);
        dc.DrawLines(3, right);
    } else if (tool == "PE_TRACE_MODE") {
        // A curve with the trace marker on it.
        dc.SetPen(wxPen(wxColour(0, 0, 200), 2));
        const wxPoint curve[] = {{1, 14}, {4, 9}, {7, 6}, {10, 5}, {13, 6}, {15, 8}};
        dc.DrawLines(6, curve);
        dc.SetPen(wxPen(wxColour(200, 0, 0), 2));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawCircle(7, 6, 3);
    } else if (tool == "PE_PAN_MODE") {
        // Arrows to the four sides.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxBLACK_BRUSH);
        dc.DrawRectangle(3, 7, 10, 2);
        dc.DrawRectangle(7, 3, 2, 10);
        const wxPoint heads[4][3] = {
            {{8, 0}, {4, 4}, {12, 4}}, {{8, 16}, {4, 12}, {12, 12}}, {{0, 8}, {4, 4}, {4, 12}}, {{16, 8}, {12, 4}, {12, 12}}};
        for (const auto& head : heads)
            dc.DrawPolygon(3, head);
    } else if (tool == "PE_ZOOM_SELECTION") {
        // A dashed box being dragged open by its corner.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxBLACK_BRUSH);
        // Dashes of two pixels with a gap of one: i takes 1, 4, 7 and 10, so the last dash fills
        // columns 10 and 11 and meets the right edge at 12.
        for (int i = 1; i < 12; i += 3) {
            dc.DrawRectangle(i, 1, 2, 1);
            dc.DrawRectangle(i, 10, 2, 1);
        }
        for (int j = 1; j < 11; j += 3) {
            dc.DrawRectangle(1, j, 1, 2);
            dc.DrawRectangle(12, j, 1, 2);
        }
        dc.SetPen(wxPen(wxColour(0, 0, 200), 2));
        dc.DrawLine(9, 7, 15, 14);
    }
}

wxBitmap ToolPicture(const char* tool)
{
    // Drawn on black and on white: where the two differ the ground shows
    // through, which gives each pixel its coverage.
    wxImage onBlack, onWhite;
    for (const bool white : {false, true}) {
        wxBitmap picture(16, 16, 24);
        {
            // The inner block ends the DC, which releases the bitmap before ConvertToImage reads
            // it.
            wxMemoryDC dc(picture);
            dc.SetBackground(white ? *wxWHITE_BRUSH : *wxBLACK_BRUSH);
            dc.Clear();
            DrawToolPicture(dc, tool);
        }
        (white ? onWhite : onBlack) = picture.ConvertToImage();
    }
    wxImage picture(16, 16);
    picture.InitAlpha();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // An opaque pixel is equal on both grounds and gives 255; an untouched one differs by
            // 255 and gives 0. One channel is enough, as black and white differ equally in all
            // three.
            const int alpha = 255 - (onWhite.GetGreen(x, y) - onBlack.GetGreen(x, y));
            // On black a colour arrives already scaled by its coverage, so that is divided out.
            // Blue 200 at half coverage reads 100 on black, with green 0 on black and 127 on
            // white: alpha is 128 and blue returns as 199. Alpha 0 is answered first, to avoid
            // dividing by zero.
            const auto channel = [&](int value) { return alpha == 0 ? 0 : std::min(255, value * 255 / alpha); };
            picture.SetRGB(x, y, channel(onBlack.GetRed(x, y)), channel(onBlack.GetGreen(x, y)),
                           channel(onBlack.GetBlue(x, y)));
            picture.SetAlpha(x, y, static_cast<unsigned char>(std::clamp(alpha, 0, 255)));
        }
    return wxBitmap(picture);
}

}  // namespace

bool LoadDialogResources()
{
    // The application may replace the loader: the one in use is asked.
    wxXmlResourceEx* loader = wxXmlResourceEx::Get();
    // The second text is tried only when the first has loaded.
    return loader->LoadEmbedded(kDialogResourcesXrc, "FUNCTION_DIALOG", "pentaline-dialogs.xrc") &&
           loader->LoadEmbedded(kPlotTableResourcesXrc, "EDIT_PLOT_DIALOG", "pentaline-plots-tables.xrc");
}

wxWindow* LoadDialogToolBar(wxWindow* parent, const char* name)
{
    if (!LoadDialogResources())
        return nullptr;
    wxXmlResourceEx* loader = wxXmlResourceEx::Get();
    if (loader->GetResourceNode(name) == nullptr)
        return nullptr;
    wxObject* made = loader->LoadObject(parent, name, "wxToolBar");
    if (auto* toolbar = dynamic_cast<wxToolBar*>(made)) {
        // A tool bar may hold only some of the drawn tools; those it lacks are passed over.
        for (const char* tool : kDrawnTools)
            if (toolbar->FindById(wxXmlResource::GetXRCID(tool)) != nullptr)
                toolbar->SetToolNormalBitmap(wxXmlResource::GetXRCID(tool), ToolPicture(tool));
        // Realised last, so that the layout is made with the new pictures in place.
        toolbar->Realize();
        return toolbar;
    }
    if (auto* toolbar = dynamic_cast<wxAuiToolBar*>(made)) {
        for (const char* tool : kDrawnTools)
            if (toolbar->FindTool(wxXmlResource::GetXRCID(tool)) != nullptr)
                toolbar->SetToolBitmap(wxXmlResource::GetXRCID(tool), ToolPicture(tool));
        toolbar->Realize();
        return toolbar;
    }
    return nullptr;
}

void ToggleDialogTool(wxWindow* toolbar, int id, bool pressed)
{
    if (auto* plain = dynamic_cast<wxToolBar*>(toolbar))
        plain->ToggleTool(id, pressed);
    else if (auto* aui = dynamic_cast<wxAuiToolBar*>(toolbar)) {
        aui->ToggleTool(id, pressed);
        // Asks for a repaint, so that the changed state shows.
        aui->Refresh();
    }
}

bool IsDialogToolPressed(const wxWindow* toolbar, int id)
{
    if (const auto* plain = dynamic_cast<const wxToolBar*>(toolbar))
        return plain->GetToolState(id);
    if (const auto* aui = dynamic_cast<const wxAuiToolBar*>(toolbar))
        return aui->GetToolToggled(id);
    // A null pointer or another kind of window reads as not pressed.
    return false;
}

#pragma once

// A drawing view on a display for the figure-drawing tests: the views'
// test frame registered as the main frame, a figure document with its view
// made directly, and the canvas's paint drawn into a picture.

#include <memory>
#include <string>

#include <wx/image.h>

#include "document/vxDoc.h"
#include "view/modes/vxDrawViewMode.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "view/core/vxFrameInterface.h"
#include "EngineVariable.h"
#include "ViewTestSupport.h"

// The document and its view, the canvas sized to the given client size.
class FigureView {
public:
    explicit FigureView(const wxSize& canvasSize = wxSize(800, 600));
    // A view of a document the test keeps (not deleted with the view).
    explicit FigureView(vxDoc* outside, const wxSize& canvasSize = wxSize(800, 600));
    ~FigureView();
    FigureView(const FigureView&) = delete;
    FigureView& operator=(const FigureView&) = delete;

    vxDoc& Doc() { return *doc_; }
    vxDrawView& View() { return *view_; }
    vxCanvas& Canvas() { return *view_->GetCanvas(); }
    vxViewTransform& Transform() { return *view_->GetTransform(); }
    // The canvas painted as its paint handler paints it, read back.
    wxImage Paint();
    // Saves the picture as name.png into the folder PL_VIEW_PICTURES names
    // (or the build's own test folder).
    static void Save(const wxImage& picture, const std::string& name);

private:
    TestMainFrame* frame_;
    vxDoc* doc_;
    vxDrawView* view_;
    bool ownsDoc_ = true;
};

// Figures built through the document.
vxItemShared AddPoint(vxDoc& doc, double x, double y);
// A distance constraint |ab| = the variable of that name, which the
// document then knows.
vxItemShared AddVariableDistance(vxDoc& doc, const vxItemShared& a, const vxItemShared& b, const char16_t* name);

// A mode of the given kind that does nothing (22 is the hide/show mode).
class KindMode : public vxDrawView::Mode {
public:
    explicit KindMode(int kind) : kind_(kind) {}
    int GetKind() override { return kind_; }

private:
    int kind_;
};

// Whether the pixel is within `tolerance` of the colour in every channel.
bool Near(const wxImage& image, int x, int y, const wxColour& colour, int tolerance = 24);
// Whether some pixel within `radius` of (x, y) is near the colour.
bool NearAround(const wxImage& image, int x, int y, const wxColour& colour, int radius = 1, int tolerance = 40);

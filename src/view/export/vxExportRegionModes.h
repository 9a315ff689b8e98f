#pragma once

// The region modes: the user draws a rectangle on the canvas (press, drag
// and release, or two clicks), the mode runs its work on it once and pops
// itself. The copy region puts the rectangle's picture on the clipboard;
// the file modes write it to the path their command asked for first.
//
// Every member of the family is kind 35 and shows the copy-region cursor.
// The modes hold their view without owning it; the view holds them by
// shared pointer on its mode stack. GUI thread only.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "view/modes/vxDrawViewMode.h"

// The rectangle spanned by two device corners, both included: a drag along
// a line still gives a rectangle one pixel wide.
wxRect MarqueeRect(const wxPoint& a, const wxPoint& b);

class vxDrawView::CopyMarqueeMode : public vxDrawView::Mode {
public:
    explicit CopyMarqueeMode(vxDrawView* view) : view(view) {}

    void OnMouse(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    void DrawOverlay(ktDC& dc, vxViewTransform& transform) override;
    int GetKind() override { return 35; }
    const wxCursor& GetCursor() override;

    // Finishes the rectangle at the pointer: runs ApplyRegion unless the two
    // corners are one point, then the mode leaves the stack.
    virtual void EndMarquee();
    // The family member's work on a device rectangle of the canvas.
    virtual void ApplyRegion(const wxRect& rect);

    vxDrawView* view;
    bool drawOverlay = true;
    bool dragging = false;
    bool anchorSet = false;
    wxPoint anchor{0, 0};
    wxPoint corner{0, 0};
    wxPoint pointer{0, 0};

protected:
    // The crosshair through the pointer and the edges from the anchor.
    void DrawRegionLines(ktDC& dc);
};

// A region mode that writes a file: adds the target path and the help box.
class FileExportMode : public vxDrawView::CopyMarqueeMode {
public:
    FileExportMode(vxDrawView* view, const wxString& path) : CopyMarqueeMode(view), path(path) {}

    wxString GetStatusText() override;
    void DrawOverlay(ktDC& dc, vxViewTransform& transform) override;
    void ApplyRegion(const wxRect&) override {}

    wxString path;
};

class vxDrawView::ImageExportMode : public FileExportMode {
public:
    ImageExportMode(vxDrawView* view, const wxString& path, int dpi, int imageType)
        : FileExportMode(view, path), dpi(dpi), imageType(imageType)
    {
    }
    void ApplyRegion(const wxRect& rect) override;

    int dpi;
    int imageType;
};

class vxDrawView::AnimationExportMode : public FileExportMode {
public:
    AnimationExportMode(vxDrawView* view, const wxString& path, int dpi, int iterations, double fps,
                        const wxString& variableName)
        : FileExportMode(view, path), dpi(dpi), iterations(iterations), fps(fps), variableName(variableName)
    {
    }
    void ApplyRegion(const wxRect& rect) override;

    int dpi;
    int iterations;
    double fps;
    wxString variableName;
};

// The vector picture modes; their writers are the view's EPS and EMF
// exports.
class vxDrawView::EPSExportMode : public FileExportMode {
public:
    using FileExportMode::FileExportMode;
    void ApplyRegion(const wxRect& rect) override;
};

class vxDrawView::EMFExportMode : public FileExportMode {
public:
    using FileExportMode::FileExportMode;
    void ApplyRegion(const wxRect& rect) override;
};

#pragma once

// The printed page of a drawing view: one page, laid out as the view's
// screen pixels would lay it but placed in the context's own units. Three
// render modes: 0 for the pages a print preview shows (anti-aliased on the
// preview's bitmap), 1 for a figure with transparency (the page drawn into
// a bitmap through a graphics context, the bitmap printed), 2 for drawing
// straight onto the printer's context. Nothing is written anywhere but the
// page.
//
// The view is not owned and must outlive the printout (the preview frame
// holding one is a child of the view's canvas). GUI thread only.

#include <wx/print.h>

#include "view/core/vxDrawView.h"

class vxDrawView::Printout : public wxPrintout {
public:
    Printout(vxDrawView* view, const wxString& title, int renderMode);
    ~Printout() override;

    bool HasPage(int page) override { return page == 1; }
    // The figure is one page: the preview counts one and printing prints
    // one (the toolkit's default range runs to 32000).
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    // Always true: a page without a context or a view stays blank and
    // printing goes on.
    bool OnPrintPage(int page) override;

    vxDrawView* GetView() const { return view; }
    int GetRenderMode() const { return renderMode; }

private:
    // (Printer pixels per inch / the screen's) times the context's width
    // over the page's in pixels: the context's units per screen pixel.
    double PageRatio() const;

    vxDrawView* view;
    int renderMode;
};

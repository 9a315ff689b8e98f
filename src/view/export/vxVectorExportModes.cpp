// The region modes of the vector picture exports. They join the view
// library together with the EPS and EMF writers they call.
#include "view/export/vxExportRegionModes.h"

void vxDrawView::EPSExportMode::ApplyRegion(const wxRect& rect)
{
    if (view != nullptr)
        view->ExportEPS(path, rect);
}

void vxDrawView::EMFExportMode::ApplyRegion(const wxRect& rect)
{
    if (view != nullptr)
        view->ExportEMF(path, rect);
}

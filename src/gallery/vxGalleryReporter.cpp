// The gallery's message hook.
#include "gallery/vxGalleryReporter.h"

#include <wx/msgdlg.h>

namespace {

vxGalleryReporter& InstalledReporter()
{
    // Made on the first call, so the order in which global objects are set up does not matter to a
    // caller.
    static vxGalleryReporter reporter;
    return reporter;
}

}  // namespace

vxGalleryReporter SetGalleryReporter(vxGalleryReporter reporter)
{
    // Taken out before the assignment below, which would otherwise destroy the reporter the caller
    // gets back.
    vxGalleryReporter previous = std::move(InstalledReporter());
    InstalledReporter() = std::move(reporter);
    return previous;
}

void ReportGalleryMessage(const wxString& text, const wxString& caption)
{
    if (InstalledReporter())
        InstalledReporter()(text, caption);
    else
        wxMessageBox(text, caption, wxOK);
}

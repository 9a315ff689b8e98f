#include "app/vxDropTarget.h"

#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "view/core/vxFrameInterface.h"

vxDroppedKind DroppedFileKind(const wxString& path)
{
    const wxString extension = wxFileName(path).GetExt();
    for (const char* picture : {"png", "gif", "jpg", "bmp", "tiff"})
        if (extension.IsSameAs(picture, false))
            return vxDroppedKind::Picture;
    if (extension.IsSameAs("xml", false) || extension.IsSameAs("qv", false))
        return vxDroppedKind::Figure;
    return vxDroppedKind::Other;
}

bool vxDropTarget::OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& paths)
{
    for (const wxString& path : paths) {
        switch (DroppedFileKind(path)) {
        case vxDroppedKind::Picture:
            DropPicture(x, y, path);
            break;
        case vxDroppedKind::Figure:
            if (m_manager != nullptr)
                m_manager->CreateDocument(path, wxDOC_SILENT);
            break;
        case vxDroppedKind::Other:
            break;
        }
    }
    return true;
}

void vxDropTarget::DropPicture(wxCoord x, wxCoord y, const wxString& path)
{
    auto* view = m_manager != nullptr ? dynamic_cast<vxDrawView*>(m_manager->GetCurrentView()) : nullptr;
    if (view == nullptr)
        return;
    wxImage image;
    {
        // A file that does not decode is skipped without a message.
        wxLogNull quiet;
        if (!image.LoadFile(path, wxBITMAP_TYPE_ANY) || !image.IsOk())
            return;
    }
    // From the frame's client area to the canvas.
    wxPoint at(x, y);
    vxFrameInterface* frame = GetMainFrame();
    if (frame != nullptr && frame->GetFrameWindow() != nullptr && view->GetCanvas() != nullptr)
        at = view->GetCanvas()->ScreenToClient(frame->GetFrameWindow()->ClientToScreen(at));
    view->PastePicture(image, &at);
}

#pragma once

// Files dropped on the main frame: pictures (png, gif, jpg, bmp, tiff, in any
// case) become picture items of the current drawing view at the drop point,
// one "Paste Image" step each; figure files (xml, qv) open silently; any
// other file is ignored. A drop is always accepted. GUI thread only.

#include <wx/dnd.h>

class wxDocManager;

class vxDropTarget : public wxFileDropTarget {
public:
    // The manager is not owned.
    explicit vxDropTarget(wxDocManager* manager) : m_manager(manager) {}

    // x, y are in the frame's client coordinates.
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& paths) override;

private:
    void DropPicture(wxCoord x, wxCoord y, const wxString& path);

    wxDocManager* m_manager;
};

// What a dropped file is taken for, by its extension.
enum class vxDroppedKind { Picture, Figure, Other };
vxDroppedKind DroppedFileKind(const wxString& path);

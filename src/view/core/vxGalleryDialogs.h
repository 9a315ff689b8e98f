#pragma once

// What the view's gallery commands reach of the figure gallery, which lives
// in a layer above the view: the gallery registers its browser and its save
// dialog here at start-up. Until it does, the commands have nothing to
// open. GUI thread only.

#include <functional>
#include <memory>

#include <wx/string.h>

class vxDrawView;

// The gallery browser as the view uses it.
class vxGalleryBrowser {
public:
    virtual ~vxGalleryBrowser() = default;
    // Shows the browser; true when the user chose a figure (or, with the
    // online library, opened one as a new document).
    virtual bool Run() = 0;
    // Lists the online library in place of the local gallery; before Run.
    virtual void UseOnlineLibrary() = 0;
    // The chosen figure's name plus ".qv".
    virtual wxString GetFigureFileName() const = 0;
    // A figure file holding the chosen figure, private to this browser and
    // removed with it.
    virtual wxString GetFigurePath() const = 0;
    // The labels of the points the import brought are put back beside them.
    virtual void ResetLabelLocations() = 0;
};

struct vxGalleryDialogs {
    // A browser for the view (may be null) with the pick mode and
    // no-local-gallery arguments.
    std::function<std::unique_ptr<vxGalleryBrowser>(vxDrawView* view, bool pickMode, bool noLocalGallery)>
        makeBrowser;
    // Runs the save-to-gallery dialog on the view; true when it saved.
    std::function<bool(vxDrawView& view)> saveFigure;
};

// Installs the gallery's dialogs (empty members: none) and gives back the
// previous ones.
vxGalleryDialogs SetGalleryDialogs(vxGalleryDialogs dialogs);
const vxGalleryDialogs& GetGalleryDialogs();

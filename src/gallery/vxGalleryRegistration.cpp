// The gallery's dialogs installed where the view and the main frame reach
// them, before main in every program that links the library.
#include <memory>

#include "view/core/vxAppHooks.h"
#include "view/core/vxFrameHooks.h"
#include "gallery/vxLoadFigureFromDBDialog.h"
#include "gallery/vxSaveFigureToDBDialog.h"
#include "view/core/vxGalleryDialogs.h"

namespace {

void RegisterGallery()
{
    vxGalleryDialogs dialogs;
    dialogs.makeBrowser = [](vxDrawView* view, bool pickMode,
                             bool noLocalGallery) -> std::unique_ptr<vxGalleryBrowser> {
        return std::make_unique<vxLoadFigureFromDBDialog>(view, pickMode, noLocalGallery);
    };
    dialogs.saveFigure = [](vxDrawView& view) {
        vxSaveFigureToDBDialog dialog(&view);
        return dialog.ShowAndSave();
    };
    SetGalleryDialogs(std::move(dialogs));
    // The main frame's online library (no view, no local gallery), once the
    // program runs: the frame's slot is a global of another file, not yet
    // made while this one is.
    AddAppLifecycleHook({[] {
                             SetFigureFileImport([] {
                                 vxLoadFigureFromDBDialog browser(nullptr, false, true);
                                 browser.SetOnlineLibraryMode();
                                 browser.Run();
                             });
                         },
                         [] { SetFigureFileImport({}); }});
}

const bool kGalleryRegistered = [] {
    RegisterGallery();
    return true;
}();

}  // namespace

// Named in the library's link options (--undefined), so that every program
// linking the library keeps this file and its registration.
extern "C" const bool pl_gallery_registered = kGalleryRegistered;

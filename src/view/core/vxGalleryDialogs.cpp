#include "view/core/vxGalleryDialogs.h"

#include <utility>

namespace {

vxGalleryDialogs& Installed()
{
    static vxGalleryDialogs dialogs;
    return dialogs;
}

}  // namespace

vxGalleryDialogs SetGalleryDialogs(vxGalleryDialogs dialogs)
{
    vxGalleryDialogs previous = std::move(Installed());
    Installed() = std::move(dialogs);
    return previous;
}

const vxGalleryDialogs& GetGalleryDialogs() { return Installed(); }

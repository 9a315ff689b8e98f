#include "app/vxArtProvider.h"

#include <cstring>

#include "app/vxApp.h"
#include "toolkit/FileSystemLinks.h"

namespace {

struct ArtPicture {
    const char* id;
    const char* picture;
};

const ArtPicture kArtPictures[] = {
    {"wxART_ADD_BOOKMARK", "art_add_bookmark.png"},
    {"wxART_DEL_BOOKMARK", "art_del_bookmark.png"},
    {"wxART_GO_BACK", "art_go_back.png"},
    {"wxART_GO_DOWN", "art_go_down.png"},
    {"wxART_GO_FORWARD", "art_go_forward.png"},
    {"wxART_GO_TO_PARENT", "art_go_to_parent.png"},
    {"wxART_GO_UP", "art_go_up.png"},
    {"wxART_HELP_SETTINGS", "art_help_settings.png"},
    {"wxART_HELP_SIDE_PANEL", "art_help_side_panel.png"},
    {"wxART_PRINT", "art_print.png"},
};

} // namespace

const char* vxArtProvider::PictureFor(const wxArtID& id)
{
    for (const ArtPicture& entry : kArtPictures)
        if (id == entry.id)
            return entry.picture;
    return nullptr;
}

wxSize vxArtProvider::DoGetSizeHint(const wxArtClient& client) { return GetNativeSizeHint(client); }

wxBitmap vxArtProvider::CreateBitmap(const wxArtID& id, const wxArtClient&, const wxSize&)
{
    const char* picture = PictureFor(id);
    if (picture == nullptr)
        return wxNullBitmap;
    wxBitmapFS bitmap(vxApp::GetResourcePath(picture));
    return bitmap.IsOk() ? wxBitmap(bitmap) : wxNullBitmap;
}

wxIconBundle vxArtProvider::CreateIconBundle(const wxArtID&, const wxArtClient&) { return wxIconBundle(); }

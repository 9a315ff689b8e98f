/*
 * Tests a window size and, if asked, rereads a failing one from the store, falling back to the
 * screen size.
 */
#include "app/CheckFrameSize.h"

#include <wx/confbase.h>
#include <wx/gdicmn.h>

namespace {

bool Usable(int width, int height) { return width >= kMinFrameWidth || height >= kMinFrameHeight; }

long ReadRootInteger(wxConfigBase* store, const wxString& key, long fallback)
{
    if (store == nullptr)
        return fallback;
    // The caller's path is put back afterwards, so that reading from the root doesn't shift its
    // later relative lookups.
    const wxString path = store->GetPath();
    store->SetPath("/");
    const long value = store->ReadLong(key, fallback);
    store->SetPath(path);
    return value;
}

} // namespace

bool CheckFrameSize(int& width, int& height, bool& maximised, bool fix, wxConfigBase* store,
                    const wxSize& screen)
{
    if (Usable(width, height))
        return true;
    if (!fix)
        return false;
    width = static_cast<int>(ReadRootInteger(store, "Frame.Width", screen.x));
    height = static_cast<int>(ReadRootInteger(store, "Frame.Height", screen.y));
    // The exact opposite of Usable: a stored 200 x 350 stays, 200 x 200 becomes the screen size.
    if (width < kMinFrameWidth && height < kMinFrameHeight) {
        width = screen.x;
        height = screen.y;
    }
    maximised = width == screen.x && height == screen.y;
    return false;
}

#pragma once

// The toolkit's stock pictures of the help window's tool bar (and the like)
// from the program's own resource pictures; any other request is left to
// the next provider. GUI thread only.

#include <wx/artprov.h>

class vxArtProvider : public wxArtProvider {
public:
    // The resource picture of a known identifier; null for any other.
    static const char* PictureFor(const wxArtID& id);

protected:
    wxSize DoGetSizeHint(const wxArtClient& client) override;
    wxBitmap CreateBitmap(const wxArtID& id, const wxArtClient& client, const wxSize& size) override;
    wxIconBundle CreateIconBundle(const wxArtID& id, const wxArtClient& client) override;
};

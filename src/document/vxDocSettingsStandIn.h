// STAND-IN: the document's applet settings and HTML export settings, the
// least the document needs until the applet writers and the HTML export
// land: a few fields, so that a document owns them and undo leaves them alone.
#pragma once

#include <cstdint>

#include <wx/string.h>

struct vxAppletSettings {
    std::int32_t width = 400;
    std::int32_t height = 300;
    wxString title;
};

struct vxHtmlSettings {
    wxString title;
    bool includeResults = true;
};

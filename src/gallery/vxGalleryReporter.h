#pragma once

// Where the gallery's repositories send their messages: a message box with
// an OK button by default; tests install a recorder instead. The text and
// caption arrive already translated. GUI thread only.

#include <functional>

#include <wx/string.h>

using vxGalleryReporter = std::function<void(const wxString& text, const wxString& caption)>;

// Installs reporter (an empty function restores the message box) and gives
// back the one it replaces.
vxGalleryReporter SetGalleryReporter(vxGalleryReporter reporter);

// Shows the text through the installed reporter.
void ReportGalleryMessage(const wxString& text, const wxString& caption);

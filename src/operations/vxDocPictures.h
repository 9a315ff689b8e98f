// Where the pictures a figure names are read from.
#pragma once

#include <wx/string.h>

// The file a figure at figurePath names as fileName (relative to the
// figure's folder, or absolute), when it is a regular file inside that
// folder or below it once both are made canonical (links and ".." resolved);
// false with the reason otherwise.
bool vxResolvePictureFile(const wxString& figurePath, const wxString& fileName, wxString& resolved, wxString& error);

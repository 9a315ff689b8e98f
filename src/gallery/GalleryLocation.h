#pragma once

// Where the local gallery lives. The program installs "FigureGallery.db" in
// its own folder, which is read-only once installed; the user's gallery is a
// copy of it in the user's data folder (or at the path of the setting
// "/Settings/LocalGalleryFile"), made on first use and kept from then on.
// GUI thread only (the settings store).

#include <wx/string.h>

struct vxGalleryFiles {
    // The file installed with the program; only ever read.
    wxString installed;
    // The user's copy, opened read-write; empty to use the installed file
    // itself.
    wxString user;
};

// The installed file in the program folder and the user's copy named by the
// setting, else "FigureGallery.db" in the user's data folder.
vxGalleryFiles DefaultGalleryFiles();

// The file to open: the user's copy, made from the installed file when it
// does not exist yet (made whole or not at all); copied is set when this
// call made it. Empty when there is no copy and none can be made.
wxString PrepareUserGallery(const vxGalleryFiles& files, bool& copied);

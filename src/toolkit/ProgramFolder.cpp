/*
 * Keeps the executable's folder, found on first request, a start folder stored as given, and a
 * switch that makes the program folder empty.
 */
#include "toolkit/ProgramFolder.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

namespace {

bool gUseCurrentFolder = false;

wxString& ProgramFolderCache()
{
    static wxString folder;
    return folder;
}

wxString& StartFolder()
{
    static wxString folder;
    return folder;
}

} // namespace

wxString GetStartFolder() { return StartFolder(); }

void SetStartFolder(const wxString& folder) { StartFolder() = folder; }

wxString GetProgramFolder()
{
    // Tested before the cache, which stays filled: turning the switch off brings the same folder
    // back.
    if (gUseCurrentFolder)
        return wxString();
    wxString& folder = ProgramFolderCache();
    // An empty result does not count as cached, so the next call looks again.
    if (folder.empty()) {
        folder = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
        // "/opt/app" becomes "/opt/app/", so callers can append a file name directly.
        if (!folder.empty() && !folder.EndsWith("/"))
            folder += "/";
    }
    return folder;
}

bool IsUsingCurrentFolder() { return gUseCurrentFolder; }

void SetUsingCurrentFolder(bool useCurrentFolder) { gUseCurrentFolder = useCurrentFolder; }

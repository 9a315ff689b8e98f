#pragma once

// Where the running program's own files are: its executable's folder, or the
// working folder when the program was told to use it (the "cwd" switch).
// GUI thread only.

#include <wx/string.h>

// The running executable's folder with a trailing "/", computed once; empty
// when the working folder is used, so that paths built on it are relative to
// the working folder.
wxString GetProgramFolder();
bool IsUsingCurrentFolder();
void SetUsingCurrentFolder(bool useCurrentFolder);

// The folder the user started the program in (before the program moved to
// its own folder); empty until it is recorded. A user's new files go there
// by default.
wxString GetStartFolder();
void SetStartFolder(const wxString& folder);

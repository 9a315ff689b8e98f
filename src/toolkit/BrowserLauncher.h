#pragma once

// The one way the program hands an address to the user's browser or mail
// program. Tests install a recording launcher so that nothing is started.

#include <functional>

#include <wx/string.h>

using BrowserLauncher = std::function<void(const wxString& address)>;

// Installs `launcher`; an empty one restores the default, which starts the
// program the system associates with the address's kind.
void SetBrowserLauncher(BrowserLauncher launcher);

// Hands the address to the installed launcher.
void LaunchBrowser(const wxString& address);

// An open command of the system's MIME table with every "file://" removed,
// so the address reaches the program as given.
wxString WithoutFilePrefix(const wxString& command);

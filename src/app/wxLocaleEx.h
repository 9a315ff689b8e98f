#pragma once

// The program's locale: the toolkit's locale plus the list of interface
// languages found at start-up (display name -> toolkit language id), which
// the language menu is built from. GUI thread only.

#include <wx/intl.h>

#include "toolkit/FileSystemLinks.h"

class wxLocaleEx : public wxLocale {
public:
    LanguageTable languages;
};

#pragma once

// The interface languages the program found at start-up, as the language
// commands of the drawing view read them. The application keeps the list
// with its locale and registers where it comes from (the view sits below
// the application); without a registered source the list is empty.
// GUI thread only.

#include <functional>

#include "toolkit/FileSystemLinks.h"

using vxInterfaceLanguageSource = std::function<LanguageTable()>;

// Replaces the source (empty: none).
void SetInterfaceLanguageSource(vxInterfaceLanguageSource source);
// A copy of the list, sorted by name.
LanguageTable GetInterfaceLanguages();

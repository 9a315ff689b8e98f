#pragma once

// Where the drawing layer finds its resource files (item icons, vector
// pictures). The application registers its own lookup (an item of its
// resource archive, "#zip:" paths, or a file of its resource folder); until
// one is registered, the drawing layer's own files, built into it, serve.

#include <functional>
#include <string_view>
#include <vector>

#include <wx/string.h>

using vxResourcePathLookup = std::function<wxString(const wxString& name)>;

// An empty lookup goes back to the built-in files.
void SetResourcePathLookup(vxResourcePathLookup lookup);
bool HasResourcePathLookup();
// The registered lookup's path; empty when none is registered.
wxString GetResourcePath(const wxString& name);
// The bytes of one of the drawing layer's built-in files; empty for a name
// it does not hold.
std::basic_string_view<unsigned char> GetBuiltInResource(const wxString& name);

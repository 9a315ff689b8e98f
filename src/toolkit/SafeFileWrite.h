#pragma once

// Replacing a file without ever losing it: the new bytes go to a temporary
// file in the same folder, which takes the file's name only when every write
// and the close succeeded. On any failure the old file stays as it was and
// no temporary is left behind.

#include <functional>

#include <wx/stream.h>
#include <wx/string.h>

// write gets the temporary's stream and answers whether it wrote everything.
// False, with the reason in error, when the temporary cannot be made, write
// fails, the stream reports an error, or the rename fails.
bool WriteFileSafely(const wxString& path, const std::function<bool(wxOutputStream&)>& write, wxString& error);

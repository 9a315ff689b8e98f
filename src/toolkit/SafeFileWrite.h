#pragma once

// Replacing a file without ever losing it: the new bytes go to a temporary
// file in the same folder, which takes the file's name only when every write
// and the close succeeded. On any failure the old file stays as it was and
// no temporary is left behind.
//
// A process killed while writing does leave its temporary (named "." and the
// file's name without extension, then six letters or digits). The writer
// holds a lock on its temporary (flock) until it is renamed or removed; the
// system drops the lock with the process, so RemoveAbandonedTemporaries can
// tell one left by a dead writer from one a live writer is filling.

#include <functional>

#include <wx/stream.h>
#include <wx/string.h>

// write gets the temporary's stream and answers whether it wrote everything.
// False, with the reason in error, when the temporary cannot be made, write
// fails, the stream reports an error, or the rename fails.
bool WriteFileSafely(const wxString& path, const std::function<bool(wxOutputStream&)>& write, wxString& error);

// Removes the temporaries that WriteFileSafely left beside path when their
// writer died: files named as its temporaries are, regular, this user's, no
// live process holding them locked, and accepted by looksWritten (which
// checks that the bytes are what the caller writes, since a name alone
// could be a user's own hidden file). Gives how many were removed.
int RemoveAbandonedTemporaries(const wxString& path, const std::function<bool(const wxString&)>& looksWritten);

#pragma once
// The temporaries a figure save killed part of the way leaves beside its
// file, removed by the next save of that file.

#include <wx/string.h>

// Whether the file holds the start of a figure file as a save writes it
// (UTF-16 XML text, zlib or gzip data), or nothing yet.
bool StartsLikeFigureFile(const wxString& path);

// Removes the save temporaries beside path that no live writer holds and
// that start like a figure file (RemoveAbandonedTemporaries); gives how
// many were removed.
int RemoveStaleFigureTemporaries(const wxString& path);

#pragma once

// The file-system handler of archive paths ("res.zip#zip:name"): an entry
// is read whole into memory, so that its stream can seek. Pictures are
// loaded with their type found by reading ahead and back, which an entry
// streamed from the archive cannot do.

#include <wx/fs_arc.h>

class vxResourceArchiveHandler : public wxArchiveFSHandler {
public:
    // Entries larger than this are streamed as they are.
    static constexpr wxFileOffset kMaxBufferedEntry = wxFileOffset{16} << 20;

    wxFSFile* OpenFile(wxFileSystem& fs, const wxString& location) override;

private:
    // Each file system works on its own copy of a handler, made from this.
    wxDECLARE_DYNAMIC_CLASS(vxResourceArchiveHandler);
};

#include "app/vxResourceArchiveHandler.h"

#include <memory>

#include <wx/mstream.h>

wxIMPLEMENT_DYNAMIC_CLASS(vxResourceArchiveHandler, wxArchiveFSHandler);

wxFSFile* vxResourceArchiveHandler::OpenFile(wxFileSystem& fs, const wxString& location)
{
    std::unique_ptr<wxFSFile> file(wxArchiveFSHandler::OpenFile(fs, location));
    if (file == nullptr || file->GetStream() == nullptr)
        return file.release();
    wxInputStream* stream = file->GetStream();
    const wxFileOffset length = stream->GetLength();
    if (stream->IsSeekable() || length > kMaxBufferedEntry)
        return file.release();
    wxMemoryOutputStream bytes;
    bytes.Write(*stream);
    // No type given: the copy finds it from its location when asked, as the
    // archive's own file does. Asking here read the system's whole type
    // database and looked up an icon for every entry opened.
    return new wxFSFile(new wxMemoryInputStream(bytes), file->GetLocation(), wxString(), file->GetAnchor(),
                        file->GetModificationTime());
}

// The user's copy of the installed gallery.
#include "gallery/GalleryLocation.h"

#include <cstring>

#include <wx/config.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/wfstream.h>

#include "toolkit/ProgramFolder.h"
#include "platform/SettingsLocation.h"
#include "toolkit/SafeFileWrite.h"
#include "toolkit/SettingsStore.h"

namespace {

const char kGalleryFileName[] = "FigureGallery.db";
const char kGallerySetting[] = "/Settings/LocalGalleryFile";

wxString DataFolderCopy()
{
    const wxConfigBase* store = GetSettingsStore(false);
    if (store == nullptr)
        return wxString();
    const std::string folder =
        UserDataFolder(store->GetVendorName().utf8_string(), store->GetAppName().utf8_string());
    return folder.empty() ? wxString() : wxString::FromUTF8(folder) + "/" + kGalleryFileName;
}

// Whether the file holds the start of a database file, or nothing yet: what
// a copy of the installed gallery killed midway leaves.
bool StartsLikeGallery(const wxString& path)
{
    static const char kHeader[] = "SQLite format 3";  // with its final NUL, 16 bytes
    wxFile file(path);
    char start[sizeof kHeader] = {};
    const ssize_t read = file.IsOpened() ? file.Read(start, sizeof start) : wxInvalidOffset;
    return read >= 0 && std::memcmp(start, kHeader, static_cast<std::size_t>(read)) == 0;
}

bool CopyWhole(const wxString& from, const wxString& to)
{
    if (!wxFileName::FileExists(from))
        return false;
    wxFileInputStream in(from);
    if (!in.IsOk())
        return false;
    if (!wxFileName::Mkdir(wxFileName(to).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;
    // Each copy killed midway left its partial file (tens of megabytes);
    // one that another copy of the program is making right now is locked
    // and stays.
    RemoveAbandonedTemporaries(to, StartsLikeGallery);
    wxString error;
    return WriteFileSafely(
        to, [&in](wxOutputStream& out) { return out.Write(in).IsOk() && in.GetLastError() == wxSTREAM_EOF; },
        error);
}

}  // namespace

vxGalleryFiles DefaultGalleryFiles()
{
    vxGalleryFiles files;
    files.installed = GetProgramFolder() + kGalleryFileName;
    wxString chosen;
    if (wxConfigBase* store = GetSettingsStore(false))
        store->Read(kGallerySetting, &chosen);
    files.user = chosen.empty() ? DataFolderCopy() : chosen;
    return files;
}

wxString PrepareUserGallery(const vxGalleryFiles& files, bool& copied)
{
    copied = false;
    if (files.user.empty())
        return files.installed;
    if (wxFileName::FileExists(files.user))
        return files.user;
    if (!CopyWhole(files.installed, files.user))
        return wxString();
    copied = true;
    return files.user;
}

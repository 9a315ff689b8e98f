#include "toolkit/SafeFileWrite.h"

#include <cstdio>

#include <sys/stat.h>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/wfstream.h>

bool WriteFileSafely(const wxString& path, const std::function<bool(wxOutputStream&)>& write, wxString& error)
{
    const wxFileName target(path);
    wxString folder = target.GetPath();
    if (folder.empty())
        folder = wxFileName::GetCwd();
    wxFile file;
    // Same folder: the rename stays on one file system and is atomic.
    const wxString temporary = wxFileName::CreateTempFileName(folder + wxFILE_SEP_PATH + "." + target.GetName(), &file);
    if (temporary.empty() || !file.IsOpened()) {
        error = _("The file cannot be written in its folder.");
        return false;
    }
    bool ok = false;
    {
        wxFileOutputStream stream(file);
        ok = write(stream) && stream.IsOk();
        ok = stream.Close() && ok;
    }
    ok = file.Close() && ok;
    if (!ok) {
        wxRemoveFile(temporary);
        error = _("The file could not be written completely.");
        return false;
    }
    // The temporary is made private; the file keeps the rights it had, a
    // new one gets the usual ones.
    struct stat old {};
    const mode_t mode = ::stat(path.fn_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    ::chmod(temporary.fn_str(), mode);
    if (std::rename(temporary.fn_str(), path.fn_str()) != 0) {
        wxRemoveFile(temporary);
        error = _("The file could not be replaced.");
        return false;
    }
    return true;
}

#include "toolkit/SafeFileWrite.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/wfstream.h>

namespace {

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the descriptor's file is still the one at the path.
bool StillNamed(int fd, const wxString& path)
{
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.fn_str(), &named) == 0 && SameFile(held, named);
}

// A lock held on the temporary for as long as this object lives, through
// the rename: a descriptor of its own, since closing the stream's file must
// not drop it.
class WriterLock {
public:
    WriterLock(int fd, const wxString& temporary) : m_fd(::fcntl(fd, F_DUPFD_CLOEXEC, 0))
    {
        m_held = m_fd >= 0 && ::flock(m_fd, LOCK_EX) == 0 && StillNamed(m_fd, temporary);
    }
    ~WriterLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;
    bool Held() const { return m_held; }

private:
    int m_fd;
    bool m_held = false;
};

// Creates the temporary beside the target and locks it; false, with
// nothing left behind, when that fails.
bool MakeLockedTemporary(const wxString& prefix, wxFile& file, wxString& temporary, std::unique_ptr<WriterLock>& lock)
{
    // A cleaner may take the fresh, still unlocked temporary for an abandoned
    // one and remove it before the lock is taken: then another is made.
    for (int attempt = 0; attempt < 3; ++attempt) {
        temporary = wxFileName::CreateTempFileName(prefix, &file);
        if (temporary.empty() || !file.IsOpened())
            return false;
        lock = std::make_unique<WriterLock>(file.fd(), temporary);
        if (lock->Held())
            return true;
        lock.reset();
        file.Close();
        wxRemoveFile(temporary);
    }
    return false;
}

}  // namespace

bool WriteFileSafely(const wxString& path, const std::function<bool(wxOutputStream&)>& write, wxString& error)
{
    const wxFileName target(path);
    wxString folder = target.GetPath();
    if (folder.empty())
        folder = wxFileName::GetCwd();
    wxFile file;
    wxString temporary;
    std::unique_ptr<WriterLock> lock;
    // Same folder: the rename stays on one file system and is atomic.
    if (!MakeLockedTemporary(folder + wxFILE_SEP_PATH + "." + target.GetName(), file, temporary, lock)) {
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

int RemoveAbandonedTemporaries(const wxString& path, const std::function<bool(const wxString&)>& looksWritten)
{
    const wxFileName target(path);
    const wxString folder = target.GetPath().empty() ? wxFileName::GetCwd() : target.GetPath();
    wxDir dir(folder);
    if (!dir.IsOpened())
        return 0;
    // The names mkstemp gives: the prefix and six letters or digits.
    const wxString prefix = "." + target.GetName();
    std::vector<wxString> found;
    wxString name;
    for (bool more = dir.GetFirst(&name, prefix + "??????", wxDIR_FILES | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name)) {
        const wxString tail = name.Mid(prefix.length());
        if (name.StartsWith(prefix) && tail.length() == 6 &&
            std::all_of(tail.begin(), tail.end(), [](wxUniChar c) { return c.IsAscii() && std::isalnum(int(c)); }))
            found.push_back(folder + wxFILE_SEP_PATH + name);
    }
    int removed = 0;
    for (const wxString& temporary : found) {
        const int fd = ::open(temporary.fn_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {};
        // A live writer holds the lock; and the path must still name the
        // file looked at, not one that took its name since.
        const bool abandoned = ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
                               ::flock(fd, LOCK_EX | LOCK_NB) == 0 && looksWritten(temporary) &&
                               StillNamed(fd, temporary);
        if (abandoned && ::unlink(temporary.fn_str()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

/*
 * Creates a private folder on demand and writes new files into it under cleaned names.
 * WriteNewFile takes a free path from NewPath, which calls Make first, so callers need no set-up
 * call. The folder's path is the only state: empty means there is no folder, and after Remove the
 * next use makes another one.
 */
#include "gallery/GalleryTempFolder.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>

wxString SafeFileName(const wxString& name)
{
    wxString safe;
    for (const wxUniChar c : name) {
        if (safe.length() == kMaxSafeNameLength)
            break;
        // A dot is kept only after another character, so "../a" becomes "_._a".
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                          c == '-' || c == '_' || (c == '.' && !safe.empty());
        safe += kept ? c : wxUniChar('_');
    }
    return safe.empty() ? wxString("figure") : safe;
}

bool GalleryTempFolder::Make()
{
    if (!m_path.empty())
        return true;
    // mkdtemp overwrites the X's in place, so the pattern must be a writable string.
    std::string pattern = (wxFileName::GetTempDir() + "/pentaline-gallery-XXXXXX").utf8_string();
    // mkdtemp makes the folder with mode 0700, under a name no one else has.
    if (::mkdtemp(pattern.data()) == nullptr)
        return false;
    m_path = wxString::FromUTF8(pattern) + "/";
    return true;
}

wxString GalleryTempFolder::NewPath(const wxString& name, const wxString& extension)
{
    if (!Make())
        return wxString();
    const wxString stem = SafeFileName(name);
    for (int n = 1; n < 1000; ++n) {
        // The second file named "Square" gets the stem "Square-2"; after "-999" the search gives
        // up.
        const wxString path = m_path + stem + (n == 1 ? wxString() : wxString::Format("-%d", n)) + extension;
        struct stat info;
        // lstat sees a link itself, so a dangling link counts as taken.
        if (::lstat(path.utf8_str(), &info) != 0 && errno == ENOENT)
            return path;
    }
    return wxString();
}

bool GalleryTempFolder::WriteNewFile(const wxString& name, const wxString& extension, const void* bytes,
                                     std::size_t size, wxString& path)
{
    path = NewPath(name, extension);
    if (path.empty())
        return false;
    // O_EXCL makes creation fail if the path was taken after NewPath looked.
    const int fd = ::open(path.utf8_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        path.clear();
        return false;
    }
    const char* at = static_cast<const char*>(bytes);
    std::size_t left = size;
    bool ok = true;
    while (left > 0) {
        const ssize_t n = ::write(fd, at, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        at += n;
        left -= static_cast<std::size_t>(n);
    }
    // close comes first in the condition so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(path.utf8_str());
        path.clear();
    }
    return ok;
}

void GalleryTempFolder::Remove()
{
    if (m_path.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(m_path.utf8_string()), ignored);
    m_path.clear();
}

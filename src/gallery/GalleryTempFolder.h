#pragma once

// A temporary folder of the gallery's own: made on first use in the system's
// temporary folder with only the user allowed in, and removed, with
// everything in it, when the object goes. Files in it are created new
// (never over an existing one) under names made of safe characters, so that
// a name from a server or a gallery can neither leave the folder nor reach
// another file. GUI thread only.

#include <cstddef>

#include <wx/string.h>

// The name with every character other than ASCII letters, digits, space,
// "-", "_" and "." replaced by "_", a leading "." too, cut to
// kMaxSafeNameLength characters; "figure" when nothing is left.
wxString SafeFileName(const wxString& name);
constexpr std::size_t kMaxSafeNameLength = 64;

class GalleryTempFolder {
public:
    GalleryTempFolder() = default;
    ~GalleryTempFolder() { Remove(); }
    GalleryTempFolder(const GalleryTempFolder&) = delete;
    GalleryTempFolder& operator=(const GalleryTempFolder&) = delete;

    // Makes the folder unless it exists; false when it cannot be made.
    bool Make();
    // The folder's path, ending in "/"; empty before Make.
    const wxString& Path() const { return m_path; }
    // A path in the folder for a file named SafeFileName(name) plus the
    // extension that no file has yet (a number is added when needed);
    // empty when the folder cannot be made.
    wxString NewPath(const wxString& name, const wxString& extension);
    // Writes the bytes into a new file at NewPath, created exclusively;
    // false, with nothing left behind, when that fails.
    bool WriteNewFile(const wxString& name, const wxString& extension, const void* bytes, std::size_t size,
                      wxString& path);
    // Removes the folder and everything in it (links are removed, not
    // followed).
    void Remove();

private:
    wxString m_path;
};

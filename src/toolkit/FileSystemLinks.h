#pragma once

// Additions to the toolkit's virtual file system: web links clicked in the
// program's HTML windows open the browser; images and bitmaps load through
// the file system; and the scan of installed interface languages.
// GUI thread only.

#include <cstddef>
#include <map>

#include <wx/bitmap.h>
#include <wx/filesys.h>
#include <wx/image.h>

// Answers "http" locations: the browser opens the address and the HTML
// window shows a paragraph saying so, or, when the address's query names one
// of the program's in-memory pages ("memory:..."), that page. Other query
// targets give no file, so a link cannot make the program read local files.
class wxHyperlinkFSHandler : public wxFileSystemHandler {
public:
    bool CanOpen(const wxString& location) override;
    wxFSFile* OpenFile(wxFileSystem& fs, const wxString& location) override;

    // The location without anchor and protocol, as a URL's part after ":".
    static wxString StripLocation(const wxString& location);
};

// Loads a picture of any installed format from the stream. The toolkit can
// tell a format only on a stream it can seek in, and an archive's entries
// are not; such a stream is read into memory first (at most
// kMaxStreamedPicture bytes; a longer one is refused). False when nothing
// could be read.
// Makes "...#zip:name" locations openable: adds the toolkit's archive
// handler unless one is there already (the program's own, which buffers
// entries, stays first that way).
void EnsureArchiveHandler();

constexpr std::size_t kMaxStreamedPicture = std::size_t{64} << 20;
bool LoadImageFromStream(wxImage& image, wxInputStream& stream, wxBitmapType type = wxBITMAP_TYPE_ANY, int index = -1);

class wxImageFS : public wxImage {
public:
    wxImageFS() = default;
    wxImageFS(const wxString& location, wxBitmapType type, int index = -1) { LoadFile(location, type, index); }

    bool LoadFile(const wxString& location, wxBitmapType type = wxBITMAP_TYPE_ANY, int index = -1) override;
    bool LoadFile(const wxString& location, const wxString& mimeType, int index = -1) override;
};

class wxBitmapFS : public wxBitmap {
public:
    wxBitmapFS() = default;
    explicit wxBitmapFS(const wxString& location) { LoadFile(location, wxBITMAP_TYPE_ANY); }

    bool LoadFile(const wxString& location, wxBitmapType type = wxBITMAP_TYPE_ANY) override;
};

// Descriptive language name -> the toolkit's language identifier.
using LanguageTable = std::map<wxString, int>;

// Fills the table: English (the program's own language, which needs no
// catalogue), then every subfolder of the folder "locale" named after a
// known language that holds both catalogues. A missing folder adds only
// English.
void ScanInterfaceLanguages(LanguageTable& table, const wxString& localeFolder);

// Whether the language folder `name` under `localeFolder` holds both the
// program's catalogue "PL.mo" and the toolkit's "wx.mo".
bool CatalogExists(const wxString& localeFolder, const wxString& name);

// The toolkit's canonical name, shortened to two letters when it has five
// (de_DE -> de).
wxString LanguageCode(int language);

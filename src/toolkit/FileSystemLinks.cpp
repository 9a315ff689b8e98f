#include "toolkit/FileSystemLinks.h"

#include <memory>

#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/fs_zip.h>
#include <wx/intl.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/uri.h>
#include <wx/url.h>

#include "toolkit/BrowserLauncher.h"

namespace {

wxString EscapeHtml(const wxString& text)
{
    wxString result;
    for (wxUniChar c : text) {
        switch (c.GetValue()) {
        case '&': result += "&amp;"; break;
        case '<': result += "&lt;"; break;
        case '>': result += "&gt;"; break;
        case '"': result += "&quot;"; break;
        case '\'': result += "&#39;"; break;
        default: result += c;
        }
    }
    return result;
}

}  // namespace

wxString wxHyperlinkFSHandler::StripLocation(const wxString& location)
{
    wxString rest = location.BeforeLast('#');
    if (!location.Contains("#"))
        rest = location;
    const int colon = rest.Find(':');
    rest = colon == wxNOT_FOUND ? rest : rest.Mid(static_cast<size_t>(colon) + 1);
    if (!rest.StartsWith("//"))
        rest = (rest.StartsWith("/") ? "/" : "//") + rest;
    if (!rest.Mid(2).Contains("/"))
        rest += "/";
    return rest;
}

bool wxHyperlinkFSHandler::CanOpen(const wxString& location)
{
    if (GetProtocol(location) != "http")
        return false;
    wxURL url("http:" + StripLocation(location));
    return url.GetError() == wxURL_NOERR;
}

wxFSFile* wxHyperlinkFSHandler::OpenFile(wxFileSystem& fs, const wxString& location)
{
    wxURI uri(location);
    wxURL url(location);
    if (url.GetError() != wxURL_NOERR)
        return nullptr;
    LaunchBrowser(location);
    if (!uri.HasQuery()) {
        const wxString html =
            "<p>" + EscapeHtml(location) + " " + EscapeHtml(_("was opened in your default browser")) + "</p>";
        return new wxFSFile(new wxStringInputStream(html), wxString(), "text/html", wxString(), wxDateTime::Now());
    }
    // Only the program's own in-memory pages may be shown in place.
    const wxString target = wxURI::Unescape(uri.GetQuery());
    if (!target.StartsWith("memory:"))
        return nullptr;
    return fs.OpenFile(target, wxFS_READ);
}

void EnsureArchiveHandler()
{
    if (!wxFileSystem::HasHandlerForPath("res.zip#zip:a"))
        wxFileSystem::AddHandler(new wxZipFSHandler);
}

bool LoadImageFromStream(wxImage& image, wxInputStream& stream, wxBitmapType type, int index)
{
    if (type != wxBITMAP_TYPE_ANY || stream.IsSeekable())
        return image.LoadFile(stream, type, index);
    wxMemoryOutputStream bytes;
    char buffer[16384];
    while (!stream.Eof()) {
        stream.Read(buffer, sizeof buffer);
        const std::size_t got = stream.LastRead();
        if (got == 0)
            break;
        if (bytes.GetLength() + got > kMaxStreamedPicture)
            return false;
        bytes.Write(buffer, got);
    }
    if (bytes.GetLength() == 0)
        return false;
    wxMemoryInputStream memory(bytes);
    return image.LoadFile(memory, type, index);
}

bool wxImageFS::LoadFile(const wxString& location, wxBitmapType type, int index)
{
    wxFileSystem fs;
    std::unique_ptr<wxFSFile> file(fs.OpenFile(location, wxFS_READ));
    if (!file || file->GetStream() == nullptr)
        return false;
    return LoadImageFromStream(*this, *file->GetStream(), type, index);
}

bool wxImageFS::LoadFile(const wxString& location, const wxString& mimeType, int index)
{
    wxFileSystem fs;
    std::unique_ptr<wxFSFile> file(fs.OpenFile(location, wxFS_READ));
    if (!file || file->GetStream() == nullptr)
        return false;
    return wxImage::LoadFile(*file->GetStream(), mimeType, index);
}

bool wxBitmapFS::LoadFile(const wxString& location, wxBitmapType)
{
    wxImageFS image(location, wxBITMAP_TYPE_ANY, -1);
    if (!image.IsOk())
        return false;
    *static_cast<wxBitmap*>(this) = wxBitmap(image);
    return true;
}

bool CatalogExists(const wxString& localeFolder, const wxString& name)
{
    const wxString folder = localeFolder + wxFileName::GetPathSeparator() + name + wxFileName::GetPathSeparator();
    return wxFileName::FileExists(folder + "PL.mo") && wxFileName::FileExists(folder + "wx.mo");
}

void ScanInterfaceLanguages(LanguageTable& table, const wxString& localeFolder)
{
    // English needs no catalogue: it is always there to choose back.
    if (const wxLanguageInfo* english = wxLocale::FindLanguageInfo("en"))
        table[english->Description] = english->Language;
    if (!wxDir::Exists(localeFolder))
        return;
    wxDir dir(localeFolder);
    if (!dir.IsOpened())
        return;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_DIRS); more; more = dir.GetNext(&name)) {
        const wxLanguageInfo* info = wxLocale::FindLanguageInfo(name);
        if (info != nullptr && CatalogExists(localeFolder, name))
            table[info->Description] = info->Language;
    }
}

wxString LanguageCode(int language)
{
    const wxString name = wxLocale::GetLanguageCanonicalName(language);
    return name.length() == 5 ? name.Left(2) : name;
}

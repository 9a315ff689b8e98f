/*
 * Turns encoded bytes, a decoded image or a named file into a picture item of the figure. Each
 * source supplies a small loader to a shared helper, which lets it fill a new picture, requires a
 * usable image, sets the stored rectangle from the image's pixel size and adds the item to the
 * document. A named file is first resolved to a canonical path within the figure's folder, and the
 * loader then reads that path. Refusals give an empty item.
 */
#include "operations/vxDocPictures.h"

#include <filesystem>
#include <system_error>

#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "document/vxDoc.h"
#include "items/vxPicture.h"
#include "toolkit/Base64.h"

namespace fs = std::filesystem;

namespace {

// A picture file is small beside a figure; this bounds what one may pull in.
constexpr std::uintmax_t kMaxPictureBytes = std::uintmax_t{64} << 20;

// Compares whole path components, not characters, so /a/fig does not count as holding
// /a/figures/x.png. Both paths must already be canonical, since a ".." or a link would be compared
// as a plain name.
bool IsInside(const fs::path& folder, const fs::path& file)
{
    auto f = folder.begin();
    auto p = file.begin();
    for (; f != folder.end(); ++f, ++p) {
        if (f->empty())
            continue;  // the trailing separator of a folder
        if (p == file.end() || *f != *p)
            return false;
    }
    // Something must remain after the folder's components: the folder itself is not inside itself.
    return p != file.end();
}

} // namespace

// Writes resolved only on success and error only on refusal.
bool vxResolvePictureFile(const wxString& figurePath, const wxString& fileName, wxString& resolved, wxString& error)
{
    std::error_code failed;
    const fs::path figure(figurePath.utf8_string());
    if (figurePath.empty() || !figure.has_parent_path()) {
        error = wxString::Format(_("The picture \"%s\" is not read: the figure has no folder of its own."), fileName);
        return false;
    }
    const fs::path folder = fs::canonical(figure.parent_path(), failed);
    if (failed) {
        error = wxString::Format(_("The picture \"%s\" is not read: the figure's folder cannot be found."), fileName);
        return false;
    }
    const fs::path named(fileName.utf8_string());
    // Resolving comes before the containment test: with the folder /a/fig, "../x.png" becomes
    // /a/x.png and is refused there. An absolute name passes through the same test.
    const fs::path file = fs::canonical(named.is_absolute() ? named : folder / named, failed);
    if (failed || !fs::is_regular_file(file, failed)) {
        error = wxString::Format(_("The picture file \"%s\" cannot be found."), fileName);
        return false;
    }
    if (!IsInside(folder, file)) {
        error = wxString::Format(
            _("The picture \"%s\" lies outside the figure's folder and is not read. Pictures of a figure must be "
              "stored beside it."),
            fileName);
        return false;
    }
    // A failed size query returns the largest uintmax_t, so it ends in this branch too. A file of
    // exactly 64 MiB is accepted.
    if (fs::file_size(file, failed) > kMaxPictureBytes || failed) {
        error = wxString::Format(_("The picture file \"%s\" is too large."), fileName);
        return false;
    }
    resolved = wxString::FromUTF8(file.string());
    return true;
}

namespace {

// A picture loaded by load (false: nothing is added).
template <class Load>
vxItemWeak AddLoadedPicture(vxDoc& doc, Load&& load)
{
    if (!doc.GetItemSet())
        return vxItemWeak();
    auto picture = std::make_shared<vxPicture>();
    if (!load(*picture))
        return vxItemWeak();
    // Bytes that are no picture still make an entry; the figure gets none.
    const vxImageManager::ImageRef image = picture->GetImage();
    if (!image || !image->IsOk())
        return vxItemWeak();
    // The picture at its own size, placed by the caller.
    picture->SetStoredRect(wxRect2DDouble(0, 0, image->GetWidth(), image->GetHeight()));
    return doc.AddItem(picture);
}

} // namespace

vxItemWeak vxDoc::AddPictureFromData(const std::string& bytes)
{
    // Refused before any pixel is decoded: a small file may claim a huge picture.
    wxString tooLarge;
    if (!vxImageManager::CheckPictureSize(bytes.data(), bytes.size(), tooLarge)) {
        wxLogWarning("%s", tooLarge);
        return vxItemWeak();
    }
    // The size check above reads the raw bytes, while the picture takes them as Base64 text.
    return AddLoadedPicture(*this, [&](vxPicture& picture) {
        return !bytes.empty() &&
               picture.SetImageFromData(Base64EncodeBytes(bytes.data(), static_cast<long>(bytes.size())).ToStdString(),
                                        wxString());
    });
}

vxItemWeak vxDoc::AddPictureFromImage(const wxImage& image)
{
    return AddLoadedPicture(*this, [&](vxPicture& picture) { return picture.SetImageFromImage(image); });
}

vxItemWeak vxDoc::AddPictureFromFile(const wxString& fileName)
{
    wxString resolved, error;
    // Tested before the load so that an empty result further down does not come from a missing
    // item set and draw the "holds no image" warning.
    if (!GetItemSet())
        return vxItemWeak();
    if (!vxResolvePictureFile(GetFigurePath(), fileName, resolved, error)) {
        wxLogWarning("%s", error);
        return vxItemWeak();
    }
    const vxItemWeak added = AddLoadedPicture(*this, [&](vxPicture& picture) { return picture.SetImageFromFile(resolved); });
    if (added.expired())
        wxLogWarning(_("The picture file \"%s\" holds no image."), fileName);
    return added;
}

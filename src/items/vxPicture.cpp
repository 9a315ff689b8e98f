#include "items/vxPicture.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>

wxString vxPicture::GetTypeName() const { return _("picture"); }

bool vxPicture::LoadFromData(const std::string& bytes)
{
    if (bytes.empty())
        return false;
    wxLogNull quiet;  // an unreadable image is answered, not shown
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage image;
    if (!image.LoadFile(in, wxBITMAP_TYPE_ANY) || !image.IsOk())
        return false;
    data_ = bytes;
    size_ = image.GetSize();
    return true;
}

bool vxPicture::LoadFromImage(const wxImage& image)
{
    if (!image.IsOk())
        return false;
    wxLogNull quiet;
    wxMemoryOutputStream out;
    if (!image.SaveFile(out, wxBITMAP_TYPE_PNG))
        return false;
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return LoadFromData(bytes);
}

// Decoding the gallery's PNG blobs within a size cap, and encoding its
// scaled copies.
#include "gallery/GalleryPicture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <wx/log.h>
#include <wx/mstream.h>

namespace {

// The signature, the IHDR chunk's length and type, width and height.
constexpr std::size_t kHeaderBytes = 24;
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t BigEndian32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

bool SideAllowed(std::uint32_t side) { return side >= 1 && side <= std::uint32_t(kGalleryPictureSideCap); }

bool HeaderAllowed(const unsigned char* bytes, std::size_t size)
{
    if (bytes == nullptr || size < kHeaderBytes || std::memcmp(bytes, kSignature, sizeof kSignature) != 0)
        return false;
    if (std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return false;
    return SideAllowed(BigEndian32(bytes + 16)) && SideAllowed(BigEndian32(bytes + 20));
}

// The program registers every handler at start-up; a bare caller may not have.
void EnsurePngHandler()
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
}

}  // namespace

wxImage DecodeGalleryImage(const void* bytes, std::size_t size)
{
    const auto* data = static_cast<const unsigned char*>(bytes);
    if (!HeaderAllowed(data, size))
        return wxImage();
    // A damaged PNG is an empty picture, not a logged error.
    wxLogNull quiet;
    EnsurePngHandler();
    wxMemoryInputStream stream(data, size);
    wxImage image;
    if (!image.LoadFile(stream, wxBITMAP_TYPE_PNG))
        return wxImage();
    return image;
}

wxBitmap DecodeGalleryPicture(const void* bytes, std::size_t size)
{
    const wxImage image = DecodeGalleryImage(bytes, size);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

std::vector<unsigned char> EncodeScaledPng(const wxImage& image, int width, int height)
{
    if (!image.IsOk())
        return {};
    const wxImage scaled = image.Scale(std::max(width, 1), std::max(height, 1), wxIMAGE_QUALITY_HIGH);
    EnsurePngHandler();
    wxMemoryOutputStream stream;
    if (!scaled.SaveFile(stream, wxBITMAP_TYPE_PNG))
        return {};
    std::vector<unsigned char> bytes(stream.GetSize());
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Image recolouring, colour blending and bitmap fill.
#include "toolkit/wxImageEx.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dcmemory.h>
#include <wx/mstream.h>

#include "toolkit/Base64.h"

namespace {

// value * (w / 255) + other * (1 - w / 255), truncated, in integers.
unsigned char Weighted(unsigned weight, unsigned value, unsigned other)
{
    // Weight 255 gives value and 0 gives other. Weight 64 with 200 and 100 gives (12800 + 19100) /
    // 255 = 125.
    return static_cast<unsigned char>((value * weight + other * (255 - weight)) / 255);
}

}  // namespace

// Leaves every pixel opaque. The old alpha goes first because InitAlpha expects none, and the mask
// is switched off because InitAlpha would turn masked pixels transparent.
bool wxImageEx::FreshAlpha()
{
    if (!IsOk() || GetData() == nullptr)
        return false;
    if (HasAlpha())
        ClearAlpha();
    SetMask(false);
    InitAlpha();
    return GetAlpha() != nullptr;
}

template <typename PixelOperation>
bool wxImageEx::WithFreshAlpha(PixelOperation operation)
{
    if (!FreshAlpha())
        return false;
    // Fetched only after FreshAlpha, which allocates the alpha plane. Colour takes three bytes a
    // pixel, alpha one.
    unsigned char* rgb = GetData();
    unsigned char* alpha = GetAlpha();
    const std::size_t pixels = static_cast<std::size_t>(GetWidth()) * GetHeight();
    for (std::size_t i = 0; i < pixels; ++i, rgb += 3)
        operation(rgb, alpha[i]);
    return true;
}

bool wxImageEx::ColouriseByLuminance(unsigned char red, unsigned char green, unsigned char blue,
                                     unsigned char maxAlpha)
{
    return WithFreshAlpha([=](unsigned char* rgb, unsigned char& alpha) {
        // The weights add up to 100, so grey stays within 255 and the subtraction below cannot
        // wrap. Black gets maxAlpha and white 0; a pixel of 200, 100, 50 has grey 124 and, with
        // maxAlpha 128, alpha 65.
        const unsigned grey = (30u * rgb[0] + 59u * rgb[1] + 11u * rgb[2]) / 100;
        alpha = static_cast<unsigned char>(maxAlpha * (255 - grey) / 255);
        rgb[0] = red;
        rgb[1] = green;
        rgb[2] = blue;
    });
}

bool wxImageEx::MakeColourTransparent(unsigned char red, unsigned char green, unsigned char blue)
{
    return WithFreshAlpha([=](unsigned char* rgb, unsigned char& alpha) {
        const bool match = rgb[0] == red && rgb[1] == green && rgb[2] == blue;
        // Earlier transparency is lost: pixels that do not match become fully opaque.
        alpha = match ? wxALPHA_TRANSPARENT : wxALPHA_OPAQUE;
        if (match)
            rgb[0] = rgb[1] = rgb[2] = 0;
    });
}

// The weight is the share the old pixel keeps, so 255 changes nothing and 0 gives the flat colour.
// Alpha and mask stay as they are.
bool wxImageEx::BlendTowardsColour(unsigned char weight, const wxColour& colour)
{
    if (!IsOk() || GetData() == nullptr)
        return false;
    const unsigned char target[3] = {colour.Red(), colour.Green(), colour.Blue()};
    unsigned char* rgb = GetData();
    const std::size_t bytes = static_cast<std::size_t>(GetWidth()) * GetHeight() * 3;
    for (std::size_t i = 0; i < bytes; ++i)
        rgb[i] = Weighted(weight, rgb[i], target[i % 3]);
    return true;
}

bool wxImageEx::ToBase64(wxString& text) const
{
    // Encodes only the RGB bytes, without dimensions or alpha. On an invalid image the text is
    // cleared.
    text = IsOk() ? Base64EncodeBytes(GetData(), static_cast<long>(GetWidth()) * GetHeight() * 3) : wxString();
    return !text.empty();
}

wxColour BlendColours(unsigned char weight, const wxColour& first, const wxColour& second)
{
    return wxColour(Weighted(weight, first.Red(), second.Red()), Weighted(weight, first.Green(), second.Green()),
                    Weighted(weight, first.Blue(), second.Blue()), wxALPHA_OPAQUE);
}

void FillBitmapWithColour(wxBitmap& bitmap, const wxColour& colour)
{
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc.Clear();
    // Releases the bitmap, which cannot be selected into another context until then.
    dc.SelectObject(wxNullBitmap);
}

// 96 per inch gives 96 / 0.0254 = 3780 after rounding, 38 per centimetre gives 3800. Zero means no
// usable resolution, and SaveImageToStream then leaves the header alone.
long PixelsPerMetre(int resolution, int unit)
{
    if (resolution <= 0)
        return 0;
    if (unit == wxIMAGE_RESOLUTION_INCHES)
        return std::lround(resolution / 0.0254);
    if (unit == wxIMAGE_RESOLUTION_CM)
        return 100L * resolution;
    return 0;
}

bool SaveImageToStream(const wxImage& image, wxOutputStream& out, wxBitmapType type)
{
    if (type != wxBITMAP_TYPE_BMP)
        return image.SaveFile(out, type);
    // Goes through memory so that the header can be patched before anything reaches the stream.
    wxMemoryOutputStream memory;
    if (!image.SaveFile(memory, type))
        return false;
    std::vector<unsigned char> bytes(memory.GetLength());
    memory.CopyTo(bytes.data(), bytes.size());
    // The file header (14 bytes) and the info header's horizontal and
    // vertical pixels per metre at its bytes 24 and 28, little-endian.
    constexpr std::size_t kPixelsPerMetreX = 14 + 24;
    const long perMetre = PixelsPerMetre(image.GetOptionInt(wxIMAGE_OPTION_RESOLUTION),
                                         image.GetOptionInt(wxIMAGE_OPTION_RESOLUTIONUNIT));
    // The length check covers both four-byte fields. 3780 is 0x0EC4 and is stored as C4 0E 00 00.
    if (perMetre > 0 && bytes.size() >= kPixelsPerMetreX + 8)
        for (std::size_t field = 0; field < 2; ++field)
            for (std::size_t i = 0; i < 4; ++i)
                bytes[kPixelsPerMetreX + 4 * field + i] = static_cast<unsigned char>(perMetre >> (8 * i));
    out.Write(bytes.data(), bytes.size());
    return out.IsOk();
}

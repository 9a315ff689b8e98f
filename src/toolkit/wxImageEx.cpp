// Image recolouring, colour blending and bitmap fill.
#include "toolkit/wxImageEx.h"

#include <cstddef>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dcmemory.h>

#include "toolkit/Base64.h"

namespace {

// value * (w / 255) + other * (1 - w / 255), truncated, in integers.
unsigned char Weighted(unsigned weight, unsigned value, unsigned other)
{
    return static_cast<unsigned char>((value * weight + other * (255 - weight)) / 255);
}

}  // namespace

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
        alpha = match ? wxALPHA_TRANSPARENT : wxALPHA_OPAQUE;
        if (match)
            rgb[0] = rgb[1] = rgb[2] = 0;
    });
}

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
    dc.SelectObject(wxNullBitmap);
}

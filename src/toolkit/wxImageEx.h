#pragma once

// Pixel operations on images (RGB data, rows top to bottom, and an alpha
// plane): tinting by luminance, one colour made transparent, blending
// towards a colour, raw data as Base64; a colour blend and a bitmap fill.
// Channel arithmetic is exact: every weighted value is truncated once.

#include <wx/image.h>

class wxBitmap;
class wxOutputStream;
class wxColour;

class wxImageEx : public wxImage {
public:
    using wxImage::wxImage;
    wxImageEx() = default;
    explicit wxImageEx(const wxImage& image) : wxImage(image) {}

    // Fresh alpha plane; grey = (30 R + 59 G + 11 B) div 100, alpha =
    // maxAlpha / 255 * (255 - grey), colour (red, green, blue). False
    // without data.
    bool ColouriseByLuminance(unsigned char red, unsigned char green, unsigned char blue, unsigned char maxAlpha);
    // Fresh alpha plane: pixels of the colour become black with alpha 0, the
    // others get alpha 255. False without data.
    bool MakeColourTransparent(unsigned char red, unsigned char green, unsigned char blue);
    // Each channel: colour * (1 - w / 255) + old * (w / 255); alpha kept.
    bool BlendTowardsColour(unsigned char weight, const wxColour& colour);
    // Base64 of the RGB data (no alpha); whether the text is not empty.
    bool ToBase64(wxString& text) const;

private:
    // The alpha plane replaced by a fresh one; false without data.
    bool FreshAlpha();
    // A fresh alpha plane, then operation(rgb of the pixel, its alpha) for
    // every pixel; false without data.
    template <typename PixelOperation>
    bool WithFreshAlpha(PixelOperation operation);
};

// first * (w / 255) + second * (1 - w / 255) per channel, opaque.
wxColour BlendColours(unsigned char weight, const wxColour& first, const wxColour& second);

// Paints the whole bitmap in the colour; size and depth stay. Needs a display.
void FillBitmapWithColour(wxBitmap& bitmap, const wxColour& colour);

// Saves the image through the toolkit's handler for the type. A BMP file
// gets its pixels per metre from the "Resolution" option rounded to the
// nearest whole number (96 dpi is 3780 per metre); the toolkit's handler
// truncates through whole pixels per centimetre (3700).
bool SaveImageToStream(const wxImage& image, wxOutputStream& out, wxBitmapType type);

// Pixels per metre of a resolution in the unit of "ResolutionUnit"
// (inches or centimetres); 0 for none.
long PixelsPerMetre(int resolution, int unit);

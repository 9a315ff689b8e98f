#pragma once

// The gallery's pictures as the database keeps them: PNG bytes. Decoding
// reads nothing but a PNG whose sides are each between 1 and
// kGalleryPictureSideCap pixels, as its header declares them, so that a
// damaged or hostile blob costs no more than its size; anything else gives
// an empty picture. GUI thread only (bitmaps).

#include <cstddef>
#include <vector>

#include <wx/bitmap.h>
#include <wx/image.h>

constexpr int kGalleryPictureSideCap = 16384;

// The image of the PNG bytes; an invalid image for anything else.
wxImage DecodeGalleryImage(const void* bytes, std::size_t size);
// The same as a bitmap; an invalid bitmap for anything else.
wxBitmap DecodeGalleryPicture(const void* bytes, std::size_t size);

// The image scaled to width by height (each at least 1) with high-quality
// scaling, encoded as PNG; empty when the image is invalid.
std::vector<unsigned char> EncodeScaledPng(const wxImage& image, int width, int height);

#pragma once

// Colour reduction of an RGB picture to at most 256 palette entries with an
// octree: a few fixed colours come first, then one entry per leaf of the
// tree in depth-first order. While pixels are inserted the tree is kept at
// no more leaves than the free entries allow by merging the children of the
// non-leaf node that comes first in the reduction order: the lowest level,
// then the fewest pixels, then the one that reached that place first. That
// order is kept in constant time per change (buckets of equal level and
// count), so a frame costs a fixed amount of work per pixel.
// Not thread-safe; one quantizer per frame.

#include <array>
#include <cstdint>
#include <vector>

struct QuantizerColour {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
    bool operator==(const QuantizerColour&) const = default;
};

struct QuantizedPicture {
    std::vector<QuantizerColour> palette;  // the fixed colours, then the leaves
    std::vector<unsigned char> indices;    // one per pixel, rows from the top
};

// Reduces `pixelCount` pixels of packed RGB bytes. `fixed` holds at most 255
// colours; the palette then has fixed.size() + leaves <= 256 entries.
QuantizedPicture QuantizeOctree(const unsigned char* rgb, std::size_t pixelCount,
                                const std::vector<QuantizerColour>& fixed);

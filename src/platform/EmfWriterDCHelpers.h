#pragma once

// What the two halves of the metafile writer share: colour references, the
// text's UTF-16 units and coordinates kept in the format's range.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <wx/colour.h>
#include <wx/string.h>

namespace emf {

constexpr std::uint32_t kSourceCopy = 0x00CC0020;  // SRCCOPY
constexpr double kPi = 3.14159265358979323846;

inline std::uint32_t ColourRef(const wxColour& colour)
{
    if (!colour.IsOk())
        return 0;
    return static_cast<std::uint32_t>(colour.Red()) | static_cast<std::uint32_t>(colour.Green()) << 8 |
           static_cast<std::uint32_t>(colour.Blue()) << 16;
}

inline std::u16string ToUtf16(const wxString& text)
{
    std::u16string out;
    for (const wxUniChar c : text) {
        std::uint32_t v = c.GetValue();
        if (v >= 0x10000 && v <= 0x10FFFF) {
            v -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(v > 0x10FFFF ? 0xFFFD : v);
        }
    }
    return out;
}

// Rounded, and kept well inside the 32-bit fields (NaN becomes 0).
inline std::int32_t Clamp32(double v)
{
    if (!(v == v))
        return 0;
    return static_cast<std::int32_t>(std::lround(std::clamp(v, -1.0e9, 1.0e9)));
}

}  // namespace emf

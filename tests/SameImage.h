// Whether two pictures hold the same pixels, exactly (alpha aside).
#pragma once

#include <algorithm>
#include <cstddef>

#include <wx/image.h>

inline bool SameImage(const wxImage& a, const wxImage& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    return std::equal(a.GetData(), a.GetData() + std::size_t{3} * a.GetWidth() * a.GetHeight(), b.GetData());
}

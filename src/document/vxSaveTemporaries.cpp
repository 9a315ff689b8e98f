/*
 * Recognizes a figure file by its first bytes and hands that test to RemoveAbandonedTemporaries as
 * its filter.
 */
#include "document/vxSaveTemporaries.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include <wx/file.h>

#include "toolkit/SafeFileWrite.h"

bool StartsLikeFigureFile(const wxString& path)
{
    // Plain text starts with the byte-order mark and "<?xml" in UTF-16LE; a
    // compressed figure with a zlib or gzip header.
    static const std::string_view kStarts[] = {std::string_view("\xFF\xFE<\0?\0x\0m\0l\0", 12),
                                               std::string_view("\x78\x01", 2), std::string_view("\x78\x5E", 2),
                                               std::string_view("\x78\x9C", 2), std::string_view("\x78\xDA", 2),
                                               std::string_view("\x1F\x8B", 2)};
    wxFile file(path);
    // Twelve bytes hold the longest start in the table.
    char start[12] = {};
    const ssize_t read = file.IsOpened() ? file.Read(start, sizeof start) : wxInvalidOffset;
    // A file that can't be opened or read is not taken for a figure file.
    if (read < 0)
        return false;
    const std::string_view got(start, static_cast<std::size_t>(read));
    return std::any_of(std::begin(kStarts), std::end(kStarts), [&](std::string_view s) {
        // Only the shorter length is compared, so a file cut off early still matches: a lone 0x78
        // passes as zlib, and an empty file matches at once.
        const std::size_t n = std::min(s.size(), got.size());
        return got.substr(0, n) == s.substr(0, n);
    });
}

int RemoveStaleFigureTemporaries(const wxString& path) { return RemoveAbandonedTemporaries(path, StartsLikeFigureFile); }

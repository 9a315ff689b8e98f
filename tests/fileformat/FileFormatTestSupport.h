// Small helpers of the figure file tests: bytes written to memory and the
// UTF-16LE text they hold.
#pragma once

#include <string>

#include <wx/mstream.h>

inline std::string MemoryBytes(wxMemoryOutputStream& memory)
{
    std::string out(memory.GetLength(), '\0');
    memory.CopyTo(out.data(), out.size());
    return out;
}

// The 16-bit units of UTF-16LE bytes after the first skip bytes.
inline std::u16string Utf16(const std::string& bytes, std::size_t skip = 0)
{
    std::u16string out;
    for (std::size_t i = skip; i + 1 < bytes.size(); i += 2)
        out += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    return out;
}

// Base64 encoding and the lenient decoder.
#include "toolkit/Base64.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <wx/ffile.h>
#include <wx/log.h>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int AlphabetValue(wxUniChar c)
{
    const wxUint32 v = c.GetValue();
    if (v >= 'A' && v <= 'Z')
        return static_cast<int>(v - 'A');
    if (v >= 'a' && v <= 'z')
        return static_cast<int>(v - 'a') + 26;
    if (v >= '0' && v <= '9')
        return static_cast<int>(v - '0') + 52;
    if (v == '+')
        return 62;
    if (v == '/')
        return 63;
    return -1;
}

// The shared decoder; appends to `out`.
void DecodeInto(const wxString& text, std::vector<std::uint8_t>& out)
{
    std::uint32_t group = 0;
    int values = 0;
    int fill = 0;
    for (wxUniChar c : text) {
        int value = AlphabetValue(c);
        if (value >= 0) {
            fill = 0;
        } else if (c == '=') {
            value = 0;
            ++fill;
        } else {
            continue;
        }
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (++values < 4)
            continue;
        const int bytes = fill >= 3 ? 0 : 3 - fill;
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<std::uint8_t>(group >> (16 - 8 * i)));
        if (fill > 0)
            return;
        group = 0;
        values = 0;
    }
}

}  // namespace

std::size_t Base64EncodedSize(std::size_t bytes) { return (bytes + 2) / 3 * 4; }

std::size_t Base64DecodedSize(std::size_t characters) { return 3 * (characters / 4 + (characters % 4 != 0 ? 1 : 0)); }

wxString Base64EncodeBytes(const void* data, long length)
{
    if (data == nullptr || length <= 0)
        return wxString();
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const std::size_t n = static_cast<std::size_t>(length);
    std::string text;
    text.reserve(Base64EncodedSize(n));
    for (std::size_t i = 0; i < n; i += 3) {
        const std::size_t left = n - i;
        const std::uint32_t group = (bytes[i] << 16) | (left > 1 ? bytes[i + 1] << 8 : 0) | (left > 2 ? bytes[i + 2] : 0);
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return wxString::FromAscii(text.c_str(), text.size());
}

wxString Base64EncodeFile(const wxString& path)
{
    wxLogNull quiet;  // an unreadable file gives the empty text, not a message
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return wxString();
    std::vector<std::uint8_t> content;
    std::uint8_t block[65536];
    for (;;) {
        const std::size_t got = file.Read(block, sizeof block);
        content.insert(content.end(), block, block + got);
        if (got < sizeof block)
            break;
    }
    if (file.Error())
        return wxString();
    return Base64EncodeBytes(content.data(), static_cast<long>(content.size()));
}

wxString Base64EncodeText(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return Base64EncodeBytes(utf8.data(), static_cast<long>(utf8.length()));
}

bool Base64Decode(const wxString& text, void* buffer, std::size_t* capacity)
{
    if (buffer == nullptr || capacity == nullptr || *capacity < Base64DecodedSize(text.length()))
        return false;
    std::vector<std::uint8_t> bytes;
    DecodeInto(text, bytes);
    std::copy(bytes.begin(), bytes.end(), static_cast<std::uint8_t*>(buffer));
    *capacity = bytes.size();
    return true;
}

wxString Base64DecodeText(const wxString& text)
{
    std::vector<std::uint8_t> bytes;
    DecodeInto(text, bytes);
    if (bytes.empty())
        return wxString();
    // FromUTF8 gives the empty text for bytes that are not valid UTF-8.
    return wxString::FromUTF8(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

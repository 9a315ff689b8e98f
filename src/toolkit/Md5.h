#pragma once

// MD5 digests (RFC 1321) as 32 lower-case hexadecimal digits.

#include <cstddef>
#include <cstdint>

#include <wx/string.h>

class wxInputStream;

// The digest of the text's UTF-8 bytes, all of them (the empty text gives
// the digest of zero bytes).
wxString Md5HexOfText(const wxString& text);

// The digest of everything the stream yields, read in blocks of 102400
// bytes; the empty text when the stream is not usable, yields nothing at
// all, or fails before its end.
wxString Md5HexOfStream(wxInputStream& stream);

// Md5HexOfStream over the file; the empty text for an empty or unreadable file.
wxString Md5HexOfFile(const wxString& path);

// The incremental digest behind them.
class Md5Digest {
public:
    Md5Digest();
    void Update(const void* data, std::size_t length);
    // Ends the digest and gives its hexadecimal text; call once.
    wxString FinishHex();

private:
    void Transform(const std::uint8_t* block);

    std::uint32_t m_state[4];
    std::uint64_t m_length = 0;  // bytes so far
    std::uint8_t m_buffer[64];
};

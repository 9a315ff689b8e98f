// MD5 after RFC 1321.
#include "toolkit/Md5.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <wx/log.h>
#include <wx/stream.h>
#include <wx/wfstream.h>

namespace {

constexpr std::size_t kStreamBlock = 102400;

// One additive constant for each of the 64 steps in Transform, indexed by the step number. A
// change to any entry changes the digests.
constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Rotation per step: each row serves one round of sixteen steps and repeats four amounts.
constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// n must lie between 1 and 31, because a shift by 32 is undefined; kShift stays within 4 to 23.
// Rotating 0x80000001 by 4 gives 0x00000018.
std::uint32_t RotateLeft(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

}  // namespace

Md5Digest::Md5Digest() : m_state{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}, m_buffer{} {}

void Md5Digest::Transform(const std::uint8_t* block)
{
    std::uint32_t x[16];
    // Words are read low byte first on any machine: bytes 01 02 03 04 give 0x04030201. The top
    // byte is widened to unsigned before its shift, which could otherwise run into the sign bit of
    // an int.
    for (int i = 0; i < 16; ++i)
        x[i] = block[4 * i] | (block[4 * i + 1] << 8) | (block[4 * i + 2] << 16) |
               (static_cast<std::uint32_t>(block[4 * i + 3]) << 24);
    std::uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    // Each round of sixteen steps has its own mixing function and visits all sixteen words once in
    // its own order. Step 17, for example, reads word (5 * 17 + 1) % 16 = 6.
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        const std::uint32_t next = b + RotateLeft(a + f + kSine[i] + x[g], kShift[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    // The result is added to the old state, not stored over it, so each block's outcome depends on
    // all blocks before it.
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void Md5Digest::Update(const void* data, std::size_t length)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // The fill level of m_buffer follows from the byte count, so it must be taken before the count
    // grows. With 60 bytes held, 10 new ones split into 4 that complete the block and 6 that start
    // the next.
    std::size_t used = static_cast<std::size_t>(m_length % 64);
    m_length += length;
    while (length > 0) {
        const std::size_t take = std::min(length, 64 - used);
        std::memcpy(m_buffer + used, bytes, take);
        used += take;
        bytes += take;
        length -= take;
        // A full block is processed at once, so fewer than 64 bytes are pending between calls.
        if (used == 64) {
            Transform(m_buffer);
            used = 0;
        }
    }
}

wxString Md5Digest::FinishHex()
{
    // The length must be taken before padding, since Update counts the padding bytes too.
    const std::uint64_t bits = m_length * 8;
    static const std::uint8_t kPadding[64] = {0x80};
    const std::size_t used = static_cast<std::size_t>(m_length % 64);
    // Pads to 56 bytes modulo 64, leaving room for the 8 length bytes that complete the last
    // block. With 55 bytes pending one byte is added; with 56 it is a full 64, the most kPadding
    // holds.
    Update(kPadding, used < 56 ? 56 - used : 120 - used);
    std::uint8_t lengthBytes[8];
    for (int i = 0; i < 8; ++i)
        lengthBytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    Update(lengthBytes, 8);
    static const char kHex[] = "0123456789abcdef";
    wxString hex;
    // Each word is written low byte first, so 0x67452301 would read "01234567".
    for (std::uint32_t word : m_state)
        for (int i = 0; i < 4; ++i) {
            const unsigned byte = (word >> (8 * i)) & 0xFF;
            hex += kHex[byte >> 4];
            hex += kHex[byte & 0xF];
        }
    return hex;
}

wxString Md5HexOfText(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    Md5Digest digest;
    digest.Update(utf8.data(), utf8.length());
    return digest.FinishHex();
}

wxString Md5HexOfStream(wxInputStream& stream)
{
    if (!stream.IsOk())
        return wxString();
    std::vector<std::uint8_t> block(kStreamBlock);
    Md5Digest digest;
    bool any = false;
    for (;;) {
        stream.Read(block.data(), block.size());
        // A read may deliver less than a full block; only a read of nothing ends the loop.
        const std::size_t got = stream.LastRead();
        if (got > 0) {
            digest.Update(block.data(), got);
            any = true;
            continue;
        }
        // Nothing read: the end, or a failure that must not pass as a digest.
        if (!any || stream.GetLastError() != wxSTREAM_EOF)
            return wxString();
        return digest.FinishHex();
    }
}

wxString Md5HexOfFile(const wxString& path)
{
    wxLogNull quiet;  // an unreadable file gives the empty text, not a message
    wxFileInputStream stream(path);
    return Md5HexOfStream(stream);
}

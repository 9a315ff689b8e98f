/*
 * Turns reply text into single-byte output and checks request bytes before they become text. The
 * two directions share no state and are not inverses: encoding goes character by character and
 * gives up at the first one that does not fit a byte, while decoding checks the bytes first and
 * converts them only when they pass. On refusal the caller's text keeps its old value.
 */
#include "commands/vxCasReplyEncoding.h"

#include <wx/intl.h>

std::string EncodeCasReply(const wxString& reply)
{
    std::string bytes;
    bytes.reserve(reply.length());
    for (wxUniChar c : reply) {
        const wxUint32 code = c.GetValue();
        if (code > 0xFF) {
            const wxScopedCharBuffer utf8 =
                wxGetTranslation("The requested value contains invalid characters.").utf8_str();
            // Drops the bytes gathered so far, so a reply is not half one encoding and half the
            // other.
            return std::string(utf8.data(), utf8.length());
        }
        if (code == 0xA0)
            bytes += ' ';
        else if (code == '\\')
            bytes += "\\\\";
        else
            bytes += static_cast<char>(static_cast<unsigned char>(code));
    }
    return bytes;
}

namespace {

// Well-formed UTF-8 without zero bytes: no overlong forms, no surrogates,
// nothing above U+10FFFF (the toolkit lets encoded surrogates through).
bool IsStrictUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead == 0)
            return false;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        // least is the smallest code this length may carry: C0 80 decodes to 0, below 0x80, and is
        // refused as overlong.
        char32_t code = 0, least = 0;
        if ((lead & 0xE0) == 0xC0)
            length = 2, code = lead & 0x1F, least = 0x80;
        else if ((lead & 0xF0) == 0xE0)
            length = 3, code = lead & 0x0F, least = 0x800;
        else if ((lead & 0xF8) == 0xF0)
            length = 4, code = lead & 0x07, least = 0x10000;
        else
            return false;
        // Keeps the inner loop inside the bytes when the last sequence is cut short.
        if (i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

} // namespace

bool DecodeCasRequest(std::string_view bytes, wxString& text)
{
    if (!IsStrictUtf8(bytes))
        return false;
    text = wxString::FromUTF8(bytes.data(), bytes.size());
    return true;
}

// URL form encoding.
#include "toolkit/UrlEncoding.h"

#include "toolkit/WxText.h"

namespace {

// Compares with ASCII ranges instead of asking the locale, so an accented letter is not copied.
bool IsCopied(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '@' ||
           c == '*' || c == '_';
}

// "%" and the byte in two lower-case hexadecimal digits.
void AppendEscape(unsigned byte, std::u16string& out)
{
    static const char16_t kHex[] = u"0123456789abcdef";
    out.push_back(u'%');
    out.push_back(kHex[(byte >> 4) & 0xF]);
    out.push_back(kHex[byte & 0xF]);
}

// Expects c of 0x80 or more; EncodeUrlForm handles ASCII itself. The lead byte carries the top
// bits and each following byte six more, the last one being common to all lengths. U+20AC gives
// "%e2%82%ac".
void AppendUtf8Escapes(char32_t c, std::u16string& out)
{
    if (c < 0x800) {
        AppendEscape(0xC0 | (c >> 6), out);
    } else if (c < 0x10000) {
        AppendEscape(0xE0 | (c >> 12), out);
        AppendEscape(0x80 | ((c >> 6) & 0x3F), out);
    } else {
        AppendEscape(0xF0 | (c >> 18), out);
        AppendEscape(0x80 | ((c >> 12) & 0x3F), out);
        AppendEscape(0x80 | ((c >> 6) & 0x3F), out);
    }
    AppendEscape(0x80 | (c & 0x3F), out);
}

}  // namespace

std::u16string EncodeUrlForm(const std::u16string& text)
{
    std::u16string out;
    out.reserve(text.size() * 3);
    // Works on code points, so a surrogate pair yields one four-byte sequence instead of two
    // separate ones. The reserved size is an estimate: one unit can need up to nine characters.
    for (char32_t c : CodePointsOfUtf16(text)) {
        if (IsCopied(c))
            out.push_back(static_cast<char16_t>(c));
        else if (c == '\n')
            out += u"%0D%0A";
        else if (c < 0x80)
            AppendEscape(c, out);
        else
            AppendUtf8Escapes(c, out);
    }
    return out;
}

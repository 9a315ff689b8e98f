// UTF-16 <-> wxString.
#include "toolkit/WxText.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Values that UTF-16 cannot hold are replaced before the split, so the output has no lone
// surrogate. For U+1F600 the remainder is 0xF600, which gives the units 0xD83D and 0xDE00.
void AppendUtf16(char32_t c, std::u16string& out)
{
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = kReplacement;
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
        return;
    }
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

}  // namespace

std::u32string CodePointsOfUtf16(const std::u16string& text)
{
    std::u32string points;
    points.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        // The bound is tested before the next unit is read; a high surrogate at the very end falls
        // through to the replacement. A matched low half is skipped by the extra step of i.
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            points.push_back(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            points.push_back(kReplacement);
        } else {
            points.push_back(unit);
        }
    }
    return points;
}

wxString ToWxString(const std::u16string& text)
{
    wxString result;
    const std::u32string points = CodePointsOfUtf16(text);
    result.reserve(points.size());
    // Appends one character per code point, so the result can be shorter than the UTF-16 text.
    for (char32_t c : points)
        result.append(1, wxUniChar(static_cast<wxUint32>(c)));
    return result;
}

std::u16string ToU16String(const wxString& text)
{
    std::u16string result;
    result.reserve(text.length());
    for (wxUniChar c : text)
        AppendUtf16(static_cast<char32_t>(c.GetValue()), result);
    return result;
}

// Helpers on strings of 16-bit units: construction, clamped access, and
// printf-style formatting independent of the process locale.
#include "symbolic/core/WideString.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <vector>

std::u16string WideFromText(const char* text)
{
    std::u16string result;
    if (text == nullptr)
        return result;
    const std::size_t length = std::strlen(text);
    result.reserve(length);
    // The unsigned cast keeps high bytes in 0 to 255; where char is signed, byte E9 would
    // otherwise widen to FFE9.
    for (std::size_t i = 0; i < length; ++i)
        result.push_back(static_cast<unsigned char>(text[i]));
    return result;
}

std::u16string Concat(std::u16string_view a, std::u16string_view b)
{
    std::u16string result;
    result.reserve(a.size() + b.size());
    result.append(a);
    result.append(b);
    return result;
}

char16_t CharAtClamped(std::u16string_view s, int i)
{
    if (s.empty())
        return 0;
    const std::size_t last = s.size() - 1;
    // The sign is tested before the cast, since a negative i would turn into a huge unsigned value
    // and select the last unit instead of the first.
    return s[i < 0 ? 0 : std::min(static_cast<std::size_t>(i), last)];
}

void SetCharAt(std::u16string& s, int i, char16_t c)
{
    if (i >= 0 && static_cast<std::size_t>(i) < s.size())
        s[static_cast<std::size_t>(i)] = c;
}

std::u16string MidFrom(std::u16string_view s, int i)
{
    // substr throws when the start lies beyond the length, hence the clamp; a start equal to the
    // length is allowed and gives an empty string.
    const std::size_t start = i < 0 ? 0 : std::min(static_cast<std::size_t>(i), s.size());
    return std::u16string(s.substr(start));
}

std::u16string Left(std::u16string_view s, int n)
{
    // Must precede the cast below, where a negative n would become huge and return the whole
    // string.
    if (n <= 0)
        return {};
    return std::u16string(s.substr(0, static_cast<std::size_t>(n)));
}

void ReverseInPlace(std::u16string& s) { std::reverse(s.begin(), s.end()); }

void DropLast(std::u16string& s, int n)
{
    if (n <= 0)
        return;
    // Taking the smaller value keeps the unsigned subtraction from wrapping: dropping 5 of 3 units
    // leaves 0.
    s.resize(s.size() - std::min(static_cast<std::size_t>(n), s.size()));
}

int IndexOfChar(std::u16string_view s, char16_t c)
{
    const std::size_t at = s.find(c);
    return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
}

std::u16string MathMLEmptyElement(std::u16string_view name)
{
    if (name.empty())
        return {};
    std::u16string result = u"<";
    result.append(name);
    result.append(u"/>");
    return result;
}

std::u16string MathMLApply(std::u16string_view content)
{
    // The content goes in unescaped, because it is expected to be markup already; plain text has
    // to pass through EscapeXmlText first.
    std::u16string result = u"<apply>";
    result.append(content);
    result.append(u"</apply>");
    return result;
}

namespace {

bool IsForbiddenInXml(char16_t c)
{
    // Surrogates are not listed here because a proper pair is allowed; EscapeXmlText judges them
    // with their neighbour.
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::u16string EscapeXmlText(std::u16string_view text, bool attributeValue)
{
    std::u16string out;
    out.reserve(text.size());
    // Each unit is escaped without regard to existing references, so text must pass through once
    // only: a second pass turns "&amp;" into "&amp;amp;".
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'&') {
            out += u"&amp;";
        } else if (c == u'<') {
            out += u"&lt;";
        } else if (c == u'>') {
            out += u"&gt;";
        } else if (attributeValue && c == u'"') {
            out += u"&quot;";
        } else if (attributeValue && c == u'\'') {
            out += u"&apos;";
        } else if (IsForbiddenInXml(c)) {
            out.push_back(u'\uFFFD');
        } else if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            out.push_back(c);
            // Consumes the low half too; otherwise the next round would see it alone and replace
            // it. The pair test has to stand before the lone surrogate test for the same reason.
            out.push_back(text[++i]);
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            out.push_back(u'\uFFFD');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

namespace wide_string_detail {

std::string ToUtf8(std::u16string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        // A surrogate pair joins into one code point; a lone surrogate is kept as is.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
        // The lead byte carries the top bits and each following byte six more: E9 becomes C3 A9,
        // and 20AC becomes E2 82 AC. The pair D83D DE00 was joined above to 1F600 and takes four
        // bytes.
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

namespace {

// Length of the UTF-8 sequence led by byte b (0 for a byte that cannot lead).
int SequenceLength(unsigned char b)
{
    if (b < 0x80)
        return 1;
    // C0 and C1 could only lead overlong forms of ASCII, and F5 upwards would exceed 10FFFF, so
    // they count as unable to lead.
    if (b >= 0xC2 && b < 0xE0)
        return 2;
    if (b >= 0xE0 && b < 0xF0)
        return 3;
    if (b >= 0xF0 && b < 0xF5)
        return 4;
    return 0;
}

// Decodes one sequence at s[i] of the given length; -1 when it is malformed.
long DecodeSequence(std::string_view s, std::size_t i, int length)
{
    // Checked first so that a sequence cut off by the end of the text is never read past it.
    if (i + static_cast<std::size_t>(length) > s.size())
        return -1;
    // Indexed by sequence length; the mask strips the length marker and leaves the lead byte's
    // payload bits.
    static constexpr unsigned char LeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    long c = static_cast<unsigned char>(s[i]) & LeadMask[length];
    for (int k = 1; k < length; ++k) {
        const unsigned char b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80)
            return -1;
        c = (c << 6) | (b & 0x3F);
    }
    static constexpr long Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, values beyond Unicode and encoded surrogates. E0 80 80, for example,
    // decodes to 0, below the 800 that three bytes must reach.
    if (c < Smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
        return -1;
    return c;
}

}  // namespace

std::u16string FromUtf8(std::string_view s)
{
    std::u16string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const int length = SequenceLength(static_cast<unsigned char>(s[i]));
        const long c = length == 0 ? -1 : DecodeSequence(s, i, length);
        if (c < 0) {
            // Not UTF-8 (a "%c" of a high byte, say): keep the byte as one unit.
            out.push_back(static_cast<unsigned char>(s[i]));
            // Advances one byte, not the announced length, so a valid sequence right after a bad
            // byte is still found: FF C3 A9 gives the units FF and E9.
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            // Splits the 20 bits above 10000 into two halves: 1F600 leaves F600, whose top part 3D
            // gives D83D and low part 200 gives DE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
        i += static_cast<std::size_t>(length);
    }
    return out;
}

namespace {

// The "C" locale object, made once; null if the system cannot make it.
locale_t ClassicLocale()
{
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return classic;
}

// Switches the calling thread to the C locale for its lifetime.
class ScopedClassicLocale {
public:
    // uselocale affects the calling thread alone and returns the locale it replaces. If the C
    // locale could not be made, nothing is switched and previous_ stays null, which tells the
    // destructor to restore nothing.
    ScopedClassicLocale() : previous_(ClassicLocale() ? uselocale(ClassicLocale()) : nullptr) {}
    ~ScopedClassicLocale()
    {
        if (previous_)
            uselocale(previous_);
    }
    // A copy would restore the previous locale a second time, possibly in the middle of another
    // scope.
    ScopedClassicLocale(const ScopedClassicLocale&) = delete;
    ScopedClassicLocale& operator=(const ScopedClassicLocale&) = delete;

private:
    locale_t previous_;
};

}  // namespace

// Strings for "%s" must arrive as narrow text. FormatText converts them into temporaries
// beforehand, so the target may itself be one of its arguments.
void FormatNarrow(std::u16string& target, const char* format, ...)
{
    // Lives until every return below, so a locale with a decimal comma cannot change how numbers
    // are printed.
    ScopedClassicLocale classic;
    // Most texts fit the first buffer; a longer one is formatted again in full.
    std::vector<char> buffer(256);
    for (int attempt = 0; attempt < 2; ++attempt) {
        va_list args;
        // Restarted on each attempt, because vsnprintf uses up the argument list.
        va_start(args, format);
        // Returns the full length without the terminator even when the text was cut, which gives
        // the size for the second attempt: a result of 300 leads to a buffer of 301.
        const int needed = std::vsnprintf(buffer.data(), buffer.size(), format, args);
        va_end(args);
        if (needed < 0) {
            target.clear();  // an invalid conversion: no text rather than a partial one
            return;
        }
        // Strictly less, as the terminator needs a byte: 255 characters fit the first buffer, 256
        // do not.
        if (static_cast<std::size_t>(needed) < buffer.size()) {
            target = FromUtf8(std::string_view(buffer.data(), static_cast<std::size_t>(needed)));
            return;
        }
        buffer.resize(static_cast<std::size_t>(needed) + 1);
    }
    target.clear();  // unreachable: the second buffer holds the whole text
}

}  // namespace wide_string_detail

#pragma once

// Helpers on the program's strings of 16-bit units (std::u16string), used by
// all text-producing code. Positions are int and clamped or ignored when out
// of range, as each helper states; none reports an error.

#include <string>
#include <string_view>
#include <type_traits>

// One 16-bit unit per byte of the NUL-terminated text (ASCII expected);
// empty for a null pointer.
std::u16string WideFromText(const char* text);

// a followed by b.
std::u16string Concat(std::u16string_view a, std::u16string_view b);

// 0 when s is empty; otherwise the unit at i, with i < 0 read as 0 and i at
// or beyond the length read as the last position.
char16_t CharAtClamped(std::u16string_view s, int i);
// Sets the unit at i; nothing when i is outside [0, length).
void SetCharAt(std::u16string& s, int i, char16_t c);
// From position i to the end; i < 0 is read as 0, i beyond the length gives "".
std::u16string MidFrom(std::u16string_view s, int i);
// The first n units: all of s when n exceeds the length, "" when n <= 0.
std::u16string Left(std::u16string_view s, int n);
void ReverseInPlace(std::u16string& s);
// Removes the last n units (all of them when n exceeds the length; nothing
// when n <= 0).
void DropLast(std::u16string& s, int n);
// Position of the first c, -1 when absent.
int IndexOfChar(std::u16string_view s, char16_t c);

// Content MathML pieces: "<" name "/>" (nothing for an empty name, which
// would make the document unreadable), and content wrapped in an "apply"
// element.
std::u16string MathMLEmptyElement(std::u16string_view name);
std::u16string MathMLApply(std::u16string_view content);

// The text with "&", "<" and ">" as references (and for an attribute value
// the quotes as well) and the characters XML does not allow (controls other
// than tab, line feed and return, U+FFFE, U+FFFF, unpaired surrogates)
// replaced by U+FFFD: any name or text can go into an XML document.
std::u16string EscapeXmlText(std::u16string_view text, bool attributeValue = false);

namespace wide_string_detail {

std::string ToUtf8(std::u16string_view s);
std::u16string FromUtf8(std::string_view s);
// printf-style formatting in the C locale into a buffer that grows as needed.
void FormatNarrow(std::u16string& target, const char* format, ...);

// Strings become UTF-8 for "%s"; numbers and narrow pointers pass as they are.
inline std::string Prepare(std::u16string_view s) { return ToUtf8(s); }
inline std::string Prepare(const std::u16string& s) { return ToUtf8(s); }
inline std::string Prepare(const char16_t* s) { return s ? ToUtf8(s) : std::string("(null)"); }
template <typename T>
    requires(std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>)
T Prepare(T v)
{
    return v;
}

inline const char* Pass(const std::string& s) { return s.c_str(); }
template <typename T>
T Pass(T v)
{
    return v;
}

template <typename... Prepared>
void FormatPrepared(std::u16string& target, const std::string& format, const Prepared&... args)
{
    FormatNarrow(target, format.c_str(), Pass(args)...);
}

}  // namespace wide_string_detail

// Replaces target by the printf-style formatting of args with format, in the
// C locale (numbers read the same under every interface language). "%s"
// takes a std::u16string, a char16_t pointer or a narrow char pointer. The
// result is never cut, however long.
template <typename... Args>
void FormatText(std::u16string& target, std::u16string_view format, const Args&... args)
{
    wide_string_detail::FormatPrepared(target, wide_string_detail::ToUtf8(format),
                                       wide_string_detail::Prepare(args)...);
}

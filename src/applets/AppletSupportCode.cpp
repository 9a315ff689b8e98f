/*
 * Loads named text resources through one registered reader, decodes them and appends their lines,
 * with uniform line feeds, to the caller's strings. The reader is shared state: it must be set
 * before the first append, or the append functions answer false. The text is built completely
 * before a destination string is touched, so a failed read leaves the destinations as they were.
 */
#include "applets/AppletSupportCode.h"

#include <utility>

#include "symbolic/core/WideString.h"

namespace {

AppletResourceReader& Reader()
{
    static AppletResourceReader reader;
    return reader;
}

// Appends the resource's lines to every sink, each with one line feed: a
// CR LF or a lone CR ends a line as a line feed does.
template <typename... Sinks>
bool AppendResourceLines(const std::u16string& name, Sinks&... sinks)
{
    std::string bytes;
    // An empty std::function throws when called, so the reader is tested before it is used.
    if (!Reader() || !Reader()(name, bytes))
        return false;
    const std::u16string text = DecodeSupportText(bytes);
    std::u16string lines;
    lines.reserve(text.size() + 1);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string::npos)
            end = text.size();
        lines.append(text, start, end - start);
        lines += u'\n';
        // Steps over the second half of a CR LF pair, which would otherwise count as an extra
        // empty line: "a", CR, LF, "b" gives two lines, not three. A final line without an ending
        // still gets its line feed.
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    ((sinks += lines), ...);
    return true;
}

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian)
{
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Through unsigned char, because a byte such as 0xE9 could otherwise be negative and its
        // sign bits would spoil the combined value. An odd last byte is dropped by the loop
        // condition.
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        text += static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    return text;
}

}  // namespace

void SetAppletResourceReader(AppletResourceReader reader) { Reader() = std::move(reader); }

std::u16string DecodeSupportText(std::string_view bytes)
{
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE')
        return DecodeUtf16(bytes.substr(2), false);
    if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF')
        return DecodeUtf16(bytes.substr(2), true);
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    return wide_string_detail::FromUtf8(std::string(bytes));
}

bool AppendJavaSupportCode(std::u16string& stream)
{
    // Both reads run before the results are combined; a direct && would skip the second resource
    // when the first fails.
    const bool utility = AppendResourceLines(u"Utility.j", stream);
    const bool canvas = AppendResourceLines(u"RealCanv.j", stream);
    return utility && canvas;
}

bool AppendJavaScriptSupportCode(std::u16string& stream) { return AppendResourceLines(u"common.js", stream); }

bool AppendLuaSupportCode(std::u16string& stream, std::u16string& text)
{
    return AppendResourceLines(u"common.lua", stream, text);
}

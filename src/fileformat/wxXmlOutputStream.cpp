/*
 * Writes XML as UTF-16 text, low byte first, through a 64 KB buffer into a wxWidgets stream. The
 * lower class turns units into bytes and remembers any write failure; the upper one builds
 * elements, attributes, text and comments on top of it, replacing characters XML does not allow. A
 * start tag is left open until the first child or the end arrives, so attributes must follow
 * StartElement directly. Names of open elements are kept on a stack, and each StartElement needs
 * its EndElement.
 */
#include "fileformat/wxXmlOutputStream.h"

#include <charconv>
#include <cmath>
#include <random>

#include <wx/stream.h>

namespace {

// Large writes keep a compressor or a file busy without a call per unit.
constexpr std::size_t kBufferBytes = 64 * 1024;

// Widens byte by byte, which is right for ASCII alone; the callers here pass formatted numbers.
std::u16string Ascii(std::string_view s) { return std::u16string(s.begin(), s.end()); }

bool IsAllowedUnit(char16_t c)
{
    // Below the space, XML 1.0 allows only tab, line feed and carriage return. Surrogates are not
    // judged here but in Sanitize, which can see pairs.
    if (c < 0x20)
        return c == 0x09 || c == 0x0A || c == 0x0D;
    return c != 0xFFFE && c != 0xFFFF;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

// ---- wxUnicodeOutputStream ----

wxUnicodeOutputStream::wxUnicodeOutputStream(wxOutputStream& stream, bool writeByteOrderMark) : stream_(stream)
{
    buffer_.reserve(kBufferBytes);
    if (writeByteOrderMark) {
        // Passing through WriteUnits, the mark comes out as the bytes FF FE, which tells a reader
        // the byte order.
        const char16_t mark = 0xFEFF;
        WriteUnits(&mark, 1);
    }
}

// The result is lost here, so a caller that must know whether the last bytes went out has to call
// Flush itself beforehand.
wxUnicodeOutputStream::~wxUnicodeOutputStream() { Flush(); }

void wxUnicodeOutputStream::WriteUnits(const char16_t* units, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        // Room for a whole unit is checked first, so a unit is not split between two writes.
        if (buffer_.size() + 2 > kBufferBytes)
            Flush();
        buffer_.push_back(static_cast<unsigned char>(units[i] & 0xFF));
        buffer_.push_back(static_cast<unsigned char>(units[i] >> 8));
    }
}

bool wxUnicodeOutputStream::Flush()
{
    if (!buffer_.empty()) {
        stream_.Write(buffer_.data(), buffer_.size());
        // A short write counts as a failure too. ok_ is not set back here, so one failure shows in
        // later calls, and the buffer is emptied even then: lost bytes are not tried again.
        if (stream_.LastWrite() != buffer_.size() || !stream_.IsOk())
            ok_ = false;
        buffer_.clear();
    }
    return ok_;
}

// ---- wxXmlOutputStream ----

wxXmlOutputStream::wxXmlOutputStream(wxUnicodeOutputStream& stream, std::u16string_view version,
                                     std::u16string_view encoding)
    : stream_(stream)
{
    Write(u"<?xml version=\"");
    Write(Escape(version));
    Write(u"\" encoding=\"");
    Write(Escape(encoding));
    Write(u"\"?>\n");
}

std::u16string wxXmlOutputStream::Sanitize(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A proper pair is copied whole, and the index steps over its second half. A lone half, or
        // a unit XML forbids, becomes U+FFFD, so the text stays readable at the cost of that
        // character.
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            out += c;
            out += text[++i];
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c) || !IsAllowedUnit(c)) {
            out += u'\uFFFD';
        } else {
            out += c;
        }
    }
    return out;
}

std::u16string wxXmlOutputStream::Escape(std::u16string_view text, bool attribute)
{
    // Cleaning comes first, so the loop below can handle units singly: surrogate pairs fall to the
    // default case and stay together.
    const std::u16string clean = Sanitize(text);
    std::u16string out;
    out.reserve(clean.size());
    for (char16_t c : clean) {
        switch (c) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'"': out += u"&quot;"; break;
        case u'\'': out += u"&apos;"; break;
        // A reader normalises these to spaces in attributes, and CR to LF
        // everywhere: references keep them as written.
        case u'\t': out += attribute ? u"&#9;" : u"\t"; break;
        case u'\n': out += attribute ? u"&#10;" : u"\n"; break;
        case u'\r': out += u"&#13;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string wxXmlOutputStream::FormatDouble(double value, bool exact)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    // to_chars is locale-independent and exact, so 2/3 gives 0.6666666667
    // whatever the user's numeric locale.
    // The longest fixed form of a double (the smallest subnormal) has
    // fewer than 800 characters.
    char buffer[800];
    // The exact form is the shortest text that reads back to the same double, so 0.1 stays 0.1.
    // The other form has ten decimals.
    const auto result = exact ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                              : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 10);
    std::string text(buffer, result.ptr);
    // A whole number keeps one decimal, as the ten-decimal form always has
    // decimals: the text still says it is a real.
    if (exact) {
        // 3 becomes "3.0" here. The exact form returns before the sign is looked at, so a negative
        // zero keeps its sign as "-0.0".
        if (text.find('.') == std::string::npos)
            text += ".0";
        return text;
    }
    // A tiny negative value (a solver's -1e-17 for 0) rounds to zero: no
    // sign, so the same figure writes the same text however it was solved.
    if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
        text.erase(0, 1);
    return text;
}

void wxXmlOutputStream::CloseStartTag()
{
    // The indentation grows only once a tag is really closed with ">", so an element without
    // content leaves it unchanged.
    if (!startTagClosed_) {
        Write(u">\n");
        startTagClosed_ = true;
        indentation_ += u'\t';
    }
}

void wxXmlOutputStream::StartElement(std::u16string_view name)
{
    // The parent's tag must be closed before the indentation is written, or the child would sit at
    // the parent's depth. The outer name goes on the stack: with b opened inside a, the stack ends
    // in a and currentName_ is b.
    CloseStartTag();
    openNames_.push_back(currentName_);
    currentName_ = std::u16string(name);
    Write(indentation_);
    Write(u"<");
    Write(name);
    startTagClosed_ = false;
}

void wxXmlOutputStream::WriteAttribute(std::u16string_view name, std::int32_t value)
{
    WriteAttribute(name, std::u16string_view(Ascii(std::to_string(value))));
}

void wxXmlOutputStream::WriteAttribute(std::u16string_view name, std::uint32_t value)
{
    WriteAttribute(name, std::u16string_view(Ascii(std::to_string(value))));
}

void wxXmlOutputStream::WriteAttribute(std::u16string_view name, double value)
{
    if (startTagClosed_)
        return;
    Write(u" ");
    Write(name);
    Write(u"=\"");
    // The number is noted here in its ten-decimal form and again inside WriteDouble. The first
    // note stays, and for values that are not finite both forms read the same.
    NoteNumber(Ascii(FormatDouble(value)), value);
    WriteDouble(value);
    Write(u"\"");
}

void wxXmlOutputStream::WriteAttribute(std::u16string_view name, const char16_t* value)
{
    WriteAttribute(name, value == nullptr ? std::u16string_view() : std::u16string_view(value));
}

void wxXmlOutputStream::WriteAttribute(std::u16string_view name, std::u16string_view value)
{
    // Too late for an attribute once the tag is closed: it is dropped, since writing it would put
    // stray text among the children.
    if (startTagClosed_)
        return;
    Write(u" ");
    Write(name);
    Write(u"=\"");
    Write(Escape(value, true));
    Write(u"\"");
}

void wxXmlOutputStream::WriteDouble(double value)
{
    const std::u16string text = Ascii(FormatDouble(value, exactDoubles_));
    NoteNumber(text, value);
    Write(text);
}

void wxXmlOutputStream::NoteNumber(std::u16string_view text, double value)
{
    // Keeps the first value that was not finite, as the text "nan", "inf" or "-inf"; later ones do
    // not replace it.
    if (nonFinite_.empty() && !std::isfinite(value))
        nonFinite_ = text.empty() ? u"nan" : std::u16string(text);
}

void wxXmlOutputStream::WriteText(std::u16string_view text)
{
    CloseStartTag();
    // The indentation becomes part of the element's character data, and no line break follows the
    // text.
    Write(indentation_);
    Write(Escape(text, false));
}

void wxXmlOutputStream::WriteCData(std::u16string_view text)
{
    CloseStartTag();
    // "]]>" would end the section early: its ">" goes into a second one.
    std::u16string body = Sanitize(text);
    // The replacement is 15 units long, so the search resumes just behind it. "a]]>b" is written
    // as two sections holding "a]]" and ">b", which a reader joins again.
    for (std::size_t at = body.find(u"]]>"); at != std::u16string::npos; at = body.find(u"]]>", at + 15))
        body.replace(at, 3, u"]]]]><![CDATA[>");
    Write(indentation_);
    Write(u"<![CDATA[");
    Write(body);
    Write(u"]]>\n");
}

void wxXmlOutputStream::WriteComment(std::u16string_view text)
{
    CloseStartTag();
    // A comment may hold neither "--" nor end in "-".
    std::u16string body = Sanitize(text);
    // The search restarts at the same place, so runs are broken up too: "---" becomes "- --", then
    // "- - -", and the test below adds a space at the end.
    for (std::size_t at = body.find(u"--"); at != std::u16string::npos; at = body.find(u"--", at))
        body.insert(at + 1, u" ");
    if (!body.empty() && body.back() == u'-')
        body += u' ';
    Write(indentation_);
    Write(u"<!--");
    Write(body);
    Write(u"-->\n");
}

void wxXmlOutputStream::WriteBanner(std::u16string_view title, std::u16string_view fill, int count)
{
    std::u16string side;
    for (int i = 0; i < count; ++i)
        side += fill;
    // With the title "Doc", the fill "=" and a count of 3 the middle is 3 + 1 + 3 + 1 + 3 = 11
    // units. The frame repeats the fill that many times, so the widths agree when the fill is a
    // single unit.
    const std::u16string middle = side + u" " + std::u16string(title) + u" " + side;
    std::u16string frame;
    for (std::size_t i = 0; i < middle.size(); ++i)
        frame += fill;
    WriteComment(frame);
    WriteComment(middle);
    WriteComment(frame);
}

void wxXmlOutputStream::EndElement()
{
    // A tag still open means no content, so it ends as "/>" and the indentation, which was not
    // raised for it, is left alone.
    if (!startTagClosed_) {
        Write(u"/>\n");
        startTagClosed_ = true;
    } else {
        Write(u"</");
        Write(currentName_);
        Write(u">\n");
        if (!indentation_.empty())
            indentation_.pop_back();
    }
    // The enclosing name is restored for its own end tag. With nothing left on the stack the name
    // is cleared.
    if (openNames_.empty()) {
        currentName_.clear();
    } else {
        currentName_ = openNames_.back();
        openNames_.pop_back();
    }
}

std::u16string NewGuidString()
{
    static std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    static const char16_t* const kHex = u"0123456789abcdef";
    std::u16string out;
    for (int i = 0; i < 32; ++i) {
        // Every position draws a digit, and two are then overridden: 12 is set to 4, and 16 keeps
        // two random bits, so a drawn 7 becomes 8 | 3 = b.
        int d = digit(device);
        if (i == 12)
            d = 4;  // version 4: random
        else if (i == 16)
            d = 8 | (d & 3);  // the RFC 4122 variant
        // Hyphens before digits 8, 12, 16 and 20 give groups of 8, 4, 4, 4 and 12, 36 characters
        // together.
        if (i == 8 || i == 12 || i == 16 || i == 20)
            out += u'-';
        out += kHex[d];
    }
    return out;
}

#pragma once

// The forward-only XML writer of every figure XML (files, workbook entries,
// undo snapshots, the clipboard) and the UTF-16LE text stream under it.
//
// wxUnicodeOutputStream writes 16-bit units low byte first on a byte stream
// of the toolkit (a file, a zlib compressor, a memory buffer), optionally
// after the byte-order mark FF FE. It keeps a buffer of its own and passes it
// on in large writes; Flush hands over what is left and answers whether every
// write so far reached the byte stream whole, so a full disk or a failing
// compressor shows up to the caller instead of being lost.
//
// wxXmlOutputStream writes the declaration at construction, then elements,
// attributes, text, CDATA and comments as they are called, with tab
// indentation and LF line ends. It keeps no document model: the caller
// balances StartElement and EndElement and writes all attributes of an
// element before its first content (later ones are dropped). What it writes
// is always well-formed text: attribute and element text are escaped, tab,
// LF and CR in attributes become character references (a reader would turn
// them into spaces), "]]>" inside CDATA is split across two sections, "--"
// cannot occur inside a comment, and units XML forbids (control characters,
// U+FFFE, U+FFFF, unpaired surrogates) become U+FFFD.
//
// Doubles are written in the C locale as the shortest fixed decimals that
// read back as the same double (at least one decimal, never an exponent);
// infinities and NaN as "inf", "-inf" and "nan", which the figure reader
// reads back. Rounding to ten decimals moved a re-read figure in its last
// digits: undo must give back the figure it recorded, and a figure opened
// and saved again must give the same bytes. SetExactDoubles(false) keeps
// the older "%.10f" form.
//
// GUI thread; a writer and its stream belong to one document write.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class wxOutputStream;

class wxUnicodeOutputStream {
public:
    wxUnicodeOutputStream(wxOutputStream& stream, bool writeByteOrderMark);
    // Flushes; the outcome is lost then, so writers call Flush themselves.
    ~wxUnicodeOutputStream();
    wxUnicodeOutputStream(const wxUnicodeOutputStream&) = delete;
    wxUnicodeOutputStream& operator=(const wxUnicodeOutputStream&) = delete;

    // Every unit as it is, in order (no conversion, no line-end translation).
    void WriteString(std::u16string_view text) { WriteUnits(text.data(), text.size()); }
    void WriteUnits(const char16_t* units, std::size_t count);
    // Hands the buffer to the byte stream; false when any write so far failed.
    bool Flush();
    bool IsOk() const { return ok_; }

private:
    wxOutputStream& stream_;
    std::vector<unsigned char> buffer_;
    bool ok_ = true;
};

class wxXmlOutputStream {
public:
    // Writes the declaration with the two texts, and LF.
    wxXmlOutputStream(wxUnicodeOutputStream& stream, std::u16string_view version, std::u16string_view encoding);
    virtual ~wxXmlOutputStream() = default;
    wxXmlOutputStream(const wxXmlOutputStream&) = delete;
    wxXmlOutputStream& operator=(const wxXmlOutputStream&) = delete;

    void StartElement(std::u16string_view name);
    // Only while the start tag is open; otherwise nothing is written.
    void WriteAttribute(std::u16string_view name, std::int32_t value);
    void WriteAttribute(std::u16string_view name, std::uint32_t value);
    void WriteAttribute(std::u16string_view name, double value);
    // Null reads as the empty text.
    void WriteAttribute(std::u16string_view name, const char16_t* value);
    void WriteAttribute(std::u16string_view name, std::u16string_view value);
    void WriteAttribute(std::u16string_view name, const std::u16string& value)
    {
        WriteAttribute(name, std::u16string_view(value));
    }
    void WriteText(std::u16string_view text);
    void WriteCData(std::u16string_view text);
    void WriteComment(std::u16string_view text);
    // Three comments: a frame of fill, fill × count + title + fill × count,
    // the frame again.
    void WriteBanner(std::u16string_view title, std::u16string_view fill, int count);
    void EndElement();
    // The value, exact or "%.10f", straight to the stream.
    virtual void WriteDouble(double value);
    void SetExactDoubles(bool exact) { exactDoubles_ = exact; }
    bool GetExactDoubles() const { return exactDoubles_; }

    // Attribute or element text with the five entities (and, for attributes,
    // character references for TAB, LF and CR) in place.
    static std::u16string Escape(std::u16string_view text, bool attribute = true);
    // "%.10f" in the C locale; "inf", "-inf", "nan" for the others. Exact:
    // the shortest fixed decimals that read back as the same double.
    static std::string FormatDouble(double value, bool exact = false);
    // Units XML does not allow replaced by U+FFFD (surrogate pairs kept).
    static std::u16string Sanitize(std::u16string_view text);

    wxUnicodeOutputStream& GetStream() { return stream_; }
    // The first number written that is not finite ("inf", "-inf", "nan"),
    // also within a text (NoteNumber); empty when there was none. A reader
    // refuses such a number, so a file save checks this.
    void NoteNumber(std::u16string_view text, double value);
    const std::u16string& GetNonFinite() const { return nonFinite_; }
    // Depth of open elements (0 when none).
    std::size_t GetDepth() const { return openNames_.size() + (currentName_.empty() ? 0 : 1); }

private:
    void CloseStartTag();
    std::u16string nonFinite_;
    void Write(std::u16string_view text) { stream_.WriteString(text); }

    wxUnicodeOutputStream& stream_;
    std::u16string currentName_;
    std::vector<std::u16string> openNames_;
    bool startTagClosed_ = true;
    bool exactDoubles_ = true;
    std::u16string indentation_;
};

// A fresh random identifier: 36 characters, lower-case hexadecimal digits in
// groups of 8, 4, 4, 4 and 12 joined by hyphens (version 4 form).
std::u16string NewGuidString();

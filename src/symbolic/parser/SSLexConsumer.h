// Character sources of the lexer. A consumer reads one character at a time,
// counts lines and columns, and keeps the start of the token being scanned so
// that the scanner can back up to the end of its longest match.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A position to back up to: byte position, lines counted since the token
// start, and the column of the next character.
struct SSLexMark {
    std::size_t position = 0;
    std::int32_t lines = 0;
    std::int32_t column = 0;
};

// The start marker: the character the first nextChar() delivers, before any
// character of the input, so that tables can see the beginning of the text.
inline constexpr std::uint32_t SSLexStartMarker = 0xFFFFFFFF;

class SSLexConsumer {
public:
    // One byte per character, or two (UTF-16, little-endian unless a byte
    // order mark says otherwise). Code-page multi-byte text is not supported.
    enum class Encoding { OneByte = 0, TwoByte = 1 };

    SSLexConsumer(const SSLexConsumer&) = delete;
    SSLexConsumer& operator=(const SSLexConsumer&) = delete;
    virtual ~SSLexConsumer() = default;

    // Reads one character into current(); false at end of input. The first
    // call delivers the start marker (and skips a byte order mark).
    virtual bool nextChar();
    // Backs up to mark and makes it the start of the next token.
    virtual void flushToMark(const SSLexMark& mark);
    // Makes the current position the start of the next token.
    virtual void flushLexeme();
    // Number of further bytes made available at the end of the buffer; 0 ends the input.
    virtual std::size_t readMore() { return 0; }

    std::uint32_t current() const noexcept { return current_; }
    // The position after the current character.
    SSLexMark mark() const noexcept { return {position_, lines_, column_}; }
    std::size_t position() const noexcept { return position_; }
    std::size_t tokenStart() const noexcept { return tokenStart_; }
    std::int32_t tokenLine() const noexcept { return tokenLine_; }
    std::int32_t tokenColumn() const noexcept { return tokenColumn_; }
    std::size_t absoluteTokenStart() const noexcept { return base_ + tokenStart_; }
    std::size_t charactersRead() const noexcept { return charsRead_; }
    std::size_t charSize() const noexcept { return encoding_ == Encoding::TwoByte ? 2 : 1; }
    bool narrow() const noexcept { return encoding_ != Encoding::TwoByte; }
    // The characters between two byte positions, as read.
    std::u16string text(std::size_t from, std::size_t to) const;
    // Drops a line feed that starts the token, unless the token starts the
    // input; the mark's line count loses that line too.
    void dropLeadingNewline(SSLexMark& mark);

protected:
    SSLexConsumer(Encoding encoding, std::vector<std::uint8_t> bytes);
    std::vector<std::uint8_t>& buffer() noexcept { return buffer_; }

private:
    std::uint32_t readAt(std::size_t position) const noexcept;

    Encoding encoding_;
    bool startPending_ = true;
    bool littleEndian_ = true;
    std::vector<std::uint8_t> buffer_;
    std::size_t dataStart_ = 0;
    std::size_t position_ = 0;
    std::size_t tokenStart_ = 0;
    bool endOfInput_ = false;
    std::uint32_t current_ = 0;
    std::size_t charsRead_ = 0;
    std::int32_t lines_ = 1;
    std::int32_t column_ = 1;
    std::int32_t tokenLine_ = 0;
    std::int32_t tokenColumn_ = 0;
    std::size_t base_ = 0;
};

// Source over a copy of a wide string (every unit of the view is input).
class SSLexStringConsumer : public SSLexConsumer {
public:
    explicit SSLexStringConsumer(std::u16string_view text);
};

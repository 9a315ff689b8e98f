// One token read by the lexer: its number, text and position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "symbolic/parser/SSRefCount.h"

// Token numbers the runtime itself uses.
inline constexpr std::uint32_t SSLexEndOfInputToken = 0xFFFFFFFF;
inline constexpr std::uint32_t SSYaccErrorToken = 0xFFFFFFFE;

class SSLexLexeme : public SSRefCount {
public:
    // text holds the characters as read (one unit per byte for a one-byte
    // source, then narrow is true); line and offset are 1-based, position is
    // the absolute byte position of the first character.
    SSLexLexeme(std::uint32_t token, std::u16string text, bool narrow, std::int32_t line, std::int32_t offset,
                std::size_t position)
        : token_(token), text_(std::move(text)), narrow_(narrow), line_(line), offset_(offset), position_(position)
    {
    }

    std::uint32_t token() const noexcept { return token_; }
    void setToken(std::uint32_t token) noexcept { token_ = token; }
    // When not 0 the parser reads this number instead of the token.
    std::uint32_t parserToken() const noexcept { return parserToken_; }
    void setParserToken(std::uint32_t token) noexcept { parserToken_ = token; }
    // The number the parser looks actions up with.
    std::uint32_t effectiveToken() const noexcept { return parserToken_ != 0 ? parserToken_ : token_; }

    const std::u16string& text() const noexcept { return text_; }
    std::u16string& text() noexcept { return text_; }
    bool narrow() const noexcept { return narrow_; }
    std::int32_t line() const noexcept { return line_; }
    std::int32_t offset() const noexcept { return offset_; }
    std::size_t position() const noexcept { return position_; }

private:
    std::uint32_t token_;
    std::uint32_t parserToken_ = 0;
    std::u16string text_;
    bool narrow_;
    std::int32_t line_;
    std::int32_t offset_;
    std::size_t position_;
};

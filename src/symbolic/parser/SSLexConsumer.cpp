/*
 * Delivers characters from a byte buffer and tracks two places in it: the read position and the
 * start of the current token. nextChar advances the first; flushToMark sets both to a mark, which
 * is how the scanner returns characters it read too far. Lines are counted relative to the token
 * start and added to the token's line only at a flush.
 */
#include "symbolic/parser/SSLexConsumer.h"

namespace {

std::vector<std::uint8_t> LittleEndianBytes(std::u16string_view text)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(2 * text.size());
    for (char16_t c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return bytes;
}

}  // namespace

SSLexConsumer::SSLexConsumer(Encoding encoding, std::vector<std::uint8_t> bytes)
    : encoding_(encoding), buffer_(std::move(bytes))
{
    // An empty buffer is at its end from the start, so it delivers not even the start marker.
    endOfInput_ = buffer_.empty();
}

std::uint32_t SSLexConsumer::readAt(std::size_t position) const noexcept
{
    if (encoding_ == Encoding::OneByte) {
        return buffer_[position];
    }
    // The caller makes sure that a whole character lies at position. The bytes 22 64 read as
    // 0x6422 in little-endian order and as 0x2264 in big-endian order.
    std::uint32_t first = buffer_[position];
    std::uint32_t second = buffer_[position + 1];
    return littleEndian_ ? first | second << 8 : first << 8 | second;
}

bool SSLexConsumer::nextChar()
{
    if (endOfInput_) {
        return false;
    }
    if (startPending_) {
        startPending_ = false;
        current_ = SSLexStartMarker;
        if (encoding_ == Encoding::TwoByte && buffer_.size() - position_ >= 2) {
            if (buffer_[position_] == 0xFE && buffer_[position_ + 1] == 0xFF) {
                littleEndian_ = false;
                position_ += 2;
            } else if (buffer_[position_] == 0xFF && buffer_[position_ + 1] == 0xFE) {
                position_ += 2;
            }
        }
        dataStart_ = position_;
        return true;
    }
    // Repeats because readMore may add a single byte when two are needed. If no more comes, an odd
    // last byte is not delivered.
    while (buffer_.size() - position_ < charSize()) {
        if (readMore() == 0) {
            endOfInput_ = true;
            return false;
        }
    }
    current_ = readAt(position_);
    position_ += charSize();
    ++charsRead_;
    if (current_ == 10) {
        ++lines_;
        column_ = 1;
    } else {
        ++column_;
    }
    return true;
}

void SSLexConsumer::flushToMark(const SSLexMark& mark)
{
    position_ = mark.position;
    tokenStart_ = mark.position;
    // tokenLine_ starts at 0 and lines_ at 1, so the first flush makes line numbers 1-based; after
    // it lines_ counts from 0.
    tokenLine_ += mark.lines;
    tokenColumn_ = mark.column;
    lines_ = 0;
    column_ = mark.column;
    // Characters read beyond the match are read again.
    if (buffer_.size() - position_ >= charSize()) {
        endOfInput_ = false;
    }
}

void SSLexConsumer::flushLexeme()
{
    flushToMark(mark());
}

std::u16string SSLexConsumer::text(std::size_t from, std::size_t to) const
{
    std::u16string out;
    for (std::size_t at = from; at + charSize() <= to && at + charSize() <= buffer_.size(); at += charSize()) {
        out.push_back(static_cast<char16_t>(readAt(at)));
    }
    return out;
}

void SSLexConsumer::dropLeadingNewline(SSLexMark& mark)
{
    if (tokenStart_ > dataStart_ && tokenStart_ + charSize() <= mark.position && readAt(tokenStart_) == 10) {
        tokenStart_ += charSize();
        ++tokenLine_;
        tokenColumn_ = 1;
        --mark.lines;
    }
}

SSLexStringConsumer::SSLexStringConsumer(std::u16string_view text)
    : SSLexConsumer(Encoding::TwoByte, LittleEndianBytes(text))
{
}

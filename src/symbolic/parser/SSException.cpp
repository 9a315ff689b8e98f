/*
 * Turns error numbers into message texts and throws them. A throw helper looks up the template for
 * its code, puts its arguments in as text and hands the finished string to SSException, which cuts
 * it to the length limit. Because filling comes before cutting, a long token text costs the end of
 * the message and not its numbered prefix. The message table is constant, and the functions share
 * no other state.
 */
#include "symbolic/parser/SSException.h"

#include <array>
#include <charconv>
#include <utility>

namespace {

struct NumberedMessage {
    SSErrorCode code;
    const char* text;
};

// Searched by code from the front, so the order of entries is free. The order of placeholders
// inside a text is not: arguments are filled in by position.
constexpr std::array kMessages{
    NumberedMessage{SSErrorOutOfStorage, "SSException0001e: Out of storage"},
    NumberedMessage{SSErrorLexInvalidTable, "SSLex0104e: Invalid table, %s"},
    NumberedMessage{SSErrorLexInvalidToken, "SSLex0105e: Invalid token, Line %ld, Offset %ld, %s"},
    NumberedMessage{SSErrorLexInvalidExpressionList, "SSLex0106e: Invalid expression list index, %ld"},
    NumberedMessage{SSErrorLexMissing, "SSLex0107e: Table or consumer missing, required"},
    NumberedMessage{SSErrorLifoFull, "SSLifo0001e: Stack full"},
    NumberedMessage{SSErrorLifoNoTop, "SSLifo0002e: No top, stack empty"},
    NumberedMessage{SSErrorLifoPopEmpty, "SSLifo0004e: Cannot pop empty stack"},
    NumberedMessage{SSErrorLifoInvalidIndex, "SSLifo0003e: Invalid index"},
    NumberedMessage{SSErrorYaccInvalidTable, "SSYacc0102e: Parse failed, invalid table"},
    NumberedMessage{SSErrorYaccReadPastEof, "SSYacc0103e: Attempted read past eof"},
    NumberedMessage{SSErrorYaccNoValidToken, "SSYacc0105e: Error token failed, no valid token"},
    NumberedMessage{SSErrorYaccInvalidGoto, "SSYacc0107e: Invalid goto on %ld"},
    NumberedMessage{SSErrorYaccInvalidIndex, "SSYacc0108e: Invalid index on elementFromProduction, %ld"},
    NumberedMessage{SSErrorYaccTableMissing, "SSYacc0109e: setTable missing, required"},
    NumberedMessage{SSErrorYaccLexMissing, "SSYacc0110e: setLex missing, required"},
    NumberedMessage{SSErrorYaccReadingTable, "SSYacc0111e: Error reading table, %s"},
    NumberedMessage{SSErrorSetFull, "SSSetArray0001e: Set full"},
    NumberedMessage{SSErrorRefCountBelowZero, "SSRef0001e: Reference count less than zero"},
    NumberedMessage{SSErrorLexInvalidKeywordIndex, "SSLex0110e: Invalid keyword index, %ld"},
};

std::string_view MessageTemplate(SSErrorCode code)
{
    for (const auto& entry : kMessages) {
        if (entry.code == code) {
            return entry.text;
        }
    }
    // A code without an entry still gets a text, so building an exception does not depend on the
    // table being complete.
    return "SSException: unknown error";
}

// Cuts to at most max bytes without splitting a UTF-8 sequence.
void CutUtf8(std::string& text, std::size_t max)
{
    if (text.size() <= max) {
        return;
    }
    std::size_t end = max;
    // A byte of the form 10xxxxxx continues a character, so the cut moves back until the first
    // dropped byte starts one. With 126 ASCII bytes and a two-byte character, text[127] is a
    // continuation byte, end drops to 126 and the whole character goes.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.resize(end);
}

}  // namespace

SSException::SSException(std::int32_t code, std::string message) : code_(code), message_(std::move(message))
{
    CutUtf8(message_, MaxMessageLength);
}

SSExceptionOutOfStorage::SSExceptionOutOfStorage()
    : SSException(SSErrorOutOfStorage, SSFormatMessage(SSErrorOutOfStorage))
{
}

std::string SSNumberText(long long value)
{
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room. It writes no terminating zero; result.ptr marks the end.
    std::array<char, 24> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string SSFormatMessage(SSErrorCode code, std::initializer_list<std::string_view> args)
{
    std::string_view format = MessageTemplate(code);
    std::string out;
    const std::string_view* next = args.begin();
    for (std::size_t i = 0; i < format.size();) {
        // Both placeholders take the next argument as ready text, whatever its type was. Code 18
        // with "12" gives "SSYacc0107e: Invalid goto on 12". Placeholders left over once the
        // arguments run out are copied as they stand, and inserted text is not scanned again, so a
        // "%s" inside a token stays literal.
        std::size_t width = format.substr(i, 3) == "%ld" ? 3 : format.substr(i, 2) == "%s" ? 2 : 0;
        if (width == 0 || next == args.end()) {
            out += format[i++];
            continue;
        }
        out += *next++;
        i += width;
    }
    return out;
}

void SSThrow(SSErrorCode code)
{
    throw SSException(code, SSFormatMessage(code));
}

void SSThrow(SSErrorCode code, long long number)
{
    throw SSException(code, SSFormatMessage(code, {SSNumberText(number)}));
}

void SSThrow(SSErrorCode code, std::string_view text)
{
    throw SSException(code, SSFormatMessage(code, {text}));
}

void SSThrowInvalidToken(long long line, long long offset, std::string_view text)
{
    throw SSException(SSErrorLexInvalidToken,
                      SSFormatMessage(SSErrorLexInvalidToken, {SSNumberText(line), SSNumberText(offset), text}));
}

// Errors of the table-driven lexer and parser runtime. Every failure is thrown
// at once as an SSException carrying a number and its numbered message; the
// runtime has no deferred-error mode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>

// The runtime's error numbers; the message texts are in SSException.cpp.
enum SSErrorCode : std::int32_t {
    SSErrorOutOfStorage = -1,
    SSErrorLexInvalidTable = 4,
    SSErrorLexInvalidToken = 5,
    SSErrorLexInvalidExpressionList = 6,
    SSErrorLexMissing = 7,
    SSErrorLifoFull = 8,
    SSErrorLifoNoTop = 9,
    SSErrorLifoPopEmpty = 10,
    SSErrorLifoInvalidIndex = 11,
    SSErrorYaccInvalidTable = 13,
    SSErrorYaccReadPastEof = 14,
    SSErrorYaccNoValidToken = 16,
    SSErrorYaccInvalidGoto = 18,
    SSErrorYaccInvalidIndex = 19,
    SSErrorYaccTableMissing = 20,
    SSErrorYaccLexMissing = 21,
    SSErrorYaccReadingTable = 22,
    SSErrorSetFull = 23,
    SSErrorRefCountBelowZero = 28,
    SSErrorLexInvalidKeywordIndex = 44,
};

class SSException : public std::exception {
public:
    // Messages longer than this many bytes are cut (never inside a UTF-8 sequence).
    static constexpr std::size_t MaxMessageLength = 127;

    SSException(std::int32_t code, std::string message);

    std::int32_t code() const noexcept { return code_; }
    // UTF-8; token texts inside it keep their characters.
    const std::string& message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::int32_t code_;
    std::string message_;
};

class SSExceptionOutOfStorage : public SSException {
public:
    SSExceptionOutOfStorage();
};

// The numbered message of code with "%ld" and "%s" filled in order from args,
// built in a string that grows as needed (a long token text cannot overflow it).
std::string SSFormatMessage(SSErrorCode code, std::initializer_list<std::string_view> args = {});
std::string SSNumberText(long long value);

[[noreturn]] void SSThrow(SSErrorCode code);
[[noreturn]] void SSThrow(SSErrorCode code, long long number);
[[noreturn]] void SSThrow(SSErrorCode code, std::string_view text);
// Code 5 with the position and the text of the unmatched characters.
[[noreturn]] void SSThrowInvalidToken(long long line, long long offset, std::string_view text);

// Parser of the system's own linear expression syntax into a SymExpression:
// a scalar expression, a logical expression, a list, or the two-component
// vector "(a, b)" (built by the maker the geometric values register; code 13
// in a program without them). Text that does not
// parse is not an exception for the caller: the result is an error node
// (RVError) holding the runtime's error code, and the parser keeps the code
// and the message of its last parse.
//
// Callers make a parser for one or a few parses, on one thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "symbolic/nodes/SymExpression.h"
#include "symbolic/parser/AlgebraGrammarParser.h"

class AlgebraParser {
public:
    // Loads both tables. With undefined functions allowed, an unknown name
    // applied to an argument makes a new generic function; otherwise it is
    // refused (code 13).
    explicit AlgebraParser(bool allowUndefinedFunctions = true);

    // The error code of a text whose value (or its simplification) is too
    // large to compute, such as an expansion past the term cap.
    static constexpr std::int32_t ErrorResultTooLarge = 47;

    // Parses the text; the simplified copy of the value when simplify is set.
    // Error codes: 5 a character no token accepts, 16 a syntax error (also an
    // empty text), 13 a call that cannot be built (also a function with more
    // than 20 primes), 8 nesting too deep, ErrorResultTooLarge. Cancellation
    // (AlgebraCancel::Exception) is not a parse failure: it passes through to
    // the caller that asked for it.
    SymExpression Parse(std::u16string_view text, bool simplify);
    // The application of a built-in or (when allowed) generic function to the
    // arguments (a scalar or a list node of them); empty when the name
    // cannot be applied to them, CallRefusal's calls among them.
    SymExpression BuildFunctionApplication(std::u16string_view name, const SymExpression& arguments) const;
    // Why a built-in refuses the arguments, as the message of a bad call
    // (code 13): a count it does not take (extra arguments are never
    // dropped), or a bound variable (of diff, integrate, sum, solve) that is
    // not a variable. Empty when the call is fine or the name not built in.
    static std::u16string CallRefusal(std::u16string_view name, const SymExpression& arguments);

    // 0 when the last parse succeeded.
    std::int32_t GetLastErrorCode() const noexcept { return lastErrorCode_; }
    // The runtime's numbered message of the last failure; empty on success.
    const std::u16string& GetLastErrorMessage() const noexcept { return lastErrorMessage_; }

private:
    SymExpression ParseValue(std::u16string_view text, bool simplify);
    SymExpression Fail(std::int32_t code, std::u16string message);
    SymExpression ApplyFunctionDefinition(const SymExpression& equation);

    AlgebraGrammarTables tables_;
    bool allowUndefinedFunctions_;
    std::int32_t lastErrorCode_ = 0;
    std::u16string lastErrorMessage_;
};

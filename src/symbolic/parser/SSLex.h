// The scanner: runs the current expression list's DFA over the consumer's
// characters and returns the longest match as a lexeme. A grammar derives
// from SSLex to name its tokens or to treat matches its own way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "symbolic/parser/SSLexLexeme.h"
#include "symbolic/parser/SSLifo.h"
#include "symbolic/parser/SSRefCount.h"

class SSLexConsumer;
class SSLexTable;
struct SSLexMark;
struct SSLexStateRecord;

class SSLex {
public:
    // Deepest nesting of expression lists (pushes without pops).
    static constexpr std::size_t MaxExpressionListDepth = 1024;
    // Matches in a row that consume no input before the table is called invalid
    // (code 4): an empty match that the table repeats would never end.
    static constexpr std::size_t MaxEmptyMatches = 64;

    // Neither object is owned; both must outlive the scanner.
    SSLex(SSLexConsumer* consumer, const SSLexTable* table);
    SSLex(const SSLex&) = delete;
    SSLex& operator=(const SSLex&) = delete;
    virtual ~SSLex() = default;

    // The next lexeme, or none at end of input. Code 7 without table or consumer.
    SSRef<SSLexLexeme> nextLexeme();
    void pushExpressionList(std::uint32_t index);
    void popExpressionList();
    void gotoExpressionList(std::uint32_t index);
    std::size_t lexemeCount() const noexcept { return lexemeCount_; }

    // Called when no token matches: builds the lexeme of the unmatched
    // characters and raises code 5 with its line, offset and text. A subclass
    // may return a lexeme to pass on, or none to skip the characters.
    virtual SSRef<SSLexLexeme> invalidToken(SSLexConsumer& consumer);
    virtual std::string tokenName(std::uint32_t token) const;
    // Called for an ignored match: moves to the mark and returns none.
    virtual SSRef<SSLexLexeme> ignoreToken(SSLexConsumer& consumer, std::uint32_t token, const SSLexMark& mark);
    // Builds the lexeme from the token start to the mark, then moves to the mark.
    virtual SSRef<SSLexLexeme> completeLexeme(SSLexConsumer& consumer, std::uint32_t token, const SSLexMark& mark);
    // Looks the lexeme up in a keyword table; code 44 for a bad index.
    virtual void findKeyword(SSLexLexeme& lexeme, std::uint32_t keywordTable);

private:
    void applyListSwitch(const SSLexStateRecord& match);
    void countEmptyMatch(bool empty);

    SSLexConsumer* consumer_;
    const SSLexTable* table_;
    SSLifo<std::uint32_t> lists_{32, 32, MaxExpressionListDepth};
    std::size_t lexemeCount_ = 0;
    std::size_t emptyMatches_ = 0;
};

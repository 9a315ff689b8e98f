// The LR parser: reads lexemes from an SSLex and runs the actions of an
// SSYaccTable over a stack of SSYaccStackElements. A grammar derives from
// SSYacc and overrides stackElement and reduce to build its values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "symbolic/parser/SSLexLexeme.h"
#include "symbolic/parser/SSLifo.h"
#include "symbolic/parser/SSRefCount.h"
#include "symbolic/parser/SSYaccTable.h"

class SSLex;

class SSYaccStackElement : public SSRefCount {
public:
    SSYaccStackElement() = default;

    std::uint32_t state() const noexcept { return state_; }
    void setState(std::uint32_t state) noexcept { state_ = state; }
    // Set for shifted tokens, empty for reduced nonterminals.
    const SSRef<SSLexLexeme>& lexeme() const noexcept { return lexeme_; }
    void setLexeme(SSRef<SSLexLexeme> lexeme) noexcept { lexeme_ = std::move(lexeme); }

private:
    std::uint32_t state_ = 0;
    SSRef<SSLexLexeme> lexeme_;
};

// Lexemes read ahead (by conflict resolution), consumed as lookaheads later.
class SSYaccLexemeCache {
public:
    // Lexemes held at once; conflict lists reading further raise code 8.
    static constexpr std::size_t MaxLexemes = 4096;

    void append(SSRef<SSLexLexeme> lexeme);
    // The next unread lexeme, or none.
    SSRef<SSLexLexeme> read();
    // The i-th unread lexeme, or none.
    SSRef<SSLexLexeme> peek(std::size_t i) const;
    std::size_t unread() const noexcept { return slots_.size() - readIndex_; }

private:
    std::vector<SSRef<SSLexLexeme>> slots_;
    std::size_t readIndex_ = 0;
};

class SSYacc {
public:
    // Deepest parse stack; a deeper parse raises code 8 (stack full).
    static constexpr std::size_t MaxStackDepth = 10000;
    // Reductions between two shifts, per stack element. A sound table reduces
    // each element through at most one chain of unit productions before the
    // next shift; a table whose gotos cycle would reduce forever (code 13).
    // The elements counted are the most the stack held since the last shift,
    // not what is left of it: a long chain (x^x^...^x) reduces its whole
    // stack away before the next shift.
    static constexpr std::size_t MaxReductionsPerElement = 64;
    // Error recoveries in a row without a shift between them (then code 16).
    static constexpr std::size_t MaxRecoveriesWithoutShift = 64;

    // Neither object is owned; both must outlive the parser.
    SSYacc(SSLex* lex, const SSYaccTable* table);
    SSYacc(const SSYacc&) = delete;
    SSYacc& operator=(const SSYacc&) = delete;
    virtual ~SSYacc() = default;

    void setLex(SSLex* lex) noexcept { lex_ = lex; }
    void setTable(const SSYaccTable* table) noexcept { table_ = table; }

    // 0 on success, nonzero on failure. Runtime errors are raised as SSException.
    int parse();
    // The element of the i-th (0-based, leftmost first) right-hand-side symbol
    // of the production being reduced; code 19 outside 0 to length - 1.
    SSYaccStackElement& elementFromProduction(std::size_t i);
    // The element of the input symbol once the parse is accepted.
    const SSRef<SSYaccStackElement>& resultElement() const noexcept { return result_; }
    void setAbort() noexcept { abort_ = true; }

    virtual bool errorOccurred() const { return errorFlag_; }
    // Code 21 without a lexer.
    virtual SSRef<SSLexLexeme> nextLexeme();
    virtual SSRef<SSYaccStackElement> stackElement();
    virtual SSRef<SSYaccStackElement> shift(SSLexLexeme& lookahead);
    // True stops the parse.
    virtual bool checkLexeme(SSLexLexeme& lexeme);
    // Error recovery; true when the error was not repaired. Raises code 16
    // when no element of the stack names a token to resynchronise on.
    virtual bool error(std::uint32_t state, SSLexLexeme& lookahead);
    // Builds the element of the left-hand side while the right-hand side is
    // still on the stack.
    virtual SSRef<SSYaccStackElement> reduce(std::uint32_t production, std::uint32_t length);
    virtual bool conflictError(std::uint32_t state, SSLexLexeme& lookahead, SSLexLexeme* lexeme);

protected:
    std::uint32_t productionLength() const noexcept { return productionLength_; }
    std::uint32_t productionSymbol() const noexcept { return productionSymbol_; }

private:
    void readLookahead();
    void lookupAction();
    void setAction(std::uint32_t state, SSYaccAction action);
    bool doShift();
    bool doReduce();
    bool doError();
    bool doConflict();
    SSRef<SSLexLexeme> conflictLexeme(std::size_t index);
    void collectResyncTokens(SSSetArray& tokens) const;
    bool resumeAfterError(std::uint32_t token);

    SSLex* lex_;
    const SSYaccTable* table_;
    std::uint32_t state_ = 0;
    bool errorFlag_ = false;
    bool abort_ = false;
    bool endDelivered_ = false;
    std::size_t shiftsSinceError_ = 0;
    std::size_t recoveriesWithoutShift_ = 0;
    std::size_t reductionsSinceShift_ = 0;
    std::size_t deepestSinceShift_ = 0;
    SSRef<SSLexLexeme> lookahead_;
    SSRef<SSLexLexeme> endOfInput_;
    SSYaccAction action_;
    std::uint32_t production_ = 0;
    std::uint32_t productionLength_ = 0;
    std::uint32_t productionSymbol_ = 0;
    SSYaccLexemeCache cache_;
    SSLifo<SSRef<SSYaccStackElement>> stack_{64, 64, MaxStackDepth};
    SSRef<SSYaccStackElement> current_;
    SSRef<SSYaccStackElement> result_;
};

// Loaded lexer tables: the "XLSS" block with its expression lists (one DFA
// each), keyword tables and character classes. Loading copies every block and
// checks that it holds together, so scanning never reads outside a block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "symbolic/parser/SSException.h"
#include "symbolic/parser/SSTableBlock.h"

class SSLexLexeme;

// Flags of a state record.
enum SSLexStateFlag : std::uint32_t {
    SSLexFlagTrailingContext = 0x01,
    SSLexFlagDropNewline = 0x02,
    SSLexFlagPopList = 0x08,
    SSLexFlagAccepting = 0x10,
    SSLexFlagPushList = 0x20,
    SSLexFlagIgnore = 0x40,
    SSLexFlagGiveBackNewline = 0x80,
    SSLexFlagReduce = 0x100,  // conflict lists: the decision is a production
    SSLexFlagKeyword = 0x200,
    SSLexFlagParserToken = 0x400,
};

struct SSLexStateRecord {
    std::uint32_t token = 0;
    std::uint32_t expressionList = 0;
    std::uint32_t flags = 0;
    std::uint32_t keywordTable = 0;
    std::uint32_t parserToken = 0;
};

// One DFA over unsigned 32-bit characters (or token numbers, for the conflict
// lists of a parse table). State 0 is the start state.
class SSLexExpressionList {
public:
    static constexpr std::uint32_t NoState = 0xFFFFFFFF;
    static constexpr std::size_t HeaderSize = 88;
    static constexpr std::size_t RecordSize = 28;

    // Copies the block at the start of bytes (its size is its second word).
    // A block that does not hold together raises failCode with tableName.
    SSLexExpressionList(std::span<const std::uint8_t> bytes, std::string_view tableName, SSErrorCode failCode);

    std::size_t blockSize() const noexcept { return block_.size(); }
    std::uint32_t stateCount() const noexcept { return stateCount_; }
    SSLexStateRecord record(std::uint32_t state) const noexcept;
    // The state entered from state on c, or NoState. Rows are ascending, so
    // the scan stops at the first range above c.
    std::uint32_t next(std::uint32_t state, std::uint32_t c) const noexcept;

private:
    SSTableBlock block_;
    std::uint32_t stateCount_ = 0;
    std::size_t recordsAt_ = 0;
    std::vector<std::size_t> rows_;
};

// Sorted keyword entries matched against a lexeme's text after a match.
class SSLexKeywordTable {
public:
    static constexpr std::size_t EntriesAt = 40;
    static constexpr std::size_t EntrySize = 41;

    SSLexKeywordTable(std::span<const std::uint8_t> bytes, std::string_view tableName);

    std::size_t blockSize() const noexcept { return block_.size(); }
    // On a match the lexeme takes the entry's token and parser token. An
    // entry marked case-insensitive lowers the lexeme's text first.
    void find(SSLexLexeme& lexeme) const;

private:
    struct Entry {
        std::uint32_t token;
        bool caseInsensitive;
        std::u16string narrowText;
        std::u16string wideText;
        std::uint32_t parserToken;
    };
    SSTableBlock block_;
    std::vector<Entry> entries_;
};

class SSLexTable {
public:
    // Loads a lexer table block; a block that does not hold together raises
    // code 4 with the table name.
    SSLexTable(std::span<const std::uint8_t> block, std::string_view name);

    const std::string& name() const noexcept { return name_; }
    std::size_t expressionListCount() const noexcept { return lists_.size(); }
    // Code 6 for an index at or beyond the count.
    const SSLexExpressionList& expressionList(std::uint32_t index) const;
    std::size_t keywordTableCount() const noexcept { return keywords_.size(); }
    // Code 44 for an index at or beyond the count.
    const SSLexKeywordTable& keywordTable(std::uint32_t index) const;
    // c, or the lowest character of the class that holds it: one character
    // stands for its whole class in the transition rows.
    std::uint32_t mapClass(std::uint32_t c) const noexcept
    {
        return c < classLow_ || c > classHigh_ ? c : mapClassSlow(c);
    }

private:
    struct CharacterClass {
        std::uint32_t low;
        std::uint32_t high;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
    };
    std::uint32_t mapClassSlow(std::uint32_t c) const noexcept;
    std::size_t loadClass(const SSTableBlock& block, std::size_t at);

    std::string name_;
    std::vector<SSLexExpressionList> lists_;
    std::vector<SSLexKeywordTable> keywords_;
    std::vector<CharacterClass> classes_;
    std::uint32_t classLow_ = 0xFFFFFFFF;
    std::uint32_t classHigh_ = 0;
};

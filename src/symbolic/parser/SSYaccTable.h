// A loaded LR parse table: the "CYSS" block with its production table, one
// row of actions and gotos per state, and the conflict expression lists.
// Loading checks every offset, count and target against the block, so the
// parser never reads outside it or jumps to a state that does not exist.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "symbolic/parser/SSLexTable.h"
#include "symbolic/parser/SSTableBlock.h"

enum class SSYaccActionKind { Error, Shift, Reduce, Accept, Conflict, Invalid };

struct SSYaccAction {
    SSYaccActionKind kind = SSYaccActionKind::Error;
    std::uint32_t argument = 0;
};

// Bits of action, goto and error-shift words, and of row flags.
enum SSYaccTableBit : std::uint32_t {
    SSYaccArgumentMask = 0x07FFFFFF,
    SSYaccKindMask = 0x78000000,
    SSYaccShiftBit = 0x40000000,
    SSYaccReduceBit = 0x20000000,
    SSYaccAcceptBit = 0x10000000,
    SSYaccConflictBit = 0x08000000,
    SSYaccResyncBit = 0x80000000,
    SSYaccRowResyncMarked = 0x01,
    SSYaccRowErrorShift = 0x02,
    SSYaccRowResyncAll = 0x04,
    SSYaccRowCompact = 0x08,
};

class SSYaccTable {
public:
    // Copies and checks the block; a first word other than 0, 1 or "CYSS", or
    // any part that does not fit the block, raises code 22 with the name.
    SSYaccTable(std::span<const std::uint8_t> block, std::string_view name);

    const std::string& name() const noexcept { return name_; }
    std::size_t size() const noexcept { return block_.size(); }
    std::uint32_t stateCount() const noexcept { return static_cast<std::uint32_t>(rows_.size()); }
    std::uint32_t productionCount() const noexcept { return productionCount_; }
    std::uint32_t firstRowOffset() const noexcept { return firstRowAt_; }
    std::uint32_t productionTableOffset() const noexcept { return productionsAt_; }
    std::uint32_t productionLength(std::uint32_t production) const noexcept;
    std::uint32_t productionSymbol(std::uint32_t production) const noexcept;

    // The first action of state's row for token (error when none).
    SSYaccAction action(std::uint32_t state, std::uint32_t token) const noexcept;
    // The goto of state for a nonterminal; false when the row has none.
    bool gotoState(std::uint32_t state, std::uint32_t symbol, std::uint32_t& target) const noexcept;
    std::uint32_t rowFlags(std::uint32_t state) const noexcept { return rows_[state].flags; }
    std::uint32_t actionCount(std::uint32_t state) const noexcept { return rows_[state].actions; }
    std::uint32_t actionWord(std::uint32_t state, std::uint32_t i) const noexcept;
    std::uint32_t actionToken(std::uint32_t state, std::uint32_t i) const noexcept;
    // The state entered after the error token, for a row with an error shift.
    bool errorShift(std::uint32_t state, std::uint32_t& target) const noexcept;
    std::size_t conflictListCount() const noexcept { return conflicts_.size(); }
    const SSLexExpressionList& conflictList(std::uint32_t index) const noexcept { return conflicts_[index]; }

    static SSYaccAction decode(std::uint32_t word) noexcept;

private:
    struct Row {
        std::size_t at;
        std::uint32_t flags;
        std::uint32_t gotos;
        std::uint32_t actions;
    };
    static std::size_t rowSize(std::uint32_t flags, std::uint32_t gotos, std::uint32_t actions) noexcept;
    [[noreturn]] void refuse() const;
    std::size_t loadRow(std::size_t at);
    void checkTargets(const Row& row) const;

    std::string name_;
    SSTableBlock block_;
    std::uint32_t productionCount_ = 0;
    std::uint32_t productionsAt_ = 0;
    std::uint32_t firstRowAt_ = 0;
    std::vector<Row> rows_;
    std::vector<SSLexExpressionList> conflicts_;
};

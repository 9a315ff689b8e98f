/*
 * Loads an LR parse table from one binary block and answers lookups straight from those bytes. The
 * constructor checks the header, then the extent of the rows, then the numbers stored in them, and
 * last loads the conflict lists that follow the rows. Because of these checks the lookups index
 * without range tests and rely on callers passing valid states and productions. A row is a 12-byte
 * header followed by 8-byte pairs: actions first, then gotos, then an optional error shift. Each
 * pair holds its action or target word before its token or symbol.
 */
#include "symbolic/parser/SSYaccTable.h"

#include <algorithm>

namespace {

// The array of row offsets, one word per state, starts right after these bytes.
constexpr std::size_t kHeaderSize = 20;
constexpr std::size_t kRowHeaderSize = 12;
constexpr std::uint32_t kMagicCyss = SSMagicWord("CYSS");

}  // namespace

SSYaccTable::SSYaccTable(std::span<const std::uint8_t> block, std::string_view name) : name_(name), block_(block)
{
    if (!block_.fits(0, kHeaderSize)) {
        refuse();
    }
    std::uint32_t magic = block_.word(0);
    if (magic != 0 && magic != 1 && magic != kMagicCyss) {
        refuse();
    }
    productionCount_ = block_.half(4);
    std::uint32_t conflictCount = block_.half(6);
    std::uint32_t stateCount = block_.word(8);
    firstRowAt_ = block_.word(12);
    productionsAt_ = block_.word(16);
    // Parsing starts in state 0, so a table needs at least one state.
    if (stateCount == 0 || !block_.fits(kHeaderSize, 4ULL * stateCount) ||
        !block_.fits(productionsAt_, 8ULL * productionCount_)) {
        refuse();
    }
    // Table 0 does not trust the stored row offsets: the rows follow each
    // other from the first. The conflict lists start after the last row.
    std::size_t next = firstRowAt_;
    std::size_t end = 0;
    // The offset array was just found to fit, so the count reserved here is bounded by the size of
    // the block.
    rows_.reserve(stateCount);
    for (std::uint32_t state = 0; state < stateCount; ++state) {
        std::size_t at = magic == 0 ? next : block_.word(kHeaderSize + 4 * std::size_t{state});
        next = loadRow(at);
        // Stored offsets may list rows in any order, so the furthest end is kept: rows ending at
        // 120 and then 68 leave end at 120.
        end = std::max(end, next);
    }
    // Targets are checked once the rows are loaded, since an action or goto may name a later
    // state.
    for (const Row& row : rows_) {
        checkTargets(row);
    }
    // Each row was found to fit, so end is within the block. Every conflict list then starts where
    // the one before it stops.
    std::span<const std::uint8_t> rest = block_.bytes().subspan(end);
    for (std::uint32_t i = 0; i < conflictCount; ++i) {
        conflicts_.emplace_back(rest, name_, SSErrorYaccReadingTable);
        rest = rest.subspan(conflicts_.back().blockSize());
    }
}

void SSYaccTable::refuse() const
{
    SSThrow(SSErrorYaccReadingTable, name_);
}

// Three actions, two gotos and an error shift give 12 + 8 * 6 = 60 bytes. The sum is made in 64
// bits and capped, so huge counts fail the later fits() test instead of wrapping to a small size.
std::size_t SSYaccTable::rowSize(std::uint32_t flags, std::uint32_t gotos, std::uint32_t actions) noexcept
{
    if (flags & SSYaccRowCompact) {
        return kRowHeaderSize;
    }
    std::uint64_t pairs = std::uint64_t{gotos} + actions + ((flags & SSYaccRowErrorShift) ? 1 : 0);
    return static_cast<std::size_t>(std::min<std::uint64_t>(kRowHeaderSize + 8 * pairs, SIZE_MAX));
}

std::size_t SSYaccTable::loadRow(std::size_t at)
{
    if (!block_.fits(at, kRowHeaderSize)) {
        refuse();
    }
    Row row{at, block_.word(at), block_.word(at + 4), block_.word(at + 8)};
    if (row.flags & SSYaccRowCompact) {
        // A compact row has no pairs, and zero counts make the searches and checks pass over it.
        row.gotos = row.actions = 0;
    }
    std::size_t size = rowSize(row.flags, row.gotos, row.actions);
    if (!block_.fits(at, size)) {
        refuse();
    }
    rows_.push_back(row);
    return at + size;
}

void SSYaccTable::checkTargets(const Row& row) const
{
    const std::uint32_t states = stateCount();
    auto goodAction = [&](std::uint32_t word) {
        SSYaccAction a = decode(word);
        switch (a.kind) {
            case SSYaccActionKind::Shift: return a.argument < states;
            case SSYaccActionKind::Reduce: return a.argument < productionCount_;
            // The count is read from the header because the conflict lists are not loaded yet at
            // this point.
            case SSYaccActionKind::Conflict: return a.argument < block_.half(6);
            case SSYaccActionKind::Error:
            case SSYaccActionKind::Accept:
            case SSYaccActionKind::Invalid: return true;  // an invalid kind is reported when reached
        }
        return false;
    };
    std::size_t pair = row.at + kRowHeaderSize;
    for (std::uint32_t i = 0; i < row.actions; ++i, pair += 8) {
        if (!goodAction(block_.word(pair))) {
            refuse();
        }
    }
    for (std::uint32_t i = 0; i < row.gotos; ++i, pair += 8) {
        if ((block_.word(pair) & SSYaccArgumentMask) >= states) {
            refuse();
        }
    }
    // After both loops pair stands at the error shift, the last pair of the row. A compact row has
    // none even if the flag is set, and reading it would run into the bytes that follow.
    if ((row.flags & SSYaccRowErrorShift) && !(row.flags & SSYaccRowCompact) &&
        (block_.word(pair) & SSYaccArgumentMask) >= states) {
        refuse();
    }
}

// The kind bits are compared as a whole, so a combination other than those listed becomes Invalid,
// which parse() raises when it meets it.
SSYaccAction SSYaccTable::decode(std::uint32_t word) noexcept
{
    std::uint32_t argument = word & SSYaccArgumentMask;
    switch (word & SSYaccKindMask) {
        case 0: return {SSYaccActionKind::Error, argument};
        case SSYaccShiftBit: return {SSYaccActionKind::Shift, argument};
        case SSYaccReduceBit: return {SSYaccActionKind::Reduce, argument};
        case SSYaccAcceptBit: return {SSYaccActionKind::Accept, argument};
        case SSYaccConflictBit: return {SSYaccActionKind::Conflict, argument};
        default: return {SSYaccActionKind::Invalid, argument};
    }
}

// Productions take 8 bytes, the length first and the symbol 4 bytes later: production 3 has its
// length at offset 24 and its symbol at 28 of the production area.
std::uint32_t SSYaccTable::productionLength(std::uint32_t production) const noexcept
{
    return block_.word(productionsAt_ + 8 * std::size_t{production});
}

std::uint32_t SSYaccTable::productionSymbol(std::uint32_t production) const noexcept
{
    return block_.word(productionsAt_ + 8 * std::size_t{production} + 4);
}

// The caller keeps i below the row's action count; a larger index would read gotos or the next
// row.
std::uint32_t SSYaccTable::actionWord(std::uint32_t state, std::uint32_t i) const noexcept
{
    return block_.word(rows_[state].at + kRowHeaderSize + 8 * std::size_t{i});
}

std::uint32_t SSYaccTable::actionToken(std::uint32_t state, std::uint32_t i) const noexcept
{
    return block_.word(rows_[state].at + kRowHeaderSize + 8 * std::size_t{i} + 4);
}

// Searches the pairs in order, so the first one for a token wins. A token without a pair gets a
// default action.
SSYaccAction SSYaccTable::action(std::uint32_t state, std::uint32_t token) const noexcept
{
    const Row& row = rows_[state];
    std::size_t pair = row.at + kRowHeaderSize;
    for (std::uint32_t i = 0; i < row.actions; ++i, pair += 8) {
        if (block_.word(pair + 4) == token) {
            return decode(block_.word(pair));
        }
    }
    return {};
}

bool SSYaccTable::gotoState(std::uint32_t state, std::uint32_t symbol, std::uint32_t& target) const noexcept
{
    const Row& row = rows_[state];
    // Gotos start after the action pairs. When no symbol matches, target is left as it was.
    std::size_t pair = row.at + kRowHeaderSize + 8 * std::size_t{row.actions};
    for (std::uint32_t i = 0; i < row.gotos; ++i, pair += 8) {
        if (block_.word(pair + 4) == symbol) {
            target = block_.word(pair) & SSYaccArgumentMask;
            return true;
        }
    }
    return false;
}

bool SSYaccTable::errorShift(std::uint32_t state, std::uint32_t& target) const noexcept
{
    const Row& row = rows_[state];
    if (!(row.flags & SSYaccRowErrorShift) || (row.flags & SSYaccRowCompact)) {
        return false;
    }
    // For a row at 100 with two actions and one goto, the error shift is at 100 + 12 + 24 = 136.
    target = block_.word(row.at + kRowHeaderSize + 8 * (std::size_t{row.actions} + row.gotos)) & SSYaccArgumentMask;
    return true;
}

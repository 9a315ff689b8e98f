/*
 * Loads a scanner table from one block of bytes and answers the scanner's lookups in it. After a
 * fixed header come the expression lists, the keyword tables and the character classes, back to
 * back, each part giving the size or count that locates the next. Offsets and state numbers are
 * checked while loading, and a failed check throws at once. The lookups that run for each
 * character can therefore read without checks and be noexcept.
 */
#include "symbolic/parser/SSLexTable.h"

#include <algorithm>

#include "symbolic/parser/SSLexLexeme.h"

namespace {

// Nine 32-bit words, of which the counts at offsets 0, 8 and 12 are used.
constexpr std::size_t kLexHeaderSize = 36;
// A block smaller than its own header or larger than what is left is refused.
constexpr std::size_t kKeywordHeaderSize = SSLexKeywordTable::EntriesAt;
// Keyword searches halve the range each step; 64 steps cover any table.
constexpr int kMaxKeywordSearchSteps = 64;

[[noreturn]] void Refuse(SSErrorCode code, std::string_view tableName)
{
    SSThrow(code, tableName);
}

// The size word at offset 4 (expression lists) or 0 (keyword tables) of the
// block starting at bytes, checked against what is available.
std::span<const std::uint8_t> SizedBlock(std::span<const std::uint8_t> bytes, std::size_t sizeAt,
                                         std::size_t minimum, std::string_view tableName, SSErrorCode code)
{
    // The view is clipped to the bytes present because taking more than a span holds is undefined;
    // fits then reports a size word that is cut short.
    SSTableBlock head(bytes.first(std::min<std::size_t>(bytes.size(), sizeAt + 4)));
    if (!head.fits(sizeAt, 4)) {
        Refuse(code, tableName);
    }
    std::uint32_t size = head.word(sizeAt);
    if (size < minimum || size > bytes.size()) {
        Refuse(code, tableName);
    }
    // Later checks run against this narrowed block, so an offset in one list or table cannot reach
    // into its neighbour.
    return bytes.first(size);
}

// The zero-terminated text at offset, one unit per byte or two bytes per unit.
bool ReadTerminated(const SSTableBlock& block, std::uint32_t offset, bool wide, std::u16string& text)
{
    const std::size_t unit = wide ? 2 : 1;
    // The position is 64 bits wide, so an offset near the top of the 32-bit range cannot wrap
    // round to the start. Reaching the block's end without a zero fails.
    for (std::uint64_t at = offset; block.fits(at, unit); at += unit) {
        char16_t c = wide ? block.half(at) : block.byte(at);
        if (c == 0) {
            return true;
        }
        text.push_back(c);
    }
    return false;
}

// Lexicographic by 16-bit unit, a proper prefix first.
int CompareUnits(std::u16string_view a, std::u16string_view b)
{
    int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace

SSLexExpressionList::SSLexExpressionList(std::span<const std::uint8_t> bytes, std::string_view tableName,
                                         SSErrorCode failCode)
    : block_(SizedBlock(bytes, 4, HeaderSize, tableName, failCode))
{
    stateCount_ = block_.word(40);
    std::uint32_t rowsAt = block_.word(48);
    recordsAt_ = block_.word(52);
    // Scanning starts in state 0, so a list without states is refused. The products are formed in
    // 64 bits: 0x40000000 states of 4 bytes would wrap to 0 in 32 bits and pass the check.
    if (stateCount_ == 0 || !block_.fits(rowsAt, 4ULL * stateCount_) ||
        !block_.fits(recordsAt_, RecordSize * std::uint64_t{stateCount_})) {
        Refuse(failCode, tableName);
    }
    rows_.reserve(stateCount_);
    for (std::uint32_t state = 0; state < stateCount_; ++state) {
        std::uint32_t at = block_.word(rowsAt + 4 * std::size_t{state});
        // A row is a count followed by 12-byte triples of low, high and next state. The count must
        // itself fit before it is read to size the triples.
        if (!block_.fits(at, 4) || !block_.fits(at + 4ULL, 12ULL * block_.word(at))) {
            Refuse(failCode, tableName);
        }
        for (std::uint32_t i = 0, n = block_.word(at); i < n; ++i) {
            // The next state is the third word of its triple: for a row at 100 the targets lie at
            // 112, 124 and so on. Each must be an existing state because next() and record() use
            // it as an index unchecked.
            if (block_.word(at + 12 + 12 * std::size_t{i}) >= stateCount_) {
                Refuse(failCode, tableName);
            }
        }
        rows_.push_back(at);
    }
}

SSLexStateRecord SSLexExpressionList::record(std::uint32_t state) const noexcept
{
    std::size_t at = recordsAt_ + RecordSize * state;
    return {block_.word(at), block_.word(at + 4), block_.word(at + 8), block_.word(at + 12), block_.word(at + 16)};
}

std::uint32_t SSLexExpressionList::next(std::uint32_t state, std::uint32_t c) const noexcept
{
    std::size_t at = rows_[state];
    std::uint32_t count = block_.word(at);
    // Relies on the ranges being in ascending order. With 48-57 and 97-122, the character 65
    // passes the first range and is below the second, so the search stops there with NoState.
    for (std::size_t triple = at + 4; count > 0; --count, triple += 12) {
        if (c < block_.word(triple)) {
            break;
        }
        if (c <= block_.word(triple + 4)) {
            return block_.word(triple + 8);
        }
    }
    return NoState;
}

SSLexKeywordTable::SSLexKeywordTable(std::span<const std::uint8_t> bytes, std::string_view tableName)
    : block_(SizedBlock(bytes, 0, kKeywordHeaderSize, tableName, SSErrorLexInvalidTable))
{
    std::uint32_t count = block_.word(4);
    // Checked before the reserve, so a huge count is refused instead of allocated.
    if (!block_.fits(EntriesAt, EntrySize * std::uint64_t{count})) {
        Refuse(SSErrorLexInvalidTable, tableName);
    }
    entries_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = EntriesAt + EntrySize * i;
        Entry entry{block_.word(at), block_.byte(at + 4) != 0, {}, {}, block_.word(at + 13)};
        // The words at 5 and 17 of an entry are offsets from the start of the table's block, not
        // of the entry, to its one-byte and two-byte spellings.
        if (!ReadTerminated(block_, block_.word(at + 5), false, entry.narrowText) ||
            !ReadTerminated(block_, block_.word(at + 17), true, entry.wideText)) {
            Refuse(SSErrorLexInvalidTable, tableName);
        }
        entries_.push_back(std::move(entry));
    }
}

void SSLexKeywordTable::find(SSLexLexeme& lexeme) const
{
    if (entries_.empty()) {
        return;
    }
    std::size_t low = 0;
    std::size_t high = entries_.size();
    for (int step = 0; step < kMaxKeywordSearchSteps; ++step) {
        // Binary search over entries sorted by text, with low inside the range and high just past
        // it. The range is not empty on entry and stays so, so middle is a valid index.
        std::size_t middle = low + (high - low) / 2;
        const Entry& entry = entries_[middle];
        if (entry.caseInsensitive) {
            // Folds the lexeme's own text, A to Z only, and it stays folded whether or not a
            // keyword is found. An entry of this kind can match only if its stored text has no
            // capitals from A to Z.
            for (char16_t& c : lexeme.text()) {
                if (c >= u'A' && c <= u'Z') {
                    c = static_cast<char16_t>(c - u'A' + u'a');
                }
            }
        }
        int order = CompareUnits(lexeme.text(), lexeme.narrow() ? entry.narrowText : entry.wideText);
        if (order == 0) {
            lexeme.setToken(entry.token);
            lexeme.setParserToken(entry.parserToken);
            return;
        }
        if (order < 0) {
            if (high - low < 2) {
                return;
            }
            high = middle;
        } else {
            // low moves to middle, not past it, so a range holding only middle would never shrink
            // and must end the search. With three entries and a text after the last, low goes 0,
            // 1, 2 and the search ends with high at 3.
            if (high == middle + 1) {
                return;
            }
            low = middle;
        }
    }
}

SSLexTable::SSLexTable(std::span<const std::uint8_t> block, std::string_view name) : name_(name)
{
    SSTableBlock header(block.first(std::min(block.size(), kLexHeaderSize)));
    if (!header.fits(0, kLexHeaderSize)) {
        Refuse(SSErrorLexInvalidTable, name_);
    }
    std::uint32_t listCount = header.word(0);
    std::uint32_t keywordCount = header.word(8);
    std::uint32_t classCount = header.word(12);
    std::span<const std::uint8_t> rest = block.subspan(kLexHeaderSize);
    // Each list, keyword table and class uses at least one header's worth of
    // bytes, so counts beyond what the block can hold are refused up front.
    if (listCount > rest.size() / SSLexExpressionList::HeaderSize ||
        keywordCount > rest.size() / kKeywordHeaderSize || classCount > rest.size() / 12) {
        Refuse(SSErrorLexInvalidTable, name_);
    }
    for (std::uint32_t i = 0; i < listCount; ++i) {
        // Each part checks its own size word against everything that is left, and only then is
        // that size used to step to the next part.
        lists_.emplace_back(rest, name_, SSErrorLexInvalidTable);
        rest = rest.subspan(lists_.back().blockSize());
    }
    for (std::uint32_t i = 0; i < keywordCount; ++i) {
        keywords_.emplace_back(rest, name_);
        rest = rest.subspan(keywords_.back().blockSize());
    }
    SSTableBlock classes(rest);
    std::size_t at = 0;
    for (std::uint32_t i = 0; i < classCount; ++i) {
        at = loadClass(classes, at);
    }
}

std::size_t SSLexTable::loadClass(const SSTableBlock& block, std::size_t at)
{
    // The first test must come first, as the second reads the range count at offset 8. A class
    // with two ranges takes 12 + 16 = 28 bytes, and the returned offset is that much further on.
    if (!block.fits(at, 12) || !block.fits(at + 12ULL, 8ULL * block.word(at + 8))) {
        Refuse(SSErrorLexInvalidTable, name_);
    }
    CharacterClass cls{block.word(at), block.word(at + 4), {}};
    std::uint32_t count = block.word(at + 8);
    at += 12;
    for (std::uint32_t i = 0; i < count; ++i, at += 8) {
        cls.ranges.emplace_back(block.word(at), block.word(at + 4));
    }
    // Widened by each class, so the two bounds take in all the classes loaded so far.
    classLow_ = std::min(classLow_, cls.low);
    classHigh_ = std::max(classHigh_, cls.high);
    classes_.push_back(std::move(cls));
    return at;
}

std::uint32_t SSLexTable::mapClassSlow(std::uint32_t c) const noexcept
{
    // Members of a class are replaced by its low value, so a row needs only that one value for the
    // whole class. With low 65, high 122 and ranges 65-90 and 97-122, 98 becomes 65, while 95
    // falls in the gap and goes on to the next class. The first class that contains the character
    // wins, and one in no class is returned unchanged.
    for (const CharacterClass& cls : classes_) {
        if (c < cls.low || c > cls.high) {
            continue;
        }
        for (const auto& [low, high] : cls.ranges) {
            if (c >= low && c <= high) {
                return cls.low;
            }
        }
    }
    return c;
}

const SSLexExpressionList& SSLexTable::expressionList(std::uint32_t index) const
{
    // The scanner's push and goto call this for the check alone, before they touch their stack.
    if (index >= lists_.size()) {
        SSThrow(SSErrorLexInvalidExpressionList, static_cast<long long>(index));
    }
    return lists_[index];
}

const SSLexKeywordTable& SSLexTable::keywordTable(std::uint32_t index) const
{
    // Keyword table numbers come from state records and are not checked at loading, so a bad one
    // shows up here, when a match first uses it.
    if (index >= keywords_.size()) {
        SSThrow(SSErrorLexInvalidKeywordIndex, static_cast<long long>(index));
    }
    return keywords_[index];
}

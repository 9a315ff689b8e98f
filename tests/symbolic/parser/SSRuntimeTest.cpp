// The lexer and parser runtime on small tables assembled here: keyword
// tables, expression lists, conflict lists, error recovery and the guards
// against bad tables.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "symbolic/parser/SSLex.h"
#include "symbolic/parser/SSLexConsumer.h"
#include "symbolic/parser/SSLexTable.h"
#include "symbolic/parser/SSYacc.h"
#include "symbolic/parser/SSYaccTable.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put(Bytes& out, std::uint32_t w)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
    }
}

void PutAt(Bytes& out, std::size_t at, std::uint32_t w)
{
    for (int i = 0; i < 4; ++i) {
        out[at + i] = static_cast<std::uint8_t>(w >> (8 * i));
    }
}

struct State {
    std::uint32_t token = 0;
    std::uint32_t flags = 0;
    std::vector<std::array<std::uint32_t, 3>> moves;  // lo, hi, next
    std::uint32_t list = 0;
    std::uint32_t parserToken = 0;
};

constexpr std::uint32_t kAccept = SSLexFlagAccepting;
constexpr std::uint32_t kIgnore = SSLexFlagAccepting | SSLexFlagIgnore;

Bytes ExpressionList(const std::vector<State>& states)
{
    const std::uint32_t count = static_cast<std::uint32_t>(states.size());
    Bytes out(88, 0);
    out[0] = 'X', out[1] = 'L', out[2] = 'S', out[3] = 'S';
    PutAt(out, 40, count);
    PutAt(out, 48, 88 + 28 * count);
    PutAt(out, 52, 88);
    for (const State& s : states) {
        for (std::uint32_t w : {s.token, s.list, s.flags, 0U, s.parserToken, 0U, 0U}) {
            Put(out, w);
        }
    }
    std::size_t offsets = out.size();
    out.resize(out.size() + 4 * count);
    for (std::uint32_t i = 0; i < count; ++i) {
        PutAt(out, offsets + 4 * i, static_cast<std::uint32_t>(out.size()));
        Put(out, static_cast<std::uint32_t>(states[i].moves.size()));
        for (const auto& m : states[i].moves) {
            Put(out, m[0]), Put(out, m[1]), Put(out, m[2]);
        }
    }
    PutAt(out, 4, static_cast<std::uint32_t>(out.size()));
    PutAt(out, 44, static_cast<std::uint32_t>(out.size()));
    return out;
}

struct Keyword {
    std::uint32_t token;
    bool caseInsensitive;
    std::u16string text;
    std::uint32_t parserToken;
};

Bytes KeywordTable(const std::vector<Keyword>& entries)
{
    Bytes out(40 + 41 * entries.size(), 0);
    PutAt(out, 4, static_cast<std::uint32_t>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t at = 40 + 41 * i;
        PutAt(out, at, entries[i].token);
        out[at + 4] = entries[i].caseInsensitive ? 1 : 0;
        PutAt(out, at + 13, entries[i].parserToken);
        PutAt(out, at + 5, static_cast<std::uint32_t>(out.size()));
        for (char16_t c : entries[i].text) {
            out.push_back(static_cast<std::uint8_t>(c));
        }
        out.push_back(0);
        PutAt(out, at + 17, static_cast<std::uint32_t>(out.size()));
        for (char16_t c : entries[i].text) {
            out.push_back(static_cast<std::uint8_t>(c & 0xFF)), out.push_back(static_cast<std::uint8_t>(c >> 8));
        }
        out.push_back(0), out.push_back(0);
    }
    PutAt(out, 0, static_cast<std::uint32_t>(out.size()));
    return out;
}

Bytes LexTable(const std::vector<std::vector<State>>& lists, const std::vector<Bytes>& keywords = {})
{
    Bytes out;
    Put(out, static_cast<std::uint32_t>(lists.size()));
    out.insert(out.end(), {'X', 'L', 'S', 'S'});
    Put(out, static_cast<std::uint32_t>(keywords.size()));
    Put(out, 0);
    out.resize(36, 0);
    for (const auto& list : lists) {
        Bytes block = ExpressionList(list);
        out.insert(out.end(), block.begin(), block.end());
    }
    for (const Bytes& k : keywords) {
        out.insert(out.end(), k.begin(), k.end());
    }
    return out;
}

struct Row {
    std::uint32_t flags = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> actions;  // word, token
    std::vector<std::pair<std::uint32_t, std::uint32_t>> gotos;    // state, symbol
    std::uint32_t errorShift = 0;
};

constexpr std::uint32_t kShift = SSYaccShiftBit;
constexpr std::uint32_t kReduce = SSYaccReduceBit;
constexpr std::uint32_t kAcceptAction = SSYaccAcceptBit;
constexpr std::uint32_t kEnd = SSLexEndOfInputToken;
constexpr std::uint32_t kS = 16385;
constexpr std::uint32_t kA = 16386;

Bytes ParseTable(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& productions,
                 const std::vector<Row>& rows, const std::vector<std::vector<State>>& conflicts = {})
{
    const auto states = static_cast<std::uint32_t>(rows.size());
    Bytes out{'C', 'Y', 'S', 'S'};
    out.push_back(static_cast<std::uint8_t>(productions.size())), out.push_back(0);
    out.push_back(static_cast<std::uint8_t>(conflicts.size())), out.push_back(0);
    Put(out, states);
    const std::uint32_t productionsAt = 20 + 4 * states;
    Put(out, productionsAt + 8 * static_cast<std::uint32_t>(productions.size()));
    Put(out, productionsAt);
    out.resize(productionsAt, 0);
    for (const auto& [length, symbol] : productions) {
        Put(out, length), Put(out, symbol);
    }
    for (std::uint32_t i = 0; i < states; ++i) {
        PutAt(out, 20 + 4 * i, static_cast<std::uint32_t>(out.size()));
        const Row& r = rows[i];
        Put(out, r.flags), Put(out, static_cast<std::uint32_t>(r.gotos.size()));
        Put(out, static_cast<std::uint32_t>(r.actions.size()));
        for (const auto& [word, token] : r.actions) {
            Put(out, word), Put(out, token);
        }
        for (const auto& [state, symbol] : r.gotos) {
            Put(out, state), Put(out, symbol);
        }
        if (r.flags & SSYaccRowErrorShift) {
            Put(out, r.errorShift), Put(out, 0xFFFFFFFE);
        }
    }
    for (const auto& list : conflicts) {
        Bytes block = ExpressionList(list);
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

// Tokens a = 1, b = 2, x = 3; blanks and the start marker are ignored.
std::vector<State> LetterStates()
{
    return {{0,
             0,
             {{{' ', ' ', 1}}, {{'a', 'a', 2}}, {{'b', 'b', 3}}, {{'x', 'x', 4}}, {{0xFFFFFFFF, 0xFFFFFFFF, 1}}}},
            {99, kIgnore, {}},
            {1, kAccept, {}},
            {2, kAccept, {}},
            {3, kAccept, {}}};
}

int CodeOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const SSException& error) {
        return error.code();
    }
    return 0;
}

// A parser that records, at each reduction, the texts of the right-hand side.
class RecordingParser : public SSYacc {
public:
    using SSYacc::SSYacc;
    std::vector<std::u16string> seen;
    int outOfRange = 0;

protected:
    SSRef<SSYaccStackElement> reduce(std::uint32_t production, std::uint32_t length) override
    {
        std::u16string texts;
        for (std::uint32_t i = 0; i < length; ++i) {
            const auto& lexeme = elementFromProduction(i).lexeme();
            texts += lexeme ? lexeme->text() : u"<>";
        }
        seen.push_back(texts);
        outOfRange = CodeOf([&] { elementFromProduction(length); });
        return SSYacc::reduce(production, length);
    }
};

// Runs text through the letter lexer and a parse table; code 0 when parse()
// returned without raising, the error code otherwise; result is parse()'s.
struct RunResult {
    int code = 0;
    int result = -1;
    std::vector<std::u16string> seen;
};

RunResult RunText(const Bytes& parseBlock, std::u16string_view text)
{
    SSLexTable lexTable(LexTable({LetterStates()}), "test");
    SSYaccTable table(parseBlock, "test");
    SSLexStringConsumer consumer(text);
    SSLex lex(&consumer, &lexTable);
    RecordingParser parser(&lex, &table);
    RunResult run;
    run.code = CodeOf([&] { run.result = parser.parse(); });
    run.seen = parser.seen;
    if (!parser.seen.empty()) {
        EXPECT_EQ(parser.outOfRange, 19);
    }
    return run;
}

// S -> a b; the row of state 0 takes the given flags and error shift.
Bytes AbTable(std::uint32_t flags0 = 0, std::uint32_t errorShift = 0)
{
    std::vector<Row> rows = {
        {flags0, {{kShift | 1, 1}}, {{3, kS}}, errorShift},
        {0, {{kShift | 2, 2}}, {}},
        {0, {{kReduce | 1, kEnd}}, {}},
        {0, {{kAcceptAction, kEnd}}, {}},
        {0, {{kShift | 1, 1}}, {{3, kS}}},  // after the error token
    };
    return ParseTable({{2, 16384}, {2, kS}}, rows);
}

TEST(SSRuntimeTest, ContainersAndCountsRaiseTheirCodes)
{
    SSLexLexeme floating(1, u"a", false, 1, 1, 0);
    EXPECT_EQ(CodeOf([&] { floating.release(false); }), 28);

    SSLifo<int> fixed(2, 0);
    fixed.push(1), fixed.push(2);
    EXPECT_EQ(CodeOf([&] { fixed.push(3); }), 8);
    EXPECT_EQ(CodeOf([&] { fixed.fromTop(2); }), 11);
    SSLifo<int> bounded(2, 2, 5);
    for (int i = 0; i < 5; ++i) {
        bounded.push(i);
    }
    EXPECT_EQ(CodeOf([&] { bounded.push(5); }), 8);
    SSLifo<int> empty(4, 4);
    EXPECT_EQ(CodeOf([&] { empty.top(); }), 9);
    EXPECT_EQ(CodeOf([&] { empty.pop(); }), 10);

    SSSetArray set(1, 0);
    set.insert(7);
    set.insert(7);
    EXPECT_EQ(set.count(), 1U);
    EXPECT_EQ(CodeOf([&] { set.insert(8); }), 23);
}

TEST(SSRuntimeTest, LongUnmatchedTokenKeepsCode5WithAShortenedMessage)
{
    // "a" opens a token that never completes.
    std::vector<State> states = {{0, 0, {{{'a', 'a', 1}}, {{0xFFFFFFFF, 0xFFFFFFFF, 2}}}},
                                 {0, 0, {{{'a', 'a', 1}}}},
                                 {99, kIgnore, {}}};
    SSLexTable table(LexTable({states}), "test");
    SSLexStringConsumer consumer(std::u16string(5000, u'a'));
    SSLex lex(&consumer, &table);
    try {
        lex.nextLexeme();
        FAIL() << "unmatched text accepted";
    } catch (const SSException& error) {
        EXPECT_EQ(error.code(), 5);
        EXPECT_EQ(error.message().size(), SSException::MaxMessageLength);
        EXPECT_EQ(error.message().rfind("SSLex0105e: Invalid token, Line 1, Offset 1, aaaa", 0), 0U);
    }
}

TEST(SSRuntimeTest, KeywordsExpressionListsAndParserTokens)
{
    // List 0: words (looked up as keywords), '"' pushes list 1. List 1: 'a'
    // gives token 7 read by the parser as 70; '"' returns to list 0.
    const std::uint32_t word = kAccept | SSLexFlagKeyword;
    std::vector<State> outer = {{0,
                                 0,
                                 {{{' ', ' ', 1}}, {{'"', '"', 2}}, {{'A', 'Z', 3}}, {{'a', 'z', 3}},
                                  {{0xFFFFFFFF, 0xFFFFFFFF, 1}}}},
                                {99, kIgnore, {}},
                                {5, kAccept | SSLexFlagPushList, {}, 1},
                                {10, word, {{{'A', 'Z', 3}}, {{'a', 'z', 3}}}}};
    std::vector<State> inner = {{0, 0, {{{'"', '"', 1}}, {{'a', 'a', 2}}}},
                                {8, kAccept | SSLexFlagPopList, {}},
                                {7, kAccept | SSLexFlagParserToken, {}, 0, 70}};
    Bytes keywords = KeywordTable({{20, true, u"if", 0}, {21, false, u"then", 0}, {22, false, u"while", 30}});
    SSLexTable table(LexTable({outer, inner}, {keywords}), "test");
    SSLexStringConsumer consumer(u"IF then While while \"aa\" x");
    SSLex lex(&consumer, &table);
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {
        {20, 20}, {21, 21}, {10, 10}, {22, 30}, {5, 5}, {7, 70}, {7, 70}, {8, 8}, {10, 10}};
    for (const auto& [token, effective] : expected) {
        SSRef<SSLexLexeme> lexeme = lex.nextLexeme();
        ASSERT_TRUE(lexeme);
        EXPECT_EQ(lexeme->token(), token);
        EXPECT_EQ(lexeme->effectiveToken(), effective);
    }
    EXPECT_FALSE(lex.nextLexeme());
    EXPECT_EQ(lex.lexemeCount(), expected.size());
}

TEST(SSRuntimeTest, RepeatedEmptyMatchIsAnInvalidTable)
{
    // State 0 itself is an ignored match and accepts no character: without a
    // guard the scanner would ignore the same empty match forever.
    std::vector<State> states = {{9, kIgnore, {}}};
    SSLexTable table(LexTable({states}), "empty");
    SSLexStringConsumer consumer(u"x");
    SSLex lex(&consumer, &table);
    try {
        lex.nextLexeme();
        FAIL() << "empty matches accepted";
    } catch (const SSException& error) {
        EXPECT_EQ(error.code(), 4);
        EXPECT_EQ(error.message(), "SSLex0104e: Invalid table, empty");
    }
}

TEST(SSRuntimeTest, BadBlocksAreRefusedWhenLoaded)
{
    Bytes good = AbTable();
    Bytes badMagic = good;
    badMagic[0] = 'X';
    EXPECT_EQ(CodeOf([&] { SSYaccTable(badMagic, "t"); }), 22);
    Bytes badShift = ParseTable({{2, 16384}}, {{0, {{kShift | 7, 1}}, {}}});
    EXPECT_EQ(CodeOf([&] { SSYaccTable(badShift, "t"); }), 22);
    EXPECT_EQ(CodeOf([&] { SSYaccTable(Bytes(good.begin(), good.end() - 4), "t"); }), 22);
    // A first-row offset outside the block does not move where the conflict
    // lists are read when the stored row offsets are used.
    Bytes farFirstRow = good;
    PutAt(farFirstRow, 12, 0x0F000000);
    EXPECT_EQ(RunText(farFirstRow, u"ab").code, 0);
    // Parsing starts in state 0: a table without states is refused.
    EXPECT_EQ(CodeOf([&] { SSYaccTable(ParseTable({{2, 16384}}, {}), "t"); }), 22);

    // A table whose first word is 0 walks its rows instead of trusting the offsets.
    Bytes walked = good;
    PutAt(walked, 0, 0);
    for (std::size_t i = 0; i < 5; ++i) {
        PutAt(walked, 20 + 4 * i, 0xFFFFFF00);
    }
    EXPECT_EQ(RunText(walked, u"ab").code, 0);

    Bytes lex = LexTable({LetterStates()});
    PutAt(lex, 36 + 4, 5000);  // list block larger than the table
    EXPECT_EQ(CodeOf([&] { SSLexTable(lex, "t"); }), 4);
    std::vector<State> dangling = {{0, 0, {{{'a', 'a', 9}}}}};
    Bytes badTarget = LexTable({dangling});
    EXPECT_EQ(CodeOf([&] { SSLexTable(badTarget, "t"); }), 4);
}

TEST(SSRuntimeTest, ReductionSeesItsRightHandSideLeftmostFirst)
{
    RunResult run = RunText(AbTable(), u"a b");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.result, 0);
    ASSERT_EQ(run.seen.size(), 1U);
    EXPECT_EQ(run.seen[0], u"ab");
}

TEST(SSRuntimeTest, SyntaxErrorWithoutResyncTokensIsCode16)
{
    EXPECT_EQ(RunText(AbTable(), u"a x b").code, 16);
    EXPECT_EQ(RunText(AbTable(), u"").code, 16);
}

TEST(SSRuntimeTest, RecoveryResynchronisesAndReportsFailure)
{
    // Row 0 resynchronises on its own tokens: "a x" is dropped up to the next "a".
    RunResult row = RunText(AbTable(SSYaccRowResyncAll), u"a x a b");
    EXPECT_EQ(row.code, 0);
    EXPECT_EQ(row.result, 1);
    ASSERT_EQ(row.seen.size(), 1U);
    EXPECT_EQ(row.seen[0], u"ab");

    // An error shift pushes "%error" and goes on in state 4.
    RunResult shifted = RunText(AbTable(SSYaccRowErrorShift, 4), u"x x a b");
    EXPECT_EQ(shifted.code, 0);
    EXPECT_EQ(shifted.result, 1);

    // Running out of input while skipping reads past the end.
    EXPECT_EQ(RunText(AbTable(SSYaccRowResyncAll), u"a x").code, 14);
}

TEST(SSRuntimeTest, ConflictListDecidesByReadingAhead)
{
    // S -> a b | A x, A -> a: on "a" the list looks at the next token.
    std::vector<State> decide = {{0, 0, {{{1, 1, 1}}}},
                                 {0, 0, {{{2, 2, 2}}, {{3, 3, 3}}}},
                                 {1, kAccept, {}},
                                 {6, kAccept, {}}};
    std::vector<Row> rows = {
        {0, {{SSYaccConflictBit | 0, 1}}, {{5, kS}, {3, kA}}},
        {0, {{kShift | 2, 2}}, {}},
        {0, {{kReduce | 1, kEnd}}, {}},
        {0, {{kShift | 4, 3}}, {}},
        {0, {{kReduce | 3, kEnd}}, {}},
        {0, {{kAcceptAction, kEnd}}, {}},
        {0, {{kReduce | 2, 3}}, {}},
    };
    Bytes table = ParseTable({{2, 16384}, {2, kS}, {1, kA}, {2, kS}}, rows, {decide});
    RunResult ab = RunText(table, u"a b");
    EXPECT_EQ(ab.code, 0);
    EXPECT_EQ(ab.seen, std::vector<std::u16string>{u"ab"});
    RunResult ax = RunText(table, u"a x");
    EXPECT_EQ(ax.code, 0);
    EXPECT_EQ(ax.seen, (std::vector<std::u16string>{u"a", u"<>x"}));
    EXPECT_EQ(RunText(table, u"a a").code, 16);
    EXPECT_EQ(RunText(table, u"a").code, 16);
}

TEST(SSRuntimeTest, GotoCycleEndsAsAnInvalidTable)
{
    // S -> S reduced again and again on the same lookahead.
    std::vector<Row> rows = {{0, {{kShift | 1, 1}}, {{1, kS}}}, {0, {{kReduce | 1, kEnd}}, {}}};
    EXPECT_EQ(RunText(ParseTable({{2, 16384}, {1, kS}}, rows), u"a").code, 13);
    // A goto that the row does not have.
    std::vector<Row> noGoto = {{0, {{kShift | 1, 1}}, {}}, {0, {{kReduce | 1, kEnd}}, {}}};
    EXPECT_EQ(RunText(ParseTable({{2, 16384}, {1, kS}}, noGoto), u"a").code, 18);
}

}  // namespace

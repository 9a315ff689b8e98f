// The generated tables of the linear expression syntax and what they
// recognise, seen through an action layer that records the tree it is given.
#include "symbolic/parser/AlgebraGrammarParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symbolic/core/WideString.h"

namespace {

// Runs the grammar tables directly, without the expression nodes that the full parser builds. Most
// tests go through Parse, which hands a text, the fixture's tables and a fresh RecordingActions to
// RunAlgebraGrammar; the driver calls Reduce for each recognised production, and the strings nest
// into one prefix tree. Other tests read the raw table blocks or pull lexemes from the lexer
// alone. The tables are the one thing the tests of this fixture have in common, and no parse
// leaves anything behind in the actions. Expected trees are plain text, so a changed precedence
// shows up as different bracketing.
std::string Utf8(const std::u16string& text)
{
    return wide_string_detail::ToUtf8(text);
}

// Records each reduction as a prefix form: "(^ 2 (^ 3 2))". Reals carry a
// "#", argument lists are "(list ...)", calls "(call name (list ...))".
struct RecordingActions {
    using Value = std::string;

    static std::string Node(const char* op, std::initializer_list<std::string> parts)
    {
        // With no parts the result is just the bracketed operator. Node("+", {"1", "2"}) gives "(+
        // 1 2)".
        std::string out = std::string("(") + op;
        for (const auto& part : parts) {
            out += " " + part;
        }
        return out + ")";
    }
    static std::string Append(const std::string& list, const std::string& item)
    {
        // Cuts off the last character, which must be the closing bracket, and puts a new one after
        // the item: "(list 1)" and "2" become "(list 1 2)". The list must therefore come from Node
        // or from an earlier Append.
        return list.substr(0, list.size() - 1) + " " + item + ")";
    }

    // Reduces bottom up: the values of the right side are already finished strings when this is
    // called. Indexes count the symbols of the right side from 0, punctuation included, so in "a +
    // b" the operands are 0 and 2.
    Value Reduce(const AlgebraReduction<Value>& r)
    {
        using P = AlgebraProduction;
        auto v = [&](std::uint32_t i) { return r.value(i); };
        // Reads the lexeme's own spelling, which is why a relation keeps the operator as typed,
        // "<=" or the single character for it.
        auto t = [&](std::uint32_t i) { return Utf8(r.text(i)); };
        switch (r.production()) {
            case P::TuplePair: return Node("vec", {v(1), v(3)});
            case P::DisjunctionOr: return Node("or", {v(0), v(2)});
            case P::ConjunctionAnd: return Node("and", {v(0), v(2)});
            case P::NegationNot: return Node("not", {v(1)});
            case P::RelationEqual: return Node("=", {v(0), v(2)});
            case P::RelationInequality: return Node(t(1).c_str(), {v(0), v(2)});
            case P::ConjunctionDoubleInequality:
                // Here the symbols are operand, operator, operand, operator, operand. The middle
                // operand goes into both halves, so "x < y < z" becomes "(and (< x y) (< y z))".
                return Node("and", {Node(t(1).c_str(), {v(0), v(2)}), Node(t(3).c_str(), {v(2), v(4)})});
            case P::SumPlus: return Node("+", {v(0), v(2)});
            case P::SumMinus: return Node("-", {v(0), v(2)});
            case P::TermTimes: return Node("*", {v(0), v(2)});
            case P::TermDivide: return Node("/", {v(0), v(2)});
            case P::SignedMinus: return Node("neg", {v(1)});
            case P::PowerRaise: return Node("^", {v(0), v(2)});
            case P::Call: return Node("call", {t(0), v(2)});
            // The name comes from v(0), not t(0), because the primed name has been reduced to a
            // value before the call is.
            case P::PrimedCall: return Node("call", {v(0), v(2)});
            case P::SqrtCall: return Node("sqrt", {v(2)});
            // The inverse mark takes position 1 between the name and the bracket, which moves the
            // arguments from 2 to 3.
            case P::InverseCall: return Node("call", {"arc" + t(0), v(3)});
            case P::DiffCall: return Node("call", {"diff", v(2)});
            case P::Subscripted: return Node("sub", {t(0), v(2)});
            case P::PrimaryIdentifier: return t(0);
            // Adds one prime for each reduction: f'' is first "f'" through PrimedIdentifier and
            // then "f''" here.
            case P::PrimedAgain: return v(0) + "'";
            case P::PrimedIdentifier: return t(0) + "'";
            // The "#" keeps a real apart from an integer with the same digits, since both would
            // otherwise be recorded alike.
            case P::PrimaryReal: return "#" + t(0);
            case P::PrimaryInteger: return t(0);
            case P::PrimaryE: return "e";
            case P::ListEmpty: return "(list)";
            case P::ArgsExpr:
            // The first argument opens the list and the append cases extend it, so "{1,2,3}" grows
            // from "(list 1)" to "(list 1 2)" to "(list 1 2 3)".
            case P::ArgsLogic: return Node("list", {v(0)});
            case P::ArgsAppendExpr:
            case P::ArgsAppendLogic: return Append(v(0), v(2));
            case P::SignedPlus:
            case P::RelationParenthesised:
            case P::PrimaryParenthesised:
            // Drops the brackets or the plus sign around the value. That is why "+x" is recorded
            // as "x" and "(1+2)*3" has no node for its brackets.
            case P::List: return v(1);
            // The remaining productions hand their first symbol on unchanged, so they leave no
            // trace in the tree.
            default: return v(0);
        }
    }
};

// Builds nothing: recognition only.
struct NoActions {
    // Carries no data, so a reduction costs nothing however long the input is; the recording
    // strings would be copied again at each step of a long sum.
    struct Value {};
    Value Reduce(const AlgebraReduction<Value>&) { return {}; }
};

class AlgebraGrammarTest : public ::testing::Test {
protected:
    AlgebraGrammarOutcome<std::string> Parse(std::u16string_view text)
    {
        RecordingActions actions;
        // The actions have no state and live only for this call; the result is carried by the
        // outcome.
        return RunAlgebraGrammar(text, tables_, actions);
    }

    // Googletest makes a new fixture object for each test, so the tables are set up once per test
    // and reused by its parses.
    AlgebraGrammarTables tables_;
};

TEST_F(AlgebraGrammarTest, TableBlocksHaveTheirFixedLayout)
{
    // Parse table: magic, 52 productions, no conflict lists, 102 states.
    std::span<const unsigned char> parse = AlgebraParserParseTableBlock();
    // A wrong size ends the test here, before the block's bytes are read.
    ASSERT_EQ(parse.size(), 10228U);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(parse.data()), 4), "CYSS");
    const SSYaccTable& table = tables_.parseTable();
    EXPECT_EQ(table.productionCount(), 52U);
    EXPECT_EQ(table.conflictListCount(), 0U);
    EXPECT_EQ(table.stateCount(), 102U);
    EXPECT_EQ(table.productionTableOffset(), 428U);
    // The 416 bytes from the production table at 428 to the first row are 52 productions of 8
    // bytes each.
    EXPECT_EQ(table.firstRowOffset(), 844U);
    // Production 0 reads the input and the end-of-input marker.
    EXPECT_EQ(table.productionLength(0), 2U);
    EXPECT_EQ(table.productionLength(6), 7U);
    EXPECT_EQ(table.productionSymbol(51), 16400U);

    // Lexer table: one expression list of 46 states, one Greek class.
    std::span<const unsigned char> lex = AlgebraParserLexTableBlock();
    // The lambda below indexes the block without a range check, so the size must be right before
    // it runs.
    ASSERT_EQ(lex.size(), 3788U);
    // Joins four bytes with the lowest first, so the bytes 91 03 00 00 read as 0x391.
    auto word = [&](std::size_t at) {
        return static_cast<std::uint32_t>(lex[at] | lex[at + 1] << 8 | lex[at + 2] << 16 | lex[at + 3] << 24);
    };
    EXPECT_EQ(word(0), 1U);
    EXPECT_EQ(word(8), 0U);
    EXPECT_EQ(word(12), 1U);
    const std::size_t list = 36;
    // The same length leads from the list to the class behind it: 36 + 3724 = 3760, and the seven
    // words checked there end at 3788, the size of the block.
    EXPECT_EQ(word(list + 4), 3724U);
    EXPECT_EQ(word(list + 40), 46U);
    EXPECT_EQ(word(list + 48), 1376U);
    EXPECT_EQ(word(list + 52), 88U);
    const std::size_t cls = list + 3724;
    // The first two words are the lowest and highest character, then comes the number of ranges,
    // then each range as a first and last character. The outer bounds thus repeat the start of the
    // first range and the end of the second.
    EXPECT_EQ(word(cls), 0x391U);
    EXPECT_EQ(word(cls + 4), 0x3C9U);
    EXPECT_EQ(word(cls + 8), 2U);
    EXPECT_EQ(word(cls + 12), 0x391U);
    EXPECT_EQ(word(cls + 16), 0x3A9U);
    EXPECT_EQ(word(cls + 20), 0x3B1U);
    EXPECT_EQ(word(cls + 24), 0x3C9U);
}

TEST_F(AlgebraGrammarTest, InputAcceptsAtEndAndNoRowRecovers)
{
    const SSYaccTable& table = tables_.parseTable();
    std::uint32_t afterInput = 0;
    // The goto must exist before its target is used; otherwise afterInput would still be 0 and the
    // next check would look at the start state.
    ASSERT_TRUE(table.gotoState(0, 16386, afterInput));
    EXPECT_EQ(table.action(afterInput, SSLexEndOfInputToken).kind, SSYaccActionKind::Accept);
    // Goes through all the states, so a single row with a flag set is reported by its number.
    for (std::uint32_t state = 0; state < table.stateCount(); ++state) {
        EXPECT_EQ(table.rowFlags(state), 0U) << "state " << state;
    }
}

// One input with its expected result. A row has either a tree and code 0, or a null tree and the
// code of the failure.
struct RecognitionCase {
    const char16_t* input;
    const char* tree;  // recorded tree, or nullptr when the parse fails
    int code;
};

// Some rows come in pairs that mark a border. "2*-3" is accepted but "2^-1" needs brackets, as in
// "2^(-1)"; likewise "x[2]" against "x[n+1]" and "x[(n+1)]". Digits that are 0 or start with 0 are
// recorded as reals, while thirty digits without a leading zero stay an integer.
const RecognitionCase kRecognitionCases[] = {
    // Precedence and associativity.
    {u"2^3^2", "(^ 2 (^ 3 2))", 0},
    {u"-x^2", "(neg (^ x 2))", 0},
    {u"2*-3", "(* 2 (neg 3))", 0},
    {u"--x", "(neg (neg x))", 0},
    {u"+x", "x", 0},
    {u"1-2-3", "(- (- 1 2) 3)", 0},
    {u"8/4/2", "(/ (/ 8 4) 2)", 0},
    {u"1+2*3^4", "(+ 1 (* 2 (^ 3 4)))", 0},
    {u"(1+2)*3", "(* (+ 1 2) 3)", 0},
    {u"2^(-1)", "(^ 2 (neg 1))", 0},
    {u"a\u00B7b\u2212c", "(- (* a b) c)", 0},
    {u" x\t+\ny ", "(+ x y)", 0},
    // Logic.
    {u"x < y < z", "(and (< x y) (< y z))", 0},
    {u"not x = 1 and y > 0", "(and (not (= x 1)) (> y #0))", 0},
    {u"a=1 or b=2 and c=3", "(or (= a 1) (and (= b 2) (= c 3)))", 0},
    {u"x<=1 AND y\u2265 2 OR NOT z\u22643", "(or (and (<= x 1) (\u2265 y 2)) (not (\u2264 z 3)))", 0},
    {u"(x=1)", "(= x 1)", 0},
    {u"not (a<b or c>d)", "(not (or (< a b) (> c d)))", 0},
    // Keywords are exact words.
    {u"android = And", "(= android And)", 0},
    // Tuples, lists and calls.
    {u"(1,2)", "(vec 1 2)", 0},
    {u"{}", "(list)", 0},
    {u"{x < 1, y}", "(list (< x 1) y)", 0},
    {u"{1,{2,3}}", "(list 1 (list 2 3))", 0},
    {u"arctan(y, x)", "(call arctan (list y x))", 0},
    {u"solve(x^2 = 1, x)", "(call solve (list (= (^ x 2) 1) x))", 0},
    {u"f(x) = x^2", "(= (call f (list x)) (^ x 2))", 0},
    {u"sum(k^2, k = 1, n)", "(call sum (list (^ k 2) (= k 1) n))", 0},
    {u"piecewise({-x, x < 0}, {x, otherwise})",
     "(call piecewise (list (list (neg x) (< x #0)) (list x otherwise)))", 0},
    {u"f'(t)", "(call f' (list t))", 0},
    {u"f''(t)", "(call f'' (list t))", 0},
    {u"sin\uF005(x)", "(call arcsin (list x))", 0},
    {u"\u221A(x+1)", "(sqrt (+ x 1))", 0},
    {u"\uF008(x^2, x)", "(call diff (list (^ x 2) x))", 0},
    {u"\uF03F^x", "(^ e x)", 0},
    {u"x[2]", "(sub x 2)", 0},
    {u"x[(n+1)]", "(sub x (+ n 1))", 0},
    // Identifiers and numbers.
    {u"x_1", "x_1", 0},
    {u"\u03C0", "\u03C0", 0},
    {u"x\u03B1\u03B2", "x\u03B1\u03B2", 0},
    {u"0", "#0", 0},
    {u"0.5", "#0.5", 0},
    {u".5", "#.5", 0},
    {u"1.", "#1.", 0},
    {u"1e3", "#1e3", 0},
    {u"2.5E-3", "#2.5E-3", 0},
    {u"007", "#007", 0},
    {u"123456789012345678901234567890", "123456789012345678901234567890", 0},
    // Syntax errors are all code 16.
    {u"", nullptr, 16},
    {u"2x", nullptr, 16},
    {u"2^-1", nullptr, 16},
    {u"a=b=d", nullptr, 16},
    {u"f(x", nullptr, 16},
    {u";", nullptr, 16},
    {u"(1,2)+3", nullptr, 16},
    {u"{1,2}+1", nullptr, 16},
    {u"x[n+1]", nullptr, 16},
    {u"1e", nullptr, 16},
    {u"\u03B1\u03B2", nullptr, 16},
    {u"(a,b,c)", nullptr, 16},
    {u"((a,b,c))", nullptr, 16},
    // Empty argument lists are refused calls.
    {u"f()", nullptr, 13},
    {u"f'()", nullptr, 13},
    // Characters no token accepts.
    {u"!", nullptr, 5},
    {u"a\rb", nullptr, 5},
    {u"x & y", nullptr, 5},
    {u".", nullptr, 5},
};

TEST_F(AlgebraGrammarTest, RecognisesTheSyntaxTable)
{
    for (const RecognitionCase& c : kRecognitionCases) {
        const std::string input = Utf8(c.input);
        auto outcome = Parse(c.input);
        EXPECT_EQ(outcome.code, c.code) << input << ": " << outcome.message;
        if (c.tree) {
            // Stops before the empty optional is dereferenced in the next line.
            ASSERT_TRUE(outcome.value.has_value()) << input;
            EXPECT_EQ(*outcome.value, c.tree) << input;
        } else {
            EXPECT_FALSE(outcome.message.empty()) << input;
        }
    }
}

TEST_F(AlgebraGrammarTest, ErrorsCarryTheirNumberedMessage)
{
    auto bang = Parse(u"!");
    EXPECT_EQ(bang.message, "SSLex0105e: Invalid token, Line 1, Offset 1, !");
    // A carriage return is an invalid token at its own line and column.
    auto cr = Parse(u"x +\n  y\r");
    EXPECT_EQ(cr.code, 5);
    // In the second line the two spaces take columns 1 and 2 and "y" column 3, which puts the
    // carriage return at 4.
    EXPECT_EQ(cr.message, "SSLex0105e: Invalid token, Line 2, Offset 4, \r");
    EXPECT_EQ(Parse(u"2x").message, "SSYacc0105e: Error token failed, no valid token");
    // An empty call says what is wrong, not that the tables are invalid.
    EXPECT_EQ(Parse(u"f()").message, "AlgebraParser0002e: Wrong number of arguments: f() has none");
}

TEST_F(AlgebraGrammarTest, ByteOrderMarkIsSkippedOrSwitchesToBigEndian)
{
    // The optional itself is compared with the text, so a failed parse counts as unequal and is
    // never dereferenced.
    EXPECT_EQ(Parse(u"\uFEFFx+1").value, "(+ x 1)");
    // After U+FFFE every unit is read with its bytes swapped: 0x7800 is "x".
    EXPECT_EQ(Parse(u"\uFFFE\u7800\u2B00\u3100").value, "(+ x 1)");
}

TEST_F(AlgebraGrammarTest, LexemesCarryLineAndOffset)
{
    SSLexStringConsumer consumer(u"ab +\r\n  cd");
    AlgebraParserLexClass lex(&consumer, &tables_.lexTable());
    struct Expected {
        std::uint32_t token;
        const char16_t* text;
        int line;
        int offset;
    };
    // The space in column 3 yields no lexeme but is counted, so "+" stands at 4. Lines and offsets
    // both start at 1.
    const std::vector<Expected> expected = {{72, u"ab", 1, 1}, {52, u"+", 1, 4}};
    for (const Expected& e : expected) {
        SSRef<SSLexLexeme> lexeme = lex.nextLexeme();
        ASSERT_TRUE(lexeme);
        EXPECT_EQ(lexeme->token(), e.token);
        EXPECT_EQ(lexeme->text(), e.text);
        EXPECT_EQ(lexeme->line(), e.line);
        EXPECT_EQ(lexeme->offset(), e.offset);
    }
    // The carriage return counts as one column of line 1.
    try {
        lex.nextLexeme();
        // Without this line the test would pass silently if the lexer returned a lexeme instead of
        // throwing.
        FAIL() << "carriage return accepted";
    } catch (const SSException& error) {
        EXPECT_EQ(error.code(), 5);
        EXPECT_EQ(error.message(), "SSLex0105e: Invalid token, Line 1, Offset 5, \r");
    }

    // A separate lexer reads text without a carriage return, to reach the second line: the newline
    // starts the columns again, and after two spaces "cd" begins at 3.
    SSLexStringConsumer second(u"a\n  cd");
    AlgebraParserLexClass lex2(&second, &tables_.lexTable());
    lex2.nextLexeme();
    SSRef<SSLexLexeme> cd = lex2.nextLexeme();
    ASSERT_TRUE(cd);
    EXPECT_EQ(cd->line(), 2);
    EXPECT_EQ(cd->offset(), 3);
    // The end of the input is a null lexeme, not an exception.
    EXPECT_FALSE(lex2.nextLexeme());
}

TEST_F(AlgebraGrammarTest, EmptyInputGivesNoLexeme)
{
    SSLexStringConsumer consumer(u"");
    AlgebraParserLexClass lex(&consumer, &tables_.lexTable());
    EXPECT_FALSE(lex.nextLexeme());
}

TEST_F(AlgebraGrammarTest, TokenNamesFollowTheGrammar)
{
    // The names are looked up by number alone, so an empty text is enough to construct the lexer.
    SSLexStringConsumer consumer(u"");
    AlgebraParserLexClass lex(&consumer, &tables_.lexTable());
    EXPECT_EQ(lex.tokenName(58), "inequality_tok");
    EXPECT_EQ(lex.tokenName(52), "+");
    EXPECT_EQ(lex.tokenName(77), "integer_tok");
    EXPECT_EQ(lex.tokenName(0xFFFFFFFF), "eof");
    EXPECT_EQ(lex.tokenName(0xFFFFFFFE), "%error");
    // Numbers without a token get a fixed name instead of an error, both just below a valid one
    // (52) and far above.
    EXPECT_EQ(lex.tokenName(51), "SSLexTokenNotFound");
    EXPECT_EQ(lex.tokenName(1000), "SSLexTokenNotFound");
}

TEST_F(AlgebraGrammarTest, DeepNestingEndsWithStackFullInsteadOfGrowing)
{
    // Each opening parenthesis and each prefix sign stays on the stack.
    std::u16string deep(SSYacc::MaxStackDepth + 10, u'(');
    // Ten more brackets than the limit fill the stack before the digit is reached, as none of them
    // can be reduced before its closing bracket.
    EXPECT_EQ(Parse(deep + u"1").code, 8);
    std::u16string signs(SSYacc::MaxStackDepth + 10, u'-');
    EXPECT_EQ(Parse(signs + u"x").code, 8);
    // Long left-associative sums keep the stack short.
    std::u16string sum = u"1";
    // Each "+1" is reduced into the sum on its left before the next sign is shifted, so twice as
    // many terms as the stack has places still pass.
    for (std::size_t i = 0; i < 2 * SSYacc::MaxStackDepth; ++i) {
        sum += u"+1";
    }
    NoActions none;
    EXPECT_EQ(RunAlgebraGrammar(sum, tables_, none).code, 0);
}

}  // namespace

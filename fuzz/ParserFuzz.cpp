// Fuzz target of the expression parser. The low three bits of the first byte
// pick what the rest of the input is:
//   0, 1: UTF-16 text (little-endian pairs) for the recognizer;
//   2, 3: patches (offset low, offset high, xor byte) applied to a copy of the
//         parse table (2) or the lexer table (3), which then parse a few texts;
//   4 to 7: text for the whole AlgebraParser (node building included), with
//         undefined functions allowed (4, 5) or not (6, 7), simplified (5, 7)
//         or not (4, 6); bytes below 0x80
//         are characters, a higher byte and the two after it one UTF-16 unit
//         (for Greek letters, the root sign and the private-use marks). The
//         value is printed back in its own syntax.
// Every run must end with a value or a runtime error code: a crash, a hang or
// an unexpected code is a finding.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "symbolic/parser/AlgebraGrammarParser.h"
#include "symbolic/parser/AlgebraParser.h"
#include "symbolic/nodes/RVNumeric.h"

namespace {

struct NoActions {
    struct Value {};
    Value Reduce(const AlgebraReduction<Value>&) { return {}; }
};

std::u16string Utf16(std::span<const std::uint8_t> bytes)
{
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    }
    return text;
}

bool KnownTextCode(int code)
{
    // What typed text can give: invalid character, deep nesting (stack full),
    // refused call, syntax error.
    return code == 0 || code == 5 || code == 8 || code == 13 || code == 16;
}

// The whole parser also builds and simplifies the value, which can be too
// large to compute.
bool KnownParseCode(int code)
{
    return KnownTextCode(code) || code == AlgebraParser::ErrorResultTooLarge;
}

void Check(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

void Recognise(std::span<const std::uint8_t> bytes)
{
    static const AlgebraGrammarTables tables;
    NoActions actions;
    auto outcome = RunAlgebraGrammar(Utf16(bytes), tables, actions);
    Check(KnownTextCode(outcome.code));
    Check((outcome.code == 0) == outcome.message.empty());
    Check(outcome.message.size() <= SSException::MaxMessageLength);
    Check(outcome.code != 0 || outcome.value.has_value());
}

// ASCII as it is; a byte from 0x80 up starts a three-byte UTF-16 unit.
std::u16string Text(std::span<const std::uint8_t> bytes)
{
    std::u16string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] < 0x80) {
            text.push_back(static_cast<char16_t>(bytes[i]));
        } else if (i + 2 < bytes.size()) {
            text.push_back(static_cast<char16_t>(bytes[i + 1] | bytes[i + 2] << 8));
            i += 2;
        }
    }
    return text;
}

void ParseFully(std::span<const std::uint8_t> bytes, bool allowUndefinedFunctions, bool simplify)
{
    AlgebraParser parser(allowUndefinedFunctions);
    SymExpression value = parser.Parse(Text(bytes), simplify);
    const int code = parser.GetLastErrorCode();
    Check(KnownParseCode(code));
    Check((code == 0) == parser.GetLastErrorMessage().empty());
    Check(!value.IsEmpty());
    if (code != 0) {
        Check(value.GetKind() == SymExpressionKind::Scalar);
        auto* error = dynamic_cast<const RVError*>(value.AsSymScalar().GetNode());
        Check(error != nullptr && error->GetCode() == code);
        return;
    }
    (void)value.ToText(kDefaultTextOptions);
}

std::vector<std::uint8_t> Patched(std::span<const unsigned char> block, std::span<const std::uint8_t> patches)
{
    std::vector<std::uint8_t> copy(block.begin(), block.end());
    for (std::size_t i = 0; i + 2 < patches.size(); i += 3) {
        std::size_t at = (patches[i] | patches[i + 1] << 8) % copy.size();
        copy[at] ^= patches[i + 2];
    }
    return copy;
}

void ParseWithTables(const std::vector<std::uint8_t>& lexBlock, const std::vector<std::uint8_t>& parseBlock)
{
    static const char16_t* const kTexts[] = {u"x+1", u"-f'(x, y)^2 = 3", u"{a < b < c, not d = 1}", u"(1, .5e3)"};
    try {
        SSLexTable lexTable(lexBlock, "fuzz");
        SSYaccTable parseTable(parseBlock, "fuzz");
        for (const char16_t* text : kTexts) {
            try {
                SSLexStringConsumer consumer(text);
                AlgebraParserLexClass lex(&consumer, &lexTable);
                NoActions actions;
                AlgebraGrammarParser<NoActions> parser(&lex, &parseTable, actions);
                parser.parse();
            } catch (const SSException&) {
            }
        }
    } catch (const SSException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    std::span<const std::uint8_t> rest(data + 1, size - 1);
    std::span<const unsigned char> lex = AlgebraParserLexTableBlock();
    std::span<const unsigned char> parse = AlgebraParserParseTableBlock();
    switch (data[0] & 7) {
        case 0:
        case 1: Recognise(rest); break;
        case 2: ParseWithTables({lex.begin(), lex.end()}, Patched(parse, rest)); break;
        case 3: ParseWithTables(Patched(lex, rest), {parse.begin(), parse.end()}); break;
        default: ParseFully(rest, (data[0] & 2) == 0, (data[0] & 1) != 0); break;
    }
    return 0;
}

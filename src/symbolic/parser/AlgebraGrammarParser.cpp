/*
 * Wraps the two generated table blocks as the lexer and parser tables, and raises errors for
 * productions that are recognised only to be refused. AlgebraGrammarParser::reduce runs the
 * refusal before the action layer, so a refused production never reaches Reduce.
 */
#include "symbolic/parser/AlgebraGrammarParser.h"

#include <string>

#include "symbolic/core/WideString.h"

namespace {

std::span<const std::uint8_t> Bytes(std::span<const unsigned char> block)
{
    return {block.data(), block.size()};
}

}  // namespace

AlgebraGrammarTables::AlgebraGrammarTables()
    : lex_(Bytes(AlgebraParserLexTableBlock()), AlgebraParserTableName),
      parse_(Bytes(AlgebraParserParseTableBlock()), AlgebraParserTableName)
{
}

void AlgebraRefuseProduction(AlgebraProduction production, std::u16string_view name)
{
    switch (production) {
        // (a,b,c) builds no value; it is refused rather than read as c.
        case AlgebraProduction::TupleTriple: SSThrow(SSErrorYaccNoValidToken);
        // f() names what is wrong rather than the parse tables.
        case AlgebraProduction::CallEmpty:
        case AlgebraProduction::PrimedCallEmpty: {
            // Exception messages are UTF-8 while the name is UTF-16. A primed call starts with a
            // nonterminal, whose text is empty, so it gets the wording without a name.
            const std::string function = wide_string_detail::ToUtf8(name);
            throw SSException(SSErrorYaccInvalidTable,
                              function.empty()
                                  ? "AlgebraParser0002e: Wrong number of arguments: a call needs at least one"
                                  : "AlgebraParser0002e: Wrong number of arguments: " + function + "() has none");
        }
        default: return;
    }
}

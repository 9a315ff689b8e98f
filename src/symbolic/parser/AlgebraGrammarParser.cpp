#include "symbolic/parser/AlgebraGrammarParser.h"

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

void AlgebraRefuseProduction(AlgebraProduction production)
{
    switch (production) {
        // (a,b,c) builds no value; it is refused rather than read as c.
        case AlgebraProduction::TupleTriple: SSThrow(SSErrorYaccNoValidToken);
        case AlgebraProduction::CallEmpty:
        case AlgebraProduction::PrimedCallEmpty: SSThrow(SSErrorYaccInvalidTable);
        default: return;
    }
}

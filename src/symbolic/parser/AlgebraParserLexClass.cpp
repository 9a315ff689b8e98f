/*
 * Looks a token's name up in the grammar first, then falls back to SSLex.
 */
#include "symbolic/parser/AlgebraParserLexClass.h"

#include "symbolic/parser/AlgebraGrammar.h"

std::string AlgebraParserLexClass::tokenName(std::uint32_t token) const
{
    const char* name = AlgebraParserTokenName(token);
    return name ? std::string(name) : SSLex::tokenName(token);
}

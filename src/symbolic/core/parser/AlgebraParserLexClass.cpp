/*
 * Names a token by AlgebraParserTokenName and, when that gives null, by the base lexer.
 */
#include "symbolic/core/parser/AlgebraParserLexClass.h"

#include "symbolic/core/parser/AlgebraGrammar.h"

std::string AlgebraParserLexClass::tokenName(std::uint32_t token) const
{
    const char* name = AlgebraParserTokenName(token);
    return name ? std::string(name) : SSLex::tokenName(token);
}

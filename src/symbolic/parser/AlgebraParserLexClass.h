// The scanner of the linear expression syntax: the runtime's SSLex with the
// grammar's token names.
#pragma once

#include <string>

#include "symbolic/parser/SSLex.h"

class AlgebraParserLexClass : public SSLex {
public:
    using SSLex::SSLex;

    // "+", "inequality_tok", "eof", ...; "SSLexTokenNotFound" for any other number.
    std::string tokenName(std::uint32_t token) const override;
};

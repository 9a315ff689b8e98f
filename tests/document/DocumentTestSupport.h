// Helpers of the document's tests: values from text and their linear text.
#pragma once

#include <string>

#include "document/vxValue.h"
#include "symbolic/parser/AlgebraParser.h"

inline std::u16string U(const char* text)
{
    std::u16string out;
    for (const char* p = text; *p != 0; ++p)
        out.push_back(static_cast<char16_t>(*p));
    return out;
}

inline std::string Narrow(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

// A parsed expression (not simplified beyond what the parser builds).
inline SymExpression Parse(const char* text)
{
    AlgebraParser parser(true);
    return parser.Parse(U(text), false);
}

inline std::string Text(const SymExpression& e) { return Narrow(e.ToText(15)); }
inline std::string Text(const vxValue& v, int form) { return Text(v.GetExpression(form)); }

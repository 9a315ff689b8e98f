// Names in generated program text come from figure files, which are outside
// input: every identifier a generator writes passes this one check, which
// keeps a legal, unreserved name and renames any other.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

enum class IdentifierFamily {
    C,
    Cpp,
    CSharp,
    Java,
    JavaScript,
    ActionScript,
    VisualBasic,
    Lua,
    Maple,
    MuPAD,
    Derive,
    Maxima,
    Nspire,
    Mathematica,
};

struct IdentifierRules {
    // Reserved words, and names the generated text itself relies on.
    std::unordered_set<std::u16string> reserved;
    // Whether a name may begin with "_" (Visual Basic: not).
    bool leadingUnderscore = true;
    // Whether case is ignored when a name is compared with a reserved word.
    bool caseInsensitive = false;
    // Whether "_" may occur at all (Mathematica: not, it makes a pattern).
    bool underscore = true;
    // The renamed form: the prefix, and the character that begins the hex
    // code of each character outside letters and digits.
    std::u16string renamedPrefix = u"pl_";
    char16_t escape = u'_';
};

const IdentifierRules& IdentifierRulesFor(IdentifierFamily family);

// The name when it is a legal identifier of ASCII letters, digits and "_"
// (not starting with a digit), no reserved word, not of the renamed form and
// not of the helper functions' form ("F__f" first);
// otherwise "pl_" followed by the name with every character outside letters
// and digits written as "_" and four hex digits, so that different names
// stay different (Mathematica: "pl$" and "$").
std::u16string LegalIdentifier(std::u16string_view name, const IdentifierRules& rules);

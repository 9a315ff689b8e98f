/*
 * Decides whether a name can stand in generated text as it is, and encodes it when it cannot. Each
 * language family has a rule set made from a word list macro and three flags; IdentifierRulesFor
 * builds these sets once and hands out references, and LegalIdentifier tests a name against one of
 * them. The set lookup is exact, so families that ignore case depend on the words and the
 * looked-up name being folded by the same function. The rule sets are the only shared state and
 * are constant, so calls can come in any order.
 */
#include "codegen/Identifiers.h"

#include <initializer_list>

namespace {

// Used to recognize the renamed form in incoming names, while the prefix that gets written comes
// from the rule set. The two must stay equal for families that allow "_". For the "pl$" prefix no
// such test is needed, since "$" already fails the character test.
constexpr std::u16string_view kRenamedPrefix = u"pl_";

// Compares ASCII ranges and ignores the locale, so an accented letter such as U+00E9 does not
// count as a letter and is later written as its hex code.
bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Folds A to Z and leaves every other character alone. That is enough here, because a name with
// characters outside ASCII is refused before its folded form matters.
std::u16string Lower(std::u16string_view s)
{
    std::u16string r(s);
    for (char16_t& c : r)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return r;
}

// The flags are positional at the call sites: leading underscore allowed, case ignored, underscore
// allowed at all. Words that occur twice, within one list or across two joined lists, collapse
// into one set entry.
IdentifierRules Make(std::initializer_list<const char16_t*> words, bool leadingUnderscore = true,
                     bool caseInsensitive = false, bool underscore = true)
{
    IdentifierRules rules;
    rules.underscore = underscore;
    // Where "_" is banned, the usual prefix and escape would themselves make an illegal name, so
    // both change to a form with "$".
    if (!underscore) {
        rules.renamedPrefix = u"pl$";
        rules.escape = u'$';
    }
    // Words are stored folded when case is ignored, because LegalIdentifier folds the name before
    // its lookup. "Dim" is stored as "dim" and so matches "DIM" and "dim"; stored as written, it
    // would match neither.
    for (const char16_t* w : words)
        rules.reserved.insert(caseInsensitive ? Lower(w) : std::u16string(w));
    rules.leadingUnderscore = leadingUnderscore;
    rules.caseInsensitive = caseInsensitive;
    return rules;
}

// C keywords and the library names the generated C text calls.
#define PL_C_WORDS                                                                                             \
    u"auto", u"break", u"case", u"char", u"const", u"continue", u"default", u"do", u"double", u"else", u"enum", \
        u"extern", u"float", u"for", u"goto", u"if", u"inline", u"int", u"long", u"register", u"restrict",       \
        u"return", u"short", u"signed", u"sizeof", u"static", u"struct", u"switch", u"typedef", u"union",        \
        u"unsigned", u"void", u"volatile", u"while", u"_Bool", u"_Complex", u"_Imaginary", u"bool", u"true",     \
        u"false", u"main", u"sin", u"cos", u"tan", u"asin", u"acos", u"atan", u"atan2", u"sinh", u"cosh",        \
        u"tanh", u"exp", u"log", u"log10", u"sqrt", u"pow", u"fabs", u"abs", u"floor", u"ceil", u"NULL"

// Holds the additions to the C words and is joined to them with a comma inside one initializer
// list. A list macro must therefore not end with a comma of its own.
#define PL_CPP_WORDS                                                                                        \
    u"alignas", u"alignof", u"and", u"and_eq", u"asm", u"bitand", u"bitor", u"catch", u"char8_t",           \
        u"char16_t", u"char32_t", u"class", u"co_await", u"co_return", u"co_yield", u"compl", u"concept",    \
        u"const_cast", u"consteval", u"constexpr", u"constinit", u"decltype", u"delete", u"dynamic_cast",    \
        u"explicit", u"export", u"friend", u"mutable", u"namespace", u"new", u"noexcept", u"not", u"not_eq", \
        u"nullptr", u"operator", u"or", u"or_eq", u"private", u"protected", u"public", u"reinterpret_cast",  \
        u"requires", u"static_assert", u"static_cast", u"template", u"this", u"thread_local", u"throw",      \
        u"try", u"typeid", u"typename", u"using", u"virtual", u"wchar_t", u"xor", u"xor_eq", u"std"

// Goes beyond the strict keywords: "var", "dynamic", "async" and "await" have a meaning in certain
// contexts, and a variable called "Math" or "System" would hide the library name. Case counts, so
// "math" is kept.
#define PL_CSHARP_WORDS                                                                                       \
    u"abstract", u"as", u"base", u"bool", u"break", u"byte", u"case", u"catch", u"char", u"checked",          \
        u"class", u"const", u"continue", u"decimal", u"default", u"delegate", u"do", u"double", u"else",      \
        u"enum", u"event", u"explicit", u"extern", u"false", u"finally", u"fixed", u"float", u"for",          \
        u"foreach", u"goto", u"if", u"implicit", u"in", u"int", u"interface", u"internal", u"is", u"lock",    \
        u"long", u"namespace", u"new", u"null", u"object", u"operator", u"out", u"override", u"params",       \
        u"private", u"protected", u"public", u"readonly", u"ref", u"return", u"sbyte", u"sealed", u"short",   \
        u"sizeof", u"stackalloc", u"static", u"string", u"struct", u"switch", u"this", u"throw", u"true",     \
        u"try", u"typeof", u"uint", u"ulong", u"unchecked", u"unsafe", u"ushort", u"using", u"virtual",       \
        u"void", u"volatile", u"while", u"Math", u"System", u"var", u"dynamic", u"async", u"await"

// "Math" and "safePow" are here because the Java generator writes calls to them; a parameter of
// the same name would get in the way of those calls.
#define PL_JAVA_WORDS                                                                                          \
    u"abstract", u"assert", u"boolean", u"break", u"byte", u"case", u"catch", u"char", u"class", u"const",     \
        u"continue", u"default", u"do", u"double", u"else", u"enum", u"extends", u"final", u"finally",         \
        u"float", u"for", u"goto", u"if", u"implements", u"import", u"instanceof", u"int", u"interface",       \
        u"long", u"native", u"new", u"package", u"private", u"protected", u"public", u"return", u"short",      \
        u"static", u"strictfp", u"super", u"switch", u"synchronized", u"this", u"throw", u"throws",            \
        u"transient", u"try", u"void", u"volatile", u"while", u"true", u"false", u"null", u"var", u"record",   \
        u"yield", u"sealed", u"permits", u"Math", u"String", u"Object", u"System", u"safePow"

// JavaScript runs in a browser: besides the reserved words, the globals a
// generated name must never rebind or shadow.
#define PL_JAVASCRIPT_WORDS                                                                                  \
    u"break", u"case", u"catch", u"class", u"const", u"continue", u"debugger", u"default", u"delete", u"do", \
        u"else", u"enum", u"export", u"extends", u"false", u"finally", u"for", u"function", u"if",           \
        u"import", u"in", u"instanceof", u"new", u"null", u"return", u"super", u"switch", u"this", u"throw", \
        u"true", u"try", u"typeof", u"var", u"void", u"while", u"with", u"yield", u"let", u"static",         \
        u"implements", u"interface", u"package", u"private", u"protected", u"public", u"await", u"async",    \
        u"arguments", u"eval", u"undefined", u"NaN", u"Infinity", u"Math", u"window", u"document", u"self",  \
        u"globalThis", u"top", u"parent", u"frames", u"location", u"navigator", u"Function", u"Object",      \
        u"Array", u"String", u"Number", u"Boolean", u"Symbol", u"Reflect", u"Proxy", u"JSON", u"Promise",    \
        u"setTimeout", u"setInterval", u"fetch", u"XMLHttpRequest", u"alert", u"constructor", u"prototype",  \
        u"__proto__", u"abstract", u"boolean", u"byte", u"char", u"double", u"final", u"float", u"goto",     \
        u"int", u"long", u"native", u"short", u"synchronized", u"throws", u"transient", u"volatile",         \
        u"atan2", u"pow", u"abs", u"safePow", u"recalcGeometry"

// Used together with the JavaScript words. Some entries, such as "int" and "Number", are in both
// lists, which the set absorbs. "Number" and "Array" also appear in the generated text as type
// names.
#define PL_ACTIONSCRIPT_WORDS                                                                                  \
    u"as", u"dynamic", u"each", u"final", u"get", u"include", u"internal", u"is", u"namespace", u"native",     \
        u"override", u"set", u"use", u"intrinsic", u"Number", u"int", u"uint", u"void", u"Array", u"Boolean",  \
        u"trace"

// Covers words of both Visual Basic and VBA. Because case is ignored, "Abs" and "abs" end up as
// one entry, and "Iif" also reserves the spelling "IIf" that the generator writes in one place.
#define PL_VB_WORDS                                                                                            \
    u"AddHandler", u"AddressOf", u"Alias", u"And", u"AndAlso", u"As", u"Boolean", u"ByRef", u"Byte", u"ByVal", \
        u"Call", u"Case", u"Catch", u"CBool", u"CByte", u"CChar", u"CDate", u"CDbl", u"CDec", u"Char",         \
        u"CInt", u"Class", u"CLng", u"CObj", u"Const", u"Continue", u"CSByte", u"CShort", u"CSng", u"CStr",    \
        u"CType", u"CUInt", u"CULng", u"CUShort", u"Date", u"Decimal", u"Declare", u"Default", u"Delegate",    \
        u"Dim", u"DirectCast", u"Do", u"Double", u"Each", u"Else", u"ElseIf", u"End", u"EndIf", u"Enum",       \
        u"Erase", u"Error", u"Event", u"Exit", u"False", u"Finally", u"For", u"Friend", u"Function", u"Get",   \
        u"GetType", u"Global", u"GoSub", u"GoTo", u"Handles", u"If", u"Implements", u"Imports", u"In",         \
        u"Inherits", u"Integer", u"Interface", u"Is", u"IsNot", u"Let", u"Lib", u"Like", u"Long", u"Loop",     \
        u"Me", u"Mod", u"Module", u"MustInherit", u"MustOverride", u"MyBase", u"MyClass", u"Namespace",        \
        u"Narrowing", u"New", u"Next", u"Not", u"Nothing", u"NotInheritable", u"NotOverridable", u"Object",    \
        u"Of", u"On", u"Operator", u"Option", u"Optional", u"Or", u"OrElse", u"Overloads", u"Overridable",     \
        u"Overrides", u"ParamArray", u"Partial", u"Private", u"Property", u"Protected", u"Public",             \
        u"RaiseEvent", u"ReadOnly", u"ReDim", u"REM", u"RemoveHandler", u"Resume", u"Return", u"SByte",        \
        u"Select", u"Set", u"Shadows", u"Shared", u"Short", u"Single", u"Static", u"Step", u"Stop", u"String", \
        u"Structure", u"Sub", u"SyncLock", u"Then", u"Throw", u"To", u"True", u"Try", u"TryCast", u"TypeOf",   \
        u"UInteger", u"ULong", u"UShort", u"Using", u"Variant", u"Wend", u"When", u"While", u"Widening",       \
        u"With", u"WithEvents", u"WriteOnly", u"Xor", u"Math", u"Iif", u"Abs", u"Sgn", u"Atn", u"Sqr", u"Exp", \
        u"Log", u"Sin", u"Cos", u"Tan", u"Int", u"Fix", u"atan2", u"pow", u"abs"

// Besides the keywords, this reserves library tables and functions. A local named "math" would
// hide the table, and math.pi would then index a number. "atan2", "pow" and "abs" are the bare
// names the Lua generator writes when it does not use the math table.
#define PL_LUA_WORDS                                                                                         \
    u"and", u"break", u"do", u"else", u"elseif", u"end", u"false", u"for", u"function", u"goto", u"if",      \
        u"in", u"local", u"nil", u"not", u"or", u"repeat", u"return", u"then", u"true", u"until", u"while",  \
        u"math", u"string", u"table", u"os", u"io", u"debug", u"package", u"require", u"load", u"loadstring", \
        u"dofile", u"loadfile", u"setfenv", u"getfenv", u"setmetatable", u"getmetatable", u"rawset",          \
        u"rawget", u"print", u"_G", u"_ENV", u"atan2", u"pow", u"abs", u"recalcGeometry"

// The algebra systems: keywords, and the names their frames and the nodes'
// texts use. Names with a leading "_" belong to the systems themselves
// (Maple's and MuPAD's globals, TI-Nspire's units, Derive's); Maxima's
// grammar takes them as plain names.
#define PL_MAPLE_WORDS                                                                                          \
    u"and", u"assuming", u"break", u"by", u"catch", u"description", u"do", u"done", u"elif", u"else", u"end",    \
        u"error", u"export", u"fi", u"finally", u"for", u"from", u"global", u"if", u"implies", u"in", u"intersect", \
        u"local", u"minus", u"mod", u"module", u"next", u"not", u"od", u"option", u"options", u"or", u"proc",     \
        u"quit", u"read", u"return", u"save", u"stop", u"subset", u"then", u"to", u"try", u"union", u"use",       \
        u"uses", u"while", u"xor", u"Pi", u"I", u"gamma", u"true", u"false", u"FAIL", u"infinity", u"piecewise",  \
        u"arctan", u"int", u"sum", u"signum", u"D", u"O"

// Case counts for this family, so "otherwise" and "Otherwise" are separate entries, and "PI" is
// reserved while "pi" is kept.
#define PL_MUPAD_WORDS                                                                                           \
    u"and", u"begin", u"break", u"case", u"do", u"downto", u"elif", u"else", u"end", u"end_case", u"end_for",    \
        u"end_if", u"end_proc", u"end_repeat", u"end_while", u"for", u"from", u"if", u"in", u"local", u"name",   \
        u"next", u"not", u"of", u"option", u"or", u"otherwise", u"Otherwise", u"proc", u"repeat", u"step",       \
        u"then", u"to", u"until", u"while", u"xor", u"PI", u"E", u"I", u"TRUE", u"FALSE", u"UNKNOWN", u"NIL",     \
        u"FAIL", u"infinity", u"piecewise", u"arctan", u"int", u"sum", u"sign", u"D"

// Case is ignored for this family, so "pi" and "PI" become one entry, and "e" and "i" also reserve
// "E" and "I". A point named E is therefore written as "pl_E".
#define PL_DERIVE_WORDS                                                                                        \
    u"IF", u"Func", u"Prog", u"RETURN", u"LOOP", u"EXIT", u"pi", u"PI", u"e", u"i", u"inf", u"true", u"false", \
        u"and", u"or", u"not", u"int", u"sum", u"arctan", u"sign", u"ln"

// Compared with case, so "if" is renamed while "If" is kept.
#define PL_MAXIMA_WORDS                                                                                          \
    u"if", u"then", u"else", u"elseif", u"and", u"or", u"not", u"do", u"for", u"from", u"step", u"thru", u"while", \
        u"unless", u"in", u"next", u"block", u"return", u"go", u"true", u"false", u"proc", u"integrate", u"sum",  \
        u"atan2", u"inf", u"minf", u"und", u"ind", u"float", u"print"

// Compared without case: "EndFunc" is stored as "endfunc", and a name such as "ENDFUNC" is renamed
// too.
#define PL_NSPIRE_WORDS                                                                                            \
    u"define", u"Func", u"EndFunc", u"Prgm", u"EndPrgm", u"Local", u"Return", u"If", u"Then", u"Else", u"ElseIf", \
        u"EndIf", u"For", u"EndFor", u"While", u"EndWhile", u"Loop", u"EndLoop", u"Try", u"EndTry", u"and", u"or", \
        u"xor", u"not", u"when", u"pi", u"true", u"false", u"undef", u"int", u"sum", u"sign", u"function"

// The single capitals are built-in symbols, and such letters are likely names for points: "C"
// becomes "pl$C", while "c" is kept because case counts.
#define PL_MATHEMATICA_WORDS                                                                                       \
    u"Module", u"DynamicModule", u"Dynamic", u"Panel", u"If", u"Piecewise", u"Integrate", u"Sum", u"ArcTan",     \
        u"Sign", u"Pi", u"E", u"I", u"True", u"False", u"Infinity", u"Indeterminate", u"List", u"Set", u"Subscript", \
        u"C", u"D", u"N", u"O"

}  // namespace

// All fourteen sets are built on the first call, whichever family is asked for, and C++ makes that
// initialization thread-safe. The references stay valid until the static objects are destroyed, so
// a caller can keep one without copying the set.
const IdentifierRules& IdentifierRulesFor(IdentifierFamily family)
{
    static const IdentifierRules c = Make({PL_C_WORDS});
    static const IdentifierRules cpp = Make({PL_C_WORDS, PL_CPP_WORDS});
    static const IdentifierRules csharp = Make({PL_CSHARP_WORDS});
    static const IdentifierRules java = Make({PL_JAVA_WORDS});
    static const IdentifierRules javascript = Make({PL_JAVASCRIPT_WORDS});
    static const IdentifierRules actionscript = Make({PL_JAVASCRIPT_WORDS, PL_ACTIONSCRIPT_WORDS});
    // The flags mean that no leading "_" is allowed and that case is ignored.
    static const IdentifierRules vb = Make({PL_VB_WORDS}, false, true);
    static const IdentifierRules lua = Make({PL_LUA_WORDS});
    static const IdentifierRules maple = Make({PL_MAPLE_WORDS}, false);
    static const IdentifierRules mupad = Make({PL_MUPAD_WORDS}, false);
    static const IdentifierRules derive = Make({PL_DERIVE_WORDS}, false, true);
    static const IdentifierRules maxima = Make({PL_MAXIMA_WORDS});
    static const IdentifierRules nspire = Make({PL_NSPIRE_WORDS}, false, true);
    // The first flag has no effect here: with the last one false, the character test refuses "_"
    // in any position.
    static const IdentifierRules mathematica = Make({PL_MATHEMATICA_WORDS}, true, false, false);
    switch (family) {
    case IdentifierFamily::C:
        return c;
    case IdentifierFamily::Cpp:
        return cpp;
    case IdentifierFamily::CSharp:
        return csharp;
    case IdentifierFamily::Java:
        return java;
    case IdentifierFamily::JavaScript:
        return javascript;
    case IdentifierFamily::ActionScript:
        return actionscript;
    case IdentifierFamily::VisualBasic:
        return vb;
    case IdentifierFamily::Lua:
        return lua;
    case IdentifierFamily::Maple:
        return maple;
    case IdentifierFamily::MuPAD:
        return mupad;
    case IdentifierFamily::Derive:
        return derive;
    case IdentifierFamily::Maxima:
        return maxima;
    case IdentifierFamily::Nspire:
        return nspire;
    case IdentifierFamily::Mathematica:
        return mathematica;
    }
    // Reached when family holds a value outside the enumerators; the C rules then apply.
    return c;
}

// A name should pass through here once. The result is not stable under a second call: "for" gives
// "pl_for", and "pl_for" passed in again gives "pl_pl_005Ffor".
std::u16string LegalIdentifier(std::u16string_view name, const IdentifierRules& rules)
{
    // The empty test guards the two reads of name[0]. An empty name is not legal and comes out as
    // the bare prefix; "3x" fails on its digit and becomes "pl_3x".
    bool legal = !name.empty() && !IsDigit(name[0]) && (rules.leadingUnderscore || name[0] != u'_');
    for (char16_t ch : name)
        legal = legal && (IsLetter(ch) || IsDigit(ch) || (ch == u'_' && rules.underscore));
    // The renamed form and the helper functions' names are ours alone.
    const std::u16string folded = rules.caseInsensitive ? Lower(name) : std::u16string(name);
    // If an incoming "pl_for" were kept, it would clash with the renamed form of "for". The prefix
    // is tested on the folded name because, without case, "PL_for" is the same identifier. On a
    // short name substr returns what there is, so "pl" is simply unequal and stays legal.
    if (legal && (folded.substr(0, kRenamedPrefix.size()) == kRenamedPrefix || name.substr(0, 4) == u"F__f"))
        legal = false;
    if (legal) {
        const std::u16string key = rules.caseInsensitive ? Lower(name) : std::u16string(name);
        legal = rules.reserved.count(key) == 0;
    }
    // The caller's spelling is returned, not the folded key, so "Radius" keeps its capital even
    // where case is ignored.
    if (legal)
        return std::u16string(name);
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string s(rules.renamedPrefix);
    // "a b" becomes "pl_a_0020b". The escape character is itself neither letter nor digit, so "_"
    // in a name is written as "_005F". An escape after the prefix is thus followed by exactly four
    // hex digits, which keeps the encoding unambiguous.
    for (char16_t ch : name) {
        if (IsLetter(ch) || IsDigit(ch)) {
            s += ch;
        } else {
            s += rules.escape;
            // Writes the highest four bits first: U+00E9 gives the digits 0, 0, E, 9. A character
            // stored as a surrogate pair is two units and gives two groups, so U+1D11E becomes
            // "_D834_DD1E".
            for (int shift = 12; shift >= 0; shift -= 4)
                s += kHex[(ch >> shift) & 0xF];
        }
    }
    return s;
}

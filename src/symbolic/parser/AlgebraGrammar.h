// Numbers of the linear expression syntax: its tokens and productions, and
// the two table blocks generated from AlgebraParser.grammar at build time.
// The generated source checks with static_assert that these numbers are the
// grammar file's, so the two cannot drift apart.
#pragma once

#include <cstdint>
#include <span>

enum class AlgebraToken : std::uint32_t {
    StartMarker = 0xFFFFFFFF,  // matched and ignored before the first character
    Blank = 51,
    Plus = 52,
    Minus = 53,
    Times = 54,
    Divide = 55,
    Caret = 56,
    Equals = 57,
    Inequality = 58,
    Comma = 59,
    LeftParen = 60,
    RightParen = 61,
    LeftBracket = 62,
    RightBracket = 63,
    ListOpen = 64,
    ListClose = 65,
    Semicolon = 66,
    Prime = 67,
    TIInverse = 68,
    Sqrt = 69,
    Exp = 70,
    Diff = 71,
    Identifier = 72,
    And = 73,
    Or = 74,
    Not = 75,
    Real = 76,
    Integer = 77,
    EndOfInput = 0xFFFFFFFF,
    ErrorToken = 0xFFFFFFFE,
};

enum class AlgebraProduction : std::uint32_t {
    Accept = 0,                       // start -> input $end
    InputForm = 1,                    // input -> form
    FormExpr = 2,                     // form -> expr
    FormLogic = 3,                    // form -> logic
    FormTuple = 4,                    // form -> tuple
    TuplePair = 5,                    // tuple -> "(" expr "," expr ")"
    TupleTriple = 6,                  // tuple -> "(" expr "," expr "," expr ")"
    LogicDisjunction = 7,             // logic -> disjunction
    DisjunctionConjunction = 8,       // disjunction -> conjunction
    DisjunctionOr = 9,                // disjunction -> disjunction or conjunction
    ConjunctionNegation = 10,         // conjunction -> negation
    ConjunctionAnd = 11,              // conjunction -> conjunction and negation
    NegationRelation = 12,            // negation -> relation
    NegationNot = 13,                 // negation -> not relation
    RelationEqual = 14,               // relation -> expr "=" expr
    RelationInequality = 15,          // relation -> expr inequality_tok expr
    ConjunctionDoubleInequality = 16, // conjunction -> expr ineq expr ineq expr
    RelationParenthesised = 17,       // relation -> "(" logic ")"
    ExprSum = 18,                     // expr -> sum
    SumTerm = 19,                     // sum -> term
    SumPlus = 20,                     // sum -> sum "+" term
    SumMinus = 21,                    // sum -> sum "-" term
    TermSigned = 22,                  // term -> signed
    TermTimes = 23,                   // term -> term "*" signed
    TermDivide = 24,                  // term -> term "/" signed
    SignedPower = 25,                 // signed -> power
    SignedPlus = 26,                  // signed -> "+" signed
    SignedMinus = 27,                 // signed -> "-" signed
    PowerPostfix = 28,                // power -> postfix
    PowerRaise = 29,                  // power -> postfix "^" power
    PostfixPrimary = 30,              // postfix -> primary
    CallEmpty = 31,                   // postfix -> ident_tok "(" ")"
    Call = 32,                        // postfix -> ident_tok "(" args ")"
    PrimedCallEmpty = 33,             // postfix -> primed "(" ")"
    PrimedCall = 34,                  // postfix -> primed "(" args ")"
    SqrtCall = 35,                    // postfix -> sqrt "(" expr ")"
    InverseCall = 36,                 // postfix -> ident_tok TI_inverse "(" args ")"
    DiffCall = 37,                    // postfix -> diff "(" args ")"
    Subscripted = 38,                 // postfix -> ident_tok "[" primary "]"
    PrimaryIdentifier = 39,           // primary -> ident_tok
    PrimedAgain = 40,                 // primed -> primed prime
    PrimedIdentifier = 41,            // primed -> ident_tok prime
    PrimaryReal = 42,                 // primary -> number_tok
    PrimaryInteger = 43,              // primary -> integer_tok
    PrimaryParenthesised = 44,        // primary -> "(" expr ")"
    PrimaryE = 45,                    // primary -> exp
    ListEmpty = 46,                   // expr -> list_open list_close
    List = 47,                        // expr -> list_open args list_close
    ArgsExpr = 48,                    // args -> expr
    ArgsAppendExpr = 49,              // args -> args "," expr
    ArgsLogic = 50,                   // args -> logic
    ArgsAppendLogic = 51,             // args -> args "," logic
};

inline constexpr std::uint32_t AlgebraProductionCount = 52;
// Both table blocks go by this name in error messages.
inline constexpr char AlgebraParserTableName[] = "parser";

// The generated blocks (AlgebraParserTables.cpp in the build tree).
std::span<const unsigned char> AlgebraParserLexTableBlock();
std::span<const unsigned char> AlgebraParserParseTableBlock();
// The text tokenName gives for a token, or nullptr for a token without one.
const char* AlgebraParserTokenName(std::uint32_t token);

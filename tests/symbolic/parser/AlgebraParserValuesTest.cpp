// Leaf values of the expression syntax: identifiers, numbers, subscripts,
// inequality kinds and built-in function names.
#include "symbolic/parser/AlgebraParserValues.h"

#include <gtest/gtest.h>

#include <string>

#include "symbolic/core/SCName.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/RVVariable.h"

namespace {

// The name of a variable node, as name and subscript ("" when none).
std::pair<std::u16string, std::u16string> NameParts(const SymScalar& value)
{
    auto* variable = dynamic_cast<RVVariable*>(value.GetNode());
    EXPECT_NE(variable, nullptr);
    if (!variable) {
        return {};
    }
    std::u16string name, subscript;
    if (!variable->Name().Get().SplitSubscript(name, subscript)) {
        name = variable->Name().GetText();
    }
    return {name, subscript};
}

TEST(AlgebraParserValuesTest, UnderscoreWrittenSubscriptIsTheSubscriptedVariable)
{
    SymScalar typed = AlgebraIdentifierValue(u"x_1");
    EXPECT_EQ(NameParts(typed), (std::pair<std::u16string, std::u16string>{u"x", u"1"}));
    // x[1] is the same variable, and its own text reads back as itself.
    SymScalar bracketed = AlgebraSubscriptedValue(u"x", u"1");
    EXPECT_TRUE(typed.Equals(bracketed));
    EXPECT_EQ(bracketed.ToLinearText(), u"x_1");
    EXPECT_TRUE(AlgebraIdentifierValue(bracketed.ToLinearText()).Equals(bracketed));
    // Without a name or a subscript the underscore is part of a plain name.
    EXPECT_EQ(NameParts(AlgebraIdentifierValue(u"_1")).first, u"_1");
    EXPECT_EQ(NameParts(AlgebraIdentifierValue(u"x_")).first, u"x_");
}

TEST(AlgebraParserValuesTest, PiSpellingsAndOtherIdentifiers)
{
    for (const char16_t* text : {u"pi", u"Pi", u"\u03C0"}) {
        EXPECT_EQ(AlgebraIdentifierValue(text).GetTypeId(), NodeType::Pi) << wide_string_detail::ToUtf8(text);
    }
    SymScalar upper = AlgebraIdentifierValue(u"PI");
    EXPECT_EQ(upper.GetTypeId(), NodeType::Variable);
    EXPECT_EQ(NameParts(upper).first, u"PI");
}

TEST(AlgebraParserValuesTest, NumbersAreExactOrFloatingByTheirSpelling)
{
    SymScalar zero = AlgebraRealValue(u"0");
    EXPECT_EQ(zero.GetTypeId(), NodeType::Integer);
    EXPECT_TRUE(zero.IsZero());
    struct Case {
        const char16_t* text;
        double value;
    };
    for (const Case& c : {Case{u"0.5", 0.5}, Case{u".5", 0.5}, Case{u"1.", 1.0}, Case{u"1e3", 1000.0},
                          Case{u"2.5E-3", 0.0025}, Case{u"007", 7.0}, Case{u"00", 0.0}}) {
        SymScalar value = AlgebraRealValue(c.text);
        EXPECT_EQ(value.GetTypeId(), NodeType::Real) << wide_string_detail::ToUtf8(c.text);
        EXPECT_DOUBLE_EQ(value.GetValue().value, c.value) << wide_string_detail::ToUtf8(c.text);
    }
    SymScalar big = AlgebraIntegerValue(u"123456789012345678901234567890");
    EXPECT_EQ(big.GetTypeId(), NodeType::Integer);
    EXPECT_EQ(big.ToLinearText(), u"123456789012345678901234567890");
}

TEST(AlgebraParserValuesTest, InequalityKindsAndFunctionNames)
{
    EXPECT_EQ(AlgebraInequalityKind(u"<"), 0);
    EXPECT_EQ(AlgebraInequalityKind(u"<="), 1);
    EXPECT_EQ(AlgebraInequalityKind(u"\u2264"), 1);
    EXPECT_EQ(AlgebraInequalityKind(u">="), 2);
    EXPECT_EQ(AlgebraInequalityKind(u"\u2265"), 2);
    EXPECT_EQ(AlgebraInequalityKind(u">"), 3);
    EXPECT_EQ(AlgebraInequalityKind(u"="), -1);

    EXPECT_EQ(AlgebraFunctionNumber(u"abs"), AlgebraFunction::Abs);
    EXPECT_EQ(AlgebraFunctionNumber(u"cos"), AlgebraFunction::Cos);
    EXPECT_EQ(AlgebraFunctionNumber(u"ln"), AlgebraFunction::Log);
    EXPECT_EQ(AlgebraFunctionNumber(u"log"), AlgebraFunction::Log);
    EXPECT_EQ(AlgebraFunctionNumber(u"tanh"), AlgebraFunction::Tanh);
    EXPECT_EQ(AlgebraFunctionNumber(u"sum"), AlgebraFunction::Sum);
    for (const char16_t* name : {u"", u"f", u"Sin", u"sinus", u"zeta"}) {
        EXPECT_EQ(AlgebraFunctionNumber(name), AlgebraFunction::None) << wide_string_detail::ToUtf8(name);
    }
}

}  // namespace

/*
 * Checks a value type for mathematical names that can be plain, subscripted, indexed or derivative
 * names, reached through a common base class. Names are built from text or from a given node, then
 * rendered in the notation of several algebra systems, compared, renamed and copied. The binary
 * form is written to an in-memory stream and read back, including input with an unknown kind or
 * extreme nesting.
 */
#include "symbolic/core/SCName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Makes UTF-16 text printable in failure messages. ASCII passes through and other code units
// appear as decimal numbers, so alpha (0x03B1) becomes <945>, and a surrogate pair would show as
// two numbers.
std::string N(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) {
        out += c < 128 ? std::string(1, static_cast<char>(c)) : "<" + std::to_string(static_cast<int>(c)) + ">";
    }
    return out;
}

// Records the binary form as a list of fields, and plays it back.
struct FieldStream {
    std::vector<std::int32_t> ints;
    std::vector<std::u16string> strings;
    std::vector<char> order;  // 'i' or 's'
    std::size_t nextInt = 0;
    std::size_t nextString = 0;

    void WriteInt32(std::int32_t v) {
        ints.push_back(v);
        order.push_back('i');
    }
    void WriteString(std::u16string_view s) {
        strings.emplace_back(s);
        order.push_back('s');
    }
    // Reading past the end gives 0, and ReadString likewise an empty string, so a short stream
    // yields default fields instead of an access out of range.
    std::int32_t ReadInt32() { return nextInt < ints.size() ? ints[nextInt++] : 0; }
    std::u16string ReadString() { return nextString < strings.size() ? strings[nextString++] : std::u16string(); }
};

const char16_t Alpha = 0x03B1;

} // namespace

TEST(SCNameTest, BracketSubscriptRendersPerTarget) {
    const SCName x = SCName::ConstructText(u"x[1]");
    ASSERT_EQ(x->GetKind(), AbstractName::SubscriptKind);
    struct Case {
        std::u16string actual;
        const char* expected;
    };
    // Where both values of the flag are listed, true selects the system's own subscript notation
    // and false a flat name. Maple thus gets x[1] or x_1, and Mathematica Subscript[x,1] or x$$1.
    const Case cases[] = {
        {x.GetText(), "x[1]"},
        {x->ToSyntaxText(), "x_1"},
        {x->ToMapleText(true), "x[1]"},
        {x->ToMapleText(false), "x_1"},
        {x->ToMathematicaText(true), "Subscript[x,1]"},
        {x->ToMathematicaText(false), "x$$1"},
        {x->ToDeriveText(true), "x SUB 1"},
        {x->ToNspireText(false), "x__1"},
        {x->ToCText(), "x_1"},
        {x.ToMathMLText(), "<msub><mi>x</mi><mi>1</mi></msub>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(N(c.actual), c.expected);
    }
}

TEST(SCNameTest, OwnSyntaxOfASubscriptedNameReadsBackAsTheSameName) {
    const SCName x = SCName::ConstructSubscript(u"x", u"1");
    EXPECT_TRUE(SCName::ConstructText(x->ToSyntaxText()).Equals(x));
    EXPECT_TRUE(SCName::ConstructText(u"x_1").Equals(SCName::ConstructText(u"x[1]")));
    // The split falls at the first underscore; later ones belong to the subscript, so ab_c_d is ab
    // with subscript c_d.
    EXPECT_TRUE(SCName::ConstructText(u"ab_c_d").Equals(SCName::ConstructSubscript(u"ab", u"c_d")));
}

// Names as plain text shows them: subscripts in subscript characters, as
// the figure typesets them; what has no such form stays as it is.
TEST(SCNameTest, DisplayTextWritesSubscriptsAsTheFigureDoes) {
    struct Case {
        const char16_t* text;
        const char16_t* shown;
    };
    // A subscript is converted whole or not at all: in x[B2] the 2 has a subscript character but B
    // has none, so the name stays unchanged. An empty subscript, as in x_, is also left as
    // written.
    const Case cases[] = {
        {u"z[1]", u"z\u2081"},          {u"z_1", u"z\u2081"},
        {u"d_0", u"d\u2080"},           {u"\u03B8_0", u"\u03B8\u2080"},
        {u"x[12]", u"x\u2081\u2082"},  {u"a[n+1]", u"a\u2099\u208A\u2081"},
        {u"v_ij", u"v\u1D62\u2C7C"},   {u"x_F", u"x_F"},
        {u"x[B2]", u"x[B2]"},           {u"n", u"n"},
        {u"x_", u"x_"},                 {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(N(NameDisplayText(c.text)), N(c.shown)) << N(c.text);
    // A subscripted name's own text reads as it shows.
    EXPECT_EQ(N(NameDisplayText(SCName::ConstructSubscript(u"z", u"1").GetText())), N(u"z\u2081"));
}

TEST(SCNameTest, TextsThatDoNotSplitStayPlainNames) {
    // A split needs a non-empty name, a non-empty subscript and brackets in the right order. Each
    // text here fails one of these and must keep its exact spelling.
    for (const char16_t* text : {u"x[]", u"[1]", u"_1", u"x_", u"x", u"x]1["}) {
        const SCName n = SCName::ConstructText(text);
        EXPECT_EQ(n->GetKind(), AbstractName::StringKind) << N(text);
        EXPECT_EQ(n.GetText(), text);
    }
    std::u16string name;
    std::u16string sub;
    // Text after the closing bracket does not prevent the split and ends up in neither part.
    ASSERT_TRUE(SplitSubscriptText(u"x[12]tail", name, sub));
    EXPECT_EQ(N(name), "x");
    EXPECT_EQ(N(sub), "12");
}

TEST(SCNameTest, GreekNamesGoThroughEachSystemsConverter) {
    const SCName alpha = SCName::ConstructText(std::u16string(1, Alpha));
    EXPECT_EQ(N(alpha->ToMapleText(false)), "alpha");
    EXPECT_EQ(N(alpha->ToMaximaText(false)), "%alpha");
    EXPECT_EQ(N(alpha->ToMuPADText(false)), "`&alpha;`");
    EXPECT_EQ(N(alpha->ToMathematicaText(false)), N(std::u16string(1, Alpha)));
    const SCName alpha1 = SCName::ConstructSubscript(std::u16string(1, Alpha), u"1");
    // The flat subscripted form spells the letter out, although the same letter alone is written
    // as a quoted entity. Mathematica differs in the same way: alone the character is kept, with a
    // subscript it becomes alpha.
    EXPECT_EQ(N(alpha1->ToMuPADText(false)), "alpha_1");
    EXPECT_EQ(N(alpha1->ToMuPADText(true)), "`&alpha;`[1]");
    EXPECT_EQ(N(alpha1->ToMathematicaText(false)), "alpha$$1");
}

TEST(SCNameTest, ComparisonOrdersByKindThenFields) {
    const SCName b = SCName::ConstructText(u"b");
    const SCName a1 = SCName::ConstructSubscript(u"a", u"1");
    // The codes are 0 for equal, 1 when the left name comes later and 2 when the right one does.
    // Kind decides before text, so b precedes a with subscript 1 despite the letters.
    EXPECT_EQ(b.Compare(a1), 2);  // any plain name before any subscripted one
    EXPECT_EQ(a1.Compare(b), 1);
    EXPECT_EQ(SCName::ConstructText(u"ab").Compare(SCName::ConstructText(u"a")), 1);
    EXPECT_EQ(SCName::ConstructSubscript(u"a", u"1").Compare(SCName::ConstructSubscript(u"a", u"2")), 2);
    const SCName i3(std::make_unique<IndexedName>(SCName::ConstructText(u"x"), 3));
    const SCName iMinus(std::make_unique<IndexedName>(SCName::ConstructText(u"x"), -3));
    // Indices compare as signed numbers, so 3 comes after -3.
    EXPECT_EQ(i3.Compare(iMinus), 1);
    EXPECT_EQ(i3.Compare(SCName(i3)), 0);
}

TEST(SCNameTest, DerivativeNamesChainAndRename) {
    const SCName f = SCName::ConstructText(u"f");
    const SCName x = SCName::ConstructText(u"x");
    const SCName y = SCName::ConstructText(u"y");
    const SCName dfx(f->CreateDerivativeName(x));
    EXPECT_EQ(N(dfx.GetText()), "D_f_x");
    // Deriving a first derivative merges both variables into one second-derivative name. Deriving
    // that again does not extend it but wraps it in a new first derivative, which is how
    // D_D2_f_t_y_x arises below.
    SCName d2(dfx->CreateDerivativeName(y));
    EXPECT_EQ(d2->GetKind(), AbstractName::SecondDerivativeKind);
    EXPECT_EQ(N(d2.GetText()), "D2_f_x_y");
    EXPECT_TRUE(d2->RenameVariable(x, SCName::ConstructText(u"t")));
    EXPECT_EQ(N(d2.GetText()), "D2_f_t_y");
    // The previous rename replaced x by t, so there is no x left and the call reports that nothing
    // changed.
    EXPECT_FALSE(d2->RenameVariable(x, y));
    const SCName d3(d2->CreateDerivativeName(x));
    EXPECT_EQ(d3->GetKind(), AbstractName::DerivativeKind);
    EXPECT_EQ(N(d3.GetText()), "D_D2_f_t_y_x");
    EXPECT_EQ(N(dfx.CreatePrimed().GetText()), "D_f_x'");
    // The prime goes to the base name and not after the subscript, whereas a derivative name takes
    // it at the end.
    EXPECT_EQ(N(SCName::ConstructSubscript(u"x", u"1").CreatePrimed().GetText()), "x'[1]");
}

TEST(SCNameTest, CopiesAreIndependent) {
    SCName a = SCName::ConstructText(u"f");
    SCName b = a;
    b = SCName(b->CreateDerivativeName(SCName::ConstructText(u"x")));
    EXPECT_EQ(N(a.GetText()), "f");
    // Self-assignment must not destroy the name before it is copied.
    a = a;
    EXPECT_EQ(N(a.GetText()), "f");
}

TEST(SCNameTest, BinaryFormRoundTripsEveryKind) {
    const SCName x = SCName::ConstructText(u"x");
    const SCName indexed(std::make_unique<IndexedName>(x, 3));
    FieldStream s;
    indexed.Write(s);
    // The outer kind 4 comes first, then the complete base name (kind 0 with the string x), and
    // last the index 3. Reader and writer must agree on this nesting.
    EXPECT_EQ(s.ints, (std::vector<std::int32_t>{4, 0, 3}));
    EXPECT_EQ(s.strings, (std::vector<std::u16string>{u"x"}));
    EXPECT_EQ(N(indexed.GetText()), "x_3");

    const SCName names[] = {
        SCName::ConstructText(u"plain"),
        SCName::ConstructSubscript(u"v", u"max"),
        SCName(SCName::ConstructSubscript(u"f", u"2")->CreateDerivativeName(x)),
        SCName(SCName(x->CreateDerivativeName(x))->CreateDerivativeName(indexed)),
        indexed,
    };
    for (const SCName& n : names) {
        FieldStream stream;
        n.Write(stream);
        // Starting from another name shows that Read replaces the old content.
        SCName back = SCName::ConstructText(u"junk");
        ASSERT_TRUE(back.Read(stream));
        EXPECT_TRUE(back.Equals(n)) << N(n.GetText());
        EXPECT_EQ(back->GetKind(), n->GetKind());
    }
}

TEST(SCNameTest, ReadingUnknownKindsAndDeepNesting) {
    FieldStream unknown;
    // An unknown kind is read as a plain name, taking the next string as its text.
    unknown.ints = {9};
    unknown.strings = {u"q"};
    SCName n;
    ASSERT_TRUE(n.Read(unknown));
    EXPECT_EQ(n->GetKind(), AbstractName::StringKind);
    EXPECT_EQ(N(n.GetText()), "q");

    // Indexed names nested far beyond any real name are refused.
    FieldStream deep;
    // Each 4 opens another indexed name, whose base is read before its index, so a level uses one
    // integer on the way down. The stream is longer than the depth limit; otherwise its trailing
    // zeros would end the nesting with a plain name.
    deep.ints.assign(2 * (SCName::MaxReadDepth + 5), 4);
    SCName refused = SCName::ConstructText(u"old");
    EXPECT_FALSE(refused.Read(deep));
    // A refused read leaves an empty name, not the old one.
    EXPECT_EQ(N(refused.GetText()), "");
}

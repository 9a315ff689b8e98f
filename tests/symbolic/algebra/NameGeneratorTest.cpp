// Name spaces and name generators: the sequences, the step-back on release,
// and collisions with names taken elsewhere.
#include "symbolic/algebra/NameGenerator.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AlgebraTestSupport.h"
#include "symbolic/algebra/NameSpace.h"
#include "symbolic/algebra/SymScalarLookupMap.h"

namespace {

using algebratest::Var;

std::string Utf8(const SCName& name) { return wide_string_detail::ToUtf8(name.GetText()); }
SCName Name(const char* text) { return SCName::ConstructText(WideFromText(text)); }

// Each call moves g on and the advance stays after the return, so the checks that follow a Take
// start where it stopped.
std::vector<std::string> Take(NameGenerator& g, int n)
{
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i)
        names.push_back(Utf8(g.NewName()));
    return names;
}

// The generator has no name space to consult (null), so its counter alone decides the next name.
// Names to release are built anew from text, so a release is matched by the text and not by the
// object handed out.
TEST(NameGeneratorTest, SimpleGeneratorStepsBackOnlyForTheLastName)
{
    SimpleNameGenerator t(u"T", nullptr);
    EXPECT_EQ(Take(t, 3), (std::vector<std::string>{"T0", "T1", "T2"}));
    t.ReleaseName(Name("T2"));
    EXPECT_EQ(Utf8(t.NewName()), "T2");
    // The next number is 3 here, and T0 is not the name just before it, so the counter stays and
    // T3 follows. Stepping back to 0 would hand out T1 and T2 twice.
    t.ReleaseName(Name("T0"));
    EXPECT_EQ(Utf8(t.NewName()), "T3");
    // Reset starts the count again without regard to T1 to T3, which were handed out and not
    // released.
    t.Reset();
    EXPECT_EQ(Utf8(t.NewName()), "T0");
}

TEST(NameGeneratorTest, SkipsNamesTakenByUserVariables)
{
    SymScalarLookupMap variables;
    variables.Add(Var("v1", 0.0));
    NameSpaceArray array(2);
    array.Push(std::make_unique<SymScalarLookupMapNameSpace>(variables));
    SimpleNameGenerator v(u"v", &array);
    // The generator needs the array's address and this space needs the generator's, so the array
    // is made first, then the generator, and its own space is pushed last. Through that space the
    // array comes to know the names v hands out, such as v2 below.
    array.Push(std::make_unique<SimpleNameSpace>(&v));
    EXPECT_EQ(Take(v, 2), (std::vector<std::string>{"v0", "v2"}));
    EXPECT_TRUE(array.Contains(Name("v2")));
}

// The array forms a name's text once and hands it to every member: a
// space that answers only by the name still counts, and subscripted names
// taken as generated or as user variables are skipped.
TEST(NameGeneratorTest, ArrayAsksEveryKindOfMemberAboutEachCandidate)
{
    struct TakesZ1 : NameSpace {
        bool Contains(const SCName& name) const override { return name.GetText() == u"z[1]"; }
    };
    SymScalarLookupMap variables;
    // The user variable is spelled with an underscore, yet it must block the generated z[2]: both
    // spellings count as the same subscripted name.
    variables.Add(Var("z_2", 0.0));
    NameSpaceArray array(4);
    array.Push(std::make_unique<TakesZ1>());
    array.Push(std::make_unique<SymScalarLookupMapNameSpace>(variables));
    SubscriptNameGenerator other(u"q", &array);
    array.Push(std::make_unique<SimpleNameSpace>(&other));
    // A space holds whatever name its generator records, whatever that generator's own letter: q's
    // space now holds z[3].
    other.AddName(SCName::ConstructSubscript(u"z", u"3"));
    SubscriptNameGenerator z(u"z", &array);
    array.Push(std::make_unique<SimpleNameSpace>(&z));
    // Candidate 0 is free, 1 is refused by TakesZ1, 2 by the user variable z_2 and 3 by q's space,
    // so the second name is z[4].
    EXPECT_EQ(Take(z, 3), (std::vector<std::string>{"z[0]", "z[4]", "z[5]"}));
    // Subscripts 0, 4 and 5 are now found through z's own space, 1 to 3 through the other members.
    // Subscript 6, checked after the loop, is the next candidate and must not be taken before it
    // is handed out.
    for (const char16_t* taken : {u"0", u"1", u"2", u"3", u"4", u"5"})
        EXPECT_TRUE(array.Contains(SCName::ConstructSubscript(u"z", taken))) << Utf8(SCName::ConstructText(taken));
    EXPECT_FALSE(array.Contains(SCName::ConstructSubscript(u"z", u"6")));
}

TEST(NameGeneratorTest, UniqueNameKeepsAFreePreferredNameAndRecordsIt)
{
    NameSpaceArray array(1);
    SimpleNameGenerator p(u"p", &array);
    array.Push(std::make_unique<SimpleNameSpace>(&p));
    EXPECT_EQ(Utf8(p.UniqueName(Name("speed"))), "speed");
    // The first call recorded the name, so the same request now collides and falls back to the
    // generator's own sequence.
    EXPECT_EQ(Utf8(p.UniqueName(Name("speed"))), "p0");
    // Without a name space there is nothing to collide with, and the preferred name comes back
    // unchanged.
    SimpleNameGenerator unchecked(u"q", nullptr);
    EXPECT_EQ(Utf8(unchecked.UniqueName(Name("speed"))), "speed");
}

// A name is the index written in base 26 (the number of letters), with the leading digit shifted
// by one so that 1 is the first letter. Index 675 has the digits 25, 25 and gives Y, Z; 676 has 1,
// 0, 0 and gives AAA, so no two-letter name starts with Z.
TEST(NameGeneratorTest, AlphabetLetterNames)
{
    const AlphabetNameGenerator upper(u'A', 26, nullptr);
    const std::vector<std::pair<int, const char*>> cases = {
        {0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {52, "BA"}, {675, "YZ"}, {676, "AAA"}};
    for (const auto& [index, text] : cases)
        EXPECT_EQ(wide_string_detail::ToUtf8(upper.LetterName(index)), text) << "index " << index;
    // The same rule with the six letters r to w: 35 is 5, 5 in base six, which gives v then w, and
    // 36 is 1, 0, 0.
    const AlphabetNameGenerator vectors(u'r', 6, nullptr);
    EXPECT_EQ(wide_string_detail::ToUtf8(vectors.LetterName(5)), "w");
    EXPECT_EQ(wide_string_detail::ToUtf8(vectors.LetterName(6)), "rr");
    EXPECT_EQ(wide_string_detail::ToUtf8(vectors.LetterName(35)), "vw");
    EXPECT_EQ(wide_string_detail::ToUtf8(vectors.LetterName(36)), "rrr");
    // One letter has no second position: taken as two, and the name ends.
    const AlphabetNameGenerator single(u'a', 1, nullptr);
    // In base two, 3 has the digits 1, 1: the leading one gives a, the other b.
    EXPECT_EQ(wide_string_detail::ToUtf8(single.LetterName(3)), "ab");
}

TEST(NameGeneratorTest, SymbolsThenSubscriptsAndSubscriptTuples)
{
    // The single letters of the first argument come first, in their order; once they run out, the
    // second argument is the base of the subscripted names.
    SymbolsThenSubscriptsNameGenerator g(u"ts", u't', nullptr);
    EXPECT_EQ(Take(g, 4), (std::vector<std::string>{"t", "s", "t[0]", "t[1]"}));

    NameSpaceArray array(1);
    SubscriptNameGenerator other(u"q", &array);
    array.Push(std::make_unique<SimpleNameSpace>(&other));
    // Only y[0] is taken, but a tuple shares one subscript, so x[0] is passed over too and both
    // names move to 1.
    other.AddName(SCName::ConstructSubscript(u"y", u"0"));
    SubscriptNameArrayGenerator tuples(u"xy", &array);
    std::vector<SCName> names;
    tuples.NextNames(names);
    ASSERT_EQ(names.size(), 2U);
    EXPECT_EQ(Utf8(names[0]), "x[1]");
    EXPECT_EQ(Utf8(names[1]), "y[1]");
    EXPECT_FALSE(array.Contains(names[0]));  // the caller records them
}

TEST(NameGeneratorTest, SubscriptGeneratorStepsBackOnItsSubscript)
{
    SubscriptNameGenerator z(u"z", nullptr);
    EXPECT_EQ(Take(z, 2), (std::vector<std::string>{"z[0]", "z[1]"}));
    // The base text differs on purpose: the step back depends on the subscript alone, so releasing
    // other[1] makes z[1] available again.
    z.ReleaseName(SCName::ConstructSubscript(u"other", u"1"));
    EXPECT_EQ(Utf8(z.NewName()), "z[1]");
}

TEST(NameGeneratorTest, GeometryGeneratorKindsAndRelease)
{
    NameSpaceArray array(8);
    GeometryNameGenerator g(&array);
    // The constructor pushes the generator's own spaces and fills all eight places. An array with
    // less room would refuse some of them, as Push does when full.
    EXPECT_EQ(array.GetCount(), 8);
    EXPECT_EQ(Utf8(g.NewNameOfKind(2)), "A");
    EXPECT_EQ(Utf8(g.NewNameOfKind(2)), "B");
    EXPECT_EQ(Utf8(g.NewNameOfKind(2)), "C");
    EXPECT_EQ(Utf8(g.NewNameOfKind(3)), "L0");
    EXPECT_EQ(Utf8(g.NewNameOfKind(1)), "r");
    EXPECT_EQ(Utf8(g.NewName()), "v0");
    // An unknown kind falls back to the sequence NewName uses, so it continues with v1.
    EXPECT_EQ(Utf8(g.NewNameOfKind(99)), "v1");
    // Released in reverse order, each name is the last one at its turn, so the letters step back
    // twice, from D to C to B.
    g.ReleaseName(Name("C"));
    g.ReleaseName(Name("B"));
    EXPECT_EQ(Utf8(g.NewNameOfKind(2)), "B");
    EXPECT_EQ(Utf8(g.NewNameOfKind(2)), "C");

    EXPECT_EQ(Utf8(g.NewNameOfKind(6)), "x0");
    g.ReleaseName(Name("x0"));
    g.Reset();
    // For this kind a release followed by Reset leaves x0 recorded as taken, so the next name is
    // x1.
    EXPECT_TRUE(array.Contains(Name("x0")));
    EXPECT_EQ(Utf8(g.NewNameOfKind(6)), "x1");
}

TEST(NameGeneratorTest, AlphabetSkipsAStillTakenNameAfterRelease)
{
    NameSpaceArray array(1);
    AlphabetNameGenerator g(u'A', 26, &array);
    array.Push(std::make_unique<SimpleNameSpace>(&g));
    Take(g, 4);  // A B C D
    g.ReleaseName(Name("B"));
    g.ReleaseName(Name("D"));
    // Releasing D steps back to C, which is still taken: NewName skips C
    // and hands out D again (B, released out of order, is not reused).
    EXPECT_EQ(Utf8(g.NewName()), "D");
    EXPECT_EQ(Utf8(g.NewName()), "E");
}

TEST(NameSpaceTest, ReferenceCountedSpaceFreesAfterLastRelease)
{
    SimpleNameGenerator owner(u"k", nullptr);
    SimpleNameGenerator stranger(u"s", nullptr);
    ReferenceCountedNameSpace space(&owner);
    EXPECT_TRUE(space.UseName(Name("k0"), &owner));
    EXPECT_TRUE(space.UseName(Name("k0"), &owner));
    // A name in use belongs to the generator that took it: another one is refused, and its release
    // further down leaves the count alone. The owner's two uses need two releases.
    EXPECT_FALSE(space.UseName(Name("k0"), &stranger));
    space.ReleaseName(Name("k0"), &owner);
    EXPECT_TRUE(space.Contains(Name("k0")));
    space.ReleaseName(Name("k0"), &stranger);
    EXPECT_TRUE(space.Contains(Name("k0")));
    space.ReleaseName(Name("k0"), &owner);
    EXPECT_FALSE(space.Contains(Name("k0")));
    // A release of a name never recorded leaves a negative count that the
    // next AddName resets.
    space.ReleaseName(Name("k9"), &owner);
    space.AddName(Name("k9"), &owner);
    // Counting on from -1 would give 0, and the name would look free although it was just added.
    EXPECT_EQ(space.GetCount(u"k9"), 1);
}

TEST(NameSpaceTest, ArrayForwardsAndRefusesPushesBeyondCapacity)
{
    SimpleNameGenerator a(u"a", nullptr);
    SimpleNameGenerator b(u"b", nullptr);
    NameSpaceArray array(2);
    EXPECT_TRUE(array.Push(std::make_unique<SimpleNameSpace>(&a)));
    EXPECT_TRUE(array.Push(std::make_unique<ReferenceCountedNameSpace>(&b)));
    // The array has two places, so the third push reports false and the count stays at 2.
    EXPECT_FALSE(array.Push(std::make_unique<SimpleNameSpace>(&b)));
    EXPECT_EQ(array.GetCount(), 2);
    array.AddName(Name("n"), &a);
    EXPECT_TRUE(array.Contains(Name("n")));
    EXPECT_TRUE(array.UseName(Name("m"), &b));
    EXPECT_FALSE(array.UseName(Name("m"), &a));
    // Clearing by generator removes a's name n and leaves m, which b holds; ClearAll drops the
    // names of both.
    array.Clear(&a);
    EXPECT_FALSE(array.Contains(Name("n")));
    EXPECT_TRUE(array.Contains(Name("m")));
    array.ClearAll();
    EXPECT_FALSE(array.Contains(Name("m")));
}

}  // namespace

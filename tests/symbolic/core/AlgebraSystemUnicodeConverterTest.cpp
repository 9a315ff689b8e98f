/*
 * Checks how Greek letters become the words of Maple, MuPAD, Derive, Maxima and TeX, and how such
 * words are read back. Single letters go through a table of expected words, called through the
 * common base class. Longer texts show that reading back replaces whole words only, while writing
 * replaces a letter inside a text. The last test lets several threads convert at once and then
 * checks the sizes of the filled tables.
 */
#include "symbolic/core/AlgebraSystemUnicodeConverter.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

std::u16string Ch(char16_t c) {
    return std::u16string(1, c);
}

constexpr char16_t SmallAlpha = 0x03B1;
constexpr char16_t SmallBeta = 0x03B2;
constexpr char16_t SmallEpsilon = 0x03B5;
constexpr char16_t SmallOmicron = 0x03BF;
constexpr char16_t SmallPi = 0x03C0;
constexpr char16_t FinalSigma = 0x03C2;
constexpr char16_t CapitalAlpha = 0x0391;
constexpr char16_t CapitalPi = 0x03A0;
// Unicode assigns no letter to this code. It lies 0x20 below the final sigma, where a capital form
// of it would stand.
constexpr char16_t CapitalSigmaGap = 0x03A2;
constexpr char16_t CapitalChi = 0x03A7;
constexpr char16_t CapitalOmega = 0x03A9;
constexpr char16_t CapitalGamma = 0x0393;

} // namespace

TEST(UnicodeConverterTest, WordsPerSystem) {
    const MapleUnicodeConverter maple;
    const MupadUnicodeConverter mupad;
    const DeriveUnicodeConverter derive;
    const MaximaUnicodeConverter maxima;
    const TexUnicodeConverter tex;
    struct Case {
        // A reference, so the converters declared above must outlive the table.
        const AlgebraSystemUnicodeConverter& converter;
        char16_t letter;
        std::u16string word;
    };
    // Several letters may share a word: Maple writes the final sigma as plain sigma, so that step
    // cannot be undone. Derive uses Pi for the small letter and leaves the capital as the
    // character itself.
    const Case cases[] = {
        {maple, SmallPi, u"Pi"},
        {maple, CapitalPi, u"pi"},
        {maple, CapitalChi, u"CHI"},
        {maple, FinalSigma, u"sigma"},
        {maple, CapitalSigmaGap, u"Sigma"},
        {mupad, SmallEpsilon, u"`&epsiv;`"},
        {mupad, FinalSigma, u"`&sigmav;`"},
        {mupad, CapitalGamma, u"`&Gamma;`"},
        {mupad, CapitalAlpha, u"Alpha"},
        {derive, SmallPi, u"Pi"},
        {derive, CapitalPi, Ch(CapitalPi)},
        {maxima, CapitalPi, u"%Pi"},
        {maxima, SmallPi, u"%pi"},
        {tex, CapitalOmega, u"\\Omega"},
        {tex, SmallAlpha, u"\\alpha"},
        // TeX has no \Alpha or \omicron.
        {tex, CapitalAlpha, u"A"},
        {tex, SmallOmicron, u"o"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.converter.FromUnicodeChar(c.letter), c.word) << static_cast<int>(c.letter);
    }
}

TEST(UnicodeConverterTest, WholeWordsReadBackAndOtherTextsPassUnchanged) {
    const MapleUnicodeConverter maple;
    EXPECT_EQ(maple.ToUnicode(u"Pi"), Ch(SmallPi));
    EXPECT_EQ(maple.ToUnicode(u"beta"), Ch(SmallBeta));
    // One more letter or digit makes it a different name, so neither betas nor alpha2 may be
    // converted in part.
    EXPECT_EQ(maple.ToUnicode(u"betas"), u"betas");
    EXPECT_EQ(maple.ToUnicode(u"alpha2"), u"alpha2");
    EXPECT_EQ(DeriveUnicodeConverter().ToUnicode(u"Pi"), Ch(SmallPi));
    // Writing works letter by letter, so the digit after alpha does not prevent the replacement.
    EXPECT_EQ(MaximaUnicodeConverter().FromUnicode(Ch(SmallAlpha) + u"1"), u"%alpha1");
    const MupadUnicodeConverter mupad;
    const TexUnicodeConverter tex;
    const AlgebraSystemUnicodeConverter* converters[] = {&maple, &mupad, &tex};
    for (const AlgebraSystemUnicodeConverter* c : converters) {
        EXPECT_EQ(c->FromUnicode(u"xy_12"), u"xy_12");
        EXPECT_EQ(c->ToUnicode(u"xy_12"), u"xy_12");
    }
}

TEST(UnicodeConverterTest, TablesAreFilledOnceUnderConcurrentFirstUse) {
    std::vector<std::thread> threads;
    // Sized before any thread starts, so the elements never move. Each thread writes only its own
    // element, and the index is captured by value because the loop goes on changing it.
    std::vector<std::u16string> results(8);
    for (std::size_t i = 0; i < results.size(); ++i) {
        threads.emplace_back([&results, i] { results[i] = MupadUnicodeConverter().FromUnicode(Ch(SmallBeta)); });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    for (const std::u16string& r : results) {
        EXPECT_EQ(r, u"`&beta;`");
    }
    const MupadUnicodeConverter mupad;
    EXPECT_TRUE(mupad.IsFilled());
    EXPECT_EQ(mupad.GetForwardTable().size(), 48u);
    // Two more entries than the forward table, so the reverse table cannot be a mere inversion of
    // it.
    EXPECT_EQ(mupad.GetReverseTable().size(), 50u);
}

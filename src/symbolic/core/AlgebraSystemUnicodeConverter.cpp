#include "symbolic/core/AlgebraSystemUnicodeConverter.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::size_t LetterCount = 24;

// Letter names in alphabet order; the capitals are U+0391..U+03A1 and
// U+03A3..U+03A9 (U+03A2 is unassigned), the small letters 0x20 above.
constexpr std::array<const char*, LetterCount> LetterNames = {
    "Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta", "Theta",
    "Iota", "Kappa", "Lambda", "Mu", "Nu", "Xi", "Omicron", "Pi",
    "Rho", "Sigma", "Tau", "Upsilon", "Phi", "Chi", "Psi", "Omega"};

constexpr std::size_t PiIndex = 15;
constexpr std::size_t ChiIndex = 21;
constexpr std::size_t EpsilonIndex = 4;
constexpr std::size_t OmicronIndex = 14;
constexpr char16_t FinalSigma = 0x03C2;
constexpr char16_t CapitalSigmaGap = 0x03A2;

char16_t CapitalLetter(std::size_t i) {
    return static_cast<char16_t>(0x0391 + i + (i >= 17 ? 1 : 0));
}

char16_t SmallLetter(std::size_t i) {
    return static_cast<char16_t>(CapitalLetter(i) + 0x20);
}

std::u16string Widen(const char* ascii) {
    std::u16string out;
    for (; *ascii != '\0'; ++ascii) {
        out.push_back(static_cast<char16_t>(*ascii));
    }
    return out;
}

std::u16string Capital(std::size_t i) {
    return Widen(LetterNames[i]);
}

std::u16string Small(std::size_t i) {
    std::u16string word = Capital(i);
    word[0] = static_cast<char16_t>(word[0] - u'A' + u'a');
    return word;
}

// Words made by putting a prefix before every letter name.
AlgebraSystemUnicodeConverter::WordTable PrefixedWords(std::u16string_view prefix) {
    AlgebraSystemUnicodeConverter::WordTable table;
    for (std::size_t i = 0; i < LetterCount; ++i) {
        table.words[i] = std::u16string(prefix) + Capital(i);
        table.words[LetterCount + i] = std::u16string(prefix) + Small(i);
    }
    table.finalSigma = std::u16string(prefix) + u"sigma";
    table.capitalSigmaGap = std::u16string(prefix) + u"Sigma";
    return table;
}

std::u16string MupadEntity(std::u16string_view word) {
    return u"`&" + std::u16string(word) + u";`";
}

// The Latin capital that shares its glyph with each Greek capital, or 0.
constexpr std::array<char16_t, LetterCount> LatinLookAlikes = {
    u'A', u'B', 0, 0, u'E', u'Z', u'H', 0, u'I', u'K', 0, u'M',
    u'N', 0, u'O', 0, u'P', 0, u'T', 0, 0, u'X', 0, 0};

bool LooksLatin(std::size_t i) {
    return LatinLookAlikes[i] != 0;
}

} // namespace

void AlgebraSystemUnicodeConverter::Fill(TableStore& store, WordTable (*makeWords)()) {
    std::call_once(store.once, [&store, makeWords] {
        const WordTable table = makeWords();
        // Capitals first, then small letters; a word listed twice keeps the later letter.
        for (std::size_t i = 0; i < LetterCount; ++i) {
            store.forward[table.words[i]] = CapitalLetter(i);
        }
        for (std::size_t i = 0; i < LetterCount; ++i) {
            store.forward[table.words[LetterCount + i]] = SmallLetter(i);
        }
        for (const auto& [word, letter] : store.forward) {
            store.reverse[letter] = word;
        }
        store.reverse[CapitalSigmaGap] = table.capitalSigmaGap;
        store.reverse[FinalSigma] = table.finalSigma;
        store.filled.store(true, std::memory_order_release);
    });
}

std::u16string AlgebraSystemUnicodeConverter::ToUnicode(std::u16string_view text) const {
    const ForwardTable& forward = GetForwardTable();
    const auto found = forward.find(text);
    if (found == forward.end()) {
        return std::u16string(text);
    }
    return std::u16string(1, found->second);
}

std::u16string AlgebraSystemUnicodeConverter::FromUnicodeChar(char16_t c) const {
    const ReverseTable& reverse = GetReverseTable();
    const auto found = reverse.find(c);
    return found == reverse.end() ? std::u16string(1, c) : found->second;
}

std::u16string AlgebraSystemUnicodeConverter::FromUnicode(std::u16string_view text) const {
    const ReverseTable& reverse = GetReverseTable();
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        const auto found = reverse.find(c);
        if (found == reverse.end()) {
            out.push_back(c);
        } else {
            out += found->second;
        }
    }
    return out;
}

AlgebraSystemUnicodeConverter::WordTable MapleUnicodeConverter::MakeWords() {
    WordTable table = PrefixedWords(u"");
    // Maple's Pi is the constant (small pi); pi is the capital letter.
    table.words[PiIndex] = u"pi";
    table.words[LetterCount + PiIndex] = u"Pi";
    table.words[ChiIndex] = u"CHI";
    return table;
}

AlgebraSystemUnicodeConverter::WordTable MupadUnicodeConverter::MakeWords() {
    WordTable table;
    for (std::size_t i = 0; i < LetterCount; ++i) {
        table.words[i] = LooksLatin(i) ? Capital(i) : MupadEntity(Capital(i));
        table.words[LetterCount + i] = MupadEntity(Small(i));
    }
    table.words[LetterCount + EpsilonIndex] = MupadEntity(u"epsiv");
    table.finalSigma = MupadEntity(u"sigmav");
    table.capitalSigmaGap = MupadEntity(u"Sigma");
    return table;
}

AlgebraSystemUnicodeConverter::WordTable DeriveUnicodeConverter::MakeWords() {
    WordTable table = PrefixedWords(u"");
    // Both pi letters are "Pi"; the small one, inserted later, keeps the word.
    table.words[LetterCount + PiIndex] = u"Pi";
    return table;
}

AlgebraSystemUnicodeConverter::WordTable MaximaUnicodeConverter::MakeWords() {
    return PrefixedWords(u"%");
}

AlgebraSystemUnicodeConverter::WordTable TexUnicodeConverter::MakeWords() {
    WordTable table = PrefixedWords(u"\\");
    // TeX has no commands for the Greek capitals that look Latin, nor for
    // small omicron: write the Latin letters, or the output does not compile.
    for (std::size_t i = 0; i < LetterCount; ++i) {
        if (LooksLatin(i)) {
            table.words[i] = std::u16string(1, LatinLookAlikes[i]);
        }
    }
    table.words[LetterCount + OmicronIndex] = u"o";
    // Final sigma has a command of its own; \sigma would print the other form.
    table.finalSigma = u"\\varsigma";
    return table;
}

// Greek letters in names, translated to and from the words that each
// computer-algebra system (and TeX) uses for them.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

// Converts between Unicode Greek letters (U+0391 to U+03C9) and one target's
// words: "alpha" in Maple, "%alpha" in Maxima, "\alpha" in TeX, an entity
// between backquotes in MuPAD. A converter has no data of its own; callers
// make one on the stack. Each subclass has one process-wide pair of tables,
// filled once on first use (thread-safe), then only read.
class AlgebraSystemUnicodeConverter {
public:
    using ForwardTable = std::map<std::u16string, char16_t, std::less<>>;
    using ReverseTable = std::map<char16_t, std::u16string>;

    // The 48 words of a target, capitals Alpha..Omega then small alpha..omega,
    // and the reverse-only words of final sigma (U+03C2) and of U+03A2.
    struct WordTable {
        std::u16string words[48];
        std::u16string finalSigma;
        std::u16string capitalSigmaGap;
    };

    virtual ~AlgebraSystemUnicodeConverter() = default;

    // Fills this class's tables unless they are already filled.
    virtual void FillTables() const = 0;
    virtual bool IsFilled() const = 0;
    // The class's tables, filled first when needed.
    virtual const ForwardTable& GetForwardTable() const = 0;
    virtual const ReverseTable& GetReverseTable() const = 0;

    // The single character of a whole word of the table ("beta" gives small
    // beta), or the text unchanged ("betas", "alpha2").
    std::u16string ToUnicode(std::u16string_view text) const;
    // The character's word, or the character itself when it has none.
    std::u16string FromUnicodeChar(char16_t c) const;
    // Each character converted by FromUnicodeChar, in order.
    std::u16string FromUnicode(std::u16string_view text) const;

protected:
    struct TableStore {
        std::once_flag once;
        std::atomic<bool> filled{false};
        ForwardTable forward;
        ReverseTable reverse;
    };
    static void Fill(TableStore& store, WordTable (*makeWords)());
};

// The table-keeping half shared by the converters; Derived supplies its words
// through a static MakeWords().
template <class Derived>
class TabledUnicodeConverter : public AlgebraSystemUnicodeConverter {
public:
    void FillTables() const override { Fill(Store(), &Derived::MakeWords); }
    bool IsFilled() const override { return Store().filled.load(std::memory_order_acquire); }
    const ForwardTable& GetForwardTable() const override {
        FillTables();
        return Store().forward;
    }
    const ReverseTable& GetReverseTable() const override {
        FillTables();
        return Store().reverse;
    }

private:
    static TableStore& Store() {
        static TableStore store;
        return store;
    }
};

// Maple: small pi is "Pi" and capital pi "pi"; capital chi is "CHI".
class MapleUnicodeConverter : public TabledUnicodeConverter<MapleUnicodeConverter> {
public:
    static WordTable MakeWords();
};

// MuPAD: entities between backquotes ("`&alpha;`"), except the capitals that
// look like Latin letters, which are plain words.
class MupadUnicodeConverter : public TabledUnicodeConverter<MupadUnicodeConverter> {
public:
    static WordTable MakeWords();
};

// Derive: both pi letters are written "Pi", which reads back as small pi.
class DeriveUnicodeConverter : public TabledUnicodeConverter<DeriveUnicodeConverter> {
public:
    static WordTable MakeWords();
};

// Maxima: "%alpha", "%Alpha".
class MaximaUnicodeConverter : public TabledUnicodeConverter<MaximaUnicodeConverter> {
public:
    static WordTable MakeWords();
};

// TeX: "\alpha", "\Alpha".
class TexUnicodeConverter : public TabledUnicodeConverter<TexUnicodeConverter> {
public:
    static WordTable MakeWords();
};

// The named character references of HTML 4.01 and the TeX commands of the
// characters that survive the layout's own TeX conversion.
#include "symbolic/layout/MathCharacterTables.h"

#include <algorithm>
#include <map>

namespace {

struct EntityEntry {
    std::u16string_view name;
    char16_t code;
};

constexpr EntityEntry kHtmlEntities[] = {
#include "symbolic/layout/HtmlEntities.inc"
};

std::u16string Reference(std::u16string_view name) {
    return u"&" + std::u16string(name) + u";";
}

const std::map<std::u16string, char16_t, std::less<>>& ReaderTable() {
    static const auto table = [] {
        std::map<std::u16string, char16_t, std::less<>> t;
        for (const EntityEntry& e : kHtmlEntities) {
            if (e.name != u"amp" && e.name != u"lt" && e.name != u"gt") {
                t.emplace(Reference(e.name), e.code);
            }
        }
        return t;
    }();
    return table;
}

const std::map<char16_t, std::u16string>& WriterTable() {
    static const auto table = [] {
        std::map<char16_t, std::u16string> t;
        for (const EntityEntry& e : kHtmlEntities) {
            t.emplace(e.code, Reference(e.name));
        }
        return t;
    }();
    return table;
}

// Greek capitals that look like Latin letters have no TeX command: they are
// the Latin letters. Indexed by code - U+0391; U+03A2 is unassigned.
constexpr const char16_t* kGreekCapitals[] = {
    u"A", u"B", u"\\Gamma ", u"\\Delta ", u"E", u"Z", u"H", u"\\Theta ", u"I", u"K", u"\\Lambda ", u"M", u"N",
    u"\\Xi ", u"O", u"\\Pi ", u"P", nullptr, u"\\Sigma ", u"T", u"\\Upsilon ", u"\\Phi ", u"X", u"\\Psi ",
    u"\\Omega "};
// Small letters from U+03B1; omicron is the Latin o, final sigma \varsigma.
constexpr const char16_t* kGreekSmall[] = {
    u"\\alpha ", u"\\beta ", u"\\gamma ", u"\\delta ", u"\\epsilon ", u"\\zeta ", u"\\eta ", u"\\theta ",
    u"\\iota ", u"\\kappa ", u"\\lambda ", u"\\mu ", u"\\nu ", u"\\xi ", u"o", u"\\pi ", u"\\rho ",
    u"\\varsigma ", u"\\sigma ", u"\\tau ", u"\\upsilon ", u"\\phi ", u"\\chi ", u"\\psi ", u"\\omega "};

const std::map<char16_t, std::u16string>& TexTable() {
    static const auto table = [] {
        std::map<char16_t, std::u16string> t;
        // A degree sign is a raised circle; \deg is the degree function.
        t.emplace(u'\u00B0', u"^{\\circ}");
        t.emplace(u'\u00B7', u"\\cdot ");
        for (std::size_t i = 0; i < std::size(kGreekCapitals); ++i) {
            if (kGreekCapitals[i] != nullptr) {
                t.emplace(static_cast<char16_t>(0x0391 + i), kGreekCapitals[i]);
            }
        }
        for (std::size_t i = 0; i < std::size(kGreekSmall); ++i) {
            t.emplace(static_cast<char16_t>(0x03B1 + i), kGreekSmall[i]);
        }
        t.emplace(u'\u2260', u"\\ne ");
        t.emplace(u'\u2261', u"\\equiv ");
        t.emplace(u'\u2264', u"\\le ");
        t.emplace(u'\u2265', u"\\ge ");
        return t;
    }();
    return table;
}

std::u16string Convert(std::u16string_view text, const std::map<char16_t, std::u16string>& table) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c >= 0x80) {
            const auto found = table.find(c);
            if (found != table.end()) {
                out += found->second;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

// Longest reference name in the tables, plus "&" and ";".
constexpr std::size_t kLongestReference = 10;

}  // namespace

void FillEntityReaderTable() { ReaderTable(); }
std::size_t EntityReaderTableSize() { return ReaderTable().size(); }

void ReplaceEntityReferences(std::u16string& text) {
    const auto& table = ReaderTable();
    // One pass: a replacement inserts a single character that is never "&",
    // so it cannot form a new reference.
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == u'&') {
            // Only as far as the longest reference: a text of many "&" and
            // no ";" stays one linear pass.
            const std::size_t window = std::min(text.size(), i + kLongestReference);
            const std::size_t end = std::u16string_view(text).substr(0, window).find(u';', i + 1);
            if (end != std::u16string::npos && end - i + 1 <= kLongestReference) {
                const auto found = table.find(std::u16string_view(text).substr(i, end - i + 1));
                if (found != table.end()) {
                    out.push_back(found->second);
                    i = end + 1;
                    continue;
                }
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    text = std::move(out);
}

char16_t EntityCodeOf(std::u16string_view reference) {
    const auto& table = ReaderTable();
    const auto found = table.find(reference);
    return found == table.end() ? u'\0' : found->second;
}

void FillMathMLEntityTableOnce() { WriterTable(); }
void FillTexCommandTableOnce() { TexTable(); }
std::size_t MathMLEntityTableSize() { return WriterTable().size(); }
std::size_t TexCommandTableSize() { return TexTable().size(); }

std::u16string ToMathMLEntityText(std::u16string_view text) { return Convert(text, WriterTable()); }
std::u16string ToTexCommandText(std::u16string_view text) { return Convert(text, TexTable()); }

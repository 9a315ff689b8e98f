/*
 * Keeps facts about fonts in a table of 64 entries, found by the address of the toolkit's shared
 * font data. Each function first turns away a font that is not ok, then finds or makes the font's
 * entry and fills the wanted fact on first use. For an ok font the returned references point into
 * the table, so copy the value if it has to outlast later calls with other fonts.
 */
#include "drawing/math/FontFacts.h"

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace {

struct FontEntry {
    wxFont font;
    std::optional<wxString> description;
    std::optional<MathFontKey> key;
    // Sizes asked for, with the font made at each; the oldest gives way.
    std::array<std::pair<int, wxFont>, 4> sized;
    // The slot the next new size goes to; with four slots, the fifth size replaces the first.
    std::size_t nextSized = 0;
};

// A few dozen fonts are in use at a time (one per text style and zoom).
constexpr std::size_t kKeptFonts = 64;

struct FontTable {
    std::array<FontEntry, kKeptFonts> entries;
    std::size_t next = 0;

    FontEntry& Of(const wxFont& font)
    {
        // An unused entry holds a default font, whose data is null. The callers look up ok fonts
        // only, so an unused entry is not matched by mistake.
        const wxObjectRefData* data = font.GetRefData();
        for (FontEntry& entry : entries)
            if (entry.font.GetRefData() == data)
                return entry;
        FontEntry& fresh = entries[next];
        next = (next + 1) % kKeptFonts;
        // Drops the replaced font's facts and sized copies, which would otherwise be reported for
        // the new font.
        fresh = FontEntry();
        fresh.font = font;
        return fresh;
    }
};

// Never destroyed: the fonts it holds must not outlive the toolkit's
// shutdown in static destruction.
FontTable& Table()
{
    static FontTable* table = new FontTable;
    return *table;
}

}  // namespace

const wxString& GetFontDescription(const wxFont& font)
{
    static const wxString none;
    if (!font.IsOk())
        return none;
    FontEntry& entry = Table().Of(font);
    if (!entry.description)
        entry.description = font.GetNativeFontInfoDesc() + (font.GetUnderlined() ? "|u" : "") +
                            (font.GetStrikethrough() ? "|s" : "");
    return *entry.description;
}

const MathFontKey& GetMathFontKey(const wxFont& font)
{
    static const MathFontKey none;
    if (!font.IsOk())
        return none;
    FontEntry& entry = Table().Of(font);
    if (!entry.key) {
        MathFontKey key;
        key.pointSize = font.GetPointSize();
        key.family = font.GetFamily();
        key.style = font.GetStyle();
        key.weight = font.GetWeight();
        key.underlined = font.GetUnderlined();
        key.faceName = font.GetFaceName();
        entry.key = key;
    }
    return *entry.key;
}

wxFont GetFontAtPointSize(const wxFont& font, int pointSize)
{
    if (!font.IsOk())
        return font;
    FontEntry& entry = Table().Of(font);
    for (const auto& [size, sized] : entry.sized)
        if (sized.IsOk() && size == pointSize)
            return sized;
    wxFont sized = font;
    sized.SetPointSize(pointSize);
    entry.sized[entry.nextSized] = {pointSize, sized};
    entry.nextSized = (entry.nextSized + 1) % entry.sized.size();
    return sized;
}

#pragma once

// The custom colour palette that the colour menus offer: a process-wide,
// ordered list of colours (duplicates allowed) kept in the settings store
// under "/Settings/ColorDB" as "count" and "color0", "color1", ... It is
// loaded on the first Get and saved when it is destroyed (Release); both
// leave the store's path at "/Settings/ColorDB". Without stored colours it
// starts with fourteen named colours. GUI thread only.

#include <cstddef>
#include <memory>
#include <vector>

#include <wx/colour.h>

class CustomColourPalette {
public:
    // The palette, created and loaded on the first call.
    static CustomColourPalette* Get();
    // Saves and destroys the palette; the next Get loads it again.
    static void Release();

    ~CustomColourPalette();

    std::size_t GetCount() const { return m_colours.size(); }
    // `index` must be below GetCount.
    wxColour GetColour(std::size_t index) const { return m_colours.at(index); }
    void Add(const wxColour& colour) { m_colours.push_back(colour); }

private:
    CustomColourPalette();
    void Load();
    void Save() const;

    std::vector<wxColour> m_colours;
    static std::unique_ptr<CustomColourPalette> s_palette;
};

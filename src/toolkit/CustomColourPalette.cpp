// The custom colour palette and its entries in the settings store.
#include "toolkit/CustomColourPalette.h"

#include <algorithm>

#include <wx/config.h>
#include <wx/gdicmn.h>

#include "toolkit/SettingsStore.h"

namespace {

const char* const kPaletteGroup = "/Settings/ColorDB";
// A damaged "count" must not make loading walk billions of absent entries.
constexpr long kMaxPaletteEntries = 65536;

const char* const kDefaultColourNames[] = {"BLACK", "BLUE",       "BROWN",   "DARK GREY", "DARK GREEN",
                                           "GREY",  "GREEN",      "LIGHT BLUE", "MAGENTA", "ORANGE",
                                           "RED",   "YELLOW",     "PURPLE",  "NAVY"};

wxString ColourKey(std::size_t index) { return wxString::Format("%s%d", "color", static_cast<int>(index)); }

}  // namespace

std::unique_ptr<CustomColourPalette> CustomColourPalette::s_palette;

CustomColourPalette* CustomColourPalette::Get()
{
    if (!s_palette) {
        s_palette.reset(new CustomColourPalette());
        s_palette->Load();
    }
    return s_palette.get();
}

void CustomColourPalette::Release() { s_palette.reset(); }

CustomColourPalette::CustomColourPalette() = default;

CustomColourPalette::~CustomColourPalette() { Save(); }

void CustomColourPalette::Load()
{
    if (wxConfigBase* store = GetSettingsStore(true)) {
        store->SetPath(kPaletteGroup);
        const long count = std::min(store->ReadLong("count", 0), kMaxPaletteEntries);
        for (long i = 0; i < count; ++i) {
            wxColour colour;
            if (ReadColourSetting(store, ColourKey(static_cast<std::size_t>(i)), &colour))
                m_colours.push_back(colour);
        }
    }
    if (m_colours.empty()) {
        // A program without a display has no toolkit colour database; the
        // same named colours come from one of its own.
        wxColourDatabase ownDatabase;
        wxColourDatabase* database = wxTheColourDatabase != nullptr ? wxTheColourDatabase : &ownDatabase;
        for (const char* name : kDefaultColourNames)
            m_colours.push_back(database->Find(name));
    }
}

void CustomColourPalette::Save() const
{
    wxConfigBase* store = GetSettingsStore(true);
    if (store == nullptr)
        return;
    store->SetPath(kPaletteGroup);
    if (!store->Write("count", static_cast<long>(m_colours.size())))
        return;
    for (std::size_t i = 0; i < m_colours.size(); ++i)
        WriteColourSetting(store, ColourKey(i), m_colours[i]);
}

// The process-wide settings store; colours and fonts as entries.
#include "toolkit/SettingsStore.h"

#include <wx/colour.h>
#include <wx/config.h>
#include <wx/font.h>
#include <wx/fontenum.h>

#include "toolkit/wxConfigEx.h"

namespace {

// Null until a store is created or set. SetSettingsStore is the one place that assigns it, which
// keeps it equal to the toolkit's global configuration at that moment.
wxConfigBase* g_store = nullptr;

// Weights are stored as these codes, not as the toolkit's own values, which run on another scale
// (normal is 400). Changing them would make existing settings read back with the wrong weight.
constexpr int kWeightNormalCode = 90;
constexpr int kWeightLightCode = 91;
constexpr int kWeightBoldCode = 92;

bool ReadInt(wxConfigBase* store, const wxString& key, long& value) { return store->Read(key, &value); }

bool IsFamilyCode(long code) { return code >= wxFONTFAMILY_DEFAULT && code < wxFONTFAMILY_MAX; }

bool IsStyleCode(long code)
{
    // The style values have gaps between them, so a range test would accept numbers that name no
    // style.
    return code == wxFONTSTYLE_NORMAL || code == wxFONTSTYLE_ITALIC || code == wxFONTSTYLE_SLANT;
}

bool IsEncodingCode(long code) { return code >= wxFONTENCODING_DEFAULT && code < wxFONTENCODING_MAX; }

// Each step reads one entry and applies it; false ends the reading.
bool ReadFontEntries(wxConfigBase* store, const wxString& key, wxFont& font)
{
    long value = 0;
    if (!ReadInt(store, key + ".PointSize", value) || value <= 0)
        return false;
    font.SetPointSize(static_cast<int>(value));
    if (!ReadInt(store, key + ".Family", value) || !IsFamilyCode(value))
        return false;
    font.SetFamily(static_cast<wxFontFamily>(value));
    if (!ReadInt(store, key + ".Style", value) || !IsStyleCode(value))
        return false;
    font.SetStyle(static_cast<wxFontStyle>(value));
    if (!ReadInt(store, key + ".Weight", value))
        return false;
    // No range check is needed here, since an unknown code turns into the normal weight.
    font.SetWeight(static_cast<wxFontWeight>(ToolkitFontWeight(static_cast<int>(value))));
    wxString face;
    // A missing face entry ends the reading, while an empty or unknown face only leaves the font's
    // face as it is.
    if (!store->Read(key + ".FaceName", &face))
        return false;
    // The toolkit makes a font with an unknown face unusable.
    if (!face.empty() && wxFontEnumerator::IsValidFacename(face))
        font.SetFaceName(face);
    bool underlined = false;
    if (!store->Read(key + ".Underlined", &underlined))
        return false;
    font.SetUnderlined(underlined);
    if (!ReadInt(store, key + ".Encoding", value) || !IsEncodingCode(value))
        return false;
    font.SetEncoding(static_cast<wxFontEncoding>(value));
    return true;
}

}  // namespace

wxConfigBase* GetSettingsStore(bool create)
{
    if (g_store != nullptr || !create)
        return g_store;
    delete wxConfigBase::Set(nullptr);
    // Serves only as a test of whether the toolkit is willing to create a configuration; the
    // object is deleted at once and made is not used again.
    wxConfigBase* made = wxConfigBase::Get(true);
    if (made == nullptr)
        return nullptr;
    delete wxConfigBase::Set(nullptr);
    // The returned previous store can be ignored, because g_store is known to be null here.
    SetSettingsStore(new wxConfigEx());
    return g_store;
}

// The previous store is returned, not deleted, so it passes to the caller. Setting the store
// already in use returns that same pointer, which must then not be deleted.
wxConfigBase* SetSettingsStore(wxConfigBase* store)
{
    wxConfigBase* previous = g_store;
    g_store = store;
    wxConfigBase* toolkitPrevious = wxConfigBase::Set(store);
    // A configuration the toolkit made on its own belongs to nobody else.
    if (toolkitPrevious != nullptr && toolkitPrevious != previous && toolkitPrevious != store)
        delete toolkitPrevious;
    return previous;
}

// The number holds red, green and blue from the high byte down: 16744448 is 0xFF8000 and gives
// 255, 128, 0. On failure the colour is left unchanged.
bool ReadColourSetting(wxConfigBase* store, const wxString& key, wxColour* colour)
{
    long value = 0;
    if (colour == nullptr || store == nullptr || !store->Read(key, &value))
        return false;
    colour->Set(static_cast<unsigned char>((value >> 16) & 0xFF), static_cast<unsigned char>((value >> 8) & 0xFF),
                static_cast<unsigned char>(value & 0xFF), wxALPHA_OPAQUE);
    return true;
}

// Transparency is not stored; a colour read back is opaque.
bool WriteColourSetting(wxConfigBase* store, const wxString& key, const wxColour& colour)
{
    if (store == nullptr)
        return false;
    const long value = colour.Red() * 65536L + colour.Green() * 256L + colour.Blue();
    return store->Write(key, value);
}

// On false the font may already be partly changed: with a good size and family but a bad style,
// the new size and family stay. Pass a copy if the old font must survive.
bool ReadFontSettings(wxConfigBase* store, const wxString& key, wxFont* font)
{
    if (font == nullptr || store == nullptr)
        return false;
    return ReadFontEntries(store, key, *font);
}

bool WriteFontSettings(wxConfigBase* store, const wxString& key, const wxFont& font)
{
    if (store == nullptr)
        return false;
    // The first failed write skips the rest, and entries written before it remain. The order
    // differs from the reading order, which is harmless as entries are found by key.
    return store->Write(key + ".PointSize", static_cast<long>(font.GetPointSize())) &&
           store->Write(key + ".Family", static_cast<long>(font.GetFamily())) &&
           store->Write(key + ".Style", static_cast<long>(font.GetStyle())) &&
           store->Write(key + ".Weight", static_cast<long>(FontWeightCode(font.GetWeight()))) &&
           store->Write(key + ".Underlined", font.GetUnderlined()) &&
           store->Write(key + ".FaceName", font.GetFaceName()) &&
           store->Write(key + ".Encoding", static_cast<long>(font.GetEncoding()));
}

// Reduces the toolkit's scale to three steps, so a round trip can change a weight: medium (500)
// comes back as normal (400), semibold (600) as bold (700).
int FontWeightCode(int toolkitWeight)
{
    if (toolkitWeight < wxFONTWEIGHT_NORMAL)
        return kWeightLightCode;
    if (toolkitWeight >= wxFONTWEIGHT_SEMIBOLD)
        return kWeightBoldCode;
    return kWeightNormalCode;
}

int ToolkitFontWeight(int code)
{
    switch (code) {
    case kWeightLightCode:
        return wxFONTWEIGHT_LIGHT;
    case kWeightBoldCode:
        return wxFONTWEIGHT_BOLD;
    default:
        return wxFONTWEIGHT_NORMAL;
    }
}

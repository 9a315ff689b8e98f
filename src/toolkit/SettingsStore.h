#pragma once

// The process-wide settings store and the encoding of colours and fonts as
// store entries.
//
// The store is installed by the application (SetSettingsStore) and owned by
// whoever installed it; it is also made the toolkit's current configuration,
// so code that asks the toolkit for its configuration sees the same entries.
// A missing entry is not an error: the read functions return false and the
// caller keeps its default. Nothing here throws. GUI thread only.

class wxColour;
class wxConfigBase;
class wxFont;
class wxString;

// The program's store. With create false: the installed store, or null.
// With create true and none installed: replaces the toolkit's own default
// configuration with a wxConfigEx named after the application, installs and
// returns it (null when the toolkit makes no configuration at all).
wxConfigBase* GetSettingsStore(bool create);

// Installs `store` (may be null) as the program's and the toolkit's current
// configuration and returns the previous program store, whose ownership
// passes to the caller.
wxConfigBase* SetSettingsStore(wxConfigBase* store);

// A colour is one integer entry, red * 65536 + green * 256 + blue; alpha is
// not stored and a colour read back is opaque. Reading returns false (and
// leaves the colour) when `colour` or `store` is null or the entry is absent.
bool ReadColourSetting(wxConfigBase* store, const wxString& key, wxColour* colour);
bool WriteColourSetting(wxConfigBase* store, const wxString& key, const wxColour& colour);

// A font is seven entries, the key followed by ".PointSize", ".Family",
// ".Style", ".Weight", ".FaceName", ".Underlined" and ".Encoding", read and
// applied in this order. The first absent or unusable entry ends the reading
// with false; what was applied before it stays. A face name that is not
// installed counts as read but leaves the font's face, so the font stays
// usable. Weights are stored as the codes 90 (normal), 91 (light) and
// 92 (bold), as settings and figure files hold them.
bool ReadFontSettings(wxConfigBase* store, const wxString& key, wxFont* font);
bool WriteFontSettings(wxConfigBase* store, const wxString& key, const wxFont& font);

// The stored weight code of a toolkit weight and back.
int FontWeightCode(int toolkitWeight);
int ToolkitFontWeight(int code);

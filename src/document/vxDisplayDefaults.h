#pragma once

// The process-wide default style of each display kind (0 to 35): which
// properties apply to a kind, the built-in defaults, and their persistence in
// the program's settings store under "/DP_00" to "/DP_35".
//
// Start-up calls ResetKindDefaults then LoadKindDefaults; exit calls
// SaveKindDefaults then FreeKindDefaults (CreateKindDefaults and
// FreeKindDefaults are declared with the record). A missing or unusable
// stored value is no error: the value set by ResetKindDefaults stays. These
// operations move the store's current path (it stays on the last group).
// GUI thread only, while no document exists.

#include <cstdint>
#include <string>

#include "document/vxDisplayProperties.h"

class wxConfigBase;
class wxString;

// The properties that apply to kind; empty for a kind outside 0 to 35.
vxPropertySet PropertiesOfKind(int kind);

// Creates the default records and gives every one the built-in values (each
// through its setter, so every property but the permanent flag is set).
void ResetKindDefaults();
// Creates the default records and reads every kind's group of the program's store.
void LoadKindDefaults();
// Writes every kind's group; nothing while the default records are absent.
void SaveKindDefaults();

// The plot and table keys of one kind.
void LoadPlotDefaults(int kind);
void SavePlotDefaults(int kind);
void LoadTableDefaults(int kind);
void SaveTableDefaults(int kind);

// Reads the width and style integers into width and style (a missing key
// leaves its integer). A style key without a width key is the older form
// that held both: width = value >> 12, style = its low 12 bits; a negative
// value there is unusable and leaves both. A value beyond 32 bits leaves its
// integer too.
void ReadLineStyleAndWidth(wxConfigBase* store, const wxString& widthKey, const wxString& styleKey,
                           std::int32_t& width, std::int32_t& style);

// "%02d" of kind.
std::u16string FormatKindNumber(int kind);
// The 41-bit set as 11 lower-case hexadecimal digits, most significant first.
std::u16string MaskToHexString(vxPropertySet set);
// "kind.mask", naming a property of a kind; the sub-key appends "." and name.
std::u16string MakeDisplayPropertyKey(int kind, vxPropertySet set);
std::u16string MakeDisplayPropertySubKey(int kind, vxPropertySet set, const std::u16string& name);

// The screen's colour depth in bits, which chooses between the two colours
// of a few defaults (the second below 16). The default query asks the
// display when a GUI application runs, else answers 24. Installing a query
// (tests set 8 or 24) returns the previous one; null restores the default.
using ScreenDepthQuery = int (*)();
ScreenDepthQuery SetScreenDepthQuery(ScreenDepthQuery query);
int ScreenColourDepth();

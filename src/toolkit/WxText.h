#pragma once

// The one conversion between the program's text (std::u16string, UTF-16
// units) and the toolkit's wxString, whose wchar_t holds whole code points
// here. Surrogate pairs become one character and back; a lone surrogate (or
// a character no UTF-16 can hold) becomes U+FFFD.

#include <string>

#include <wx/string.h>

wxString ToWxString(const std::u16string& text);
std::u16string ToU16String(const wxString& text);

// The code points of UTF-16 text, with the same replacement rule; shared by
// the encoders that work on characters rather than units.
std::u32string CodePointsOfUtf16(const std::u16string& text);

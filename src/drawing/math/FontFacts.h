#pragma once

// What the value caches key fonts by (their description, their fields),
// kept per font: reading them from the toolkit builds strings and walks its
// family names, once per label and drawing otherwise. Fonts that share the
// toolkit's font data are the same font; a kept entry holds a reference to
// that data, so a font changed later gets data of its own first and is
// never taken for the kept one. Kept entries are few and are replaced
// oldest first. GUI thread only.

#include <wx/font.h>
#include <wx/string.h>

#include "drawing/math/ktMath2D.h"

// The font's native description with "|u" and "|s" for underlined and
// struck-through; empty for a font that is not ok.
const wxString& GetFontDescription(const wxFont& font);
// The font's fields as the rendered values' style key compares them; the
// key of no font for one that is not ok.
const MathFontKey& GetMathFontKey(const wxFont& font);
// The font at another point size: the same font (same data) for the same
// font and size asked again, so its facts above are kept too.
wxFont GetFontAtPointSize(const wxFont& font, int pointSize);

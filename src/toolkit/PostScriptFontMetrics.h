#pragma once

// Character widths of the PostScript fonts from Adobe font metric files in
// one folder (unless set, the first folder "afm" holding "Helv.afm": beside
// the program, where the build puts it, then in the standard data folder of
// an installed program), and the
// map from text characters to codes of the Symbol font. Each file is read
// once per process and kept; a file that cannot be read gives widths of 500
// and a descender of -150. GUI thread only (process-wide tables, no lock).

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <wx/string.h>

class wxFont;

struct PostScriptFontMetrics {
    std::array<std::optional<int>, 256> widths;  // thousandths of the font size
    std::optional<int> descender;                 // thousandths; none without a line
    double underlinePosition = 0;
    double underlineThickness = 0;
};

// The folder the metric files are read from; setting it forgets what was
// read, and an empty folder goes back to looking in the default places.
void SetPostScriptMetricsFolder(const wxString& folder);
wxString GetPostScriptMetricsFolder();
// The folders looked in, in order, for a program at that path.
std::vector<wxString> DefaultPostScriptMetricsFolders(const wxString& executablePath);

// The metric file name for a font ("Helv.afm", "TimesBo.afm", ...).
std::string PostScriptMetricsFileName(const wxFont& font);
// The table of a file; for a normal font (not Symbol) by the codes of the
// ISO Latin-1 encoding the output re-encodes it to (the glyph of each code
// found by its name), for Symbol by the file's own codes.
const PostScriptFontMetrics& LoadPostScriptMetrics(const std::string& fileName, bool symbolFont);
const PostScriptFontMetrics& SymbolFontMetrics();

// The Symbol font code of a character, or 0 when it has none.
unsigned char SymbolCodeOf(wxUniChar c);

// The code of a normal character in a font re-encoded to ISO Latin-1: its
// value, "?" beyond Latin-1, and the hyphen (173) for the hyphen-minus, which
// that encoding's code 45 shows as the wider minus sign.
unsigned char Latin1CodeOf(wxUniChar c);

// Width (in thousandths of the font size, summed) of text in a font's table:
// Symbol characters measured in the Symbol table by their code, others by
// their Latin-1 code; an undefined width counts as the space's.
long PostScriptTextWidthThousandths(const wxString& text, const PostScriptFontMetrics& font);

#pragma once

// Fixed PostScript text of an output file: the prolog procedures (curves,
// ellipses, arcs, a grey fallback for colour images, ISO Latin-1 font
// re-encoding, spline sections) and the program's pixel-rounding and font
// procedures written after the prolog.

#include <array>
#include <string>

std::string PostScriptPrologProcedures();
const char* PostScriptProgramProcedures();

// The glyph names of the ISO Latin-1 encoding the fonts are re-encoded to,
// by code (".notdef" where it has none).
const std::array<std::string, 256>& IsoLatin1GlyphNames();

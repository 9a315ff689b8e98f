# Copies one URW font metric file under the program's name for it.
# The URW files give "Descender 0"; the descender of a font is the bottom
# of its lower-case p, as in the original metrics, so that line is
# rewritten from the glyph's box (and dropped when the font has no p).
# Usage: cmake -DSOURCE=in.afm -DTARGET=out.afm -P MakePostScriptMetrics.cmake
file(READ "${SOURCE}" text)
string(REGEX MATCH "\nC [-0-9]+ ; WX [0-9]+ ; N p ; B [-0-9]+ ([-0-9]+)" glyph "${text}")
if(glyph)
  string(REGEX REPLACE "\nDescender [-0-9]+" "\nDescender ${CMAKE_MATCH_1}" text "${text}")
else()
  string(REGEX REPLACE "\nDescender [-0-9]+" "" text "${text}")
endif()
file(WRITE "${TARGET}" "${text}")

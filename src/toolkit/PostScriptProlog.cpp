/*
 * Keeps the PostScript text as string constants and hands it out in two pieces, one joined afresh
 * at each call and one returned as a plain pointer. The encoding array inside the re-encoding text
 * has a second reader: the glyph name table is parsed out of it on first use, and the font metrics
 * code looks up widths by those names. The encoding sent to the interpreter and the one used for
 * measuring therefore have a single source, and a change to the array's layout must also suit the
 * parser.
 */
#include "toolkit/PostScriptProlog.h"

// The procedures every file defines between %%BeginProlog and %%EndProlog,
// and the short ones the program adds after them.

namespace {

// Operands are the control point, then the end point; the start is the current point, so a path
// must already be open. The quadratic curve is raised to a cubic one: the first control point lies
// 2/3 of the way from start to control, the second is the first plus 1/3 of the way from start to
// end. With x values 0, 30 and 60 for start, control and end this gives 20 and 40.
const char kConicTo[] =
    "/conicto {\n"
    "    /to_y exch def\n"
    "    /to_x exch def\n"
    "    /conic_cntrl_y exch def\n"
    "    /conic_cntrl_x exch def\n"
    "    currentpoint\n"
    "    /p0_y exch def\n"
    "    /p0_x exch def\n"
    "    /p1_x p0_x conic_cntrl_x p0_x sub 2 3 div mul add def\n"
    "    /p1_y p0_y conic_cntrl_y p0_y sub 2 3 div mul add def\n"
    "    /p2_x p1_x to_x p0_x sub 1 3 div mul add def\n"
    "    /p2_y p1_y to_y p0_y sub 1 3 div mul add def\n"
    "    p1_x p1_y p2_x p2_y to_x to_y curveto\n"
    "}  bind def\n";

// Operands are centre, radii, start and end angle. A unit circle arc is drawn under a translated
// and scaled matrix, and the old matrix is put back before returning, so a later stroke has a pen
// that is not stretched by the radii. It only adds to the path; painting is left to the caller.
// The dictionary size 8 is exactly the seven names defined in the procedure plus mtrx, which is
// reused to save the matrix on each call.
const char kEllipse[] =
    "/ellipsedict 8 dict def\n"
    "ellipsedict /mtrx matrix put\n"
    "/ellipse {\n"
    "    ellipsedict begin\n"
    "    /endangle exch def\n"
    "    /startangle exch def\n"
    "    /yrad exch def\n"
    "    /xrad exch def\n"
    "    /y exch def\n"
    "    /x exch def\n"
    "    /savematrix mtrx currentmatrix def\n"
    "    x y translate\n"
    "    xrad yrad scale\n"
    "    0 0 1 startangle endangle arc\n"
    "    savematrix setmatrix\n"
    "    end\n"
    "    } def\n";

// Works like ellipse but paints the result itself, as the last operand, a boolean, decides. True
// starts the path at the centre, so the fill covers a pie slice; false strokes the arc alone. The
// matrix must be restored before the stroke, or the line width would be scaled by the radii. The
// ninth dictionary entry is do_fill.
const char kEllipticArc[] =
    "/ellipticarcdict 9 dict def\n"
    "ellipticarcdict /mtrx matrix put\n"
    "/ellipticarc\n"
    "{ ellipticarcdict begin\n"
    "  /do_fill exch def\n"
    "  /endangle exch def\n"
    "  /startangle exch def\n"
    "  /yrad exch def\n"
    "  /xrad exch def\n"
    "  /y exch def\n"
    "  /x exch def\n"
    "  /savematrix mtrx currentmatrix def\n"
    "  x y translate\n"
    "  xrad yrad scale\n"
    "  do_fill { 0 0 moveto } if\n"
    "  0 0 1 startangle endangle arc\n"
    "  savematrix setmatrix\n"
    "  do_fill { fill }{ stroke } ifelse\n"
    "  end\n"
    "} def\n";

// Grey fallback for interpreters without colour images.
const char kColorImage[] =
    "% define 'colorimage' if it isn't defined\n"
    "%   ('colortogray' and 'mergeprocs' convert RGB data to grey levels)\n"
    "/colorimage where   % do we know about 'colorimage'?\n"
    "  { pop }           % yes: pop off the 'dict' returned\n"
    "  {                 % no:  define one\n"
    "    /colortogray {  % define an RGB->I function\n"
    "      /rgbdata exch store    % call input 'rgbdata'\n"
    "      rgbdata length 3 idiv\n"
    "      /npixls exch store\n"
    "      /rgbindx 0 store\n"
    "      0 1 npixls 1 sub {\n"
    "        grays exch\n"
    "        rgbdata rgbindx       get 20 mul    % Red\n"
    "        rgbdata rgbindx 1 add get 32 mul    % Green\n"
    "        rgbdata rgbindx 2 add get 12 mul    % Blue\n"
    "        add add 64 idiv      % I = .5G + .31R + .18B\n"
    "        put\n"
    "        /rgbindx rgbindx 3 add store\n"
    "      } for\n"
    "      grays 0 npixls getinterval\n"
    "    } bind def\n"
    "    % Utility procedure for colorimage operator.\n"
    "    % This procedure takes two procedures off the\n"
    "    % stack and merges them into a single procedure.\n"
    "    /mergeprocs { % def\n"
    "      dup length\n"
    "      3 -1 roll\n"
    "      dup\n"
    "      length\n"
    "      dup\n"
    "      5 1 roll\n"
    "      3 -1 roll\n"
    "      add\n"
    "      array cvx\n"
    "      dup\n"
    "      3 -1 roll\n"
    "      0 exch\n"
    "      putinterval\n"
    "      dup\n"
    "      4 2 roll\n"
    "      putinterval\n"
    "    } bind def\n"
    "    /colorimage { % def\n"
    "      pop pop     % remove 'false 3' operands\n"
    "      {colortogray} mergeprocs\n"
    "      image\n"
    "    } bind def\n"
    "  } ifelse          % end of 'false' case\n";

// reencodeISO takes a font name and leaves that name and the new font on the stack, ready for a
// def. It copies every entry of the font except FID, which definefont supplies itself. The array
// may follow the procedure because its name is looked up only when the procedure runs. Code 45 is
// minus and code 173 is hyphen, which Latin1CodeOf relies on. IsoLatin1GlyphNames parses this
// text, so each name needs its slash and a space or newline after it.
const char kReencodeIso[] =
    "/reencodeISO {\n"
    "dup dup findfont dup length dict begin\n"
    "{ 1 index /FID ne { def }{ pop pop } ifelse } forall\n"
    "/Encoding ISOLatin1Encoding def\n"
    "currentdict end definefont\n"
    "} def\n"
    "/ISOLatin1Encoding [\n"
    "/.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef\n"
    "/.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef\n"
    "/.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef\n"
    "/.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef\n"
    "/space /exclam /quotedbl /numbersign /dollar /percent /ampersand /quoteright\n"
    "/parenleft /parenright /asterisk /plus /comma /minus /period /slash\n"
    "/zero /one /two /three /four /five /six /seven\n"
    "/eight /nine /colon /semicolon /less /equal /greater /question\n"
    "/at /A /B /C /D /E /F /G\n"
    "/H /I /J /K /L /M /N /O\n"
    "/P /Q /R /S /T /U /V /W\n"
    "/X /Y /Z /bracketleft /backslash /bracketright /asciicircum /underscore\n"
    "/quoteleft /a /b /c /d /e /f /g\n"
    "/h /i /j /k /l /m /n /o\n"
    "/p /q /r /s /t /u /v /w\n"
    "/x /y /z /braceleft /bar /braceright /asciitilde /.notdef\n"
    "/.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef\n"
    "/.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef\n"
    "/dotlessi /grave /acute /circumflex /tilde /macron /breve /dotaccent\n"
    "/dieresis /.notdef /ring /cedilla /.notdef /hungarumlaut /ogonek /caron\n"
    "/space /exclamdown /cent /sterling /currency /yen /brokenbar /section\n"
    "/dieresis /copyright /ordfeminine /guillemotleft /logicalnot /hyphen /registered /macron\n"
    "/degree /plusminus /twosuperior /threesuperior /acute /mu /paragraph /periodcentered\n"
    "/cedilla /onesuperior /ordmasculine /guillemotright /onequarter /onehalf /threequarters /questiondown\n"
    "/Agrave /Aacute /Acircumflex /Atilde /Adieresis /Aring /AE /Ccedilla\n"
    "/Egrave /Eacute /Ecircumflex /Edieresis /Igrave /Iacute /Icircumflex /Idieresis\n"
    "/Eth /Ntilde /Ograve /Oacute /Ocircumflex /Otilde /Odieresis /multiply\n"
    "/Oslash /Ugrave /Uacute /Ucircumflex /Udieresis /Yacute /Thorn /germandbls\n"
    "/agrave /aacute /acircumflex /atilde /adieresis /aring /ae /ccedilla\n"
    "/egrave /eacute /ecircumflex /edieresis /igrave /iacute /icircumflex /idieresis\n"
    "/eth /ntilde /ograve /oacute /ocircumflex /otilde /odieresis /divide\n"
    "/oslash /ugrave /uacute /ucircumflex /udieresis /yacute /thorn /ydieresis\n"
    "] def\n";

// Draws a quadratic section from the first to the third point, with the second as control, after a
// straight line from the current point to the first. Each cubic control point lies 2/3 of the way
// from its own end towards the middle point: x values 0, 30 and 60 give 20 and 40.
const char kSplineSection[] =
    "/DrawSplineSection {\n"
    "    /y3 exch def\n"
    "    /x3 exch def\n"
    "    /y2 exch def\n"
    "    /x2 exch def\n"
    "    /y1 exch def\n"
    "    /x1 exch def\n"
    "    /xa x1 x2 x1 sub 0.666667 mul add def\n"
    "    /ya y1 y2 y1 sub 0.666667 mul add def\n"
    "    /xb x3 x2 x3 sub 0.666667 mul add def\n"
    "    /yb y3 y2 y3 sub 0.666667 mul add def\n"
    "    x1 y1 lineto\n"
    "    xa ya xb yb x3 y3 curveto\n"
    "    } def\n";

// The order matters at the top: bdef is used to define everything after it. rndpos rounds in
// device space and converts back, so positions fall on whole device pixels. f1 expects the size
// below the font name, and sf the size below the font; both remember what they set in cf and fs.
// sf negates the vertical scale, which keeps glyphs upright where y grows downwards. sh takes the
// string below its coordinates.
const char kProgramProcedures[] =
    "\n/bdef {bind def} bind def\n"
    "/xdef {exch def} bdef\n"
    "/rndpos { transform round exch round exch itransform } bdef\n"
    "/rndmvto { rndpos moveto } bdef\n"
    "/rndlnto { rndpos lineto } bdef\n"
    "/sf {exch dup /fs xdef dup neg matrix scale makefont setfont} bdef\n"
    "/f1 {findfont dup /cf xdef sf} bdef\n"
    "/sh {rndmvto show} bdef\n\n";

}  // namespace

std::string PostScriptPrologProcedures()
{
    // The first piece is made a std::string because two character arrays cannot be added. Each
    // piece ends with a newline, so the next starts on a line of its own.
    return std::string(kConicTo) + kEllipse + kEllipticArc + kColorImage + kReencodeIso + kSplineSection;
}

const char* PostScriptProgramProcedures() { return kProgramProcedures; }

const std::array<std::string, 256>& IsoLatin1GlyphNames()
{
    // Parsed once, at the first call; later calls return the same table, so references to it stay
    // valid.
    static const std::array<std::string, 256> names = [] {
        std::array<std::string, 256> table;
        const std::string text = kReencodeIso;
        // The slash and the bracket make this match the array's definition, not the earlier
        // mention inside reencodeISO.
        std::size_t at = text.find("/ISOLatin1Encoding [");
        // Moves past the array's own name, whose slash would otherwise be taken as the start of
        // the name for code 0.
        at = text.find('\n', at);
        // The loop counts to 256 and does not look for the closing bracket, so the array must keep
        // an entry for each code, with .notdef as the filler.
        for (std::string& name : table) {
            at = text.find('/', at);
            const std::size_t end = text.find_first_of(" \n", at);
            // Drops the slash but keeps the rest: with "/space " the slash at 10 and the blank at
            // 16 give five characters, "space".
            name = text.substr(at + 1, end - at - 1);
            at = end;
        }
        return table;
    }();
    return names;
}

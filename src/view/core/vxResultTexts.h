#pragma once

// The clipboard texts of a result: MathML, TeX, computer-algebra input, the
// plain linear text and program code, numbered as the copy commands number
// them (0 the standard copy's MathML, 1 to 21 the copy-as commands).

#include <string>

class vxDoc;
class vxResult;

enum vxCopyFormat : int {
    kCopyMathML = 0,
    kCopyContentMathML = 1,
    kCopyPresentationMathML = 2,
    kCopyTexWikipedia = 3,
    kCopyTexInline = 4,
    kCopyTexStandalone = 5,
    kCopyMathematicaInput = 6,
    kCopyMapleInput = 7,
    kCopyDeriveInput = 8,
    kCopyMupadInput = 9,
    kCopyMaximaInput = 10,
    kCopyNspireInput = 11,
    kCopyStringInput = 12,
    kCopyC = 13,
    kCopyCpp = 14,
    kCopyJava = 15,
    kCopyJavaScript = 16,
    kCopyActionScript = 17,
    kCopyCSharp = 18,
    kCopyLua = 19,
    kCopyVBA = 20,
    kCopyVBDotNet = 21,
    kCopyFormatCount = 22,
};

// Whether the format takes the expression in the default angle mode's form
// (else in radians).
bool CopyFormatUsesAngleMode(int format);

// The text of a result in the format; empty when the result is not
// complete, has no expression or the format is unknown.
std::u16string MakeResultText(const vxResult& result, int format);

// The text of the first selected item (in item order) that yields one: a
// complete result, or an annotation's label; empty when there is none.
std::u16string MakeSelectedResultText(vxDoc& doc, int format);

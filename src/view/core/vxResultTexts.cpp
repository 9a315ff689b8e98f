/*
 * Builds the clipboard text of a result in one numbered format. MakeResultText turns away
 * unfinished results and unknown numbers, fetches the latest value in the angle form the format
 * calls for, and hands the expression's object to ObjectText. That function tries the markup and
 * algebra formats first, which any object can write, and leaves the rest to ProgramText, which
 * serves scalars and vectors only. A text that cannot be made comes back empty at each stage. The
 * selected-item variant goes through the data object factory instead.
 */
#include "view/core/vxResultTexts.h"

#include "view/core/vxDataObjectFactory.h"

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "document/vxItem.h"
#include "document/vxResult.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/layout/LayoutOptions.h"
#include "symbolic/nodes/SymExpression.h"

namespace {

// The clipboard pictures' options without variable values.
LayoutOptions CopyLayoutOptions()
{
    LayoutOptions options = ClipboardLayoutOptions();
    options.writeVariableValues = false;
    return options;
}

constexpr int kLinearTextPrecision = 15;

// Program text of a scalar or of a vector (points write like vectors).
template <class T>
std::u16string ProgramText(const T& value, int format, std::u16string_view name)
{
    // A template, so scalars and vectors need only offer methods of the same names and no common
    // base.
    switch (format) {
    case kCopyC: return value.ToCCode(name);
    case kCopyCpp: return value.ToCppCode(name);
    case kCopyJava: return value.ToJavaCode(name);
    case kCopyJavaScript: return value.ToJavaScriptCode(name);
    case kCopyActionScript: return value.ToActionScriptCode(name);
    case kCopyCSharp: return value.ToCSharpCode(name);
    case kCopyLua: return value.ToLuaCode(name);
    // Both Visual Basic formats share one writer; the last argument tells them apart, 1 for VBA
    // and 0 for VB.NET.
    case kCopyVBA: return value.ToVBCode(name, 1);
    case kCopyVBDotNet: return value.ToVBCode(name, 0);
    default: return {};
    }
}

std::u16string ObjectText(const SymExpressionObject& object, int format, const std::u16string& name)
{
    const LayoutOptions options = CopyLayoutOptions();
    switch (format) {
    // The first flag keeps the presentation part and the second the content part, so the standard
    // copy passes true for both.
    case kCopyMathML: return object.ToMathML(true, true, options);
    case kCopyContentMathML: return object.ToMathML(false, true, options);
    case kCopyPresentationMathML: return object.ToMathML(true, false, options);
    case kCopyTexWikipedia: return object.ToTeX(options, 0);
    case kCopyTexInline: return object.ToTeX(options, 1);
    case kCopyTexStandalone: return object.ToTeX(options, 2);
    case kCopyMathematicaInput: return object.ToMathematicaText();
    case kCopyMapleInput: return object.ToMapleText();
    case kCopyDeriveInput: return object.ToDeriveText();
    case kCopyMupadInput: return object.ToMuPADText();
    case kCopyMaximaInput: return object.ToMaximaText();
    case kCopyNspireInput: return object.ToNspireText();
    case kCopyStringInput: return object.ToLinearText(kLinearTextPrecision);
    default: break;
    }
    // What is left is program code or an unknown format. An object that is neither a scalar nor a
    // vector has no program text and falls through to the empty result.
    if (object.GetKind() == SymExpressionKind::Scalar)
        return ProgramText(object.AsSymScalar(), format, name);
    if (const auto* vector = dynamic_cast<const SymVector*>(&object))
        return ProgramText(*vector, format, name);
    return {};
}

}  // namespace

bool CopyFormatUsesAngleMode(int format)
{
    // The range test relies on the numbering: 1 to 5 and also 11 and 12 answer true. The standard
    // MathML, 0, lies outside it, so 0 and 6 answer false. Renumbering the formats means
    // revisiting this line.
    return (format >= kCopyContentMathML && format <= kCopyTexStandalone) || format == kCopyNspireInput ||
           format == kCopyStringInput;
}

std::u16string MakeResultText(const vxResult& result, int format)
{
    if (result.status != vxResultComplete || format < 0 || format >= kCopyFormatCount)
        return {};
    // Form 0 is the radian form, used whenever the format ignores the angle mode.
    const int form = CopyFormatUsesAngleMode(format) ? GetDefaultAngleMode() : 0;
    const SymExpression expression = result.GetLatestValue().GetExpression(form);
    const SymExpressionObject* object = expression.GetObject();
    if (!object)
        return {};
    return ObjectText(*object, format, result.GetName().GetText());
}

std::u16string MakeSelectedResultText(vxDoc& doc, int format)
{
    return vxDataObjectFactory::MakeMathMLText(doc, format);
}

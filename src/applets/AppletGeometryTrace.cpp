/*
 * Writes the loop that replays the figure for a series of parameter values, once in JavaScript and
 * once in Lua. Both versions build their text from the same helpers for the parameter, the step
 * count and the opacity. The parameter is a global input of computeGeometry, so each step must
 * assign it, recompute and only then draw. The saved value is put back after the loop, followed by
 * another recomputation, so that objects drawn later see the figure in its original state.
 */
#include "applets/AppletGeometryTrace.h"

#include <cmath>
#include <limits>

#include "applets/AppletText.h"
#include "symbolic/nodes/RValue.h"

namespace {

constexpr int kSignificantDigits = 15;
// ToJavaText: a variable writes its plain name.
constexpr int kPlainNameFlag = 1;

}  // namespace

// The result is assigned to in the program and is also the stem of other names, such as t_init and
// t_i for a parameter t, so it has to be a plain identifier.
std::u16string AppletGeometryTrace::ParameterText() const { return parameter->ToJavaText(kPlainNameFlag); }

std::u16string AppletGeometryTrace::StepCountText() const
{
    // A count the int cannot hold (or none at all) runs no step rather
    // than overflowing.
    const double count = std::trunc(stepCount.value);
    // Tested before the cast, because converting a double outside the int range is undefined. A
    // count of 7.9 gives 7, while 3e9 or NaN gives 0.
    const bool fits = std::isfinite(count) && std::fabs(count) <= std::numeric_limits<int>::max();
    return AppletFormat(u"%d", fits ? static_cast<int>(count) : 0);
}

std::u16string AppletGeometryTrace::OpacityText() const
{
    // Transparency is a percentage: 30 becomes an opacity of 0.7.
    return AppletFormat(u"%f", (100.0 - fillTransparency) / 100.0);
}

void AppletGeometryTrace::JavaScriptDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    const std::u16string K = GetAuxiliaryContextName(), p = ParameterText(), N = StepCountText(), a = OpacityText();
    buffer.AppendLine(u"var " + K + u" = submitCreateAux(" + context + u", " + a + u");");
    buffer.AppendLine(u"var " + p + u"_init = " + p + u";");
    buffer.AppendLine(u"for (var " + p + u"_i = 0; " + p + u"_i < " + N + u"; ++" + p + u"_i)");
    buffer.AppendLine(u"{");
    // The index starts at 0, so its last value is N-1. For N = 5 it runs from 0 to 4, the same two
    // ends that lerp receives.
    buffer.AppendLine(p + u" = lerp(0, " + N + u"-1, " + startValue.Format(kSignificantDigits) + u", " +
                      endValue.Format(kSignificantDigits) + u", " + p + u"_i);");
    buffer.AppendLine(u"computeGeometry();");
    for (const AppletGeometryObject* object : tracedObjects)
        object->JavaScriptTraceDraw(buffer, K);
    buffer.AppendLine(u"}");
    buffer.AppendLine(p + u" = " + p + u"_init;");
    buffer.AppendLine(u"computeGeometry();");
    buffer.AppendLine(u"submitDrawAux(" + context + u", " + K + u", " + a + u");");
}

void AppletGeometryTrace::LuaDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    const std::u16string K = GetAuxiliaryContextName(), p = ParameterText(), N = StepCountText();
    buffer.AppendLine(u"local " + K + u" = " + context + u":createAuxiliaryContext()");
    buffer.AppendLine(u"local " + p + u"_init = " + p + u";");
    // A Lua numeric loop includes its upper end, so counting from 1 to N makes N steps and lerp
    // gets 1 and N as its ends.
    buffer.AppendLine(u"for " + p + u"_i = 1, " + N + u" do");
    buffer.LevelUp();
    buffer.AppendLine(p + u" = lerp(1, " + N + u" , " + startValue.Format(kSignificantDigits) + u", " +
                      endValue.Format(kSignificantDigits) + u", " + p + u"_i)");
    buffer.AppendLine(u"computeGeometry()");
    for (const AppletGeometryObject* object : tracedObjects)
        object->LuaTraceDraw(buffer, K);
    buffer.LevelDown();
    buffer.AppendLine(u"end");
    buffer.AppendLine(p + u" = " + p + u"_init;");
    buffer.AppendLine(u"computeGeometry()");
    buffer.AppendLine(context + u":drawAuxiliaryContext(" + K + u", " + OpacityText() + u")");
}

/*
 * Writes curves as functions of their parameter: declaration turns the point's symbolic
 * coordinates into named program functions, and the drawing and bounds lines pass those names with
 * the range to runtime routines. Names come from the identifier, so the object must already be in
 * the list. The function graph reuses the parametric class but replaces every line that would name
 * the X function. Whether a curve's bounds are written depends on the flag SkipIfNotUsed sets and,
 * for parametric curves, on pathOnly.
 */
#include "applets/AppletGeometryParametricCurve.h"

#include "codegen/CCodeGenerator.h"
#include "symbolic/core/SCName.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SymFunction.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

// A double carries any decimal of 15 significant digits faithfully, so a range end of 0.1 is
// written without the tail of its binary form.
constexpr int kSignificantDigits = 15;

const SymScalarAppletGeometryPoint* SymbolicPoint(const AppletGeometryPoint* point)
{
    // Gives null for a null point as well as for one of another kind, so the declaring methods
    // need a single test.
    return dynamic_cast<const SymScalarAppletGeometryPoint*>(point);
}

}  // namespace

void AppendFunctionDefinitions(CodeBuffer& buffer, CCodeGenerator& generator, const SymScalar& argument,
                               std::initializer_list<std::pair<std::u16string, SymScalar>> functions)
{
    for (const auto& [name, body] : functions) {
        // Binds the argument as the function's parameter; the body is the coordinate expression
        // written in terms of it.
        const SymFunction definition = SymFunctionBody::ConstructParts(body, argument);
        // The body's other variables are the program's globals: kept free.
        generator.DefineFunction(SymGenericFunction::ConstructNamed(SCName::ConstructText(name), definition, true),
                                 true);
    }
    // Appended once after the loop. Inside it, the text holding X would go out after the first
    // function and again together with Y after the second.
    buffer.Append(generator.definitions.text);
}

std::u16string AppletGeometryParametricCurve::GetStartText() const { return startValue.Format(kSignificantDigits); }

std::u16string AppletGeometryParametricCurve::GetEndText() const { return endValue.Format(kSignificantDigits); }

void AppletGeometryParametricCurve::JavaScriptBounds(CodeBuffer& buffer) const
{
    // A curve that serves only as a drag path must not enlarge the world box. The declaration does
    // not test pathOnly, so the two functions exist for such a curve as well.
    if (!pathOnly)
        buffer.AppendLine(u"addCurveBounds(wrld, " + GetXName() + u", " + GetYName() + u", " + GetStartText() +
                          u", " + GetEndText() + u");");
}

void AppletGeometryParametricCurve::LuaBounds(CodeBuffer& buffer) const
{
    if (!pathOnly)
        buffer.AppendLine(u"addCurveBounds(wrld, " + GetXName() + u", " + GetYName() + u", " + GetStartText() +
                          u", " + GetEndText() + u")");
}

void AppletGeometryParametricCurve::SkipIfNotUsed(const SymScalarList& usedVariables)
{
    // The parameter is rebuilt as a variable from its text to be looked up among the used ones.
    // The flag is only ever set here, so a later call with a list that does contain the parameter
    // does not bring the sections back.
    if (!usedVariables.ContainsEqual(SymScalar::ConstructVariableText(GetParameterText(), SCReal(0.0))))
        skipComputeAndBounds = true;
}

void SymScalarAppletGeometryParametricCurve::JavaScriptDeclare(CodeBuffer& buffer, CCodeGenerator& generator) const
{
    const SymScalarAppletGeometryPoint* p = SymbolicPoint(point);
    if (p == nullptr)
        return;
    // For identifier JGOB4 this defines JGOB4X and JGOB4Y, the names that the drawing and bounds
    // lines pass on.
    AppendFunctionDefinitions(buffer, generator, parameterVariable, {{GetXName(), p->x}, {GetYName(), p->y}});
}

void SymScalarAppletGeometryParametricCurve::LuaDeclare(CodeBuffer& buffer, CCodeGenerator& generator) const
{
    // A virtual call: for a function graph it reaches that class's own version and defines Y
    // alone, so the graph needs no Lua override.
    JavaScriptDeclare(buffer, generator);
}

void SymScalarAppletGeometryParametricCurve::JavaScriptDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    buffer.AppendLine(u"drawCurve(TranMat, " + context + u", " + GetXName() + u", " + GetYName() + u", " +
                      GetStartText() + u", " + GetEndText() + u", \"" + GetLineHexColour() + u"\", " +
                      DecimalText(lineWidth) + u");");
}

void SymScalarAppletGeometryParametricCurve::LuaDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    // Differs from the JavaScript call in its arguments: the colour is a Lua table and so
    // unquoted, and a line-style word is added at the end.
    buffer.AppendLine(u"drawCurve(TranMat, " + context + u", " + GetXName() + u", " + GetYName() + u", " +
                      GetStartText() + u", " + GetEndText() + u", " + GetLineLuaColour() + u", " +
                      DecimalText(lineWidth) + u", " + GetLineStyleText() + u")");
}

std::u16string SymScalarAppletGeometryParametricCurve::GetParameterText() const
{
    return parameterVariable.ToLinearText(kSignificantDigits);
}

std::u16string SymScalarAppletGeometryParametricCurve::GetParameterName() const
{
    // The type check is what makes the static_cast valid. A parameter that is not a plain variable
    // falls back to its expression text.
    if (parameterVariable.GetTypeId() == NodeType::Variable)
        return static_cast<const RVVariable*>(parameterVariable.GetNode())->GetName().GetText();
    return GetParameterText();
}

void SymScalarAppletGeometryFunction::JavaScriptDeclare(CodeBuffer& buffer, CCodeGenerator& generator) const
{
    const SymScalarAppletGeometryPoint* p = SymbolicPoint(point);
    if (p == nullptr)
        return;
    // No X function exists for a graph, so a method inherited here must not write GetXName. Both
    // drawing and both bounds methods are overridden for that reason, and trace drawing reaches
    // them through the virtual call.
    AppendFunctionDefinitions(buffer, generator, parameterVariable, {{GetYName(), p->y}});
}

std::u16string SymScalarAppletGeometryFunction::DrawnRange() const
{
    // The choice was fixed at construction. A graph made with 0 and 0 and later given -10 to 10
    // still draws with "0, 0".
    return hasRange ? GetStartText() + u", " + GetEndText() : u"0, 0";
}

void SymScalarAppletGeometryFunction::JavaScriptDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    buffer.AppendLine(u"drawFunction(wrld, TranMat, " + context + u", " + GetYName() + u", " + DrawnRange() +
                      u", \"" + GetLineHexColour() + u"\", " + DecimalText(lineWidth) + u")");
}

void SymScalarAppletGeometryFunction::LuaDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    buffer.AppendLine(u"drawFunction(wrld, TranMat, " + context + u", " + GetYName() + u", " + DrawnRange() + u", " +
                      GetLineLuaColour() + u", " + DecimalText(lineWidth) + u", " + GetLineStyleText() + u");");
}

void SymScalarAppletGeometryFunction::JavaScriptBounds(CodeBuffer& buffer) const
{
    // Uses the stored range directly instead of DrawnRange, so a range assigned after construction
    // does reach the bounds even where the drawing ignores it.
    buffer.AppendLine(u"addFunctionBounds(wrld, " + GetYName() + u", " + GetStartText() + u", " + GetEndText() +
                      u");");
}

void SymScalarAppletGeometryFunction::LuaBounds(CodeBuffer& buffer) const
{
    buffer.AppendLine(u"addFunctionBounds(wrld, " + GetYName() + u", " + GetStartText() + u", " + GetEndText() +
                      u")");
}

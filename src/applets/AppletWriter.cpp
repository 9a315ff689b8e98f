// The preparation step, the declaration line and the Mathematica module.
#include "applets/AppletWriter.h"

#include <algorithm>
#include <vector>

#include "applets/AppletModel.h"
#include "applets/AppletText.h"
#include "codegen/AlgebraCodeGenerators.h"
#include "codegen/CodeGenSupport.h"
#include "codegen/ProgramCodeGenerators.h"
#include "symbolic/nodes/RValue.h"

namespace {

// Declared values carry 15 significant digits.
constexpr int kDeclaredDigits = 15;
// ToJavaText: a variable writes its plain name.
constexpr int kPlainNameFlag = 1;

// Every plain variable the expressions use (inside intermediate variables'
// definitions too), in canonical order. An expression that is itself a
// plain variable (a slider's variable shown as an output) is read from its
// control like the others: it is listed, never computed.
void GatherInternalInputs(CodeGenerator& generator, const SymScalarList& work, SymScalarList& inputs)
{
    SymScalarList computed;
    std::vector<SymScalar> plainValues;
    for (const SymScalar* e : work) {
        if (!e->IsNull() && (*e)->IsPlainVariable())
            plainValues.push_back(*e);
        else
            computed.AppendCopy(*e);
    }
    SymScalarList intermediates;
    generator.ConsolidateVariables(computed, inputs, intermediates);
    std::vector<SymScalar> all = Items(inputs);
    for (const SymScalar& v : plainValues)
        if (std::none_of(all.begin(), all.end(), [&v](const SymScalar& p) { return p.Equals(v); }))
            all.push_back(v);
    if (all.size() == static_cast<std::size_t>(inputs.GetCount()))
        return;
    // The comparison answers 2 when a comes before b.
    std::stable_sort(all.begin(), all.end(),
                     [](const SymScalar& a, const SymScalar& b) { return SymScalar::CompareCanonically(a, b) == 2; });
    inputs.DeleteAll();
    for (const SymScalar& v : all)
        inputs.AppendCopy(v);
}

}  // namespace

std::u16string AppletDeclarationLine(const SymScalar& variable, AppletDeclarationForm form)
{
    const SCReal value = variable.GetValue();
    const std::u16string valueText = value.kind == SCReal::Finite ? value.Format(kDeclaredDigits) : u"0";
    const std::u16string name = variable.IsNull() ? std::u16string() : variable->ToJavaText(kPlainNameFlag);
    switch (form) {
    case AppletDeclarationForm::Java:
        return u"public double " + name + u" = " + valueText + u";";
    case AppletDeclarationForm::JavaScript:
        return u"var " + name + u" = " + valueText + u";";
    case AppletDeclarationForm::Lua:
        return name + u" = " + valueText;
    }
    return name + u" = " + valueText;
}

AppletWriter::AppletWriter(AppletModel& model, const std::u16string& appletName)
    : model(model), appletName(appletName)
{
}

bool AppletWriter::Prepare()
{
    computedValues.DeleteAll();
    internalInputs.DeleteAll();
    outputValues.DeleteAll();
    model.CollectGeometryValues(computedValues);
    JavaAppletCodeGenerator generator;
    model.CollectOutputValues(outputValues);
    SymScalarList work;
    for (const SymScalar* e : computedValues)
        if (!work.ContainsSame(*e))
            work.AppendCopy(*e);
    for (const SymScalar* e : outputValues)
        if (!work.ContainsSame(*e))
            work.AppendCopy(*e);
    GatherInternalInputs(generator, work, internalInputs);
    // Taken from the end, so that the kept outputs stand last output first.
    SymScalarList kept;
    SymScalar value;
    while (outputValues.PopLastInto(value))
        if (!internalInputs.ContainsEqual(value))
            kept.AppendCopy(value);
    outputValues = kept;
    for (const SymScalar* e : outputValues)
        if (!computedValues.ContainsSame(*e))
            computedValues.AppendCopy(*e);
    return true;
}

void AppletWriter::WriteDeclarations(CodeBuffer& buffer, AppletDeclarationForm form, const std::u16string& comment,
                                     bool fixedAspectRatio, const std::u16string& colourLine) const
{
    const auto flag = [form](const char16_t* name, bool on) {
        return AppletDeclarationLine(SymScalar::ConstructVariableText(name, SCReal(on ? 1.0 : 0.0)), form);
    };
    buffer.AppendLine(flag(u"FIXED_ASPECT_RATIO", fixedAspectRatio));
    buffer.AppendLine(flag(u"FIXED_BOUNDS", !model.boundsFollowFigure));
    buffer.AppendLine(colourLine);
    buffer.AppendLine(comment + u" Internal inputs");
    for (const SymScalar* v : internalInputs)
        buffer.AppendLine(AppletDeclarationLine(*v, form));
    buffer.AppendLine(u"  ");
    buffer.AppendLine(comment + u" Internal outputs");
    for (const SymScalar* v : computedValues)
        buffer.AppendLine(AppletDeclarationLine(*v, form));
    buffer.AppendLine(u"  ");
    buffer.AppendLine(comment + u" Declaration code");
}

void AppletWriter::SkipUnusedObjects()
{
    SymScalarList used;
    used.AppendMissing(internalInputs);
    used.AppendMissing(computedValues);
    model.objects.SkipIfNotUsed(used);
}

void AppletWriter::WriteFixedBounds(CodeBuffer& buffer, std::u16string_view format) const
{
    const s_region& b = model.worldBounds;
    buffer.AppendLine(AppletFormat(format, b.xmin.value, b.ymax.value));
    buffer.AppendLine(AppletFormat(format, b.xmax.value, b.ymin.value));
}

bool AppletWriter::WriteMathematicaModule(CodeBuffer& buffer)
{
    if (!Prepare())
        return false;
    buffer.AppendLine(u"Panel@DynamicModule[ {");
    // The generator closes the local-variable list after its last entry;
    // with nothing to compute it writes none, and the list is closed here
    // (an unclosed list is no expression at all).
    const bool generatorClosesList = computedValues.GetCount() > 0;
    if (model.inputs.GetCount() > 0) {
        if (model.inputs.MathematicaDeclare(buffer) && generatorClosesList)
            buffer.Append(u",");
    }
    model.objects.MathematicaVariables(buffer);
    MathematicaDynamicModuleCodeGenerator generator;
    generator.WriteListProcedure(u"", computedValues, buffer);
    if (!generatorClosesList)
        buffer.Append(u"},");
    model.inputs.MathematicaBind(buffer);
    model.objects.MathematicaSetup(buffer);
    buffer.AppendLine(u"Column@{");
    // Every row written is followed by a comma, the graphic coming last.
    if (model.inputs.GetCount() > 0 && model.inputs.MathematicaControl(buffer))
        buffer.Append(u",");
    if (model.outputs.GetCount() > 0 && model.outputs.MathematicaControl(buffer))
        buffer.Append(u",");
    buffer.AppendLine(u"Dynamic@Show[Graphics[{");
    // The handles' locators each start with a comma after the shapes: with
    // no shape drawn the first one loses it, and a comma left by a last
    // object that drew nothing goes when nothing follows it.
    CodeBuffer shapes, locators;
    model.MathematicaGraphics(shapes);
    model.inputs.MathematicaGraphics(locators);
    const std::size_t lastShape = shapes.text.find_last_not_of(u" \t\n");
    const bool shapesOpen = lastShape == std::u16string::npos || shapes.text[lastShape] == u',';
    const std::size_t comma = locators.text.find_first_not_of(u" \t\n");
    if (comma != std::u16string::npos && locators.text[comma] == u',' && shapesOpen)
        locators.text.erase(comma, 1);
    else if (comma == std::u16string::npos && lastShape != std::u16string::npos && shapesOpen)
        shapes.text.erase(lastShape, 1);
    buffer.Append(shapes.text);
    buffer.Append(locators.text);
    buffer.Append(u"}]");
    model.MathematicaAfterGraphics(buffer);
    buffer.Append(u"]");
    buffer.Append(u"}]");
    return true;
}

// The Lua program: the JavaScript program's shape in Lua, with the
// controls in controlArray in place of the page's table and handle list.
// The only writer that indents: four blanks per level.
#include "applets/AppletModel.h"
#include "applets/AppletText.h"
#include "applets/AppletWriter.h"
#include "codegen/ProgramCodeGenerators.h"

namespace {

// The mathematical library under the names the generators write.
const char16_t* const kMathAliases[] = {
    u"sin = math.sin",     u"cos = math.cos",     u"tan = math.tan",   u"asin = math.asin",
    u"acos = math.acos",   u"atan = math.atan",   u"sinh = math.sinh", u"cosh = math.cosh",
    u"tanh = math.tanh",   u"log = math.log",     u"log10 = math.log10", u"exp = math.exp",
    u"sqrt = math.sqrt",   u"pow = math.pow",     u"abs = math.abs",
};

}  // namespace

LuaAppletWriter::LuaAppletWriter(AppletModel& model, const std::u16string& appletName, bool fixedAspectRatio)
    : AppletWriter(model, appletName), fixedAspectRatio(fixedAspectRatio)
{
}

bool LuaAppletWriter::WriteProgram(CodeBuffer& buffer)
{
    if (!Prepare())
        return false;
    for (const char16_t* alias : kMathAliases)
        buffer.AppendLine(alias);

    constexpr auto lua = AppletDeclarationForm::Lua;
    buffer.AppendLine(FlagDeclarationLine(u"FIXED_ASPECT_RATIO", fixedAspectRatio, lua));
    buffer.AppendLine(FlagDeclarationLine(u"FIXED_BOUNDS", !model.boundsFollowFigure, lua));
    buffer.AppendLine(u"BACKGROUND_COLOR = " +
                      FormatLuaColour(model.backgroundRed, model.backgroundGreen, model.backgroundBlue));
    WriteVariableDeclarations(buffer, u"--", lua);
    buffer.AppendLine(u"-- Declaration code");
    LuaCodeGenerator declarations;
    model.inputs.PrepareCodeGenerator(declarations);
    model.LuaDeclare(buffer, declarations);

    const SymScalarList used = UsedVariables();
    model.objects.SkipIfNotUsed(used);

    buffer.AppendLine(u"DELTA_MULTIPLIER = 1");
    buffer.AppendLine(u"function addControls()");
    buffer.LevelUp();
    buffer.AppendLine(u"controlArray = {");
    buffer.LevelUp();
    bool commaFirst = false;
    model.inputs.LuaControlEntry(buffer, commaFirst);
    model.outputs.LuaControlEntry(buffer, commaFirst);
    buffer.LevelDown();
    buffer.AppendLine(u"}");
    buffer.LevelDown();
    buffer.AppendLine(u"end");
    buffer.AppendLine(u" ");
    model.inputs.LuaAfterControls(buffer);
    buffer.AppendLine(u" ");
    model.outputs.LuaAfterControls(buffer);
    buffer.AppendLine(u" ");

    buffer.AppendLine(u"function updateInputs()");
    buffer.LevelUp();
    buffer.AppendLine(u"if controlArray ~= nil then");
    buffer.LevelUp();
    model.inputs.LuaReadInput(buffer);
    buffer.LevelDown();
    buffer.AppendLine(u"end");
    buffer.LevelDown();
    buffer.AppendLine(u"end");
    buffer.AppendLine(u" ");

    buffer.AppendLine(u"function updateOutputs()");
    buffer.LevelUp();
    buffer.AppendLine(u"if controlArray ~= nil then");
    buffer.LevelUp();
    const int afterInputs = model.inputs.LuaWriteOutput(buffer, 0);
    model.outputs.LuaWriteOutput(buffer, afterInputs);
    buffer.LevelDown();
    buffer.AppendLine(u"end");
    buffer.LevelDown();
    buffer.AppendLine(u"end");
    buffer.AppendLine(u" ");

    LuaAppletCodeGenerator recalculation;
    model.inputs.PrepareCodeGenerator(recalculation);
    CodeBuffer procedure;
    recalculation.WriteListProcedure(u"recalcGeometry", computedValues, procedure);
    buffer.Append(procedure.text);
    buffer.AppendLine(u" ");

    buffer.AppendLine(u"function computeGeometry( )");
    buffer.LevelUp();
    buffer.AppendLine(u"recalcGeometry();");
    model.LuaCompute(buffer);
    buffer.LevelDown();
    buffer.AppendLine(u"end");
    buffer.AppendLine(u" ");

    buffer.AppendLine(u"function setMinBounds(wrld)");
    buffer.LevelUp();
    if (model.boundsFollowFigure) {
        model.LuaBounds(buffer);
    } else {
        const s_region& b = model.worldBounds;
        buffer.AppendLine(AppletFormat(u"wrld:extend(%f, %f)", b.xmin.value, b.ymax.value));
        buffer.AppendLine(AppletFormat(u"wrld:extend(%f, %f)", b.xmax.value, b.ymin.value));
    }
    buffer.LevelDown();
    buffer.AppendLine(u"end");
    buffer.AppendLine(u" ");

    buffer.AppendLine(u"function drawShapes(TranMat, InvTranMat, wrld, ctx)");
    buffer.LevelUp();
    model.LuaDraw(buffer);
    buffer.LevelDown();
    buffer.AppendLine(u"end");
    buffer.AppendLine(u"  ");

    buffer.AppendLine(u"function init()");
    buffer.LevelUp();
    model.inputs.LuaInit(buffer);
    model.outputs.LuaInit(buffer);
    buffer.AppendLine(u"doFullUpdate(commonGlobal.world, commonGlobal.screenBox, commonGlobal.canvas, "
                      u"commonGlobal.context, commonGlobal.world2Screen, commonGlobal.screen2World);");
    buffer.AppendLine(u" ");
    model.inputs.LuaWireEvents(buffer, model.boundsFollowFigure);
    buffer.LevelDown();
    buffer.AppendLine(u"end");
    buffer.AppendLine(u" ");
    return true;
}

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

// Writes the whole program into one buffer, as there is no page around it. When Prepare fails, it
// returns false before appending a line.
bool LuaAppletWriter::WriteProgram(CodeBuffer& buffer)
{
    if (!Prepare())
        return false;
    // These lines must come first: the generated expressions call plain sin or sqrt, which Lua
    // knows only as members of math.
    for (const char16_t* alias : kMathAliases)
        buffer.AppendLine(alias);
    WriteDeclarations(buffer, AppletDeclarationForm::Lua, u"--", fixedAspectRatio,
                      u"BACKGROUND_COLOR = " +
                          FormatLuaColour(model.backgroundRed, model.backgroundGreen, model.backgroundBlue));
    LuaCodeGenerator declarations;
    model.inputs.PrepareCodeGenerator(declarations);
    model.LuaDeclare(buffer, declarations);
    SkipUnusedObjects();

    // The body one level in, then "end" and the line after the block.
    const auto block = [&buffer](const char16_t* headLine, auto body, const char16_t* after) {
        // LevelUp and LevelDown enclose the body, so the level is the same after the block as
        // before and blocks can be nested. A null last argument leaves out the line after "end".
        buffer.AppendLine(headLine);
        buffer.LevelUp();
        body();
        buffer.LevelDown();
        buffer.AppendLine(u"end");
        if (after != nullptr)
            buffer.AppendLine(after);
    };
    // A function whose body runs only once the host made the controls.
    const auto withControls = [&block](const char16_t* headLine, auto body) {
        // The inner block closes the "if" and passes null, so no blank line comes between its
        // "end" and the function's. The test is needed because controlArray is nil until
        // addControls has run.
        block(headLine, [&] { block(u"if controlArray ~= nil then", body, nullptr); }, u" ");
    };

    buffer.AppendLine(u"DELTA_MULTIPLIER = 1");
    // The table is built inside a function, so the controls come into being when addControls is
    // called and not while the program loads.
    block(u"function addControls()", [&] {
        buffer.AppendLine(u"controlArray = {");
        buffer.LevelUp();
        // One flag goes to both lists, because their entries share a single table and need commas
        // between them but none before the first.
        bool commaFirst = false;
        model.inputs.LuaControlEntry(buffer, commaFirst);
        model.outputs.LuaControlEntry(buffer, commaFirst);
        buffer.LevelDown();
        buffer.AppendLine(u"}");
    }, u" ");
    model.inputs.LuaAfterControls(buffer);
    buffer.AppendLine(u" ");
    model.outputs.LuaAfterControls(buffer);
    buffer.AppendLine(u" ");

    withControls(u"function updateInputs()", [&] { model.inputs.LuaReadInput(buffer); });
    withControls(u"function updateOutputs()", [&] {
        // Outputs continue the numbering of the inputs. If the inputs take three controls, the
        // outputs start at 3, and an element that adds one, as the draggable point does, writes to
        // controlArray[4].
        const int afterInputs = model.inputs.LuaWriteOutput(buffer, 0);
        model.outputs.LuaWriteOutput(buffer, afterInputs);
    });

    AppendRecalculation<LuaAppletCodeGenerator>(buffer);

    // The recalculation precedes the model's lines, as in the JavaScript program.
    block(u"function computeGeometry( )", [&] {
        buffer.AppendLine(u"recalcGeometry();");
        model.LuaCompute(buffer);
    }, u" ");
    // The pattern uses a colon, since Lua passes the object itself to a method only with that call
    // form.
    block(u"function setMinBounds(wrld)", [&] {
        if (model.boundsFollowFigure)
            model.LuaBounds(buffer);
        else
            WriteFixedBounds(buffer, u"wrld:extend(%f, %f)");
    }, u" ");
    block(u"function drawShapes(TranMat, InvTranMat, wrld, ctx)", [&] { model.LuaDraw(buffer); }, u"  ");
    // Starting state first, then one update, then the events, as in the JavaScript init.
    block(u"function init()", [&] {
        model.inputs.LuaInit(buffer);
        model.outputs.LuaInit(buffer);
        buffer.AppendLine(RuntimeUpdateLine(true));
        buffer.AppendLine(u" ");
        model.inputs.LuaWireEvents(buffer, model.boundsFollowFigure);
    }, u" ");
    return true;
}

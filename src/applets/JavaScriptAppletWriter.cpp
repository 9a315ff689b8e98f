// The HTML5 page: its program, the head up to the opening script tag and
// the tail from the closing one. The runtime library (common.js) goes
// between program and tail; it supplies the event handlers, the drawing
// and world-box functions and commonGlobal.
//
// The page loads no script from elsewhere. The title is plain text and is
// escaped wherever it stands in markup; the header and footer texts are
// markup the user typed on purpose and stand as written.
#include <string>

#include "applets/AppletModel.h"
#include "applets/AppletText.h"
#include "applets/AppletWriter.h"
#include "codegen/ProgramCodeGenerators.h"

JavaScriptAppletWriter::JavaScriptAppletWriter(AppletModel& model, const std::u16string& appletName,
                                               bool fixedAspectRatio, bool showCredit)
    : AppletWriter(model, appletName), fixedAspectRatio(fixedAspectRatio), showCredit(showCredit)
{
}

// Fills three separate buffers, which join into a page only as head, program, library and tail.
// When Prepare fails, it returns false before writing to any of them.
bool JavaScriptAppletWriter::WriteProgram(CodeBuffer& program, CodeBuffer& head, CodeBuffer& tail,
                                          CEURLEncoderInterface*)
{
    if (!Prepare())
        return false;
    // The marks are set before the model writes its first line, so that every later call on the
    // model finds them in place.
    model.inputs.CollectDraggedObjects(draggedObjects);
    model.MarkDraggablePoints(draggedObjects);

    WriteDeclarations(program, AppletDeclarationForm::JavaScript, u"//", fixedAspectRatio,
                      u"var BACKGROUND_COLOR = \"" +
                          FormatHexColour(model.backgroundRed, model.backgroundGreen, model.backgroundBlue) + u"\";");
    // The inputs set up the generator first, because the model's declarations are then written
    // through it.
    JavaScriptAppletCodeGenerator declarations;
    model.inputs.PrepareCodeGenerator(declarations);
    model.JavaScriptDeclare(program, declarations);
    SkipUnusedObjects();

    // Stands after the declarations because the entries name variables of the figure. The order of
    // the entries fixes the index k by which the read and write steps address dragHandlesList[k].
    // Without any handles the result is an empty array, which is still valid.
    program.AppendLine(u"var dragHandlesList = new Array(");
    model.inputs.JavaScriptDragHandleEntries(program);
    program.AppendLine(u");");
    model.inputs.JavaScriptDeclare(program);
    program.AppendLine(u" ");
    model.outputs.JavaScriptDeclare(program);
    program.AppendLine(u" ");

    // A function of the program: its head line, its body between braces
    // and a one-blank line after it (two after drawShapes).
    const auto function = [&program](const char16_t* headLine, auto body, const char16_t* after = u" ") {
        // The body is a callable that appends to the same buffer, so running it between the two
        // brace lines is what puts its text inside the function.
        program.AppendLine(headLine);
        program.AppendLine(u"{");
        body();
        program.AppendLine(u"}");
        program.AppendLine(after);
    };
    function(u"function updateInputs()", [&] { model.inputs.JavaScriptReadInput(program); });
    // The inputs are written back as well as the outputs: a handle dropped beside its path must
    // return to the place the figure gave its point.
    function(u"function updateOutputs()", [&] {
        model.inputs.JavaScriptWriteOutput(program);
        model.outputs.JavaScriptWriteOutput(program);
    });

    // The template argument chooses the language in which the expressions come out;
    // computeGeometry below relies on the result being callable as recalcGeometry().
    AppendRecalculation<JavaScriptAppletCodeGenerator>(program);

    // The recalculation comes first, so that the model's lines work with values that match the
    // current inputs.
    function(u"function computeGeometry( )", [&] {
        program.AppendLine(u"recalcGeometry();");
        model.JavaScriptCompute(program);
    });
    // Either the program works out the box from the figure each time, or fixed limits are written
    // in as numbers. The pattern passed here carries the JavaScript call syntax; its two %f take
    // the x and y of a point.
    function(u"function setMinBounds(wrld)", [&] {
        if (model.boundsFollowFigure)
            model.JavaScriptBounds(program);
        else
            WriteFixedBounds(program, u"wrld.extend(%f, %f);");
    });
    function(u"function drawShapes(TranMat, InvTranMat, wrld, ctx)", [&] { model.JavaScriptDraw(program); }, u"  ");
    // The controls get their starting state, then one update brings the figure in line with them,
    // and the events are wired last, so the handlers are not attached before the first update line
    // has run.
    function(u"function init()", [&] {
        model.inputs.JavaScriptInit(program);
        model.outputs.JavaScriptInit(program);
        program.AppendLine(RuntimeUpdateLine(true));
        program.AppendLine(u" ");
        model.inputs.JavaScriptWireEvents(program, model.boundsFollowFigure);
    });

    // Computed once, so that the style block and the canvas agree.
    const auto canvasWidth = static_cast<unsigned long>(model.GetCanvasWidth());
    const auto canvasHeight = static_cast<unsigned long>(model.GetCanvasHeight());
    WriteHead(head, canvasWidth);
    WriteTail(tail, canvasWidth, canvasHeight);
    return true;
}

void JavaScriptAppletWriter::WriteHead(CodeBuffer& head, unsigned long canvasWidth) const
{
    head.AppendLine(u"<!DOCTYPE html>");
    head.AppendLine(u"<html>");
    head.AppendLine(u"<head>");
    head.AppendLine(u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"/>");
    head.AppendLine(u"<title>" + EscapeHtmlText(model.title) + u"</title>");
    head.AppendLine(u"<!-- #BeginEditable \"Script\" -->");
    // Built as one text with its own line ends. A canvas 400 pixels wide gives "#qvInputOutput {
    // width:400px; }", so the table of controls is as wide as the canvas above it.
    std::u16string style = u"<style type=\"text/css\">\n";
    style += AppletFormat(u"#qvInputOutput { width:%lupx; }\n", canvasWidth);
    // The three value cells of an input share the fixed table layout: 33% + 34% + 33% make up the
    // full width.
    style += u"#qvInputOutput table{ width: 100%; table-layout: fixed;}\n"
             u".qvCredit { font-size: x-small; padding-top: 10px; }\n"
             u".qvInputLowerLimit {width: 33%; text-align: left; font-size: small; }\n"
             u".qvInputCurrentValue {width: 34%; text-align: center; font-size: small; }\n"
             u".qvInputUpperLimit {width: 33%; text-align: right;\tfont-size: small; }\n"
             u".qvInputButton { text-align: center; width: 4em; }\n"
             u"</style>\n";
    // styleText has two meanings: with inlineStyle it is the style rules themselves, otherwise the
    // address of a style sheet. When empty, a commented-out link marks where one can go. The
    // user's rules follow the built-in block, so they win over built-in rules of equal
    // specificity.
    if (styleText.empty())
        style += u"<!--link href=\"your_style_sheet.css\" rel=\"stylesheet\" type=\"text/css\"-->\n";
    else if (inlineStyle)
        style += u"<style type=\"text/css\">\n" + styleText + u"</style>\n";
    else
        style += u"<link href=\"" + styleText + u"\" rel=\"stylesheet\" type=\"text/css\">\n";
    head.AppendLine(style);
    // Left open on purpose: the program and the library follow as its content, and the first line
    // of the tail closes it.
    head.AppendLine(u"<script type=\"text/javascript\">");
}

void JavaScriptAppletWriter::WriteTail(CodeBuffer& tail, unsigned long canvasWidth, unsigned long canvasHeight) const
{
    tail.AppendLine(u"</script>");
    tail.AppendLine(u"<!-- #EndEditable -->");
    tail.AppendLine(u"</head>");
    // The script stands in the head, before the canvas and the table exist, so the start has to
    // wait for onload. WriteProgram writes init but not load; the library must supply load under
    // this name.
    tail.AppendLine(u"<body onload=\"load()\">");
    tail.AppendLine(u"<div id=\"qvWrapper\">");
    tail.AppendLine(u"<div id=\"qvHeader\">");
    tail.AppendLine(u"<h1>" + EscapeHtmlText(model.title) + u"</h1>");
    tail.AppendLine(u"<p>" + model.headerText + u"</p>");
    tail.AppendLine(u"</div>");
    tail.AppendLine(u"<div id=\"qvCanvas\">");
    // The tabindex lets the canvas take the keyboard focus, without which the key handlers would
    // not fire. The size goes into the attributes because they set the drawing surface; a style
    // would only stretch it. The handler names must match those in the library.
    tail.AppendLine(AppletFormat(u"<canvas id=\"display\" width=\"%lu\" height=\"%lu\" tabindex=\"1\" "
                                 u"onkeypress=\"onKeyPressCanvas(event)\" onkeydown=\"onKeyDownCanvas(event)\" "
                                 u"onkeyup=\"onKeyUpCanvas(event)\" onmousedown=\"onMouseDownCanvas(event)\" "
                                 u"onmousemove=\"onMouseMoveCanvas(event)\" onmouseup=\"onMouseUpCanvas(event)\">",
                                 canvasWidth, canvasHeight));
    // Content of the canvas element, shown only by browsers that do not know canvas.
    tail.AppendLine(u"This document requires an HTML5-compliant browser.");
    tail.AppendLine(u"</canvas>");
    tail.AppendLine(u"</div>");
    tail.AppendLine(u"<div id=\"qvInputOutput\">");
    tail.AppendLine(u"<table>");
    // Inputs stand above outputs, and both lists write their rows into the one table.
    model.inputs.HtmlTableRow(tail);
    model.outputs.HtmlTableRow(tail);
    tail.AppendLine(u"</table><br/>");
    tail.AppendLine(u"</div>");
    tail.AppendLine(u"<div id=\"qvFooter\">");
    tail.AppendLine(u"<div>" + model.footerText + u"</div>");
    // The product has no web site to link to: its name as plain text.
    if (showCredit)
        tail.AppendLine(u"<p class=\"qvCredit\">App generated by Pentaline</p>");
    // Closes qvFooter; the next line closes qvWrapper, opened right after the body tag.
    tail.AppendLine(u"</div>");
    tail.AppendLine(u"</div>");
    tail.AppendLine(u"</body>");
    tail.AppendLine(u"</html>");
}

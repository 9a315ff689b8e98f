// The Java applet: the public applet class with the controls, the
// animation thread and the event handlers, then the canvas class with the
// figure's variables, their recalculation and the drawing. The runtime's
// "Utility.j" and "RealCanv.j" supply RealCanvas, the handle list, the
// bounding box and the control classes.
//
// Every line stands at level 0: the only indentation is the blanks and
// tabs inside the texts.
#include <initializer_list>

#include "applets/AppletModel.h"
#include "applets/AppletText.h"
#include "applets/AppletWriter.h"
#include "codegen/ProgramCodeGenerators.h"

namespace {

// These names must match the UICanvas and UIPanel fields spelled out in the fixed texts below,
// because the elements build their Java lines from them.
constexpr const char16_t* kCanvas = u"UICanvas";
constexpr const char16_t* kPanel = u"UIPanel";

void Lines(CodeBuffer& buffer, std::initializer_list<const char16_t*> lines)
{
    for (const char16_t* line : lines)
        buffer.AppendLine(line);
}

// Adds up what the elements ask for; one that lives on the canvas, such as a drag handle, adds 0
// and so leaves no empty row in the grid.
int PanelRows(const UIElementList& list)
{
    int rows = 0;
    for (const UIElement* element : list)
        rows += element->GetPanelRowCount();
    return rows;
}

}  // namespace

// Writes two top-level classes one after the other, so each closing brace in the texts has to keep
// its place. When Prepare fails it returns false before it has appended a line.
bool AppletWriter::WriteJavaApplet(CodeBuffer& buffer)
{
    if (!Prepare())
        return false;
    const std::u16string& name = appletName;
    // An applet named Demo gets the class DemoCanvas, the paint parameter DemoGraphics and the
    // bounding box variable DemoBB.
    const std::u16string canvasClass = name + u"Canvas";
    const std::u16string graphics = name + u"Graphics";
    const std::u16string box = name + u"BB";

    Lines(buffer, {u"import java.applet.*;", u"import java.awt.*;", u"import java.util.*;", u" "});
    buffer.AppendLine(u"public class " + name + u" extends Applet implements Runnable");
    Lines(buffer, {u"{", u"DraggableHandleList UIhandles;"});
    // The animation runs as long as runner is not null, with a pause of 200 milliseconds after
    // each step. The start method is empty, so the thread begins with the Go button; stop() and
    // the Stop button both clear runner, which also ends the loop in run().
    Lines(buffer, {u"private Thread runner;", u"int direction = 1;", u"Button animbutton;", u"public void start()", u"{",
                   u"}", u" ", u"public void stop()", u"{", u"if (runner != null && runner.isAlive()) runner.stop();",
                   u"runner = null;", u"}", u" ", u"public void run()", u"{", u"while (runner != null)", u"{",
                   u"DoIncrement();", u"UICanvas.repaint();", u"try { Thread.sleep(200);} catch(InterruptedException e) {}",
                   u"}", u"}", u" "});
    // A drag repeats the steps of DoUpdate except ResetBounds, so the view keeps its scale while
    // the user moves a handle. Pressing and releasing the button only repaint, and only when the
    // handle list reports a change.
    Lines(buffer, {u"public boolean mouseDown(Event evt, int x, int y)", u"{",
                   u"if (UIhandles.OnMouseDown(x,y)) UICanvas.repaint();", u"return true;", u"}", u" ",
                   u"public boolean mouseUp(Event evt, int x, int y)", u"{",
                   u"if (UIhandles.OnMouseUp(x,y)) UICanvas.repaint();", u"return true;", u"}", u" ",
                   u"public boolean mouseDrag(Event evt, int x, int y)", u"{", u"if (UIhandles.OnMouseDrag(x,y)) ",
                   u"{", u"UpdateInputs();", u"UICanvas.ComputeGeometry();", u"UICanvas.repaint();",
                   u"UpdateOutputs();", u"}", u"return true;", u"}", u" "});

    // Declared as fields of the applet, since init creates the controls and UpdateInputs and
    // UpdateOutputs use them later.
    model.inputs.JavaDeclare(buffer);
    model.outputs.JavaDeclare(buffer);
    buffer.AppendLine(canvasClass + u"  UICanvas;");
    buffer.AppendLine(u"Panel UIPanel;");

    Lines(buffer, {u"public void init()", u"{"});
    buffer.AppendLine(AppletFormat(u"resize( %ld , %ld );", static_cast<long>(appletWidth), static_cast<long>(appletHeight)));
    buffer.AppendLine(u"UICanvas = new " + canvasClass + u"();");
    // Canvas and applet share one handle list: the mouse methods ask UIhandles, while paint draws
    // the same object through the canvas's handles field. It must exist before the controls below
    // are created.
    Lines(buffer, {u"UIhandles = new DraggableHandleList();", u"UICanvas.handles = UIhandles;",
                   u"setLayout(new BorderLayout()); ", u"add(\"Center\",UICanvas);", u"UIPanel = new Panel();"});
    // The grid has two columns and one row for each row the two lists ask for: three from the
    // inputs and one from the outputs give GridLayout( 4 , 2).
    buffer.AppendLine(u"UIPanel" + AppletFormat(u".setLayout(new GridLayout( %ld , 2));",
                                                static_cast<long>(PanelRows(model.inputs) + PanelRows(model.outputs))));
    model.inputs.JavaCreate(kCanvas, kPanel, buffer);
    model.outputs.JavaCreate(kCanvas, kPanel, buffer);
    // panelPosition is pasted in as a Java expression, so a string constant has to bring its own
    // quotation marks, as "Center" does above.
    buffer.AppendLine(u"add(" + panelPosition + u",UIPanel);");
    // The first full update comes last in init, when the canvas, the handle list and the controls
    // exist.
    Lines(buffer, {u"DoUpdate();", u"}"});

    // The button's label doubles as the state: Go starts a thread unless one is set, Stop ends it,
    // and each swaps the label for the other. The label texts must therefore match what the
    // animation button is created with. Any other action goes straight to DoUpdate.
    Lines(buffer, {u"public boolean action(Event evt, Object arg)", u"{", u"if (arg.equals(\"Go\"))", u"{",
                   u"if (runner == null)", u"{", u"runner = new Thread(this);", u"runner.start();", u"}",
                   u"animbutton.setLabel(\"Stop\");", u"}", u"else if (arg.equals(\"Stop\"))", u"{",
                   u"if (runner != null && runner.isAlive()) runner.stop();", u"runner = null;",
                   u"animbutton.setLabel(\"Go\");", u"}", u"DoUpdate();", u"return true;", u"}", u" "});
    // Scroll bar events do not arrive through action(), so they are caught here. All the rest must
    // go on to super.handleEvent, which dispatches to mouseDown, mouseUp, mouseDrag and action;
    // without that call these would never run.
    Lines(buffer, {u"public boolean handleEvent(Event evt)", u"{",
                   u"if (evt.id == Event.WINDOW_DESTROY) System.exit(0);",
                   u"else if (evt.id == Event.SCROLL_ABSOLUTE", u"|| evt.id == Event.SCROLL_LINE_DOWN",
                   u"|| evt.id == Event.SCROLL_LINE_UP", u"|| evt.id == Event.SCROLL_PAGE_DOWN",
                   u"|| evt.id == Event.SCROLL_PAGE_UP)", u"{", u"DoUpdate();", u"return true;", u"}",
                   u"return super.handleEvent(evt);", u"}", u" "});
    // The order is the flow of data: controls to variables, variables to figure, figure to bounds,
    // and last the results to the output controls. Resetting the bounds before ComputeGeometry
    // would fit the view to the old figure.
    Lines(buffer, {u"void DoUpdate()", u"{", u"UpdateInputs();", u"UICanvas.ComputeGeometry();",
                   u"UICanvas.ResetBounds();", u"UICanvas.repaint();", u"UpdateOutputs();", u"}", u" "});
    Lines(buffer, {u"void DoIncrement()", u"{"});
    model.JavaAnimate(kCanvas, buffer);
    Lines(buffer, {u"UICanvas.ComputeGeometry();", u"UICanvas.repaint();", u"}", u" "});
    Lines(buffer, {u"public void UpdateInputs()", u"{"});
    model.inputs.JavaReadInput(kCanvas, buffer);
    Lines(buffer, {u"}", u"public void UpdateOutputs()", u"{"});
    model.outputs.JavaWriteOutput(kCanvas, buffer);
    // The first brace ends UpdateOutputs, the second the applet class. The canvas class follows
    // without "public", as a Java source file can hold only one public top-level class.
    Lines(buffer, {u"}", u"}", u"  "});

    buffer.AppendLine(u"class " + canvasClass + u" extends RealCanvas");
    Lines(buffer, {u"{", u" \tboolean bounds_computed = false; ", u" \tpublic DraggableHandleList handles;", u"  "});
    // Inputs and computed values become fields of the canvas, so that the recalculation, the
    // bounds and the drawing work on the same variables.
    for (const SymScalar* v : internalInputs)
        buffer.AppendLine(AppletDeclarationLine(*v, AppletDeclarationForm::Java));
    buffer.AppendLine(u"  ");
    for (const SymScalar* v : computedValues)
        buffer.AppendLine(AppletDeclarationLine(*v, AppletDeclarationForm::Java));
    buffer.AppendLine(u"  ");
    model.JavaDeclare(buffer);

    buffer.AppendLine(u"public void paint(Graphics " + graphics + u")");
    // The first paint fits the bounds itself; the flag then keeps later paints from doing it
    // again, and from there on DoUpdate resets them.
    Lines(buffer, {u"{", u"if (!bounds_computed)", u"\t{", u"\t\tbounds_computed = true;", u"\t\tResetBounds();", u"\t}"});
    model.JavaDraw(graphics, buffer);
    // Drawn after the figure, so that the handles lie on top of it.
    buffer.AppendLine(u"handles.Draw(" + graphics + u");");
    Lines(buffer, {u"}", u"  "});

    Lines(buffer, {u"public void ResetBounds()", u"{", u"int i;"});
    buffer.AppendLine(u"DoubleBoundingBox " + box + u" = new DoubleBoundingBox ();");
    model.JavaBounds(box, buffer);
    buffer.AppendLine(u"SetSlackBounds(" + box + u".xmin , " + box + u".ymin , " + box + u".xmax , " + box +
                      u".ymax , 0.075);");
    // The handles are told after SetSlackBounds, since it is the new bounds that change the
    // mapping between world and screen.
    Lines(buffer, {u"handles.OnMappingChanged();", u"}"});

    // Written apart and appended: the generator puts the definitions of the
    // functions it calls in front of its text, which must stay inside the
    // canvas class.
    JavaAppletCodeGenerator generator;
    CodeBuffer procedure;
    // The procedure's name must match the GeometryRecalc() call in ComputeGeometry below.
    generator.WriteListProcedure(u"GeometryRecalc", computedValues, procedure);
    buffer.Append(procedure.text);
    // The model's own lines run before GeometryRecalc here, whereas the JavaScript and Lua
    // programs call their recalculation first. The last brace written closes the canvas class.
    Lines(buffer, {u"void ComputeGeometry()", u"{"});
    model.JavaCompute(buffer);
    Lines(buffer, {u"GeometryRecalc();", u"}", u"}"});
    return true;
}

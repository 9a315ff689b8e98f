// Moves a generated applet's first handle to figure places and prints what
// the applet then shows. For each place (x, y): the handle pressed at its
// screen point and let go at the place's pixel, through the applet's own
// mouse handlers ("drag"); then the handle put on the place exactly and the
// applet's update run as a drag runs it ("place"). After each, one line:
// the step's word, then the canvas's public numbers as name=value and the
// output labels' texts as label:name=text, blank-separated.
//
//   java DragValues Class x1 y1 [x2 y2 ...]
import java.awt.*;
import java.lang.reflect.Field;

public class DragValues
{
    static void Print(String step, java.applet.Applet applet, Object canvas) throws Exception
    {
        StringBuilder line = new StringBuilder(step);
        for (Field f : canvas.getClass().getFields())
            if (f.getType() == double.class)
                line.append(' ').append(f.getName()).append('=').append(f.getDouble(canvas));
        for (Field f : applet.getClass().getDeclaredFields())
            if (f.getType().getName().equals("RealLabel")) {
                f.setAccessible(true);
                line.append(" label:").append(f.getName()).append('=').append(((Label) f.get(applet)).getText());
            }
        System.out.println(line);
    }

    public static void main(String[] args)
    {
        // The toolkit's threads would keep a failed run alive: always exit.
        try {
            Run(args);
        } catch (Throwable e) {
            e.printStackTrace();
            System.exit(2);
        }
        System.exit(0);
    }

    static void Run(String[] args) throws Exception
    {
        java.applet.Applet applet = (java.applet.Applet) Class.forName(args[0]).getDeclaredConstructor().newInstance();
        // Laid out but never shown: nothing appears on the display.
        Frame frame = new Frame("applet");
        frame.add(applet);
        frame.setSize(420, 520);
        applet.init();
        applet.start();
        frame.addNotify();
        frame.validate();
        RealCanvas canvas = (RealCanvas) AppletHarness.Member(applet, "UICanvas");
        // The first paint sets the view, as it does before a user can drag;
        // later paints keep it.
        Graphics g = new java.awt.image.BufferedImage(420, 520, java.awt.image.BufferedImage.TYPE_INT_RGB).getGraphics();
        canvas.paint(g);
        g.dispose();
        DraggableHandle handle = (DraggableHandle) ((DraggableHandleList) AppletHarness.Member(applet, "UIhandles")).handles.elementAt(0);
        for (int i = 1; i + 1 < args.length; i += 2) {
            double x = Double.parseDouble(args[i]), y = Double.parseDouble(args[i + 1]);
            int fromX = canvas.ScreenX(handle.x), fromY = canvas.ScreenY(handle.y);
            int toX = canvas.ScreenX(x), toY = canvas.ScreenY(y);
            applet.mouseDown(null, fromX, fromY);
            applet.mouseDrag(null, (fromX + toX) / 2, (fromY + toY) / 2);
            applet.mouseDrag(null, toX, toY);
            applet.mouseUp(null, toX, toY);
            Print("drag", applet, canvas);
            handle.x = x;
            handle.y = y;
            AppletHarness.Call(applet, "UpdateInputs");
            AppletHarness.Call(canvas, "ComputeGeometry");
            AppletHarness.Call(applet, "UpdateOutputs");
            Print("place", applet, canvas);
        }
        frame.dispose();
    }
}

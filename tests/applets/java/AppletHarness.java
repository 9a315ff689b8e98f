// Runs a generated applet outside a browser: the applet in a Frame, init
// and start, a paint into an image, a drag of its first handle by the
// applet's own mouse handlers, and the canvas's public numbers printed as
// name=value lines. Checks the pixel colours where the canvas puts the two
// points and exits with 1 when one is wrong.
//
//   java AppletHarness Class shot            the points and their handle
//   java AppletHarness Class shot controls   the controls, see RunControls
//   java AppletHarness Class shot figure bar value handle dx dy
//                                            see RunFigure
import java.awt.*;
import java.awt.image.BufferedImage;
import java.lang.reflect.Field;
import java.lang.reflect.Method;

public class AppletHarness
{
    static Canvas FindCanvas(Container c)
    {
        for (Component child : c.getComponents()) {
            if (child instanceof Canvas)
                return (Canvas) child;
            if (child instanceof Container) {
                Canvas found = FindCanvas((Container) child);
                if (found != null)
                    return found;
            }
        }
        return null;
    }

    static BufferedImage Paint(Canvas canvas)
    {
        BufferedImage image = new BufferedImage(canvas.getWidth(), canvas.getHeight(), BufferedImage.TYPE_INT_RGB);
        Graphics g = image.getGraphics();
        g.setColor(Color.white);
        g.fillRect(0, 0, image.getWidth(), image.getHeight());
        canvas.paint(g);
        g.dispose();
        return image;
    }

    static double Field(Canvas canvas, String name) throws Exception
    {
        return canvas.getClass().getField(name).getDouble(canvas);
    }

    static int failures = 0;

    static void ExpectColour(BufferedImage image, Canvas canvas, String point, int rgb) throws Exception
    {
        RealCanvas real = (RealCanvas) canvas;
        int x = real.ScreenX(Field(canvas, point + "X"));
        int y = real.ScreenY(Field(canvas, point + "Y"));
        int found = image.getRGB(x, y) & 0xffffff;
        System.out.println(point + " pixel " + x + "," + y + " = " + Integer.toHexString(found));
        if (found != rgb) {
            System.out.println("FAIL " + point + " expected " + Integer.toHexString(rgb));
            ++failures;
        }
        // A point's size is in pixels: 12 pixels away on every side is
        // outside its dot.
        int around = 0;
        int[][] steps = {{12, 0}, {-12, 0}, {0, 12}, {0, -12}};
        for (int[] step : steps) {
            int sx = x + step[0], sy = y + step[1];
            if (sx >= 0 && sy >= 0 && sx < image.getWidth() && sy < image.getHeight() &&
                (image.getRGB(sx, sy) & 0xffffff) == rgb)
                ++around;
        }
        if (around == steps.length) {
            System.out.println("FAIL " + point + " dot reaches 12 pixels on every side");
            ++failures;
        }
    }

    public static void main(String[] args)
    {
        // The toolkit's threads would keep a failed run alive: always exit.
        try {
            if (args.length > 2 && args[2].equals("controls"))
                RunControls(args);
            else if (args.length > 7 && args[2].equals("figure"))
                RunFigure(args);
            else
                Run(args);
        } catch (Throwable e) {
            e.printStackTrace();
            System.exit(2);
        }
        System.exit(failures == 0 ? 0 : 1);
    }

    // A new applet of the named class in a visible Frame of that size,
    // initialised and started.
    static Frame Show(String className, int width, int height) throws Exception
    {
        java.applet.Applet applet = (java.applet.Applet) Class.forName(className).getDeclaredConstructor().newInstance();
        Frame frame = new Frame("applet");
        frame.add(applet);
        frame.setSize(width, height);
        applet.init();
        applet.start();
        frame.setVisible(true);
        frame.validate();
        return frame;
    }

    static void Run(String[] args) throws Exception
    {
        Frame frame = Show(args[0], 420, 520);
        java.applet.Applet applet = (java.applet.Applet) frame.getComponent(0);
        Canvas canvas = FindCanvas(applet);
        ((RealCanvas) canvas).getClass().getMethod("ResetBounds").invoke(canvas);
        BufferedImage before = Paint(canvas);
        javax.imageio.ImageIO.write(before, "png", new java.io.File(args[1] + "_before.png"));
        ExpectColour(before, canvas, "JGOB0", 0x0000ff);
        ExpectColour(before, canvas, "JGOB1", 0xff0000);
        // Drag the handle at JGOB0 by 40 pixels left and 20 up.
        RealCanvas real = (RealCanvas) canvas;
        int x = real.ScreenX(Field(canvas, "JGOB0X"));
        int y = real.ScreenY(Field(canvas, "JGOB0Y"));
        applet.mouseDown(null, x, y);
        applet.mouseDrag(null, x - 20, y - 10);
        applet.mouseDrag(null, x - 40, y - 20);
        applet.mouseUp(null, x - 40, y - 20);
        BufferedImage after = Paint(canvas);
        javax.imageio.ImageIO.write(after, "png", new java.io.File(args[1] + "_after.png"));
        ExpectColour(after, canvas, "JGOB0", 0x0000ff);
        if (real.ScreenX(Field(canvas, "JGOB0X")) != x - 40 || real.ScreenY(Field(canvas, "JGOB0Y")) != y - 20) {
            System.out.println("FAIL the handle did not follow the mouse");
            ++failures;
        }
        PrintNumbers(canvas);
        frame.dispose();
    }

    // The canvas's public numbers, one name=value line each.
    static void PrintNumbers(Object canvas) throws Exception
    {
        for (Field f : canvas.getClass().getFields())
            if (f.getType() == double.class)
                System.out.println(f.getName() + "=" + f.getDouble(canvas));
    }

    static Object Member(Object owner, String name) throws Exception
    {
        Field f = owner.getClass().getDeclaredField(name);
        f.setAccessible(true);
        return f.get(owner);
    }

    static void Call(Object owner, String name) throws Exception
    {
        Method m = owner.getClass().getDeclaredMethod(name);
        m.setAccessible(true);
        m.invoke(owner);
    }

    static void Labels(Container c)
    {
        for (Component child : c.getComponents()) {
            if (child instanceof Label && !(child.getClass().getName().equals("RealLabel")))
                System.out.println("label=" + ((Label) child).getText().replace("\n", "\\n"));
            if (child instanceof Container)
                Labels((Container) child);
        }
    }

    // The controls: the scrollbar UIa set to 7 and the text box UIb to "2",
    // then DoUpdate as the scrollbar's event would; the canvas's public
    // numbers printed as name=value lines, a paint of the canvas and a
    // capture of the frame saved as PNGs, then 40 calls of DoIncrement as
    // the animation thread makes them, printing a after each ("step i
    // a=v"), and the panel's label texts ("label=" with line feeds written \n).
    static void RunControls(String[] args) throws Exception
    {
        Frame frame = Show(args[0], 420, 560);
        java.applet.Applet applet = (java.applet.Applet) frame.getComponent(0);
        Member(applet, "UIa").getClass().getMethod("SetValue", double.class).invoke(Member(applet, "UIa"), 7.0);
        ((TextField) Member(applet, "UIb")).setText("2");
        Call(applet, "DoUpdate");
        Object canvas = Member(applet, "UICanvas");
        PrintNumbers(canvas);
        javax.imageio.ImageIO.write(Paint((Canvas) canvas), "png", new java.io.File(args[1] + ".png"));
        // The whole applet as the screen shows it, controls included.
        Thread.sleep(700);
        javax.imageio.ImageIO.write(new Robot().createScreenCapture(frame.getBounds()), "png",
                                    new java.io.File(args[1] + "_frame.png"));
        for (int i = 1; i <= 40; ++i) {
            Call(applet, "DoIncrement");
            System.out.println("step " + i + " a=" + canvas.getClass().getField("a").getDouble(canvas));
        }
        Labels(applet);
        frame.dispose();
    }

    // The scrollbar of the applet's member `bar` set to the value and
    // DoUpdate run as its event would; then the handle at the canvas point
    // (handleX, handleY) dragged by (dx, dy) pixels through the applet's own
    // mouse handlers; pictures before and after the drag, and the canvas's
    // public numbers printed as name=value lines.
    static void RunFigure(String[] args) throws Exception
    {
        Frame frame = Show(args[0], 420, 560);
        java.applet.Applet applet = (java.applet.Applet) frame.getComponent(0);
        Object bar = Member(applet, args[3]);
        bar.getClass().getMethod("SetValue", double.class).invoke(bar, Double.parseDouble(args[4]));
        Call(applet, "DoUpdate");
        Canvas canvas = (Canvas) Member(applet, "UICanvas");
        RealCanvas real = (RealCanvas) canvas;
        javax.imageio.ImageIO.write(Paint(canvas), "png", new java.io.File(args[1] + "_before.png"));
        int x = real.ScreenX(Field(canvas, args[5] + "X"));
        int y = real.ScreenY(Field(canvas, args[5] + "Y"));
        int dx = Integer.parseInt(args[6]), dy = Integer.parseInt(args[7]);
        applet.mouseDown(null, x, y);
        applet.mouseDrag(null, x + dx / 2, y + dy / 2);
        applet.mouseDrag(null, x + dx, y + dy);
        applet.mouseUp(null, x + dx, y + dy);
        javax.imageio.ImageIO.write(Paint(canvas), "png", new java.io.File(args[1] + "_after.png"));
        PrintNumbers(canvas);
        frame.dispose();
    }
}

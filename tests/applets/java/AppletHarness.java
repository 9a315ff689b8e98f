// Runs a generated applet outside a browser: the applet in a Frame, init
// and start, a paint into an image, a drag of its first handle by the
// applet's own mouse handlers, and the canvas's public numbers printed as
// name=value lines. Checks the pixel colours where the canvas puts the two
// points and exits with 1 when one is wrong.
import java.awt.*;
import java.awt.image.BufferedImage;
import java.lang.reflect.Field;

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
        System.exit(failures == 0 ? 0 : 1);
    }

    static void Run(String[] args) throws Exception
    {
        java.applet.Applet applet = (java.applet.Applet) Class.forName(args[0]).getDeclaredConstructor().newInstance();
        Frame frame = new Frame("applet");
        frame.add(applet);
        frame.setSize(420, 520);
        applet.init();
        applet.start();
        frame.setVisible(true);
        frame.validate();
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
        for (Field f : canvas.getClass().getFields())
            if (f.getType() == double.class)
                System.out.println(f.getName() + "=" + f.getDouble(canvas));
        frame.dispose();
    }
}

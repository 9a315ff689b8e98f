// Makes a generated applet in a Frame, runs its init (which reads its
// controls once) and prints the canvas's public numbers as name=value.
//
//   java StartValues Class
import java.awt.*;
import java.lang.reflect.Field;

public class StartValues
{
    public static void main(String[] args) throws Exception
    {
        java.applet.Applet applet = (java.applet.Applet) Class.forName(args[0]).getDeclaredConstructor().newInstance();
        Frame frame = new Frame("applet");
        frame.add(applet);
        frame.setSize(400, 500);
        applet.init();
        Field canvasField = applet.getClass().getDeclaredField("UICanvas");
        canvasField.setAccessible(true);
        Object canvas = canvasField.get(applet);
        for (Field f : canvas.getClass().getDeclaredFields())
            if (f.getType() == double.class)
                System.out.println(f.getName() + "=" + f.getDouble(canvas));
        System.exit(0);
    }
}

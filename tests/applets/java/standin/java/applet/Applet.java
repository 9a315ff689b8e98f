// The part of java.applet.Applet that generated applets use, for a JDK
// that no longer ships it: compiled into java.desktop with --patch-module.
package java.applet;

public class Applet extends java.awt.Panel {
    public void init() {}
    public void start() {}
    public void stop() {}
    public void destroy() {}
}

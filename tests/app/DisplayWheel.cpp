// A wheel notch on the test display: X reports the wheel as buttons 4 (up)
// and 5 (down). Kept apart from the program's headers, which X11's macros
// (None, True, False) would break.
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>

void FakeWheelNotch(bool up)
{
    Display* display = gdk_x11_get_default_xdisplay();
    const unsigned button = up ? 4 : 5;
    XTestFakeButtonEvent(display, button, 1, CurrentTime);
    XTestFakeButtonEvent(display, button, 0, CurrentTime);
    XFlush(display);
}

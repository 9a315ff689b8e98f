/* Times what a user meets on a running program, from outside it: real
 * pointer and key events (XTest) and the repaints the X server sees (Damage
 * on the root window; only rectangles of at least 64 x 64 pixels count, so
 * the pointer's own sprite is left out).
 *   paint_timer settle QUIET_MS TIMEOUT_MS   ms to the last repaint before
 *                                            QUIET_MS without one
 *   paint_timer drag X Y DX DY STEPS PACE_MS per motion of a drag of (X,Y) by
 *                                            (DX,DY): ms to the next repaint
 *   paint_timer key KEYSYM                   ms from Ctrl+KEYSYM to repaint
 */
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>

static Display* dpy;
static int damageEvent;

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* The time of the first large repaint before the deadline, or -1. */
static double next_paint(double deadline)
{
    for (;;) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == damageEvent + XDamageNotify) {
                XDamageNotifyEvent* d = (XDamageNotifyEvent*)&e;
                if (d->area.width >= 64 && d->area.height >= 64)
                    return now_ms();
            }
        }
        double left = deadline - now_ms();
        if (left <= 0)
            return -1;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(dpy), &fds);
        struct timeval tv = {(long)(left / 1e3), (long)((left - 1e3 * (long)(left / 1e3)) * 1e3)};
        select(ConnectionNumber(dpy) + 1, &fds, NULL, NULL, &tv);
    }
}

int main(int argc, char** argv)
{
    if (argc < 2 || !(dpy = XOpenDisplay(NULL)))
        return 2;
    int error, major, minor;
    if (!XDamageQueryExtension(dpy, &damageEvent, &error) || !XTestQueryExtension(dpy, &error, &error, &major, &minor))
        return 2;
    XDamageCreate(dpy, DefaultRootWindow(dpy), XDamageReportRawRectangles);
    XSync(dpy, False);
    if (!strcmp(argv[1], "settle") && argc == 4) {
        const double quiet = atof(argv[2]), end = now_ms() + atof(argv[3]);
        double last = -1, start = now_ms();
        for (;;) {
            double p = next_paint(last < 0 ? end : (last + quiet < end ? last + quiet : end));
            if (p < 0)
                break;
            last = p;
        }
        printf("%.0f\n", last < 0 ? -1 : last - start);
        return last < 0;
    }
    if (!strcmp(argv[1], "drag") && argc == 8) {
        const int x = atoi(argv[2]), y = atoi(argv[3]), dx = atoi(argv[4]), dy = atoi(argv[5]);
        const int steps = atoi(argv[6]);
        const double pace = atof(argv[7]);
        double* sent = calloc(steps, sizeof *sent);
        double* painted = calloc(steps, sizeof *painted);
        XTestFakeMotionEvent(dpy, -1, x, y, 0);
        XTestFakeButtonEvent(dpy, 1, True, 0);
        XSync(dpy, False);
        next_paint(now_ms() + 400); /* the press selects and repaints */
        next_paint(now_ms() + 200);
        int paints = 0;
        for (int i = 0; i < steps; ++i) {
            XTestFakeMotionEvent(dpy, -1, x + dx * (i + 1) / steps, y + dy * (i + 1) / steps, 0);
            XSync(dpy, False);
            sent[i] = now_ms();
            /* Motions keep their pace; a repaint answers every motion sent before it. */
            const double until = sent[i] + pace;
            for (;;) {
                double p = next_paint(until);
                if (p < 0)
                    break;
                while (paints <= i)
                    painted[paints++] = p;
            }
        }
        while (paints < steps) {
            double p = next_paint(now_ms() + 5000);
            if (p < 0)
                break;
            while (paints < steps)
                painted[paints++] = p;
        }
        XTestFakeButtonEvent(dpy, 1, False, 0);
        XSync(dpy, False);
        for (int i = 0; i < steps; ++i)
            printf("%.0f ", i < paints ? painted[i] - sent[i] : -1.0);
        printf("\n");
        return paints < steps;
    }
    if (!strcmp(argv[1], "key") && argc == 3) {
        KeyCode ctrl = XKeysymToKeycode(dpy, XK_Control_L), key = XKeysymToKeycode(dpy, XStringToKeysym(argv[2]));
        next_paint(now_ms() + 300);
        XTestFakeKeyEvent(dpy, ctrl, True, 0);
        XTestFakeKeyEvent(dpy, key, True, 0);
        XTestFakeKeyEvent(dpy, key, False, 0);
        XTestFakeKeyEvent(dpy, ctrl, False, 0);
        XSync(dpy, False);
        const double start = now_ms(), p = next_paint(start + 10000);
        printf("%.0f\n", p < 0 ? -1 : p - start);
        return p < 0;
    }
    return 2;
}

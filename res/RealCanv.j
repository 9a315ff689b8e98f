
// ---- Applet runtime: the canvas that maps figure units to pixels ----

class RealCanvas extends Canvas
{
    // Figure point (xmin, ymax) at pixel (0, 0); scale pixels per unit.
    double xmin = -1;
    double ymax = 1;
    double xscale = 100;
    double yscale = 100;

    public RealCanvas()
    {
    }

    // The view of the box with a margin of slack times its size on every
    // side, equal scales on both axes.
    public void SetSlackBounds(double x0, double y0, double x1, double y1, double slack)
    {
        if (!(x0 <= x1 && y0 <= y1)) {
            x0 = -1; y0 = -1; x1 = 1; y1 = 1;
        }
        double w = Math.max(x1 - x0, 1e-6) * (1 + 2 * slack);
        double h = Math.max(y1 - y0, 1e-6) * (1 + 2 * slack);
        Dimension d = getSize();
        int width = d.width > 0 ? d.width : 400;
        int height = d.height > 0 ? d.height : 400;
        double scale = Math.min(width / w, height / h);
        xscale = yscale = scale;
        xmin = (x0 + x1) / 2 - width / (2 * scale);
        ymax = (y0 + y1) / 2 + height / (2 * scale);
    }

    public int ScreenX(double x)
    {
        return (int) Math.round((x - xmin) * xscale);
    }

    public int ScreenY(double y)
    {
        return (int) Math.round((ymax - y) * yscale);
    }

    public double WorldX(int px)
    {
        return xmin + px / xscale;
    }

    public double WorldY(int py)
    {
        return ymax - py / yscale;
    }

    static boolean Finite(double v)
    {
        return !Double.isNaN(v) && !Double.isInfinite(v);
    }

    static String FormatNumber(double v)
    {
        return Double.toString(Math.round(v * 1e6) / 1e6);
    }

    // A power that also takes negative bases with exponents of odd denominator.
    public double safePow(double base, double exponent)
    {
        if (base >= 0 || Math.floor(exponent) == exponent)
            return Math.pow(base, exponent);
        for (int q = 3; q < 100; q += 2) {
            double p = Math.round(exponent * q);
            if (Math.abs(p - exponent * q) < 1e-9) {
                double magnitude = Math.pow(-base, exponent);
                return (((long) p) % 2 != 0) ? -magnitude : magnitude;
            }
        }
        return Double.NaN;
    }

    // A circle of centre (x, y) and radius r in figure units.
    public void DrawCircle(Graphics g, double x, double y, double r, int filled, int width)
    {
        if (!Finite(x) || !Finite(y) || !Finite(r))
            return;
        int px = ScreenX(x - Math.abs(r));
        int py = ScreenY(y + Math.abs(r));
        int size = (int) Math.round(2 * Math.abs(r) * xscale);
        if (filled != 0)
            g.fillOval(px, py, size, size);
        else
            g.drawOval(px, py, size, size);
    }

    // A point's dot: centre (x, y) in figure units, radius r in pixels, so
    // a point looks the same size whatever the figure's scale.
    public void DrawDot(Graphics g, double x, double y, double r)
    {
        if (!Finite(x) || !Finite(y) || !Finite(r))
            return;
        int radius = (int) Math.max(1, Math.round(Math.abs(r)));
        g.fillOval(ScreenX(x) - radius, ScreenY(y) - radius, 2 * radius + 1, 2 * radius + 1);
    }

    public void DrawString(Graphics g, double x, double y, String text)
    {
        if (Finite(x) && Finite(y))
            g.drawString(text, ScreenX(x) + 4, ScreenY(y) - 4);
    }

    public void DrawLine(Graphics g, double x1, double y1, double x2, double y2, int width)
    {
        if (Finite(x1) && Finite(y1) && Finite(x2) && Finite(y2))
            g.drawLine(ScreenX(x1), ScreenY(y1), ScreenX(x2), ScreenY(y2));
    }

    // The line a x + b y + c = 0 across the visible part of the view.
    public void DrawInfiniteLine(Graphics g, double a, double b, double c)
    {
        Dimension d = getSize();
        double x0 = WorldX(0), x1 = WorldX(d.width), y0 = WorldY(d.height), y1 = WorldY(0);
        if (Math.abs(b) >= Math.abs(a) && b != 0)
            DrawLine(g, x0, -(a * x0 + c) / b, x1, -(a * x1 + c) / b, 1);
        else if (a != 0)
            DrawLine(g, -(b * y0 + c) / a, y0, -(b * y1 + c) / a, y1, 1);
    }

    public void DrawPolygon(Graphics g, double[] xs, double[] ys, int count, int filled)
    {
        int[] px = new int[count];
        int[] py = new int[count];
        for (int i = 0; i < count; ++i) {
            if (!Finite(xs[i]) || !Finite(ys[i]))
                return;
            px[i] = ScreenX(xs[i]);
            py[i] = ScreenY(ys[i]);
        }
        if (filled != 0)
            g.fillPolygon(px, py, count);
        else
            g.drawPolygon(px, py, count);
    }
}

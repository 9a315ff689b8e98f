
// ---- Applet runtime: controls, handles and the bounding box ----
// Follows the generated classes in the same file, which imports
// java.applet.*, java.awt.* and java.util.*.

class DoubleBoundingBox
{
    public double xmin = Double.POSITIVE_INFINITY;
    public double xmax = Double.NEGATIVE_INFINITY;
    public double ymin = Double.POSITIVE_INFINITY;
    public double ymax = Double.NEGATIVE_INFINITY;

    public DoubleBoundingBox()
    {
    }

    public boolean IsEmpty()
    {
        return !(xmin <= xmax && ymin <= ymax);
    }

    public void Extend(double x, double y)
    {
        if (Double.isNaN(x) || Double.isNaN(y) || Double.isInfinite(x) || Double.isInfinite(y))
            return;
        xmin = Math.min(xmin, x);
        xmax = Math.max(xmax, x);
        ymin = Math.min(ymin, y);
        ymax = Math.max(ymax, y);
    }
}

// A handle the user drags on the canvas; its position is in figure units.
class DraggableHandle
{
    static final int RADIUS = 5;
    RealCanvas canvas;
    double x;
    double y;

    public DraggableHandle(RealCanvas canvas, double x, double y)
    {
        this.canvas = canvas;
        this.x = x;
        this.y = y;
    }

    public double GetXValue()
    {
        return x;
    }

    public double GetYValue()
    {
        return y;
    }

    boolean Hits(int px, int py)
    {
        int hx = canvas.ScreenX(x);
        int hy = canvas.ScreenY(y);
        return (px - hx) * (px - hx) + (py - hy) * (py - hy) <= (RADIUS + 2) * (RADIUS + 2);
    }

    void MoveTo(int px, int py)
    {
        x = canvas.WorldX(px);
        y = canvas.WorldY(py);
    }

    void Draw(Graphics g)
    {
        g.setColor(Color.red);
        g.drawOval(canvas.ScreenX(x) - RADIUS, canvas.ScreenY(y) - RADIUS, 2 * RADIUS, 2 * RADIUS);
    }
}

class DraggableHandleList
{
    Vector handles = new Vector();
    DraggableHandle dragged = null;

    public DraggableHandleList()
    {
    }

    public void AddHandle(DraggableHandle handle)
    {
        handles.addElement(handle);
    }

    public boolean OnMouseDown(int x, int y)
    {
        dragged = null;
        for (int i = handles.size() - 1; i >= 0 && dragged == null; --i) {
            DraggableHandle handle = (DraggableHandle) handles.elementAt(i);
            if (handle.Hits(x, y))
                dragged = handle;
        }
        return dragged != null;
    }

    public boolean OnMouseDrag(int x, int y)
    {
        if (dragged == null)
            return false;
        dragged.MoveTo(x, y);
        return true;
    }

    public boolean OnMouseUp(int x, int y)
    {
        if (dragged == null)
            return false;
        dragged.MoveTo(x, y);
        dragged = null;
        return true;
    }

    public void Draw(Graphics g)
    {
        for (int i = 0; i < handles.size(); ++i)
            ((DraggableHandle) handles.elementAt(i)).Draw(g);
    }

    // Handles keep their figure positions when the view changes.
    public void OnMappingChanged()
    {
    }
}

// A number box; text that is not a number keeps the last good value.
class RealTextField extends TextField
{
    double value;

    public RealTextField(double value)
    {
        super(Double.toString(value), 8);
        this.value = value;
    }

    public double GetValue()
    {
        try {
            value = Double.parseDouble(getText().trim());
        } catch (NumberFormatException e) {
        }
        return value;
    }
}

class FunctionTextField extends RealTextField
{
    public FunctionTextField(double value)
    {
        super(value);
    }
}

class RealLabel extends Label
{
    public RealLabel(double value)
    {
        super("", Label.LEFT);
        SetValue(value);
    }

    public void SetValue(double value)
    {
        setText(RealCanvas.FormatNumber(value));
    }
}

// A scrollbar over [minimum, maximum] in 1000 steps with its Go/Stop button.
// Its scrollbar events reach the applet's handleEvent.
class AnimateScrollbar extends Panel
{
    static final int STEPS = 1000;
    Scrollbar bar;
    Button button;
    double minimum;
    double maximum;
    // The value set last and the bar position it was shown at: until the
    // user moves the bar, the value itself is read, not the step the bar
    // rounds it to.
    double held;
    int heldPosition;

    public AnimateScrollbar(int orientation, double minimum, double maximum, double value)
    {
        this.minimum = minimum;
        this.maximum = maximum;
        setLayout(new BorderLayout());
        held = value;
        heldPosition = Position(value);
        bar = new Scrollbar(orientation, heldPosition, 1, 0, STEPS + 1);
        button = new Button("Go");
        add("Center", bar);
        add("East", button);
    }

    int Position(double value)
    {
        if (maximum == minimum)
            return 0;
        double f = (value - minimum) / (maximum - minimum);
        if (Double.isNaN(f))
            return 0;
        return (int) Math.round(Math.max(0, Math.min(1, f)) * STEPS);
    }

    public Button GetButton()
    {
        return button;
    }

    public double GetValue()
    {
        if (bar.getValue() == heldPosition)
            return held;
        return minimum + (maximum - minimum) * bar.getValue() / STEPS;
    }

    public void SetValue(double value)
    {
        held = value;
        heldPosition = Position(value);
        bar.setValue(heldPosition);
    }
}

import java.applet.*;
import java.awt.*;
import java.util.*;
 
public class Demo extends Applet implements Runnable
{
DraggableHandleList UIhandles;
private Thread runner;
int direction = 1;
Button animbutton;
public void start()
{
}
 
public void stop()
{
if (runner != null && runner.isAlive()) runner.stop();
runner = null;
}
 
public void run()
{
while (runner != null)
{
DoIncrement();
UICanvas.repaint();
try { Thread.sleep(200);} catch(InterruptedException e) {}
}
}
 
public boolean mouseDown(Event evt, int x, int y)
{
if (UIhandles.OnMouseDown(x,y)) UICanvas.repaint();
return true;
}
 
public boolean mouseUp(Event evt, int x, int y)
{
if (UIhandles.OnMouseUp(x,y)) UICanvas.repaint();
return true;
}
 
public boolean mouseDrag(Event evt, int x, int y)
{
if (UIhandles.OnMouseDrag(x,y)) 
{
UpdateInputs();
UICanvas.ComputeGeometry();
UICanvas.repaint();
UpdateOutputs();
}
return true;
}
 
AnimateScrollbar UIa;
RealTextField UIb;
RealLabel UIOUTd;
DemoCanvas  UICanvas;
Panel UIPanel;
public void init()
{
resize( 400 , 400 );
UICanvas = new DemoCanvas();
UIhandles = new DraggableHandleList();
UICanvas.handles = UIhandles;
setLayout(new BorderLayout()); 
add("Center",UICanvas);
UIPanel = new Panel();
UIPanel.setLayout(new GridLayout( 4 , 2));
UIa = new AnimateScrollbar( Scrollbar.HORIZONTAL,0.0,10,UICanvas.a );
UIPanel.add(new Label( "a"));
UIPanel.add(UIa);
animbutton = UIa.GetButton();
UIb = new RealTextField( UICanvas.b );
UIPanel.add(new Label( "b"));
UIPanel.add(UIb);
UIOUTd = new RealLabel( UICanvas.d );
UIPanel.add(new Label( "a + b"));
UIPanel.add(UIOUTd);
add("South",UIPanel);
DoUpdate();
}
public boolean action(Event evt, Object arg)
{
if (arg.equals("Go"))
{
if (runner == null)
{
runner = new Thread(this);
runner.start();
}
animbutton.setLabel("Stop");
}
else if (arg.equals("Stop"))
{
if (runner != null && runner.isAlive()) runner.stop();
runner = null;
animbutton.setLabel("Go");
}
DoUpdate();
return true;
}
 
public boolean handleEvent(Event evt)
{
if (evt.id == Event.WINDOW_DESTROY) System.exit(0);
else if (evt.id == Event.SCROLL_ABSOLUTE
|| evt.id == Event.SCROLL_LINE_DOWN
|| evt.id == Event.SCROLL_LINE_UP
|| evt.id == Event.SCROLL_PAGE_DOWN
|| evt.id == Event.SCROLL_PAGE_UP)
{
DoUpdate();
return true;
}
return super.handleEvent(evt);
}
 
void DoUpdate()
{
UpdateInputs();
UICanvas.ComputeGeometry();
UICanvas.ResetBounds();
UICanvas.repaint();
UpdateOutputs();
}
 
void DoIncrement()
{
UICanvas.a += direction *0.25;
if (UICanvas.a > 9.75 ) UICanvas.a = 0.0;
UICanvas.ComputeGeometry();
UICanvas.repaint();
}
 
public void UpdateInputs()
{
UICanvas.a = UIa.GetValue();
UICanvas.b = UIb.GetValue();
}
public void UpdateOutputs()
{
UIOUTd.SetValue(UICanvas.d);
}
}
  
class DemoCanvas extends RealCanvas
{
 	boolean bounds_computed = false; 
 	public DraggableHandleList handles;
  
public double a = 5;
public double b = 1;
  
public double JGOB0X = 5;
public double JGOB0Y = 1;
public double JGOB1X = 1;
public double JGOB1Y = 12.5;
public double JGOB2X = 2.7015115293407;
public double JGOB2Y = 4.20735492403948;
public double g = 12.5;
public double d = 6;
  
public void paint(Graphics DemoGraphics)
{
if (!bounds_computed)
	{
		bounds_computed = true;
		ResetBounds();
	}
DemoGraphics.setColor(new Color(0,0,255));
DrawDot(DemoGraphics , JGOB0X , JGOB0Y , 4.000000);
DemoGraphics.setColor(new Color(255,0,0));
DrawDot(DemoGraphics , JGOB1X , JGOB1Y , 4.000000);
DemoGraphics.setColor(new Color(0,160,0));
DrawDot(DemoGraphics , JGOB2X , JGOB2Y , 4.000000);
handles.Draw(DemoGraphics);
}
  
public void ResetBounds()
{
int i;
DoubleBoundingBox DemoBB = new DoubleBoundingBox ();
DemoBB.Extend(JGOB0X , JGOB0Y);
DemoBB.Extend(JGOB1X , JGOB1Y);
DemoBB.Extend(JGOB2X , JGOB2Y);
SetSlackBounds(DemoBB.xmin , DemoBB.ymin , DemoBB.xmax , DemoBB.ymax , 0.075);
handles.OnMappingChanged();
}
double f(
     double x )
{
    return (safePow(x,3.0)*safePow(10.0,(-1.0)));
}

void GeometryRecalc(
){
    JGOB0X=a;
    JGOB0Y=b;
    JGOB1X=1.0;
    JGOB1Y=f(a);
    JGOB2X=(a*Math.cos(b));
    JGOB2Y=(a*Math.sin(b));
    g=f(a);
    d=(a+b);
}
void ComputeGeometry()
{
GeometryRecalc();
}
}

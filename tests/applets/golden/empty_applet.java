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
UIPanel.setLayout(new GridLayout( 0 , 2));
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
UICanvas.ComputeGeometry();
UICanvas.repaint();
}
 
public void UpdateInputs()
{
}
public void UpdateOutputs()
{
}
}
  
class DemoCanvas extends RealCanvas
{
 	boolean bounds_computed = false; 
 	public DraggableHandleList handles;
  
  
  
public void paint(Graphics DemoGraphics)
{
if (!bounds_computed)
	{
		bounds_computed = true;
		ResetBounds();
	}
handles.Draw(DemoGraphics);
}
  
public void ResetBounds()
{
int i;
DoubleBoundingBox DemoBB = new DoubleBoundingBox ();
SetSlackBounds(DemoBB.xmin , DemoBB.ymin , DemoBB.xmax , DemoBB.ymax , 0.075);
handles.OnMappingChanged();
}
void GeometryRecalc()
{
}
void ComputeGeometry()
{
GeometryRecalc();
}
}

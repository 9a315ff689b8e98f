#include "CurveImageSupport.h"

vxViewTransform CurveView()
{
    vxViewTransform view;
    view.SetDeviceResolution(96, 96);
    view.SetOriginPosition(view.DeviceToLogical(wxPoint(400, 300)));
    view.SetVisibleDeviceRect(wxRect(0, 0, DrawingCanvas::kWidth, DrawingCanvas::kHeight));
    return view;
}

ktShapeRecorder DrawAlone(ktDC& dc, const vxViewTransform& view, vxItemImage& image, const vxItemShared& item)
{
    dc.recorder = ktShapeRecorder();
    dc.StartRecording(-1);
    image.DrawItem(&dc, &view, item, nullptr);
    dc.StopRecording();
    return dc.GetRecorder();
}

Shapes PartShapes(const ktShapeRecorder& recorder, int part)
{
    const ktShapeSet* set = recorder.GetPart(part);
    return set != nullptr ? set->GetShapes() : Shapes();
}

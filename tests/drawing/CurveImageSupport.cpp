#include "CurveImageSupport.h"

#include "document/vxExpressionOrder.h"
#include "engine/facade/FigureEngine.h"
#include "symbolic/nodes/SymScalarList.h"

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

vxItemShared CurveDoc::Function(int kind, const SymScalar& first, const SymScalar& second, const SymScalar& third,
                                double start, double end)
{
    vxDoc::FunctionRecord record;
    record.first = first;
    record.second = second;
    record.third = third;
    record.kind = kind;
    record.start = SCReal(start);
    record.end = SCReal(end);
    return doc.AddFunction(record).lock();
}

vxItemShared CurveDoc::VariableDistance(const vxItemShared& a, const vxItemShared& b, const char16_t* name)
{
    const vxItemShared constraint =
        doc.AddDistanceConstraint(a, b, vxValue::ConstructFromText(std::u16string(name), 0)).lock();
    doc.GetVariables().Refresh();
    return constraint;
}

s_point WorldOf(const vxViewTransform& view, double x, double y)
{
    const s_vector d = view.DeviceVectorToWorld(s_vector(x - 400.0, y - 300.0));
    return s_point(d.x, d.y);
}

SymScalar CurveDoc::EngineVariable(const char16_t* name)
{
    OrderedSymScalarList list;
    if (FigureEngine* engine = doc.GetFigureEngine())
        engine->CollectVariables(list);
    for (std::int32_t i = 0; i < list.GetCount(); ++i) {
        const SymScalar& v = *list.ItemAt(static_cast<std::size_t>(i));
        if (VariableNameText(v) == name)
            return v;
    }
    return Var(name);
}

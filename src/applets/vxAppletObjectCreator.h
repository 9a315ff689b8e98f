// The applet object of one document item: the model builders' object for the
// item's engine object, with the item's display style copied onto it. The
// generator visitor decides visibility and the drawing list; the creator only
// makes and reports. GUI thread, one item per creator.
#pragma once

#include "document/vxItem.h"
#include "engine/graph/gobject.h"

class AppletGeometryObject;
class AppletModel;
class vxDisplayProperties;

// The engine object's type id; -1 for none.
inline int EngineTypeOf(const SCGObject& object) { return object ? object->GetTypeId() : -1; }
// Lines, segments, rays and vectors.
inline bool IsStraightEngineType(int type)
{
    return type == GType::Line || type == GType::Segment || type == 12 || type == GType::Vector;
}

// Line colour, width and style and fill colour, transparency and style of the
// style's record for that display kind.
void CopyStyle(const vxDisplayProperties& style, int kind, AppletGeometryObject& object);

class vxAppletObjectCreator : public vxItemVisitor {
public:
    explicit vxAppletObjectCreator(AppletModel& model) : model(model) {}

    using vxItemVisitor::Visit;
    void Visit(vxArc& item, const vxItemWeak& self) override;
    void Visit(vxCartesianFunction& item, const vxItemWeak& self) override;
    void Visit(vxConic& item, const vxItemWeak& self) override;
    void Visit(vxCircle& item, const vxItemWeak& self) override;
    void Visit(vxEnvelope& item, const vxItemWeak& self) override;
    void Visit(vxLineInfinite& item, const vxItemWeak& self) override;
    void Visit(vxLineSegment& item, const vxItemWeak& self) override;
    void Visit(vxLocus& item, const vxItemWeak& self) override;
    void Visit(vxParametricCurve& item, const vxItemWeak& self) override;
    void Visit(vxPoint& item, const vxItemWeak& self) override;
    void Visit(vxPolarFunction& item, const vxItemWeak& self) override;
    void Visit(vxPolygon& item, const vxItemWeak& self) override;
    void Visit(vxVector& item, const vxItemWeak& self) override;

    AppletModel& model;
    // The object made for the visited item; null when none.
    AppletGeometryObject* result = nullptr;

private:
    // The applet curve of a function, locus or curve item with the sample
    // count its drawn pieces ask for.
    void VisitCurve(vxItem& item, bool cartesian);
    void VisitSegment(vxItem& item, int arrowPlacement);
};

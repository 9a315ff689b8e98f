// The 300-item figure the drawing and view benchmarks (and the tests that
// check them) share: built through the document's own operations on a grid
// of 80 free points, 80 segments, 30 circles, 10 function graphs, 10
// ellipses, 10 polygons, 30 distance and 20 radius constraints with exact
// values, and 10 arcs with their arc lengths (their 20 end points make the
// figure's 100 points); the points' labels come with them. With the images
// the view keeps, one per kind, and the view of 800 x 600 pixels that shows
// it all. Needs the item, operation and file-format hooks registered, and
// the toolkit's GUI for drawing.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "drawing/images/vxArcDistanceImage.h"
#include "drawing/images/vxCircleImage.h"
#include "drawing/images/vxCircleRadiusImage.h"
#include "drawing/images/vxConicImage.h"
#include "drawing/images/vxDistanceImage.h"
#include "drawing/images/vxLabelImage.h"
#include "drawing/images/vxLineCacheItemImage.h"
#include "drawing/images/vxLineImages.h"
#include "drawing/images/vxPointImages.h"
#include "drawing/images/vxPolygonImage.h"
#include "items/vxArc.h"
#include "items/vxCircle.h"
#include "items/vxCircleRadius.h"
#include "items/vxCurveMeasures.h"
#include "items/vxDistance.h"
#include "items/vxFunction.h"
#include "items/vxLabel.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"
#include "items/vxPolygon.h"
#include "symbolic/nodes/SymScalar.h"

namespace figure300 {

constexpr int kColumns = 10, kRows = 8;
constexpr double kDx = 1.7, kDy = 1.5;

// World (x, y) shows at device (20 + 48 x, 580 - 48 y): the grid fills the
// 800 x 600 picture.
inline vxViewTransform View()
{
    vxViewTransform view;
    view.SetDeviceResolution(96, 96);
    view.SetOriginPosition(view.DeviceToLogical(wxPoint(20, 580)));
    view.SetVisibleDeviceRect(wxRect(0, 0, 800, 600));
    return view;
}

inline SymScalar Number(double x) { return SymScalar::ConstructReal(SCReal(x)); }

// The figure, built into an empty document.
inline void Build(vxDoc& doc)
{
    vxDocResolveConstraints solveOnce(&doc);
    std::vector<std::vector<vxItemShared>> p(kColumns, std::vector<vxItemShared>(kRows));
    for (int i = 0; i < kColumns; ++i)
        for (int j = 0; j < kRows; ++j)
            p[i][j] = doc.AddPointAtPosition(s_point(0.6 + kDx * i, 0.6 + kDy * j), SCReal(0.0)).lock();
    // 72 segments along the rows, 8 up the outer columns.
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i + 1 < kColumns; ++i)
            doc.AddLineSegment(p[i][j], p[i + 1][j]);
    for (const int i : {0, kColumns - 1})
        for (int j = 0; j < 4; ++j)
            doc.AddLineSegment(p[i][j], p[i][j + 1]);
    // 30 distances along the first rows, at the lengths they have, their
    // values placed just above their segments.
    for (int k = 0; k < 30; ++k) {
        const int i = k % 9, j = k / 9;
        const vxItemShared distance =
            doc.AddDistanceConstraint(p[i][j], p[i + 1][j], vxValue::ConstructFromText(u"17/10", 0)).lock();
        if (auto* attached = dynamic_cast<vxAttachedItem*>(distance.get()))
            attached->SetAttachmentPoint(s_point(0.6 + kDx * (i + 0.5), 0.6 + kDy * j + 0.45), false);
    }
    // 30 circles about the points of rows 0, 2 and 4 through the point
    // above; the first 20 with their radius fixed, those of row 4 with an
    // arc and its length.
    for (const int j : {0, 2, 4})
        for (int i = 0; i < kColumns; ++i) {
            const vxItemShared circle = doc.AddCircle(p[i][j], p[i][j + 1]).lock();
            if (j < 4) {
                doc.AddCircleRadiusConstraint(circle, vxValue::ConstructFromText(u"3/2", 0));
                continue;
            }
            vxItemWeak from, to;
            const vxItemShared arc = doc.AddArc(circle, SCReal(-0.4), SCReal(0.6), from, to).lock();
            doc.AddArcDistanceMeasure(arc, 1, nullptr, nullptr, false);
        }
    // 10 graphs of y = f(x) along the top, each over its own stretch.
    const SymScalar x = SymScalar::ConstructVariableText(u"x", SCReal(0.0));
    for (int k = 0; k < 10; ++k) {
        vxDoc::FunctionRecord graph;
        graph.first = x;
        graph.second = SymAdd(Number(11.6), SymMultiply(Number(0.25), SymSin(SymMultiply(Number(3 + k), x), false)));
        graph.third = x;
        graph.kind = 0;
        graph.start = SCReal(0.6 + 1.55 * k);
        graph.end = SCReal(0.6 + 1.55 * k + 1.3);
        doc.AddFunction(graph);
    }
    // 10 ellipses and 10 triangles on the upper rows.
    for (int k = 0; k < 10; ++k) {
        const int i = k % 9, j = 5 + k / 9;
        doc.AddEllipse(p[i][j], p[i + 1][j], p[i][j + 1]);
    }
    for (int k = 0; k < 10; ++k) {
        const int i = k % 9, j = 6;
        const vxItemShared c = k < 9 ? p[i][j + 1] : p[i + 1][j - 1];
        doc.AddPolygonFromVertices(
            {p[i][j]->GetEngineObject(), p[i + 1][j]->GetEngineObject(), c->GetEngineObject()}, {});
    }
}

// One image per kind, as the view keeps them.
class Images {
public:
    vxItemImage& For(const vxItem& item)
    {
        if (dynamic_cast<const vxPoint*>(&item))
            return point_;
        if (dynamic_cast<const vxLabel*>(&item))
            return label_;
        if (dynamic_cast<const vxLineSegment*>(&item))
            return segment_;
        if (dynamic_cast<const vxArcDistanceAnnotation*>(&item))
            return arcAnnotation_;
        if (dynamic_cast<const vxArcDistance*>(&item))
            return arcMeasure_;
        if (dynamic_cast<const vxDistanceConstraint*>(&item))
            return distanceConstraint_;
        if (dynamic_cast<const vxDistanceAnnotation*>(&item))
            return distanceAnnotation_;
        if (dynamic_cast<const vxDistance*>(&item))
            return distanceMeasure_;
        if (dynamic_cast<const vxCircleRadiusConstraint*>(&item))
            return radiusConstraint_;
        if (dynamic_cast<const vxCircleRadiusAnnotation*>(&item))
            return radiusAnnotation_;
        if (dynamic_cast<const vxCircleRadius*>(&item))
            return radiusMeasure_;
        if (dynamic_cast<const vxArc*>(&item))
            return arc_;
        if (dynamic_cast<const vxCircle*>(&item))
            return circle_;
        if (dynamic_cast<const vxConic*>(&item))
            return conic_;
        if (dynamic_cast<const vxPolygon*>(&item))
            return polygon_;
        if (dynamic_cast<const vxFunction*>(&item))
            return function_;
        return plain_;
    }

private:
    vxPointImage point_{2};
    vxLabelImage label_{2};
    vxLineSegmentImage segment_{2};
    vxCircleImage circle_{2};
    vxArcImage arc_{2};
    vxConicImage conic_{2};
    vxPolygonImage polygon_{2};
    vxFunctionImage function_{2};
    vxDistanceMeasureImage distanceMeasure_{2};
    vxDistanceConstraintImage distanceConstraint_{2};
    vxDistanceAnnotationImage distanceAnnotation_{2};
    vxArcDistanceMeasureImage arcMeasure_{2};
    vxArcDistanceAnnotationImage arcAnnotation_{2};
    vxCircleRadiusMeasureImage radiusMeasure_{2};
    vxCircleRadiusConstraintImage radiusConstraint_{2};
    vxCircleRadiusAnnotationImage radiusAnnotation_{2};
    vxItemImage plain_{2};
};

// The document's items in draw order.
inline std::vector<vxItemShared> ItemsInDrawOrder(vxDoc& doc)
{
    class Collect : public vxItemVisitor {
    public:
        void Visit(vxItem&, const vxItemWeak& self) override
        {
            if (const vxItemShared item = self.lock())
                items.push_back(item);
        }
        std::vector<vxItemShared> items;
    } collect;
    doc.WalkItems(collect, true);
    return collect.items;
}

}  // namespace figure300

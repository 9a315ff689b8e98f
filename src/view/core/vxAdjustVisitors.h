#pragma once

// The visitors with which the drawing view changes items in bulk or counts
// them: attachment offsets kept in proportion when the model is transformed
// or the geometry rescaled, the items of a point spread around it, a new
// default text font applied, what a paste brought in selected, the attached
// items listed, and the one box whose details can be edited found. Each
// lives on the stack for one walk (the paste visitor for a few) in
// item-set order; gone items are skipped. GUI thread only.

#include <set>

#include <wx/colour.h>
#include <wx/font.h>

#include "document/vxItem.h"
#include "numeric/SCReal.h"
#include "numeric/s_vector.h"
#include "numeric/transform.h"
#include "view/core/vxDrawView.h"

class vxAttachedItem;
class vxDoc;

// Every attachment's offsets times the model's linear scale; a coordinate
// axis instead takes its line back through the inverse of the transform
// (when the strict solve succeeds), so the axes stay where the user sees
// them.
class vxDrawView::ModelTransformedVisitor : public vxItemVisitor {
public:
    ModelTransformedVisitor(const transform& modelTransform, vxDoc* doc)
        : scale(modelTransform.GetScale()), modelTransform(modelTransform), doc(doc)
    {
    }
    using vxItemVisitor::Visit;
    void Visit(vxItem& item, const vxItemWeak& self) override;
    void Visit(vxLineAxis& item, const vxItemWeak& self) override;

    SCReal scale;
    transform modelTransform;
    vxDoc* doc;
};

// Every attachment's offsets times the factor, except those of distance
// constraints and measurements, whose labels sit along their segment.
class vxDrawView::AdjustAttachedItemsForScaleVisitor : public vxItemVisitor {
public:
    explicit AdjustAttachedItemsForScaleVisitor(SCReal factor) : factor(factor) {}
    using vxItemVisitor::Visit;
    void Visit(vxItem& item, const vxItemWeak& self) override;
    void Visit(vxDistanceConstraint& item, const vxItemWeak& self) override;
    void Visit(vxDistanceMeasure& item, const vxItemWeak& self) override;

    SCReal factor;
};

// Finds the label of one point and the coordinate and mechanics items that
// hang on it.
class PointDistributeScanVisitor : public vxItemVisitor {
public:
    explicit PointDistributeScanVisitor(const vxItemWeak& point) : pointWeak(point), point(point.lock()) {}
    using vxItemVisitor::Visit;
    void Visit(vxLabel& item, const vxItemWeak& self) override;
    void Visit(vxCoordinateAnnotation& item, const vxItemWeak& self) override;
    void Visit(vxCoordinateConstraint& item, const vxItemWeak& self) override;
    void Visit(vxCoordinateMeasure& item, const vxItemWeak& self) override;
    void Visit(vxPinReactionMeasure& item, const vxItemWeak& self) override;
    void Visit(vxVelocityAccelerationMeasure& item, const vxItemWeak& self) override;

    bool labelFound = false;
    s_point labelPosition;
    vxItemWeak pointWeak;
    vxItemShared point;
    vxItemWeakList found;

private:
    void AddIfOnPoint(const vxItemWeak& self);
};

// Puts one such item at the angle about the centre, keeping its distance
// from it (an item lying on the centre takes the radius).
class PointDistributePlaceVisitor : public vxItemVisitor {
public:
    PointDistributePlaceVisitor(const s_point& centre, SCReal radius, SCReal angle)
        : centre(centre), radius(radius), angle(angle)
    {
    }
    using vxItemVisitor::Visit;
    void Visit(vxCoordinateAnnotation& item, const vxItemWeak& self) override;
    void Visit(vxCoordinateConstraint& item, const vxItemWeak& self) override;
    void Visit(vxCoordinateMeasure& item, const vxItemWeak& self) override;
    void Visit(vxPinReactionMeasure& item, const vxItemWeak& self) override;
    void Visit(vxVelocityAccelerationMeasure& item, const vxItemWeak& self) override;

    s_point centre;
    SCReal radius;
    SCReal angle;

private:
    void Place(vxAttachedItem& item);
};

// Texts that take the default text font and colour follow the new ones;
// a text with a font or colour of its own keeps it.
class UpdateTextFontVisitor : public vxItemVisitor {
public:
    UpdateTextFontVisitor(const wxFont& oldFont, const wxColour& oldColour, const wxFont& newFont,
                          const wxColour& newColour)
        : oldFont(oldFont), oldColour(oldColour), newFont(newFont), newColour(newColour)
    {
    }
    using vxItemVisitor::Visit;
    void Visit(vxText& item, const vxItemWeak& self) override;

    wxFont oldFont;
    wxColour oldColour;
    wxFont newFont;
    wxColour newColour;
};

// Selects what a paste brought in. The caller walks once per phase: 0
// before the paste notes the items there; 1 after it selects the new ones
// (`mixed` once one is neither point nor label); 2 sets `coincides` when an
// item that was there lies where a pasted one does; 3 unselects the pasted
// labels, and the pasted points too when the paste was mixed.
class vxDrawView::SelectPastedItemsVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    void Visit(vxItem& item, const vxItemWeak& self) override;

    int phase = 0;
    // Held, so that no new item can take the place of one noted here.
    std::set<vxItemShared> before;
    std::set<vxItemShared> pasted;
    bool coincides = false;
    bool mixed = false;
};

class vxDrawView::GetAttachedItemListVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    void Visit(vxItem& item, const vxItemWeak& self) override;

    vxItemWeakList items;
};

// Counts the plot boxes, table boxes and texts among the visited items,
// keeping the last of each kind.
class vxDrawView::EditDetailsVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    void Visit(vxPlotBox& item, const vxItemWeak& self) override;
    void Visit(vxTableBox& item, const vxItemWeak& self) override;
    void Visit(vxText& item, const vxItemWeak& self) override;

    int count = 0;
    vxItemWeak plotBox, tableBox, text;
};

// A figure engine with items on its objects, for the item tests: the items
// are held here (as the document would hold them), so attached items can
// refer to them weakly.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/facade/FigureEngine.h"
#include "items/vxAttachedItemBehavior.h"
#include "items/vxCircle.h"
#include "items/vxLabel.h"
#include "items/vxLineInfinite.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"

struct ItemFigure {
    std::shared_ptr<vxPoint> Point(double x, double y)
    {
        return Keep(std::make_shared<vxPoint>(f.AddPoint(x, y)));
    }
    std::shared_ptr<vxLineSegment> Segment(const vxItemShared& a, const vxItemShared& b)
    {
        return Keep(std::make_shared<vxLineSegment>(f.AddSegment(a->GetEngineObject(), b->GetEngineObject())));
    }
    std::shared_ptr<vxVector> Vector(const vxItemShared& a, const vxItemShared& b)
    {
        return Keep(std::make_shared<vxVector>(f.AddVector(a->GetEngineObject(), b->GetEngineObject())));
    }
    // The line a x + b y + c = 0.
    std::shared_ptr<vxLineInfinite> Line(double a, double b, double c)
    {
        return Keep(std::make_shared<vxLineInfinite>(
            f.AddLine(SymScalar::ConstructReal(SCReal(a)), SymScalar::ConstructReal(SCReal(b)),
                      SymScalar::ConstructReal(SCReal(c)))));
    }
    std::shared_ptr<vxCircle> Circle(const vxItemShared& centre, const vxItemShared& rim)
    {
        return Keep(std::make_shared<vxCircle>(f.AddCircle(centre->GetEngineObject(), rim->GetEngineObject())));
    }
    // Foci a, b through c (kind 0 ellipse, 1 hyperbola); c = a: a parabola
    // of vertex a and focus b.
    std::shared_ptr<vxConic> Conic(const vxItemShared& a, const vxItemShared& b, const vxItemShared& c, int kind)
    {
        return Keep(std::make_shared<vxConic>(
            f.AddCentralConic(a->GetEngineObject(), b->GetEngineObject(), c->GetEngineObject(), kind)));
    }
    // A label on the item, at the item's position plus the offset.
    std::shared_ptr<vxLabel> Label(const vxItemShared& parent, const s_vector& offset = s_vector(0.0, 0.0))
    {
        auto label = Keep(std::make_shared<vxLabel>());
        label->SetParent(parent, 0);
        auto behavior = std::make_shared<vxPointAttachment>();
        behavior->offset = offset;
        label->SetBehavior(behavior);
        return label;
    }
    // The engine point moved by (dx, dy) as a drag moves it, and the figure
    // solved again (the solve's result in solved, when asked for).
    bool Drag(const vxItemShared& point, double dx, double dy, graph_result* solved = nullptr)
    {
        f.MarkObject(point->GetEngineObject());
        const bool moved = f.DragSelection(SCReal(dx), SCReal(dy));
        f.ClearMarks();
        const graph_result result = f.ResolveConstraints();
        if (solved != nullptr)
            *solved = result;
        return moved;
    }

    template <class T>
    std::shared_ptr<T> Keep(std::shared_ptr<T> item)
    {
        items.push_back(item);
        return item;
    }

    FigureEngine f;
    std::vector<vxItemShared> items;
};

// An attached item of no particular kind, with a label box of a given size
// and the answers of the visibility rule's kinds set by hand.
class TestAttachedItem : public vxAttachedItem {
public:
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 4; }
    wxString GetTypeName() const override { return "test"; }
    s_vector GetLabelSize() const override { return size; }
    bool IsMultiConstraint() const override { return anyParent; }
    bool IsIncidence() const override { return incidence; }
    bool IsSelected() const override { return selected; }

    s_vector size;
    bool anyParent = false, incidence = false, selected = false;
};

inline bool Near(const s_vector& a, const s_vector& b, double tolerance = 1e-12)
{
    return std::abs(a.x.value - b.x.value) <= tolerance && std::abs(a.y.value - b.y.value) <= tolerance;
}

inline std::string Text(const s_vector& v)
{
    return "(" + std::to_string(v.x.value) + ", " + std::to_string(v.y.value) + ")";
}

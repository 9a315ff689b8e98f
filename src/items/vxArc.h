// Arcs: the piece of a curve item (circle, conic or another curve) between
// two point items on it, drawn as a sampled parametric curve. The engine
// object is an exact curve portion (a curve approximation whose first end
// is its point 0 and whose second is its point 1); the item keeps it and weak
// references to the curve and the two end points. GUI thread only.
#pragma once

#include "items/vxLineCacheItem.h"

class vxArc : public vxLineCacheItem {
public:
    vxArc(const SCGObject& arc, const vxItemWeak& curve, const vxItemWeak& first, const vxItemWeak& second)
        : arc_(arc), curve_(curve), first_(first), second_(second)
    {
    }

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 1; }
    int GetCategory() const override { return 5; }
    void GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const override;
    // Not translated.
    wxString GetTypeName() const override { return "arc"; }
    SCGObject GetEngineObject() const override { return arc_; }

    // Over the arc's parameter range; none when the arc, the curve or an end
    // point has gone.
    std::unique_ptr<Graph> CreateGraph(const vxCurveViewRanges& view) override;
    std::unique_ptr<Graph> CreateGraphForValue(const vxCurveViewRanges& view, const SymScalar& variable,
                                               SCReal value) override;

    // From the first end point's parameter on the base curve to the
    // second's: a closed curve (circle, ellipse, hyperbola) raises a smaller
    // second parameter by 2 pi, any other curve swaps the two. False when
    // the arc cannot be drawn.
    bool GetParameterRange(SCReal& t1, SCReal& t2) const;

    vxItemWeak GetCurve() const { return curve_; }
    vxItemWeak GetPoint1() const { return first_; }
    vxItemWeak GetPoint2() const { return second_; }
    // The end point's position; false (out untouched) when it is no point item.
    bool GetPoint1Position(s_point& out) const;
    bool GetPoint2Position(s_point& out) const;

private:
    // x(T), y(T) of the arc's exact curve and the graph over the range.
    std::unique_ptr<Graph> GraphOf(const SymScalar* variable, SCReal value) const;

    SCGObject arc_;
    vxItemWeak curve_;
    vxItemWeak first_;
    vxItemWeak second_;
};

// Arcs: their parameter range on the base curve and their graphs.
#include "items/vxArc.h"

#include "engine/graph/ConicVertices.h"
#include "engine/symobjects/SymGCurveApproximation.h"
#include "items/vxPoint.h"
#include "symbolic/nodes/SymScalarFunction.h"

namespace {

// Works out an arc's parameter range from the current state of its base curve and end points, and
// builds the parametric graph over it. Both graph entry points go through GraphOf, which asks
// GetParameterRange first and gives no graph when that fails. The curve and the points are weak
// references locked at each call, so nothing about the range is cached here.
const SymGCurveApproximation* AsArc(const SCGObject& object)
{
    return object.Get() != nullptr && object->GetTypeId() == GTypeApprox::Approximation
               ? dynamic_cast<const SymGCurveApproximation*>(object.Get())
               : nullptr;
}

// A circle, and an ellipse or hyperbola, run round in their parameter.
bool IsClosedInParameter(const gobject& curve)
{
    if (curve.GetTypeId() == GType::Circle)
        return true;
    if (curve.GetTypeId() != GType::CentralConic)
        return false;
    const auto* conic = dynamic_cast<const gellipse*>(&curve);
    return conic != nullptr && (conic->conic.type == s_ellipse::Ellipse || conic->conic.type == s_ellipse::Hyperbola);
}

bool PositionOf(const vxItemWeak& weak, s_point& out)
{
    const vxLockedItem<vxPoint> point(weak);
    return point && point->GetPosition(out);
}

SCGObject EngineObjectOf(const vxItemWeak& weak)
{
    const vxItemShared item = weak.lock();
    return item ? item->GetEngineObject() : SCGObject();
}

} // namespace

void vxArc::GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const
{
    vxLineCacheItem::GetDisplayPropertyMasks(added, kept);
    // Cleared after the base call, so the group is removed whatever the base class left in kept.
    kept &= ~vxDisplayProperties::kArrowPlacementGroup;
}

bool vxArc::GetParameterRange(SCReal& t1, SCReal& t2) const
{
    if (AsArc(arc_) == nullptr)
        return false;
    const SCGObject curve = EngineObjectOf(curve_), p = EngineObjectOf(first_), q = EngineObjectOf(second_);
    if (curve.Get() == nullptr || p.Get() == nullptr || q.Get() == nullptr)
        return false;
    t1 = CurveParameterOf(curve.Get(), p.Get());
    t2 = CurveParameterOf(curve.Get(), q.Get());
    // By now t1 and t2 have been overwritten, so a caller must not read them after a false result.
    if (!IsFiniteNumber(t1) || !IsFiniteNumber(t2))
        return false;
    // With t1 = 5 and t2 = 1, a circle gives the range 5 to about 7.28, running on through the
    // parameter's wrap, while an open curve gives 1 to 5.
    if (SCRealLess(t2, t1)) {
        if (IsClosedInParameter(*curve))
            t2 = t2 + SCReal(SCReal::TwoPi);
        else
            std::swap(t1, t2);
    }
    return true;
}

std::unique_ptr<Graph> vxArc::GraphOf(const SymScalar* variable, SCReal value) const
{
    SCReal t1, t2;
    if (!GetParameterRange(t1, t2))
        return nullptr;
    const SymScalar T = NewCurveParameter();
    // AsArc cannot be null here, because GetParameterRange has already returned false for such an
    // arc.
    const SymPoint p = AsArc(arc_)->SymCurvePointAt(T);
    SymScalar x = p.GetX(), y = p.GetY();
    // The variable is replaced in both coordinates before the functions of T are built; a null
    // variable leaves them as they are and value goes unread.
    if (variable != nullptr) {
        x = WithVariableAt(x, *variable, value);
        y = WithVariableAt(y, *variable, value);
    }
    return std::make_unique<ParametricGraph>(SymScalarFunction::Construct(x, T), SymScalarFunction::Construct(y, T),
                                             SCRealPair{t1, t2});
}

std::unique_ptr<Graph> vxArc::CreateGraph(const vxCurveViewRanges&) { return GraphOf(nullptr, SCReal(0.0)); }

std::unique_ptr<Graph> vxArc::CreateGraphForValue(const vxCurveViewRanges&, const SymScalar& variable, SCReal value)
{
    if (!IsVariableNode(variable))
        return nullptr;
    return GraphOf(&variable, value);
}

bool vxArc::GetPoint1Position(s_point& out) const { return PositionOf(first_, out); }

bool vxArc::GetPoint2Position(s_point& out) const { return PositionOf(second_, out); }

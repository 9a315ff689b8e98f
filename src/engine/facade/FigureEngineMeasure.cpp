// The facade's measurements: exact values in the user's variables and the
// figure's free parameters, read off a resolved figure, and their numeric
// twins from the numeric shapes.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/facade/FacadeChecks.h"
#include "engine/facade/FigureEngine.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/CurvilinearPolygon.h"
#include "engine/graph/SymBasicGeomObj.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symobjects/SymGCurve.h"
#include "engine/symobjects/SymGCentralConic.h"
#include "engine/symobjects/SymGCurveApproximation.h"
#include "engine/symobjects/SymGNgon.h"
#include "symbolic/algebra/IntermediateVariableFunctionals.h"
#include "symbolic/algebra/QueryFunctionals.h"
#include "symbolic/nodes/IntegralRValue.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/TreeFunctionals.h"

namespace {

// The largest tree, in nodes, a measured value's intermediates are
// substituted into.
constexpr std::int32_t kLargestSubstitutedTree = 1 << 16;
std::int32_t OneNode(int) { return 1; }

SymScalar Zero() { return SymScalar::ConstructInt(0); }
// What a measurement answers when the figure gives the quantity no value or
// the exact computation failed: never a number the user could take for the
// result.
SymScalar Undefined() { return NumberFromReal(SCReal::ConstructFromKind(SCReal::Indeterminate)); }

const SymBasicGeomObj* PartOf(const gobject* o) { return o != nullptr ? o->AsSymBasicGeomObj() : nullptr; }

SymScalar Length(const SymVector& v) { return SymSqrt(SymVector::Dot(v, v)); }

// The exact direction of a straight object: end minus start for segments
// and vectors, (b, -a) for a line with normal (a, b).
bool SymDirectionOf(const gobject* o, SymVector& out)
{
    if (o->GetTypeId() == GType::Segment || o->GetTypeId() == GType::Vector) {
        const auto* s = static_cast<const gsegment*>(o);
        const SymBasicGeomObj *p = PartOf(s->start.Get()), *q = PartOf(s->end.Get());
        if (!p || !q)
            return false;
        out = SymVector::Difference(q->GetSymPoint(), p->GetSymPoint());
        return true;
    }
    const SymBasicGeomObj* part = PartOf(o);
    if (!part)
        return false;
    const SymVector n = part->GetSymLine().GetNormal();
    out = SymVector(n.GetY(), SymNegate(n.GetX()));
    return true;
}

// The exact ends of a polygon's pieces, in order; false for other objects
// and when a corner has no exact part.
bool ExactSides(const gobject* o, std::vector<std::pair<SymPoint, SymPoint>>& sides)
{
    if (o->GetTypeId() != GType::CurvilinearPolygon)
        return false;
    for (const SCGObject& piece : static_cast<const gcurvilinear_polygon*>(o)->pieces.Items()) {
        const auto* s = static_cast<const gpolygon_segment*>(piece.Get());
        const SymBasicGeomObj *p = PartOf(s->start.Get()), *q = PartOf(s->end.Get());
        if (!p || !q)
            return false;
        sides.emplace_back(p->GetSymPoint(), q->GetSymPoint());
    }
    return true;
}

s_vector NumericDirectionOf(const gobject* o)
{
    if (o->GetTypeId() == GType::Segment || o->GetTypeId() == GType::Vector) {
        const auto* s = static_cast<const gsegment*>(o);
        return s_vector::Difference(s->end->as_point(), s->start->as_point());
    }
    const s_line l = o->as_line();
    return s_vector(l.normal.y, SCReal(-l.normal.x.value));
}

// Whether the straight object points somewhere in the drawn figure: a
// segment or vector whose ends coincide (to rounding, relative to where
// they lie) has no direction, so no angle, slope or line of it exists.
bool HasDirection(const gobject* o)
{
    const s_vector d = NumericDirectionOf(o);
    const double length = std::hypot(d.x.value, d.y.value);
    if (!std::isfinite(length))
        return false;
    double scale = 1.0;
    if (o->GetTypeId() == GType::Segment || o->GetTypeId() == GType::Vector) {
        const auto* s = static_cast<const gsegment*>(o);
        for (const s_point& p : {s->start->as_point(), s->end->as_point()})
            scale = std::fmax(scale, std::fmax(std::fabs(p.x.value), std::fabs(p.y.value)));
    }
    return length > SCReal::ZeroTolerance * scale;
}

// Whether an exact measurement of the object's direction has no value: it
// has none in the drawn figure, and its exact direction holds no variable,
// so nothing short of a change to the figure's construction (which works the
// measurement out anew) can give it one. A direction that depends on
// variables keeps its formula: a drag or a new value makes it defined again
// without the measurement being worked out anew.
bool LacksExactDirection(const gobject* o)
{
    if (HasDirection(o))
        return false;
    SymVector d;
    if (!SymDirectionOf(o, d))
        return true;
    OrderedSymScalarSet variables;
    d.GetX().CollectVariables(variables);
    d.GetY().CollectVariables(variables);
    return variables.IsEmpty();
}

// Brought into [0, π] by whole half turns (a bounded number of them).
SymScalar IntoHalfTurn(SymScalar v)
{
    for (int i = 0; i < 8 && v.GetValue().value < 0.0; ++i)
        v = SymAdd(v, SymPi());
    for (int i = 0; i < 8 && v.GetValue().value > M_PI + 1e-12; ++i)
        v = SymSubtract(v, SymPi());
    return v;
}
double IntoHalfTurn(double v)
{
    for (int i = 0; i < 8 && v < 0.0; ++i)
        v += M_PI;
    for (int i = 0; i < 8 && v > M_PI + 1e-12; ++i)
        v -= M_PI;
    return v;
}

// The angle from the first arm to the second, unsigned, in [0, π]: the arms
// are the directions times the side signs.
double NumericArmAngle(const gobject* a, const gobject* b, int side1, int side2)
{
    s_vector d1 = NumericDirectionOf(a), d2 = NumericDirectionOf(b);
    const double s1 = side1 < 0 ? -1.0 : 1.0, s2 = side2 < 0 ? -1.0 : 1.0;
    const double cross = s1 * s2 * s_vector::Cross(d1, d2).value, dot = s1 * s2 * s_vector::Dot(d1, d2).value;
    return std::fabs(std::atan2(cross, dot));
}

bool SameValue(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::fmax(1.0, std::fabs(b)); }

// Every occurrence of one of the variables (integrals' bodies included)
// replaced by its value in place, trigonometric functions of an exact 0
// folded: one walk of a tree the caller owns and
// that holds no intermediates, where substituting the variables one at a
// time walks it three times each.
class ReplaceVariablesFunctional : public ConservativeRecurseFirstSymScalarFunctional {
public:
    ReplaceVariablesFunctional(const std::vector<SymScalar>& variables, const std::vector<SymScalar>& values)
        : variables_(variables), values_(values)
    {
    }
    void Apply(SymScalar& h) override
    {
        // Its operand already replaced: sin 0 -> 0, cos 0 -> 1, tan 0 -> 0,
        // as where they are built (a pinned figure's direction of 0).
        const int type = h.GetTypeId();
        if (type == NodeType::Sin || type == NodeType::Cos || type == NodeType::Tan) {
            if (static_cast<const UnaryRValue&>(*h).Operand().IsExactZero())
                h = SymScalar::ConstructInt(type == NodeType::Cos ? 1 : 0);
            return;
        }
        if (type != NodeType::Variable)
            return;
        for (std::size_t i = 0; i < variables_.size(); ++i)
            if (h.Equals(variables_[i])) {
                h = values_[i];
                return;
            }
    }
    void OnRevisit(SymScalar& h) override { Apply(h); }

private:
    const std::vector<SymScalar>& variables_;
    const std::vector<SymScalar>& values_;
};

// The value at the values of the variables, node by node: a result
// evaluated at two placements is not worth compiling (as a repeated
// SymScalar::EvaluateAtMany would). No value where the tree is too deep.
double ValueAt(const SymScalar& value, const std::vector<SymScalar>& variables, const std::vector<SCReal>& at)
{
    try {
        const std::int32_t now = GlobalEvaluationStamp::Advance();
        for (std::size_t i = 0; i < variables.size(); ++i) {
            variables[i]->SetCachedValue(at[i]);
            variables[i]->SetValueStamp(now);
        }
        value->RefreshCachedValue();
        return value->GetCachedValue().value;
    } catch (...) {
        return std::nan("");
    }
}

// The value with the gauge variables it holds (among its variables and
// intermediates, found through the intermediates' definitions) replaced by
// the values the gauge binds them to, when that leaves it unchanged: a
// result that does not depend on where the figure sits (a length, an angle,
// an area) comes out in the user's variables and the figure's shape alone.
// Whether it depends on the placement is tried at the bound values and at a
// placement away from the drawn one; a coordinate keeps its form. The value
// is the caller's own tree.
SymScalar WithGaugeBound(SymScalar value, const SymScalarList& found,
                         const std::vector<FigureVariableManager::GaugeBinding>& bindings)
{
    const double drawn = value.GetValue().value;
    if (bindings.empty() || !std::isfinite(drawn))
        return value;
    std::vector<SymScalar> variables, bound;
    std::vector<SCReal> atBound, trial;
    for (const FigureVariableManager::GaugeBinding& b : bindings)
        for (const SymScalar* v : found)
            if (v->Equals(b.variable)) {
                const double at = (*v)->GetNumericValue().value;
                const double step = -1.324717957244746 * (1.0 + 0.1 * static_cast<double>(variables.size()));
                variables.push_back(*v);
                bound.push_back(b.value);
                atBound.push_back(b.value.GetValue());
                trial.push_back(SCReal(at + step * std::fmax(1.0, std::fabs(at))));
                break;
            }
    if (variables.empty())
        return value;
    const bool independent =
        SameValue(ValueAt(value, variables, atBound), drawn) && SameValue(ValueAt(value, variables, trial), drawn);
    if (!independent) {
        value.ReevaluateNumeric();
        return value;
    }
    // Intermediates are substituted into, which renames them; a tree
    // without them takes the values in one walk.
    const bool intermediates = std::any_of(found.begin(), found.end(), [](const SymScalar* v) {
        return v->GetTypeId() == NodeType::IntermediateVariable;
    });
    if (intermediates) {
        for (std::size_t i = 0; i < variables.size(); ++i)
            value = value.SubstituteVariable(variables[i], bound[i], true);
    } else {
        ReplaceVariablesFunctional replace(variables, bound);
        replace.Visit(value);
    }
    value.ReevaluateNumeric();
    return value;
}

}  // namespace

SymScalar FigureEngine::Finish(SymScalar value, bool rigid)
{
    // Substituted first: the intermediates' definitions do not travel
    // through the copy. No simplification here: results are simplified by
    // their readers, in the background. Intermediates shared all through a
    // chained construction stay: substituted, the value would grow
    // exponentially with the chain, beyond what memory, the simplifier or
    // the figure text can take.
    SymScalar out = value;
    out.MakeUnique();
    if (SharedTreeWeight(out, {OneNode, 0, true, kLargestSubstitutedTree}) <= kLargestSubstitutedTree) {
        SubstituteIVFunctional substitute;
        substitute.Visit(out);
    }
    // Copied with the gauge free: the second coordinate of a point must not
    // be read while the first one's gauge is bound.
    FigureVariableManager& m = GetVariableManager();
    m.ReleasePending();
    out.DeepCopy();
    out.ReevaluateNumeric();
    SymScalarList variables;
    out.CollectVariablesDeep(variables, true);
    m.SetReferenceAngleFrom(variables);
    return rigid ? WithGaugeBound(out, variables, m.GetGaugeBindings()) : out;
}

void FigureEngine::FinishPair(const SymScalar& px, const SymScalar& py, SymScalar& x, SymScalar& y)
{
    SymScalar fx = Finish(px);
    SymScalar fy = Finish(py);
    x = std::move(fx);
    y = std::move(fy);
}

bool FigureEngine::RadiusBetween(const gobject* centre, const gobject* point, SymScalar& radius) const
{
    const auto* edges = centre->IncidentEdges();
    if (!edges)
        return false;
    for (const SCGObject& e : *edges) {
        if (!e->IsActive() || e->GetTypeId() != GType::Concentric)
            continue;
        const gobject* circle = static_cast<const edge*>(e.Get())->GetOtherEnd(centre);
        const gobject* on = circle ? FindEdgeOfKind(point, circle, GKind::DistanceFamily) : nullptr;
        const SymBasicGeomObj* part = PartOf(circle);
        if (!on || on->GetTypeId() != GType::Incidence || !part || !IsCircleObject(circle))
            continue;
        SymScalar r = part->GetSymCircle().GetRadius();
        r.ReevaluateNumeric();
        if (r.GetValue().value < 0.0)
            r = SymNegate(r);
        // Only where the figure is as its constraints say.
        const double drawn = PointDistance(centre->as_point(), point->as_point()).value;
        if (std::fabs(r.GetValue().value - drawn) > 1e-9 * std::fmax(1.0, drawn))
            continue;
        radius = r;
        return true;
    }
    return false;
}

SymScalar FigureEngine::DistanceBetween(gobject* a, gobject* b)
{
    if (b->GetTypeId() < a->GetTypeId())
        std::swap(a, b);
    FigureVariableManager& m = GetVariableManager();
    const bool pointLine = IsPointObject(a) && IsStraightObject(b);
    if (gobject* known = m.FindDistanceEdge(a, b); known && known->GetTypeId() == GType::Distance) {
        SymScalar v = m.GetEdgeValue(known);
        if (pointLine) {
            v.ReevaluateNumeric();
            if (v.GetValue().value < 0.0)
                v = SymNegate(v);
        }
        return v;
    }
    const SymBasicGeomObj *pa = PartOf(a), *pb = PartOf(b);
    if (!pa || !pb)
        return Zero();
    if (IsCircleObject(a) && IsPointObject(b)) {
        const SymCircle c = pa->GetSymCircle();
        return SymSubtract(Length(SymVector::Difference(pb->GetSymPoint(), c.GetCenter())), c.GetRadius());
    }
    if (IsPointObject(a) && IsPointObject(b)) {
        SymScalar radius;
        if (RadiusBetween(a, b, radius) || RadiusBetween(b, a, radius))
            return radius;
        return Length(SymVector::Difference(pb->GetSymPoint(), pa->GetSymPoint()));
    }
    if (pointLine) {
        // A segment or vector whose ends coincide lies on no line. Unlike
        // a direction, the exact line worked out for coincident ends does
        // not follow the ends apart: undefined until it is worked out anew.
        if (!HasDirection(b))
            return Undefined();
        const SymLine l = pb->GetSymLine();
        SymScalar v = SymDivide(SymAdd(SymVector::Dot(l.GetNormal(), pa->GetSymPoint()), l.GetOffset()),
                                Length(l.GetNormal()));
        v.ReevaluateNumeric();
        return v.GetValue().value < 0.0 ? SymNegate(v) : v;
    }
    return Zero();
}

SymScalar FigureEngine::MeasureDistance(const SCGObject& a, const SCGObject& b)
{
    if (!IsLive(a) || !IsLive(b) || !IsVertexObject(a.Get()) || !IsVertexObject(b.Get()))
        return Zero();
    try {
        GetVariableManager().ReleasePending();
        return Finish(DistanceBetween(a.Get(), b.Get()), true);
    } catch (...) {
        return Undefined();
    }
}

SymScalar FigureEngine::MeasureAngle(const SCGObject& a, const SCGObject& b, int side1, int side2, bool degrees)
{
    if (!IsLive(a) || !IsLive(b) || !IsStraightObject(a.Get()) || !IsStraightObject(b.Get()))
        return Zero();
    try {
        if (LacksExactDirection(a.Get()) || LacksExactDirection(b.Get()))
            return Undefined();
        GetVariableManager().ReleasePending();
        const double numeric = NumericArmAngle(a.Get(), b.Get(), side1, side2);
        SymScalar value;
        bool found = false;
        // An angle edge between the two whose value is this angle gives it
        // in the user's own terms.
        if (const auto* known = dynamic_cast<const SymAngle*>(FindEdgeOfKind(a.Get(), b.Get(), GKind::Angle))) {
            SymScalar v = IntoHalfTurn(known->GetSymbolicValue());
            if (std::fabs(v.GetValue().value - numeric) < 1e-9) {
                value = v;
                found = true;
            } else if (std::fabs(M_PI - v.GetValue().value - numeric) < 1e-9) {
                value = SymSubtract(SymPi(), v);
                found = true;
            }
        }
        if (!found) {
            SymVector d1, d2;
            if (!SymDirectionOf(a.Get(), d1) || !SymDirectionOf(b.Get(), d2))
                return Undefined();
            const SymScalar sign = SymScalar::ConstructInt((side1 < 0) != (side2 < 0) ? -1 : 1);
            value = SymATan2(SymMultiply(sign, SymVector::Cross(d1, d2)), SymMultiply(sign, SymVector::Dot(d1, d2)));
            value.ReevaluateNumeric();
            if (value.GetValue().value < 0.0)
                value = SymNegate(value);
            value = IntoHalfTurn(value);
        }
        if (degrees)
            value = SymRadiansToDegrees(value);
        return Finish(value, true);
    } catch (...) {
        return Undefined();
    }
}

SymScalar FigureEngine::MeasureDirection(const SCGObject& line, bool degrees)
{
    if (!IsLive(line) || !IsStraightObject(line.Get()))
        return Zero();
    try {
        GetVariableManager().ReleasePending();
        SymScalar value;
        if (!GetVariableManager().GetKnownDirectionAngle(line.Get(), value)) {
            SymVector d;
            if (LacksExactDirection(line.Get()) || !SymDirectionOf(line.Get(), d))
                return Undefined();
            value = SymATan2(d.GetY(), d.GetX());
        }
        if (degrees)
            value = SymRadiansToDegrees(value);
        return Finish(value);
    } catch (...) {
        return Undefined();
    }
}

SymScalar FigureEngine::MeasureSlope(const SCGObject& line)
{
    if (!IsLive(line) || !IsStraightObject(line.Get()))
        return Zero();
    try {
        GetVariableManager().ReleasePending();
        SymScalar value;
        if (!GetVariableManager().GetKnownSlope(line.Get(), value)) {
            SymVector d;
            if (LacksExactDirection(line.Get()) || !SymDirectionOf(line.Get(), d))
                return Undefined();
            value = SymDivide(d.GetY(), d.GetX());
        }
        return Finish(value);
    } catch (...) {
        return Undefined();
    }
}

SymScalar FigureEngine::MeasureRadius(const SCGObject& circle)
{
    const SymBasicGeomObj* part = PartOf(circle.Get());
    if (!IsLive(circle) || !IsCircleObject(circle.Get()) || !part)
        return Zero();
    try {
        GetVariableManager().ReleasePending();
        return Finish(part->GetSymRadius(), true);
    } catch (...) {
        return Undefined();
    }
}

bool FigureEngine::MeasureCoordinates(const SCGObject& object, SymScalar& x, SymScalar& y)
{
    if (!IsLive(object))
        return false;
    try {
        GetVariableManager().ReleasePending();
        SymVector v;
        if (IsPointObject(object.Get()) && PartOf(object.Get())) {
            v = PartOf(object.Get())->GetSymPoint();
        } else if (object->GetTypeId() == GType::Vector) {
            if (!SymDirectionOf(object.Get(), v))
                return false;
        } else {
            return false;
        }
        FinishPair(v.GetX(), v.GetY(), x, y);
        return true;
    } catch (...) {
        x = y = Undefined();
        return false;
    }
}

namespace {

// The length round an ellipse with semi-axes a and b: the integral of its
// speed over a turn, 4 int_0^(pi/2) sqrt(a^2 sin(t)^2 + b^2 cos(t)^2) dt (it has
// no elementary form). An unbounded conic has no length: 0, as for every
// object without one.
SymScalar EllipsePerimeter(const gobject* object)
{
    const auto* numeric = dynamic_cast<const gellipse*>(object);
    const auto* conic = dynamic_cast<const SymGBasicEllipse*>(object);
    if (numeric == nullptr || conic == nullptr || numeric->GetEllipse().type != s_ellipse::Ellipse)
        return SymScalar::ConstructInt(0);
    SymScalar a, b;
    conic->GetSymEllipse().GetSemiAxes(a, b);
    const SymScalar t = SymScalar::ConstructVariableText(u"t", SCReal(0.0));
    const SymScalar s = SymSin(t, false), c = SymCos(t, false);
    const SymScalar speed =
        SymSqrt(SymAdd(SymMultiply(SymMultiply(a, a), SymMultiply(s, s)), SymMultiply(SymMultiply(b, b), SymMultiply(c, c))));
    // Four quarters alike: the quarter's integral is evaluated more closely.
    return SymMultiply(SymScalar::ConstructInt(4),
                       SymScalar(new IntegralRValue(speed, t, SymScalar::ConstructInt(0),
                                                    SymDivide(SymPi(), SymScalar::ConstructInt(2)))));
}

} // namespace

SymScalar FigureEngine::MeasurePerimeter(const SCGObject& object)
{
    if (!IsLive(object))
        return Zero();
    try {
        GetVariableManager().ReleasePending();
        if (IsCircleObject(object.Get()) && PartOf(object.Get()))
            return Finish(PartOf(object.Get())->GetSymCircumference(), true);
        if (const auto* ngon = dynamic_cast<const SymGNgon*>(object.Get()))
            return Finish(ngon->GetSymPerimeter(), true);
        if (object->GetTypeId() == GType::CentralConic)
            return Finish(EllipsePerimeter(object.Get()), true);
        std::vector<std::pair<SymPoint, SymPoint>> sides;
        if (object->GetTypeId() == GType::CurvilinearPolygon && !ExactSides(object.Get(), sides))
            return Undefined();
        if (!sides.empty()) {
            SymScalar sum = Zero();
            for (const auto& [a, b] : sides)
                sum = SymAdd(sum, Length(SymVector::Difference(b, a)));
            return Finish(sum, true);
        }
        return Zero();
    } catch (...) {
        return Undefined();
    }
}

SymScalar FigureEngine::MeasureArea(const SCGObject& object)
{
    if (!IsLive(object))
        return Zero();
    try {
        GetVariableManager().ReleasePending();
        if (IsCircleObject(object.Get()) && PartOf(object.Get()))
            return Finish(PartOf(object.Get())->GetSymArea(), true);
        if (const auto* ngon = dynamic_cast<const SymGNgon*>(object.Get()))
            return Finish(ngon->GetSymArea(), true);
        if (const auto* conic = object->GetTypeId() == GType::CentralConic
                                    ? dynamic_cast<const SymGBasicEllipse*>(object.Get())
                                    : nullptr) {
            // pi a b; a hyperbola's second semi-axis is negative.
            SymScalar area;
            conic->GetSymEllipse().GetArea(area);
            area.ReevaluateNumeric();
            return Finish(area.GetValue().value < 0.0 ? SymNegate(area) : area, true);
        }
        std::vector<std::pair<SymPoint, SymPoint>> sides;
        if (object->GetTypeId() == GType::CurvilinearPolygon && !ExactSides(object.Get(), sides))
            return Undefined();
        if (!sides.empty()) {
            // The trapezoid sum over the straight pieces, made positive.
            SymScalar sum = Zero();
            for (const auto& [a, b] : sides)
                sum = SymAdd(sum, SymMultiply(SymSubtract(b.GetX(), a.GetX()), SymAdd(a.GetY(), b.GetY())));
            SymScalar area = SymDivide(sum, SymScalar::ConstructInt(2));
            area.ReevaluateNumeric();
            if (area.GetValue().value < 0.0)
                area = SymNegate(area);
            return Finish(area, true);
        }
        return Zero();
    } catch (...) {
        return Undefined();
    }
}

SymScalar FigureEngine::MeasureArcLength(const SCGObject& object)
{
    // Only arcs: a chain of chords has a perimeter, not an arc length.
    const auto* arc = IsLive(object) ? dynamic_cast<const SymGCurveApproximation*>(object.Get()) : nullptr;
    if (arc == nullptr || !arc->boundary_piece)
        return Zero();
    try {
        GetVariableManager().ReleasePending();
        return Finish(arc->GetSymLengthBetween(0, 1), true);
    } catch (...) {
        return Undefined();
    }
}

SCReal FigureEngine::MeasureArcLengthValue(const SCGObject& object) { return MeasureArcLength(object).GetValue(); }

SCReal FigureEngine::MeasurePerimeterValue(const SCGObject& object)
{
    // A conic's length has no exact form here: its numeric conic gives it.
    if (IsLive(object) && object->GetTypeId() == GType::CentralConic)
        if (const auto* conic = dynamic_cast<const gellipse*>(object.Get()))
            return conic->GetEllipse().GetPerimeter();
    return MeasurePerimeter(object).GetValue();
}

SCReal FigureEngine::MeasureAreaValue(const SCGObject& object) { return MeasureArea(object).GetValue(); }

SCReal FigureEngine::MeasureDistanceValue(const SCGObject& a, const SCGObject& b)
{
    if (!IsLive(a) || !IsLive(b) || !IsVertexObject(a.Get()) || !IsVertexObject(b.Get()))
        return SCReal(0.0);
    const gobject *p = a.Get(), *q = b.Get();
    if (q->GetTypeId() < p->GetTypeId())
        std::swap(p, q);
    if (IsCircleObject(p) && IsPointObject(q)) {
        const s_circle c = p->as_circle();
        return SCReal(PointDistance(c.center, q->as_point()).value - c.radius.value);
    }
    if (IsPointObject(p) && IsPointObject(q))
        return PointDistance(p->as_point(), q->as_point());
    if (IsPointObject(p) && IsStraightObject(q)) {
        if (!HasDirection(q))
            return SCReal::ConstructFromKind(SCReal::Indeterminate);
        const s_line l = q->as_line();
        const double n = std::hypot(l.normal.x.value, l.normal.y.value);
        const s_point x = p->as_point();
        return SCReal(std::fabs(l.normal.x.value * x.x.value + l.normal.y.value * x.y.value + l.constant.value) / n);
    }
    return SCReal(0.0);
}

SCReal FigureEngine::MeasureAngleValue(const SCGObject& a, const SCGObject& b, int side1, int side2, bool degrees)
{
    if (!IsLive(a) || !IsLive(b) || !IsStraightObject(a.Get()) || !IsStraightObject(b.Get()))
        return SCReal(0.0);
    if (!HasDirection(a.Get()) || !HasDirection(b.Get()))
        return SCReal::ConstructFromKind(SCReal::Indeterminate);
    const double v = IntoHalfTurn(NumericArmAngle(a.Get(), b.Get(), side1, side2));
    return SCReal(degrees ? v * 180.0 / M_PI : v);
}

SCReal FigureEngine::MeasureDirectionValue(const SCGObject& line, bool degrees)
{
    if (!IsLive(line) || !IsStraightObject(line.Get()))
        return SCReal(0.0);
    if (!HasDirection(line.Get()))
        return SCReal::ConstructFromKind(SCReal::Indeterminate);
    // A full turn from the x-axis, [0, 2pi), as the direction constraint
    // measures it: a segment just below the axis points at nearly 2pi.
    const double v = s_vector::GetAngle(NumericDirectionOf(line.Get())).value;
    return SCReal(degrees ? v * 180.0 / M_PI : v);
}

// ---- equations of curves -------------------------------------------------------------

namespace {

SymScalar Real(SCReal x) { return SymScalar::ConstructReal(x); }

// The line of the numeric shape, its coefficients as real numbers.
SymLine NumericSymLine(const gobject* o)
{
    const s_line l = o->as_line();
    return SymLine::ConstructABC(Real(l.normal.x), Real(l.normal.y), Real(l.constant), false);
}

SymCircle NumericSymCircle(const gobject* o)
{
    const s_circle c = o->as_circle();
    return SymCircle(Real(c.center.x), Real(c.center.y), Real(c.radius));
}

}  // namespace

bool FigureEngine::ImplicitCurveEquation(const SCGObject& object, SymScalar& equation, bool lineForm, bool symbolic)
{
    if (!IsLive(object))
        return false;
    const SymBasicGeomObj* part = PartOf(object.Get());
    const SymGCurve* curve = AsSymGCurve(object.Get());
    try {
        GetVariableManager().ReleasePending();
        // Graphs, polar graphs, parametric curves, loci and conics answer
        // for themselves.
        if (part == nullptr) {
            SymScalar e;
            if (curve == nullptr || !curve->ImplicitEquation(e, symbolic))
                return false;
            equation = Finish(e);
            return true;
        }
        if (IsStraightObject(object.Get())) {
            const SymLine line = symbolic ? part->GetSymLine() : NumericSymLine(object.Get());
            equation = Finish(line.GetEquation(lineForm));
            return true;
        }
        if (IsCircleObject(object.Get())) {
            const SymCircle circle = symbolic ? part->GetSymCircle() : NumericSymCircle(object.Get());
            equation = Finish(circle.GetEquation());
            return true;
        }
    } catch (...) {
    }
    return false;
}

bool FigureEngine::ParametricCurveEquations(const SCGObject& object, SymScalar& x, SymScalar& y, bool symbolic)
{
    if (!IsLive(object))
        return false;
    const SymBasicGeomObj* part = PartOf(object.Get());
    const SymGCurve* curve = AsSymGCurve(object.Get());
    try {
        GetVariableManager().ReleasePending();
        if (part == nullptr) {
            SymScalar px, py;
            if (curve == nullptr || !curve->ParametricEquations(px, py, symbolic))
                return false;
            FinishPair(px, py, x, y);
            return true;
        }
        const SymScalar t = SymScalar::ConstructVariableText(u"t", SCReal(0.0));
        SymScalar px, py;
        const int type = object->GetTypeId();
        if (type == GType::Line) {
            const SymLine line = symbolic ? part->GetSymLine() : NumericSymLine(object.Get());
            line.GetParametricEquations(t, px, py);
        } else if (type == GType::Segment || type == GType::Vector) {
            // From the first point along (b, -a), the line a x + b y + c = 0.
            const auto* s = static_cast<const gsegment*>(object.Get());
            const SymLine line = symbolic ? part->GetSymLine() : NumericSymLine(object.Get());
            const SymPoint start = symbolic && PartOf(s->start.Get())
                                       ? PartOf(s->start.Get())->GetSymPoint()
                                       : SymPoint(Real(s->start->as_point().x), Real(s->start->as_point().y));
            px = SymAdd(start.GetX(), SymMultiply(line.GetNormalY(), t));
            py = SymSubtract(start.GetY(), SymMultiply(line.GetNormalX(), t));
        } else if (IsCircleObject(object.Get())) {
            const SymCircle circle = symbolic ? part->GetSymCircle() : NumericSymCircle(object.Get());
            circle.GetParametricEquations(t, px, py);
        } else {
            return false;
        }
        FinishPair(px, py, x, y);
        return true;
    } catch (...) {
        return false;
    }
}

// ---- walks over the value expressions --------------------------------------------------

void FigureEngine::ApplyToObjects(SymScalarFunctional& functional, bool all)
{
    for (const SCGObject& o : objects.Items())
        if (o->IsActive() && (all || o->IsSelected()))
            o->ApplyFunctional(functional);
}

void FigureEngine::CollectVariables(OrderedSymScalarList& list)
{
    VarListFunctional collect(list);
    ApplyToObjects(collect, true);
}

void FigureEngine::CollectFunctionNames(CEStringList& names)
{
    FunctionNameListFunctional collect(names);
    ApplyToObjects(collect, true);
}

// The exact steps of tangents to conics and of points on conics. They have
// no numeric step: the exact line or point is built first and places the
// output. Where two solutions exist (two tangents of a direction or through
// a point, two meeting points of a line), signs taken from the drawn figure
// pick the drawn one. A conic without an exact value this pass still places
// the output, by its drawn equation, but gives it no exact value.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/graph/AnimationEdge.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/Edges.h"
#include "engine/symconstruct/ConicStepSupport.h"
#include "engine/symconstruct/ConstructionHelpers.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/NoTwinSteps.h"
#include "engine/symconstruct/SymStepFrame.h"
#include "engine/symconstruct/SymbolicContext.h"
#include "engine/symgeom/SymBaseVector.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "numeric/NumericTolerances.h"
#include "symbolic/nodes/IfZeroRValue.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

int SignOf(SCReal x) { return SCRealGreater(x, SCReal(0.0)) ? 1 : -1; }

// The conic a step reads: exact, or the drawn one with constant
// coefficients.
struct ConicInput {
    SymEllipse conic;
    bool exact;
};

// The same conic with its coefficients multiplied by the power of two that
// brings the largest to [1/2, 1) at the cached values. Tangents and chords
// do not depend on the equation's scale, but their bounds on determinants
// and denominators, and the extended reals' zero below 1e-12, do: a conic
// drawn large or small, or a parabola whose equation comes out tiny, would
// take a sound tangent for a missing one or divide by a "zero".
SymEllipse AtUnitScale(const SymEllipse& k)
{
    SymScalar c[6];
    k.GetRawCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    double largest = 0.0;
    for (const SymScalar& x : c)
        largest = std::max(largest, std::fabs(x.GetValue().value));
    int exponent = 0;
    std::frexp(largest, &exponent);
    if (exponent == 0 || !std::isfinite(largest) || std::abs(exponent) > 60)
        return k;
    const SymScalar power = SymScalar::ConstructInt(static_cast<int>(std::ldexp(1.0, std::min(std::abs(exponent), 30))));
    const auto scaled = [&](const SymScalar& x) {
        return exponent > 0 ? SymDivide(x, power) : SymMultiply(power, x);
    };
    SymEllipse out = k;
    out.SetCoefficients(scaled(c[0]), scaled(c[1]), scaled(c[2]), scaled(c[3]), scaled(c[4]), scaled(c[5]));
    return out;
}

std::optional<ConicInput> ConicInputOf(SymbolicContext& context, const gobject* k)
{
    if (std::optional<SymEllipse> exact = SolvedSymConicOf(k))
        return ConicInput{AtUnitScale(*exact), true};
    const gellipse* drawn = AsEllipse(k);
    if (drawn == nullptr)
        return std::nullopt;
    SCReal c[6];
    drawn->conic.GetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    const auto real = [](SCReal x) { return SymScalar::ConstructReal(x); };
    return ConicInput{AtUnitScale(SymEllipse::ConstructCoefficients(&context, real(c[0]), real(c[1]), real(c[2]),
                                                                    real(c[3]), real(c[4]), real(c[5]))),
                      false};
}

// What a step works with: its manager and context and the conic it reads.
struct ConicStepInputs {
    FigureVariableManager& manager;
    SymbolicContext& context;
    ConicInput k;
};

// None, and the output unplaced, without a manager, a context or a conic.
std::optional<ConicStepInputs> InputsOrUnmark(SymUntwinnedStep& step)
{
    FigureVariableManager* manager = FigureManagerOf(step);
    SymbolicContext* context = SymbolicContextOf(step);
    std::optional<ConicInput> k;
    if (manager != nullptr && context != nullptr)
        k = ConicInputOf(*context, step.first_end.Get());
    if (!k) {
        step.Unmark();
        return std::nullopt;
    }
    return ConicStepInputs{*manager, *context, *k};
}

void PlaceLine(gobject* output, const SymLine& line, bool exact)
{
    if (exact)
        StoreSolvedLine(output, line);
    if (gbasic_geomobj* g = AsGeom(output))
        g->SetNumericLine(line.ToNumericLine());
}

void PlacePoint(gobject* output, const SymVector& point, bool exact)
{
    if (exact)
        StoreSolvedPoint(output, point);
    if (gbasic_geomobj* g = AsGeom(output))
        g->SetNumericPoint(point.ToNumericVector());
}

SymPoint IntermediatePoint(FigureVariableManager& m, const SymPoint& p)
{
    return SymPoint(m.IntermediatePhi(p.GetX(), 0), m.IntermediatePhi(p.GetY(), 0));
}

s_ellipse NumericOf(const SymEllipse& k)
{
    s_ellipse out;
    k.ToNumericEllipse(out);
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// tangents of a direction

void SymConicTangentStep::Prepare()
{
    SymUntwinnedStep::Prepare();
    if (signs_taken || AsEllipse(first_end.Get()) == nullptr)
        return;
    TakeSigns();
    signs_taken = true;
}

void SymConicTangentByNormal::TakeSigns()
{
    // +1 when the drawn line's equation is positive at the centre; a
    // hyperbola's tangents of one normal lie the other way round.
    const s_ellipse& k = AsEllipse(first_end.Get())->conic;
    const s_line drawn = output->as_line();
    const s_line throughCentre = s_line::FromNormalAndPoint(drawn.normal, k.GetCenter());
    side_sign = SCRealGreater(drawn.constant, throughCentre.constant) ? 1 : -1;
    if (k.type == s_ellipse::Hyperbola)
        side_sign = -side_sign;
}

void SymConicTangentByNormal::Compute()
{
    const std::optional<ConicStepInputs> in = InputsOrUnmark(*this);
    if (!in)
        return;
    FigureVariableManager& m = in->manager;
    const SymEllipse& k = in->k.conic;
    const SymVector n = TangentNormal();
    const SymScalar nx = n.GetX(), ny = n.GetY();
    const SymScalar r = m.IntermediatePhi(SymbolicContext::ConicAdjugateForm(k, nx, ny), 0);
    const SymScalar s = m.IntermediatePhi(k.GetNegatedDeterminant(), 0);
    int flag = 0;
    const SymLine line = in->context.ConicTangentWithNormal(k, nx, ny, r, s, side_sign, flag);
    if (flag != 0) {
        Unmark();
        return;
    }
    PlaceLine(output.Get(), line, in->k.exact);
}

SymVector SymConstructLTangentEllipse::TangentNormal()
{
    const SymScalar q = FigureManagerOf(*this)->NewAngle(LineNormalAngle(output->as_line()));
    return SymVector::ConstructAdopt(std::make_unique<SymPolarVector>(Int(1), q));
}

void SymConstructLTangentEllipseAngle::TakeSigns()
{
    SymConicTangentByNormal::TakeSigns();
    const auto* angle = dynamic_cast<const gangle*>(second_edge.Get());
    orientation_flag = angle != nullptr && (angle->quadrant & gangle::orientation) != 0 ? 1 : 0;
    if (angle != nullptr && angle->end1 == output.Get())
        orientation_flag = 1 - orientation_flag;
}

SymVector SymConstructLTangentEllipseAngle::TangentNormal()
{
    // The reference line's normal turned by the angle.
    SymVector n = SymLineOf(second_end.Get()).GetNormal();
    n.Rotate(TurnOfAngleEdge(*FigureManagerOf(*this), second_edge, orientation_flag == 0));
    return n;
}

// A direction edge has no far end: the edge itself must be known.
bool SymConstructLTangentEllipseDirection::InputsKnown() const
{
    return AllKnown({first_end.Get(), second_edge.Get()});
}

void SymConstructLTangentEllipseDirection::TakeSigns()
{
    SymConicTangentByNormal::TakeSigns();
    // The direction the exact step reads, at its value.
    const s_vector d = FigureManagerOf(*this)->GetEdgeDirection(second_edge.Get()).ToNumericVector();
    direction_sign = SignOf(s_vector::Dot(d.UnitNormal(), output->as_line().normal));
}

SymVector SymConstructLTangentEllipseDirection::TangentNormal()
{
    const SymVector d = FigureManagerOf(*this)->GetEdgeDirection(second_edge.Get());
    return ScalarTimesVector(Int(direction_sign), d).Perpendicular();
}

// ---------------------------------------------------------------------------
// tangents through a point

void SymConstructLTangentEllipseTP::TakeSigns()
{
    // The drawn tangent is told from the other by the side of the diameter
    // through the point on which it touches: the side of its normal (the
    // first of the two signs) fails once the tangents open wider than a
    // right angle. The second sign keeps the orientation.
    const s_ellipse& k = AsEllipse(first_end.Get())->conic;
    const s_point p = second_end->as_point();
    const s_line drawn = output->as_line();
    int unused = 0;
    TangentSideSigns(k, p, drawn, unused, s2);
    s1 = TouchingSide(k, p, DrawnTouchingPoint(k, p, drawn));
}

namespace {

// A point on the conic (or a parabola's vertex) has one tangent: its polar.
bool HasOneTangent(FigureVariableManager& m, gobject* point, gobject* conic, const SymEllipse& k)
{
    if (FindIncidentEdge(point, conic, GTypeCurve::OnCurve) != nullptr || m.FindAnimationEdge(point, conic) != nullptr)
        return true;
    const auto* focus = dynamic_cast<const gconic_focus*>(FindIncidentEdge(point, conic, GType::ConicFocus));
    return k.GetConicType() == SymEllipse::Parabola && focus != nullptr && focus->focus_index == 0;
}

}  // namespace

void SymConstructLTangentEllipseTP::Compute()
{
    const std::optional<ConicStepInputs> in = InputsOrUnmark(*this);
    if (!in)
        return;
    FigureVariableManager& m = in->manager;
    SymbolicContext& context = in->context;
    const SymEllipse& k = in->k.conic;
    gobject* conic = first_end.Get();
    gobject* through = second_end.Get();
    const SymPoint p = SymPointOf(through);
    const SymLine polar = context.ConicPolarLine(k, p);
    if (HasOneTangent(m, through, conic, k)) {
        s2 = SignOf(s_vector::Dot(output->as_line().normal, polar.ToNumericLine().normal));
        PlaceLine(output.Get(), s2 < 0 ? polar.Reversed() : polar, in->k.exact);
        return;
    }
    SymPoint t1, t2;
    int flag = 0;
    context.LineConicIntersection(k, polar, t1, t2, flag);
    if (flag != 0) {
        Unmark();
        return;
    }
    const s_ellipse numeric = NumericOf(k);
    const s_point at = p.ToNumericPoint();
    const SymPoint touching = IntermediatePoint(m, TouchingSide(numeric, at, t1.ToNumericVector()) == s1 ? t1 : t2);
    SymLine line = context.SymLineThroughPoints(p, touching, SymLine());
    int u1 = 0, u2 = 0;
    TangentSideSigns(numeric, at, line.ToNumericLine(), u1, u2);
    if (u2 != s2)
        line = line.Reversed();
    PlaceLine(output.Get(), line, in->k.exact);
    if (!in->k.exact)
        return;
    // Where the tangent touches, for the steps that later place that point;
    // with an earlier tangent from the same point, the polar joins the two.
    // The relations own the objects made for them.
    auto* h = new SymGPoint(&context, touching);
    m.AddPendingIntersection(conic, output.Get(), h);
    if (gobject* earlier = m.FindPendingIntersection(conic, through))
        m.AddPendingIntersection(h, earlier, new SymGLine(&context, polar));
    else
        m.AddPendingIntersection(conic, through, h);
}

// ---------------------------------------------------------------------------
// points on conics

void SymConstructCTouchesEllipse::Compute()
{
    const std::optional<ConicStepInputs> in = InputsOrUnmark(*this);
    if (!in)
        return;
    FigureVariableManager& m = in->manager;
    const SymEllipse& k = in->k.conic;
    // Started where the drawn point projects onto the drawn conic, so that a
    // point off the curve starts from a real point of it.
    const s_vector drawn = AsEllipse(first_end.Get())->conic.ProjectPoint(output->as_point());
    const SymPoint z = k.GetCenter();
    const SymVector a = SymVector::Difference(k.GetVertexPoint(), z);
    const SymVector u = a.UnitNormal();
    const s_vector from = drawn - z.ToNumericVector(), along = a.ToNumericVector();
    const SCReal across = s_vector::Dot(u.ToNumericVector(), from);
    SymVector point;
    if (k.GetConicType() == SymEllipse::Parabola) {
        // V + s u + s^2 / (4 |a|^2) a: focal length |a| from the vertex.
        const SymScalar s = m.NewDistance(across);
        const SymScalar lift = SymDivide(SymMultiply(s, s), SymMultiply(Int(4), SymVector::Dot(a, a)));
        point = SymVector::Sum(SymVector::Sum(z, ScalarTimesVector(s, u)), ScalarTimesVector(lift, a));
    } else {
        // Z + t a + sqrt(S (1 - t^2)) u, on the drawn point's side of the axis.
        const SymScalar t = m.NewDistance(s_vector::Dot(along, from) * s_vector::Dot(along, along).Reciprocal());
        SymScalar root = SymSqrt(SymMultiply(k.GetSecondAxisSquare(), SymSubtract(Int(1), SymMultiply(t, t))));
        if (SCRealLess(across, SCReal(0.0)))
            root = SymNegate(root);
        point = SymVector::Sum(SymVector::Sum(z, ScalarTimesVector(t, a)), ScalarTimesVector(root, u));
    }
    PlacePoint(output.Get(), SymPoint(point), in->k.exact);
}

void SymConstructCTouchesEllipseOnLine::Prepare()
{
    SymUntwinnedStep::Prepare();
    const gellipse* conic = AsEllipse(first_end.Get());
    if (signs_taken || conic == nullptr || !second_end)
        return;
    side_sign = ConicGradientSide(output->as_point(), second_end->as_line(), conic->conic);
    signs_taken = true;
}

namespace {

// The one point where a line parallel to its conjugate diameter meets the
// conic; for a parabola, at the drawn values where the line runs along the
// axis, the point found from the tangent at the vertex. False when none.
bool SinglePointOnLine(FigureVariableManager& m, SymbolicContext& context, const SymEllipse& k, const SymLine& l,
                       SymVector& out)
{
    SymQuadraticForm form(&context);
    k.GetQuadraticForm(form);
    SymVector w1, w2;
    std::int32_t status = 0;
    const int count = form.IntersectLine(l.GetNormalX(), l.GetNormalY(), l.GetOffset(), w1, w2, status);
    if (status != 0 || count < 1)
        return false;
    out = w1;
    if (k.GetConicType() != SymEllipse::Parabola)
        return true;
    const SymPoint v = k.GetCenter(), f = k.GetVertexPoint();
    const SymVector w = SymVector::Difference(f, v);
    const SymScalar p = w.GetLength();
    const SymPoint q = context.LineIntersectionPoint(SymLine::ConstructNormalPoint(w, v), l);
    const SymScalar y = m.IntermediateDistance(SymVector::Difference(q, v).GetLength(), 1);
    const SymScalar lift =
        m.IntermediateDistance(SymDivide(SymMultiply(y, y), SymMultiply(Int(4), SymMultiply(p, p))), 1);
    const SymVector t = SymVector::Sum(q, ScalarTimesVector(lift, w));
    const SymScalar d = SymVector::Dot(l.GetNormal(), w);
    out = SymVector(SymScalar(new IfZeroRValue(d, t.GetX(), out.GetX())),
                    SymScalar(new IfZeroRValue(d, t.GetY(), out.GetY())));
    return true;
}

}  // namespace

void SymConstructCTouchesEllipseOnLine::Compute()
{
    const std::optional<ConicStepInputs> in = InputsOrUnmark(*this);
    if (!in)
        return;
    if (!second_end) {
        Unmark();
        return;
    }
    FigureVariableManager& m = in->manager;
    SymbolicContext& context = in->context;
    const SymEllipse& k = in->k.conic;
    gobject* conic = first_end.Get();
    gobject* lineObject = second_end.Get();
    // The touching point of a tangent placed earlier: the same point.
    if (gobject* touching = in->k.exact ? m.FindPendingIntersection(conic, lineObject) : nullptr) {
        const SymPoint p = SymPointOf(touching);
        StoreSolvedPoint(output.Get(), p);
        if (gbasic_geomobj* g = AsGeom(output.Get()))
            g->SetNumericPoint(touching->as_point());
        m.ReplaceInPendingIntersections(touching, output.Get());
        return;
    }
    const SymLine l = SymLineOf(lineObject);
    const SymScalar nx = l.GetNormalX(), ny = l.GetNormalY();
    const SymScalar a = k.GetCoefficientA(), b = k.GetCoefficientB(), h = k.GetCoefficientC();
    const SymScalar g = k.GetCoefficientD(), f = k.GetCoefficientE();
    // The diameter conjugate to the line's direction: where the conic's
    // tangent runs parallel to the line.
    const SymScalar e1 = m.IntermediatePhi(SymSubtract(SymMultiply(a, ny), SymMultiply(h, nx)), 0);
    const SymScalar e2 = m.IntermediatePhi(SymSubtract(SymMultiply(h, ny), SymMultiply(b, nx)), 0);
    const SymScalar e3 = g.IsZero() && f.IsZero()
                             ? Int(0)
                             : m.IntermediatePhi(SymSubtract(SymMultiply(g, ny), SymMultiply(f, nx)), 0);
    const SymLine conjugate = SymLine::ConstructABC(e1, e2, e3, false);
    const s_line drawnLine = l.ToNumericLine();
    if (IsBelow(s_vector::Cross(drawnLine.normal, conjugate.ToNumericLine().normal), kConicDegenerate)) {
        // Parallel to its conjugate diameter: the line meets the conic once.
        SymVector w;
        if (!SinglePointOnLine(m, context, k, l, w)) {
            Unmark();
            return;
        }
        PlacePoint(output.Get(), w, in->k.exact);
        return;
    }
    const s_ellipse numeric = NumericOf(k);
    const SymPoint m0 = context.LineIntersectionPoint(l, conjugate);
    const auto onDrawnSide = [&](const SymVector& x) {
        return ConicGradientSide(x.ToNumericVector(), drawnLine, numeric) * side_sign >= 1;
    };
    SymPoint q;
    if (FindCommonPoint(q)) {
        // A point of the line already on the conic: it, or its partner
        // across the chord's midpoint.
        const SymVector r = SymVector::Difference(ScalarTimesVector(Int(2), m0), q);
        PlacePoint(output.Get(), onDrawnSide(q) ? SymVector(q) : r, in->k.exact);
        return;
    }
    if (FindIncidentEdge(lineObject, conic, GTypeCurve::EllipseTangency) != nullptr ||
        FindIncidentEdge(conic, lineObject, GTypeCurve::EllipseTangency) != nullptr) {
        PlacePoint(output.Get(), m0, in->k.exact);
        return;
    }
    SymPoint t1, t2;
    int flag = 0;
    context.LineConicIntersection(k, l, t1, t2, flag);
    if (flag != 0) {
        Unmark();
        return;
    }
    PlacePoint(output.Get(), onDrawnSide(t1) ? t1 : t2, in->k.exact);
}

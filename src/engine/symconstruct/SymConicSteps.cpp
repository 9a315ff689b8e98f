// The exact halves of the central conic steps. Each runs its numeric step,
// which places the conic; the exact conic is then built from the exact
// foci and points on the curve, and what they leave open (a focus, the
// centre, the semi-axis, the axis angle, the pencil parameter) becomes a
// fresh parameter started at the placed conic, so that the exact conic
// evaluates to the drawn one.
#include "engine/symconstruct/SymConicSteps.h"

#include <memory>

#include "engine/symconstruct/ConicStepSupport.h"
#include "engine/symconstruct/ConstructionHelpers.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/ImageConic.h"
#include "engine/symconstruct/SymStepFrame.h"
#include "engine/symconstruct/SymbolicContext.h"
#include "engine/symgeom/SymBaseVector.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

struct ConicServices {
    FigureVariableManager& manager;
    SymbolicContext& context;
};

ConicServices ServicesOf(const SymConstruction& step)
{
    return {*FigureManagerOf(step), *SymbolicContextOf(step)};
}

bool IsCentral(int type) { return type == s_ellipse::Ellipse || type == s_ellipse::Hyperbola; }

SymScalar DistanceBetween(FigureVariableManager& m, const SCGObject& a, const SCGObject& b)
{
    bool found = false;
    return m.GetDistanceBetween(a.Get(), b.Get(), found);
}

// |p - q| as an intermediate distance.
SymScalar NamedDistance(FigureVariableManager& m, const SymVector& p, const SymVector& q)
{
    return m.IntermediateDistance(SymVector::Difference(p, q).GetLength(), 1);
}

// The numeric focus of the conic farther from p: the one a step with one
// given focus p leaves open.
s_point OtherFocus(const s_ellipse& k, const s_point& p)
{
    s_point g1, g2;
    k.GetFoci(g1, g2);
    return SCRealGreater(PointDistance(g1, p), PointDistance(g2, p)) ? g1 : g2;
}

// The unit vector at a fresh angle started at the direction of v.
SymVector FreshDirection(FigureVariableManager& m, const s_vector& v)
{
    const SymScalar q = m.NewAngle(s_vector::GetAngle(v));
    return SymVector::ConstructAdopt(std::make_unique<SymPolarVector>(Int(1), q));
}

// Half the sum r + sign dot(w, u) for a curve point at w from a parabola's
// focus, u along the axis, r = |w|: the focal length that puts the point on
// the parabola. With m = sqrt(r^2 - cross(w, u)^2) = |dot(w, u)| this is
// (r + m) / 2 or (r - m) / 2 as the point lies ahead along u or behind, but
// taken from the dot product itself it holds on both sides: a root of the
// square held only on the side the figure was drawn on, so the equation
// came out wrong once the point was moved across the focus's chord
// perpendicular to the axis.
SymScalar FocalHalfSum(const SymVector& w, const SymVector& u, int sign)
{
    const SymScalar dot = SymVector::Dot(w, u);
    return SymDivide(sign > 0 ? SymAdd(w.GetLength(), dot) : SymSubtract(w.GetLength(), dot), Int(2));
}

// The foci ordered by their edges' values (0 first), each with its radius.
struct OrderedFoci {
    SymPoint fa, fb;
    SymScalar ra, rb;
};
OrderedFoci ByIndex(int firstIndex, const SymPoint& first, const SymScalar& r1, const SymPoint& second,
                    const SymScalar& r2)
{
    if (firstIndex != 0)
        return {second, first, r2, r1};
    return {first, second, r1, r2};
}

}  // namespace

void StoreComputedConic(const SymConstruction& step, ConicComputingStep& computing, gobject* output)
{
    if (!IsPlaced(output) || FigureManagerOf(step) == nullptr || SymbolicContextOf(step) == nullptr)
        return;
    SymEllipse conic = SymEllipse::ConstructDefault(SymbolicContextOf(step));
    if (computing.ComputeConic(conic) != 0)
        return;
    StoreSolvedConic(output, conic);
}

int SymConstructCentralConicOncurveFocusFocus::ComputeConic(SymEllipse& out)
{
    // The image of a solved conic is that conic mapped.
    if (extra_object && ImageConic(extra_object.Get(), out))
        return 0;
    // Foci and a point on the curve make no parabola.
    if (!IsCentral(kept_type))
        return 1;
    auto [m, context] = ServicesOf(*this);
    const SymScalar d = DistanceBetween(m, far[1], far[2]);
    const SymScalar rx = DistanceBetween(m, far[0], far[1]);
    const SymScalar ry = DistanceBetween(m, far[0], far[2]);
    const OrderedFoci f = ByIndex(FocusValue(1), SymPointOf(far[1].Get()), rx, SymPointOf(far[2].Get()), ry);
    out = context.CentralConicFromFocalRadii(f.fa, f.fb, d, f.ra, f.rb, SymPointOf(far[0].Get()), kept_type);
    return 0;
}

int SymConstructCentralConicOncurveFocus::ComputeConic(SymEllipse& out)
{
    auto [m, context] = ServicesOf(*this);
    const s_ellipse& k = K();
    const SymPoint p = SymPointOf(far[0].Get()), given = SymPointOf(far[1].Get());
    if (IsCentral(k.type)) {
        const SymScalar r = DistanceBetween(m, far[0], far[1]);
        const SymPoint g = m.NewPointVariables(OtherFocus(k, P(1)));
        const SymScalar d = NamedDistance(m, given, g);
        const SymScalar rg = NamedDistance(m, g, p);
        const OrderedFoci f = ByIndex(FocusValue(1), given, r, g, rg);
        out = context.CentralConicFromFocalRadii(f.fa, f.fb, d, f.ra, f.rb, p, kept_type);
        return 0;
    }
    if (k.type != s_ellipse::Parabola)
        return 1;
    const SymVector w = SymVector::Difference(p, given);
    if (FocusValue(1) != 0) {
        // The focus is given: u points from it towards the vertex, which
        // lies (r + dot(w, u)) / 2 along u.
        const SymVector u = FreshDirection(m, k.GetCenter() - P(1));
        const SymScalar l = FocalHalfSum(w, u, 1);
        out = context.ParabolaFromFocusAndVertex(given, SymPoint(SymVector::Sum(given, ScalarTimesVector(l, u))));
        return 0;
    }
    // The vertex is given: the focal length cross^2 / (4 dot) along u.
    const SymVector u = FreshDirection(m, k.GetFirstAxisEnd() - P(1));
    const SymScalar cross = SymVector::Cross(w, u);
    const SymScalar e = SymDivide(Int(1), SymMultiply(Int(4), SymDivide(SymVector::Dot(w, u),
                                                                         SymMultiply(cross, cross))));
    out = context.ParabolaFromFocusAndVertex(SymPoint(SymVector::Sum(given, ScalarTimesVector(e, u))), given);
    return 0;
}

int SymConstructCentralConicOncurve::ComputeConic(SymEllipse& out)
{
    auto [m, context] = ServicesOf(*this);
    const s_ellipse& k = K();
    const SymPoint p = SymPointOf(far[0].Get());
    if (IsCentral(k.type)) {
        s_point n1, n2;
        k.GetFoci(n1, n2);
        const SymPoint g1 = m.NewPointVariables(n1);
        const SymPoint g2 = m.NewPointVariables(n2);
        const SymScalar d = NamedDistance(m, g1, g2);
        const SymScalar r1 = NamedDistance(m, g1, p);
        const SymScalar r2 = NamedDistance(m, g2, p);
        out = context.CentralConicFromFocalRadii(g1, g2, d, r1, r2, p, kept_type);
        return 0;
    }
    if (k.type != s_ellipse::Parabola)
        return 1;
    // A fresh focus and axis angle; the focal length puts P on the curve.
    const SymPoint f = m.NewPointVariables(k.GetFirstAxisEnd());
    const SymVector u = FreshDirection(m, k.GetFirstAxisEnd() - k.GetCenter());
    const SymScalar e = FocalHalfSum(SymVector::Difference(p, f), u, -1);
    out = context.ParabolaFromFocusAndVertex(f, SymPoint(SymVector::Difference(f, ScalarTimesVector(e, u))));
    return 0;
}

int SymConstructCentralConicFocusFocus::ComputeConic(SymEllipse& out)
{
    if (extra_object && ImageConic(extra_object.Get(), out))
        return 0;
    auto [m, context] = ServicesOf(*this);
    const s_ellipse& k = K();
    const SymPoint x = SymPointOf(far[0].Get()), y = SymPointOf(far[1].Get());
    if (IsCentral(k.type)) {
        const SymScalar d = DistanceBetween(m, far[0], far[1]);
        const SymScalar a = m.NewDistance(k.GetSemiMajorAxis());
        out = FocusValue(0) != 0 ? context.CentralConicFromFoci(y, x, d, a, kept_type)
                                 : context.CentralConicFromFoci(x, y, d, a, kept_type);
        return 0;
    }
    if (k.type != s_ellipse::Parabola)
        return 1;
    // Index 1 is the focus, index 0 the vertex.
    out = FocusValue(0) != 0 ? context.ParabolaFromFocusAndVertex(x, y) : context.ParabolaFromFocusAndVertex(y, x);
    return 0;
}

int SymConstructCentralConicFocus::ComputeConic(SymEllipse& out)
{
    auto [m, context] = ServicesOf(*this);
    const s_ellipse& k = K();
    const SymPoint given = SymPointOf(far[0].Get());
    if (IsCentral(k.type)) {
        const SymPoint g = m.NewPointVariables(OtherFocus(k, P(0)));
        const SymScalar a = m.NewDistance(k.GetSemiMajorAxis());
        const SymScalar d = NamedDistance(m, given, g);
        out = context.CentralConicFromFoci(given, g, d, a, kept_type);
        return 0;
    }
    if (k.type != s_ellipse::Parabola)
        return 1;
    if (FocusValue(0) != 0)
        out = context.ParabolaFromFocusAndVertex(given, m.NewPointVariables(k.GetCenter()));
    else
        out = context.ParabolaFromFocusAndVertex(m.NewPointVariables(k.GetFirstAxisEnd()), given);
    return 0;
}

int SymConstructCentralConicOncurve5::ComputeConic(SymEllipse& out)
{
    out = SymbolicContextOf(*this)->ConicThroughFivePoints(SymPointOf(far[0].Get()), SymPointOf(far[1].Get()), SymPointOf(far[2].Get()),
                                         SymPointOf(far[3].Get()), SymPointOf(far[4].Get()));
    return 0;
}

int SymConstructCentralConicOncurve4::ComputeConic(SymEllipse& out)
{
    out = SymbolicContextOf(*this)->ConicThroughFourPoints(SymPointOf(far[0].Get()), SymPointOf(far[1].Get()), SymPointOf(far[2].Get()),
                                         SymPointOf(far[3].Get()), K().GetQuadraticForm());
    return 0;
}

int SymConstructCentralConicOncurve3::ComputeConic(SymEllipse& out)
{
    auto [m, context] = ServicesOf(*this);
    const SymPoint z = m.NewPointVariables(K().GetCenter());
    out = context.CentralConicThroughThreePoints(z, SymPointOf(far[0].Get()), SymPointOf(far[1].Get()),
                                                 SymPointOf(far[2].Get()));
    return 0;
}

int SymConstructCentralConicOncurve2::ComputeConic(SymEllipse& out)
{
    auto [m, context] = ServicesOf(*this);
    const SymPoint z = m.NewPointVariables(K().GetCenter());
    out = context.CentralConicThroughTwoPoints(z, SymPointOf(far[0].Get()), SymPointOf(far[1].Get()), K());
    return 0;
}

/*
 * Implements edges that tie a vertex to a point, difference, line or circle value, and the steps
 * that push such a value into its vertex. Each symbolic edge holds an exact expression beside the
 * numeric shape of its base class, and the setters for numeric components update both, since the
 * steps read the numeric shape. MeasureComponent goes the other way and reads the components back
 * from the geometry at the ends. IsSatisfied compares that geometry with the stored number without
 * changing either.
 */
#include "engine/graph/CoordinateEdges.h"

#include <cmath>

namespace {

// A null expression counts as not constant, so an unset component never makes an edge report a
// fixed one.
bool Constant(const SymScalar& e) { return !e.IsNull() && e->IsConstant(); }

bool Finite(SCReal x) { return std::isfinite(x.value); }

// Takes the line by value, so the caller's copy keeps its own scale.
s_line Normalised(s_line l)
{
    l.Normalize();
    return l;
}

}  // namespace

// ---- numeric edges ------------------------------------------------------------------

gcoordinates::gcoordinates(gobject* point, const s_vector& v) : edge(point, nullptr), coordinates(v)
{
    SetEquations(2);
}

bool gcoordinates::IsSatisfied(SCReal tol) const
{
    const s_vector d = end1->as_vector() - coordinates;
    // Each axis is tested alone and the limit is inclusive: with tol 1, an offset of (1, 1) passes
    // although its length is about 1.41. Because the test is a negated greater-than, rewriting it
    // as <= would change the result for NaN.
    return !(std::fabs(d.x.value) > tol.value || std::fabs(d.y.value) > tol.value);
}

gvector_difference::gvector_difference(gobject* a, gobject* b, const s_vector& v) : edge(a, b), vector(v)
{
    SetEquations(2);
}

// The sense is end2 minus end1: ends at (1, 2) and (4, 6) give (3, 4), and swapping them negates
// the result.
s_vector gvector_difference::Measure() const { return end2->as_vector() - end1->as_vector(); }

bool gvector_difference::IsSatisfied(SCReal tol) const
{
    const s_vector d = Measure() - vector;
    return !(std::fabs(d.x.value) > tol.value || std::fabs(d.y.value) > tol.value);
}

gline_equation::gline_equation(gobject* lineVertex, const s_line& l) : edge(lineVertex, nullptr), line(l)
{
    // A line has three coefficients but only two degrees of freedom, because scaling all three
    // leaves it in place.
    SetEquations(2);
}

bool gline_equation::IsSatisfied(SCReal tol) const
{
    // The same line up to sign: the line step keeps the target's sense
    // against a negated equation.
    const s_line a = Normalised(end1->as_line()), b = Normalised(line);
    // One sign is applied to all three coefficients together. Normal (1, 0) with constant -3
    // matches (-1, 0) with 3 under sign -1, while a sign chosen per coefficient would also accept
    // different lines.
    auto within = [&](double sign) {
        return !(std::fabs(a.normal.x.value - sign * b.normal.x.value) > tol.value ||
                 std::fabs(a.normal.y.value - sign * b.normal.y.value) > tol.value ||
                 std::fabs(a.constant.value - sign * b.constant.value) > tol.value);
    };
    return within(1.0) || within(-1.0);
}

gcircle_equation::gcircle_equation(gobject* circleVertex, const s_circle& c) : edge(circleVertex, nullptr), circle(c)
{
    SetEquations(3);
}

bool gcircle_equation::IsSatisfied(SCReal tol) const
{
    const s_circle k = end1->as_circle();
    // The centre is tested by distance, not per axis, so an offset of (3, 4) counts as 5; the
    // radius has its own test.
    const double d = std::hypot((k.center.x - circle.center.x).value, (k.center.y - circle.center.y).value);
    return !(d > tol.value || std::fabs((k.radius - circle.radius).value) > tol.value);
}

// ---- symbolic edges -----------------------------------------------------------------

SymCoordinates::SymCoordinates(gobject* point, const SymVector& v)
    : VectorEdgeOf<gcoordinates>(point, v.ToNumericVector()), value(v)
{
    Resize(2);
}

// Changes the expression only. The numeric coordinates keep their old value until
// ApplySymbolicValue or SetNumericCoordinates runs; an index other than 0 or 1 is ignored.
void SymCoordinates::SetComponent(int i, const SymScalar& e)
{
    if (i == 0)
        value.SetXY(e, value.GetY());
    else if (i == 1)
        value.SetXY(value.GetX(), e);
}

SCReal SymCoordinates::MeasureComponent(int i) const
{
    const s_vector p = end1->as_vector();
    return i == 1 ? p.y : p.x;
}

bool SymCoordinates::HasFixedComponent() const { return Constant(value.GetX()) || Constant(value.GetY()); }

bool SymCoordinates::AllComponentsFixed() const { return Constant(value.GetX()) && Constant(value.GetY()); }

// Moves the numeric point and the numbers cached in the expressions together, so that readers of
// either side see the same position.
void SymCoordinates::SetNumericCoordinates(SCReal x, SCReal y)
{
    coordinates = s_vector(x, y);
    SymScalar sx = value.GetX(), sy = value.GetY();
    sx.SetCachedValue(x);
    sy.SetCachedValue(y);
    value.SetXY(sx, sy);
}

SymVectorDifference::SymVectorDifference(gobject* a, gobject* b, const SymVector& v)
    : VectorEdgeOf<gvector_difference>(a, b, v.ToNumericVector()), value(v)
{
    Resize(2);
}

void SymVectorDifference::SetComponent(int i, const SymScalar& e)
{
    if (i == 0)
        value.SetXY(e, value.GetY());
    else if (i == 1)
        value.SetXY(value.GetX(), e);
}

// Expects at least two entries, x then y, and keeps the numeric vector and the cached numbers in
// step.
void SymVectorDifference::SetNumericComponents(const std::vector<SCReal>& a)
{
    vector = s_vector(a[0], a[1]);
    SymScalar sx = value.GetX(), sy = value.GetY();
    sx.SetCachedValue(a[0]);
    sy.SetCachedValue(a[1]);
    value.SetXY(sx, sy);
}

SCReal SymVectorDifference::MeasureComponent(int i) const
{
    const s_vector m = Measure();
    return i == 1 ? m.y : m.x;
}

bool SymVectorDifference::HasFixedComponent() const { return Constant(value.GetX()) || Constant(value.GetY()); }

SymLineEquation::SymLineEquation(gobject* lineVertex, const SymLine& l, const SymScalar& eq, bool isAxis)
    : VectorEdgeOf<gline_equation>(lineVertex, l.ToNumericLine()), symline(l), equation(eq), axis(isAxis)
{
    // Three components against the two equations counted by the base class: the common scale of
    // the coefficients is the extra one.
    Resize(3);
}

SymScalar SymLineEquation::GetComponent(int i) const
{
    if (i == 0)
        return symline.GetNormalX();
    if (i == 1)
        return symline.GetNormalY();
    return symline.GetOffset();
}

// Rebuilds the symbolic line from one new and two old coefficients. Neither the numeric line nor
// the stored equation follows from here.
void SymLineEquation::SetComponent(int i, const SymScalar& e)
{
    if (i == 0)
        symline = SymLine::ConstructABC(e, symline.GetNormalY(), symline.GetOffset(), false);
    else if (i == 1)
        symline = SymLine::ConstructABC(symline.GetNormalX(), e, symline.GetOffset(), false);
    else if (i == 2)
        symline = SymLine::ConstructABC(symline.GetNormalX(), symline.GetNormalY(), e, false);
}

void SymLineEquation::SetNumericComponents(const std::vector<SCReal>& a)
{
    const s_line l = s_line::ConstructFromCoefficients(a[0], a[1], a[2]);
    symline.SetNumericValues(l);
    // The numeric line is kept normalised, while symline receives the values as they were before
    // this call.
    line = Normalised(l);
}

SCReal SymLineEquation::MeasureComponent(int i) const
{
    const s_line l = end1->as_line();
    return i == 1 ? l.normal.y : i == 2 ? l.constant : l.normal.x;
}

bool SymLineEquation::HasFixedComponent() const
{
    // An axis never reports a fixed component, even when its coefficients are all constants.
    return !axis && (Constant(symline.GetNormalX()) || Constant(symline.GetNormalY()) || Constant(symline.GetOffset()));
}

SymCircleEquation::SymCircleEquation(gobject* circleVertex, const SymCircle& c, const SymScalar& eq)
    : VectorEdgeOf<gcircle_equation>(circleVertex, c.ToNumericCircle()), symcircle(c), equation(eq)
{
    Resize(3);
}

SymScalar SymCircleEquation::GetComponent(int i) const
{
    switch (i) {
    case 0: return symcircle.GetCoefficientD();
    case 1: return symcircle.GetCoefficientE();
    case 2: return symcircle.GetCoefficientF();
    // The radius can be read through an index past 2, but SetComponent ignores such an index, so
    // it can't be written that way.
    default: return symcircle.GetRadius();
    }
}

void SymCircleEquation::SetComponent(int i, const SymScalar& e)
{
    SymScalar d = symcircle.GetCoefficientD(), ee = symcircle.GetCoefficientE(), f = symcircle.GetCoefficientF();
    if (i == 0)
        d = e;
    else if (i == 1)
        ee = e;
    else if (i == 2)
        f = e;
    else
        return;
    symcircle.SetCoefficients(d, ee, f);
}

// Takes D, E, F of x² + y² + Dx + Ey + F = 0 and completes the square. For -4, 6, -12 the centre
// is (2, -3), q is 4 + 9 + 12 = 25 and the radius is 5.
void SymCircleEquation::SetNumericComponents(const std::vector<SCReal>& a)
{
    const SCReal cx = a[0] * SCReal(-2.0).Reciprocal(), cy = a[1] * SCReal(-2.0).Reciprocal();
    const SCReal q = cx * cx + cy * cy - a[2];
    // Coefficients without a real circle give radius 0 instead of the root of a negative number: D
    // = E = 0 and F = 4 make q = -4. The cached coefficients still take the values as passed.
    const SCReal r = q > SCReal(0.0) ? SCReal(std::sqrt(q.value)) : SCReal(0.0);
    circle = s_circle(s_vector(cx, cy), r);
    // The exact circle carries the new values too: the steps that place
    // points on it read their numbers from it.
    SymScalar d = symcircle.GetCoefficientD(), e = symcircle.GetCoefficientE(), f = symcircle.GetCoefficientF();
    d.SetCachedValue(a[0]);
    e.SetCachedValue(a[1]);
    f.SetCachedValue(a[2]);
    symcircle.SetCoefficients(d, e, f);
}

SCReal SymCircleEquation::MeasureComponent(int i) const
{
    const s_circle c = end1->as_circle();
    switch (i) {
    case 0: return SCReal(-2.0) * c.center.x;
    case 1: return SCReal(-2.0) * c.center.y;
    // Inverse of SetNumericComponents: centre (2, -3) with radius 5 gives 4 + 9 - 25 = -12.
    case 2: return c.center.x * c.center.x + c.center.y * c.center.y - c.radius * c.radius;
    default: return c.radius;
    }
}

bool SymCircleEquation::HasFixedComponent() const
{
    return Constant(symcircle.GetCoefficientD()) || Constant(symcircle.GetCoefficientE()) ||
           Constant(symcircle.GetCoefficientF());
}

// ---- steps --------------------------------------------------------------------------

void construct_c_coordinates::Compute()
{
    const s_vector v = edge_->as_vector();
    // An infinite or NaN coordinate must not reach the point, so the target is unmarked and its
    // position isn't set.
    if (Finite(v.x) && Finite(v.y)) {
        Succeeded();
        target_->SetKnownPosition(v);
    } else {
        Unmark();
    }
}

void construct_c_equation::Compute()
{
    target_->SetCircle(edge_->as_circle());
    Succeeded();
}

// Must run before Compute, since it compares the edge's normal with the one the target has now. A
// negative dot product means opposite senses; perpendicular normals give 0 and no flip.
void construct_l_equation::Prepare()
{
    const s_line e = edge_->as_line(), t = target_->as_line();
    const bool f = (e.normal.x * t.normal.x + e.normal.y * t.normal.y) < SCReal(0.0);
    // Compared before flip is overwritten, so changed tells whether the sense differs from the
    // previous run.
    changed = f != flip;
    flip = f;
}

void construct_l_equation::Compute()
{
    s_line l = edge_->as_line();
    if (!Finite(l.normal.x) || !Finite(l.normal.y) || !Finite(l.constant)) {
        Unmark();
        return;
    }
    // Negating the normal and the constant together keeps the same line and turns only its
    // direction: (1, 0) with -3 becomes (-1, 0) with 3.
    if (flip)
        l = s_line(s_vector(SCReal(0.0) - l.normal.x, SCReal(0.0) - l.normal.y), SCReal(0.0) - l.constant);
    Succeeded();
    target_->SetNumericLine(l);
}

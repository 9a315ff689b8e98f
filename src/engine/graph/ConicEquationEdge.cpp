/*
 * Ties a conic vertex to a given equation, compares the two, and copies the equation's conic into
 * the vertex. The numeric edge holds an s_ellipse; the symbolic edge adds a SymEllipse with six
 * coefficients and keeps the inherited numeric conic in step when numeric components are set.
 * Comparison works on normalised coefficients, since an equation times a constant is the same
 * curve. The construction step works on a copy of the edge's conic, turns it if needed to agree
 * with the target's present first axis, and then stores it.
 */
#include "engine/graph/ConicEquationEdge.h"

#include <array>
#include <cmath>

namespace {

constexpr int kCoefficients = 6;

// The six coefficients with the leading one positive and the largest
// magnitude 1: the same curve gives the same six numbers at every scale.
std::array<double, kCoefficients> NormalisedCoefficients(const s_ellipse& c)
{
    SCReal k[kCoefficients];
    c.GetCoefficientsLeadingPositive(k[0], k[1], k[2], k[3], k[4], k[5]);
    std::array<double, kCoefficients> out{};
    double largest = 0.0;
    for (int i = 0; i < kCoefficients; ++i)
        largest = std::fmax(largest, std::fabs(k[i].value));
    // For example (2, 2, 0, 0, 0, -8) becomes (0.25, 0.25, 0, 0, 0, -1). When all six are zero
    // they pass through undivided.
    for (int i = 0; i < kCoefficients; ++i)
        out[i] = largest > 0.0 ? k[i].value / largest : k[i].value;
    return out;
}

// A null expression does not count as constant.
bool Constant(const SymScalar& e) { return !e.IsNull() && e->IsConstant(); }

s_vector FirstAxis(const s_ellipse& c)
{
    s_vector first, second;
    c.GetAxisVectors(first, second);
    return first;
}

// The same curve with its first axis reversed: a parabola's axis points to
// its focus and cannot turn; a central conic turns by a half-turn about its
// centre (its derived geometry when given by coefficients).
void Flip(s_ellipse& c)
{
    if (c.type == s_ellipse::Parabola)
        return;
    if (!c.geometry_given) {
        c.FlipOrientation();
        return;
    }
    // Both ends are mirrored in the centre, which leaves the curve alone: centre (1, 0) and end
    // (3, 0) give (-1, 0).
    c.first_axis_end = s_point(c.center + (c.center - c.first_axis_end));
    c.second_axis_end = s_point(c.center + (c.center - c.second_axis_end));
}

}  // namespace

gellipse_equation::gellipse_equation(gobject* conicVertex, const s_ellipse& c) : edge(conicVertex, nullptr), conic(c)
{
    // Six coefficients up to a common factor fix all five degrees of freedom of a conic.
    SetEquations(5);
}

bool gellipse_equation::IsSatisfied(SCReal tol) const
{
    const gellipse* end = AsEllipse(end1);
    if (end == nullptr)
        return false;
    const auto a = NormalisedCoefficients(end->GetEllipse()), b = NormalisedCoefficients(conic);
    for (int i = 0; i < kCoefficients; ++i)
        if (!(std::fabs(a[i] - b[i]) <= tol.value))
            return false;
    return true;
}

SymEllipseEquation::SymEllipseEquation(gobject* conicVertex, const SymEllipse& c, const SymScalar& eq)
    : VectorEdgeOf<gellipse_equation>(conicVertex, s_ellipse()), equation(eq)
{
    // The base was built with an empty conic, so the numeric values of c have to be filled in
    // here.
    c.ToNumericEllipse(conic);
    symconic.Assign(c);
    Resize(kCoefficients);
}

SymScalar SymEllipseEquation::GetComponent(int i) const
{
    SymScalar c;
    switch (i) {
    case 1: c = symconic.GetCoefficientB(); break;
    case 2: c = symconic.GetCoefficientC(); break;
    case 3: c = symconic.GetCoefficientD(); break;
    case 4: c = symconic.GetCoefficientE(); break;
    case 5: c = symconic.GetCoefficientF(); break;
    default: c = symconic.GetCoefficientA(); break;
    }
    c.ReevaluateNumeric();
    return c;
}

void SymEllipseEquation::SetComponent(int i, const SymScalar& e)
{
    if (i < 0 || i >= kCoefficients)
        return;
    std::array<SymScalar, kCoefficients> k;
    symconic.GetRawCoefficients(k[0], k[1], k[2], k[3], k[4], k[5]);
    // The getters negate a negated conic's stored coefficients; storing the
    // negation keeps the component read back equal to e.
    k[static_cast<std::size_t>(i)] = symconic.IsNegated() ? SymNegate(e) : e;
    symconic.SetCoefficients(k[0], k[1], k[2], k[3], k[4], k[5]);
}

void SymEllipseEquation::SetNumericComponents(const std::vector<SCReal>& a)
{
    // The vector needs at least six values, in the order c1 to c6. The numeric conic is rebuilt
    // first because the symbolic one takes its values from it.
    conic = s_ellipse::ConstructFromCoefficients(a[0], a[1], a[2], a[3], a[4], a[5]);
    symconic.SetNumericValues(conic, false);
}

SCReal SymEllipseEquation::MeasureComponent(int i) const
{
    const gellipse* end = AsEllipse(end1);
    if (end == nullptr || i < 0 || i >= kCoefficients)
        return SCReal(0.0);
    return end->GetEllipse().GetCoefficient(i);
}

void SymEllipseEquation::ApplyFunctional(SymScalarFunctional& f)
{
    std::array<SymScalar, kCoefficients> k;
    symconic.GetRawCoefficients(k[0], k[1], k[2], k[3], k[4], k[5]);
    for (SymScalar& c : k)
        f.Visit(c);
    // The functional worked on local handles, so they are written back for its changes to reach
    // symconic.
    symconic.SetCoefficients(k[0], k[1], k[2], k[3], k[4], k[5]);
    f.Visit(equation);
}

bool SymEllipseEquation::HasFixedComponent() const
{
    for (int i = 0; i < kCoefficients; ++i) {
        std::array<SymScalar, kCoefficients> k;
        symconic.GetRawCoefficients(k[0], k[1], k[2], k[3], k[4], k[5]);
        // One constant coefficient is enough.
        if (Constant(k[static_cast<std::size_t>(i)]))
            return true;
    }
    return false;
}

void SymEllipseEquation::UpdateFromVariables()
{
    RefreshFromVariables();
    symconic.ReevaluateNumerics();
}

void construct_ellipse_equation::Compute()
{
    const s_ellipse& kept = target_->GetEllipse();
    s_ellipse e = edge_->GetConic();
    const s_vector a = FirstAxis(e), b = FirstAxis(kept);
    // A negative dot product means the axes are more than a right angle apart: (2, 0) against a
    // kept (-1, 0.1) gives -2, so e is turned to (-2, 0). Without this the conic's parameters
    // would jump by half a turn although the curve is the same.
    if (a.x * b.x + a.y * b.y < SCReal(0.0))
        Flip(e);
    target_->SetEllipse(e);
    Succeeded();
}

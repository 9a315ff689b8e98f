// Symbolic conics: the canonical frame that maps the canonical conic of the
// type onto the conic, the coefficients and the parametrisation it gives,
// and the image of a conic under a transform.
#include "engine/symgeom/SymEllipse.h"

#include "engine/symgeom/SymDistances.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

SymVector UnitDirection(const SymVector& from, const SymVector& to)
{
    const SymVector d = SymVector::Difference(to, from);
    return VectorDivideScalar(d, d.GetLength());
}

}  // namespace

// translation by the centre, after the rotation onto the axis, after the
// scaling of the canonical conic
SymTransform SymEllipse::CanonicalFrame() const
{
    const SymVector u = UnitDirection(center_, vertex_);
    SymTransform frame;
    if (conicType_ == Parabola) {
        // x^2 - y = 0 has its focus at (0, 1/4): scale by 4 p and open
        // towards the focus.
        const SymScalar p = SymDistanceBetweenPoints(center_, vertex_);
        frame = MakeSymScaling(SymMultiply(Int(4), p));
        frame = SymTransform::Compose(MakeSymRotationBetween(u, SymVector(Int(0), Int(1))), frame);
    } else {
        const SymScalar a = SymDistanceBetweenPoints(center_, vertex_);
        frame = MakeSymAxisScaling(a, RootOfMagnitude(secondAxisSquare_));
        frame = SymTransform::Compose(MakeSymRotationBetween(u, SymVector(Int(1), Int(0))), frame);
    }
    return SymTransform::Compose(MakeSymTranslation(center_), frame);
}

void SymEllipse::GeometryQuadraticForm(SymQuadraticForm& form) const
{
    const SymScalar zero = Int(0), one = Int(1), minusOne = Int(-1);
    switch (conicType_) {
    case Ellipse:
        form.SetCoefficients(one, one, zero, zero, zero, minusOne);
        break;
    case Hyperbola:
        form.SetCoefficients(one, minusOne, zero, zero, zero, minusOne);
        break;
    case Parabola:
        form.SetCoefficients(one, zero, zero, zero, SymDivide(minusOne, Int(2)), zero);
        break;
    case General:
        form.SetCoefficients(coefficients_[0], coefficients_[1], coefficients_[2], coefficients_[3],
                             coefficients_[4], coefficients_[5]);
        break;
    default:
        break;
    }
    form.TransformBy(CanonicalFrame());
}

namespace {

// Cells in the coefficient order c1 ... c6.
std::array<SymScalar, 6> CoefficientCells(const SymQuadraticForm& form)
{
    return {form.GetCell(0, 0), form.GetCell(1, 1), form.GetCell(0, 1),
            form.GetCell(0, 2), form.GetCell(1, 2), form.GetCell(2, 2)};
}

}  // namespace

void SymEllipse::UpdateCoefficients()
{
    SymQuadraticForm form(context_);
    GeometryQuadraticForm(form);
    coefficients_ = CoefficientCells(form);
    // Simplified, so that a vanishing cell is the number zero that the
    // geometry from coefficients tests for.
    for (SymScalar& c : coefficients_)
        c = c.Simplify();
}

void SymEllipse::PointAtParameter(const SymScalar& t, SymScalar& x, SymScalar& y) const
{
    SymPoint canonical(Int(0), Int(0));
    switch (conicType_) {
    case Ellipse:
        canonical = SymPoint(SymCos(t, false), SymSin(t, false));
        break;
    case Hyperbola: {
        const SymScalar cosine = SymCos(t, false);
        canonical = SymPoint(SymDivide(Int(1), cosine), SymDivide(SymSin(t, false), cosine));
        break;
    }
    case Parabola:
        canonical = SymPoint(SymDivide(t, Int(2)), SymDivide(SymMultiply(t, t), Int(4)));
        break;
    default:
        break;
    }
    const SymPoint image = CanonicalFrame().ApplyToPoint(canonical);
    x = image.GetX();
    y = image.GetY();
}

void SymEllipse::TransformBy(const SymTransform& transform)
{
    SymQuadraticForm form(context_);
    GetQuadraticForm(form);
    form.TransformBy(transform);
    // Simplified, as in UpdateCoefficients (an unsimplified zero c3 would
    // be divided by).
    std::array<SymScalar, 6> c = CoefficientCells(form);
    for (SymScalar& x : c)
        x = x.Simplify();
    ClassifyFromCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    coefficients_ = c;
    fociCached_ = false;
    geometryDefined_ = false;
}

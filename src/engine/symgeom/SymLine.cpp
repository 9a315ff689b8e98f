// Symbolic lines: construction, equations, parametric form, normalisation.
#include "engine/symgeom/SymLine.h"

#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/IfZeroRValue.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

// The coordinate variables of both equation forms.
SymScalar VariableX() { return SymScalar::ConstructVariableText(u"X", SCReal(1.0)); }
SymScalar VariableY() { return SymScalar::ConstructVariableText(u"Y", SCReal(1.0)); }

SymScalar Equation(const SymScalar& left, const SymScalar& right)
{
    return EqualRValue::ConstructSides(left, right, false, true);
}

}  // namespace

SymLine::SymLine() : normal_(Int(1), Int(0), false), offset_(Int(0)) {}

SymLine::SymLine(const SymVector& normal, const SymScalar& offset)
    : normal_(SymVector::ConstructAdopt(normal.GetRepresentation().Clone())), offset_(offset)
{
}

SymLine::SymLine(const SymScalar& a, const SymScalar& b, bool unit, const SymScalar& offset)
    : normal_(a, b, unit), offset_(offset)
{
}

SymLine SymLine::ConstructNormalPoint(const SymVector& normal, const SymVector& p)
{
    // The offset is chosen so that p satisfies n . p + c = 0. With n = (2, 3) and p = (1, 4) it
    // becomes -14, and 2 * 1 + 3 * 4 - 14 is 0.
    return SymLine(normal, SymVector::Dot(normal.Negated(), p));
}

SymLine SymLine::ConstructABC(const SymScalar& a, const SymScalar& b, const SymScalar& c, bool unit)
{
    return SymLine(a, b, unit, c);
}

SymLine SymLine::Reversed() const
{
    return SymLine(SymVector(SymNegate(GetNormalX()), SymNegate(GetNormalY()), false), SymNegate(offset_));
}

SymScalar SymLine::GetEquation(bool explicitForm) const
{
    const SymScalar a = GetNormalX();
    const SymScalar b = GetNormalY();
    const SymScalar& c = offset_;
    const SymScalar x = VariableX();
    const SymScalar y = VariableY();
    if (!explicitForm) {
        const SymScalar lhs = SymAdd(SymAdd(SymMultiply(a, x), SymMultiply(b, y)), c);
        SymScalar equation = Equation(lhs, Int(0));
        // The general form returns before the Simplify that ends the explicit route, so its
        // coefficients are not rewritten here. Its cached value is set to 0 by hand.
        equation.SetCachedValue(SCReal(0.0));
        return equation;
    }
    // X = -c / a
    const auto vertical = [&] { return Equation(x, SymDivide(SymNegate(c), a)); };
    // Y = (-a / b) X - c / b
    const auto general = [&] {
        // For a = 2, b = 4, c = 8 this gives Y = (-1/2) X - 2.
        return Equation(y, SymSubtract(SymMultiply(SymDivide(SymNegate(a), b), x), SymDivide(c, b)));
    };
    SymScalar result = Int(0);
    // Both forms are lambdas, so a quotient by a or b is built only in a branch that uses it. An
    // exact zero b takes the X form: 2 X - 6 = 0 becomes X = 3. A b that is merely tiny by its
    // cached value is not proved zero, so both forms are kept in one node that depends on b.
    if (b.IsZero())
        result = vertical();
    else if (SCRealLess(SCRealAbs(b.GetValue()), SCReal(1e-8)))
        result = SymScalar(new IfZeroRValue(b, vertical(), general()));
    else if (b.IsOne())
        result = Equation(y, SymSubtract(SymMultiply(SymNegate(a), x), c));
    else
        result = general();
    return result.Simplify();
}

// x0 = -c a / (a^2 + b^2), y0 = -c b / (a^2 + b^2)
void SymLine::GetParametricEquations(const SymScalar& t, SymScalar& x, SymScalar& y) const
{
    const SymScalar a = GetNormalX();
    const SymScalar b = GetNormalY();
    // nn divides both base coordinates, so the normal must not be (0, 0). For a = 3, b = 4, c =
    // -25, nn is 25, the foot is (3, 4) and the point at t is (3 + 4 t, 4 - 3 t).
    const SymScalar nn = SymAdd(SymMultiply(a, a), SymMultiply(b, b));
    const SymScalar minusC = SymNegate(offset_);
    const SymVector base(SymDivide(SymMultiply(minusC, a), nn), SymDivide(SymMultiply(minusC, b), nn), false);
    // t is read again for y after x has been written, so x must not be the same object as t.
    x = SymAdd(base.GetX(), SymMultiply(t, b));
    y = SymSubtract(base.GetY(), SymMultiply(t, a));
}

void SymLine::Normalize()
{
    const SymScalar length = normal_.GetLength();
    // Leaving here keeps the normal's present representation; the scaling below would replace it
    // even for a factor of one.
    if (length.IsOne())
        return;
    const SymScalar k = SymDivide(Int(1), length);
    // Normal and offset take the same factor, which leaves the points of the line unchanged.
    // Normal (3, 4) with offset 10 becomes (3/5, 4/5) with offset 2.
    offset_ = SymMultiply(offset_, k);
    normal_ = VectorTimesScalar(normal_, k);
}

s_line SymLine::ToNumericLine() const
{
    const s_vector n = normal_.ToNumericVector();
    const SCReal k = n.Length().Reciprocal();
    return s_line::ConstructNormalOffset(NumericVectorTimesScalar(n, k), SCRealMultiply(offset_.GetValue(), k));
}

void SymLine::SetNumericValues(const s_line& line)
{
    std::unique_ptr<SymBaseVector> representation = normal_.GetRepresentation().Clone();
    representation->SetNumericValues(line.normal.x, line.normal.y);
    normal_ = SymVector::ConstructAdopt(std::move(representation));
    // The constant is stored without rescaling, so it has to belong to the very normal whose
    // components were set above.
    offset_.SetNumericValue(line.constant);
}

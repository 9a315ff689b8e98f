// SymCircle: the exact value of a circle, a centre and a radius, with the
// coefficients D, E, F of x^2 + y^2 + D x + E y + F = 0 kept in agreement:
// setting either side recomputes the other.
#pragma once

#include "engine/symgeom/SymVector.h"
#include "numeric/s_circle.h"
#include "symbolic/nodes/SymGeometry.h"
#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/SymVector3D.h"

class SolvingContext;
class SymEllipse;

// Thread contract: that of the nodes it reaches, one thread at a time.
class SymCircle : public SymGeometry {
public:
    // Centre (0, 0), radius 1.
    SymCircle();
    SymCircle(const SymScalar& cx, const SymScalar& cy, const SymScalar& r);

    static SymCircle ConstructCenterRadius(const SymVector& centre, const SymScalar& r);
    // Centre (x, y), radius z: how the circle-finding solvers hand over.
    static SymCircle ConstructFromVector3D(const SymVector3D& v);
    static SymCircle ConstructDefault() { return SymCircle(); }

    SymPoint GetCenter() const { return center_; }
    SymScalar GetRadius() const { return radius_; }
    SymScalar GetCoefficientD() const { return coefficientD_; }
    SymScalar GetCoefficientE() const { return coefficientE_; }
    SymScalar GetCoefficientF() const { return coefficientF_; }

    // Replaces the coefficients and recomputes centre and radius from them;
    // the sign under the radius's square root is not checked.
    void SetCoefficients(const SymScalar& d, const SymScalar& e, const SymScalar& f);
    // From the cached values; nothing is re-evaluated.
    s_circle ToNumericCircle() const;
    // x(t) = cx + r cos t, y(t) = cy + r sin t.
    void GetParametricEquations(const SymScalar& t, SymScalar& x, SymScalar& y) const;
    // The conic (1, 1, 0, D/2, E/2, F), built from its coefficients
    // (SymEllipse.cpp).
    SymEllipse ToSymEllipse(SolvingContext* context) const;
    // X X + Y Y + D X + E Y + F, no equation node (SymEllipse.cpp).
    SymScalar GetEquation() const;

private:
    // D = -2 cx, E = -2 cy, F = cx cx + cy cy - r r.
    void UpdateCoefficients();
    // cx = -D / 2, cy = -E / 2, r = sqrt(cx^2 + cy^2 - F).
    void CenterRadiusFromCoefficients();

    SymPoint center_;
    SymScalar radius_;
    SymScalar coefficientD_;
    SymScalar coefficientE_;
    SymScalar coefficientF_;
};

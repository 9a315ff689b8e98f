// Three-component vector of expressions: what a value gives when asked for
// as a 3D vector.
#pragma once

#include "symbolic/nodes/SymGeometry.h"
#include "symbolic/nodes/SymScalar.h"

class SymVector3D : public SymGeometry {
public:
    // (0, 0, 0).
    SymVector3D() = default;
    SymVector3D(const SymScalar& x, const SymScalar& y, const SymScalar& z) : x_(x), y_(y), z_(z) {}

    static SymVector3D ConstructXYZ(const SymScalar& x, const SymScalar& y, const SymScalar& z)
    {
        return SymVector3D(x, y, z);
    }
    static SymVector3D ConstructCopy(const SymVector3D& other) { return SymVector3D(other); }

    SymScalar GetX() const { return x_; }
    SymScalar GetY() const { return y_; }
    SymScalar GetZ() const { return z_; }
    // Each takes the scalar's node and cached value (SymScalar::Assign).
    void SetX(const SymScalar& x) noexcept { x_.Assign(x); }
    void SetY(const SymScalar& y) noexcept { y_.Assign(y); }
    void SetZ(const SymScalar& z) noexcept { z_.Assign(z); }

private:
    // Declared x, y, z so that destruction releases z, y, x.
    SymScalar x_;
    SymScalar y_;
    SymScalar z_;
};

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

    // 0, 1, 2 give x, y, z; any other index the integer 0.
    SymScalar GetComponent(int index) const
    {
        return index == 0 ? x_ : index == 1 ? y_ : index == 2 ? z_ : SymScalar::ConstructInt(0);
    }
    // (a.x b.x + a.y b.y) + a.z b.z.
    static SymScalar Dot(const SymVector3D& a, const SymVector3D& b)
    {
        return SymAdd(SymAdd(SymMultiply(a.x_, b.x_), SymMultiply(a.y_, b.y_)), SymMultiply(a.z_, b.z_));
    }
    static SymVector3D Sum(const SymVector3D& a, const SymVector3D& b)
    {
        return SymVector3D(SymAdd(a.x_, b.x_), SymAdd(a.y_, b.y_), SymAdd(a.z_, b.z_));
    }
    static SymVector3D Cross(const SymVector3D& a, const SymVector3D& b)
    {
        return SymVector3D(SymSubtract(SymMultiply(a.y_, b.z_), SymMultiply(a.z_, b.y_)),
                           SymSubtract(SymMultiply(a.z_, b.x_), SymMultiply(a.x_, b.z_)),
                           SymSubtract(SymMultiply(a.x_, b.y_), SymMultiply(a.y_, b.x_)));
    }
    // (k x, k y, k z), k the first factor.
    static SymVector3D ScalarTimes(const SymScalar& k, const SymVector3D& v)
    {
        return SymVector3D(SymMultiply(k, v.x_), SymMultiply(k, v.y_), SymMultiply(k, v.z_));
    }

private:
    // Declared x, y, z so that destruction releases z, y, x.
    SymScalar x_;
    SymScalar y_;
    SymScalar z_;
};

// SymLine: the exact value of an infinite line, the points p with
// n . p + c = 0 for a symbolic normal n = (a, b) and offset c. The normal is
// kept as given (never silently normalised), so a line made from
// coefficients keeps them exactly.
#pragma once

#include "engine/symgeom/SymVector.h"
#include "numeric/s_line.h"
#include "symbolic/nodes/SymGeometry.h"
#include "symbolic/nodes/SymScalar.h"

// Thread contract: that of the nodes it reaches, one thread at a time.
class SymLine : public SymGeometry {
public:
    // Normal (1, 0), offset 0: the line X = 0.
    SymLine();
    // The normal's representation is cloned (a point passed as the normal
    // becomes a plain vector).
    SymLine(const SymVector& normal, const SymScalar& offset);
    // The normal (a, b), a SymUnitVector when unit is set, built in place:
    // the same line as from SymVector(a, b, unit), without a copy of it.
    SymLine(const SymScalar& a, const SymScalar& b, bool unit, const SymScalar& offset);

    static SymLine ConstructDefault() { return SymLine(); }
    static SymLine ConstructNormalOffset(const SymVector& normal, const SymScalar& offset)
    {
        return SymLine(normal, offset);
    }
    // Through p: offset -(n . p).
    static SymLine ConstructNormalPoint(const SymVector& normal, const SymVector& p);
    // Normal (a, b), a SymUnitVector when unit is set; offset c.
    static SymLine ConstructABC(const SymScalar& a, const SymScalar& b, const SymScalar& c, bool unit);
    static SymLine ConstructCopy(const SymLine& other) { return SymLine(other); }

    SymVector GetNormal() const { return normal_; }
    // The normal itself, for a reader that only copies its components.
    const SymVector& NormalRef() const noexcept { return normal_; }
    SymScalar GetNormalX() const { return normal_.GetX(); }
    SymScalar GetNormalY() const { return normal_.GetY(); }
    SymScalar GetOffset() const { return offset_; }

    // (-a, -b, -c) with a Cartesian normal: the same points.
    SymLine Reversed() const;
    // The general form a X + b Y + c = 0, or with explicitForm the line
    // solved for Y (for X when b vanishes), as an equation scalar.
    SymScalar GetEquation(bool explicitForm) const;
    // x(t) = x0 + t b, y(t) = y0 - t a from the foot (x0, y0) of the
    // perpendicular from the origin; t is not scaled by the normal's length.
    void GetParametricEquations(const SymScalar& t, SymScalar& x, SymScalar& y) const;
    // Divides normal and offset by the normal's length, unless that length
    // is the number one. The normal becomes Cartesian.
    void Normalize();
    // From the cached values, with a unit normal (a normal shorter than
    // 1e-6 gives infinite coefficients).
    s_line ToNumericLine() const;
    // The normal's cached values become (a, b), the offset's c.
    void SetNumericValues(const s_line& line);

private:
    // Declared normal, offset so that destruction releases the offset first.
    SymVector normal_;
    SymScalar offset_;
};

// SymQuadraticForm: a conic as the symmetric 3 x 3 matrix M with
// [x y 1] M [x y 1]^T = 0, for transforming a conic by a SymTransform or
// meeting it with a line. Coefficients c0 ... c5 stand for
// c0 x^2 + c1 y^2 + 2 c2 x y + 2 c3 x + 2 c4 y + c5.
#pragma once

#include <cstdint>

#include "engine/symgeom/SymTransform.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/nodes/SymGeometry.h"
#include "symbolic/nodes/SymScalar.h"

class SolvingContext;

// Symmetric as set; later operations keep it symmetric only as far as their
// arithmetic does. The solving context is lent (may be null).
//
// Thread contract: that of the nodes it reaches, one thread at a time.
class SymQuadraticForm : public SymGeometry {
public:
    // The unit circle x^2 + y^2 - 1 = 0.
    explicit SymQuadraticForm(SolvingContext* context = nullptr);

    static SymQuadraticForm Construct(SolvingContext* context, const SymScalar& c0, const SymScalar& c1,
                                      const SymScalar& c2, const SymScalar& c3, const SymScalar& c4,
                                      const SymScalar& c5);
    static SymQuadraticForm ConstructDefault(SolvingContext* context) { return SymQuadraticForm(context); }

    // Diagonal c0, c1, c5; off-diagonal pairs c2 (x y), c3 (x), c4 (y).
    void SetCoefficients(const SymScalar& c0, const SymScalar& c1, const SymScalar& c2, const SymScalar& c3,
                         const SymScalar& c4, const SymScalar& c5);
    SymScalar GetConstant() const { return matrix_[2][2]; }
    // Rows and columns 0 to 2.
    const SymScalar& GetCell(int row, int column) const { return matrix_.at(row).at(column); }
    SolvingContext* GetContext() const noexcept { return context_; }
    // Context and cells.
    void Assign(const SymQuadraticForm& other) { *this = other; }

    // In place, M := T^T M T with T the transform's inverse matrix: the form
    // of the image of the conic.
    void TransformBy(const SymTransform& t);
    // The points where the conic meets a x + b y + c = 0, found by the
    // context's polynomial-system solver: the number of points (written to
    // first, then second). Other answers or a non-zero status leave the
    // outputs alone. Without a context nothing can be solved: 0, status 1.
    int IntersectLine(const SymScalar& a, const SymScalar& b, const SymScalar& c, SymVector& first,
                      SymVector& second, std::int32_t& status) const;

private:
    SolvingContext* context_ = nullptr;
    SymMatrix3 matrix_;
};

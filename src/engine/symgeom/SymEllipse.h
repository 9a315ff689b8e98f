// SymEllipse: the exact value of a conic (ellipse, hyperbola or parabola).
// It carries two descriptions that agree: the geometry (centre, end point of
// the first axis, signed square of the second semi-axis, type) and the six
// coefficients of c1 x^2 + c2 y^2 + 2 c3 x y + 2 c4 x + 2 c5 y + c6 = 0.
// One is the source and the other is derived from it (geometryDefined).
//
// Files: SymEllipse.cpp (construction, queries, coefficient algebra),
// SymEllipseGeometry.cpp (geometry and foci from the coefficients, the
// parabola, numeric conics), SymEllipseFrame.cpp (canonical frame, derived
// coefficients, parametrisation, transformation).
#pragma once

#include <array>
#include <cstdint>

#include "engine/symgeom/SymQuadraticForm.h"
#include "engine/symgeom/SymTransform.h"
#include "engine/symgeom/SymVector.h"
#include "numeric/s_ellipse.h"
#include "symbolic/nodes/SymGeometry.h"
#include "symbolic/nodes/SymScalar.h"

class SolvingContext;
class SymbolicVariableManager;

// Sign choices (square roots, which focus, which axis is the major one) are
// taken from the cached numeric values of the expressions. No degenerate
// case is refused: a zero determinant or eigenvalue is divided by, and the
// cached values follow the extended-real rules.
//
// Ownership: the solving context is lent (may be null); the expression nodes
// are shared with the values the conic was built from.
// Thread contract: that of the nodes it reaches, one thread at a time.
class SymEllipse : public SymGeometry {
public:
    enum ConicType : std::int32_t { Ellipse = 0, Hyperbola = 1, Parabola = 2, General = 3 };

    // The unit circle without a context.
    SymEllipse();

    // --- construction (foci at (0, 0), fociCached, negated, flipped clear) ---
    // The unit circle: centre (0, 0), vertex (1, 0), second axis square 1.
    static SymEllipse ConstructDefault(SolvingContext* context);
    // The given geometry; the coefficients are derived from it.
    static SymEllipse ConstructGeometry(SolvingContext* context, const SymPoint& center, const SymPoint& vertex,
                                        const SymScalar& secondAxisSquare, std::int32_t type);
    // centre := the parabola's vertex, vertex := its focus, type 2.
    static SymEllipse ConstructParabola(SolvingContext* context, const SymPoint& focus, const SymPoint& vertex);
    // The coefficients as given; type and geometry derived from them.
    static SymEllipse ConstructCoefficients(SolvingContext* context, const SymScalar& c1, const SymScalar& c2,
                                            const SymScalar& c3, const SymScalar& c4, const SymScalar& c5,
                                            const SymScalar& c6);
    static SymEllipse ConstructCopy(const SymEllipse& other) { return other; }
    void Assign(const SymEllipse& other) { *this = other; }

    // --- fields ---
    SolvingContext* GetContext() const noexcept { return context_; }
    // Ellipse and hyperbola: the centre; parabola: the parabola's vertex.
    SymPoint GetCenter() const { return center_; }
    // Ellipse and hyperbola: the first axis end; parabola: the focus.
    SymPoint GetVertexPoint() const { return vertex_; }
    // b^2 for an ellipse, -b^2 for a hyperbola; unused by a parabola.
    SymScalar GetSecondAxisSquare() const { return secondAxisSquare_; }
    std::int32_t GetConicType() const noexcept { return conicType_; }
    bool IsGeometryDefined() const noexcept { return geometryDefined_; }
    bool AreFociCached() const noexcept { return fociCached_; }
    bool IsNegated() const noexcept { return negated_; }
    bool IsFlipped() const noexcept { return flipped_; }

    // --- coefficient access (each getter negated while `negated` is set) ---
    SymScalar GetCoefficientA() const { return Coefficient(0); }
    SymScalar GetCoefficientB() const { return Coefficient(1); }
    SymScalar GetCoefficientC() const { return Coefficient(2); }
    SymScalar GetCoefficientD() const { return Coefficient(3); }
    SymScalar GetCoefficientE() const { return Coefficient(4); }
    SymScalar GetCoefficientF() const { return Coefficient(5); }
    // As stored, `negated` not applied.
    void GetRawCoefficients(SymScalar& c1, SymScalar& c2, SymScalar& c3, SymScalar& c4, SymScalar& c5,
                            SymScalar& c6) const;
    // Stores the six values; nothing else changes.
    void SetCoefficients(SymScalar c1, SymScalar c2, SymScalar c3, SymScalar c4, SymScalar c5, SymScalar c6);
    // The context's variable manager, or null.
    SymbolicVariableManager* GetManager() const;
    // A fresh intermediate variable for the expression (0 and 1 stay) when
    // there is a manager; otherwise the expression itself.
    SymScalar Consolidate(const SymScalar& expression) const;
    // The form of the stored coefficients, with this conic's context.
    void GetQuadraticForm(SymQuadraticForm& form) const;
    // The equation c1 X X + c2 Y Y + (2 c3) X Y + (2 c4) X + (2 c5) Y + c6 = 0
    // of the stored coefficients in the variables "X" and "Y".
    SymScalar GetEquation() const;

    // --- invariants of M = ((A, C, D), (C, B, E), (D, E, F)) ---
    // -det M.
    SymScalar GetNegatedDeterminant() const;
    // sqrt(4 C^2 + (A - B)^2); when C is zero, |A - B| chosen by value
    // without a root.
    SymScalar GetDiscriminantRoot() const;
    // The entries of the adjugate of M; the integer 0 where the factors
    // shown to vanish make it so.
    SymScalar GetCofactor11() const;
    SymScalar GetCofactor22() const;
    SymScalar GetCofactor12() const;
    SymScalar GetCofactor13() const;
    SymScalar GetCofactor23() const;
    SymScalar GetCofactor33() const;

    // --- geometry from the coefficients (SymEllipseGeometry.cpp) ---
    // Sets the type (a parabola when the normalised c1 c2 - c3^2 is
    // negligible, as the numeric conics decide) and the geometry.
    void ClassifyFromCoefficients(SymScalar c1, SymScalar c2, SymScalar c3, SymScalar c4, SymScalar c5,
                                  SymScalar c6);
    // Centre, vertex and second axis square of an ellipse or hyperbola;
    // type 2 goes to the parabola. Always true.
    bool CentralGeometryFromCoefficients(std::int32_t type, SymScalar c1, SymScalar c2, SymScalar c3, SymScalar c4,
                                         SymScalar c5, SymScalar c6);
    // centre := the vertex, vertex := the focus of the parabola; false, with
    // nothing changed, when no real square root of the y^2 coefficient
    // exists after the sign normalisation.
    bool ParabolaGeometryFromCoefficients(SymScalar A, SymScalar B, SymScalar C, SymScalar D, SymScalar E,
                                          SymScalar F);
    // The end point of the second axis.
    SymPoint GetCoVertex() const;
    // The drawn conic, from the cached values.
    void ToNumericEllipse(s_ellipse& out) const;
    // Cached values of centre, vertex, second axis square and coefficients
    // from the numeric conic; with matchScale the numeric coefficients are
    // first brought to the scale of the stored ones.
    void SetNumericValues(const s_ellipse& numeric, bool matchScale);

    // --- foci (SymEllipseGeometry.cpp) ---
    // The two foci; p1 and p2 (numeric foci) pick the signs for a conic
    // built from coefficients: f1 lies on p1's side.
    void GetFoci(SymPoint& f1, SymPoint& f2, const s_point& p1, const s_point& p2);
    void ExactFociFromCoefficients(SymPoint& f1, SymPoint& f2, const s_point& p1, const s_point& p2);
    // focus1, focus2 from the numeric conic's foci; sets fociCached.
    void ComputeFociCache();
    // a := the second focus, b := the first; computed once.
    void GetFociCached(SymPoint& a, SymPoint& b);

    // --- queries and updates (SymEllipse.cpp) ---
    // a = |vertex - center|; b = sqrt(k) for k >= 0, else -sqrt(-k).
    void GetSemiAxes(SymScalar& a, SymScalar& b) const;
    // (pi a) b.
    void GetArea(SymScalar& area) const;
    // a, b (b >= 0) and the cosine and sine of the first axis direction.
    void GetAxesAndOrientation(SymScalar& a, SymScalar& b, SymScalar& cosine, SymScalar& sine) const;
    // A different type rebuilds the central geometry for it and drops the
    // foci; the same type changes nothing.
    void SetConicType(std::int32_t type);
    void RecomputeGeometryForType(std::int32_t type);
    void RecomputeGeometryFromCoefficients();
    // Re-evaluates the coefficients' cached values; a coefficient-defined
    // conic then rebuilds its geometry.
    void ReevaluateNumerics();
    // Coefficient-defined only: the first axis end goes to the far side.
    void ToggleFlipped();

    // --- canonical frame (SymEllipseFrame.cpp) ---
    // The map taking the canonical conic of the type onto this one.
    SymTransform CanonicalFrame() const;
    // The canonical form of the type transformed by the frame (another type
    // leaves the form as given before transforming it).
    void GeometryQuadraticForm(SymQuadraticForm& form) const;
    // The coefficients from the geometry.
    void UpdateCoefficients();
    // The canonical point of the type at t mapped by the frame.
    void PointAtParameter(const SymScalar& t, SymScalar& x, SymScalar& y) const;
    // The image under the transform: coefficients given, geometry derived.
    void TransformBy(const SymTransform& transform);

private:
    SymScalar Coefficient(int i) const;
    // The unit direction of the first eigenvector of the quadratic part,
    // S the distance between its eigenvalues; see SymEllipseGeometry.cpp.
    SymVector MajorAxisDirection(const SymScalar& c1, const SymScalar& c2, const SymScalar& c3,
                                 const SymScalar& S) const;
    // sqrt(a^2 - b^2), or 0 when the difference is only rounding.
    SymScalar FocalDistance(const SymScalar& aSquare, const SymScalar& bSquare) const;
    class ReadingGuard;
    // sqrt(k) when k's value is at least 0, else sqrt(-k).
    static SymScalar RootOfMagnitude(const SymScalar& k);

    SolvingContext* context_ = nullptr;
    SymPoint center_;
    SymPoint vertex_;
    SymScalar secondAxisSquare_;
    SymPoint focus1_;
    SymPoint focus2_;
    std::array<SymScalar, 6> coefficients_;
    bool geometryDefined_ = true;
    std::int32_t conicType_ = Ellipse;
    bool fociCached_ = false;
    bool negated_ = false;
    bool flipped_ = false;
};

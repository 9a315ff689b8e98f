#pragma once

// Numeric conic: ellipse, hyperbola, parabola, or the line pair that a
// degenerate equation describes.
//
// One value carries the conic twice: as geometry (centre, two axis points,
// two lines) and as the six coefficients of
//     a x^2 + b y^2 + 2c xy + 2d x + 2e y + f = 0,
// in the order of a quadratic_form's entries. Each constructor sets one of
// the two and derives the other; geometry_given records which was given.
//
// Types 0 to 2 are canonical curves placed by an affine frame
// (GetFrameTransform = translation x rotation x scaling):
//     0 ellipse    x^2 + y^2 - 1 = 0   frame: centre, direction of the first
//     1 hyperbola  x^2 - y^2 - 1 = 0          axis end, scaling (r1, r2)
//     2 parabola   x^2 - y = 0         frame: vertex, (0, 1) turned onto the
//                                      direction to the focus, scaling 4p
// with r1, r2 the distances of the axis ends from the centre (only the
// distance of the second axis end is used, not its direction) and p the
// focal distance. Type 3 is a line pair (line1, line2), type 4 an equation
// whose analysis failed: its coefficients stay valid for the queries that
// read only the equation.
//
// A plain value: copied freely, no allocation, nothing throws; numeric
// failures travel as SCReal kinds. Thread-safe as any plain value.

#include <cstdint>

#include "numeric/SCReal.h"
#include "numeric/s_geometry.h"
#include "numeric/s_line.h"
#include "numeric/s_vector.h"

struct quadratic_form;
struct transform;
struct s_circle;

struct s_ellipse : s_geometry {
    // Values of type.
    static constexpr std::int32_t Ellipse = 0;
    static constexpr std::int32_t Hyperbola = 1;
    static constexpr std::int32_t Parabola = 2;
    static constexpr std::int32_t LinePair = 3;
    static constexpr std::int32_t Invalid = 4;

    // Ellipse or hyperbola: the centre; parabola: the vertex.
    s_point center;
    // Ellipse or hyperbola: end of the first semi-axis (a vertex on the major
    // or transverse axis when derived from coefficients); parabola: focus.
    s_point first_axis_end{SCReal(1.0), SCReal(0.0)};
    // End of the second semi-axis; unused by a parabola.
    s_point second_axis_end{SCReal(0.0), SCReal(1.0)};
    // The two lines of a line pair; otherwise the default line x = 0.
    s_line line1;
    s_line line2;
    SCReal a{1.0};
    SCReal b{1.0};
    SCReal c;
    SCReal d;
    SCReal e;
    SCReal f{-1.0};
    // True when built from geometry (coefficients derived), false when
    // built from coefficients (geometry derived).
    bool geometry_given = true;
    std::int32_t type = Ellipse;
    // Selects the other orientation of the derived axis points.
    bool flipped = false;

    // The unit circle, as Construct().
    s_ellipse() = default;

    // ---- Construction ------------------------------------------------------

    // Unit circle: centre (0, 0), axis ends (1, 0) and (0, 1), type 0.
    static s_ellipse Construct();
    // The given centre, axis ends and type; coefficients derived.
    static s_ellipse ConstructFromAxes(s_point center, s_point end1, s_point end2, int type);
    // centre = vertex, first axis end = focus, type 2; coefficients derived.
    static s_ellipse ConstructParabola(const s_point& focus, const s_point& vertex);
    // The coefficients as given; type and geometry derived by
    // AnalyzeCoefficients, type 4 when that fails.
    static s_ellipse ConstructFromCoefficients(SCReal a, SCReal b, SCReal c, SCReal d, SCReal e, SCReal f);
    // As ConstructFromCoefficients with (q00, q11, q01, q02, q12, q22).
    static s_ellipse ConstructFromQuadraticForm(const quadratic_form& q);
    static s_ellipse ConstructCopy(const s_ellipse& other) { return other; }
    void Assign(const s_ellipse& other) { *this = other; }

    // ---- Access ------------------------------------------------------------

    s_point GetCenter() const { return center; }
    s_point GetFirstAxisEnd() const { return first_axis_end; }
    s_point GetCoVertex() const { return second_axis_end; }
    void GetVertexAndCenter(s_point& out_end1, s_point& out_center) const;
    void GetCoefficients(SCReal& a_, SCReal& b_, SCReal& c_, SCReal& d_, SCReal& e_, SCReal& f_) const;
    // a, b, c, d, e, f for i = 0..5; finite 0 for any other i.
    SCReal GetCoefficient(int i) const;
    // The first of a, b, c, d, e whose magnitude exceeds 1e-8 times the
    // largest of the six; f when all five are that small. Relative, so the
    // same conic gives the same sign at every scale.
    SCReal GetLeadingCoefficient() const;
    // The coefficients, all negated when the leading one is negative; the
    // conic itself is not changed.
    void GetCoefficientsLeadingPositive(SCReal& a_, SCReal& b_, SCReal& c_, SCReal& d_, SCReal& e_,
                                        SCReal& f_) const;
    quadratic_form GetQuadraticForm() const;
    // The frame mapping the canonical curve of the type onto the conic
    // (types 3 and 4 as type 0); a zero first axis turns by (1, 0).
    transform GetFrameTransform() const;
    // first_axis_end - center, second_axis_end - center.
    void GetAxisVectors(s_vector& first, s_vector& second) const;

    // ---- Derived values ----------------------------------------------------

    // r1, r2; for a hyperbola r2 is negated.
    void GetSemiAxes(SCReal& r1, SCReal& r2) const;
    // Hyperbola: r1; otherwise the larger of r1 and r2 (ties give r1).
    SCReal GetSemiMajorAxis() const;
    // Hyperbola: -r2; otherwise the smaller of r1 and r2 (ties give r2).
    SCReal GetSemiMinorAxis() const;
    // Type 0: pi r1 r2; every other type 0.
    SCReal GetArea() const;
    // Type 0: the length round the ellipse (the complete elliptic integral
    // by the arithmetic-geometric mean, to double precision); the unbounded
    // types 1 to 3 plus infinity; type 4 indeterminate.
    SCReal GetPerimeter() const;
    // 1/r1^2 +- 1/r2^2 (minus for a hyperbola); a semi-axis at most 1e-8
    // times the larger one enters as itself instead of its reciprocal square.
    SCReal GetAxisCoefficientSum() const;
    // Parabola: vertex and focus. Ellipse and hyperbola: the foci on the
    // major (transverse) axis, the one behind the centre first. Types 3, 4:
    // the centre twice.
    void GetFoci(s_point& out1, s_point& out2) const;
    // Parabola: the line through p parallel to the axis; otherwise the line
    // through p and the centre (normal (1, 0) when they coincide).
    s_line DiameterThroughPoint(const s_point& p) const;

    // ---- Whole-conic operations ---------------------------------------------

    // Recomputes the coefficients from the geometry.
    void UpdateCoefficients();
    // Only for a conic built from coefficients: toggles flipped and derives
    // the geometry again (type 4 when the analysis fails).
    void FlipOrientation();
    // Maps the equation by t and derives the geometry from it (type 4 when
    // the analysis fails); returns whether the analysis succeeded.
    bool TransformInPlace(const transform& t);
    // Moves the three points by v; lines and coefficients stay.
    void Translate(s_vector v);
    // Multiplies the six coefficients by k; the geometry stays.
    void ScaleCoefficients(SCReal k);
    // k with this ~ k * other over the equations: the geometric mean of the
    // magnitudes of the coefficient ratios (pairs where either is at most
    // 1e-8 times the largest coefficient of its own equation skipped),
    // negative when a quadratic coefficient ratio is; 1 when no pair
    // qualifies.
    SCReal GetScaleRelativeTo(const s_ellipse& other) const;
    // All nine entries of the two forms within tol; proportional equations
    // compare unequal.
    bool EqualsWithin(const s_ellipse& other, SCReal tol) const;

    // ---- Analysis of the coefficients (ConicAnalysis.cpp) -----------------

    // Classifies the equation and fills type, centre, axis points and, for a
    // line pair, line1 and line2; reads flipped, never writes the
    // coefficients. False when the analysis failed: the fields written so
    // far (type, centre) stay, and the caller sets type 4.
    bool AnalyzeCoefficients(const SCReal& a_, const SCReal& b_, const SCReal& c_, const SCReal& d_,
                             const SCReal& e_, const SCReal& f_);
    // Fills vertex (center) and focus (first_axis_end) of a parabola; false
    // for an equation without an x^2 term after turning its axis upright or
    // without a linear term along the axis (parallel lines or none).
    bool AnalyzeParabola(const SCReal& a_, const SCReal& b_, const SCReal& c_, const SCReal& d_,
                         const SCReal& e_, const SCReal& f_);

    // ---- Queries (ConicQueries.cpp) -----------------------------------------

    // The point of parameter t: the canonical (cos t, sin t), (1/cos t,
    // tan t) or (t/2, t^2/4) mapped by the frame; the centre for types 3
    // and 4. status is set to 0; no parameter is refused.
    s_point PointAt(const SCReal& t, int& status) const;
    // The point of the curve belonging to p: along the ray from the centre
    // for an ellipse, at the same canonical height on p's branch for a
    // hyperbola, straight across along the axis for a parabola. p itself
    // when there is none, and for types 3 and 4.
    s_point ProjectPoint(s_point p) const;
};

// The image of the conic under t: coefficients given, geometry derived.
s_ellipse TransformConic(const transform& t, const s_ellipse& conic);
// The circle as a conic of type 0 built from its coefficients.
s_ellipse CircleToConic(const s_circle& circle);

#pragma once
// The engine's symbolic context: what the symbolic values, figure objects
// and construction steps reach the variable manager and the symbolic
// solving routines through. The manager is lent (it lives as long as the
// engine) and may be null.
#include "engine/symgeom/SolvingContext.h"
#include <array>

#include "engine/symgeom/SymCircle.h"
#include "engine/symgeom/SymEllipse.h"
#include "engine/symgeom/SymLine.h"
#include "numeric/s_ellipse.h"
#include "numeric/s_line.h"
#include "numeric/transform.h"
#include "numeric/s_vector.h"

class FigureVariableManager;

class SymbolicContext : public SolvingContext {
public:
    explicit SymbolicContext(FigureVariableManager* manager);

    SymbolicVariableManager* GetVariableManager() override;
    FigureVariableManager* GetManager() const { return manager_; }
    // While suspended the context lends no manager, so the steps place
    // their objects numerically and skip their exact part (a drag's trial
    // pass, whose exact results the pass after it replaces).
    void SuspendExactPass(bool suspended) { manager_ = suspended ? nullptr : kept_; }
    bool IsExactPassSuspended() const { return manager_ == nullptr && kept_ != nullptr; }

    // The meeting point by Cramer's rule (parallel lines divide by zero and
    // give non-finite values).
    SymPoint IntersectLines(const SymLine& first, const SymLine& second) override;
    // FootOfPerpendicular.
    SymPoint ProjectPointOnLine(const SymPoint& point, const SymLine& line) override;

    // ---- lines from distances, angles and directions ----
    // Unit normal n with n.pa + c = sa and n.pb + c = sb; branch 1 keeps the
    // normal's part across pb - pa to its left. flag is set to 0.
    SymLine LineFromTwoSignedDistances(const SymPoint& pa, const SymScalar& sa, const SymPoint& pb,
                                       const SymScalar& sb, int branch, int& flag);
    // Through p1 and p2, the normal to the left of p2 - p1 (branch > 0) or
    // of p1 - p2. A usable direction angle t gives a unit polar direction; a
    // known distance d divides the normal into a unit one.
    SymLine LineThroughTwoPoints(const SymPoint& p1, const SymPoint& p2, int branch, const SymScalar& d,
                                 bool dKnown, const SymScalar& t, bool tUsable);
    // Through p with a fresh normal angle started at current's; d unused.
    SymLine LineThroughPointFreeAngle(const SymPoint& p, const SymScalar& d, const s_line& current);
    // A fresh normal angle, and value d at p.
    SymLine LineAtDistanceFreeAngle(const SymPoint& p, const SymScalar& d, const s_line& current);
    // l's normal turned by a, with a fresh offset started where the numeric
    // offset c0 of the unit normal puts it.
    SymLine LineAtAngleFreeOffset(const SymLine& l, const SymScalar& a, SCReal c0);
    // l's normal turned by a, value d at p.
    SymLine LineAtAngleAndDistance(const SymLine& l, const SymScalar& a, const SymPoint& p, const SymScalar& d);
    // The normal perpendicular to v, with a fresh offset started at c0 . |n|.
    SymLine LineWithDirectionFreeOffset(const SymVector& v, SCReal c0);
    // The unit normal perpendicular to v, value d at p.
    SymLine LineWithDirectionAndDistance(const SymVector& v, const SymPoint& p, const SymScalar& d);

    // ---- points and lines ----
    // Through p with normal Perpendicular(q - p); the line argument is unused.
    SymLine SymLineThroughPoints(const SymPoint& p, const SymPoint& q, const SymLine& unused);
    SymPoint FootOfPerpendicular(const SymPoint& p, const SymLine& line);
    // p - (d / |n|) n.
    SymPoint PointShiftedAlongNormal(const SymPoint& p, const SymLine& line, const SymScalar& d);
    // Normal p2 - p1 through the midpoint.
    SymLine PerpendicularBisectorLine(const SymPoint& p1, const SymPoint& p2);
    // Two polar vectors: the unit vector at their mean angle (turned by pi
    // when their angles lie more than pi apart); else the sum of both
    // normalised.
    SymVector BisectorDirection(const SymVector& g1, const SymVector& g2);
    // The bisector of the two lines (a normal reversed when its side is -1),
    // through v when known, else through their meeting point.
    SymLine AngleBisectorLine(const SymLine& l1, int s1, const SymLine& l2, int s2, const SymPoint& v, bool vKnown);
    // Twice the area of the triangle, not negative at the cached values.
    SymScalar TwiceTriangleArea(const SymPoint& p, const SymPoint& q, const SymPoint& r);
    // ---- quadratics and elimination ----
    // Roots of a t^2 + b t + c = 0: 1 when a is exactly 0 (t1 = t2 = -c/b,
    // both 0 when b is exactly 0 too), else 2 (t1 with +sqrt). A nearly
    // vanishing a gives the single root -c/b with touch, else roots that
    // fall back to -c/b where a evaluates to 0; with touch a nearly vanishing
    // discriminant gives the double root alone (count 1, t2 unwritten).
    int QuadraticRoots(const SymScalar& a, const SymScalar& b, const SymScalar& c, SymScalar& t1, SymScalar& t2,
                       bool touch);
    // Radii of circles touching three mutually touching circles (by their
    // curvatures): the small one between them, the one enclosing them, and
    // the two candidates inside circle 1 touching circles 2 and 3 (1 when
    // the second candidate is negative at the current values, else 2).
    void TouchingRadiusInner(const SymScalar& r1, const SymScalar& r2, const SymScalar& r3, SymScalar& r);
    void TouchingRadiusOuter(const SymScalar& r1, const SymScalar& r2, const SymScalar& r3, SymScalar& r);
    int TouchingRadiusEnclosed(const SymScalar& r1, const SymScalar& r2, const SymScalar& r3, SymScalar& r4,
                               SymScalar& r5);
    // The line of n - 1 linear equations A x = b in n unknowns (n <= 4)
    // against the quadric (x, 1) Q (x, 1) = 0. Arrays are indexed from 1
    // (A: rows 1..n-1, columns 1..n; Q: 1..n+1) and are left reduced; pivots
    // are chosen by the cached values. Returns the number of roots (1 or 2)
    // with S1, S2 in the caller's order of unknowns, or 0 with status 1
    // (S1, S2 unwritten) when a pivot vanishes.
    using SymRows = std::vector<std::vector<SymScalar>>;
    int LinearQuadricIntersection(int n, SymRows& A, std::vector<SymScalar>& b, SymRows& Q,
                                  std::vector<SymScalar>& S1, std::vector<SymScalar>& S2, std::int32_t& status);
    // Mode 2 (a conic and a line) by LinearQuadricIntersection; other modes
    // answer status 1 and no solution.
    int SolvePolynomialSystem(const std::vector<SymScalar>& input, int mode, std::int32_t& status,
                              std::vector<SymScalar>& solutions) override;

    // ---- points and lines at distances (failure flags are cleared: these
    // never fail; a division by an exact zero gives a non-finite value) ----
    SymPoint LineIntersectionPoint(const SymLine& first, const SymLine& second);
    // The line (n, c - s |n|).
    static SymLine ParallelLineAtDistance(const SymLine& line, const SymScalar& s);
    // Through p, its normal the line's turned by the angle.
    static SymLine LineAtAngleThroughPoint(const SymLine& line, const SymScalar& angle, const SymVector& p);
    SymPoint PointAtDistancesFromLines(const SymLine& l1, const SymScalar& s1, const SymLine& l2,
                                       const SymScalar& s2);
    // A point of the line at distance r from m, f being m's signed distance
    // from the line; the branch sign picks the side along the line.
    SymPoint LineCircleIntersection(const SymVector& m, const SymScalar& r, const SymLine& line, const SymScalar& f,
                                    int branch, int& failed);
    SymPoint LineOffsetCircleIntersection(const SymVector& m, const SymScalar& r, const SymLine& line,
                                          const SymScalar& s, const SymScalar& f, int branch, int& failed);
    // The point of the larger circle towards the smaller one's centre.
    static SymPoint TouchingPointOfCircles(const SymCircle& first, const SymCircle& second);
    // A point at distance r1 from c1 and r2 from c2 (d between the centres);
    // coinciding circles give the point of the first nearest the numeric
    // position, at a fresh angle.
    SymPoint CircleCircleIntersection(const SymVector& c1, const SymScalar& r1, const SymVector& c2,
                                      const SymScalar& r2, const SymScalar& d, int branch, int& failed,
                                      const s_vector& numeric);
    // m + r (cos t, sin t), t fresh and valued at the numeric position.
    SymPoint PointOnCircleFreeAngle(const SymVector& m, const SymScalar& r, const s_vector& numeric, SymScalar& t);
    // A point of the line placed by a fresh parameter valued at the numeric
    // position.
    SymPoint PointOnLineFreeParameter(const SymLine& line, const s_vector& numeric);
    SymPoint PointAtDistanceFromLineFreeParameter(const SymLine& line, const SymScalar& s, const s_vector& numeric);

    // ---- conics (ContextConics.cpp) ----
    // Coefficients in the order a, b, h, g, f, c of
    //     a x^2 + 2h xy + b y^2 + 2g x + 2f y + c = 0.
    // None of these fails: coinciding foci, collinear points and the like
    // divide by zero and give non-finite cached values.
    using ConicCoefficients = std::array<SymScalar, 6>;
    // Axis form: centre midway, first axis end at distance a towards fb,
    // second axis square a^2 - (d/2)^2 (negative for a hyperbola).
    SymEllipse CentralConicFromFoci(const SymPoint& fa, const SymPoint& fb, const SymScalar& d, SymScalar a,
                                    int kind);
    // The semi-axis from the focal radii of a curve point: (ra + rb) / 2,
    // or |ra - rb| / 2 for a hyperbola (kind not 0).
    SymEllipse CentralConicFromFocalRadii(const SymPoint& fa, const SymPoint& fb, const SymScalar& d,
                                          const SymScalar& ra, const SymScalar& rb, const SymPoint& p, int kind);
    SymEllipse ParabolaFromFocusAndVertex(const SymPoint& focus, const SymPoint& vertex);
    // The product of the two line equations (no intermediates).
    static ConicCoefficients LinePairConic(const SymLine& l1, const SymLine& l2);
    // The member of the pencil of l1 l3 and l2 l4 through q.
    SymEllipse ConicFromLinePairsThroughPoint(const SymLine& l1, const SymLine& l2, const SymLine& l3,
                                              const SymLine& l4, const SymPoint& q);
    SymEllipse ConicThroughFivePoints(const SymPoint& p1, const SymPoint& p2, const SymPoint& p3, const SymPoint& p4,
                                      const SymPoint& p5);
    // The pencil member l1 l3 + t l2 l4 with t a fresh curve parameter
    // started where the pencil best fits the numeric conic n.
    SymEllipse ConicFromLinePairsFreeParameter(const SymLine& l1, const SymLine& l2, const SymLine& l3,
                                               const SymLine& l4, const quadratic_form& n);
    SymEllipse ConicThroughFourPoints(const SymPoint& p1, const SymPoint& p2, const SymPoint& p3, const SymPoint& p4,
                                      const quadratic_form& n);
    // With centre z: through the points and their mirrors in z.
    SymEllipse CentralConicThroughThreePoints(const SymPoint& z, const SymPoint& p1, const SymPoint& p2,
                                              const SymPoint& p3);
    SymEllipse CentralConicThroughTwoPoints(const SymPoint& z, const SymPoint& p1, const SymPoint& p2,
                                            const s_ellipse& numeric);

    // ---- tangents and chords of conics (ContextConics.cpp) ----
    // b nx^2 - 2h nx ny + a ny^2 (no cross term when h is the number zero).
    static SymScalar ConicAdjugateForm(const SymEllipse& k, const SymScalar& nx, const SymScalar& ny);
    // The tangent nx x + ny y + t = 0 on the side the sign picks, with r the
    // adjugate form at the normal and s the negated determinant. flag is set
    // when there is no real tangent (the line is then still built).
    SymLine ConicTangentWithNormal(const SymEllipse& k, const SymScalar& nx, const SymScalar& ny, const SymScalar& r,
                                   const SymScalar& s, int side, int& flag);
    // The polar line of p; for p on the conic its tangent at p.
    SymLine ConicPolarLine(const SymEllipse& k, const SymPoint& p);
    // The midpoint of the chord the line cuts, r its adjugate form.
    SymPoint ChordMidpoint(const SymEllipse& k, const SymLine& line, const SymScalar& r);
    // sqrt(D) / r for the half chord; flag set (result 0) when D < 0.
    SymScalar LineConicHalfChord(const SymEllipse& k, const SymLine& line, const SymScalar& r, int& flag);
    // The two points of the line on the conic, midpoint plus and minus the
    // half chord along the line; flag set (points untouched) when it misses.
    void LineConicIntersection(const SymEllipse& k, const SymLine& line, SymPoint& t1, SymPoint& t2, int& flag);

private:
    // Through the manager when there is one, else the expression itself or
    // a constant at the start value.
    SymScalar IntermediateDistance(const SymScalar& expression);
    SymScalar IntermediatePhi(const SymScalar& expression);
    SymScalar NewAngle(SCReal start);
    SymScalar NewDistance(SCReal start);

    FigureVariableManager* manager_;
    FigureVariableManager* kept_ = manager_;
};

#pragma once
// The engine's symbolic context: what the symbolic values, figure objects
// and construction steps reach the variable manager and the symbolic
// solving routines through. The manager is lent (it lives as long as the
// engine) and may be null.
#include "engine/symgeom/SolvingContext.h"
#include "engine/symgeom/SymCircle.h"
#include "engine/symgeom/SymLine.h"
#include "numeric/s_vector.h"

class FigureVariableManager;

class SymbolicContext : public SolvingContext {
public:
    explicit SymbolicContext(FigureVariableManager* manager);

    SymbolicVariableManager* GetVariableManager() override;
    FigureVariableManager* GetManager() const { return manager_; }

    // The line and point routines are not available yet: an indeterminate
    // point, never a wrong one.
    SymPoint IntersectLines(const SymLine& first, const SymLine& second) override;
    SymPoint ProjectPointOnLine(const SymPoint& point, const SymLine& line) override;
    // No system is solved yet: status 1, no solution.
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

private:
    FigureVariableManager* manager_;
};

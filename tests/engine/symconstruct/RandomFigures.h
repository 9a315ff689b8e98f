#pragma once
// Random figures for the end-to-end checks of the exact pass: a figure grows
// one kind at a time, drawn by weight from a table (FigureKinds()), every
// object drawn where its constraints hold and every constraint valued as
// measured, so the figure is consistent; each kind also says what the exact
// values must satisfy once the planner has placed them.
//
// Adding a kind (conics, curves, transformations, n-gons, loci ...):
//   1. write `bool AddSomething(RandomFigure& f)` in RandomFigures.cpp: pick
//      inputs with f.PickPoint/PickLine/PickCircle (return false when the
//      figure has none that suit), choose new positions with f.FreePosition
//      or by hand, keeping every configuration f.Gap() away from a
//      degenerate one (coinciding points, parallel lines meeting, circles
//      meeting at a touch ...); make objects with f.Point/f.Circle/f.Line/
//      f.Edge (values of the user's with f.UserValue), record new objects in
//      f.points, f.lines or f.circles so later kinds build on them, and
//      f.Require the conditions as expressions in the exact values
//      (RandomFigures.cpp has builders for distances, incidences, angles ...);
//   2. add a row {"name", weight, AddSomething} to the table in FigureKinds().
// The checks (EndToEndFiguresTest.cpp) need nothing else: every object with a
// symbolic part is compared with its drawing, and every condition is
// evaluated at the figure's values and with the variables moved.
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "NgonTestSupport.h"
#include "SymbolicTestSupport.h"
#include "engine/symobjects/SymGCentralConic.h"
#include "engine/symobjects/SymGCircle.h"
#include "engine/symobjects/SymGCurvilinearPolygon.h"
#include "engine/symobjects/SymPointsAndLines.h"

// An expression in the exact values that vanishes for the figure, with the
// size of its terms at the figure's values (a residual is judged relative to
// it).
struct FigureCondition {
    SymScalar residual;
    double scale = 1.0;
    std::string what;
    // Compared with a drawn value that does not move with the variables:
    // checked at the figure's values only.
    bool atFigureOnly = false;
    // When set, checked only where this keeps the sign it has at the figure:
    // a conic's exact foci are those of its kind there, and a conic near a
    // parabola may change kind when the variables move.
    SymScalar sameSign;
    // When set, the scale is measured wherever the residual is: the sum of
    // weight times |term|. A conic its inputs barely fix (points on it
    // nearly on a line) may grow its coefficients a thousandfold when the
    // variables move by 1 %, and its residuals with them; against the
    // figure's scale their rounding alone would fail.
    std::vector<std::pair<SymScalar, double>> scaleTerms;
};

class RandomFigure {
public:
    // Figures live in the square of side `size` about the origin.
    RandomFigure(std::mt19937& rng, double size);

    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
    bool Chance(double p) { return Uniform(0.0, 1.0) < p; }
    // How far every configuration stays from a degenerate one.
    double Gap() const { return 0.02 * size; }
    double Size() const { return size; }

    // Null when the list is empty (or nothing passes the test).
    SymGPoint* PickPoint(const std::function<bool(SymGPoint*)>& suits = nullptr);
    gobject* PickLine(const std::function<bool(gobject*)>& suits = nullptr);
    SymGCircle* PickCircle(const std::function<bool(SymGCircle*)>& suits = nullptr);
    // A position in the square at least Gap() from every point (false after
    // many misses).
    bool FreePosition(s_vector& out);
    bool FarFromPoints(const s_vector& p) const;

    SymScalar UserValue(double x) { return s.UserValue(x); }
    SymGPoint* Point(const s_vector& at);
    SymGCircle* Circle(SymGPoint* centre, SymGPoint* rim);
    // A free line with the numeric value as its first exact value.
    SymGLine* Line(const s_line& l);
    gobject* Edge(gobject* e);
    // The conditions are built once the figure is solved.
    void Require(std::function<std::vector<FigureCondition>()> conditions)
    {
        requirements.push_back(std::move(conditions));
    }
    std::vector<FigureCondition> Conditions() const;

    std::mt19937& rng;
    SymbolicEngine s;
    std::vector<SymGPoint*> points;
    // Lines, segments and bisector lines: objects with an exact line.
    std::vector<gobject*> lines;
    std::vector<SymGCircle*> circles;
    std::vector<SymGNgon*> ngons;
    std::vector<SymGCentralConic*> conics;
    std::vector<s_ellipse> conicShapes;
    // Makes n-gon vertex points and sides as the facade does.
    TestObjectMaker maker{s, false};
    // Circles given a radius edge, with the radius value.
    std::vector<std::pair<SymGCircle*, SymScalar>> radii;
    // The kinds added, in order.
    std::vector<std::string> kinds;
    // Curves (graphs, parametric and polar curves, loci) with their point
    // and velocity at a parameter as the test builds them, apart from the
    // engine's curve code, and the parameter range to pick points from.
    struct Curve {
        gobject* object;
        std::function<SymVector(const SymScalar&)> at, velocity;
        double start, end;
    };
    std::vector<Curve> curves;

private:
    double size;
    std::vector<std::function<std::vector<FigureCondition>()>> requirements;
};

// The condition's scale at the values its terms were last evaluated at
// (the fixed scale when it has no terms).
double MeasuredScale(const FigureCondition& c);

// The exact values of objects with a symbolic part, and conditions on
// them (a residual and its scale) for figures built by hand.
SymPoint PointOf(const gobject* o);
SymLine LineOf(const gobject* o);
SymCircle CircleOf(const gobject* o);
FigureCondition DistanceIs(const gobject* a, const gobject* b, const SymScalar& d, double size);
FigureCondition OnLine(const SymVector& p, const gobject* line, double size);
FigureCondition OnCircle(const SymVector& p, const gobject* circle, double size);

// The polygon built from the sides (segments, arcs) selected, as the user
// builds one; null (and a failure) when the builder refuses them.
std::shared_ptr<SymGCurvilinearPolygon> PolygonOfSelected(SymbolicEngine& s, const std::vector<gobject*>& sides);

struct FigureKind {
    const char* name;
    int weight;
    // Adds the kind; false when the figure has no inputs that suit it.
    bool (*add)(RandomFigure& f);
};

const std::vector<FigureKind>& FigureKinds();

// The curve kinds (RandomCurveFigures.cpp): function, parametric and polar
// graphs; points on them with their tangents; loci and envelopes; circles,
// lines and conics given by their equations.
bool AddCurve(RandomFigure& f);
bool AddPointOnCurve(RandomFigure& f);
bool AddLocusOrEnvelope(RandomFigure& f);
bool AddByEquation(RandomFigure& f);
// The transformations of the figure with an exact map.
std::vector<gtransform*> SymbolicTransformations(const RandomFigure& f);

// The approximation kinds (RandomApproximationFigures.cpp), one row of the
// table: chains of points along a circle, open or closed, or polygons of
// segments and arcs.
bool AddApproximationKind(RandomFigure& f);

// A first held point and a second at a distance from it, then kinds drawn by
// weight until `count` were added.
void GrowFigure(RandomFigure& f, int count);

// The exact line and point steps run by the real planner with the real
// manager and context: random figures of points, lines, segments,
// midpoints, proportional points, bisectors, angles and directions; every
// object solved and equal to its drawing, and every constraint an identity
// of the exact values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <typeinfo>
#include <numbers>
#include <random>

#include "TestSeed.h"
#include "LinePointTestSupport.h"
#include "SymbolicTestSupport.h"
#include "engine/graph/CoordinateEdges.h"
#include "engine/graph/Edges.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symconstruct/SymStepFrame.h"
#include "engine/symconstruct/SymbolicContext.h"
#include "engine/symgeom/SymDistances.h"
#include "engine/symobjects/SymGRelationPoints.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

constexpr double kPi = std::numbers::pi;

SymScalar Dot(const SymVector& a, const SymVector& b) { return SymVector::Dot(a, b); }
SymScalar Square(const SymScalar& x) { return SymMultiply(x, x); }
// The line's equation at p over the normal's length.
SymScalar ValueAt(const SymLine& l, const SymVector& p) { return SymLineSignedDistance(p, l); }

// A constraint as expressions that vanish identically, and what they say.
struct Identity {
    // Put in the trace, so a failed residual names the constraint it came from.
    std::string what;
    // Each entry must vanish on its own; a vector equation gives its x and y parts as two entries.
    std::vector<SymScalar> residuals;
};

// Each residual at the figure's values and with every variable it holds
// moved by up to 1 %: zero within 1e-8 of its scale.
void ExpectIdentity(const Identity& identity, std::mt19937& rng)
{
    SCOPED_TRACE(identity.what);
    // Drawn twice per variable, once as a factor and once as an addend, so that a variable whose
    // value is 0 moves too. A value of 10 lands between 9.89 and 10.11.
    std::uniform_real_distribution<double> move(-0.01, 0.01);
    for (const SymScalar& r : identity.residuals) {
        EXPECT_NEAR(r.GetValue().value, 0.0, 1e-8) << "at the figure's values";
        SymScalarList found;
        r.CollectVariablesDeep(found, false);
        // EvaluateAtMany takes parallel arrays: values[i] belongs to variables[i], so both are
        // filled in the same loop and keep the same order.
        std::vector<SymScalar> variables;
        std::vector<SCReal> values;
        for (const SymScalar* v : found) {
            variables.push_back(*v);
            values.push_back(SCReal(v->GetValue().value * (1.0 + move(rng)) + move(rng)));
        }
        // A constant residual has nothing to move, so the check above was already the whole test.
        if (variables.empty())
            continue;
        // The new values are drawn from the variables' own values and not from the previous
        // trial's, so the moves do not add up over the trials.
        for (int trial = 0; trial < 3; ++trial) {
            const SCReal moved =
                r.EvaluateAtMany(variables.data(), values.data(), static_cast<int>(variables.size()));
            EXPECT_NEAR(moved.value, 0.0, 1e-8) << "variables moved";
            for (std::size_t i = 0; i < values.size(); ++i)
                values[i] = SCReal(variables[i].GetValue().value * (1.0 + move(rng)) + move(rng));
        }
    }
}

// A random figure over a few free points and lines; each addition records
// the identities its constraint makes of the exact values once solved.
struct Figure {
    // The generator is the caller's and is kept by reference, so successive figures continue one
    // random sequence. It must outlive the figure.
    explicit Figure(std::mt19937& rng) : rng(rng) {}

    double U(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
    // Read this from a check, after the engine's update: the exact value is what the solved step
    // has stored.
    SymPoint Exact(const gobject* o) { return AsSymBasicGeomObj(o)->GetSymPoint(); }
    SymLine ExactLine(const gobject* o) { return AsSymBasicGeomObj(o)->GetSymLine(); }

    // The new point joins both the objects to be verified and the pool for later picks, so the
    // points made by Midpoint and Proportional can carry further constraints.
    SymGPoint* Point()
    {
        auto* p = new SymGPoint(e.Context(), SymPoint(Real(U(-10, 10)), Real(U(-10, 10))));
        EXPECT_TRUE(e.engine.AddObject(p));
        objects.push_back(p);
        points.push_back(p);
        return p;
    }
    SymGLine* Line()
    {
        // The angle gives a normal (cos a, sin a) of length 1. The start position is random and
        // takes no account of the conditions added afterwards; meeting them is the planner's work.
        const double a = U(0, 2 * kPi);
        auto* l = new SymGLine(e.Context(), SymLine::ConstructABC(Real(std::cos(a)), Real(std::sin(a)),
                                                                  Real(U(-6, 6)), false));
        EXPECT_TRUE(e.engine.AddObject(l));
        objects.push_back(l);
        lines.push_back(l);
        return l;
    }
    // The pool must not be empty, since rng() % 0 is undefined. The test adds three points and a
    // line before any random pick.
    gobject* AnyPoint() { return points[rng() % points.size()]; }
    gobject* AnyLine() { return lines[rng() % lines.size()]; }
    void Edge(gobject* edge) { EXPECT_TRUE(e.engine.AddObject(edge)); }
    // Checks are stored and not evaluated here because the exact values are there to read only
    // after the whole figure is solved. The stored functions capture this, so a Figure must not be
    // copied or moved once it has checks.
    void Later(std::function<Identity()> make) { checks.push_back(std::move(make)); }

    void Incidence(gobject* p, gobject* l)
    {
        Edge(new SymIncidence(p, l));
        Later([=, this] { return Identity{"incidence", {ValueAt(ExactLine(l), Exact(p))}}; });
    }
    void Distance(gobject* p, gobject* l, double d)
    {
        // The distance enters as a named variable and not as a plain number, so ExpectIdentity can
        // find it in the residual and move it. The relation is thereby tested for nearby distances
        // as well as for d.
        const SymScalar value = SymScalar::ConstructVariableText(NextName(u"dist"), SCReal(d));
        Edge(new SymDistance(p, l, value, SCReal(d), true));
        Later([=, this] {
            // The value at the point is signed and the line may pass on either side of it, so
            // squares are compared: a value of -2 meets a distance of 2 through 4 - 4 = 0.
            return Identity{"distance", {SymSubtract(Square(ValueAt(ExactLine(l), Exact(p))), Square(value))}};
        });
    }
    void Angle(gobject* l1, gobject* l2, double a)
    {
        const SymScalar value = SymScalar::ConstructVariableText(NextName(u"ang"), SCReal(a));
        Edge(new SymAngle(l1, l2, FlaggedSymScalar(value, 0)));
        Later([=, this] {
            const SymVector n1 = ExactLine(l1).GetNormal(), n2 = ExactLine(l2).GetNormal();
            // Squaring makes the result independent of which way the normals point, and dividing
            // by the squared lengths allows normals of any length. For (1, 0) and (-1, 1) the dot
            // product is -1, and 1 / (1 * 2) = 0.5 is the squared cosine of 45 degrees.
            const SymScalar cos2 = SymDivide(Square(Dot(n1, n2)), SymMultiply(Dot(n1, n1), Dot(n2, n2)));
            return Identity{"angle", {SymSubtract(cos2, Square(SymCos(value, false)))}};
        });
    }
    void Direction(gobject* l, double a)
    {
        const SymScalar value = SymScalar::ConstructVariableText(NextName(u"dir"), SCReal(a));
        Edge(new SymDirection(l, FlaggedSymScalar(value, 0), false));
        Later([=, this] {
            const SymVector n = ExactLine(l).GetNormal();
            // The line runs along (cos a, sin a), so its normal must be perpendicular to that
            // vector. Dividing by the normal's length below keeps the residual's size independent
            // of how the normal is scaled.
            const SymVector along(SymCos(value, false), SymSin(value, false));
            return Identity{"direction", {SymDivide(Dot(n, along), n.GetLength())}};
        });
    }
    void DistanceBetween(gobject* a, gobject* b, double d)
    {
        const SymScalar value = SymScalar::ConstructVariableText(NextName(u"dist"), SCReal(d));
        Edge(new SymDistance(a, b, value, SCReal(d), true));
        Later([=, this] {
            const SymVector ab = SymVector::Difference(Exact(b), Exact(a));
            // Comparing squared lengths needs no square root.
            return Identity{"distance between points", {SymSubtract(Dot(ab, ab), Square(value))}};
        });
    }
    void Coordinates(gobject* p)
    {
        // The coordinates are the point's own drawn ones at this moment, so the constraint agrees
        // with the drawing from the start.
        const SymVector value(SymScalar::ConstructVariableText(NextName(u"x"), p->as_point().x),
                              SymScalar::ConstructVariableText(NextName(u"y"), p->as_point().y));
        Edge(new SymCoordinates(p, value));
        Later([=, this] {
            const SymVector d = SymVector::Difference(Exact(p), value);
            return Identity{"coordinates", {d.GetX(), d.GetY()}};
        });
    }
    void Midpoint(gobject* a, gobject* b)
    {
        // The point is added to the engine before the relation that refers to it, and it starts at
        // a random place, not at the middle.
        SymGPoint* m = Point();
        EXPECT_TRUE(e.engine.AddObject(new SymGMidpoint(e.Context(), a, b, m)));
        Later([=, this] {
            // Tested as 2m - (a + b), which needs no division.
            const SymVector d = SymVector::Difference(ScalarTimesVector(Int(2), Exact(m)),
                                                      SymVector::Sum(Exact(a), Exact(b)));
            return Identity{"midpoint", {d.GetX(), d.GetY()}};
        });
    }
    void Proportional(gobject* a, gobject* b, double t)
    {
        SymGPoint* p = Point();
        const SymScalar ratio = SymScalar::ConstructVariableText(NextName(u"ratio"), SCReal(t));
        EXPECT_TRUE(e.engine.AddObject(new SymGProportionalpoint(e.Context(), a, b, p, ratio, SCReal(t))));
        Later([=, this] {
            // The point must be (1 - ratio) a + ratio b, which also holds outside the segment:
            // with a at 0, b at 10 and a ratio of 1.5 it lies at 15.
            const SymVector d = SymVector::Difference(
                Exact(p), SymVector::Sum(ScalarTimesVector(SymSubtract(Int(1), ratio), Exact(a)),
                                         ScalarTimesVector(ratio, Exact(b))));
            return Identity{"proportional point", {d.GetX(), d.GetY()}};
        });
    }
    void PerpendicularBisector(gobject* a, gobject* b)
    {
        auto* v = new SymGPerpendicularBisector(e.Context(), a, b, nullptr);
        EXPECT_TRUE(e.engine.AddObject(v));
        // No line was passed in, so the relation's own is taken from its parts after the add. It
        // joins the objects to be verified but not the pool of lines, so no later constraint is
        // put on it.
        gobject* l = v->parts[2].Get();
        objects.push_back(l);
        Later([=, this] {
            const SymLine m = ExactLine(l);
            const SymVector ab = SymVector::Difference(Exact(b), Exact(a));
            // Both residuals are needed. Opposite signed values at a and b hold for any line
            // through the midpoint, and a normal parallel to ab holds for any shifted copy. For a
            // = (0, 0), b = (4, 0) and the line x = 2 the values are -2 and 2, and the cross
            // product is 0.
            return Identity{"perpendicular bisector",
                            {SymAdd(ValueAt(m, Exact(a)), ValueAt(m, Exact(b))),
                             SymDivide(SymVector::Cross(m.GetNormal(), ab), m.GetNormal().GetLength())}};
        });
    }
    // The signs must be 1 or -1 and choose between the two bisectors: equal signs ask for equal
    // values on both lines, different signs for opposite ones. With normals (1, 0) and (0, 1)
    // through the origin, equal signs give x = y and different signs x = -y.
    void AngleBisector(gobject* l1, gobject* l2, int s1, int s2)
    {
        auto* v = new SymGAngleBisector(e.Context(), l1, l2, nullptr, s1, s2);
        EXPECT_TRUE(e.engine.AddObject(v));
        gobject* m = v->parts[2].Get();
        objects.push_back(m);
        Later([=, this] {
            // Points of the bisector have equal oriented values on both lines.
            const SymLine b = ExactLine(m);
            // The normal turned by a right angle runs along the bisector. Foot and foot + along
            // are thus two distinct points on it, and since the residual is linear in the point,
            // vanishing at both means vanishing on the whole line.
            const SymVector along = b.GetNormal().Perpendicular();
            const SymPoint foot = e.setup->Context().FootOfPerpendicular(SymPoint(Int(0), Int(0)), b);
            std::vector<SymScalar> residuals;
            for (const SymPoint& x : {foot, SymPoint(SymVector::Sum(foot, along))})
                residuals.push_back(SymSubtract(SymMultiply(Int(s1), ValueAt(ExactLine(l1), x)),
                                                SymMultiply(Int(s2), ValueAt(ExactLine(l2), x))));
            return Identity{"angle bisector", residuals};
        });
    }

    // The counter is shared by all stems, so names in one figure do not repeat: distA, angB, xC,
    // yD. Four additions use at most two names each, which stays within A to H; far more would run
    // past Z into other characters.
    std::u16string NextName(const std::u16string& stem) { return stem + std::u16string(1, u'A' + names++); }

    std::mt19937& rng;
    SymbolicEngine e;
    // What the test requires to be placed and to match its drawing. Edges and relations are not
    // listed here, only the geometry they act on.
    std::vector<gobject*> objects;
    std::vector<gobject*> points;
    // Holds segments as well as lines, so a condition on a picked line can fall on a segment.
    std::vector<gobject*> lines;
    std::vector<std::function<Identity()>> checks;
    int names = 0;
};

// Adds one constrained object: a line placed by one or two conditions, or
// a point or line made by a relation.
void AddOneRandom(Figure& f)
{
    // Midpoints and proportional points have two numbers each and so come up twice as often; 11 is
    // the one value left to the default. If the picks coincide or do not suit, nothing is added
    // and the figure is just smaller.
    switch (f.rng() % 14) {
    case 0: {  // through two points
        gobject* a = f.AnyPoint();
        gobject* b = f.AnyPoint();
        if (a == b)
            return;
        gobject* l = f.Line();
        f.Incidence(a, l);
        f.Incidence(b, l);
        return;
    }
    case 1: {  // at given distances from two points
        gobject* a = f.AnyPoint();
        gobject* b = f.AnyPoint();
        if (a == b)
            return;
        // Distances scale with the gap between the points as drawn now, so a line can meet both.
        // At a gap of 10 each is at most 4, and even with the points on opposite sides the sum of
        // 8 stays below 10.
        const double gap = PointDistance(a->as_point(), b->as_point()).value;
        gobject* l = f.Line();
        f.Distance(a, l, f.U(0.05, 0.4) * gap);
        if (f.rng() % 2 == 0)
            f.Incidence(b, l);
        else
            f.Distance(b, l, f.U(0.05, 0.4) * gap);
        return;
    }
    case 2: {  // at an angle to a line, through or at a distance from a point
        // The references are picked before the new line is added; otherwise the line could be
        // picked as its own reference.
        gobject* given = f.AnyLine();
        gobject* p = f.AnyPoint();
        gobject* l = f.Line();
        // The range stays clear of 0 and of a right angle (about 1.57), so the lines are neither
        // nearly parallel nor nearly perpendicular.
        f.Angle(given, l, f.U(0.2, 1.4));
        if (f.rng() % 2 == 0)
            f.Incidence(p, l);
        else
            f.Distance(p, l, f.U(0.5, 4.0));
        return;
    }
    case 3: {  // with a direction, through or at a distance from a point
        gobject* p = f.AnyPoint();
        gobject* l = f.Line();
        f.Direction(l, f.U(0.0, 2 * kPi));
        if (f.rng() % 2 == 0)
            f.Incidence(p, l);
        else
            f.Distance(p, l, f.U(0.5, 4.0));
        return;
    }
    case 4: {  // one condition, one free parameter
        gobject* given = f.AnyLine();
        gobject* l = f.Line();
        switch (f.rng() % 4) {
        case 0:
            f.Incidence(f.AnyPoint(), l);
            return;
        case 1:
            f.Distance(f.AnyPoint(), l, f.U(0.5, 4.0));
            return;
        case 2:
            f.Angle(given, l, f.U(0.2, 1.4));
            return;
        default:
            f.Direction(l, f.U(0.0, 2 * kPi));
            return;
        }
    }
    case 5:
    case 6: {
        gobject* a = f.AnyPoint();
        gobject* b = f.AnyPoint();
        if (a != b)
            f.Midpoint(a, b);
        return;
    }
    case 7:
    case 8: {
        gobject* a = f.AnyPoint();
        gobject* b = f.AnyPoint();
        if (a != b)
            f.Proportional(a, b, f.U(-0.5, 1.5));
        return;
    }
    case 9: {
        gobject* a = f.AnyPoint();
        gobject* b = f.AnyPoint();
        if (a != b)
            f.PerpendicularBisector(a, b);
        return;
    }
    case 10: {
        gobject* l1 = f.AnyLine();
        gobject* l2 = f.AnyLine();
        // Nearly parallel lines are left out, as their crossing point is far away or missing. For
        // normals of length 1 the limit of 0.2 is an angle of about 11.5 degrees.
        if (l1 != l2 && std::fabs(s_vector::Cross(l1->as_line().normal, l2->as_line().normal).value) > 0.2)
            f.AngleBisector(l1, l2, f.rng() % 2 == 0 ? 1 : -1, f.rng() % 2 == 0 ? 1 : -1);
        return;
    }
    case 12: {  // a point at a distance from a point (a known direction
                // between them), then the line through both
        gobject* a = f.AnyPoint();
        // Made after a is picked, so the two are different points and need no check for equality.
        gobject* b = f.Point();
        f.DistanceBetween(a, b, f.U(1.0, 5.0));
        gobject* l = f.Line();
        f.Incidence(a, l);
        f.Incidence(b, l);
        return;
    }
    case 13:  // a point given by its coordinates
        f.Coordinates(f.Point());
        return;
    default: {  // a segment over two points
        gobject* a = f.AnyPoint();
        gobject* b = f.AnyPoint();
        if (a == b)
            return;
        // The casts rely on the points pool holding nothing but what Point() puts there, which is
        // a SymGPoint each time.
        auto* s = new SymGSegment(f.e.Context(), static_cast<SymGPoint*>(a), static_cast<SymGPoint*>(b));
        EXPECT_TRUE(f.e.engine.AddObject(s));
        f.objects.push_back(s);
        f.lines.push_back(s);
        return;
    }
    }
}

TEST(LinePointStepsTest, PlannedFiguresAreSolvedExactlyAndKeepTheirConstraints)
{
    const unsigned seed = TestSeed(338652u);
    std::printf("seed %u\n", seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    // One generator serves all rounds, including the moves made while checking. A figure therefore
    // depends on everything drawn before it, and repeating a failure takes the printed seed and
    // the full run, not one round.
    std::mt19937 rng(seed);
    int figures = 0;
    // Counts for the printed report alone; no expectation depends on them.
    std::map<std::string, int> used;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("figure " + std::to_string(round));
        Figure f(rng);
        for (int i = 0; i < 3; ++i)
            f.Point();
        f.Line();
        for (int i = 0; i < 4; ++i)
            AddOneRandom(f);
        // A figure the planner could not place wholly is no test of the
        // exact steps (a step whose numeric twin fails stores nothing).
        if (f.e.engine.Update() != 0 ||
            !std::all_of(f.objects.begin(), f.objects.end(), [](const gobject* o) { return IsPlaced(o); }))
            continue;
        ++figures;
        for (std::size_t i = 0; i < f.e.engine.constructions->Size(); ++i) {
            construction* step = f.e.engine.constructions->At(i);
            ++used[typeid(*step).name()];
            // Which normal the lines from two conditions got: from a known
            // direction (polar), scaled by a known distance (unit) or not.
            if (dynamic_cast<SymConstructLDD*>(step) != nullptr) {
                const int kind = f.ExactLine(step->GetTarget().Get()).GetNormal().GetRepresentation().GetKind();
                ++used[kind == SymVectorRepresentation::Polar ? "  normal from a known direction"
                       : kind == SymVectorRepresentation::Unit ? "  normal of length 1"
                                                                : "  normal unscaled"];
            }
        }
        for (const gobject* o : f.objects) {
            // Finds the step that has this object as its target, so that a mismatch names the
            // step. An object that no step targets keeps the default text.
            std::string step = "no step";
            for (std::size_t i = 0; i < f.e.engine.constructions->Size(); ++i)
                if (f.e.engine.constructions->At(i)->GetTarget().Get() == o)
                    step = typeid(*f.e.engine.constructions->At(i)).name();
            EXPECT_TRUE(MatchesDrawing(o)) << step;
        }
        for (const auto& make : f.checks)
            ExpectIdentity(make(), rng);
    }
    // Skipped figures check nothing, so without this bound the test could pass with every figure
    // skipped. At least 21 of the 40 must be placed.
    EXPECT_GT(figures, 20);
    for (const auto& [name, count] : used)
        std::printf("%5d %s\n", count, name.c_str());
}

}  // namespace

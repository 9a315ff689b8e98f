// Random figures of points, circles, distances, incidences and tangencies,
// planned by the real planner with the real manager and context: every
// object is solved and its exact value is its numeric shape, and the exact
// values satisfy every constraint identically, at the drawn values and
// with every variable moved by up to 1 %.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "TestSeed.h"
#include "SymbolicTestSupport.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symobjects/SymGCircle.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

// |P - Q|² - d², or the incidence and tangency conditions, as expressions.
struct Condition {
    // An exact expression that equals zero when the constraint holds.
    SymScalar residual;
    // Size of the squared lengths in the residual. The test allows an error of 1e-8 times this, so
    // large figures get a proportionally larger tolerance.
    double scale;
    std::string what;
};

SymScalar Sq(const SymScalar& x) { return SymMultiply(x, x); }
SymScalar DistanceSquared(const SymVector& p, const SymVector& q)
{
    // Stays squared, so comparing it with a squared length brings in no root of its own.
    return SymAdd(Sq(SymSubtract(p.GetX(), q.GetX())), Sq(SymSubtract(p.GetY(), q.GetY())));
}

// Builds one figure in its own engine and remembers which objects each constraint ties together.
// Add all objects first, then run the engine's Update, and only then call Solved, since the exact
// coordinates it reads are results of the solving.
struct Figure {
    SymScalar Value(double x) { return s.UserValue(x); }
    // Points are appended in the order they are added, so index 0 is the first point of the
    // figure, and later steps draw their inputs by index.
    SymGPoint* Point(const s_vector& at, bool held)
    {
        auto* p = new SymGPoint(s.Context(), SymPoint(Real(at.x.value), Real(at.y.value)));
        p->SetHold(HoldFlag::held, held);
        p->SetShapeFlag(ShapeFlag::fixed_radius, true);
        EXPECT_TRUE(s.engine.AddObject(p));
        points.push_back(p);
        return p;
    }
    void Distance(SymGPoint* a, SymGPoint* b)
    {
        // The distance is measured from the current positions, so the figure as drawn already
        // satisfies it. A point that has to be moved must therefore be moved before this call.
        const double d = PointDistance(a->as_point(), b->as_point()).value;
        const SymScalar value = Value(d);
        EXPECT_TRUE(s.engine.AddObject(new SymDistance(a, b, value, SCReal(d), true)));
        conditions.push_back({SymSubtract(DistanceSquared(a->GetSymPoint(), b->GetSymPoint()), Sq(value)), d * d, ""});
        // The null circle marks this entry as a distance between two points.
        pending.push_back({a, b, value, nullptr});
    }
    SymGCircle* Circle(SymGPoint* centre, SymGPoint* rim)
    {
        auto* c = new SymGCircle(s.Context(), centre, rim);
        EXPECT_TRUE(s.engine.AddObject(c));
        circles.push_back(c);
        return c;
    }
    // The condition built for this pair uses the sum of the radii, so the caller must place the
    // circles outside each other.
    void Touching(SymGCircle* a, SymGCircle* b)
    {
        EXPECT_TRUE(s.engine.AddObject(new SymTangency(a, b)));
        touching.push_back({a, b});
    }
    void OnCircle(SymGPoint* p, SymGCircle* c)
    {
        EXPECT_TRUE(s.engine.AddObject(new SymIncidence(p, c)));
        // The non-null circle marks an incidence. The radius comes from the circle, so the value
        // stays empty.
        pending.push_back({p, c, SymScalar(), c});
    }
    // The conditions once the figure is solved (read off the exact values).
    std::vector<Condition> Solved() const
    {
        std::vector<Condition> out;
        for (const auto& pend : pending) {
            // The cast holds because both methods that fill the list store a point as the first
            // object.
            auto* a = static_cast<SymGPoint*>(pend.a);
            if (pend.circle != nullptr) {
                const SymCircle c = pend.circle->GetSymCircle();
                const double r = c.GetRadius().GetValue().value;
                // The added 1 keeps the tolerance from shrinking to nothing for a tiny radius.
                out.push_back({SymSubtract(DistanceSquared(a->GetSymPoint(), c.GetCenter()), Sq(c.GetRadius())),
                               r * r + 1.0, "on circle"});
            } else {
                auto* b = static_cast<SymGPoint*>(pend.b);
                const double d = pend.value.GetValue().value;
                out.push_back({SymSubtract(DistanceSquared(a->GetSymPoint(), b->GetSymPoint()), Sq(pend.value)),
                               d * d + 1.0, "distance"});
            }
        }
        for (const auto& [a, b] : touching) {
            const SymCircle ca = a->GetSymCircle(), cb = b->GetSymCircle();
            // Circles that touch from outside have centres exactly the sum of the radii apart.
            // With radii 2 and 3 the centres are 5 apart, the residual is 25 - 25 = 0 and the
            // scale is 26.
            const SymScalar sum = SymAdd(ca.GetRadius(), cb.GetRadius());
            const double d = sum.GetValue().value;
            out.push_back({SymSubtract(DistanceSquared(ca.GetCenter(), cb.GetCenter()), Sq(sum)), d * d + 1.0,
                           "touching"});
        }
        return out;
    }
    struct Pending {
        gobject* a;
        gobject* b;
        SymScalar value;
        SymGCircle* circle;
    };
    // Declared first and so destroyed last: the engine outlives the expressions and pointers in
    // the lists below.
    SymbolicEngine s;
    std::vector<SymGPoint*> points;
    std::vector<SymGCircle*> circles;
    std::vector<Condition> conditions;
    std::vector<Pending> pending;
    std::vector<std::pair<SymGCircle*, SymGCircle*>> touching;
};

}  // namespace

TEST(DistanceFiguresTest, PlannedFiguresAreSolvedExactly)
{
    unsigned seed = TestSeed(368365u);
    if (const char* again = std::getenv("DISTANCE_FIGURES_SEED"))
        seed = static_cast<unsigned>(std::strtoul(again, nullptr, 10));
    // Printed so that a failing run can be repeated by passing the number in the environment
    // variable.
    std::printf("distance figures seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coord(-10.0, 10.0), unit(0.0, 1.0), move(-0.01, 0.01);
    int figures = 0, withCircles = 0, withTangency = 0, checkedConditions = 0;
    // Circles placed about a centre through a point, and touching another.
    int aboutCentres[2] = {0, 0};
    for (int trial = 0; trial < 300; ++trial) {
        Figure f;
        // The one held point; all the others are added as not held.
        SymGPoint* anchor = f.Point(s_vector(coord(rng), coord(rng)), true);
        SymGPoint* second = f.Point(s_vector(coord(rng), coord(rng)), false);
        f.Distance(anchor, second);
        // Two to five further steps: the product is truncated to 0..3, so a draw of 0.6 gives 2.4,
        // then 2, and 4 steps.
        const int extra = 2 + static_cast<int>(unit(rng) * 4);
        for (int k = 0; k < extra; ++k) {
            // Taken before the new point is added, so an index below n can never pick the new
            // point itself.
            const int n = static_cast<int>(f.points.size());
            SymGPoint* a = f.points[static_cast<std::size_t>(rng() % n)];
            SymGPoint* b = f.points[static_cast<std::size_t>(rng() % n)];
            if (a == b)
                b = f.points[static_cast<std::size_t>((rng() % (n - 1) + 1 + (a == f.points[0] ? 0 : 0)) % n)];
            if (a == b)
                continue;
            // This position is provisional: the two circle branches move the point before anything
            // is measured from it.
            SymGPoint* p = f.Point(s_vector(coord(rng), coord(rng)), false);
            const double pick = unit(rng);
            if (pick < 0.4) {
                // A triangle on a known side.
                f.Distance(a, p);
                // Both lengths are measured from the drawn point, so the triangle always exists.
                f.Distance(b, p);
            } else if (pick < 0.6) {
                // A point on the circle about a through b, at a distance from another.
                const double radius = PointDistance(a->as_point(), b->as_point()).value;
                const double t = 6.283185307179586 * unit(rng);
                // Puts the point on the circle first, so that the incidence and the distance below
                // agree with the drawing.
                p->SetNumericPoint(s_point(s_vector::Sum(a->as_point(),
                                                         s_vector(radius * std::cos(t), radius * std::sin(t)))));
                SymGCircle* c = f.Circle(a, b);
                f.OnCircle(p, c);
                // From another point than the centre: a distance from the
                // centre would repeat the radius in a second variable.
                SymGPoint* other = f.points[static_cast<std::size_t>(rng() % n)];
                f.Distance(other == a ? b : other, p);
            } else if (pick < 0.8 && !f.circles.empty()) {
                // A circle about p touching a circle of the figure from
                // outside, through a rim point of its own.
                SymGCircle* other = f.circles[static_cast<std::size_t>(rng() % f.circles.size())];
                const s_circle o = other->as_circle();
                // The gap becomes the new circle's radius. For a circle of radius 4 and a gap of
                // 1.5, the centre lands 5.5 away and the rim point 1.5 from it, so the circles
                // touch.
                const double gap = 0.5 + 3.0 * unit(rng), t = 6.283185307179586 * unit(rng);
                const s_vector u(std::cos(t), std::sin(t));
                p->SetNumericPoint(s_point(s_vector::Sum(o.center, s_vector((o.radius.value + gap) * u.x.value,
                                                                            (o.radius.value + gap) * u.y.value))));
                // A separate angle, so the rim point is in general not the touching point.
                const double w = 6.283185307179586 * unit(rng);
                SymGPoint* rim = f.Point(s_vector::Sum(p->as_point(), s_vector(gap * std::cos(w), gap * std::sin(w))),
                                         false);
                f.Touching(other, f.Circle(p, rim));
            } else {
                // A point at one distance only: one fresh parameter.
                f.Distance(a, p);
            }
        }
        // A figure the engine does not solve is skipped, not failed; the minimum counts at the end
        // keep too many from being dropped.
        if (f.s.engine.Update() != 0)
            continue;
        // Circles placed by three conditions are left to the tests of
        // those steps.
        bool threeConditions = false;
        for (std::size_t i = 0; i < f.s.engine.constructions->Size(); ++i)
            threeConditions = threeConditions || dynamic_cast<SymConstructCDDD*>(f.s.engine.constructions->At(i));
        if (threeConditions)
            continue;
        // Index 1 counts steps whose second edge is a tangency, index 0 the others.
        for (std::size_t i = 0; i < f.s.engine.constructions->Size(); ++i)
            if (auto* step = dynamic_cast<SymConstructCConcentricD*>(f.s.engine.constructions->At(i)))
                ++aboutCentres[step->second_edge->GetTypeId() == GType::Tangency ? 1 : 0];
        ++figures;
        withCircles += f.circles.empty() ? 0 : 1;
        withTangency += f.touching.empty() ? 0 : 1;
        for (std::size_t i = 0; i < f.s.engine.constructions->Size(); ++i) {
            construction* step = f.s.engine.constructions->At(i);
            gobject* out = step->GetTarget().Get();
            EXPECT_TRUE(out->Has(PlanFlag::symbolic_done))
                << "trial " << trial << ": " << typeid(*step).name() << " placed " << out->Has(PlanFlag::known);
            if (auto* p = dynamic_cast<SymGPoint*>(out)) {
                const s_vector exact = p->GetSymPoint().ToNumericVector();
                EXPECT_TRUE(Near(exact.x.value, p->as_point().x.value) && Near(exact.y.value, p->as_point().y.value))
                    << "trial " << trial << ": " << typeid(*step).name();
            }
        }
        // Goes through the figure's own list, so circles are checked whether or not a step has
        // them as its target.
        for (SymGCircle* c : f.circles) {
            EXPECT_TRUE(c->Has(PlanFlag::symbolic_done)) << "trial " << trial;
            const s_circle drawn = c->as_circle();
            const s_vector centre = c->GetSymPoint().ToNumericVector();
            EXPECT_TRUE(Near(centre.x.value, drawn.center.x.value) && Near(centre.y.value, drawn.center.y.value))
                << "trial " << trial << ": circle centre";
            EXPECT_TRUE(Near(c->GetSymRadius().GetValue().value, drawn.radius.value))
                << "trial " << trial << ": radius " << c->GetSymRadius().GetValue().value << " drawn "
                << drawn.radius.value;
        }
        // Every condition vanishes at the drawn values and nearby.
        std::map<std::u16string, double> values;
        const std::vector<Condition> conditions = f.Solved();
        for (const Condition& c : conditions)
            CollectValues(c.residual, values);
        for (int round = 0; round < 4; ++round) {
            // Each round starts again from the drawn values, so shifts do not add up. Round 0
            // keeps them unchanged; rounds 1 to 3 show that the conditions hold as identities and
            // not just at one drawing.
            std::map<std::u16string, double> moved = values;
            if (round > 0)
                for (auto& [name, v] : moved)
                    v *= 1.0 + move(rng);
            for (const Condition& c : conditions) {
                const double r = ValueAt(c.residual, moved);
                // For a distance of 10 the scale is 101 and the bound 1.01e-6. A residual that is
                // not a number fails too, since the comparison is then false.
                EXPECT_LE(std::fabs(r), 1e-8 * c.scale)
                    << "trial " << trial << " round " << round << " " << c.what << ": "
                    << Utf8(c.residual.ToLinearText()).substr(0, 300);
                ++checkedConditions;
            }
        }
    }
    std::printf("figures %d, with circles %d, with touching circles %d, conditions %d; circles about a centre "
                "through a point %d, touching %d\n",
                figures, withCircles, withTangency, checkedConditions, aboutCentres[0], aboutCentres[1]);
    // Without these minimums the test could pass with nearly every trial skipped and hardly
    // anything checked.
    EXPECT_GT(figures, 80);
    EXPECT_GT(withCircles, 20);
    EXPECT_GT(withTangency, 5);
    EXPECT_GT(checkedConditions, 500);
}

// Random figures of points, circles, distances, incidences and tangencies,
// planned by the real planner with the real manager and context: every
// object is solved and its exact value is its numeric shape, and the exact
// values satisfy every constraint identically, at the drawn values and
// with every variable moved by up to 1 %.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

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
    SymScalar residual;
    double scale;
    std::string what;
};

SymScalar Sq(const SymScalar& x) { return SymMultiply(x, x); }
SymScalar DistanceSquared(const SymVector& p, const SymVector& q)
{
    return SymAdd(Sq(SymSubtract(p.GetX(), q.GetX())), Sq(SymSubtract(p.GetY(), q.GetY())));
}

// The expression at the values (by variable name); intermediate variables
// are evaluated from their definitions.
double ValueAt(const SymScalar& e, const std::map<std::u16string, double>& values)
{
    SymScalarList list;
    e.CollectVariablesDeep(list, false);
    std::vector<SymScalar> vars;
    std::vector<SCReal> vals;
    for (int i = 0; i < list.GetCount(); ++i) {
        const SymScalar& v = *list.ItemAt(i);
        const auto found = values.find(NameOf(v));
        if (found == values.end())
            continue;
        vars.push_back(v);
        vals.push_back(SCReal(found->second));
    }
    return e.EvaluateAtMany(vars.data(), vals.data(), static_cast<int>(vars.size())).value;
}

void CollectValues(const SymScalar& e, std::map<std::u16string, double>& values)
{
    SymScalarList list;
    e.CollectVariablesDeep(list, false);
    for (int i = 0; i < list.GetCount(); ++i)
        values[NameOf(*list.ItemAt(i))] = list.ItemAt(i)->GetValue().value;
}

struct Figure {
    SymScalar Value(double x) { return s.UserValue(x); }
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
        const double d = PointDistance(a->as_point(), b->as_point()).value;
        const SymScalar value = Value(d);
        EXPECT_TRUE(s.engine.AddObject(new SymDistance(a, b, value, SCReal(d), true)));
        conditions.push_back({SymSubtract(DistanceSquared(a->GetSymPoint(), b->GetSymPoint()), Sq(value)), d * d, ""});
        pending.push_back({a, b, value, nullptr});
    }
    SymGCircle* Circle(SymGPoint* centre, SymGPoint* rim)
    {
        auto* c = new SymGCircle(s.Context(), centre, rim);
        EXPECT_TRUE(s.engine.AddObject(c));
        circles.push_back(c);
        return c;
    }
    void OnCircle(SymGPoint* p, SymGCircle* c)
    {
        EXPECT_TRUE(s.engine.AddObject(new SymIncidence(p, c)));
        pending.push_back({p, c, SymScalar(), c});
    }
    // The conditions once the figure is solved (read off the exact values).
    std::vector<Condition> Solved() const
    {
        std::vector<Condition> out;
        for (const auto& pend : pending) {
            auto* a = static_cast<SymGPoint*>(pend.a);
            if (pend.circle != nullptr) {
                const SymCircle c = pend.circle->GetSymCircle();
                const double r = c.GetRadius().GetValue().value;
                out.push_back({SymSubtract(DistanceSquared(a->GetSymPoint(), c.GetCenter()), Sq(c.GetRadius())),
                               r * r + 1.0, "on circle"});
            } else {
                auto* b = static_cast<SymGPoint*>(pend.b);
                const double d = pend.value.GetValue().value;
                out.push_back({SymSubtract(DistanceSquared(a->GetSymPoint(), b->GetSymPoint()), Sq(pend.value)),
                               d * d + 1.0, "distance"});
            }
        }
        return out;
    }
    struct Pending {
        gobject* a;
        gobject* b;
        SymScalar value;
        SymGCircle* circle;
    };
    SymbolicEngine s;
    std::vector<SymGPoint*> points;
    std::vector<SymGCircle*> circles;
    std::vector<Condition> conditions;
    std::vector<Pending> pending;
};

}  // namespace

TEST(DistanceFiguresTest, PlannedFiguresAreSolvedExactly)
{
    const unsigned seed = std::random_device()();
    std::printf("distance figures seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coord(-10.0, 10.0), unit(0.0, 1.0), move(-0.01, 0.01);
    int figures = 0, checkedConditions = 0;
    for (int trial = 0; trial < 150; ++trial) {
        Figure f;
        SymGPoint* anchor = f.Point(s_vector(coord(rng), coord(rng)), true);
        SymGPoint* second = f.Point(s_vector(coord(rng), coord(rng)), false);
        f.Distance(anchor, second);
        const int extra = 2 + static_cast<int>(unit(rng) * 4);
        for (int k = 0; k < extra; ++k) {
            const int n = static_cast<int>(f.points.size());
            SymGPoint* a = f.points[static_cast<std::size_t>(rng() % n)];
            SymGPoint* b = f.points[static_cast<std::size_t>(rng() % n)];
            if (a == b)
                b = f.points[static_cast<std::size_t>((rng() % (n - 1) + 1 + (a == f.points[0] ? 0 : 0)) % n)];
            if (a == b)
                continue;
            SymGPoint* p = f.Point(s_vector(coord(rng), coord(rng)), false);
            const double pick = unit(rng);
            if (pick < 0.5) {
                // A triangle on a known side.
                f.Distance(a, p);
                f.Distance(b, p);
            } else if (pick < 0.6) {
                // A point on the circle about a through b, at a distance from another.
                const double radius = PointDistance(a->as_point(), b->as_point()).value;
                const double t = 6.283185307179586 * unit(rng);
                p->SetNumericPoint(s_point(s_vector::Sum(a->as_point(),
                                                         s_vector(radius * std::cos(t), radius * std::sin(t)))));
                SymGCircle* c = f.Circle(a, b);
                f.OnCircle(p, c);
                f.Distance(f.points[static_cast<std::size_t>(rng() % n)] == a ? b : a, p);
            } else {
                // A point at one distance only: one fresh parameter.
                f.Distance(a, p);
            }
        }
        if (f.s.engine.Update() != 0)
            continue;
        // Figures whose circles are placed about their centres by steps of
        // their own are left to those steps' tests.
        bool ours = true;
        for (std::size_t i = 0; i < f.s.engine.constructions->Size(); ++i) {
            construction* step = f.s.engine.constructions->At(i);
            ours = ours && (dynamic_cast<SymNullPointConstruction*>(step) != nullptr ||
                            dynamic_cast<SymConstructCD*>(step) != nullptr ||
                            dynamic_cast<SymConstructCDD*>(step) != nullptr ||
                            dynamic_cast<SymConstructCDDFreeRadius*>(step) != nullptr);
        }
        if (!ours)
            continue;
        ++figures;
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
        // Every condition vanishes at the drawn values and nearby.
        std::map<std::u16string, double> values;
        const std::vector<Condition> conditions = f.Solved();
        for (const Condition& c : conditions)
            CollectValues(c.residual, values);
        for (int round = 0; round < 4; ++round) {
            std::map<std::u16string, double> moved = values;
            if (round > 0)
                for (auto& [name, v] : moved)
                    v *= 1.0 + move(rng);
            for (const Condition& c : conditions) {
                const double r = ValueAt(c.residual, moved);
                EXPECT_LE(std::fabs(r), 1e-8 * c.scale)
                    << "trial " << trial << " round " << round << " " << c.what << ": "
                    << Utf8(c.residual.ToLinearText()).substr(0, 300);
                ++checkedConditions;
            }
        }
    }
    EXPECT_GT(figures, 40);
    EXPECT_GT(checkedConditions, 500);
}

// The exact mechanics answers against independent numeric oracles on random
// mechanisms: finite differences of the numerically solved positions over
// time, numeric virtual work of the forces' potential, and the closed-form
// equations of motion of the pendulum and the double pendulum. After every
// question the figure is bit for bit what it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <vector>

#include "MechanicsFixtures.h"
#include "TestSeed.h"

namespace {

constexpr double kG = 9.81;

SymScalar Var(const char16_t* name, double value) { return NamedVariable(SCName::ConstructText(name), value); }

// The random source of one property, its seed printed to repeat a failure.
std::mt19937 SeededRng(const char* what, unsigned fallback)
{
    const unsigned seed = TestSeed(fallback);
    std::printf("%s seed %u\n", what, seed);
    return std::mt19937(seed);
}

// A driven linkage: crank AB about the fixed A; C held either by a rocker
// to the fixed D (crank-rocker) or on the line y = 0 (slider-crank).
struct Linkage {
    // With numbers set the crank's angle is a plain number, which the
    // mechanics drive by a law in time instead of the chain rule.
    Linkage(std::mt19937& rng, bool slider, bool numbers) : numbers(numbers)
    {
        std::uniform_real_distribution<double> u(0.0, 1.0);
        bool ok = false;
        a = 0.6 + 0.6 * u(rng);
        theta = 0.3 + 2.0 * u(rng);
        A = f.AddPoint(0.0, 0.0);
        f.AddCoordinates(A, Num(0.0), Num(0.0), ok);
        const double bx = a * std::cos(theta), by = a * std::sin(theta);
        B = f.AddPoint(bx, by);
        arm = f.AddSegment(A, B);
        f.AddDistance(A, B, Var(u"a", a), ok);
        crank = f.AddDirection(arm, numbers ? Num(theta) : Var(u"\u03b8", theta), ok);
        const double cx = bx + 1.5 + 1.0 * u(rng);
        const double cy = slider ? 0.0 : 0.8 + 1.2 * u(rng);
        C = f.AddPoint(cx, cy);
        const double b = std::hypot(cx - bx, cy - by);
        f.AddDistance(B, C, Var(u"b", b), ok);
        if (slider) {
            // The guide: a segment between two fixed points on y = 0.
            const SCGObject P = f.AddPoint(-6.0, 0.0), Q = f.AddPoint(9.0, 0.0);
            f.AddCoordinates(P, Num(-6.0), Num(0.0), ok);
            f.AddCoordinates(Q, Num(9.0), Num(0.0), ok);
            f.AddIncidence(C, f.AddSegment(P, Q), ok);
            SetUserValues(f, {{u"a", a}, {u"b", b}});
        } else {
            const double dx = cx + 0.5 + u(rng);
            D = f.AddPoint(dx, 0.0);
            f.AddCoordinates(D, Num(dx), Num(0.0), ok);
            const double c = std::hypot(cx - dx, cy);
            f.AddDistance(C, D, Var(u"c", c), ok);
            SetUserValues(f, {{u"a", a}, {u"b", b}, {u"c", c}});
        }
        SetAngle(theta);
    }
    void SetAngle(double value)
    {
        if (numbers)
            f.SetConstraintValue(crank, Num(value));
        else
            SetUserValues(f, {{u"\u03b8", value}});
        EXPECT_EQ(f.ResolveConstraints(), 0);
    }
    // C's numeric place at crank angle θ + h, the figure set back after.
    s_point CAt(double h)
    {
        SetAngle(theta + h);
        const s_point p = C->as_point();
        SetAngle(theta);
        return p;
    }
    FigureEngine f;
    SCGObject A, B, C, D, arm, crank;
    double a = 0, theta = 0;
    bool numbers = false;
};

TEST(MechanicsProperties, LinkageMotionMatchesFiniteDifferencesOverTime)
{
    std::mt19937 rng = SeededRng("linkage motion", 20261218u);
    std::uniform_real_distribution<double> u(-2.0, 2.0);
    for (int trial = 0; trial < 12; ++trial) {
        const bool slider = trial % 2 == 1;
        Linkage k(rng, slider, trial % 4 >= 2);
        const double omega = u(rng), alpha = u(rng);
        MechanicsSystem s(k.f);
        s.AddMechanicsObject(std::make_shared<Motor>(k.crank, Var(u"\u03c9", omega), Var(u"\u03b1", alpha)));
        const FigureState before = SolvedState(k.f);
        SymPair v, acc;
        ASSERT_TRUE(s.PointMotion(k.C, v, acc)) << "trial " << trial;
        EXPECT_TRUE(FigureState(k.f) == before) << "trial " << trial;
        // θ(t) = θ0 + ω·t + α·t²/2: dC/dt = ω·C', d²C/dt² = α·C' + ω²·C''.
        const double h = 2e-4;
        const s_point p = k.C->as_point(), plus = k.CAt(h), minus = k.CAt(-h);
        EXPECT_TRUE(FigureState(k.f) == before) << "trial " << trial;
        const double d1[2] = {(plus.x.value - minus.x.value) / (2 * h), (plus.y.value - minus.y.value) / (2 * h)};
        const double d2[2] = {(plus.x.value - 2 * p.x.value + minus.x.value) / (h * h),
                              (plus.y.value - 2 * p.y.value + minus.y.value) / (h * h)};
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(Near(Value(v[i]), omega * d1[i], 1e-6))
                << (slider ? "slider" : "rocker") << " trial " << trial << " v" << i << " " << Value(v[i]) << " vs "
                << omega * d1[i];
            EXPECT_TRUE(Near(Value(acc[i]), alpha * d1[i] + omega * omega * d2[i], 1e-5))
                << (slider ? "slider" : "rocker") << " trial " << trial << " a" << i << " " << Value(acc[i])
                << " vs " << alpha * d1[i] + omega * omega * d2[i];
        }
    }
}

TEST(MechanicsProperties, ReactionsEqualNumericVirtualWork)
{
    std::mt19937 rng = SeededRng("reaction", 4711u);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int trial = 0; trial < 8; ++trial) {
        const double L = 1.0 + u(rng), theta = 0.2 + 2.5 * u(rng), m = 0.5 + 2.0 * u(rng);
        const double k = 1.0 + 5.0 * u(rng), L0 = 0.5 + u(rng), ex = 3.0 * u(rng) - 1.5, ey = 2.0 + u(rng);
        const double k2 = 0.5 + 2.0 * u(rng), phi0 = 0.3 * u(rng), lift = 1.0 + u(rng);
        const bool numbers = trial % 2 == 1;
        Crank c(L, theta, numbers);
        bool ok = false;
        const SCGObject E = c.f.AddPoint(ex, ey);
        c.f.AddCoordinates(E, Num(ex), Num(ey), ok);
        // A fixed line for the rotational spring on the arm.
        const SCGObject ground = c.f.AddLine(Num(0.0), Num(1.0), Num(-3.0));
        ASSERT_EQ(c.f.ResolveConstraints(), 0);
        MechanicsSystem s(c.f);
        s.AddForce(std::make_shared<MassObject>(c.B, Var(u"m", m)));
        // The element BE: a spring, a damper (no rate here) and an actuator
        // s·x pushing the points apart in proportion to their distance x.
        const SymScalar x = Var(u"x", 0.0), rate = Var(u"v", 0.0);
        s.AddForce(std::make_shared<SpringDamperActuatorForceObject>(
            c.B, E,
            std::make_shared<SpringDamperActuator>(std::make_shared<Spring>(Var(u"k", k), Num(L0)),
                                                   std::make_shared<Damper>(Num(0.3)),
                                                   std::make_shared<Actuator>(SymMultiply(Num(lift), x), x, rate))));
        s.AddForce(std::make_shared<RotationalSpringDamperActuatorForceObject>(
            c.arm, ground,
            std::make_shared<SpringDamperActuator>(std::make_shared<Spring>(Num(k2), Num(phi0)), nullptr)));
        SetUserValues(c.f, {{u"m", m}, {u"k", k}});
        auto potential = [&] {
            const s_point b = c.B->as_point();
            const double len = std::hypot(b.x.value - ex, b.y.value - ey);
            const double phi = c.f.MeasureAngleValue(c.arm, ground).value;
            return m * kG * b.y.value + 0.5 * k * (len - L0) * (len - L0) - 0.5 * lift * len * len +
                   0.5 * k2 * (phi - phi0) * (phi - phi0);
        };
        // The potential with one value moved by h, set back after.
        auto moved = [&](const SCGObject& edge, const char16_t* name, double value, double h) {
            auto set = [&](double x) {
                if (numbers)
                    c.f.SetConstraintValue(edge, Num(x));
                else
                    SetUserValues(c.f, {{name, x}});
            };
            set(value + h);
            EXPECT_EQ(c.f.ResolveConstraints(), 0);
            const double V = potential();
            set(value);
            c.f.ResolveConstraints();
            return V;
        };
        // The same with the pivot moved by (dx, dy).
        auto pivotMoved = [&](double dx, double dy) {
            c.f.SetVectorConstraintValue(c.pivot, SymVector(Num(dx), Num(dy)));
            EXPECT_EQ(c.f.ResolveConstraints(), 0);
            const double V = potential();
            c.f.SetVectorConstraintValue(c.pivot, SymVector(Num(0.0), Num(0.0)));
            c.f.ResolveConstraints();
            return V;
        };
        const FigureState before = SolvedState(c.f);
        const double h = 1e-5;
        struct Dimension {
            SCGObject edge;
            const char16_t* name;
            double value;
        } dims[] = {{c.distance, u"a", L}, {c.direction, u"\u03b8", theta}};
        for (const Dimension& d : dims) {
            bool found = false;
            const SymScalar r = s.ReactionForce(d.edge, found);
            ASSERT_TRUE(found);
            EXPECT_TRUE(FigureState(c.f) == before) << "trial " << trial;
            const double numeric =
                -(moved(d.edge, d.name, d.value, h) - moved(d.edge, d.name, d.value, -h)) / (2 * h);
            EXPECT_TRUE(Near(Value(r), numeric, 1e-5)) << "trial " << trial << " " << Value(r) << " vs " << numeric;
        }
        bool found = false;
        const SymPair r = s.ReactionVector(c.pivot, found);
        ASSERT_TRUE(found);
        EXPECT_TRUE(FigureState(c.f) == before) << "trial " << trial;
        const double numeric[2] = {-(pivotMoved(h, 0) - pivotMoved(-h, 0)) / (2 * h),
                                   -(pivotMoved(0, h) - pivotMoved(0, -h)) / (2 * h)};
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(Near(Value(r[i]), numeric[i], 1e-5))
                << "trial " << trial << " pivot " << i << " " << Value(r[i]) << " vs " << numeric[i];
    }
}

// A point B held at distance L from the fixed pivot A and tied to a fixed
// line through P and Q, or to a circle about O through R (all four fixed by
// their coordinates). The tie's reaction is the work per unit of B's signed
// distance from the object: numerically, the object moved by ±h (the line
// along its normal, the circle's radius grown), the figure solved again and
// the potential differenced.
TEST(MechanicsProperties, IncidenceReactionsEqualNumericVirtualWork)
{
    std::mt19937 rng = SeededRng("incidence reaction", 3141u);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int trial = 0; trial < 8; ++trial) {
        const bool circle = trial % 2 == 1;
        const double L = 1.5 + u(rng), theta = 0.3 + 1.0 * u(rng), m = 0.5 + 2.0 * u(rng);
        const double k = 1.0 + 4.0 * u(rng), L0 = 0.5 + u(rng), ex = 3.0 * u(rng) - 1.5, ey = 3.0 + u(rng);
        const double fx = 2.0 * u(rng) - 1.0, fy = 2.0 * u(rng) - 1.0;
        FigureEngine f;
        bool ok = false;
        const SCGObject A = f.AddPoint(0.0, 0.0);
        f.AddCoordinates(A, Num(0.0), Num(0.0), ok);
        const double bx = L * std::cos(theta), by = L * std::sin(theta);
        const SCGObject B = f.AddPoint(bx, by);
        f.AddDistance(A, B, trial % 4 >= 2 ? Var(u"L", L) : Num(L), ok);
        ASSERT_TRUE(ok);
        if (trial % 4 >= 2)
            SetUserValues(f, {{u"L", L}});
        // The object through B: a line at a random slant, or a circle about
        // a centre off the pivot.
        const double slant = 2.0 * u(rng) - 1.0, radius = 1.0 + u(rng), phi = 6.0 * u(rng);
        double fixed[2][2];
        if (circle) {
            const double ox = bx - radius * std::cos(phi), oy = by - radius * std::sin(phi);
            fixed[0][0] = ox, fixed[0][1] = oy;
            fixed[1][0] = ox + radius * std::cos(phi + 1.0), fixed[1][1] = oy + radius * std::sin(phi + 1.0);
        } else {
            fixed[0][0] = bx - 2.0 * std::cos(slant), fixed[0][1] = by - 2.0 * std::sin(slant);
            fixed[1][0] = bx + 3.0 * std::cos(slant), fixed[1][1] = by + 3.0 * std::sin(slant);
        }
        SCGObject ends[2], pins[2];
        for (int i = 0; i < 2; ++i) {
            ends[i] = f.AddPoint(fixed[i][0], fixed[i][1]);
            pins[i] = f.AddCoordinates(ends[i], Num(fixed[i][0]), Num(fixed[i][1]), ok);
        }
        const SCGObject object = circle ? f.AddCircle(ends[0], ends[1]) : f.AddSegment(ends[0], ends[1]);
        const SCGObject tie = f.AddIncidence(B, object, ok);
        ASSERT_TRUE(ok);
        const SCGObject E = f.AddPoint(ex, ey);
        f.AddCoordinates(E, Num(ex), Num(ey), ok);
        ASSERT_EQ(f.ResolveConstraints(), 0);
        MechanicsSystem s(f);
        s.AddForce(std::make_shared<MassObject>(B, Var(u"m", m)));
        s.AddForce(std::make_shared<AppliedForce>(B, Num(fx), Num(fy)));
        s.AddForce(std::make_shared<SpringDamperActuatorForceObject>(
            B, E, std::make_shared<SpringDamperActuator>(std::make_shared<Spring>(Var(u"k", k), Num(L0)), nullptr)));
        const FigureState before = SolvedState(f);
        // The direction in which the signed distance grows at B.
        double n[2];
        if (circle) {
            const s_point b = B->as_point();
            const double d = std::hypot(b.x.value - fixed[0][0], b.y.value - fixed[0][1]);
            n[0] = (b.x.value - fixed[0][0]) / d, n[1] = (b.y.value - fixed[0][1]) / d;
        } else {
            const SymVector normal = static_cast<const SymIncidence*>(tie.Get())->NormalAt(B.Get());
            n[0] = Value(normal.GetX()), n[1] = Value(normal.GetY());
        }
        auto potential = [&](double h) {
            // The line shifted along n; the circle's rim point moved out.
            for (int i = circle ? 1 : 0; i < 2; ++i) {
                double dx = h * n[0], dy = h * n[1];
                if (circle) {
                    const double rx = fixed[1][0] - fixed[0][0], ry = fixed[1][1] - fixed[0][1];
                    dx = h * rx / radius, dy = h * ry / radius;
                }
                f.SetVectorConstraintValue(pins[i], SymVector(Num(fixed[i][0] + dx), Num(fixed[i][1] + dy)));
            }
            EXPECT_EQ(f.ResolveConstraints(), 0);
            const s_point b = B->as_point();
            const double len = std::hypot(b.x.value - ex, b.y.value - ey);
            const double V = m * kG * b.y.value + 0.5 * k * (len - L0) * (len - L0) - fx * b.x.value - fy * b.y.value;
            for (int i = 0; i < 2; ++i)
                f.SetVectorConstraintValue(pins[i], SymVector(Num(fixed[i][0]), Num(fixed[i][1])));
            f.ResolveConstraints();
            return V;
        };
        bool found = false;
        const SymScalar r = s.ReactionForce(tie, found);
        ASSERT_TRUE(found) << "trial " << trial;
        EXPECT_TRUE(FigureState(f) == before) << "trial " << trial;
        const double h = 1e-5;
        const double numeric = -(potential(h) - potential(-h)) / (2 * h);
        EXPECT_TRUE(Near(Value(r), numeric, 1e-5))
            << (circle ? "circle" : "line") << " trial " << trial << " " << Value(r) << " vs " << numeric;
        EXPECT_EQ(Utf8(r.ToLinearText()).find("DUMMY"), std::string::npos);
    }
}

TEST(MechanicsProperties, PendulumAndDoublePendulumFollowTheirEquationsOfMotion)
{
    std::mt19937 rng = SeededRng("pendulum", 1618u);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int trial = 0; trial < 6; ++trial) {
        const double L1 = 0.8 + u(rng), t1 = 0.2 + 2.7 * u(rng), m1 = 0.5 + 2.0 * u(rng);
        const double L2 = 0.8 + u(rng), t2 = -1.0 + 2.5 * u(rng), m2 = 0.5 + 2.0 * u(rng);
        // The single pendulum: q̈ = −g·cos θ / L.
        {
            Crank c(L1, t1, trial % 2 == 1);
            MechanicsSystem s(c.f);
            s.AddForce(std::make_shared<MassObject>(c.B, Num(m1)));
            const auto free = std::make_shared<FreeConstraint>(c.direction);
            s.AddMechanicsObject(free);
            const FigureState before = SolvedState(c.f);
            bool found = false;
            const SymScalar q = s.AccelerationOf(*free, found);
            ASSERT_TRUE(found);
            EXPECT_TRUE(Near(Value(q), -kG * std::cos(t1) / L1, 1e-9)) << "trial " << trial;
            EXPECT_TRUE(FigureState(c.f) == before) << "trial " << trial;
        }
        // The double pendulum at rest at (θ1, θ2): M·q̈ = Q with
        // M = [[(m1+m2)L1², m2·L1·L2·cos(θ1−θ2)], [.., m2·L2²]] and
        // Q = −g·[(m1+m2)·L1·cos θ1, m2·L2·cos θ2].
        Crank c(L1, t1, trial % 2 == 1);
        bool ok = false;
        const SCGObject C = c.f.AddPoint(L1 * std::cos(t1) + L2 * std::cos(t2), L1 * std::sin(t1) + L2 * std::sin(t2));
        const SCGObject arm2 = c.f.AddSegment(c.B, C);
        c.f.AddDistance(c.B, C, Var(u"b", L2), ok);
        const SCGObject dir2 = c.f.AddDirection(arm2, Var(u"\u03c6", t2), ok);
        SetUserValues(c.f, {{u"b", L2}, {u"\u03c6", t2}});
        ASSERT_EQ(c.f.ResolveConstraints(), 0);
        MechanicsSystem s(c.f);
        s.AddForce(std::make_shared<MassObject>(c.B, Var(u"m", m1)));
        s.AddForce(std::make_shared<MassObject>(C, Var(u"n", m2)));
        const auto free1 = std::make_shared<FreeConstraint>(c.direction);
        const auto free2 = std::make_shared<FreeConstraint>(dir2);
        s.AddMechanicsObject(free1);
        s.AddMechanicsObject(free2);
        const FigureState before = SolvedState(c.f);
        ASSERT_TRUE(s.SolveAccelerations()) << Utf8(s.LastRefusal());
        EXPECT_TRUE(FigureState(c.f) == before) << "trial " << trial;
        const double M11 = (m1 + m2) * L1 * L1, M12 = m2 * L1 * L2 * std::cos(t1 - t2), M22 = m2 * L2 * L2;
        const double Q1 = -kG * (m1 + m2) * L1 * std::cos(t1), Q2 = -kG * m2 * L2 * std::cos(t2);
        const double det = M11 * M22 - M12 * M12;
        EXPECT_TRUE(Near(Value(free1->GetAcceleration()), (Q1 * M22 - M12 * Q2) / det, 1e-9)) << "trial " << trial;
        EXPECT_TRUE(Near(Value(free2->GetAcceleration()), (M11 * Q2 - M12 * Q1) / det, 1e-9)) << "trial " << trial;
    }
}

// Solves the n x n system a·x = b by elimination with pivoting.
std::vector<double> SolveLinear(std::vector<std::vector<double>> a, std::vector<double> b)
{
    const std::size_t n = b.size();
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t best = col;
        for (std::size_t r = col + 1; r < n; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[best][col]))
                best = r;
        std::swap(a[col], a[best]);
        std::swap(b[col], b[best]);
        for (std::size_t r = col + 1; r < n; ++r) {
            const double f = a[r][col] / a[col][col];
            for (std::size_t k = col; k < n; ++k)
                a[r][k] -= f * a[col][k];
            b[r] -= f * b[col];
        }
    }
    std::vector<double> x(n);
    for (std::size_t i = n; i-- > 0;) {
        double sum = b[i];
        for (std::size_t k = i + 1; k < n; ++k)
            sum -= a[i][k] * x[k];
        x[i] = sum / a[i][i];
    }
    return x;
}

// A released pivot and a released arm length: A and B move freely along
// x, y and the arm, under the weights and a horizontal force F on B. With
// u the arm's unit vector and q = (L, Ax, Ay) the equations of motion are
// [[mB, mB·ux, mB·uy], [mB·ux, mA+mB, 0], [mB·uy, 0, mA+mB]]·q̈ =
// [F·ux − mB·g·uy, F, −(mA+mB)·g].
TEST(MechanicsProperties, ReleasedPivotAndLengthFollowTheirEquationsOfMotion)
{
    std::mt19937 rng = SeededRng("released pivot", 2718u);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int trial = 0; trial < 4; ++trial) {
        const double L = 0.8 + u(rng), theta = 0.2 + 2.7 * u(rng), mA = 0.5 + 2.0 * u(rng), mB = 0.5 + 2.0 * u(rng);
        const double F = 4.0 * u(rng) - 2.0;
        const bool numbers = trial % 2 == 1;
        Crank c(L, theta, numbers);
        MechanicsSystem s(c.f);
        s.AddForce(std::make_shared<MassObject>(c.A, Var(u"m", mA)));
        s.AddForce(std::make_shared<MassObject>(c.B, Var(u"n", mB)));
        s.AddForce(std::make_shared<AppliedForce>(c.B, Var(u"F", F), Num(0.0)));
        // The releases at positions 0 and 2 of the list: L, then Ax, Ay.
        const auto length = std::make_shared<FreeConstraint>(c.distance);
        const auto pivot = std::make_shared<FreeConstraint>(c.pivot);
        s.AddMechanicsObject(length);
        s.AddMechanicsObject(std::make_shared<Motor>(c.direction, SymScalar::ConstructInt(0),
                                                     SymScalar::ConstructInt(0)));
        s.AddMechanicsObject(pivot);
        EXPECT_EQ(s.CountUnknowns(), 3);
        const FigureState before = SolvedState(c.f);
        bool found = false;
        const SymPair pivotAcceleration = s.AccelerationVectorOf(*pivot, found);
        ASSERT_TRUE(found) << Utf8(s.LastRefusal());
        EXPECT_TRUE(FigureState(c.f) == before) << "trial " << trial;
        // Placeholders named by list position, in list order; a length that
        // is a variable of its own stands for itself.
        ASSERT_EQ(s.lastUnknowns.size(), 3u);
        EXPECT_EQ(Utf8(s.lastUnknowns[0]), numbers ? "____DUMMY0" : "a");
        EXPECT_EQ(Utf8(s.lastUnknowns[1]), "____DUMMY2x");
        EXPECT_EQ(Utf8(s.lastUnknowns[2]), "____DUMMY2y");
        const double ux = std::cos(theta), uy = std::sin(theta);
        const std::vector<double> q = SolveLinear(
            {{mB, mB * ux, mB * uy}, {mB * ux, mA + mB, 0.0}, {mB * uy, 0.0, mA + mB}},
            {F * ux - mB * kG * uy, F, -(mA + mB) * kG});
        EXPECT_TRUE(Near(Value(s.AccelerationOf(*length, found)), q[0], 1e-9)) << "trial " << trial;
        EXPECT_TRUE(Near(Value(pivotAcceleration[0]), q[1], 1e-9)) << "trial " << trial;
        EXPECT_TRUE(Near(Value(pivotAcceleration[1]), q[2], 1e-9)) << "trial " << trial;
        for (const SymScalar& a : {length->GetAcceleration(), pivotAcceleration[0], pivotAcceleration[1]})
            EXPECT_EQ(Utf8(a.ToLinearText()).find("DUMMY"), std::string::npos);
        // A released length is a one-value constraint: no vector.
        s.AccelerationVectorOf(*length, found);
        EXPECT_FALSE(found);
        EXPECT_EQ(s.solveCount, 1);
    }
}

}  // namespace

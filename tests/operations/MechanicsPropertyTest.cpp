// Property checks of the mechanics measures on random linkages: chains of 2
// to 5 bars from a fixed pivot, each held by its length and direction, with
// masses, applied forces, springs and dampers to fixed points, and a motor on
// one bar's direction. Oracles: the mechanics model asked directly for the
// same objects, and finite differences of the drawn positions as the motor's
// value is stepped through the engine.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "MechanicsTestSupport.h"
#include "TestSeed.h"


using namespace mech;

namespace {

// Turns each UTF-16 unit into one char, which keeps plain ASCII readable. It is used only for the
// text of failure messages, so other characters being lost changes no check.
std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// The figure is declared before the bars, so it is destroyed after them and their handles never
// outlive the document. The driven index points into bars, and omega and alpha repeat the motor's
// values for the finite differences.
struct Linkage {
    Figure f;
    std::vector<Figure::Bar> bars;
    int driven = 0;
    double omega = 0.0, alpha = 0.0;
};

// Expects a fresh linkage and fills it from the generator. Masses and forces are left to chance,
// so a chain may have none at all, and the test must cope with measures that have no answer.
void Build(Linkage& k, std::mt19937& rng)
{
    std::uniform_real_distribution<double> length(1.0, 2.5), angle(-2.5, 2.5), value(0.5, 3.0), sign(-1.0, 1.0);
    // The remainder is 0 to 3, so there are 2 to 5 bars. At least two are needed, for the angle
    // between the first two and for a released bar that is not the driven one.
    const int n = 2 + static_cast<int>(rng() % 4);
    vxItemShared from = k.f.origin;
    for (int i = 0; i < n; ++i) {
        k.bars.push_back(k.f.AddBar(from, length(rng), angle(rng)));
        // The next bar starts at this one's end, which is what makes a chain. Turning one bar
        // therefore carries along all those after it.
        from = k.bars.back().end;
    }
    for (const Figure::Bar& b : k.bars) {
        if (rng() % 2 == 0)
            k.f.doc.AddMass(b.end, Scalar(value(rng)));
        if (rng() % 3 == 0)
            k.f.doc.AddAppliedForce(b.end, Pair(sign(rng), sign(rng)));
    }
    // A spring and damper from a fixed point to a random end.
    vxSpringDamperActuatorParameters record;
    record.SetSpring(SymScalar::ConstructReal(SCReal(value(rng))), SymScalar::ConstructReal(SCReal(value(rng))), true);
    // The coefficient is drawn even when the damper is left out. Only the flag decides whether it
    // is present.
    record.SetDamper(SymScalar::ConstructReal(SCReal(value(rng))), rng() % 2 == 0);
    const vxItemShared anchor = k.f.Fixed(3.0, -3.0);
    k.f.doc.AddSpringDamperActuator(k.bars[rng() % k.bars.size()].end, anchor, record);
    k.driven = static_cast<int>(rng() % k.bars.size());
    // The speed lies between −2 and 2 and the acceleration between −1 and 1, so the motor may turn
    // either way.
    k.omega = sign(rng) * 2.0;
    k.alpha = sign(rng);
    k.f.doc.AddVelocityAcceleration(k.bars[k.driven].direction, Scalar(k.omega), Scalar(k.alpha));
}

// One measure with the model's own answer for its objects.
struct Checked {
    // Two measurements of the same objects, made with value type 0 and 1. Both are compared with
    // the one answer that ask gets from the model.
    vxItemShared exact, real;
    // The model's answer; empty when it finds none.
    std::function<std::vector<SymScalar>(MechanicsSystem&)> ask;
    std::string what;
};

std::vector<double> NumbersOf(const std::vector<SymScalar>& s)
{
    std::vector<double> n;
    for (const SymScalar& x : s)
        n.push_back(Number(x));
    return n;
}

// Joins the numbers of all results in index order, so the motion of a point gives vx, vy, ax, ay.
// It does not wait, so exact results must be complete before it is called.
std::vector<double> ResultNumbers(const vxItemShared& item)
{
    std::vector<double> n;
    for (int i = 0; i < item->GetResultCount(); ++i) {
        vxResult r;
        item->GetResultAt(r, i);
        for (double x : Numbers(r.latest))
            n.push_back(x);
    }
    return n;
}

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want, double rel, const std::string& what)
{
    // A failed ASSERT leaves only this helper and the calling test goes on. It stands first
    // because the loop indexes both lists by the length of one.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE(Near(got[i], want[i], rel)) << what << " [" << i << "] " << got[i] << " vs " << want[i];
}

} // namespace

TEST(MechanicsMeasureProperties, ExactRealAndFiniteDifferencesAgreeOnRandomLinkages)
{
    const unsigned seed = TestSeed(6802);
    // The seed is printed in every run, so the output of a failed one tells which sequence its
    // linkages were drawn from.
    std::printf("MechanicsMeasureProperties seed %u\n", seed);
    std::mt19937 rng(seed);
    for (int trial = 0; trial < 4; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        Linkage k;
        Build(k, rng);
        vxDoc& doc = k.f.doc;
        std::vector<Checked> checks;
        // Each bar adds five checks in a fixed order: distance reaction, direction reaction, pin,
        // motion of the end, turning of the bar. The finite differences below find the motion by
        // that place, so a new check must not be put in between.
        for (std::size_t i = 0; i < k.bars.size(); ++i) {
            const Figure::Bar& b = k.bars[i];
            const std::string n = std::to_string(i);
            const SCGObject distance = b.distance->GetEngineObject(), direction = b.direction->GetEngineObject();
            const SCGObject end = b.end->GetEngineObject(), bar = b.bar->GetEngineObject();
            for (const auto& [edge, item, name] :
                 {std::tuple{distance, b.distance, "distance "}, std::tuple{direction, b.direction, "direction "}}) {
                // A plain copy is made because C++17 lambdas cannot capture a structured binding.
                // It is captured by value, since the lambda runs long after this loop has ended.
                const SCGObject e = edge;
                checks.push_back({doc.AddReactionForceMeasure(item, 0, nullptr, nullptr, false).lock(),
                                  doc.AddReactionForceMeasure(item, 1, nullptr, nullptr, false).lock(),
                                  [e](MechanicsSystem& m) {
                                      bool found = false;
                                      const SymScalar r = m.ReactionForce(e, found);
                                      return found ? std::vector<SymScalar>{r} : std::vector<SymScalar>{};
                                  },
                                  std::string("reaction of ") + name + n});
            }
            checks.push_back({doc.AddPinReactionMeasure(b.end, b.bar, 0, nullptr, nullptr, false).lock(),
                              doc.AddPinReactionMeasure(b.end, b.bar, 1, nullptr, nullptr, false).lock(),
                              [end, bar](MechanicsSystem& m) {
                                  bool found = false;
                                  const SymPair p = m.PinReaction(end, bar, found);
                                  return found ? std::vector<SymScalar>{p[0], p[1]} : std::vector<SymScalar>{};
                              },
                              "pin " + n});
            checks.push_back(
                {doc.AddVelocityAccelerationMeasure(b.end, 0, nullptr, nullptr, nullptr, nullptr, false).lock(),
                 doc.AddVelocityAccelerationMeasure(b.end, 1, nullptr, nullptr, nullptr, nullptr, false).lock(),
                 [end](MechanicsSystem& m) {
                     SymPair v, a;
                     if (!m.PointMotion(end, v, a))
                         return std::vector<SymScalar>{};
                     // Velocity comes before acceleration, the order in which ResultNumbers joins
                     // the measure's two results.
                     return std::vector<SymScalar>{v[0], v[1], a[0], a[1]};
                 },
                 "motion of end " + n});
            checks.push_back(
                {doc.AddVelocityAccelerationMeasure(b.bar, 0, nullptr, nullptr, nullptr, nullptr, false).lock(),
                 doc.AddVelocityAccelerationMeasure(b.bar, 1, nullptr, nullptr, nullptr, nullptr, false).lock(),
                 [bar](MechanicsSystem& m) {
                     SymScalar r, s;
                     if (!m.DirectionRate(bar, r, s))
                         return std::vector<SymScalar>{};
                     return std::vector<SymScalar>{r, s};
                 },
                 "turning of bar " + n});
        }
        // A released bar (not the driven one) and the angle between the first
        // two bars in a random quadrant.
        const std::size_t released = (k.driven + 1) % k.bars.size();
        // The cast gives access to the free constraint, which the real twin and the question to
        // the model both need.
        const auto free = std::dynamic_pointer_cast<vxResultantAcceleration>(
            doc.AddResultantAcceleration(k.bars[released].direction, 0, nullptr, nullptr, false).lock());
        ASSERT_TRUE(free);
        // The real twin shares the release: a second one of the same angle
        // would leave the model no single answer.
        const auto freeReal = std::make_shared<vxResultantAcceleration>(
            free->GetFreeConstraint(), doc.GetResultManager(), doc.GetBackgroundEvaluateHandler(),
            vxResultSettings::ConstructDefault(), k.bars[released].direction, 1);
        doc.AddItem(freeReal);
        checks.push_back({free, freeReal,
                          [free](MechanicsSystem& m) {
                              bool found = false;
                              const SymScalar a = m.AccelerationOf(*free->GetFreeConstraint(), found);
                              return found ? std::vector<SymScalar>{a} : std::vector<SymScalar>{};
                          },
                          "released bar"});
        const ktAngleQuadrant quadrant(rng() % 2 == 0, rng() % 2 == 0);
        const auto angle = std::dynamic_pointer_cast<vxAngleMeasure>(
            doc.AddAngleMeasure(quadrant, k.bars[0].bar, k.bars[1].bar, 0, nullptr, nullptr, false).lock());
        ASSERT_TRUE(angle);
        const SCGObject first = k.bars[0].bar->GetEngineObject(), second = k.bars[1].bar->GetEngineObject();
        int arm0 = 1, arm1 = 1;
        quadrant.GetSigns(s_line(), s_line(), arm0, arm1);
        // Reversing one arm flips the sign of the rate, reversing both leaves it as it was. The
        // product of the two signs covers all four quadrants.
        const int sign = arm0 * arm1;
        checks.push_back(
            {doc.AddVelocityAccelerationMeasure(angle, 0, nullptr, nullptr, nullptr, nullptr, false).lock(),
             doc.AddVelocityAccelerationMeasure(angle, 1, nullptr, nullptr, nullptr, nullptr, false).lock(),
             [first, second, sign](MechanicsSystem& m) {
                 SymScalar r, s;
                 if (!m.AngleRate(first, second, r, s))
                     return std::vector<SymScalar>{};
                 // AngleRate is given only the two bars and knows no quadrant, so the sign is
                 // applied here, to the rate and to its change alike.
                 const SymScalar f = SymScalar::ConstructInt(sign);
                 return std::vector<SymScalar>{SymMultiply(f, r), SymMultiply(f, s)};
             },
             "angle between bars 0 and 1"});
        MechanicsSystem& model = k.f.Model();
        int answered = 0;
        for (const Checked& c : checks) {
            ASSERT_TRUE(c.exact && c.real) << c.what;
            const std::vector<double> want = NumbersOf(c.ask(model));
            if (want.empty()) {
                // No answer (a released part without mass, say): no exact
                // result, and zeros in real mode.
                doc.UpdateSymbolicResults(false);
                vxResult r;
                c.exact->GetResultAt(r, 0);
                EXPECT_FALSE(r.latest.HasExpression()) << c.what << " " << Narrow(model.LastRefusal()) << " "
                                                       << Narrow(r.latest.GetExpression(0).ToText(15));
                for (double x : ResultNumbers(c.real))
                    EXPECT_EQ(x, 0.0) << c.what;
                continue;
            }
            ++answered;
            // Each exact result has to be complete before the numbers are read below. The real
            // ones are read without any waiting.
            for (int i = 0; i < c.exact->GetResultCount(); ++i)
                ASSERT_EQ(WaitForResult(doc, c.exact, i).status, vxResultComplete) << c.what;
            ExpectNear(ResultNumbers(c.exact), want, 1e-9, "exact " + c.what);
            ExpectNear(ResultNumbers(c.real), want, 1e-9, "real " + c.what);
        }
        // There are five checks for each bar and two more, so 2 bars give 12 and at least 11 must
        // be answered. Without this bound a model that refused everything would pass.
        EXPECT_GE(answered, static_cast<int>(checks.size()) - 1);
        std::printf("trial %d: %zu bars, %d of %zu measures answered\n", trial, k.bars.size(), answered, checks.size());

        // Each end's exact motion against the drawn positions as the driven
        // direction is stepped: v = ω dP/dθ, a = α dP/dθ + ω² d²P/dθ².
        FigureEngine& engine = *doc.GetFigureEngine();
        const SCGObject drive = k.bars[k.driven].direction->GetEngineObject();
        const double theta = Number(engine.MeasureDirection(k.bars[k.driven].bar->GetEngineObject()));
        // Sets the driven direction to t, solves and collects the end of each bar in chain order.
        // The figure stays at t afterwards.
        auto positions = [&](double t) {
            EXPECT_TRUE(engine.SetConstraintValue(drive, SymScalar::ConstructReal(SCReal(t))));
            EXPECT_EQ(engine.ResolveConstraints(), 0);
            std::vector<s_point> p;
            for (const Figure::Bar& b : k.bars)
                p.push_back(k.f.Position(b.end));
            return p;
        };
        const double h = 1e-4;
        // The declarations run from left to right, so the middle position comes last and leaves
        // the figure at its starting angle for the checks that follow.
        const std::vector<s_point> minus = positions(theta - h), plus = positions(theta + h), at = positions(theta);
        for (std::size_t i = 0; i < k.bars.size(); ++i) {
            // The fourth of the five checks of bar i is the motion of its end. For bar 2 that is
            // place 13.
            const Checked& motion = checks[5 * i + 3];
            const std::vector<double> exact = ResultNumbers(motion.exact);
            ASSERT_EQ(exact.size(), 4u);
            const double d[2] = {(plus[i].x.value - minus[i].x.value) / (2 * h),
                                 (plus[i].y.value - minus[i].y.value) / (2 * h)};
            // The second difference divides by h², here 1e-8, which magnifies rounding far more
            // than the first difference does. That is why the acceleration is allowed ten times
            // the error below.
            const double dd[2] = {(plus[i].x.value - 2 * at[i].x.value + minus[i].x.value) / (h * h),
                                  (plus[i].y.value - 2 * at[i].y.value + minus[i].y.value) / (h * h)};
            // The tolerance grows with the size of the derivatives. A single bar of length 2 gives
            // 2 + 2 = 4, so 4e-5 for the velocity. Ends before the driven bar do not move and give
            // 0, where the floor of 1 takes over.
            const double scale = std::hypot(d[0], d[1]) + std::hypot(dd[0], dd[1]);
            for (int c = 0; c < 2; ++c) {
                EXPECT_NEAR(exact[c], k.omega * d[c], 1e-5 * std::fmax(1.0, scale)) << motion.what;
                EXPECT_NEAR(exact[2 + c], k.alpha * d[c] + k.omega * k.omega * dd[c],
                            1e-5 * std::fmax(1.0, scale) * 10) << motion.what;
            }
        }

        // Random drags of the bars' lengths: real mode follows the model.
        std::uniform_real_distribution<double> length(1.0, 2.5);
        for (int drag = 0; drag < 1; ++drag) {
            // Any bar may be picked, the driven or the released one too. Its length is set through
            // the engine and not through a document call.
            const Figure::Bar& b = k.bars[rng() % k.bars.size()];
            ASSERT_TRUE(engine.SetConstraintValue(b.distance->GetEngineObject(),
                                                  SymScalar::ConstructReal(SCReal(length(rng)))));
            ASSERT_EQ(engine.ResolveConstraints(), 0);
            for (const Checked& c : checks) {
                // The model is asked again after the figure has changed, as the earlier answers
                // belong to the old lengths. Measures without an answer are passed over, and the
                // exact twins are not compared here.
                const std::vector<double> want = NumbersOf(c.ask(model));
                if (!want.empty())
                    ExpectNear(ResultNumbers(c.real), want, 1e-9, "dragged real " + c.what);
            }
        }
    }
}

// Worked examples of the mechanics objects and the questions of the system,
// one table or group per kind of question, on mechanisms built through the
// real facade.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "MechanicsFixtures.h"
#include "engine/graph/AnimationEdge.h"
#include "symbolic/core/AlgebraCancel.h"
#include "engine/graph/Vertices.h"

namespace {

constexpr double kG = 9.81;

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }
SymScalar Var(const char16_t* name, double value) { return NamedVariable(SCName::ConstructText(name), value); }

// ---- objects -----------------------------------------------------------------------------------

TEST(MechanicsObjects, MotorLawsAndElementForces)
{
    const SymScalar d0 = Var(u"d", 1.5), t = Var(u"t", 0.4);
    struct Case {
        SymScalar speed, acceleration;
        bool released;
        double expected;  // the law at d = 1.5, t = 0.4
    } cases[] = {
        {Int(0), Int(0), false, 1.5},
        {Num(2.0), Int(0), false, 1.5 + 0.8},
        {Num(2.0), Num(3.0), false, 1.5 + 0.8 + 3.0 * 0.16 / 2.0},
        // A released constraint keeps only the speed term.
        {Num(2.0), Num(3.0), true, 1.5 + 0.8},
    };
    for (const Case& c : cases) {
        Motor m(SCGObject(), c.speed, c.acceleration);
        EXPECT_NEAR(Value(m.MotionLaw(d0, t, c.released)), c.expected, 1e-12);
    }
    // Speed and acceleration 0: the law is d0 itself.
    EXPECT_EQ(Motor(SCGObject(), Int(0), Int(0)).MotionLaw(d0, t, false).GetNode(), d0.GetNode());

    const SymScalar L = Var(u"L", 2.5), rate = Var(u"r", 0.5), k = Var(u"k", 4.0), L0 = Var(u"l", 2.0);
    const auto spring = std::make_shared<Spring>(k, L0);
    const auto damper = std::make_shared<Damper>(Num(3.0));
    // An actuator 2·x·v + 5 in its own length x and rate v.
    const SymScalar x = Var(u"x", 0.0), v = Var(u"v", 0.0);
    const auto actuator = std::make_shared<Actuator>(
        SymAdd(SymMultiply(SymMultiply(Int(2), x), v), Int(5)), x, v);
    struct Element {
        std::shared_ptr<Spring> s;
        std::shared_ptr<Damper> d;
        std::shared_ptr<Actuator> a;
        double expected;
    } elements[] = {{nullptr, nullptr, nullptr, 0.0},
                    {spring, nullptr, nullptr, -4.0 * 0.5},
                    {nullptr, damper, nullptr, -1.5},
                    {spring, damper, nullptr, -2.0 - 1.5},
                    {nullptr, nullptr, actuator, 2.0 * 2.5 * 0.5 + 5.0},
                    {spring, damper, actuator, -2.0 - 1.5 + 7.5}};
    for (const Element& e : elements)
        EXPECT_NEAR(Value(SpringDamperActuator(e.s, e.d, e.a).ElementForce(L, rate)), e.expected, 1e-12);
    // The stand-ins are gone from the force; setters of absent parts do
    // nothing.
    EXPECT_EQ(Utf8(actuator->Force(L, rate).ToLinearText()).find('x'), std::string::npos);
    SpringDamperActuator onlyDamper(nullptr, damper);
    onlyDamper.SetSpringConstant(Num(9.0));
    onlyDamper.SetActuatorExpression(Num(9.0));
    onlyDamper.SetDampingCoefficient(Num(2.0));
    EXPECT_NEAR(Value(onlyDamper.ElementForce(L, rate)), -1.0, 1e-12);

    // Applied velocities: p0 + v·t + a·t²/2, the acceleration term left
    // out on a released edge.
    const SymPair p0{Var(u"p", 1.0), Num(-2.0)};
    AppliedVelocity moving(SCGObject(), {Num(3.0), Int(0)}, {Int(0), Num(4.0)});
    const SymPair law = moving.MotionLaw(p0, t, false), lawReleased = moving.MotionLaw(p0, t, true);
    EXPECT_NEAR(Value(law[0]), 1.0 + 3.0 * 0.4, 1e-12);
    EXPECT_NEAR(Value(law[1]), -2.0 + 4.0 * 0.16 / 2.0, 1e-12);
    EXPECT_NEAR(Value(lawReleased[1]), -2.0, 1e-12);
    AppliedVelocity still(SCGObject(), {Int(0), Int(0)}, {Int(0), Int(0)});
    EXPECT_EQ(still.MotionLaw(p0, t, false)[0].GetNode(), p0[0].GetNode());
}

TEST(MechanicsObjects, MassForceIsItsWeightWithoutMotionAndRemovalGoesWithThePoint)
{
    Crank c(2.0, 0.7);
    MechanicsSystem s(c.f);
    const auto mass = std::make_shared<MassObject>(c.B, Var(u"m", 3.0));
    s.AddForce(mass);
    mass->CapturePosition(c.f);
    MechanicsCache cache;
    const SymPair F = mass->GetForce({c.f, s.GetSettings(), cache});
    EXPECT_NEAR(Value(F[0]), 0.0, 1e-12);
    EXPECT_NEAR(Value(F[1]), -3.0 * kG, 1e-12);
    // A flat figure has no weight; masses entered as weights are divided by g.
    s.GetSettings().massesAsWeights = true;
    EXPECT_NEAR(Value(s.GetSettings().MassScale(Num(kG))), 1.0, 1e-12);
    EXPECT_NEAR(Value(s.GetSettings().GravityForce(Num(2.0))[1]), -2.0, 1e-12);
    s.GetSettings().inclination = Int(0);
    EXPECT_NEAR(Value(s.GetSettings().GravityForce(Num(2.0))[1]), 0.0, 0.0);

    // The point goes: so does its mass, told to the owner.
    RecordedFacade unused;
    FacadeRecord record;
    RecordingCreationHandler told(record);
    s.AddMechanicsObject(std::make_shared<Motor>(c.direction, Num(1.0), Int(0)));
    c.f.RemoveObject(c.B, nullptr, true);
    s.Purge(&told);
    EXPECT_TRUE(s.GetForces().empty());
    EXPECT_TRUE(s.GetMechanicsObjects().empty());  // the direction edge went with B
    EXPECT_EQ(record.notified.size(), 2u);
}

TEST(MechanicsObjects, RemovalDropsOnlyTheMembersOnTheObjectsRemoved)
{
    Crank c(2.0, 0.7);
    MechanicsSystem s(c.f);
    s.AddForce(std::make_shared<MassObject>(c.B, Num(1.0)));
    s.AddForce(std::make_shared<MassObject>(c.A, Num(1.0)));
    s.AddMechanicsObject(std::make_shared<FreeConstraint>(c.direction));
    s.RemoveDependents(c.B, nullptr);
    ASSERT_EQ(s.GetForces().size(), 1u);
    EXPECT_EQ(s.GetForces()[0]->GetAttached().Get(), c.A.Get());
    EXPECT_EQ(s.GetMechanicsObjects().size(), 1u);
    EXPECT_TRUE(s.IsReleased(c.direction.Get()));
    EXPECT_FALSE(s.IsReleased(c.distance.Get()));
    EXPECT_EQ(s.CountUnknowns(), 1);
    // Before the figure removes its marked objects: the members on a marked
    // object go, and so do the members marked themselves.
    const auto motor = std::make_shared<Motor>(c.distance, Num(1.0), Int(0));
    s.AddMechanicsObject(motor);
    s.AddForce(std::make_shared<SpringDamperActuatorForceObject>(
        c.B, c.A, std::make_shared<SpringDamperActuator>(std::make_shared<Spring>(Num(2.0), Num(1.0)), nullptr)));
    c.f.MarkObject(c.B);
    s.RemoveMarked(nullptr);
    ASSERT_EQ(s.GetForces().size(), 1u);
    EXPECT_EQ(s.GetForces()[0]->GetTypeId(), MechanicsObject::kMass);
    EXPECT_EQ(s.GetMechanicsObjects().size(), 2u);
    c.f.ClearMarks();
    motor->SetMarked(true);
    s.RemoveMarked(nullptr);
    ASSERT_EQ(s.GetMechanicsObjects().size(), 1u);
    EXPECT_EQ(s.GetMechanicsObjects()[0]->GetTypeId(), MechanicsObject::kFreeConstraint);
}

TEST(MechanicsObjects, PlaceholdersAreNamedByListPositionAndAvoidTheUsersNames)
{
    Crank c(2.0, 0.7);
    MechanicsSystem s(c.f);
    EXPECT_EQ(Utf8(s.PlaceholderName(u"0")), "____DUMMY0");
    EXPECT_EQ(Utf8(s.PlaceholderName(u"2")), "____DUMMY2");
    // A user's variable of that name keeps it: the placeholder moves on.
    bool ok = false;
    const SCGObject P = c.f.AddPoint(5.0, 5.0), Q = c.f.AddPoint(6.0, 5.0);
    c.f.AddDistance(P, Q, Var(u"____DUMMY0", 1.0), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(Utf8(s.PlaceholderName(u"0")), "_____DUMMY0");
}

TEST(MechanicsObjects, TheMembersVariablesAreTheFiguresAndFollowTheUsersValues)
{
    Crank c(2.0, 0.7);
    MechanicsSystem s(c.f);
    const auto mass = std::make_shared<MassObject>(c.B, Var(u"q", 3.0));
    s.AddForce(mass);
    // A new parameter replaces the old one in the engine.
    SymScalar known;
    EXPECT_TRUE(c.f.variableEngine.FindVariableByText(u"q", &known));
    mass->SetMass(Var(u"m", 3.0));
    s.ParametersChanged();
    EXPECT_FALSE(c.f.variableEngine.FindVariableByText(u"q", &known));
    s.AddMechanicsObject(std::make_shared<Motor>(c.direction, Var(u"\u03c9", 3.0), Int(0)));
    // A spring whose free length is the crank's own length variable.
    const SCGObject E = c.f.AddPoint(0.0, 4.0);
    bool ok = false;
    c.f.AddCoordinates(E, Num(0.0), Num(4.0), ok);
    s.AddForce(std::make_shared<SpringDamperActuatorForceObject>(
        c.B, E, std::make_shared<SpringDamperActuator>(std::make_shared<Spring>(Var(u"k", 0.0), Var(u"a", 2.0)),
                                                       nullptr)));
    for (const char16_t* name : {u"m", u"\u03c9", u"k", u"a"}) {
        SymScalar v;
        EXPECT_TRUE(c.f.variableEngine.FindVariableByText(name, &v)) << Utf8(name);
    }
    SetUserValues(c.f, {{u"m", 5.0}, {u"\u03c9", 4.0}, {u"k", 0.0}});
    ASSERT_EQ(c.f.ResolveConstraints(), 0);
    // The arm holds the weight's part along it and the mass's centrifugal
    // force m·ω²·L under the motor.
    const double held = -5.0 * kG * std::sin(0.7) + 5.0 * 16.0 * 2.0;
    bool found = false;
    EXPECT_NEAR(Value(s.ReactionForce(c.distance, found)), held, 1e-9);
    SymPair v, a;
    ASSERT_TRUE(s.PointMotion(c.B, v, a));
    EXPECT_NEAR(std::hypot(Value(v[0]), Value(v[1])), 4.0 * 2.0, 1e-9);
    // The spring's constant now pulls B towards E: k·(|BE| − a) along BE.
    SetUserValues(c.f, {{u"k", 2.0}});
    ASSERT_EQ(c.f.ResolveConstraints(), 0);
    const s_point b = c.B->as_point();
    const double be = std::hypot(b.x.value, b.y.value - 4.0);
    const double springWork = -2.0 * (be - 2.0) * (b.x.value * std::cos(0.7) + (b.y.value - 4.0) * std::sin(0.7)) / be;
    EXPECT_NEAR(Value(s.ReactionForce(c.distance, found)), held + springWork, 1e-9);
    // The mass goes with its point: its variable leaves the engine, the
    // shared one stays.
    s.RemoveDependents(c.B, nullptr);
    SymScalar gone;
    EXPECT_FALSE(c.f.variableEngine.FindVariableByText(u"m", &gone));
    EXPECT_TRUE(c.f.variableEngine.FindVariableByText(u"a", &gone));
}

// ---- motion ------------------------------------------------------------------------------------

TEST(MechanicsMotion, NoMotorsMeansNoMotion)
{
    Crank c(2.0, 0.7);
    MechanicsSystem s(c.f);
    s.AddForce(std::make_shared<MassObject>(c.B, Num(1.0)));
    SymPair v, a;
    ASSERT_TRUE(s.PointMotion(c.B, v, a));
    for (const SymScalar& x : {v[0], v[1], a[0], a[1]})
        EXPECT_EQ(Value(x), 0.0);
    SymScalar r, r2;
    ASSERT_TRUE(s.DistanceRate(c.A, c.B, r, r2));
    EXPECT_EQ(Value(r), 0.0);
}

TEST(MechanicsMotion, MotorOnCrankAngleMovesTheEndAtSpeedTimesLength)
{
    Crank c(2.0, 0.7);
    MechanicsSystem s(c.f);
    const auto motor = std::make_shared<Motor>(c.direction, Var(u"\u03c9", 3.0), Int(0));
    s.AddMechanicsObject(motor);
    const FigureState start = SolvedState(c.f);
    SymPair v, a;
    ASSERT_TRUE(s.PointMotion(c.B, v, a));
    EXPECT_NEAR(std::hypot(Value(v[0]), Value(v[1])), 3.0 * 2.0, 1e-9);
    EXPECT_NEAR(Value(v[0]), -3.0 * 2.0 * std::sin(0.7), 1e-9);
    EXPECT_NEAR(Value(a[0]), -9.0 * 2.0 * std::cos(0.7), 1e-9);
    EXPECT_NEAR(Value(a[1]), -9.0 * 2.0 * std::sin(0.7), 1e-9);
    SymScalar r, r2;
    ASSERT_TRUE(s.DirectionRate(c.arm, r, r2));
    EXPECT_NEAR(Value(r), 3.0, 1e-9);
    EXPECT_NEAR(Value(r2), 0.0, 1e-9);
    ASSERT_TRUE(s.DistanceRate(c.A, c.B, r, r2));
    EXPECT_NEAR(Value(r), 0.0, 1e-9);
    // The motor's speed keeps its value; the figure is as it was.
    EXPECT_EQ(motor->Parameters()[0]->GetNumericValue().value, 3.0);
    EXPECT_TRUE(FigureState(c.f) == start);
}

TEST(MechanicsMotion, TorquesAndMomentsOfInertiaActOnALinesDirection)
{
    // A crank of length 2 at angle 0.7 with a mass of 1.5 at its end, a
    // torque τ = 4 and a moment of inertia I = 0.8 on its arm; a fixed
    // line y = −1 to measure the arm's angle against.
    const double L = 2.0, theta = 0.7, m = 1.5, tau = 4.0, I = 0.8;
    for (const bool numbers : {false, true}) {
        Crank c(L, theta, numbers);
        const SCGObject ground = c.f.AddLine(Num(0.0), Num(1.0), Num(1.0));
        MechanicsSystem s(c.f);
        s.AddForce(std::make_shared<MassObject>(c.B, Num(m)));
        s.AddForce(std::make_shared<AppliedTorque>(c.arm, Var(u"τ", tau)));
        s.AddForce(std::make_shared<MomentObject>(c.arm, Num(I)));
        const FigureState before = SolvedState(c.f);
        bool found = false;
        // At rest the direction holds the torque and the weight's moment.
        EXPECT_NEAR(Value(s.ReactionForce(c.direction, found)), tau - m * kG * L * std::cos(theta), 1e-9) << numbers;
        EXPECT_TRUE(found);
        // Released: (I + m·L²)·θ̈ = τ − m·g·L·cos θ.
        const auto free = std::make_shared<FreeConstraint>(c.direction);
        s.AddMechanicsObject(free);
        EXPECT_NEAR(Value(s.AccelerationOf(*free, found)),
                    (tau - m * kG * L * std::cos(theta)) / (I + m * L * L), 1e-9)
            << numbers;
        EXPECT_TRUE(found);
        s.RemoveDependents(c.direction, nullptr);
        ASSERT_FALSE(s.IsReleased(c.direction.Get()));
        // Driven at ω = 3, α = 2: the arm turns against the ground line at
        // ±3 (the angle between lines may run either way), and the
        // direction now holds the inertia of the imposed acceleration too.
        s.AddMechanicsObject(std::make_shared<Motor>(c.direction, Int(3), Int(2)));
        SymScalar r, r2;
        ASSERT_TRUE(s.AngleRate(c.arm, ground, r, r2));
        EXPECT_NEAR(std::fabs(Value(r)), 3.0, 1e-9) << numbers;
        EXPECT_NEAR(std::fabs(Value(r2)), 2.0, 1e-9) << numbers;
        EXPECT_NEAR(Value(r2) / Value(r), 2.0 / 3.0, 1e-9) << numbers;
        EXPECT_NEAR(Value(s.ReactionForce(c.direction, found)),
                    tau - m * kG * L * std::cos(theta) - (I + m * L * L) * 2.0, 1e-9)
            << numbers;
        EXPECT_TRUE(FigureState(c.f) == before) << numbers;
    }
}

TEST(MechanicsMotion, AnAppliedVelocityOnThePivotCarriesTheCrankAlong)
{
    Crank c(2.0, 0.7);
    MechanicsSystem s(c.f);
    s.AddMechanicsObject(
        std::make_shared<AppliedVelocity>(c.pivot, SymPair{Var(u"u", 1.5), Num(-0.5)}, SymPair{Int(0), Num(2.0)}));
    const FigureState before = SolvedState(c.f);
    for (const SCGObject& p : {c.A, c.B}) {
        SymPair v, a;
        ASSERT_TRUE(s.PointMotion(p, v, a));
        EXPECT_NEAR(Value(v[0]), 1.5, 1e-9);
        EXPECT_NEAR(Value(v[1]), -0.5, 1e-9);
        EXPECT_NEAR(Value(a[0]), 0.0, 1e-9);
        EXPECT_NEAR(Value(a[1]), 2.0, 1e-9);
    }
    SymScalar r, r2;
    ASSERT_TRUE(s.DirectionRate(c.arm, r, r2));
    EXPECT_NEAR(Value(r), 0.0, 1e-9);
    EXPECT_TRUE(FigureState(c.f) == before);
}

TEST(MechanicsMotion, MassesOnNgonAndApproximationPointsTurnWithTheCrank)
{
    // The points an n-gon or a closed approximation of a circle makes about
    // the pivot through the crank's end turn with the crank at ω·L.
    struct Case {
        const char* what;
        SCGObject (*add)(Crank& c);
    } cases[] = {
        {"square", [](Crank& c) {
             bool ok = false;
             return c.f.AddNgon(c.A, c.B, Num(4.0), ok);
         }},
        {"approximation", [](Crank& c) {
             bool ok = false;
             const SCGObject circle = c.f.AddCircle(c.A, c.B);
             return c.f.AddCurveApproximation(circle, Num(5.0), c.B, c.B, ok);
         }},
    };
    for (const Case& k : cases) {
        Crank c(2.0, 0.7);
        std::vector<SCGObject> before;
        c.f.VisitObjects([&](const SCGObject& o) { before.push_back(o); });
        ASSERT_TRUE(k.add(c).Get()) << k.what;
        ASSERT_EQ(c.f.ResolveConstraints(), 0) << k.what;
        SCGObject made;
        c.f.VisitObjects([&](const SCGObject& o) {
            if (!made.Get() && o->GetTypeId() == GType::Point &&
                std::find(before.begin(), before.end(), o) == before.end())
                made = o;
        });
        ASSERT_TRUE(made.Get()) << k.what;
        MechanicsSystem s(c.f);
        s.AddForce(std::make_shared<MassObject>(made, Num(1.0)));
        s.AddMechanicsObject(std::make_shared<Motor>(c.direction, Num(3.0), Int(0)));
        SymPair v, a;
        ASSERT_TRUE(s.PointMotion(made, v, a)) << k.what;
        EXPECT_NEAR(std::hypot(Value(v[0]), Value(v[1])), 3.0 * 2.0, 1e-9) << k.what;
        EXPECT_NEAR(std::hypot(Value(a[0]), Value(a[1])), 9.0 * 2.0, 1e-9) << k.what;
        // Its weight acts on the crank's angle through the lever of the
        // point: −m·g·(x of the point).
        bool found = false;
        const double x = made->as_point().x.value;
        EXPECT_NEAR(Value(s.ReactionForce(c.direction, found)), -kG * x, 1e-9) << k.what;
        EXPECT_TRUE(found);
    }
}

TEST(MechanicsMotion, APointRunningRoundACircleIsDrivenHeldAndReleasedAlongItsParameter)
{
    // Q runs round the circle of radius 2 about O at the angle s, the value
    // of its animation edge (the user's variable, or a plain number): a
    // motor of speed 3 on s moves it at 3·2 with 3²·2 towards O; its weight
    // does −m·g·r·cos s of work per unit of s; released, s accelerates at
    // −g·cos s / r.
    const double s0 = 0.8, r = 2.0, m = 2.0;
    for (const bool numbers : {false, true}) {
        FigureEngine f;
        bool ok = false;
        const SCGObject O = f.AddPoint(1.0, 2.0), R = f.AddPoint(3.0, 2.0);
        f.AddCoordinates(O, Num(1.0), Num(2.0), ok);
        f.AddCoordinates(R, Num(3.0), Num(2.0), ok);
        const SCGObject Q = f.AddPoint(0.0, 0.0);
        const SCGObject run = f.AddPointProportional(Q, f.AddCircle(O, R), numbers ? Num(s0) : Var(u"s", s0), ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(run->GetTypeId(), GType::Animation);
        if (!numbers)
            SetUserValues(f, {{u"s", s0}});
        MechanicsSystem s(f);
        s.AddForce(std::make_shared<MassObject>(Q, Num(m)));
        const FigureState before = SolvedState(f);
        bool found = false;
        EXPECT_NEAR(Value(s.ReactionForce(run, found)), -m * kG * r * std::cos(s0), 1e-9) << numbers;
        EXPECT_TRUE(found);
        const auto free = std::make_shared<FreeConstraint>(run);
        s.AddMechanicsObject(free);
        EXPECT_NEAR(Value(s.AccelerationOf(*free, found)), -kG * std::cos(s0) / r, 1e-9) << numbers;
        EXPECT_TRUE(found);
        s.AddMechanicsObject(std::make_shared<Motor>(run, Int(3), Int(0)));
        SymPair v, a;
        ASSERT_TRUE(s.PointMotion(Q, v, a));
        EXPECT_NEAR(Value(v[0]), -3.0 * r * std::sin(s0), 1e-9) << numbers;
        EXPECT_NEAR(Value(v[1]), 3.0 * r * std::cos(s0), 1e-9) << numbers;
        EXPECT_NEAR(Value(a[0]), -9.0 * r * std::cos(s0), 1e-9) << numbers;
        EXPECT_NEAR(Value(a[1]), -9.0 * r * std::sin(s0), 1e-9) << numbers;
        EXPECT_TRUE(FigureState(f) == before) << numbers;
    }
}

// ---- reactions ---------------------------------------------------------------------------------

TEST(MechanicsReactions, WorkedExamples)
{
    // A pendulum mass: the reaction of its distance is the work of the
    // weight per unit length, −m·g·sin θ.
    Crank c(2.0, 0.7);
    MechanicsSystem s(c.f);
    s.AddForce(std::make_shared<MassObject>(c.B, Var(u"m", 3.0)));
    bool found = false;
    EXPECT_NEAR(Value(s.ReactionForce(c.distance, found)), -3.0 * kG * std::sin(0.7), 1e-9);
    EXPECT_TRUE(found);
    // Of its direction: −m·g·L·cos θ.
    EXPECT_NEAR(Value(s.ReactionForce(c.direction, found)), -3.0 * kG * 2.0 * std::cos(0.7), 1e-9);
    EXPECT_TRUE(found);
    // A point with only an applied force and no constraints: the pin
    // reaction is that force.
    const SCGObject P = c.f.AddPoint(4.0, 1.0);
    s.AddForce(std::make_shared<AppliedForce>(P, Var(u"p", 1.25), Num(-2.0)));
    const SymPair R = s.PinReaction(P, P, found);
    EXPECT_TRUE(found);
    EXPECT_NEAR(Value(R[0]), 1.25, 1e-12);
    EXPECT_NEAR(Value(R[1]), -2.0, 1e-12);
    // Edges without a value of their own have no reaction here.
    bool ok = false;
    const SCGObject O = c.f.AddPoint(0.0, 5.0), rim = c.f.AddPoint(1.0, 5.0);
    const SCGObject circle = c.f.AddCircle(O, rim);
    const SCGObject line = c.f.AddLine(Num(0.0), Num(1.0), Num(-4.0));
    const SCGObject tangency = c.f.AddTangency(circle, line, ok);
    ASSERT_TRUE(ok);
    s.ReactionForce(tangency, found);
    EXPECT_FALSE(found);
    // The end of a segment between two fixed points is held by its own
    // coordinates: its tie to the segment carries nothing.
    const SCGObject F1 = c.f.AddPoint(-3.0, 1.0), F2 = c.f.AddPoint(-1.0, 2.0);
    c.f.AddCoordinates(F1, Num(-3.0), Num(1.0), ok);
    c.f.AddCoordinates(F2, Num(-1.0), Num(2.0), ok);
    const SCGObject fixedSegment = c.f.AddSegment(F1, F2);
    s.AddForce(std::make_shared<MassObject>(F1, Num(1.0)));
    ASSERT_EQ(c.f.ResolveConstraints(), 0);
    const SCGObject endTie = static_cast<gsegment*>(fixedSegment.Get())->start_edge;
    EXPECT_NEAR(Value(s.ReactionForce(endTie, found)), 0.0, 1e-12);
    EXPECT_TRUE(found);
    s.ReactionForce(c.arm, found);
    EXPECT_FALSE(found);
}

TEST(MechanicsReactions, AVariableSharedWithAnotherValueMovesOnlyTheConstraintAskedAbout)
{
    // The crank's angle variable also places Q at (0, θ): the reaction of
    // the direction changes the direction's value alone, so Q's mass does
    // no work; a motor on the direction drives it alone too.
    Crank c(2.0, 0.7);
    bool ok = false;
    const SCGObject Q = c.f.AddPoint(0.0, 0.7);
    SymScalar theta;
    ASSERT_TRUE(c.f.variableEngine.FindVariableByText(u"\u03b8", &theta));
    c.f.AddCoordinates(Q, Num(0.0), theta, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(c.f.ResolveConstraints(), 0);
    MechanicsSystem s(c.f);
    s.AddForce(std::make_shared<MassObject>(Q, Num(2.0)));
    bool found = false;
    EXPECT_NEAR(Value(s.ReactionForce(c.direction, found)), 0.0, 1e-12);
    EXPECT_TRUE(found);
    s.AddForce(std::make_shared<MassObject>(c.B, Num(3.0)));
    EXPECT_NEAR(Value(s.ReactionForce(c.direction, found)), -3.0 * kG * 2.0 * std::cos(0.7), 1e-9);
    // Driven, the direction turns the crank and leaves Q.
    s.AddMechanicsObject(std::make_shared<Motor>(c.direction, Num(3.0), Int(0)));
    SymPair v, a;
    ASSERT_TRUE(s.PointMotion(Q, v, a));
    EXPECT_NEAR(Value(v[1]), 0.0, 1e-12);
    ASSERT_TRUE(s.PointMotion(c.B, v, a));
    EXPECT_NEAR(std::hypot(Value(v[0]), Value(v[1])), 3.0 * 2.0, 1e-9);
    // Released, the direction moves B alone too.
    const auto free = std::make_shared<FreeConstraint>(c.direction);
    s.AddMechanicsObject(free);
    EXPECT_NEAR(Value(s.AccelerationOf(*free, found)), -kG * std::cos(0.7) / 2.0, 1e-9);
    EXPECT_TRUE(found);
}

TEST(MechanicsReactions, CoordinatePairsHoldPerValue)
{
    Crank c(2.0, 0.7);
    MechanicsSystem s(c.f);
    s.AddForce(std::make_shared<MassObject>(c.B, Var(u"m", 3.0)));
    s.AddForce(std::make_shared<AppliedForce>(c.B, Num(1.25), Int(0)));
    const FigureState before = SolvedState(c.f);
    bool found = false;
    // The crank moves with its pivot: the work per unit x is the applied
    // force, per unit y the weight.
    const SymPair r = s.ReactionVector(c.pivot, found);
    ASSERT_TRUE(found);
    EXPECT_NEAR(Value(r[0]), 1.25, 1e-9);
    EXPECT_NEAR(Value(r[1]), -3.0 * kG, 1e-9);
    EXPECT_TRUE(FigureState(c.f) == before);
    // The wrong kinds of edge, each way round.
    s.ReactionVector(c.distance, found);
    EXPECT_FALSE(found);
    s.ReactionForce(c.pivot, found);
    EXPECT_FALSE(found);
}

TEST(MechanicsReactions, APlaceholderKeepsTheValueItStandsFor)
{
    // B hangs from the pivot A at the origin and from D; a placeholder for
    // A's coordinates must hold them at (0, 0) while the figure is solved
    // (at any other place, such as (1, 1), B cannot be placed).
    FigureEngine f;
    bool ok = false;
    const SCGObject A = f.AddPoint(0.0, 0.0), D = f.AddPoint(-2.5, -2.5), B = f.AddPoint(0.5, -2.0);
    const SCGObject pivot = f.AddCoordinates(A, Num(0.0), Num(0.0), ok);
    f.AddCoordinates(D, Num(-2.5), Num(-2.5), ok);
    f.AddDistance(A, B, Num(2.0), ok);
    f.AddDistance(D, B, Num(2.0), ok);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    MechanicsSystem s(f);
    s.AddForce(std::make_shared<MassObject>(B, Num(1.0)));
    // The weight's work as A moves: numerically, A moved by ±h.
    auto height = [&](double dx, double dy) {
        f.SetVectorConstraintValue(pivot, SymVector(Num(dx), Num(dy)));
        EXPECT_EQ(f.ResolveConstraints(), 0);
        const double y = B->as_point().y.value;
        f.SetVectorConstraintValue(pivot, SymVector(Num(0.0), Num(0.0)));
        f.ResolveConstraints();
        return y;
    };
    const double h = 1e-6;
    const double expected[2] = {-kG * (height(h, 0) - height(-h, 0)) / (2 * h),
                                -kG * (height(0, h) - height(0, -h)) / (2 * h)};
    const FigureState before = SolvedState(f);
    bool found = false;
    const SymPair r = s.ReactionVector(pivot, found);
    ASSERT_TRUE(found);
    EXPECT_NEAR(Value(r[0]), expected[0], 1e-5);
    EXPECT_NEAR(Value(r[1]), expected[1], 1e-5);
    EXPECT_TRUE(FigureState(f) == before);
}

TEST(MechanicsReactions, PinReactionsAnswerWhatTheConstraintsOutsideTheBodyLeave)
{
    // Each point carries a mass of 2; the pin reaction is the weight less
    // what the point's ties to objects outside the body hold.
    struct Case {
        const char* what;
        double expected[2];
    } cases[] = {
        // A bob on a string from the pivot: the part of the weight across
        // the string is left.
        {"bob", {2.0 * kG * std::sin(1.1) * std::cos(1.1), -2.0 * kG * std::cos(1.1) * std::cos(1.1)}},
        // The crank's end on its own: held along the arm by its length and
        // across it by its tie to the arm, whose direction is fixed.
        {"end", {0.0, 0.0}},
        // The crank's end on the arm: the arm's distance lies inside it.
        {"arm", {0.0, -2.0 * kG}},
    };
    for (const Case& k : cases) {
        Crank c(2.0, 0.7);
        bool ok = false;
        SCGObject point = c.B, body = c.B;
        const std::string what = k.what;
        if (what == "bob") {
            point = body = c.f.AddPoint(1.5 * std::cos(1.1), 1.5 * std::sin(1.1));
            c.f.AddDistance(c.A, point, Num(1.5), ok);
        } else if (what == "arm") {
            body = c.arm;
        }
        ASSERT_EQ(c.f.ResolveConstraints(), 0) << k.what;
        MechanicsSystem s(c.f);
        s.AddForce(std::make_shared<MassObject>(point, Num(2.0)));
        const FigureState before = SolvedState(c.f);
        bool found = false;
        const SymPair pin = s.PinReaction(point, body, found);
        ASSERT_TRUE(found) << k.what;
        EXPECT_NEAR(Value(pin[0]), k.expected[0], 1e-9) << k.what;
        EXPECT_NEAR(Value(pin[1]), k.expected[1], 1e-9) << k.what;
        EXPECT_TRUE(FigureState(c.f) == before) << k.what;
    }
}

TEST(MechanicsReactions, ABeadOnAWireKeepsTheWeightsPartAlongIt)
{
    // A bead on a fixed wire at slant a: its tie holds the weight's part
    // across the wire (per unit along the wire's normal n: −m·g·n.y), and
    // the pin reaction leaves the part along it. A point C held at a
    // distance from the wire is free along it too, on either side.
    const double a = 0.4;
    for (const double side : {1.0, -1.0}) {
        FigureEngine f;
        bool ok = false;
        const SCGObject P = f.AddPoint(0.0, 0.0), Q = f.AddPoint(std::cos(a), std::sin(a));
        f.AddCoordinates(P, Num(0.0), Num(0.0), ok);
        f.AddCoordinates(Q, Num(std::cos(a)), Num(std::sin(a)), ok);
        const SCGObject wire = f.AddSegment(P, Q);
        const SCGObject bead = f.AddPoint(0.5, 0.5 * std::tan(a));
        const SCGObject tie = f.AddIncidence(bead, wire, ok);
        ASSERT_TRUE(ok);
        const SCGObject C = f.AddPoint(0.3 - side * 0.8 * std::sin(a), 0.3 * std::tan(a) + side * 0.8 * std::cos(a));
        f.AddDistance(C, wire, Num(0.8), ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(f.ResolveConstraints(), 0);
        MechanicsSystem s(f);
        s.AddForce(std::make_shared<MassObject>(bead, Var(u"m", 2.0)));
        s.AddForce(std::make_shared<MassObject>(C, Num(3.0)));
        const FigureState before = SolvedState(f);
        bool found = false;
        const SymVector n = static_cast<const SymIncidence*>(tie.Get())->NormalAt(bead.Get());
        const SymScalar r = s.ReactionForce(tie, found);
        ASSERT_TRUE(found) << side;
        EXPECT_TRUE(FigureState(f) == before) << side;
        EXPECT_NEAR(Value(r), -2.0 * kG * Value(n.GetY()), 1e-9) << side;
        for (const auto& [point, mass] : {std::pair{bead, 2.0}, std::pair{C, 3.0}}) {
            const SymPair pin = s.PinReaction(point, point, found);
            ASSERT_TRUE(found) << side;
            EXPECT_TRUE(FigureState(f) == before) << side;
            EXPECT_NEAR(Value(pin[0]), -mass * kG * std::sin(a) * std::cos(a), 1e-9) << side << " " << mass;
            EXPECT_NEAR(Value(pin[1]), -mass * kG * std::sin(a) * std::sin(a), 1e-9) << side << " " << mass;
        }
    }
}

TEST(MechanicsReactions, ABeadOnACircularWireKeepsTheWeightsPartAlongIt)
{
    // A bead of mass 2 on a fixed circle of radius 1.5 at the angle φ: its
    // tie holds the weight's part along the radius (per unit outward:
    // −m·g·sin φ), and the pin reaction leaves the part along the wire.
    const double r = 1.5, m = 2.0;
    for (const double phi : {0.6, 2.4, -1.2}) {
        FigureEngine f;
        bool ok = false;
        const SCGObject O = f.AddPoint(1.0, 1.0), R = f.AddPoint(1.0 + r, 1.0);
        f.AddCoordinates(O, Num(1.0), Num(1.0), ok);
        f.AddCoordinates(R, Num(1.0 + r), Num(1.0), ok);
        const SCGObject bead = f.AddPoint(1.0 + r * std::cos(phi), 1.0 + r * std::sin(phi));
        const SCGObject tie = f.AddIncidence(bead, f.AddCircle(O, R), ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(f.ResolveConstraints(), 0);
        MechanicsSystem s(f);
        s.AddForce(std::make_shared<MassObject>(bead, Num(m)));
        const FigureState before = SolvedState(f);
        bool found = false;
        EXPECT_NEAR(Value(s.ReactionForce(tie, found)), -m * kG * std::sin(phi), 1e-9) << phi;
        EXPECT_TRUE(found);
        const SymPair pin = s.PinReaction(bead, bead, found);
        ASSERT_TRUE(found) << phi;
        // The weight (0, −m·g) less its radial part.
        const double along = -m * kG * std::cos(phi);
        EXPECT_NEAR(Value(pin[0]), along * -std::sin(phi), 1e-9) << phi;
        EXPECT_NEAR(Value(pin[1]), along * std::cos(phi), 1e-9) << phi;
        EXPECT_TRUE(FigureState(f) == before) << phi;
    }
}

// ---- accelerations -----------------------------------------------------------------------------

TEST(MechanicsAccelerations, PendulumAngularAccelerationIsMinusBOverM)
{
    Crank c(2.0, 0.7);
    MechanicsSystem s(c.f);
    s.AddForce(std::make_shared<MassObject>(c.B, Var(u"m", 3.0)));
    const auto free = std::make_shared<FreeConstraint>(c.direction);
    s.AddMechanicsObject(free);
    bool found = false;
    const SymScalar q = s.AccelerationOf(*free, found);
    ASSERT_TRUE(found) << Utf8(s.LastRefusal());
    EXPECT_NEAR(Value(q), -kG * std::cos(0.7) / 2.0, 1e-9);
    // The answer is in the user's variables: the mass cancels, the angle
    // and the length stay.
    EXPECT_NE(Utf8(q.ToLinearText()).find("\u03b8"), std::string::npos);
    EXPECT_EQ(Utf8(q.ToLinearText()).find("DUMMY"), std::string::npos);
    // Asked twice without a change: solved once. A change makes it stale.
    s.AccelerationOf(*free, found);
    EXPECT_EQ(s.solveCount, 1);
    s.ParametersChanged();
    s.AccelerationOf(*free, found);
    EXPECT_EQ(s.solveCount, 2);
    // So does a setter the system is not told of: a push of 5 across the
    // end of the arm, then a spring's constant in an element.
    const auto push = std::make_shared<AppliedForce>(c.B, Int(0), Int(0));
    s.AddForce(push);
    const SCGObject E = c.f.AddPoint(0.0, 4.0);
    bool ok = false;
    c.f.AddCoordinates(E, Num(0.0), Num(4.0), ok);
    const auto element = std::make_shared<SpringDamperActuator>(std::make_shared<Spring>(Int(0), Num(1.0)), nullptr);
    s.AddForce(std::make_shared<SpringDamperActuatorForceObject>(c.B, E, element));
    EXPECT_NEAR(Value(s.AccelerationOf(*free, found)), -kG * std::cos(0.7) / 2.0, 1e-9);
    push->SetForce(0, Num(-5.0 * std::sin(0.7)));
    push->SetForce(1, Num(5.0 * std::cos(0.7)));
    EXPECT_NEAR(Value(s.AccelerationOf(*free, found)), (5.0 * 2.0 - 3.0 * kG * 2.0 * std::cos(0.7)) / (3.0 * 4.0),
                1e-9);
    const int solves = s.solveCount;
    element->SetSpringConstant(Num(2.0));
    s.AccelerationOf(*free, found);
    EXPECT_EQ(s.solveCount, solves + 1);
    // And a change of the figure: the arm made 3 long by a plain number
    // (the spring and the push taken off again).
    element->SetSpringConstant(Int(0));
    push->SetForce(0, Int(0));
    push->SetForce(1, Int(0));
    EXPECT_NEAR(Value(s.AccelerationOf(*free, found)), -kG * std::cos(0.7) / 2.0, 1e-9);
    ASSERT_TRUE(c.f.SetConstraintValue(c.distance, Num(3.0)));
    ASSERT_EQ(c.f.ResolveConstraints(), 0);
    EXPECT_NEAR(Value(s.AccelerationOf(*free, found)), -kG * std::cos(0.7) / 3.0, 1e-9);
    EXPECT_EQ(s.solveCount, solves + 3);
}

TEST(MechanicsAccelerations, UnknownsInListOrderAndAUsersPlaceholderNameChangesNothing)
{
    // Length and angle of a pendulum both released: three members, the
    // releases at positions 0 and 2 of the list.
    Crank c(2.0, 0.7);
    bool ok = false;
    const SCGObject P = c.f.AddPoint(5.0, 5.0), Q = c.f.AddPoint(6.0, 5.0);
    c.f.AddDistance(P, Q, Var(u"____DUMMY0", 1.0), ok);
    ASSERT_TRUE(ok);
    SetUserValues(c.f, {{u"____DUMMY0", 1.0}});
    ASSERT_EQ(c.f.ResolveConstraints(), 0);
    MechanicsSystem s(c.f);
    s.AddForce(std::make_shared<MassObject>(c.B, Num(3.0)));
    const auto radial = std::make_shared<FreeConstraint>(c.distance);
    const auto angular = std::make_shared<FreeConstraint>(c.direction);
    s.AddMechanicsObject(radial);
    s.AddMechanicsObject(std::make_shared<Motor>(c.distance, Int(0), Int(0)));
    s.AddMechanicsObject(angular);
    EXPECT_EQ(s.CountUnknowns(), 2);
    ASSERT_TRUE(s.SolveAccelerations()) << Utf8(s.LastRefusal());
    // Free fall, resolved along the arm and across it.
    EXPECT_NEAR(Value(radial->GetAcceleration()), -kG * std::sin(0.7), 1e-9);
    EXPECT_NEAR(Value(angular->GetAcceleration()), -kG * std::cos(0.7) / 2.0, 1e-9);
    EXPECT_NEAR(c.f.MeasureDistanceValue(P, Q).value, 1.0, 1e-12);
}

// ---- bad input ---------------------------------------------------------------------------------

TEST(MechanicsBadInput, NotFoundInsteadOfAWrongSuccess)
{
    struct Case {
        const char* what;
        void (*build)(Crank& c, MechanicsSystem& s, std::shared_ptr<FreeConstraint>& free);
    } cases[] = {
        {"no mass at all: a zero mass matrix",
         [](Crank& c, MechanicsSystem& s, std::shared_ptr<FreeConstraint>& free) {
             free = std::make_shared<FreeConstraint>(c.direction);
             s.AddMechanicsObject(free);
         }},
        {"a released constraint that no force moves",
         [](Crank& c, MechanicsSystem& s, std::shared_ptr<FreeConstraint>& free) {
             bool ok = false;
             const SCGObject P = c.f.AddPoint(5.0, 5.0), Q = c.f.AddPoint(6.0, 5.0);
             const SCGObject e = c.f.AddDistance(P, Q, Num(1.0), ok);
             ASSERT_EQ(c.f.ResolveConstraints(), 0);
             s.AddForce(std::make_shared<MassObject>(c.B, Num(1.0)));
             s.AddMechanicsObject(std::make_shared<FreeConstraint>(c.direction));
             free = std::make_shared<FreeConstraint>(e);
             s.AddMechanicsObject(free);
         }},
        {"a mass of zero",
         [](Crank& c, MechanicsSystem& s, std::shared_ptr<FreeConstraint>& free) {
             s.AddForce(std::make_shared<MassObject>(c.B, Int(0)));
             free = std::make_shared<FreeConstraint>(c.direction);
             s.AddMechanicsObject(free);
         }},
        {"a mass that is not finite",
         [](Crank& c, MechanicsSystem& s, std::shared_ptr<FreeConstraint>& free) {
             s.AddForce(std::make_shared<MassObject>(c.B, Num(std::numeric_limits<double>::infinity())));
             free = std::make_shared<FreeConstraint>(c.direction);
             s.AddMechanicsObject(free);
         }},
    };
    for (const Case& k : cases) {
        Crank c(2.0, 0.7);
        const FigureState before(c.f);
        MechanicsSystem s(c.f);
        std::shared_ptr<FreeConstraint> free;
        k.build(c, s, free);
        const FigureState built = SolvedState(c.f);
        bool found = true;
        const SymScalar q = s.AccelerationOf(*free, found);
        EXPECT_FALSE(found) << k.what << ": " << Value(q);
        EXPECT_EQ(Value(q), 0.0) << k.what;
        EXPECT_FALSE(s.LastRefusal().empty()) << k.what;
        EXPECT_TRUE(FigureState(c.f) == built) << k.what;
    }

    // A spring between coincident points has no direction: its pin
    // reaction is not found, and nothing changes.
    Crank c(2.0, 0.7);
    MechanicsSystem s(c.f);
    const SCGObject P = c.f.AddPoint(3.0, 3.0), Q = c.f.AddPoint(3.0, 3.0);
    ASSERT_EQ(c.f.ResolveConstraints(), 0);
    s.AddForce(std::make_shared<SpringDamperActuatorForceObject>(
        P, Q, std::make_shared<SpringDamperActuator>(std::make_shared<Spring>(Num(2.0), Num(1.0)), nullptr)));
    bool found = true;
    s.PinReaction(P, P, found);
    EXPECT_FALSE(found);
    // Nor has the reaction of a distance that moves one of them.
    bool ok = false;
    const SCGObject tie = c.f.AddDistance(c.A, P, Var(u"d", 3.0 * std::sqrt(2.0)), ok);
    ASSERT_TRUE(ok);
    const FigureState tied = SolvedState(c.f);
    found = true;
    s.ReactionForce(tie, found);
    EXPECT_FALSE(found);
    EXPECT_TRUE(FigureState(c.f) == tied);
    // A point on a curve: the figure cannot place it at a distance from
    // the curve, so its tie has no reaction to give.
    const SymScalar x = SymScalar::ConstructVariableText(u"x", SCReal(0.0));
    const SCGObject graph = c.f.AddFunction(SymMultiply(Num(0.25), SymMultiply(x, x)), x);
    const SCGObject bead = c.f.AddPoint(-2.0, 1.0);
    const SCGObject onCurve = c.f.AddIncidence(bead, graph, ok);
    ASSERT_TRUE(ok);
    s.AddForce(std::make_shared<MassObject>(bead, Num(1.0)));
    const FigureState curved = SolvedState(c.f);
    found = true;
    s.ReactionForce(onCurve, found);
    EXPECT_FALSE(found);
    EXPECT_TRUE(FigureState(c.f) == curved);
    // Too many releases: a clear refusal.
    MechanicsSystem many(c.f);
    many.AddForce(std::make_shared<MassObject>(c.B, Num(1.0)));
    for (int i = 0; i <= MechanicsSystem::kMaxUnknowns; ++i)
        many.AddMechanicsObject(std::make_shared<FreeConstraint>(c.direction));
    EXPECT_FALSE(many.SolveAccelerations());
    EXPECT_NE(Utf8(many.LastRefusal()).find("Too many"), std::string::npos);
    // Objects of the wrong kind.
    SymPair v, a;
    EXPECT_FALSE(s.PointMotion(c.arm, v, a));
    EXPECT_FALSE(s.PointMotion(SCGObject(), v, a));
    s.ReactionForce(SCGObject(), found);
    EXPECT_FALSE(found);
    s.PinReaction(c.arm, c.arm, found);
    EXPECT_FALSE(found);
    EXPECT_TRUE(FigureState(c.f) == curved);
}

TEST(MechanicsBadInput, AnArmWhoseEndsCoincideHasNoRates)
{
    // The driven crank, and a second arm from the pivot to a point lying on
    // it: no angle, no distance from its line, so no rate of either, where
    // the angle between the crank and the ground line has its rate.
    Crank c(2.0, 0.7);
    const SCGObject Q = c.f.AddPoint(0.0, 0.0), stub = c.f.AddSegment(c.A, Q);
    const SCGObject ground = c.f.AddLine(Num(0.0), Num(1.0), Num(1.0));
    ASSERT_EQ(c.f.ResolveConstraints(), 0);
    MechanicsSystem s(c.f);
    s.AddMechanicsObject(std::make_shared<Motor>(c.direction, Int(3), Int(2)));
    SymScalar r = Int(5), r2 = Int(5);
    ASSERT_TRUE(s.AngleRate(c.arm, ground, r, r2));
    EXPECT_NEAR(std::fabs(Value(r)), 3.0, 1e-9);
    EXPECT_FALSE(s.AngleRate(c.arm, stub, r, r2));
    EXPECT_FALSE(s.DistanceRate(c.B, stub, r, r2));
    EXPECT_FALSE(s.DirectionRate(stub, r, r2));
}

// Reports cancellation from the given poll on, as a user's stop would.
class CancelAfter : public AlgebraCancel {
public:
    explicit CancelAfter(long polls, long* count = nullptr) : left_(polls), count_(count) {}
    bool IsCancelled() override
    {
        if (count_ != nullptr)
            ++*count_;
        return --left_ < 0;
    }

private:
    long left_;
    long* count_;
};

TEST(MechanicsBadInput, ACancelledQuestionLeavesTheFigureAsItWas)
{
    // A four-bar linkage of plain numbers, driven at its crank, with a mass
    // at C; the rocker's length is the expression 2·c. Questions stand
    // placeholders and laws in time in for the values; cancelled at any
    // point, each answers not found (or, let run to its end, the same
    // answer as uncancelled) and the figure is left solved, holding its
    // values and positions bit for bit. Setting 2·c back walks it, and that
    // walk must not be cancelled too.
    FigureEngine f;
    bool ok = false;
    const SCGObject A = f.AddPoint(0.0, 0.0), D = f.AddPoint(3.0, 0.0);
    f.AddCoordinates(A, Num(0.0), Num(0.0), ok);
    f.AddCoordinates(D, Num(3.0), Num(0.0), ok);
    const SCGObject B = f.AddPoint(std::cos(1.0), std::sin(1.0)), C = f.AddPoint(2.6, 1.6);
    f.AddDistance(A, B, Num(1.0), ok);
    const SCGObject crank = f.AddDirection(f.AddSegment(A, B), Num(1.0), ok);
    f.AddDistance(B, C, Num(std::hypot(2.6 - std::cos(1.0), 1.6 - std::sin(1.0))), ok);
    const SCGObject rocker = f.AddDistance(C, D, SymMultiply(Int(2), Var(u"c", std::hypot(0.4, 1.6) / 2)), ok);
    ASSERT_TRUE(ok);
    SetUserValues(f, {{u"c", std::hypot(0.4, 1.6) / 2}});
    ASSERT_EQ(f.ResolveConstraints(), 0);
    MechanicsSystem s(f);
    s.AddForce(std::make_shared<MassObject>(C, Num(1.5)));
    s.AddMechanicsObject(std::make_shared<Motor>(crank, Num(2.0), Int(0)));
    const FigureState before = SolvedState(f);
    bool found = false;
    SymPair v0, a0;
    const double held = Value(s.ReactionForce(rocker, found));
    ASSERT_TRUE(found && s.PointMotion(C, v0, a0));
    // The polls of both questions run to their end; the cancellation falls
    // anywhere among them.
    long total = 0;
    AlgebraCancel::SetCurrent(RefHandle<AlgebraCancel>(new CancelAfter(1L << 40, &total)));
    s.ReactionForce(rocker, found);
    SymPair v, a;
    s.PointMotion(C, v, a);
    AlgebraCancel::ClearCurrent();
    for (long polls = 0; polls <= total; polls = polls * 3 / 2 + 7) {
        AlgebraCancel::SetCurrent(RefHandle<AlgebraCancel>(new CancelAfter(polls)));
        found = true;
        const SymScalar r = s.ReactionForce(rocker, found);
        const bool moved = s.PointMotion(C, v, a);
        AlgebraCancel::ClearCurrent();
        if (polls == 0) {
            EXPECT_FALSE(found);
            EXPECT_FALSE(moved);
        }
        if (found)
            EXPECT_NEAR(Value(r), held, 1e-9) << polls;
        if (moved)
            EXPECT_NEAR(Value(v[0]), Value(v0[0]), 1e-9) << polls;
        EXPECT_TRUE(FigureState(f) == before) << polls;
        EXPECT_EQ(f.last_result, 0) << polls;
    }
}

// ---- the owner's accessor ----------------------------------------------------------------------

TEST(MechanicsHolder, CreatesTheSystemOnFirstUseAndAgainAfterAReset)
{
    FigureEngine f;
    MechanicsSystemHolder holder(f);
    EXPECT_FALSE(holder.Exists());
    MechanicsSystem& s = holder.Get();
    EXPECT_TRUE(holder.Exists());
    EXPECT_EQ(&holder.Get(), &s);
    EXPECT_EQ(&s.GetEngine(), &f);
    holder.Reset();
    EXPECT_FALSE(holder.Exists());
    EXPECT_EQ(holder.Get().CountUnknowns(), 0);
}

}  // namespace

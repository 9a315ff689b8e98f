// The document's mechanics operations: adding inputs and measurements,
// setting the inputs' values, the model made on first use and the releases
// of resultant accelerations; and the worked examples through the items.
#include <gtest/gtest.h>

#include "MechanicsTestSupport.h"
#include "items/vxCircle.h"
#include "items/vxPerpendicular.h"

using namespace mech;

namespace {

// Counts the releases in the document's model by their type id. The other tests compare this
// number before and after a call, so it must not change the model itself.
int CountFree(vxDoc& doc)
{
    // PeekMechanicsSystem hands back null while no model exists, which counts as zero releases.
    // GetMechanicsSystem in its place would make a model just by counting.
    if (!doc.PeekMechanicsSystem())
        return 0;
    int n = 0;
    for (const auto& m : doc.PeekMechanicsSystem()->GetMechanicsObjects())
        n += m->GetTypeId() == MechanicsObject::kFreeConstraint ? 1 : 0;
    return n;
}

} // namespace

TEST(MechanicsOperations, TheModelIsMadeOnFirstUseAndGoesWithTheFacade)
{
    vxDoc doc;
    // This check has to come before the next call, because GetMechanicsSystem makes the model and
    // from then on the peek is no longer null.
    EXPECT_TRUE(doc.PeekMechanicsSystem() == nullptr);
    const std::shared_ptr<MechanicsSystem> first = doc.GetMechanicsSystem();
    ASSERT_TRUE(first);
    // The model works on the document's own figure engine, compared here by address, and not on a
    // copy of it.
    EXPECT_EQ(&first->GetEngine(), doc.GetFigureEngine());
    EXPECT_EQ(doc.GetMechanicsSystem(), first);
    // The weak pointer adds no owner. After the reset it tells whether the object still exists,
    // while the peek tells whether the document still has it.
    const std::weak_ptr<MechanicsSystem> weak = first;
    doc.ResetContents();
    EXPECT_TRUE(doc.PeekMechanicsSystem() == nullptr);
    EXPECT_FALSE(weak.expired());  // still held here, by the test alone
}

TEST(MechanicsOperations, AddingInputs)
{
    Figure f;
    // The bar starts at the origin with length 2 and direction 0.5 radians. It brings its end
    // point, its segment and the two constraints that hold it, and the rows below use these as
    // targets.
    const Figure::Bar b = f.AddBar(f.origin, 2.0, 0.5);
    const vxItemShared p = b.end;
    const vxItemShared q = f.Point(3.0, 3.0);
    const vxItemShared perpendicular = f.doc.AddPerpendicularConstraint(b.bar, f.Segment(q, f.Point(4.0, 1.0))).lock();
    // A coordinate constraint takes a pair of numbers, so it is the target here that accepts a
    // motion given as vectors. The distance constraint takes scalars.
    const vxItemShared fixed = f.doc.AddCoordinateConstraint(q, Pair(3.0, 3.0)).lock();
    ASSERT_TRUE(perpendicular && fixed);

    // A mass twice on one point: two steps, two masses.
    int steps = StepCount(f.doc);
    // Both baselines are read after the figure is complete, so the differences below come from the
    // two masses alone.
    const std::size_t forces = f.Model().GetForces().size();
    EXPECT_FALSE(f.doc.AddMass(p, Scalar(1.0)).expired());
    EXPECT_FALSE(f.doc.AddMass(p, Scalar(2.0)).expired());
    EXPECT_EQ(StepCount(f.doc), steps + 2);
    EXPECT_EQ(f.Model().GetForces().size(), forces + 2);
    EXPECT_EQ(standin::LastStepName(f.doc), "Add Mass");

    // Motions: a motor on a distance, an applied velocity on coordinates,
    // nothing (no step) on a perpendicular constraint, a point or with a
    // value of the wrong shape.
    const struct {
        const char* what;
        vxItemShared on;
        vxValue v, a;
        int type;  // 0: nothing made
    } motions[] = {
        {"distance", b.distance, Scalar(1.0), Scalar(0.0), MechanicsObject::kMotor},
        {"coordinates", fixed, Pair(1.0, 0.0), Pair(0.0, 0.0), MechanicsObject::kAppliedVelocity},
        {"perpendicular", perpendicular, Scalar(1.0), Scalar(0.0), 0},
        {"point", p, Scalar(1.0), Scalar(0.0), 0},
        {"coordinates with scalars", fixed, Scalar(1.0), Scalar(0.0), 0},
        {"distance with a vector", b.distance, Pair(1.0, 0.0), Scalar(0.0), 0},
        {"no value", b.distance, vxValue(), Scalar(0.0), 0},
    };
    for (const auto& m : motions) {
        // The step count is read again for each row, since the accepted rows add steps of their
        // own.
        steps = StepCount(f.doc);
        // The collector is made anew in each pass, so its texts hold the warnings of this one call
        // and the count below can be exactly 0 or 1.
        standin::Warnings warnings;
        // Locking an expired result gives null and casting null gives null again, so a refusal and
        // an item of another class both end up as a null pointer here.
        const auto made = std::dynamic_pointer_cast<vxVelocityAcceleration>(
            f.doc.AddVelocityAcceleration(m.on, m.v, m.a).lock());
        EXPECT_EQ(made != nullptr, m.type != 0) << m.what;
        // A refusal says why, unless a value is missing altogether.
        EXPECT_EQ(warnings.texts.size(), m.type == 0 && m.v.HasExpression() ? 1u : 0u) << m.what;
        EXPECT_EQ(StepCount(f.doc), steps + (m.type != 0 ? 1 : 0)) << m.what;
        if (made) {
            EXPECT_EQ(made->GetMechanicsMember()->GetTypeId(), m.type) << m.what;
            // The member must hang on the engine object of the very item passed in, so the two are
            // compared by address.
            EXPECT_EQ(made->GetMechanicsMember()->GetAttached().Get(), m.on->GetEngineObject().Get()) << m.what;
        }
    }

    // A spring-damper-actuator between two points or two lines, never a
    // point and a line.
    vxSpringDamperActuatorParameters record;
    // The record is set up against this document's engine first and the spring is switched on
    // afterwards. The damper and actuator are left as InitAll sets them.
    record.InitAll(f.doc.GetFigureEngine());
    record.springPresent = true;
    // A second segment is needed because the rotational element below is attached to two lines,
    // and the bar is the only other line used for it.
    const vxItemShared other = f.Segment(f.Point(-1.0, -1.0), f.Point(-2.0, 1.0));
    steps = StepCount(f.doc);
    // The mixed pair is tried first, while the step count is still the baseline. The two accepted
    // calls after it then account for the whole difference of 2.
    EXPECT_TRUE(f.doc.AddSpringDamperActuator(p, b.bar, record).expired());
    EXPECT_EQ(StepCount(f.doc), steps);
    // The class made follows from the kind of objects: two points give the linear element, two
    // lines the rotational one. The record is the same in both calls.
    EXPECT_TRUE(std::dynamic_pointer_cast<vxSpringDamperActuatorLinear>(
        f.doc.AddSpringDamperActuator(p, q, record).lock()));
    EXPECT_TRUE(std::dynamic_pointer_cast<vxSpringDamperActuatorRotational>(
        f.doc.AddSpringDamperActuator(b.bar, other, record).lock()));
    EXPECT_EQ(StepCount(f.doc), steps + 2);

    // An applied force given a scalar is (0, 0); a torque on a point, a
    // mass on a line or a mass given a vector make nothing.
    const auto force = std::dynamic_pointer_cast<vxAppliedForce>(f.doc.AddAppliedForce(p, Scalar(4.0)).lock());
    ASSERT_TRUE(force);
    EXPECT_EQ(Numbers(force->GetValue()), (std::vector<double>{0.0, 0.0}));
    // The baseline moves on past the force just made, so the three refusals after it must leave
    // the count exactly here.
    steps = StepCount(f.doc);
    EXPECT_TRUE(f.doc.AddAppliedTorque(p, Scalar(1.0)).expired());
    EXPECT_TRUE(f.doc.AddMass(b.bar, Scalar(1.0)).expired());
    EXPECT_TRUE(f.doc.AddMass(p, Pair(1.0, 1.0)).expired());
    EXPECT_EQ(StepCount(f.doc), steps);
    // On a line the same kinds of input are accepted, so the torque refused above failed because
    // of the point and not because of its value.
    EXPECT_FALSE(f.doc.AddMoment(b.bar, Scalar(0.5)).expired());
    EXPECT_FALSE(f.doc.AddAppliedTorque(b.bar, Scalar(0.5)).expired());
}

TEST(MechanicsOperations, AddingMeasurementsAndTheirReleases)
{
    Figure f;
    const Figure::Bar b = f.AddBar(f.origin, 2.0, 0.7);
    f.doc.AddMass(b.end, Scalar(3.0));
    const vxItemShared rim = f.Point(5.0, 0.0), centre = f.Point(4.0, 0.0);
    // The circle has its centre at (4, 0) and passes through (5, 0). It serves as the object that
    // neither a pin reaction nor a motion measure takes.
    const vxItemShared circle = ops::AddCircle(f.doc, centre, rim);
    ASSERT_TRUE(circle);

    // A pin reaction on a point and a circle, a reaction force on a point:
    // refused, no step.
    int steps = StepCount(f.doc);
    EXPECT_TRUE(f.doc.AddPinReactionMeasure(b.end, circle, 0, nullptr, nullptr, false).expired());
    EXPECT_TRUE(f.doc.AddReactionForceMeasure(b.end, 0, nullptr, nullptr, false).expired());
    EXPECT_TRUE(f.doc.AddResultantAcceleration(b.end, 0, nullptr, nullptr, false).expired());
    EXPECT_TRUE(f.doc.AddVelocityAccelerationMeasure(circle, 0, nullptr, nullptr, nullptr, nullptr, false).expired());
    EXPECT_EQ(StepCount(f.doc), steps);
    // The same point as in the refused call, now paired with the bar it ends, is accepted. Only
    // the second object differs between the two calls.
    EXPECT_FALSE(f.doc.AddPinReactionMeasure(b.end, b.bar, 0, nullptr, nullptr, false).expired());
    EXPECT_EQ(standin::LastStepName(f.doc), "Add Pin Reaction Measure");

    // Two equal resultant accelerations: two releases. Removing one takes
    // its release out; undoing the additions leaves none behind.
    const int before = CountFree(f.doc);
    steps = StepCount(f.doc);
    // The results are kept as weak pointers, so the test does not own the items and cannot itself
    // keep them alive after RemoveItem.
    const vxItemWeak first = f.doc.AddResultantAcceleration(b.direction, 0, nullptr, nullptr, false);
    const vxItemWeak second = f.doc.AddResultantAcceleration(b.direction, 0, nullptr, nullptr, false);
    ASSERT_FALSE(first.expired());
    ASSERT_FALSE(second.expired());
    EXPECT_EQ(CountFree(f.doc), before + 2);
    EXPECT_EQ(StepCount(f.doc), steps + 2);
    // The lock lives only until the end of this statement. The count must then drop by exactly
    // one, which shows that the equal second measurement has a release of its own.
    f.doc.RemoveItem(first.lock());
    EXPECT_EQ(CountFree(f.doc), before + 1);
    f.doc.RemoveItem(second.lock());
    EXPECT_EQ(CountFree(f.doc), before);

    // A velocity measure made without settings has default settings for
    // both results.
    const vxItemShared motion =
        f.doc.AddVelocityAccelerationMeasure(b.bar, 0, nullptr, nullptr, nullptr, nullptr, false).lock();
    ASSERT_TRUE(motion);
    vxResultSettings s0, s1;
    ASSERT_TRUE(motion->GetResultSettingsAt(s0, 0));
    ASSERT_TRUE(motion->GetResultSettingsAt(s1, 1));
    EXPECT_EQ(s0.substitute, vxResultSettings::ConstructDefault().substitute);
    EXPECT_EQ(s1.substitute, vxResultSettings::ConstructDefault().substitute);
}

// A changed value or a new release reaches the measurements already shown,
// without a further update asked for.
TEST(MechanicsOperations, MeasurementsFollowChangedInputsAndReleases)
{
    Figure f;
    const Figure::Bar b = f.AddBar(f.origin, 2.0, 0.7);
    const vxItemShared mass = f.doc.AddMass(b.end, Scalar(3.0)).lock();
    const vxItemShared reaction = f.doc.AddReactionForceMeasure(b.distance, 0, nullptr, nullptr, false).lock();
    ASSERT_TRUE(mass && reaction);
    // The bar is at rest, so its length constraint carries the part of the weight that lies along
    // the bar: 3 g sin 0.7, about 1.93 g, with a minus sign in the model's convention.
    EXPECT_TRUE(Near(Numbers(WaitForResult(f.doc, reaction).latest)[0], -3.0 * kG * std::sin(0.7), 1e-9));
    // Nothing is done to the reaction measurement between this call and the next read. The new
    // answer, 5 g sin 0.7 or about 3.22 g, has to come from the change of mass itself.
    ASSERT_TRUE(f.doc.SetMassValue(mass, Scalar(5.0), false));
    EXPECT_TRUE(Near(Numbers(WaitForResult(f.doc, reaction).latest)[0], -5.0 * kG * std::sin(0.7), 1e-9));
    // Another mass, then that one deleted.
    const vxItemWeak second = f.doc.AddMass(b.end, Scalar(1.0));
    EXPECT_TRUE(Near(Numbers(WaitForResult(f.doc, reaction).latest)[0], -6.0 * kG * std::sin(0.7), 1e-9));
    // DeleteSelection works on the current selection, so the second mass must be the only thing
    // selected or more than that would go.
    standin::SelectOnly(f.doc, {second.lock()});
    f.doc.DeleteSelection();
    EXPECT_TRUE(second.expired());
    // With the added mass gone the answer is back at the one for 5, so the deleted member no
    // longer counts in the model.
    EXPECT_TRUE(Near(Numbers(WaitForResult(f.doc, reaction).latest)[0], -5.0 * kG * std::sin(0.7), 1e-9));

    // A second release of the same angle leaves no single answer: the first
    // measurement no longer shows the one it had alone (it shows none).
    const vxItemShared first = f.doc.AddResultantAcceleration(b.direction, 0, nullptr, nullptr, false).lock();
    ASSERT_TRUE(first);
    // With the angle free and the length held, the end can only swing about the origin. The mass
    // cancels out, which leaves −g cos 0.7 / 2, about −0.38 g, whatever the mass is.
    EXPECT_TRUE(Near(Numbers(WaitForResult(f.doc, first).latest)[0], -kG * std::cos(0.7) / 2.0, 1e-9));
    f.doc.AddResultantAcceleration(b.direction, 0, nullptr, nullptr, false);
    // The flag starts as true, so the false checked below must have been written by the call and
    // cannot be left over from the start.
    bool found = true;
    f.Model().AccelerationOf(*std::dynamic_pointer_cast<vxResultantAcceleration>(first)->GetFreeConstraint(), found);
    EXPECT_FALSE(found);
    // The results are refreshed and then read straight from the item, since the expected outcome
    // is an empty result and not a number to wait for.
    f.doc.UpdateSymbolicResults(false);
    vxResult r;
    first->GetResult(r);
    EXPECT_FALSE(r.latest.HasExpression());
}

// Deleting a point takes the masses, forces and elements on it, the motor and
// release on its constraints, out of the model with their items.
TEST(MechanicsOperations, DeletingObjectsTakesTheirMembersOut)
{
    Figure f;
    // This bar is not const, unlike those in the other tests, because its handles have to be
    // dropped halfway through.
    Figure::Bar b = f.AddBar(f.origin, 2.0, 0.7);
    const vxItemShared other = f.Fixed(3.0, 1.0);
    f.doc.AddMass(b.end, Scalar(1.0));
    f.doc.AddAppliedForce(b.end, Pair(1.0, 0.0));
    f.doc.AddMass(other, Scalar(2.0));
    vxSpringDamperActuatorParameters record;
    record.InitAll(f.doc.GetFigureEngine());
    record.springPresent = true;
    f.doc.AddSpringDamperActuator(b.end, other, record);
    f.doc.AddVelocityAcceleration(b.distance, Scalar(1.0), Scalar(0.0));
    f.doc.AddResultantAcceleration(b.direction, 0, nullptr, nullptr, false);
    // Four forces are the mass and the applied force on the end, the mass on the other point and
    // the spring between them. The motor and the release are kept in the other list and make the
    // two there.
    ASSERT_EQ(f.Model().GetForces().size(), 4u);
    ASSERT_EQ(f.Model().GetMechanicsObjects().size(), 2u);
    // Only the end point is selected. The bar's constraints and the members on them have to go
    // because they depend on it.
    standin::SelectOnly(f.doc, {b.end});
    // The members leave the model even while the point's item is held; the
    // items go once only the document holds them.
    const vxItemWeak end = b.end;
    f.doc.DeleteSelection();
    // The mass on the other point is the one force left. The spring goes although only one of its
    // two ends was deleted.
    EXPECT_EQ(f.Model().GetForces().size(), 1u);
    EXPECT_TRUE(f.Model().GetMechanicsObjects().empty());
    // Assigning an empty bar releases the test's own handles to the point, the segment and the
    // constraints. The second DeleteSelection then finds items that the test no longer holds.
    b = Figure::Bar();
    f.doc.DeleteSelection();
    EXPECT_FALSE(standin::InDocument(f.doc, end));
    ASSERT_EQ(f.Model().GetForces().size(), 1u);
    EXPECT_EQ(f.Model().GetForces()[0]->GetAttached().Get(), other->GetEngineObject().Get());
    EXPECT_TRUE(f.Model().GetMechanicsObjects().empty());
    // The model's lists were checked above. This pass checks the document's side: whatever
    // mechanics item is still listed must be attached to the point that stayed.
    for (const vxItemShared& item : f.doc.GetItemSet()->priority.Items()) {
        if (const auto* input = dynamic_cast<const vxMechanicsItem*>(item.get())) {
            EXPECT_EQ(input->GetMechanicsMember()->GetAttached().Get(), other->GetEngineObject().Get());
        }
    }
}

// Adding a resultant acceleration and undoing it, again and again, leaves
// no release in the model (a figure the undo snapshots hold whole).
TEST(MechanicsOperations, AddAndUndoCyclesLeaveNoRelease)
{
    vxDoc doc;
    const vxItemShared a = ops::AddPoint(doc, 0.0, 0.0), b = ops::AddPoint(doc, 2.0, 1.0);
    // The handle is kept over the cycles and passed to each new addition, so the distance must
    // still be usable as a target after every undo.
    const vxItemShared distance = doc.AddDistanceConstraint(a, b, Scalar(2.0)).lock();
    ASSERT_TRUE(distance);
    for (int cycle = 0; cycle < 3; ++cycle) {
        ASSERT_FALSE(doc.AddResultantAcceleration(distance, 0, nullptr, nullptr, false).expired());
        EXPECT_EQ(CountFree(doc), 1);
        // One undo takes back one step, so the whole addition, item and release together, has to
        // be a single step.
        ASSERT_TRUE(ops::History(doc).Undo());
        EXPECT_EQ(CountFree(doc), 0) << cycle;
        // Two points and the distance make three items. The count shows that the measurement's
        // item is gone too, and not only its release.
        EXPECT_EQ(doc.GetItemSet()->priority.Items().size(), 3u);
    }
}

TEST(MechanicsOperations, SettingTheInputsValues)
{
    Figure f;
    const Figure::Bar b = f.AddBar(f.origin, 2.0, 0.5);
    const auto mass = std::dynamic_pointer_cast<vxMass>(f.doc.AddMass(b.end, Scalar(1.0)).lock());
    const auto force = std::dynamic_pointer_cast<vxAppliedForce>(f.doc.AddAppliedForce(b.end, Pair(1.0, 1.0)).lock());
    const auto motor = std::dynamic_pointer_cast<vxVelocityAcceleration>(
        f.doc.AddVelocityAcceleration(b.direction, Scalar(1.0), Scalar(0.0)).lock());
    vxSpringDamperActuatorParameters record;
    record.InitAll(f.doc.GetFigureEngine());
    record.springPresent = true;
    const vxItemShared q = f.Fixed(3.0, 0.0);
    // The cast is to the class of elements in general, because setting and reading the parameters
    // below does not need to know that this one is linear.
    const auto element =
        std::dynamic_pointer_cast<vxSpringDamperActuator>(f.doc.AddSpringDamperActuator(b.end, q, record).lock());
    ASSERT_TRUE(mass && force && motor && element);

    // The lambdas capture by reference and run only in the loop further down, in table order. The
    // checks after the loop rely on that order, since refused rows follow the accepted ones for
    // the mass and the motor.
    const struct {
        const char* what;
        std::function<bool()> set;
        bool changes;
        const char* label;
    } cases[] = {
        {"mass", [&] { return f.doc.SetMassValue(mass, Scalar(2.5), false); }, true, "Set Mass Value"},
        {"mass given a vector", [&] { return f.doc.SetMassValue(mass, Pair(1.0, 1.0), false); }, false, ""},
        {"mass on a force", [&] { return f.doc.SetMassValue(force, Scalar(2.0), false); }, false, ""},
        {"mass without value", [&] { return f.doc.SetMassValue(mass, vxValue(), false); }, false, ""},
        {"force given a scalar", [&] { return f.doc.SetAppliedForceValue(force, Scalar(3.0), false); }, true,
         "Set Applied Force Value"},
        {"motor", [&] { return f.doc.SetVelocityAccelerationValues(motor, Scalar(2.0), Scalar(0.25), false); }, true,
         "Set Velocity/Acceleration Values"},
        {"motor given vectors",
         [&] { return f.doc.SetVelocityAccelerationValues(motor, Pair(1.0, 1.0), Pair(0.0, 0.0), false); }, false,
         ""},
        {"element", [&] {
             // The change is made on a copy of the record that built the element, so the spring
             // stays switched on when the damper is added.
             vxSpringDamperActuatorParameters r = record;
             r.SetDamper(SymScalar::ConstructReal(SCReal(0.5)), true);
             return f.doc.SetSpringDamperActuatorValues(element, r, false);
         },
         true, "Set Spring-Damper-Actuator Values"},
    };
    for (const auto& c : cases) {
        // The count must be read before c.set() runs, since that call is what adds the step.
        const int steps = StepCount(f.doc);
        EXPECT_EQ(c.set(), c.changes) << c.what;
        EXPECT_EQ(StepCount(f.doc), steps + (c.changes ? 1 : 0)) << c.what;
        // The label is compared only after an accepted change. After a refusal the last step still
        // carries the name of an earlier one.
        if (c.changes) {
            EXPECT_EQ(standin::LastStepName(f.doc), c.label) << c.what;
        }
    }
    // The value 2.5 comes from the first row. The vector and the missing value tried on the mass
    // afterwards must not have replaced it.
    EXPECT_EQ(Numbers(mass->GetValue()), std::vector<double>{2.5});
    // The force started as (1, 1) and was given the scalar 3, which is accepted as a change and
    // becomes (0, 0), just as when a force is added.
    EXPECT_EQ(Numbers(force->GetValue()), (std::vector<double>{0.0, 0.0}));
    SymExpression v, a;
    ASSERT_TRUE(motor->GetVelocityAndAcceleration(v, a));
    // These are the values of the accepted motor row. The vectors of the refused row after it have
    // left no trace.
    EXPECT_EQ(Number(v.AsSymScalar()), 2.0);
    EXPECT_EQ(Number(a.AsSymScalar()), 0.25);
    vxSpringDamperActuatorParameters read;
    element->GetParameters(read);
    // The parameters replaced the record as a whole: the spring is present because the copy had
    // it, the damper because it was added, and the actuator was never switched on.
    EXPECT_TRUE(read.springPresent && read.damperPresent && !read.actuatorPresent);
    EXPECT_EQ(Number(read.damperCoefficient), 0.5);

    // An item that left the document takes no value.
    f.doc.RemoveItem(mass);
    EXPECT_FALSE(f.doc.SetMassValue(mass, Scalar(9.0), false));
}

// The worked examples of the mechanics, asked through the items; no
// question moves the figure.
TEST(MechanicsOperations, WorkedExamplesThroughTheItems)
{
    const double L = 2.0, theta = 0.7, m = 3.0, omega = 1.25;
    {
        // A mass hanging straight below a fixed point on a string: the
        // string holds the whole weight.
        Figure f;
        // The bob is placed at (0, −2), exactly the string's length from the origin, so the
        // distance constraint is met from the start.
        const vxItemShared bob = f.Point(0.0, -L);
        const vxItemShared string = f.Distance(f.origin, bob, L);
        f.doc.AddMass(bob, Scalar(m));
        const vxItemShared reaction = f.doc.AddReactionForceMeasure(string, 0, nullptr, nullptr, false).lock();
        ASSERT_TRUE(reaction);
        // The position is recorded before the result is asked for. The coordinates are later
        // compared for exact equality, so even a tiny shift from solving again would show.
        const s_point before = f.Position(bob);
        const vxResult r = WaitForResult(f.doc, reaction);
        ASSERT_EQ(Numbers(r.latest).size(), 1u);
        // Only the size is compared, 3 g here, so this example does not settle the sign of the
        // reaction. The tests on the tilted bar do that.
        EXPECT_TRUE(Near(std::fabs(Numbers(r.latest)[0]), m * kG, 1e-9)) << Numbers(r.latest)[0];
        EXPECT_EQ(f.Position(bob).x.value, before.x.value);
        EXPECT_EQ(f.Position(bob).y.value, before.y.value);
    }
    {
        // A lone point with only an applied force: the pin reaction is the
        // force.
        Figure f;
        const vxItemShared p = f.Point(4.0, 1.0);
        f.doc.AddAppliedForce(p, Pair(1.25, -2.0));
        // The measure is built directly and added with AddItem, with the same point as both of its
        // objects. The point carries no mass, so no weight mixes with the force (1.25, −2).
        auto pin = std::make_shared<vxPinReactionMeasure>(f.doc.GetResultManager(),
                                                          f.doc.GetBackgroundEvaluateHandler(),
                                                          vxResultSettings::ConstructDefault(), p, p, 0);
        f.doc.AddItem(pin);
        const vxResult r = WaitForResult(f.doc, pin);
        const std::vector<double> n = Numbers(r.latest);
        ASSERT_EQ(n.size(), 2u);
        EXPECT_TRUE(Near(n[0], 1.25, 1e-12));
        EXPECT_TRUE(Near(n[1], -2.0, 1e-12));
    }
    {
        // A pendulum released at its angle: −B/M = −g cos θ / L.
        Figure f;
        // With L = 2 and mass 3 the inertia about the pivot is 3 · 2² = 12 and the moment of the
        // weight is 6 g cos 0.7. Their ratio is about 0.38 g, and the mass drops out.
        const Figure::Bar b = f.AddBar(f.origin, L, theta);
        f.doc.AddMass(b.end, Scalar(m));
        const vxItemShared free = f.doc.AddResultantAcceleration(b.direction, 0, nullptr, nullptr, false).lock();
        ASSERT_TRUE(free);
        const vxResult r = WaitForResult(f.doc, free);
        ASSERT_EQ(Numbers(r.latest).size(), 1u);
        EXPECT_TRUE(Near(Numbers(r.latest)[0], -kG * std::cos(theta) / L, 1e-9)) << Numbers(r.latest)[0];
    }
    {
        // A motor of speed ω on a crank's angle: the end moves at ω L, its
        // distance not at all.
        Figure f;
        const Figure::Bar b = f.AddBar(f.origin, L, theta);
        f.doc.AddVelocityAcceleration(b.direction, Scalar(omega), Scalar(0.0));
        const vxItemShared end =
            f.doc.AddVelocityAccelerationMeasure(b.end, 0, nullptr, nullptr, nullptr, nullptr, false).lock();
        ASSERT_TRUE(end);
        const std::vector<double> v = Numbers(WaitForResult(f.doc, end, 0).latest);
        ASSERT_EQ(v.size(), 2u);
        // The parts of the velocity depend on the angle, its size does not. The hypotenuse must be
        // 1.25 · 2 = 2.5, which also leaves no room for a speed along the bar.
        EXPECT_TRUE(Near(std::hypot(v[0], v[1]), omega * L, 1e-9));
        const std::vector<double> a = Numbers(WaitForResult(f.doc, end, 1).latest);
        ASSERT_EQ(a.size(), 2u);
        // The motor's acceleration is zero, so only the pull towards the centre is left: 1.25² · 2
        // = 3.125.
        EXPECT_TRUE(Near(std::hypot(a[0], a[1]), omega * omega * L, 1e-9));
    }
}

// The rate of a measured angle follows its quadrant: it is the motor's speed
// times the change of the angle the measurement shows per change of the
// driven direction (a central difference through the engine).
TEST(MechanicsOperations, AngleRatesFollowTheQuadrant)
{
    const double L = 2.0, theta = 0.7, omega = 1.25, h = 1e-5;
    for (const ktAngleQuadrant q : {ktAngleQuadrant(true, true), ktAngleQuadrant(false, true),
                                    ktAngleQuadrant(true, false), ktAngleQuadrant(false, false)}) {
        // The two flags are printed as digits, so a failure in the (true, false) case is marked
        // "10".
        SCOPED_TRACE(std::to_string(q.first) + std::to_string(q.second));
        // Each quadrant gets a fresh figure, because the steps below change the value of the
        // driven constraint.
        Figure f;
        const Figure::Bar b = f.AddBar(f.origin, L, theta);
        // The second line runs from the origin to a fixed point, so it cannot turn. The whole
        // change of the angle comes from the driven bar.
        const vxItemShared ground = f.Segment(f.origin, f.Fixed(3.0, 0.0));
        f.doc.AddVelocityAcceleration(b.direction, Scalar(omega), Scalar(0.0));
        const auto angle = std::dynamic_pointer_cast<vxAngleMeasure>(
            f.doc.AddAngleMeasure(q, ground, b.bar, 0, nullptr, nullptr, false).lock());
        ASSERT_TRUE(angle);
        const vxItemShared rate =
            f.doc.AddVelocityAccelerationMeasure(angle, 0, nullptr, nullptr, nullptr, nullptr, false).lock();
        ASSERT_TRUE(rate);
        // The rate is read before the engine is stepped, so it belongs to the angle 0.7 at which
        // the motor was added.
        const std::vector<double> v = Numbers(WaitForResult(f.doc, rate, 0).latest);
        ASSERT_EQ(v.size(), 1u);
        FigureEngine& engine = *f.doc.GetFigureEngine();
        // Sets the driven direction to t, solves the figure and measures the angle straight from
        // the engine. It leaves the figure at t, so the caller has to bring it back.
        auto shown = [&](double t) {
            EXPECT_TRUE(engine.SetConstraintValue(b.direction->GetEngineObject(), SymScalar::ConstructReal(SCReal(t))));
            EXPECT_EQ(engine.ResolveConstraints(), 0);
            vxValue value;
            EXPECT_TRUE(angle->MeasureSymbolic(engine, value));
            return Numbers(value)[0];
        };
        // The angle is taken at 0.70001 and 0.69999 and the difference divided by 0.00002. The two
        // calls may run in either order, because each sets an absolute direction and does not
        // build on the other.
        const double slope = (shown(theta + h) - shown(theta - h)) / (2 * h);
        // This call is made for its effect alone: it returns the figure to its starting angle.
        shown(theta);
        // The sign matters here. Where the shown angle falls as the bar turns forward, a slope of
        // −1 asks for a rate of −1.25, and the plain turning rate of the bar would fail.
        EXPECT_TRUE(Near(v[0], omega * slope, 1e-5)) << v[0] << " " << slope;
    }
}

// Refused calls: no step, the same dump, the same members in the model.
TEST(MechanicsOperations, RefusedCallsChangeNothing)
{
    Figure f;
    const Figure::Bar b = f.AddBar(f.origin, 2.0, 0.5);
    const vxItemShared circle = ops::AddCircle(f.doc, f.Point(4.0, 0.0), f.Point(5.0, 0.0));
    const auto mass = std::dynamic_pointer_cast<vxMass>(f.doc.AddMass(b.end, Scalar(1.0)).lock());
    const auto motor = std::dynamic_pointer_cast<vxVelocityAcceleration>(
        f.doc.AddVelocityAcceleration(b.distance, Scalar(1.0), Scalar(0.0)).lock());
    ASSERT_TRUE(circle && mass && motor);
    vxSpringDamperActuatorParameters record;
    // Each call answers whether something was made or changed, so additions and setters fit one
    // table and every row must give false.
    const struct {
        const char* what;
        std::function<bool()> call;  // true when something was made or changed
    } cases[] = {
        {"mass on a circle", [&] { return !f.doc.AddMass(circle, Scalar(1.0)).expired(); }},
        {"force without value", [&] { return !f.doc.AddAppliedForce(b.end, vxValue()).expired(); }},
        {"moment on a point", [&] { return !f.doc.AddMoment(b.end, Scalar(1.0)).expired(); }},
        {"torque given a vector", [&] { return !f.doc.AddAppliedTorque(b.bar, Pair(1.0, 0.0)).expired(); }},
        {"element on a point and a circle",
         [&] { return !f.doc.AddSpringDamperActuator(b.end, circle, record).expired(); }},
        {"element on one point twice", [&] { return !f.doc.AddSpringDamperActuator(b.end, b.end, record).expired(); }},
        {"motion on a circle", [&] { return !f.doc.AddVelocityAcceleration(circle, Scalar(1.0), Scalar(0.0)).expired(); }},
        {"motion of an expired item",
         [&] { return !f.doc.AddVelocityAcceleration(vxItemWeak(), Scalar(1.0), Scalar(0.0)).expired(); }},
        {"pin on a point and a circle",
         [&] { return !f.doc.AddPinReactionMeasure(b.end, circle, 0, nullptr, nullptr, false).expired(); }},
        {"reaction of a circle",
         [&] { return !f.doc.AddReactionForceMeasure(circle, 0, nullptr, nullptr, false).expired(); }},
        {"release of a segment",
         [&] { return !f.doc.AddResultantAcceleration(b.bar, 1, nullptr, nullptr, false).expired(); }},
        {"motion of a mass",
         [&] { return !f.doc.AddVelocityAccelerationMeasure(mass, 0, nullptr, nullptr, nullptr, nullptr, false).expired(); }},
        {"mass given a vector", [&] { return f.doc.SetMassValue(mass, Pair(1.0, 2.0), false); }},
        {"moment value on a mass", [&] { return f.doc.SetMomentValue(mass, Scalar(1.0), false); }},
        {"torque value on a motor", [&] { return f.doc.SetAppliedTorqueValue(motor, Scalar(1.0), false); }},
        {"element values on a mass", [&] { return f.doc.SetSpringDamperActuatorValues(mass, record, false); }},
        {"motor without acceleration",
         [&] { return f.doc.SetVelocityAccelerationValues(motor, Scalar(2.0), vxValue(), false); }},
    };
    for (const auto& c : cases) {
        // The state is taken again before each row, so a failure points at the call that caused it
        // and not at an earlier one.
        const std::string dump = CanonicalDump(f.doc);
        const int steps = StepCount(f.doc);
        // The model's two lists are counted apart from the dump, so a member left behind without
        // an item would still be noticed.
        const std::size_t forces = f.Model().GetForces().size(), others = f.Model().GetMechanicsObjects().size();
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_EQ(StepCount(f.doc), steps) << c.what;
        EXPECT_EQ(CanonicalDump(f.doc), dump) << c.what;
        EXPECT_EQ(f.Model().GetForces().size(), forces) << c.what;
        EXPECT_EQ(f.Model().GetMechanicsObjects().size(), others) << c.what;
    }
    EXPECT_EQ(Numbers(mass->GetValue()), std::vector<double>{1.0});
    SymExpression v, a;
    ASSERT_TRUE(motor->GetVelocityAndAcceleration(v, a));
    // The last row offered a new speed of 2 without an acceleration. The speed is still 1, so the
    // two values are taken together or not at all.
    EXPECT_EQ(Number(v.AsSymScalar()), 1.0);
}

// Converting a mechanics measurement between real and symbolic keeps its
// names and answers; a converted release replaces the old one.
TEST(MechanicsOperations, ConvertingBetweenRealAndSymbolic)
{
    Figure f;
    const Figure::Bar b = f.AddBar(f.origin, 2.0, 0.7);
    f.doc.AddMass(b.end, Scalar(3.0));
    f.doc.AddVelocityAcceleration(b.distance, Scalar(0.5), Scalar(0.0));
    // The measurements are all made with value type 0, the symbolic one. The array keeps the first
    // versions alive while their successors take their places in the document.
    const vxItemShared items[] = {
        f.doc.AddReactionForceMeasure(b.distance, 0, nullptr, nullptr, false).lock(),
        f.doc.AddPinReactionMeasure(b.end, b.bar, 0, nullptr, nullptr, false).lock(),
        f.doc.AddResultantAcceleration(b.direction, 0, nullptr, nullptr, false).lock(),
        f.doc.AddVelocityAccelerationMeasure(b.end, 0, nullptr, nullptr, nullptr, nullptr, false).lock(),
    };
    // The loop works on a copy of the pointer, since it is moved on to each converted measurement
    // in turn.
    for (vxItemShared item : items) {
        ASSERT_TRUE(item);
        const std::string what = item->GetTypeName().ToStdString();
        std::vector<std::u16string> names;
        std::vector<double> values;
        // A measure can have several results: the motion of a point has two with two numbers each.
        // All numbers go into one list, while the names are kept one for each result.
        for (int i = 0; i < item->GetResultCount(); ++i) {
            const vxResult r = WaitForResult(f.doc, item, i);
            names.push_back(r.name.GetText());
            for (double x : Numbers(r.latest))
                values.push_back(x);
        }
        // The order matters: the measurements start out symbolic, so the first conversion makes
        // them real and the second goes back, starting from the real one.
        for (const char* label : {"Convert to Real", "Convert to Symbolic"}) {
            const int steps = StepCount(f.doc);
            // The copy holds the old items alive as well, so a new item cannot be given the
            // address of an old one and be mistaken for it in the search below.
            const std::vector<vxItemShared> before = f.doc.GetItemSet()->priority.Items();
            f.doc.ConvertMeasurement(item);
            EXPECT_EQ(StepCount(f.doc), steps + 1) << what << " " << label;
            EXPECT_EQ(standin::LastStepName(f.doc), label) << what;
            EXPECT_FALSE(standin::InDocument(f.doc, item)) << what;
            // The new measurement is the one item not there before.
            item.reset();
            for (const vxItemShared& i : f.doc.GetItemSet()->priority.Items())
                if (std::find(before.begin(), before.end(), i) == before.end())
                    item = i;
            ASSERT_TRUE(item) << what << " " << label;
            EXPECT_EQ(item->GetTypeName().ToStdString(), what);
            // Value type 1 stands for real and 0 for symbolic, the same numbers that the add calls
            // take.
            EXPECT_EQ(item->GetValueType(), std::string(label) == "Convert to Real" ? 1 : 0) << what;
            std::vector<double> now;
            for (int i = 0; i < item->GetResultCount(); ++i) {
                const vxResult r = WaitForResult(f.doc, item, i);
                EXPECT_EQ(r.name.GetText(), names[static_cast<std::size_t>(i)]) << what << " " << label;
                for (double x : Numbers(r.latest))
                    now.push_back(x);
            }
            ASSERT_EQ(now.size(), values.size()) << what << " " << label;
            for (std::size_t i = 0; i < now.size(); ++i)
                EXPECT_TRUE(Near(now[i], values[i], 1e-9)) << what << " " << label << " " << now[i];
        }
    }
    // The release was converted twice and each version brought one. A single one left means that
    // each conversion took the old one out, even though the array still holds the first item.
    EXPECT_EQ(CountFree(f.doc), 1);
}

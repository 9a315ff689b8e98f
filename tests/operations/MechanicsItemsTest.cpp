// The mechanics items on the real facade and mechanics model: inputs,
// spring-damper-actuators with their record and composite attachment, and
// the measures' shapes, results and real mode.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "MechanicsTestSupport.h"
#include "TestSeed.h"
#include "items/vxCircleRadius.h"
#include "items/vxIncidence.h"
#include "items/vxTwoPointAttachment.h"

using namespace mech;

// Both outputs of the lookup are checked, for the codes it knows and for codes outside 0 to 4.
// Each call starts from values that the expected answer can't match by accident, so a call that
// writes nothing is told apart from one that writes the right thing.
TEST(MechanicsInputs, StandardGravityByUnitSystem)
{
    const struct {
        int code;
        double value;
        bool imperial;
    } cases[] = {{0, 9.80665, false}, {4, 9.80665, false}, {1, 980.665, false}, {2, 32.174, true}, {3, 386.088, true}};
    for (const auto& c : cases) {
        SCReal g(-1.0);
        // The flag starts as the opposite of the expected answer. For code 0 it goes in true and
        // must come back false, so the function has to write it for the metric systems too.
        bool imperial = !c.imperial;
        GetStandardGravity(c.code, g, imperial);
        // The comparison is exact, without a tolerance. A constant obtained through a unit
        // conversion could differ in its last bit and fail here.
        EXPECT_EQ(g.value, c.value) << c.code;
        EXPECT_EQ(imperial, c.imperial) << c.code;
    }
    // An unknown code must leave both arguments as they were. The flag starts true here, so a
    // function that first clears its outputs is caught as well.
    for (int code : {-1, 5, 7}) {
        SCReal g(-1.0);
        bool imperial = true;
        GetStandardGravity(code, g, imperial);
        EXPECT_EQ(g.value, -1.0) << code;
        EXPECT_TRUE(imperial) << code;
    }
}

TEST(MechanicsInputs, ValuesResultsAndALostParent)
{
    Figure f;
    const vxItemShared p = f.Point(1.0, -1.0);
    // A fresh item, as the operation makes it: the part selector starts at
    // 0, the result is complete and empty before the value is read. (The
    // operation's own item has been read by the undo snapshot already.)
    {
        const vxMass fresh(std::make_shared<MassObject>(p->GetEngineObject(), SymScalar::ConstructInt(3)), p);
        EXPECT_EQ(fresh.partSelector, 0);
        vxResult r;
        fresh.GetCurrentResult(r);
        EXPECT_EQ(r.status, vxResultComplete);
        EXPECT_FALSE(r.first.HasExpression());
    }
    // The Add calls hand back a weak handle, and both an expired handle and an item of another
    // class end as null after the cast. The assertion has to come before the first use.
    const auto mass = std::dynamic_pointer_cast<vxMass>(f.doc.AddMass(p, Scalar(3.0)).lock());
    ASSERT_TRUE(mass);
    // The engine's mass once read.
    vxResult r;
    EXPECT_EQ(mass->GetValueText().first, u"3");
    mass->GetCurrentResult(r);
    EXPECT_EQ(Numbers(r.first), std::vector<double>{3.0});
    EXPECT_EQ(mass->GetDisplayKind(), 33);
    EXPECT_EQ(mass->GetCategory(), 99);
    EXPECT_EQ(mass->GetTypeName(), "mass");
    // The item has no engine object to offer although its value reads 3, so code that walks over
    // items must accept null from this call.
    EXPECT_TRUE(mass->GetEngineObject().Get() == nullptr);

    const auto force = std::dynamic_pointer_cast<vxAppliedForce>(f.doc.AddAppliedForce(p, Pair(1.5, -2.0)).lock());
    ASSERT_TRUE(force);
    EXPECT_EQ(Numbers(force->GetValue()), (std::vector<double>{1.5, -2.0}));
    EXPECT_EQ(force->GetTypeName(), "applied force");

    // The point goes: the item keeps its member and still answers.
    mass->SetParent(vxItemWeak(), 0);
    // Clearing parent 0 stands for the deletion of the point. The local p still holds the point
    // itself, so only the item's link to it is gone, and the value 3 must be reachable without
    // that link.
    EXPECT_TRUE(mass->HasMissingParent());
    EXPECT_EQ(Numbers(mass->GetValue()), std::vector<double>{3.0});
}

// Three predicates sort constraints by the shape of motion they accept, and that shape then
// decides which values a velocity and acceleration item can hold.
TEST(MechanicsInputs, MotionConstraintKindsAndTheirValues)
{
    Figure f;
    const Figure::Bar b = f.AddBar(f.origin, 2.0, 0.5);
    // A slope is made by the same call as an angle and differs only in the kind argument. It still
    // has to be classed as linear, so the predicates can't go by the creating call alone.
    const vxItemShared slope = f.doc.AddDirectionConstraint(f.Segment(b.end, f.Point(4.0, 3.0)), vxDirection::kSlope,
                                                            Scalar(0.25)).lock();
    const vxItemShared fixed = f.doc.AddCoordinateConstraint(f.Point(5.0, 5.0), Pair(5.0, 5.0)).lock();
    ASSERT_TRUE(slope && fixed);
    const struct {
        const char* what;
        vxItemShared item;
        bool linear, angular, vector;
    } cases[] = {
        {"distance", b.distance, true, false, false},  {"direction", b.direction, false, true, false},
        {"slope", slope, true, false, false},          {"coordinates", fixed, false, false, true},
        {"point", b.end, false, false, false},
    };
    // At most one predicate holds for an item: the four constraints answer to exactly one each,
    // and the plain point to none.
    for (const auto& c : cases) {
        EXPECT_EQ(IsLinearMotionConstraint(c.item), c.linear) << c.what;
        EXPECT_EQ(IsAngularMotionConstraint(c.item), c.angular) << c.what;
        EXPECT_EQ(IsVectorMotionConstraint(c.item), c.vector) << c.what;
    }
    // An empty handle must be answered with false, so callers can pass a parent that has gone
    // without testing it first.
    EXPECT_FALSE(IsLinearMotionConstraint(vxItemWeak()));

    // A motor on the direction takes scalars, an applied velocity on the
    // coordinates vectors; each refuses the other shape.
    const auto motor = std::dynamic_pointer_cast<vxVelocityAcceleration>(
        f.doc.AddVelocityAcceleration(b.direction, Scalar(2.0), Scalar(0.5)).lock());
    const auto applied = std::dynamic_pointer_cast<vxVelocityAcceleration>(
        f.doc.AddVelocityAcceleration(fixed, Pair(1.0, 2.0), Pair(0.0, -1.0)).lock());
    ASSERT_TRUE(motor && applied);
    // One item class serves both cases. Which of the two accessors gives a member depends on the
    // constraint the item was made on: the motor for the direction, the applied velocity for the
    // coordinates.
    EXPECT_TRUE(motor->GetMotor() != nullptr);
    EXPECT_TRUE(applied->GetAppliedVelocity() != nullptr);
    SymExpression v, a;
    ASSERT_TRUE(motor->GetVelocityAndAcceleration(v, a));
    EXPECT_EQ(v.GetKind(), SymExpressionKind::Scalar);
    EXPECT_EQ(Number(v.AsSymScalar()), 2.0);
    EXPECT_EQ(Number(a.AsSymScalar()), 0.5);
    ASSERT_TRUE(applied->GetVelocityAndAcceleration(v, a));
    // The expression is wrapped in a value again so that Numbers can split the vector into its
    // components; the scalar case above reads its expression directly.
    EXPECT_EQ(Numbers(vxValue::ConstructExpression(v, 0)), (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(Numbers(vxValue::ConstructExpression(a, 0)), (std::vector<double>{0.0, -1.0}));
    EXPECT_FALSE(motor->SetVelocityAndAcceleration(Pair(1.0, 1.0).GetExpression(0), Scalar(0.0).GetExpression(0)));
    EXPECT_FALSE(applied->SetVelocityAndAcceleration(Scalar(1.0).GetExpression(0), Scalar(0.0).GetExpression(0)));
    // A refused set must also leave the stored pair alone. The velocity was 2 before the attempt
    // with a vector and must still be 2, so the shape has to be checked before anything is
    // written.
    ASSERT_TRUE(motor->GetVelocityAndAcceleration(v, a));
    EXPECT_EQ(Number(v.AsSymScalar()), 2.0);
    EXPECT_EQ(motor->GetTypeName(), "velocity acceleration");
}

// ---- spring, damper, actuator ----

TEST(SpringDamperActuators, RecordDefaultsBuildAndReadBack)
{
    Figure f;
    FigureEngine* engine = f.doc.GetFigureEngine();
    vxSpringDamperActuatorParameters record;
    record.InitActuator(engine, true);
    EXPECT_TRUE(record.actuatorPresent);
    EXPECT_EQ(Number(record.actuatorForce), 1.0);
    // The default force is a variable that carries the value 1, not the literal 1. The number
    // alone would not show the difference, hence the check of the node type.
    EXPECT_EQ(record.actuatorForce->GetTypeId(), NodeType::Variable);
    EXPECT_EQ(record.actuatorDistance.ToLinearText(), u"_d");
    EXPECT_EQ(record.actuatorVelocity.ToLinearText(), u"_v");
    EXPECT_EQ(Number(record.actuatorDistance), 0.0);
    EXPECT_EQ(Number(record.actuatorVelocity), 0.0);
    // Nothing without an engine.
    vxSpringDamperActuatorParameters untouched;
    untouched.InitAll(nullptr);
    // The text is compared with that of another fresh record, so the test doesn't depend on what
    // an uninitialised constant looks like.
    EXPECT_EQ(untouched.springConstant.ToLinearText(), vxSpringDamperActuatorParameters().springConstant.ToLinearText());
    EXPECT_FALSE(untouched.springPresent || untouched.damperPresent || untouched.actuatorPresent);

    // Only a spring present: all three parts are made, two marked absent.
    vxSpringDamperActuatorParameters spring;
    // InitAll fills in the defaults but leaves the presence flags false. Setting just the spring
    // flag afterwards is therefore enough to get a damper and an actuator that exist but count as
    // absent.
    spring.InitAll(engine);
    spring.springPresent = true;
    const std::shared_ptr<SpringDamperActuator> built = BuildSpringDamperActuator(spring);
    ASSERT_TRUE(built->GetSpring() && built->GetDamper() && built->GetActuator());
    EXPECT_TRUE(built->IsSpringPresent());
    EXPECT_FALSE(built->IsDamperPresent());
    EXPECT_FALSE(built->IsActuatorPresent());
    // The defaults are named by the engine: constant k, length L.
    EXPECT_EQ(spring.springConstant.ToLinearText(), u"k");
    EXPECT_EQ(spring.springLength.ToLinearText(), u"L");

    // An element with only a damper read into freshly initialised
    // defaults: spring and actuator stay absent with their defaults.
    const vxItemShared a = f.Point(1.0, 0.0), b = f.Point(3.0, 0.0);
    vxSpringDamperActuatorParameters damper;
    // This record is given a damper without InitAll, so its spring and actuator hold no engine
    // defaults when the element is made.
    damper.SetDamper(SymScalar::ConstructReal(SCReal(0.75)), true);
    const auto item =
        std::dynamic_pointer_cast<vxSpringDamperActuator>(f.doc.AddSpringDamperActuator(a, b, damper).lock());
    ASSERT_TRUE(item);
    vxSpringDamperActuatorParameters read;
    read.InitAll(engine);
    // The text is kept before the element is read, because GetParameters writes into the same
    // record. Only the parts the element has may change: the damper coefficient becomes 0.75 while
    // the spring constant keeps its default name.
    const std::u16string constant = read.springConstant.ToLinearText();
    item->GetParameters(read);
    EXPECT_FALSE(read.springPresent);
    EXPECT_TRUE(read.damperPresent);
    EXPECT_EQ(Number(read.damperCoefficient), 0.75);
    EXPECT_FALSE(read.actuatorPresent);
    EXPECT_EQ(read.springConstant.ToLinearText(), constant);
    EXPECT_EQ(item->GetTypeName(), "spring damper actuator linear");

    // Once an element holds the defaults, the next element is named anew.
    spring.springPresent = spring.damperPresent = spring.actuatorPresent = true;
    // The names depend on what the document already holds, so all three parts are marked present
    // before the element is added. If the next record got the same variables, changing a constant
    // of one element would change the other too.
    ASSERT_FALSE(f.doc.AddSpringDamperActuator(a, b, spring).expired());
    vxSpringDamperActuatorParameters next;
    next.InitAll(engine);
    EXPECT_NE(next.springConstant.ToLinearText(), spring.springConstant.ToLinearText());
    EXPECT_NE(next.springLength.ToLinearText(), spring.springLength.ToLinearText());
    EXPECT_NE(next.damperCoefficient.ToLinearText(), spring.damperCoefficient.ToLinearText());
    EXPECT_NE(next.actuatorForce.ToLinearText(), spring.actuatorForce.ToLinearText());

    // An item never takes or gives the parameters of the other kind's member.
    const auto crossed = std::make_shared<vxSpringDamperActuatorRotational>(item->GetMechanicsMember(), a, b);
    EXPECT_EQ(crossed->GetForceObject(), nullptr);
    EXPECT_FALSE(crossed->SetParameters(spring));
    vxSpringDamperActuatorParameters untouchedByCross;
    crossed->GetParameters(untouchedByCross);
    EXPECT_FALSE(untouchedByCross.damperPresent);
    vxSpringDamperActuatorParameters again;
    item->GetParameters(again);
    // The rejected record had all three parts present with new defaults. Finding 0.75 still in
    // place shows that the shared member was not partly overwritten.
    EXPECT_EQ(Number(again.damperCoefficient), 0.75);
}

// One item carries three separately placed parts. The part is named either by an argument, as in
// SetPartPoint and GetPartPoint, or by partSelector, which the plain attachment calls follow.
TEST(SpringDamperActuators, PartsOfTheCompositeAttachment)
{
    Figure f;
    const vxItemShared a = f.Point(1.0, 0.0), b = f.Point(3.0, 0.0);
    vxSpringDamperActuatorParameters record;
    record.InitAll(f.doc.GetFigureEngine());
    const auto item =
        std::dynamic_pointer_cast<vxSpringDamperActuator>(f.doc.AddSpringDamperActuator(a, b, record).lock());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->partSelector, 0);
    // No part selected (0, 4, -1): the origin, and drags change nothing.
    for (int part : {0, 4, -1}) {
        item->partSelector = part;
        // The point starts away from the origin, so the zeros below must have been written by the
        // call and can't be left over.
        s_point p(5.0, 5.0);
        item->GetAttachmentPoint(p, true);
        EXPECT_EQ(p.x.value, 0.0) << part;
        EXPECT_EQ(p.y.value, 0.0) << part;
        item->SetAttachmentPoint(s_point(7.0, 7.0), true);
    }
    // Each part keeps its own point.
    item->SetPartPoint(s_point(2.0, 1.0), vxSpringDamperActuator::kSpringPart, true);
    item->SetPartPoint(s_point(2.5, -1.0), vxSpringDamperActuator::kDamperPart, true);
    s_point spring, damper, actuator;
    item->GetPartPoint(spring, vxSpringDamperActuator::kSpringPart, true);
    item->GetPartPoint(damper, vxSpringDamperActuator::kDamperPart, true);
    // The actuator was never moved, so it reports its default place, the midpoint of the two ends:
    // (1 + 3) / 2 = 2 and 0. This also shows that the ignored drags to (7, 7) and the moves of the
    // other two parts did not reach it.
    item->GetPartPoint(actuator, vxSpringDamperActuator::kActuatorPart, true);
    EXPECT_NEAR(spring.x.value, 2.0, 1e-12);
    EXPECT_NEAR(spring.y.value, 1.0, 1e-12);
    EXPECT_NEAR(damper.x.value, 2.5, 1e-12);
    EXPECT_NEAR(damper.y.value, -1.0, 1e-12);
    EXPECT_NEAR(actuator.x.value, 2.0, 1e-12);
    EXPECT_NEAR(actuator.y.value, 0.0, 1e-12);
    item->partSelector = vxSpringDamperActuator::kDamperPart;
    s_point current;
    // With the selector on the damper, the plain call must give the damper's x of 2.5. The spring
    // and the actuator both sit at x = 2, so a wrong part would show.
    item->GetAttachmentPoint(current, true);
    EXPECT_NEAR(current.x.value, 2.5, 1e-12);
}

// Cloning, scaling and copying settings never shares or loses a part.
TEST(SpringDamperActuators, ClonesOwnTheirPartsAndScaleSkipsNone)
{
    const unsigned seed = TestSeed(6801);
    // The seed in use is printed so that a failing run can be repeated; the trace adds the number
    // of the trial.
    std::printf("SpringDamperActuators clone seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-3.0, 3.0);
    for (int trial = 0; trial < 50; ++trial) {
        SCOPED_TRACE(trial);
        std::shared_ptr<vxSpringDamperActuatorAttachment> original;
        if (rng() % 2 == 0)
            original = std::make_shared<vxSpringDamperActuatorLinearAttachment>();
        else
            original = std::make_shared<vxSpringDamperActuatorRotationalAttachment>();
        // Parts run from 1 to 3. The cast lets a part of another attachment class pass without
        // offsets, and the later loops make the same test, so they compare just the parts that
        // were filled here.
        for (int part = 1; part <= 3; ++part)
            if (auto* two = dynamic_cast<vxTwoPointAttachment*>(original->Part(part))) {
                two->across = SCReal(u(rng));
                two->along = SCReal(u(rng));
            }
        // A lookup of a part the map lacks adds no entry.
        EXPECT_EQ(original->Part(7), nullptr);
        // A lookup that inserts on a miss would raise the count to 4 and leave a null part for
        // later walks over the map, such as those in Clone and Scale.
        EXPECT_EQ(original->GetParts().size(), 3u);
        const auto clone = std::dynamic_pointer_cast<vxSpringDamperActuatorAttachment>(original->Clone());
        ASSERT_TRUE(clone);
        ASSERT_EQ(clone->GetParts().size(), 3u);
        // The factor is 0.5, 1.5, 2.5 or 3.5 and never 1, so a part that Scale skips shows up as
        // unchanged.
        const double factor = 0.5 + (rng() % 4);
        clone->Scale(SCReal(factor));
        for (int part = 1; part <= 3; ++part) {
            ASSERT_NE(clone->Part(part), nullptr);
            // The clone needs parts of its own. With a shared part, scaling the clone would change
            // the original as well, and the comparison with factor times the original below would
            // fail.
            EXPECT_NE(clone->Part(part), original->Part(part));
            if (auto* two = dynamic_cast<vxTwoPointAttachment*>(original->Part(part))) {
                auto* copy = dynamic_cast<vxTwoPointAttachment*>(clone->Part(part));
                ASSERT_NE(copy, nullptr);
                // An offset of 2 with factor 1.5 must read 3 in the clone while the original keeps
                // its 2.
                EXPECT_DOUBLE_EQ(copy->across.value, factor * two->across.value);
                EXPECT_DOUBLE_EQ(copy->along.value, factor * two->along.value);
            }
        }
        // Settings come back exactly from the other attachment's parts.
        original->CopySettingsFrom(clone);
        for (int part = 1; part <= 3; ++part) {
            if (auto* two = dynamic_cast<vxTwoPointAttachment*>(original->Part(part))) {
                EXPECT_EQ(two->across.value, dynamic_cast<vxTwoPointAttachment*>(clone->Part(part))->across.value);
            }
        }
    }
}

// ---- measures ----

TEST(MechanicsMeasures, ShapesTypeNamesAndResultIndices)
{
    Figure f;
    const Figure::Bar b = f.AddBar(f.origin, 2.0, 0.7);
    f.doc.AddMass(b.end, Scalar(3.0));
    const vxItemShared fixed = f.doc.AddCoordinateConstraint(f.Point(4.0, 4.0), Pair(4.0, 4.0)).lock();
    const vxItemShared line = f.Segment(f.Point(-3.0, 1.0), f.Point(-1.0, 3.0));
    // The bead lies at the midpoint of the segment from (-3, 1) to (-1, 3), so the incidence
    // already holds when it is added.
    const vxItemShared bead = f.Point(-2.0, 2.0);
    const vxItemShared incidence = f.doc.AddIncidence(bead, line).lock();
    ASSERT_TRUE(fixed && incidence);
    const struct {
        const char* what;
        vxItemShared constraint;
        bool vector;
    } cases[] = {{"distance", b.distance, false}, {"coordinates", fixed, true}, {"incidence", incidence, false}};
    for (const auto& c : cases) {
        // The 0 after the constraint asks for a symbolic result; a 1 in the same place asks for
        // real mode, as the later tests do.
        const auto m = std::dynamic_pointer_cast<vxReactionForceMeasure>(
            f.doc.AddReactionForceMeasure(c.constraint, 0, nullptr, nullptr, false).lock());
        ASSERT_TRUE(m) << c.what;
        EXPECT_EQ(m->IsVectorReaction(), c.vector) << c.what;
        // A symbolic result is not there as soon as the measure is made, so the test waits for it
        // and checks the status before it counts the components: two for the coordinates, one for
        // the distance and the incidence.
        const vxResult r = WaitForResult(f.doc, m);
        ASSERT_EQ(r.status, vxResultComplete) << c.what;
        EXPECT_EQ(Numbers(r.latest).size(), c.vector ? 2u : 1u) << c.what;
        EXPECT_EQ(m->GetTypeName(), "reaction force");
        EXPECT_EQ(m->GetDisplayKind(), 34);
    }

    const auto free = std::dynamic_pointer_cast<vxResultantAcceleration>(
        f.doc.AddResultantAcceleration(b.direction, 0, nullptr, nullptr, false).lock());
    ASSERT_TRUE(free);
    EXPECT_EQ(free->GetTypeName(), "resultant acceleration");
    EXPECT_EQ(free->GetDisplayKind(), 4);

    // On a point: two vectors; result 1 the acceleration, 2 a default.
    const auto motion = std::dynamic_pointer_cast<vxVelocityAccelerationMeasure>(
        f.doc.AddVelocityAccelerationMeasure(b.end, 0, nullptr, nullptr, nullptr, nullptr, false).lock());
    ASSERT_TRUE(motion);
    EXPECT_EQ(motion->GetTypeName(), "velocity / acceleration");
    EXPECT_TRUE(motion->IsVectorQuantity());
    const vxResult velocity = WaitForResult(f.doc, motion, 0);
    const vxResult acceleration = WaitForResult(f.doc, motion, 1);
    EXPECT_EQ(Numbers(velocity.latest).size(), 2u);
    EXPECT_EQ(Numbers(acceleration.latest).size(), 2u);
    // Both results belong to one item, so their names have to differ for them to be told apart.
    EXPECT_NE(velocity.name.GetText(), acceleration.name.GetText());
    vxResult beyond;
    motion->GetResultAt(beyond, 2);
    EXPECT_EQ(beyond.status, vxResultNone);
    vxResultSettings settings;
    // The valid indices are 0 and 1. The first index past the end and a negative one are both
    // refused through the return value.
    EXPECT_FALSE(motion->GetResultSettingsAt(settings, 2));
    EXPECT_FALSE(motion->SetResultSettingsAt(settings, -1));

    // Made with only an initial velocity: both are recomputed.
    const vxValue initial = Scalar(1.0);
    // The null stands for the missing acceleration. The item is built directly and not added to
    // the document, so the flags read below are those the constructor set.
    vxVelocityAccelerationMeasure half(f.doc.GetResultManager(), f.doc.GetBackgroundEvaluateHandler(),
                                       vxResultSettings::ConstructDefault(), vxResultSettings::ConstructDefault(),
                                       b.end, 0, &initial, nullptr);
    EXPECT_TRUE(half.IsStale());
    EXPECT_TRUE(half.NeedsRecompute());
    vxVelocityAccelerationMeasure both(f.doc.GetResultManager(), f.doc.GetBackgroundEvaluateHandler(),
                                       vxResultSettings::ConstructDefault(), vxResultSettings::ConstructDefault(),
                                       b.end, 0, &initial, &initial);
    // With both initial values given there is nothing left to compute, so the constructor must not
    // ask for it.
    EXPECT_FALSE(both.NeedsRecompute());
}

// Real mode: 0 until an update finds the model, then the exact answers at
// the figure's values; and 0 again, never a dangling model, once the
// document's contents are reset.
TEST(MechanicsMeasures, RealModeFollowsTheModelItFoundAndOnlyWhileItLives)
{
    Figure f;
    const Figure::Bar b = f.AddBar(f.origin, 2.0, 0.7);
    f.doc.AddMass(b.end, Scalar(3.0));
    f.doc.AddVelocityAcceleration(b.direction, Scalar(1.5), Scalar(0.0));
    // The measure is built by hand so that it can be read before the document has updated it. At
    // that point it has no model and must answer 0.
    const auto real = std::make_shared<vxReactionForceMeasure>(
        f.doc.GetResultManager(), f.doc.GetBackgroundEvaluateHandler(), vxResultSettings::ConstructDefault(),
        b.distance, 1);
    vxResult r;
    real->GetCurrentResult(r);
    EXPECT_EQ(Numbers(r.first), std::vector<double>{0.0});
    f.doc.AddItem(real);
    const auto exact = std::dynamic_pointer_cast<vxReactionForceMeasure>(
        f.doc.AddReactionForceMeasure(b.distance, 0, nullptr, nullptr, false).lock());
    const auto motion = std::dynamic_pointer_cast<vxVelocityAccelerationMeasure>(
        f.doc.AddVelocityAccelerationMeasure(b.end, 1, nullptr, nullptr, nullptr, nullptr, false).lock());
    ASSERT_TRUE(exact && motion);
    // The wait does more than fetch the reference value: by the time it returns, the real measure
    // added above must have found the model.
    const vxResult symbolic = WaitForResult(f.doc, exact);
    real->GetCurrentResult(r);
    // Both sides must be the very same model, otherwise the comparison of the two answers below
    // would mean little.
    EXPECT_TRUE(real->GetStoredMechanicsSystem() == f.doc.PeekMechanicsSystem());
    ASSERT_EQ(Numbers(r.first).size(), 1u);
    // The symbolic and the real answer are reached by different calculations, so they are compared
    // with a tolerance.
    EXPECT_TRUE(Near(Numbers(r.first)[0], Numbers(symbolic.latest)[0], 1e-9));
    // The crank end moves at ω L across the bar.
    vxResult v;
    motion->GetResultAt(v, 0);
    const std::vector<double> vn = Numbers(v.first);
    ASSERT_EQ(vn.size(), 2u);
    // The speed doesn't depend on the angle of the bar, so the length of the vector is compared
    // and not its components: 1.5 × 2 = 3.
    EXPECT_TRUE(Near(std::hypot(vn[0], vn[1]), 1.5 * 2.0, 1e-9));

    f.doc.ResetContents();
    // The local pointer keeps the measure alive beyond the reset, while the model goes with the
    // contents. The stored model must therefore read as null before the next value is asked for.
    EXPECT_TRUE(real->GetStoredMechanicsSystem() == nullptr);
    real->GetCurrentResult(r);
    EXPECT_EQ(Numbers(r.first), std::vector<double>{0.0});
}

// Objects that have gone give zero numbers and no symbolic update, never an
// error; the highlight of a reaction reaches its constraint.
TEST(MechanicsMeasures, MissingObjectsGiveZeros)
{
    Figure f;
    const Figure::Bar b = f.AddBar(f.origin, 2.0, 0.7);
    f.doc.AddMass(b.end, Scalar(3.0));
    f.doc.AddVelocityAcceleration(b.direction, Scalar(1.0), Scalar(0.0));
    const auto reaction = std::dynamic_pointer_cast<vxReactionForceMeasure>(
        f.doc.AddReactionForceMeasure(b.distance, 1, nullptr, nullptr, false).lock());
    const auto pin = std::dynamic_pointer_cast<vxPinReactionMeasure>(
        f.doc.AddPinReactionMeasure(b.end, b.bar, 1, nullptr, nullptr, false).lock());
    const auto motion = std::dynamic_pointer_cast<vxVelocityAccelerationMeasure>(
        f.doc.AddVelocityAccelerationMeasure(b.end, 1, nullptr, nullptr, nullptr, nullptr, false).lock());
    const auto exact = std::dynamic_pointer_cast<vxVelocityAccelerationMeasure>(
        f.doc.AddVelocityAccelerationMeasure(b.end, 0, nullptr, nullptr, nullptr, nullptr, false).lock());
    ASSERT_TRUE(reaction && pin && motion && exact);
    // The real measures need one update to find the model; without it they would read 0 from the
    // start.
    f.doc.UpdateSymbolicResults(false);
    // A nonzero start gives the zeros below their meaning. Holding the mass on its circle takes m
    // ω² L = 3 × 1² × 2 = 6.
    EXPECT_NE(reaction->GetRealValue().value, 0.0);

    // The return value is the state before the call, not success: false when the highlight is
    // first switched on, then true when it is switched off.
    EXPECT_FALSE(SetParentHighlight(*reaction, true));
    EXPECT_TRUE(b.distance->forceShown);
    EXPECT_TRUE(SetParentHighlight(*reaction, false));

    for (vxMechanicsResultItem* item : std::initializer_list<vxMechanicsResultItem*>{reaction.get(), pin.get(),
                                                                                     motion.get(), exact.get()})
        item->SetParent(vxItemWeak(), 0);
    // Without a constraint there is nothing to highlight, and the call answers false.
    EXPECT_FALSE(SetParentHighlight(*reaction, true));
    EXPECT_EQ(reaction->GetRealValue().value, 0.0);
    // The symbolic measure is left out, since the zeros are the answer of real mode; it is tested
    // through its update below. The inner loop goes by the result count because the motion measure
    // has two results.
    for (const vxItemShared& item : std::initializer_list<vxItemShared>{reaction, pin, motion}) {
        for (int i = 0; i < item->GetResultCount(); ++i) {
            vxResult r;
            item->GetResultAt(r, i);
            EXPECT_EQ(r.status, vxResultComplete);
            for (double x : Numbers(r.first))
                EXPECT_EQ(x, 0.0) << item->GetTypeName();
        }
    }
    // The values start at 1 so that the zero has to be written by the call.
    SCReal v(1.0), a(1.0);
    motion->GetRealValues(v, a);
    EXPECT_EQ(v.value, 0.0);
    std::vector<SymScalar> out;
    // The model passed in exists, so the refusal comes from the missing point alone.
    EXPECT_FALSE(exact->AskModel(f.Model(), out));
    // Marking the measure stale first makes an update due, so the false below means that it could
    // not be done and not that it wasn't needed.
    exact->MarkStale();
    EXPECT_FALSE(exact->UpdateMechanicsResult(f.doc.GetMechanicsSystem()));
}

// The mechanics operations of the document: adding inputs (masses, forces,
// torques, moments, spring-damper-actuators, imposed motions) and
// measurements (pin reactions, reaction forces, resultant accelerations,
// velocities and accelerations), and setting the inputs' values. Every one
// reaches the mechanics model through GetMechanicsSystem, which makes it when
// needed, and checks its items and values before it opens its step, so a
// refused call changes nothing and records nothing.
#include <wx/log.h>

#include "operations/vxDocOperationSteps.h"
#include "engine/facade/FacadeChecks.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "items/vxMechanicsInputs.h"
#include "items/vxMechanicsMeasures.h"
#include "items/vxSpringDamperActuator.h"

using namespace vxDocSteps;

namespace {

// The value's form-0 scalar; false for an empty value or another shape.
bool ScalarOf(const vxValue& value, SymScalar& out)
{
    // Asked first, so that form 0 is never read from an empty value.
    if (!value.HasExpression())
        return false;
    const SymExpression e = value.GetExpression(0);
    if (e.GetKind() != SymExpressionKind::Scalar)
        return false;
    out = e.AsSymScalar();
    // A value of scalar kind can still hold a null scalar. By this point out has been overwritten,
    // so callers must go by the answer and not by what out contains.
    return !out.IsNull();
}

// A force: the components of a vector or point, (0, 0) for any other value
// (the mechanics never computes with an empty component).
void ForceOf(const vxValue& value, SymScalar& x, SymScalar& y)
{
    // The fallback covers both components together. A scalar 5 gives (0, 0), and a vector with 5
    // and a null component also gives (0, 0), not (5, 0).
    if (!SplitMechanicsVector(value.GetExpression(0), x, y) || x.IsNull() || y.IsNull())
        x = y = SymScalar::ConstructInt(0);
}

// Serves as the fits argument of AddValueInput, which passes on whatever engine object the item
// has; a null one is therefore answered with false before its type is read.
bool IsPointObject(const SCGObject& o) { return o.Get() != nullptr && o->GetTypeId() == GType::Point; }

// The null test has to stay in front, since IsStraightObject is then called with a real object
// only. Its signature matches IsPointObject so that either can be passed as fits.
bool IsStraight(const SCGObject& o) { return o.Get() != nullptr && IsStraightObject(o.Get()); }

// The item of an input made on a new member: handed the model, added in
// the addition's step.
vxItemWeak AddInputItem(vxDoc& doc, vxDocConstraintAddition& addition, const std::shared_ptr<vxMechanicsItem>& item,
                        const std::shared_ptr<MechanicsSystem>& system)
{
    // Handed over before AddItem, so the item already knows its model by the time the document
    // takes it in.
    item->SetMechanicsSystem(system);
    // Leaving here skips CommitAddedItem, so the caller's addition ends uncommitted.
    if (!doc.AddItem(item))
        return vxItemWeak();
    doc.Modify(true);
    addition.CommitAddedItem(item);
    return item;
}

// One value input on one item: the item must pass the check and carry an
// engine object that fits; make(object, system) adds the member to the
// model and answers the new item.
template <class Make>
vxItemWeak AddValueInput(vxDoc& doc, const wxString& label, const vxItemWeak& on, bool (*check)(vxSelectionType),
                         bool (*fits)(const SCGObject&), Make make)
{
    // The lock is kept for the whole call, so the item cannot go away between the checks and the
    // making of the member. The tests build on each other: the engine object is asked for only
    // once the item is known to exist and to pass the selection check.
    const vxItemShared item = on.lock();
    if (!item || !Selection(on, check) || !fits(item->GetEngineObject()))
        return vxItemWeak();
    // Opened after the last check, so every refusal above returns without a step.
    vxDocConstraintAddition addition(&doc, label);
    // Fetched at this point and not earlier because GetMechanicsSystem may create the model; a
    // refused call should not bring one into being.
    const std::shared_ptr<MechanicsSystem> system = doc.GetMechanicsSystem();
    // The make call is an argument, so it finishes before AddInputItem begins: the member is in
    // the model before its item is in the document.
    return AddInputItem(doc, addition, make(item->GetEngineObject(), *system), system);
}

} // namespace

// ---- inputs ----

vxItemWeak vxDoc::AddAppliedForce(const vxItemWeak& point, const vxValue& force)
{
    // ForceOf reads form 0 without asking whether there is one, so an empty value must be stopped
    // here. A value of the wrong shape is not stopped; it becomes a force of (0, 0).
    if (!force.HasExpression())
        return vxItemWeak();
    return AddValueInput(*this, "Add Applied Force", point, vxSelectionType::IsSinglePoint, IsPointObject,
                         [&](const SCGObject& object, MechanicsSystem& system) {
                             SymScalar x, y;
                             ForceOf(force, x, y);
                             // One member goes to both the model and the item.
                             // SetAppliedForceValue later changes it through the item's
                             // GetMechanicsObject, which works only as long as the two share the
                             // same object.
                             auto member = std::make_shared<AppliedForce>(object, x, y);
                             system.AddForce(member);
                             return std::make_shared<vxAppliedForce>(member, point);
                         });
}

vxItemWeak vxDoc::AddAppliedTorque(const vxItemWeak& line, const vxValue& torque)
{
    SymScalar t;
    // Stricter than the force: a torque that is not a single number makes nothing, where a force
    // of the wrong shape falls back to zero.
    if (!ScalarOf(torque, t))
        return vxItemWeak();
    return AddValueInput(*this, "Add Applied Torque", line, vxSelectionType::IsSingleLine, IsStraight,
                         [&](const SCGObject& object, MechanicsSystem& system) {
                             auto member = std::make_shared<AppliedTorque>(object, t);
                             // Torques, masses and moments enter the model through AddForce too.
                             // Imposed motions and released constraints go through
                             // AddMechanicsObject instead.
                             system.AddForce(member);
                             return std::make_shared<vxAppliedTorque>(member, line);
                         });
}

vxItemWeak vxDoc::AddMass(const vxItemWeak& point, const vxValue& mass)
{
    SymScalar m;
    // The scalar is taken out before any step is opened and is then captured by reference. That
    // holds because AddValueInput runs the factory before it returns.
    if (!ScalarOf(mass, m))
        return vxItemWeak();
    return AddValueInput(*this, "Add Mass", point, vxSelectionType::IsSinglePoint, IsPointObject,
                         [&](const SCGObject& object, MechanicsSystem& system) {
                             auto member = std::make_shared<MassObject>(object, m);
                             system.AddForce(member);
                             return std::make_shared<vxMass>(member, point);
                         });
}

vxItemWeak vxDoc::AddMoment(const vxItemWeak& line, const vxValue& moment)
{
    SymScalar i;
    // Tested ahead of the line itself, so an unusable value ends the call without the selection
    // being examined.
    if (!ScalarOf(moment, i))
        return vxItemWeak();
    return AddValueInput(*this, "Add Moment", line, vxSelectionType::IsSingleLine, IsStraight,
                         [&](const SCGObject& object, MechanicsSystem& system) {
                             auto member = std::make_shared<MomentObject>(object, i);
                             system.AddForce(member);
                             return std::make_shared<vxMoment>(member, line);
                         });
}

vxItemWeak vxDoc::AddSpringDamperActuator(const vxItemWeak& a, const vxItemWeak& b,
                                          const vxSpringDamperActuatorParameters& parameters)
{
    const vxItemShared first = a.lock(), second = b.lock();
    // The comparison is made on the locked items, so the same item given twice is refused even
    // through two separate handles.
    if (!first || !second || first == second)
        return vxItemWeak();
    const SCGObject p = first->GetEngineObject(), q = second->GetEngineObject();
    const bool points = IsPointObject(p) && IsPointObject(q);
    // Both ends must be of one family. A point paired with a line is not two points and not two
    // straight objects, so it is refused; a missing engine object fails both tests as well.
    if (!points && !(IsStraight(p) && IsStraight(q)))
        return vxItemWeak();
    vxDocConstraintAddition addition(this, "Add Spring-Damper-Actuator");
    const std::shared_ptr<MechanicsSystem> system = GetMechanicsSystem();
    // Held by the common base so that both branches can end in the single AddInputItem call below.
    std::shared_ptr<vxMechanicsItem> item;
    if (points) {
        // Two points give the linear element, which acts along a distance; two straight objects
        // give the rotational one below. Each branch builds its own parts from the parameters, and
        // both members are added with AddForce.
        auto member = std::make_shared<SpringDamperActuatorForceObject>(p, q, BuildSpringDamperActuator(parameters));
        system->AddForce(member);
        item = std::make_shared<vxSpringDamperActuatorLinear>(member, a, b);
    } else {
        auto member =
            std::make_shared<RotationalSpringDamperActuatorForceObject>(p, q, BuildSpringDamperActuator(parameters));
        system->AddForce(member);
        item = std::make_shared<vxSpringDamperActuatorRotational>(member, a, b);
    }
    return AddInputItem(*this, addition, item, system);
}

vxItemWeak vxDoc::AddVelocityAcceleration(const vxItemWeak& constraint, const vxValue& velocity,
                                          const vxValue& acceleration)
{
    const vxItemShared item = constraint.lock();
    // Both values are required. An empty velocity or acceleration is not read as zero, and this
    // exit gives no warning, unlike the ones for a wrong shape further down.
    if (!item || !velocity.HasExpression() || !acceleration.HasExpression())
        return vxItemWeak();
    // The motion is imposed on the engine object of the constraint, so an item that has none
    // cannot carry it.
    const SCGObject edge = item->GetEngineObject();
    if (edge.Get() == nullptr)
        return vxItemWeak();
    // Built before the step is opened and before the model is asked for, so each warning below can
    // return with nothing to undo.
    std::shared_ptr<MechanicsObject> member;
    // No motion constraint, or values of the wrong shape: nothing is made,
    // and the user is told why.
    if (IsLinearMotionConstraint(item) || IsAngularMotionConstraint(item)) {
        // Lengths and angles share this branch because each has one quantity to drive, and so one
        // number for its velocity and one for its acceleration.
        SymScalar v, a;
        if (!ScalarOf(velocity, v) || !ScalarOf(acceleration, a)) {
            wxLogWarning(_("The velocity and acceleration of a distance, radius, angle or direction are numbers."));
            return vxItemWeak();
        }
        member = std::make_shared<Motor>(edge, v, a);
    } else if (IsVectorMotionConstraint(item)) {
        SymScalar vx, vy, ax, ay;
        // Both values must split into components. A shape that does not is refused with a warning
        // here, not replaced by (0, 0) as ForceOf does for an applied force.
        if (!SplitMechanicsVector(velocity.GetExpression(0), vx, vy) ||
            !SplitMechanicsVector(acceleration.GetExpression(0), ax, ay)) {
            wxLogWarning(_("The velocity and acceleration of coordinates or vector coefficients are vectors."));
            return vxItemWeak();
        }
        member = std::make_shared<AppliedVelocity>(edge, SymPair{vx, vy}, SymPair{ax, ay});
    } else {
        wxLogWarning(_("A velocity and acceleration can be given only to a distance, radius, angle, direction, "
                       "coordinate or vector coefficient constraint or to a proportional point."));
        return vxItemWeak();
    }
    vxDocConstraintAddition addition(this, "Add Velocity/Acceleration");
    const std::shared_ptr<MechanicsSystem> system = GetMechanicsSystem();
    // From here on the kind of motion no longer matters: Motor and AppliedVelocity are both
    // handled through the MechanicsObject base.
    system->AddMechanicsObject(member);
    return AddInputItem(*this, addition, std::make_shared<vxVelocityAcceleration>(member, constraint), system);
}

// ---- measurements ----

namespace {

// The initial value when it holds one.
const vxValue* Given(const vxValue& v) { return v.HasExpression() ? &v : nullptr; }

} // namespace

vxItemWeak vxDoc::AddPinReactionMeasure(const vxItemWeak& point, const vxItemWeak& body, int type,
                                        const vxValue* initial, const vxResultSettings* settings, bool stale)
{
    // An empty list from Lock is a refusal. The list is a temporary and is gone after the test, so
    // the measure gets the weak handles. No equivalent is looked for on this path, in contrast to
    // the geometric measures.
    if (Lock({point, body}).empty() || !Selection(point, body, vxSelectionType::CanAddPinReaction))
        return vxItemWeak();
    const vxItemWeak made = AddMeasurement(*this, "Add Pin Reaction Measure", initial, settings, stale,
                                           [&](const vxResultSettings& s, const vxValue& v) {
                                               // Placed inside the factory, so an update is marked
                                               // as pending only when a measure is really being
                                               // built and not when the call was refused above.
                                               MarkSymbolicUpdatePending();
                                               // Given turns an empty v into a null pointer, which
                                               // lets the measure tell "no initial value" from a
                                               // value. The pointer refers to v itself and so is
                                               // good only while v lives.
                                               return std::make_shared<vxPinReactionMeasure>(
                                                   resultManager_, evaluateHandler_, s, point, body, type, Given(v));
                                           });
    return made;
}

vxItemWeak vxDoc::AddReactionForceMeasure(const vxItemWeak& constraint, int type, const vxValue* initial,
                                          const vxResultSettings* settings, bool stale)
{
    // The constraint has to pass the same selection test as for a resultant acceleration; what
    // differs is that this measure leaves the constraint in force and adds nothing to the model.
    if (Lock({constraint}).empty() || !Selection(constraint, vxSelectionType::CanAddReactionMeasure))
        return vxItemWeak();
    const vxItemWeak made = AddMeasurement(*this, "Add Reaction Force Measure", initial, settings, stale,
                                           [&](const vxResultSettings& s, const vxValue& v) {
                                               MarkSymbolicUpdatePending();
                                               return std::make_shared<vxReactionForceMeasure>(
                                                   resultManager_, evaluateHandler_, s, constraint, type, Given(v));
                                           });
    return made;
}

vxItemWeak vxDoc::AddResultantAcceleration(const vxItemWeak& constraint, int type, const vxValue* initial,
                                           const vxResultSettings* settings, bool stale)
{
    // Kept in a variable, unlike in the two measures above, because the factory still needs the
    // constraint's engine object from locked[0].
    const std::vector<vxItemShared> locked = Lock({constraint});
    if (locked.empty() || !Selection(constraint, vxSelectionType::CanAddReactionMeasure))
        return vxItemWeak();
    // Asked for once the checks have passed, and held by a shared pointer that the factory uses
    // twice: to add the release and to hand the model to the item.
    const std::shared_ptr<MechanicsSystem> system = GetMechanicsSystem();
    const vxItemWeak made = AddMeasurement(
        *this, "Add Resultant Acceleration", initial, settings, stale, [&](const vxResultSettings& s, const vxValue& v) {
            auto free = std::make_shared<FreeConstraint>(locked[0]->GetEngineObject());
            system->AddMechanicsObject(free);
            // Every measure's answer may change with the release: all are
            // recomputed when the hold ends.
            MarkSymbolicUpdatePending();
            // The item is tied to the release it was made for as well as to the constraint, so it
            // can find the one it has to take back.
            auto item = std::make_shared<vxResultantAcceleration>(free, resultManager_, evaluateHandler_, s,
                                                                  constraint, type, Given(v));
            // From here the item's end takes the release out of the model.
            item->SetMechanicsSystem(system);
            return item;
        });
    return made;
}

vxItemWeak vxDoc::AddVelocityAccelerationMeasure(const vxItemWeak& item, int type, const vxValue* initialVelocity,
                                                 const vxValue* initialAcceleration,
                                                 const vxResultSettings* velocitySettings,
                                                 const vxResultSettings* accelerationSettings, bool stale)
{
    // A measured distance, angle or direction has no engine object of its own.
    if (item.expired() || !Selection(item, vxSelectionType::CanAddVelocityAcceleration))
        return vxItemWeak();
    // AddMeasurement carries a single set of settings and a single initial value, and here those
    // are the velocity's. The acceleration's are settled beforehand and reach the item through the
    // capture, with the defaults standing in for a null pointer.
    const vxResultSettings second =
        accelerationSettings != nullptr ? *accelerationSettings : vxResultSettings::ConstructDefault();
    // A local copy gives Given an address to point at in the factory. A null argument becomes an
    // empty value, which Given turns back into null.
    const vxValue acceleration = initialAcceleration != nullptr ? *initialAcceleration : vxValue();
    const vxItemWeak made =
        AddMeasurement(*this, "Add Velocity Acceleration Measure", initialVelocity, velocitySettings, stale,
                       [&](const vxResultSettings& s, const vxValue& v) {
                           MarkSymbolicUpdatePending();
                           return std::make_shared<vxVelocityAccelerationMeasure>(
                               resultManager_, evaluateHandler_, s, second, item, type, Given(v),
                               Given(acceleration));
                       });
    return made;
}

// ---- setting the inputs' values ----

namespace {

// The run every setter shares: the item must be in the document and answer
// an input whose member fits; set(input) stores the value and answers
// whether it did. A change tells the model, marks the results and commits;
// the hold it ends in recomputes every measurement, so none keeps showing
// an answer for the old value.
template <class Input, class Set>
bool SetInputValue(vxDoc& doc, const wxString& label, const vxItemWeak& item, bool refresh, Set set)
{
    // Opened before the item is examined, but committed only on the path where set has answered
    // true; on every other path it ends uncommitted.
    vxDocUndo undo(&doc, wxGetTranslation(label));
    bool changed = false;
    const vxItemShared shared = item.lock();
    // An expired handle gives a null pointer, which the cast passes on as null, so a missing item
    // and one of another class are turned away by the same test.
    auto* input = dynamic_cast<Input*>(shared.get());
    if (input != nullptr && doc.GetItemShared(shared.get())) {
        // The inner scope is deliberate in its effect: the hold ends after the commit but before
        // the refresh below, so the views are updated from recomputed results.
        vxDocResolveConstraints hold(&doc);
        if (set(*input)) {
            // Peek is used because setting a value is no reason to create a model; when there is
            // none, there is nobody to tell.
            if (const std::shared_ptr<MechanicsSystem> system = doc.PeekMechanicsSystem())
                system->ParametersChanged();
            doc.MarkSymbolicUpdatePending();
            doc.Modify(true);
            undo.Commit();
            changed = true;
        }
    }
    // Depends on the argument alone: the views are refreshed even when the value was refused and
    // nothing changed.
    if (refresh)
        doc.UpdateAllViews();
    return changed;
}

} // namespace

bool vxDoc::SetAppliedForceValue(const vxItemWeak& item, const vxValue& force, bool refresh)
{
    return SetInputValue<vxAppliedForce>(*this, "Set Applied Force Value", item, refresh, [&](vxAppliedForce& input) {
        AppliedForce* member = input.GetMechanicsObject();
        // Both conditions are checked before the member is touched. A scalar passes them and, by
        // way of ForceOf, sets the force to (0, 0), which counts as a change and is committed.
        if (member == nullptr || !force.HasExpression())
            return false;
        SymScalar x, y;
        ForceOf(force, x, y);
        // Index 0 takes the x component and index 1 the y component.
        member->SetForce(0, x);
        member->SetForce(1, y);
        input.GetValue();
        return true;
    });
}

bool vxDoc::SetAppliedTorqueValue(const vxItemWeak& item, const vxValue& torque, bool refresh)
{
    SymScalar t;
    // Worked out ahead but judged inside the setter, so a torque of the wrong shape still passes
    // through SetInputValue: it answers false, commits nothing and still honours refresh.
    const bool scalar = ScalarOf(torque, t);
    return SetInputValue<vxAppliedTorque>(*this, "Set Applied Torque Value", item, refresh,
                                          [&](vxAppliedTorque& input) {
                                              AppliedTorque* member = input.GetMechanicsObject();
                                              if (member == nullptr || !scalar)
                                                  return false;
                                              member->SetTorque(t);
                                              input.GetValue();
                                              return true;
                                          });
}

bool vxDoc::SetMassValue(const vxItemWeak& item, const vxValue& mass, bool refresh)
{
    SymScalar m;
    const bool scalar = ScalarOf(mass, m);
    return SetInputValue<vxMass>(*this, "Set Mass Value", item, refresh, [&](vxMass& input) {
        MassObject* member = input.GetMechanicsObject();
        // Testing the member and the value together means that the input is either changed
        // completely or left alone.
        if (member == nullptr || !scalar)
            return false;
        member->SetMass(m);
        input.GetValue();
        return true;
    });
}

bool vxDoc::SetMomentValue(const vxItemWeak& item, const vxValue& moment, bool refresh)
{
    SymScalar i;
    const bool scalar = ScalarOf(moment, i);
    return SetInputValue<vxMoment>(*this, "Set Moment Value", item, refresh, [&](vxMoment& input) {
        MomentObject* member = input.GetMechanicsObject();
        // A false answer here also keeps ParametersChanged from being called, so the model is not
        // told of a change that did not happen.
        if (member == nullptr || !scalar)
            return false;
        member->SetMoment(i);
        input.GetValue();
        return true;
    });
}

bool vxDoc::SetSpringDamperActuatorValues(const vxItemWeak& item, const vxSpringDamperActuatorParameters& parameters,
                                          bool refresh)
{
    // Both kinds take their values: each holds the same parts.
    return SetInputValue<vxSpringDamperActuator>(*this, "Set Spring-Damper-Actuator Values", item, refresh,
                                                 [&](vxSpringDamperActuator& input) {
                                                     // The answer of SetParameters decides whether the
                                                     // step is committed, so it has to be true only when
                                                     // the values were stored.
                                                     return input.SetParameters(parameters);
                                                 });
}

bool vxDoc::SetVelocityAccelerationValues(const vxItemWeak& item, const vxValue& velocity,
                                          const vxValue& acceleration, bool refresh)
{
    return SetInputValue<vxVelocityAcceleration>(
        *this, "Set Velocity/Acceleration Values", item, refresh, [&](vxVelocityAcceleration& input) {
            // The two tests guard the GetExpression calls that follow them. The shape of the
            // values is not checked here as it is when the input is added; that decision rests
            // with SetVelocityAndAcceleration and its answer.
            return velocity.HasExpression() && acceleration.HasExpression() &&
                   input.SetVelocityAndAcceleration(velocity.GetExpression(0), acceleration.GetExpression(0));
        });
}

// Mechanics input items.
#include "items/vxMechanicsInputs.h"

#include <wx/intl.h>

#include "engine/mechanics/MechanicsSystem.h"
#include "engine/symgeom/SymVector.h"
#include "items/vxAngle.h"
#include "items/vxAttachedItemBehavior.h"
#include "items/vxCircleRadius.h"
#include "items/vxCoordinate.h"
#include "items/vxDirection.h"
#include "items/vxDistance.h"
#include "items/vxPointProportional.h"
#include "items/vxVectorCoefficient.h"

// Takes an expression of vector or point kind apart into its two components. The outputs are
// written only on success, so after false the caller's x and y are as they were.
bool SplitMechanicsVector(const SymExpression& e, SymScalar& x, SymScalar& y)
{
    if (e.GetKind() != SymExpressionKind::Vector && e.GetKind() != SymExpressionKind::Point)
        return false;
    const auto* vector = dynamic_cast<const SymVector*>(e.GetObject());
    if (vector == nullptr)
        return false;
    x = vector->GetX();
    y = vector->GetY();
    return true;
}

SymExpression MechanicsVector(const SymScalar& x, const SymScalar& y) { return SymExpression(SymVector(x, y)); }

// ---- shared part ----

vxMechanicsItem::~vxMechanicsItem()
{
    // The system is held weakly because it may be gone before the item; then there is nothing left
    // to unregister from. The member is still alive here, since fields are destroyed only after
    // this body has run.
    if (const std::shared_ptr<MechanicsSystem> system = system_.lock())
        system->RemoveMember(member_.get());
}

// Reports the value last stored by GetValue and does not read the member itself, so a change in
// the member shows here only after GetValue has run again.
void vxMechanicsItem::GetCurrentResult(vxResult& out) const { out = vxResult::ConstructValue(value_, vxResultComplete); }

vxMechanicsValueInput::vxMechanicsValueInput(std::shared_ptr<MechanicsObject> member, const vxItemWeak& parent)
    : vxMechanicsItem(std::move(member))
{
    SetParent(parent, 0);
    SetBehavior(std::make_shared<vxPointAttachment>());
}

// Asks the derived class for the member's present value and stores it in value_ on the way. That
// is why this is not const.
vxValue vxMechanicsValueInput::GetValue()
{
    const SymExpression e = ReadMemberValue();
    // An empty reading, from a missing member or an unset parameter, keeps the last good value
    // instead of wiping it.
    if (!e.IsEmpty())
        value_ = vxValue::ConstructExpression(e, 0);
    return value_;
}

std::pair<std::u16string, int> vxMechanicsValueInput::GetValueText()
{
    // Going through GetValue refreshes value_ first, so the text follows the member's present
    // state.
    return {GetValue().GetExpression(0).ToText(15), 0};
}

// ---- the four value inputs ----

vxAppliedForce::vxAppliedForce(std::shared_ptr<MechanicsObject> member, const vxItemWeak& point)
    : vxMechanicsValueInput(std::move(member), point)
{
}

wxString vxAppliedForce::GetTypeName() const { return wxGetTranslation("applied force"); }

SymExpression vxAppliedForce::ReadMemberValue() const
{
    const AppliedForce* force = GetMechanicsObject();
    if (force == nullptr)
        return SymExpression();
    const std::vector<SymScalar> f = force->Parameters();
    // A force needs exactly two parameters, both set: 3 and -2 give the vector (3, -2). With one
    // of them null the result is empty, and GetValue then keeps the previous force.
    return f.size() == 2 && !f[0].IsNull() && !f[1].IsNull() ? MechanicsVector(f[0], f[1]) : SymExpression();
}

namespace {

// The one parameter of a torque, moment or mass as an expression.
SymExpression OnlyParameter(const MechanicsObject* member)
{
    if (member == nullptr)
        return SymExpression();
    const std::vector<SymScalar> p = member->Parameters();
    // Exactly one parameter is expected; with none, several or a null one the result is empty,
    // which GetValue takes as "no new value".
    return p.size() == 1 && !p[0].IsNull() ? SymExpression(p[0]) : SymExpression();
}

} // namespace

vxAppliedTorque::vxAppliedTorque(std::shared_ptr<MechanicsObject> member, const vxItemWeak& line)
    : vxMechanicsValueInput(std::move(member), line)
{
}

wxString vxAppliedTorque::GetTypeName() const { return wxGetTranslation("applied torque"); }

SymExpression vxAppliedTorque::ReadMemberValue() const { return OnlyParameter(GetMechanicsObject()); }

vxMass::vxMass(std::shared_ptr<MechanicsObject> member, const vxItemWeak& point)
    : vxMechanicsValueInput(std::move(member), point)
{
}

wxString vxMass::GetTypeName() const { return wxGetTranslation("mass"); }

SymExpression vxMass::ReadMemberValue() const
{
    const MassObject* mass = GetMechanicsObject();
    // The mass has an accessor of its own, so it does not go through OnlyParameter, but a null
    // mass gives an empty expression in the same way.
    return mass == nullptr || mass->GetMass().IsNull() ? SymExpression() : SymExpression(mass->GetMass());
}

vxMoment::vxMoment(std::shared_ptr<MechanicsObject> member, const vxItemWeak& line)
    : vxMechanicsValueInput(std::move(member), line)
{
}

wxString vxMoment::GetTypeName() const { return wxGetTranslation("moment object"); }

SymExpression vxMoment::ReadMemberValue() const { return OnlyParameter(GetMechanicsObject()); }

// ---- imposed motion ----

vxVelocityAcceleration::vxVelocityAcceleration(std::shared_ptr<MechanicsObject> member, const vxItemWeak& constraint)
    : vxMechanicsItem(std::move(member))
{
    SetParent(constraint, 0);
    SetBehavior(std::make_shared<vxPointAttachment>());
}

wxString vxVelocityAcceleration::GetTypeName() const { return wxGetTranslation("velocity acceleration"); }

// The member decides the shape of the answer: a motor gives two scalars, an applied velocity two
// vectors. SetVelocityAndAcceleration expects the same shapes, so what is read here can be written
// back. Without either member the outputs stay untouched.
bool vxVelocityAcceleration::GetVelocityAndAcceleration(SymExpression& velocity, SymExpression& acceleration) const
{
    if (const Motor* motor = GetMotor()) {
        velocity = SymExpression(motor->GetSpeed());
        acceleration = SymExpression(motor->GetAcceleration());
        return true;
    }
    if (const AppliedVelocity* applied = GetAppliedVelocity()) {
        const SymPair& v = applied->GetVelocity();
        const SymPair& a = applied->GetAcceleration();
        velocity = MechanicsVector(v[0], v[1]);
        acceleration = MechanicsVector(a[0], a[1]);
        return true;
    }
    return false;
}

bool vxVelocityAcceleration::SetVelocityAndAcceleration(const SymExpression& velocity,
                                                        const SymExpression& acceleration)
{
    if (Motor* motor = GetMotor()) {
        // Both kinds are checked before either value is set, so a refused call leaves the motor as
        // it was and never with a new speed beside an old acceleration.
        if (velocity.GetKind() != SymExpressionKind::Scalar || acceleration.GetKind() != SymExpressionKind::Scalar)
            return false;
        motor->SetSpeed(velocity.AsSymScalar());
        motor->SetAcceleration(acceleration.AsSymScalar());
        return true;
    }
    if (AppliedVelocity* applied = GetAppliedVelocity()) {
        SymScalar vx, vy, ax, ay;
        // All four components are split into locals before the first setter runs. With velocity
        // (3, 0) and a scalar acceleration, the second split fails and the applied velocity keeps
        // its old values.
        if (!SplitMechanicsVector(velocity, vx, vy) || !SplitMechanicsVector(acceleration, ax, ay))
            return false;
        applied->SetVelocity(0, vx);
        applied->SetVelocity(1, vy);
        applied->SetAcceleration(0, ax);
        applied->SetAcceleration(1, ay);
        return true;
    }
    return false;
}

// ---- which constraints take a motion ----

bool IsAngularMotionConstraint(const vxItemWeak& item)
{
    const vxItemShared shared = item.lock();
    if (!shared)
        return false;
    if (dynamic_cast<const vxAngleConstraint*>(shared.get()) != nullptr)
        return true;
    const auto* direction = dynamic_cast<const vxDirectionConstraint*>(shared.get());
    // The direction kind splits direction constraints between two tests: kDirection is angular
    // here, and the other kinds are linear in IsLinearMotionConstraint. The two conditions must
    // stay opposites, or a constraint would count as both or as neither.
    return direction != nullptr && direction->GetDirectionKind() == vxDirection::kDirection;
}

bool IsLinearMotionConstraint(const vxItemWeak& item)
{
    const vxItemShared shared = item.lock();
    if (!shared)
        return false;
    const vxItem* i = shared.get();
    if (dynamic_cast<const vxCircleRadiusConstraint*>(i) != nullptr ||
        dynamic_cast<const vxDistanceConstraint*>(i) != nullptr ||
        dynamic_cast<const vxPointProportional*>(i) != nullptr)
        return true;
    const auto* direction = dynamic_cast<const vxDirectionConstraint*>(i);
    // The null test matters here: an item of an unrelated class has no direction kind to compare
    // and must give false.
    return direction != nullptr && direction->GetDirectionKind() != vxDirection::kDirection;
}

bool IsVectorMotionConstraint(const vxItemWeak& item)
{
    const vxItemShared shared = item.lock();
    // An expired item gives false before the casts are reached. These constraints are the ones
    // that take a motion with two components, not a single number.
    return shared && (dynamic_cast<const vxCoordinateConstraint*>(shared.get()) != nullptr ||
                      dynamic_cast<const vxVectorCoefficientConstraint*>(shared.get()) != nullptr);
}

// ---- gravity ----

namespace {

// Made once, the first time gravity is asked for.
struct StandardGravity {
    // The four values are one acceleration in different length units, so they must change
    // together: 9.80665 times 100 is 980.665, and 32.174 times 12 is 386.088.
    SCReal metric{9.80665};
    SCReal centimetres{980.665};
    SCReal feet{32.174};
    SCReal inches{386.088};
};

const StandardGravity& Gravity()
{
    static const StandardGravity g;
    return g;
}

} // namespace

void GetStandardGravity(int unitSystem, SCReal& value, bool& imperial)
{
    // System 3, for example, gives 386.088 with imperial true, while systems 0 and 4 share the
    // metric value.
    const StandardGravity& g = Gravity();
    switch (unitSystem) {
    case 0:
    case 4: value = g.metric, imperial = false; break;
    case 1: value = g.centimetres, imperial = false; break;
    case 2: value = g.feet, imperial = true; break;
    case 3: value = g.inches, imperial = true; break;
    // An unknown unit system leaves both outputs as the caller passed them, so the caller has to
    // set them beforehand if such a number can occur.
    default: break;
    }
}

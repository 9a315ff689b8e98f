// Spring-damper-actuator items, their parameter record and attachments.
#include "items/vxSpringDamperActuator.h"

#include <wx/intl.h>

#include "engine/facade/FigureEngine.h"
#include "engine/facade/ktAngleQuadrant.h"
#include "items/vxAngleAttachment.h"
#include "items/vxTwoPointAttachment.h"

namespace {

// Name kinds of the engine's generators for the defaults.
constexpr int kSpringConstantNames = 23, kDamperCoefficientNames = 24, kSpringLengthNames = 25,
              kActuatorForceNames = 9;

// Asks the engine for a new name at each call, so initialising a part again gives it new variables
// instead of resetting the values of the old ones.
SymScalar NamedDefault(FigureEngine& engine, int kind, double value)
{
    return SymScalar::ConstructVariable(engine.NewObjectName(kind, false), SCReal(value));
}

// Replaces only a scalar that holds nothing; a symbolic one, or one already valued 0, passes
// through unchanged.
SymScalar OrZero(const SymScalar& s) { return s.IsNull() ? SymScalar::ConstructInt(0) : s; }

} // namespace

// ---- the record ----

void vxSpringDamperActuatorParameters::SetSpring(const SymScalar& constant, const SymScalar& length, bool present)
{
    // The values are stored even when present is false, so a part can be switched off without
    // losing its parameters.
    springConstant = constant;
    springLength = length;
    springPresent = present;
}

// The result is the presence flag, not a success code: both outputs are overwritten either way,
// and they are empty if the spring was never set.
bool vxSpringDamperActuatorParameters::GetSpring(SymScalar& constant, SymScalar& length) const
{
    constant = springConstant;
    length = springLength;
    return springPresent;
}

void vxSpringDamperActuatorParameters::SetDamper(const SymScalar& coefficient, bool present)
{
    damperCoefficient = coefficient;
    damperPresent = present;
}

bool vxSpringDamperActuatorParameters::GetDamper(SymScalar& coefficient) const
{
    coefficient = damperCoefficient;
    return damperPresent;
}

void vxSpringDamperActuatorParameters::SetActuator(const SymScalar& force, const SymScalar& distance,
                                                   const SymScalar& velocity, bool present)
{
    actuatorForce = force;
    actuatorDistance = distance;
    actuatorVelocity = velocity;
    actuatorPresent = present;
}

bool vxSpringDamperActuatorParameters::GetActuator(SymScalar& force, SymScalar& distance, SymScalar& velocity) const
{
    force = actuatorForce;
    distance = actuatorDistance;
    velocity = actuatorVelocity;
    return actuatorPresent;
}

void vxSpringDamperActuatorParameters::InitSpring(FigureEngine* engine, bool present)
{
    if (engine == nullptr)
        return;
    // C++ does not fix which of these two arguments is evaluated first, so nothing may depend on
    // the order in which the two names are drawn.
    SetSpring(NamedDefault(*engine, kSpringConstantNames, 1.0), NamedDefault(*engine, kSpringLengthNames, 1.0),
              present);
}

void vxSpringDamperActuatorParameters::InitDamper(FigureEngine* engine, bool present)
{
    if (engine == nullptr)
        return;
    SetDamper(NamedDefault(*engine, kDamperCoefficientNames, 1.0), present);
}

void vxSpringDamperActuatorParameters::InitActuator(FigureEngine* engine, bool present)
{
    if (engine == nullptr)
        return;
    // Only the force takes a generated name. Distance and velocity carry the same fixed names in
    // every record, being the variables a force expression is written in.
    SetActuator(NamedDefault(*engine, kActuatorForceNames, 1.0), SymScalar::ConstructVariableText(u"_d", SCReal(0.0)),
                SymScalar::ConstructVariableText(u"_v", SCReal(0.0)), present);
}

void vxSpringDamperActuatorParameters::InitAll(FigureEngine* engine)
{
    // Each of the three tests the engine itself, so a null one leaves the record untouched, flags
    // included.
    InitSpring(engine, false);
    InitDamper(engine, false);
    InitActuator(engine, false);
}

std::shared_ptr<SpringDamperActuator> BuildSpringDamperActuator(const vxSpringDamperActuatorParameters& record)
{
    auto spring = std::make_shared<Spring>(OrZero(record.springConstant), OrZero(record.springLength));
    auto damper = std::make_shared<Damper>(OrZero(record.damperCoefficient));
    // Distance and velocity go in as the record holds them, being the actuator's variables and not
    // amounts; only the force is an amount that OrZero may fill in.
    auto actuator = std::make_shared<Actuator>(OrZero(record.actuatorForce), record.actuatorDistance,
                                               record.actuatorVelocity);
    auto element = std::make_shared<SpringDamperActuator>(spring, damper, actuator);
    element->SetPresence(record.springPresent, record.damperPresent, record.actuatorPresent);
    return element;
}

// ---- the composite attachment ----

namespace {

// Reads the part from the item's partSelector, so whoever calls MoveBy, EndMove, GetPoint or
// SetPoint must set that selector first. For any other item the result is -1, a key the two
// constructors below never fill, so Part(-1) gives null and a move does nothing.
int CurrentPart(vxAttachedItem& item)
{
    const auto* element = dynamic_cast<const vxSpringDamperActuator*>(&item);
    return element == nullptr ? -1 : element->partSelector;
}

} // namespace

vxAttachedItemBehavior* vxSpringDamperActuatorAttachment::Part(int part) const
{
    // Uses find because operator[] would insert an empty entry. A key that is missing and a key
    // holding a null behaviour look the same to the caller.
    const auto found = parts_.find(part);
    return found == parts_.end() ? nullptr : found->second.get();
}

std::shared_ptr<vxAttachedItemBehavior> vxSpringDamperActuatorAttachment::Clone() const
{
    // A copy owns copies of the parts: moving one item's label never moves
    // another's.
    auto copy = std::make_shared<vxSpringDamperActuatorAttachment>();
    for (const auto& [part, behavior] : parts_)
        if (behavior)
            copy->parts_[part] = behavior->Clone();
    return copy;
}

void vxSpringDamperActuatorAttachment::MoveBy(vxAttachedItem& item, const s_vector& delta)
{
    // Moves the selected part alone. The selector has to stay the same until EndMove, or another
    // part's behaviour is told that the move ended.
    if (vxAttachedItemBehavior* part = Part(CurrentPart(item)))
        part->MoveBy(item, delta);
}

void vxSpringDamperActuatorAttachment::EndMove(vxAttachedItem& item)
{
    if (vxAttachedItemBehavior* part = Part(CurrentPart(item)))
        part->EndMove(item);
}

void vxSpringDamperActuatorAttachment::GetPoint(s_point& out, vxAttachedItem& item, bool ignoreLabelSize)
{
    GetPartPoint(out, item, CurrentPart(item), ignoreLabelSize);
}

void vxSpringDamperActuatorAttachment::SetPoint(vxAttachedItem& item, const s_point& p, bool ignoreLabelSize)
{
    SetPartPoint(item, p, CurrentPart(item), ignoreLabelSize);
}

void vxSpringDamperActuatorAttachment::GetPartPoint(s_point& out, vxAttachedItem& item, int part,
                                                    bool ignoreLabelSize)
{
    vxAttachedItemBehavior* behavior = dynamic_cast<vxSpringDamperActuator*>(&item) != nullptr ? Part(part) : nullptr;
    if (behavior == nullptr) {
        // Written even on failure, so the caller never reads a stale point.
        out = s_point(0.0, 0.0);
        return;
    }
    behavior->GetPoint(out, item, ignoreLabelSize);
}

void vxSpringDamperActuatorAttachment::SetPartPoint(vxAttachedItem& item, const s_point& p, int part,
                                                    bool ignoreLabelSize)
{
    if (dynamic_cast<vxSpringDamperActuator*>(&item) == nullptr)
        return;
    if (vxAttachedItemBehavior* behavior = Part(part))
        behavior->SetPoint(item, p, ignoreLabelSize);
}

void vxSpringDamperActuatorAttachment::Scale(SCReal factor)
{
    // Unlike a move, scaling ignores the selector and reaches every part.
    for (const auto& entry : parts_)
        if (entry.second)
            entry.second->Scale(factor);
}

void vxSpringDamperActuatorAttachment::CopySettingsFrom(const std::shared_ptr<vxAttachedItemBehavior>& other)
{
    // Null, or a behaviour that is not a composite, gives null here and leaves the settings as
    // they are.
    const auto* from = dynamic_cast<const vxSpringDamperActuatorAttachment*>(other.get());
    if (from == nullptr)
        return;
    // Walks this attachment's own parts: one that only the source has is not added. Settings are
    // copied into the existing behaviours, never the pointers, so the two attachments share
    // nothing through this map.
    for (const auto& [part, behavior] : parts_) {
        if (!behavior)
            continue;
        const auto found = from->parts_.find(part);
        // A part the source lacks still gets the call, with a null source.
        behavior->CopySettingsFrom(found == from->parts_.end() ? nullptr : found->second);
    }
}

vxSpringDamperActuatorLinearAttachment::vxSpringDamperActuatorLinearAttachment()
{
    // Counts through 1, 2 and 3, so the part numbers must stay contiguous, with the actuator
    // lowest and the spring highest.
    for (int part = vxSpringDamperActuator::kActuatorPart; part <= vxSpringDamperActuator::kSpringPart; ++part) {
        auto behavior = std::make_shared<vxTwoPointAttachment>();
        // Set while the pointer still has its concrete type, since parts_ keeps it only as the
        // base behaviour. All three parts start with equal settings.
        behavior->side = 1;
        behavior->across = behavior->along = behavior->extraGap = SCReal(0.0);
        behavior->clamp = false;
        parts_[part] = behavior;
    }
}

vxSpringDamperActuatorRotationalAttachment::vxSpringDamperActuatorRotationalAttachment()
{
    // Makes a separate object in each round, so the three angle labels can be placed
    // independently.
    for (int part = vxSpringDamperActuator::kActuatorPart; part <= vxSpringDamperActuator::kSpringPart; ++part)
        parts_[part] = std::make_shared<vxLineLineAngleAttachment>(ktAngleQuadrant(true, true));
}

// ---- the items ----

vxSpringDamperActuator::vxSpringDamperActuator(std::shared_ptr<MechanicsObject> member, const vxItemWeak& a,
                                               const vxItemWeak& b)
    : vxMechanicsItem(std::move(member))
{
    // The order of the parents is fixed: a in slot 0, b in slot 1. No behaviour is set here; each
    // concrete class installs its own in its constructor.
    SetParent(a, 0);
    SetParent(b, 1);
}

wxString vxSpringDamperActuator::GetTypeName() const { return wxGetTranslation("spring damper actuator"); }

void vxSpringDamperActuator::GetPartPoint(s_point& out, int part, bool ignoreLabelSize)
{
    vxAttachedItemBehavior* behavior = GetBehavior().get();
    // Set before the branches so that an item without a behaviour yields the origin.
    out = s_point(0.0, 0.0);
    if (auto* composite = dynamic_cast<vxSpringDamperActuatorAttachment*>(behavior))
        composite->GetPartPoint(out, *this, part, ignoreLabelSize);
    else if (behavior != nullptr)
        behavior->GetPoint(out, *this, ignoreLabelSize);
}

void vxSpringDamperActuator::SetPartPoint(const s_point& p, int part, bool ignoreLabelSize)
{
    vxAttachedItemBehavior* behavior = GetBehavior().get();
    // A composite gets the part passed in, whatever the selector says; any other behaviour has a
    // single point, and the part is ignored.
    if (auto* composite = dynamic_cast<vxSpringDamperActuatorAttachment*>(behavior))
        composite->SetPartPoint(*this, p, part, ignoreLabelSize);
    else if (behavior != nullptr)
        behavior->SetPoint(*this, p, ignoreLabelSize);
}

ElementForceObject* vxSpringDamperActuator::GetForceObject() const
{
    // MemberType() is pure virtual in this class, so this must not be called from its constructor.
    // The type passed on keeps a linear item from accepting a rotational force object, and the
    // reverse.
    return MemberAs<ElementForceObject>(MemberType());
}

bool vxSpringDamperActuator::SetParameters(const vxSpringDamperActuatorParameters& record)
{
    ElementForceObject* force = GetForceObject();
    if (force == nullptr)
        return false;
    // Built from the whole record, not merged with the held element: a part whose scalars are
    // empty ends up with 0, even if the old element had a value there.
    std::shared_ptr<SpringDamperActuator> element = BuildSpringDamperActuator(record);
    if (!element)
        return false;
    force->SetElement(std::move(element));
    return true;
}

// Flags are only ever raised here, so start from a record whose flags are false, or a part that is
// now absent still reads as present. With only a spring of constant 5 and length 2, a fresh record
// gets 5, 2 and true, while its damper stays empty and false.
void vxSpringDamperActuator::GetParameters(vxSpringDamperActuatorParameters& record) const
{
    const ElementForceObject* force = GetForceObject();
    if (force == nullptr)
        return;
    const SpringDamperActuator& element = force->GetElement();
    if (element.IsSpringPresent())
        record.SetSpring(element.GetSpring()->GetConstant(), element.GetSpring()->GetFreeLength(), true);
    if (element.IsDamperPresent())
        record.SetDamper(element.GetDamper()->GetCoefficient(), true);
    // The actuator's pointer is tested as well as its flag before its expression and variables are
    // read.
    if (const Actuator* actuator = element.GetActuator(); actuator != nullptr && element.IsActuatorPresent())
        record.SetActuator(actuator->GetExpression(), actuator->GetLengthVariable(), actuator->GetRateVariable(), true);
}

vxSpringDamperActuatorLinear::vxSpringDamperActuatorLinear(std::shared_ptr<MechanicsObject> member,
                                                           const vxItemWeak& a, const vxItemWeak& b)
    : vxSpringDamperActuator(std::move(member), a, b)
{
    // Every item gets an attachment of its own, so label positions are not shared between items.
    SetBehavior(std::make_shared<vxSpringDamperActuatorLinearAttachment>());
}

wxString vxSpringDamperActuatorLinear::GetTypeName() const
{
    return wxGetTranslation("spring damper actuator linear");
}

vxSpringDamperActuatorRotational::vxSpringDamperActuatorRotational(std::shared_ptr<MechanicsObject> member,
                                                                   const vxItemWeak& a, const vxItemWeak& b)
    : vxSpringDamperActuator(std::move(member), a, b)
{
    SetBehavior(std::make_shared<vxSpringDamperActuatorRotationalAttachment>());
}

wxString vxSpringDamperActuatorRotational::GetTypeName() const
{
    return wxGetTranslation("spring damper actuator rotational");
}

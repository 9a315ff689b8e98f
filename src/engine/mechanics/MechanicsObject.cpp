// The pieces of mechanics each object contributes: forces, virtual work per
// coordinate and generalised-mass terms, all exact.
#include "engine/mechanics/MechanicsObject.h"

#include <cmath>

#include "engine/facade/FacadeChecks.h"
#include "engine/graph/AnimationEdge.h"
#include "engine/graph/CoordinateEdges.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/Vertices.h"

namespace {

// Turns forces, torques, spring elements and prescribed motions into symbolic terms.
// MechanicsContext measures the figure and caches those measures and their derivatives; a force
// object multiplies its force by the derivative of its point, direction or measure to get virtual
// work. CapturePosition has to run before a GetForce that reads captured_, because masses, moments
// and elements differentiate that stored expression by time, while derivatives by a coordinate use
// the current measure. BindValueVariables links the parameter expressions to the variable engine.
SymScalar Zero() { return SymScalar::ConstructInt(0); }

SymScalar Dot(const SymPair& a, const SymPair& b)
{
    return SymAdd(SymMultiply(a[0], b[0]), SymMultiply(a[1], b[1]));
}
SymPair Scaled(const SymScalar& s, const SymPair& p) { return {SymMultiply(s, p[0]), SymMultiply(s, p[1])}; }

// The current exact position of a point, in the figure's terms.
SymPair PointOf(FigureEngine& f, const SCGObject& point)
{
    SymPair p{Zero(), Zero()};
    f.MeasureCoordinates(point, p[0], p[1]);
    return p;
}

void Reevaluate(SymScalar& s)
{
    if (!s.IsNull())
        s.ReevaluateNumeric();
}

}  // namespace

// All measures share one map, so the key starts with a kind tag: 0 point, 1 direction, 2 distance,
// 3 angle. Without it, two kinds over the same objects would collide. Measures of one object pad
// the key with null. A repeated call returns the stored expression, so D can find its derivative
// by node.
SymPair MechanicsContext::Point(const SCGObject& point) const
{
    const auto key = std::make_tuple(0, point.Get(), static_cast<const gobject*>(nullptr));
    if (auto it = cache.measures.find(key); it != cache.measures.end())
        return it->second;
    return cache.measures[key] = PointOf(engine, point);
}

SymScalar MechanicsContext::Direction(const SCGObject& line) const
{
    const auto key = std::make_tuple(1, line.Get(), static_cast<const gobject*>(nullptr));
    if (auto it = cache.measures.find(key); it != cache.measures.end())
        return it->second[0];
    // The map holds pairs, so a scalar measure goes into slot 0 and slot 1 is filler.
    return (cache.measures[key] = SymPair{engine.MeasureDirection(line), Zero()})[0];
}

SymScalar MechanicsContext::Distance(const SCGObject& a, const SCGObject& b) const
{
    // The key keeps the argument order: Distance(a, b) and Distance(b, a) are measured and stored
    // separately.
    const auto key = std::make_tuple(2, a.Get(), b.Get());
    if (auto it = cache.measures.find(key); it != cache.measures.end())
        return it->second[0];
    return (cache.measures[key] = SymPair{engine.MeasureDistance(a, b), Zero()})[0];
}

SymScalar MechanicsContext::Angle(const SCGObject& a, const SCGObject& b) const
{
    const auto key = std::make_tuple(3, a.Get(), b.Get());
    if (auto it = cache.measures.find(key); it != cache.measures.end())
        return it->second[0];
    return (cache.measures[key] = SymPair{engine.MeasureAngle(a, b), Zero()})[0];
}

// Memoises Rate. The expression is matched by node identity, so an equal one built separately is
// differentiated again; x is matched by its text, so two handles to one variable share an entry.
SymScalar MechanicsContext::D(const SymScalar& e, const SymScalar& x) const
{
    // Keyed by the node, which the entry keeps alive.
    auto key = std::make_pair(static_cast<const RValue*>(e.GetNode()), x.ToLinearText());
    if (auto it = cache.rates.find(key); it != cache.rates.end())
        return it->second.second;
    SymScalar r = Rate(e, x);
    cache.rates.emplace(std::move(key), std::make_pair(e, r));
    return r;
}

// Without drives, the derivative is taken by the time variable itself. With drives, the chain rule
// sums speed times partial derivative: for e = x*y with speeds 2 and 3 the result is 2y + 3x. An
// empty drive list is not the same as null; it gives zero.
SymScalar MechanicsContext::TimeRate(const SymScalar& e) const
{
    if (drives == nullptr)
        return D(e, settings.time);
    SymScalar sum = Zero();
    for (const MechanicsDrive& d : *drives)
        if (!d.speed.IsExactZero())
            sum = SymAdd(sum, SymMultiply(d.speed, D(e, d.variable)));
    return sum;
}

// Second derivative by the chain rule: acceleration times first partial, plus the product of two
// speeds times the second partial over each ordered pair of drives. For e = x^2 with one drive of
// speed 3 and acceleration 2 this is 2*2x + 9*2 = 4x + 18.
SymScalar MechanicsContext::SecondTimeRate(const SymScalar& e) const
{
    if (drives == nullptr)
        return D(D(e, settings.time), settings.time);
    SymScalar sum = Zero();
    for (const MechanicsDrive& i : *drives) {
        // The acceleration term comes before the speed test, since a drive that is momentarily at
        // rest can still accelerate.
        if (!i.acceleration.IsExactZero())
            sum = SymAdd(sum, SymMultiply(i.acceleration, D(e, i.variable)));
        if (i.speed.IsExactZero())
            continue;
        const SymScalar first = D(e, i.variable);
        // The inner loop runs over the full list, so a mixed pair is met twice, which supplies the
        // factor 2 of the cross term.
        for (const MechanicsDrive& j : *drives)
            if (!j.speed.IsExactZero())
                sum = SymAdd(sum, SymMultiply(SymMultiply(i.speed, j.speed), D(first, j.variable)));
    }
    return sum;
}

SymScalar Rate(const SymScalar& e, const SymScalar& x)
{
    return e.Derivative(x);
}

// Containment goes by identity, not geometry: a segment or vector contains itself and its two end
// points, but not another point that happens to lie on it. Other kinds contain just themselves.
bool BodyContains(const gobject* body, const gobject* object)
{
    if (body == nullptr || object == nullptr)
        return false;
    if (body == object)
        return true;
    if (body->GetTypeId() == GType::Segment || body->GetTypeId() == GType::Vector) {
        const auto* s = static_cast<const gsegment*>(body);
        return s->start.Get() == object || s->end.Get() == object;
    }
    return false;
}

bool IsDimensionEdge(const gobject* e)
{
    // Both tests have to pass: the edge must be quantitative by class and also carry one of the
    // type ids below.
    if (e == nullptr || dynamic_cast<const QuantitativeSymEdge*>(e) == nullptr)
        return false;
    const int t = e->GetTypeId();
    return t == GType::Distance || t == GType::Angle || t == GType::Direction || t == GType::Radius ||
           t == GType::Animation;
}

bool IsIncidence(const gobject* e)
{
    const auto* tie = dynamic_cast<const SymIncidence*>(e);
    // The ends are ordered: the point has to be end1 and the line or circle end2. A tie stored the
    // other way round is not recognised.
    return tie != nullptr && IsPointObject(tie->end1) && (IsStraightObject(tie->end2) || IsCircleObject(tie->end2));
}

bool IsPairEdge(const gobject* e)
{
    const auto* v = dynamic_cast<const VectorSymEdge*>(e);
    // The count test guarantees that components 0 and 1 exist, which PairValue relies on when it
    // reads them.
    return v != nullptr && (e->GetTypeId() == GType::Coordinates || e->GetTypeId() == GType::VectorDifference) &&
           v->count >= 2;
}

bool PairValue(const gobject* e, SymPair& value)
{
    // On failure value is left as the caller set it, so the result has to be checked first.
    if (!IsPairEdge(e))
        return false;
    const auto* v = dynamic_cast<const VectorSymEdge*>(e);
    value = {v->GetComponent(0), v->GetComponent(1)};
    return true;
}

// ---- settings ----------------------------------------------------------------------------------

MechanicsSettings::MechanicsSettings()
    : time(SymScalar::ConstructVariableText(u"t", SCReal(0.0))),
      gravity(SymDivide(SymScalar::ConstructInt(981), SymScalar::ConstructInt(100))),
      inclination(SymDivide(SymPi(), SymScalar::ConstructInt(2)))
{
}

// In weight mode the given number is a weight, and dividing by gravity yields the mass that
// inertia needs: 19.62 at gravity 9.81 gives 2. MomentObject scales its moment the same way.
SymScalar MechanicsSettings::MassScale(const SymScalar& mass) const
{
    return massesAsWeights ? SymDivide(mass, gravity) : mass;
}

// Floating-point twin of MassScale. Change both together, or exact and numeric results drift
// apart.
SCReal MechanicsSettings::NumericMassScale(SCReal mass) const
{
    return massesAsWeights ? SCReal(mass.value / gravity.GetValue().value) : mass;
}

// Gravity acts along negative y, scaled by the sine of the inclination. At the default of pi/2 a
// mass of 2 gives -2 * 9.81 = -19.62. In weight mode the value already is a force, so gravity is
// not multiplied in again.
SymPair MechanicsSettings::GravityForce(const SymScalar& mass) const
{
    if (inclination.IsExactZero())
        return {Zero(), Zero()};
    const SymScalar s = massesAsWeights ? SymNegate(mass) : SymNegate(SymMultiply(mass, gravity));
    return {Zero(), SymMultiply(s, SymSin(inclination, false))};
}

std::array<SCReal, 2> MechanicsSettings::NumericGravityForce(SCReal mass) const
{
    // The test is on the exact inclination, as in GravityForce, so both versions take this branch
    // for the same settings.
    if (inclination.IsExactZero())
        return {SCReal(0.0), SCReal(0.0)};
    const double s = massesAsWeights ? -mass.value : -mass.value * gravity.GetValue().value;
    return {SCReal(0.0), SCReal(s * std::sin(inclination.GetValue().value))};
}

// ---- common ------------------------------------------------------------------------------------

bool MechanicsObject::AttachmentsLive(const FigureEngine& engine) const
{
    // An object without an attachment counts as live.
    return attached_.Get() == nullptr || engine.IsLive(attached_);
}

void MechanicsObject::EvaluateNumeric() { ReevaluateParameters(); }

std::vector<SymScalar> MechanicsObject::Parameters() const
{
    std::vector<SymScalar> out;
    // ParameterSlots is non-const because it hands out writable pointers. Here the slots are only
    // copied from, so the cast modifies nothing.
    for (SymScalar* p : const_cast<MechanicsObject*>(this)->ParameterSlots())
        out.push_back(*p);
    return out;
}

void MechanicsObject::ReevaluateParameters()
{
    for (SymScalar* p : ParameterSlots())
        Reevaluate(*p);
}

// Rebuilds vertices_ parallel to ParameterSlots. A null parameter or an expression that yields no
// vertex still adds a null entry, so index i refers to the same parameter in both lists.
void MechanicsObject::BindValueVariables(VariableEngine& engine)
{
    vertices_.clear();
    for (SymScalar* p : ParameterSlots()) {
        gexpression* vertex = nullptr;
        if (!p->IsNull()) {
            engine.ConsolidateExpression(*p);
            // The value is refreshed after consolidation and before GetValue is read for the bound
            // vertex.
            p->ReevaluateNumeric();
            vertex = engine.BindExpression(*p);
            if (vertex != nullptr)
                VariableEngine::SetBoundValue(vertex, p->GetValue());
        }
        vertices_.emplace_back(vertex);
    }
}

// ---- point forces ------------------------------------------------------------------------------

void PointForce::CapturePosition(FigureEngine& engine) { captured_ = PointOf(engine, attached_); }

// Contribution to the generalised force of q: the derivative of the position dotted with the
// force. A force (0, -10) at the point (q, 2q) gives 1*0 + 2*(-10) = -20.
SymScalar PointForce::VirtualWork(const SymScalar& q, const MechanicsContext& c) const
{
    return Dot(c.D(c.Point(attached_), q), GetForce(c));
}

// qi selects the virtual displacement and qj the coordinate whose second derivative the term
// multiplies. The base InertialForce is zero, so a plain applied force adds nothing here.
SymScalar PointForce::InertiaTerm(const SymScalar& qi, const SymScalar& qj, const MechanicsContext& c) const
{
    return Dot(c.D(c.Point(attached_), qi), InertialForce(qj, c));
}

SymPair PointForce::InertialForce(const SymScalar&, const MechanicsContext&) const { return {Zero(), Zero()}; }

bool PointForce::ForceAtPoint(const MechanicsContext& c, const gobject* point, const gobject*, SymPair& out) const
{
    // The point is matched by identity, and out is written only when the result is true. The body
    // plays no part, since this force comes from outside.
    if (point == nullptr || attached_.Get() != point)
        return false;
    out = GetForce(c);
    return true;
}

AppliedForce::AppliedForce(SCGObject point, const SymScalar& fx, const SymScalar& fy)
    : PointForce(std::move(point)), force_{fx, fy}
{
}

void AppliedForce::SetForce(int component, const SymScalar& value)
{
    // Any other component stores nothing, though the revision still advances.
    if (component == 0 || component == 1)
        force_[static_cast<std::size_t>(component)] = value;
    ++revision_;
}


MassObject::MassObject(SCGObject point, const SymScalar& mass) : PointForce(std::move(point)), mass_(mass) {}

void MassObject::SetMass(const SymScalar& mass)
{
    mass_ = mass;
    ++revision_;
}


// Gravity minus mass times acceleration, so inertia enters as a force. With mass 2, default
// gravity and an upward acceleration of 3, y becomes -19.62 - 6 = -25.62. The acceleration is the
// second time derivative of captured_, not of the current point.
SymPair MassObject::GetForce(const MechanicsContext& c) const
{
    const SymScalar m = c.settings.MassScale(mass_);
    SymPair g = c.settings.GravityForce(mass_);
    const SymPair a = c.SecondTimeRate(captured_);
    return {SymSubtract(g[0], SymMultiply(m, a[0])), SymSubtract(g[1], SymMultiply(m, a[1]))};
}

// Inertial force per unit of the second derivative of q. InertiaTerm dots it with the derivative
// by qi; for mass 3 at the point (q, 2q) and both coordinates q that is -3 * (1 + 4) = -15.
SymPair MassObject::InertialForce(const SymScalar& q, const MechanicsContext& c) const
{
    return Scaled(SymNegate(c.settings.MassScale(mass_)), c.D(c.Point(attached_), q));
}

// ---- line torques ------------------------------------------------------------------------------

void LineTorque::CapturePosition(FigureEngine& engine) { captured_ = engine.MeasureDirection(attached_); }

// Angular counterpart of the point version: a torque of 5 on a line whose direction is 2q
// contributes 5 * 2 = 10.
SymScalar LineTorque::VirtualWork(const SymScalar& q, const MechanicsContext& c) const
{
    return SymMultiply(GetForce(c), c.D(c.Direction(attached_), q));
}

SymScalar LineTorque::InertiaTerm(const SymScalar& qi, const SymScalar& qj, const MechanicsContext& c) const
{
    return SymMultiply(c.D(c.Direction(attached_), qi), InertialForce(qj, c));
}

SymScalar LineTorque::InertialForce(const SymScalar&, const MechanicsContext&) const { return Zero(); }

AppliedTorque::AppliedTorque(SCGObject line, const SymScalar& torque) : LineTorque(std::move(line)), torque_(torque)
{
}

void AppliedTorque::SetTorque(const SymScalar& torque)
{
    torque_ = torque;
    ++revision_;
}


MomentObject::MomentObject(SCGObject line, const SymScalar& moment) : LineTorque(std::move(line)), moment_(moment)
{
}

void MomentObject::SetMoment(const SymScalar& moment)
{
    moment_ = moment;
    ++revision_;
}


SymScalar MomentObject::GetForce(const MechanicsContext& c) const
{
    // The sign opposes the angular acceleration, which is derived from the direction stored by
    // CapturePosition.
    return SymNegate(SymMultiply(c.settings.MassScale(moment_), c.SecondTimeRate(captured_)));
}

SymScalar MomentObject::InertialForce(const SymScalar& q, const MechanicsContext& c) const
{
    return SymNegate(SymMultiply(c.settings.MassScale(moment_), c.D(c.Direction(attached_), q)));
}

// ---- spring, damper, element -------------------------------------------------------------------

Spring::Spring(const SymScalar& k, const SymScalar& freeLength) : k_(k), freeLength_(freeLength) {}

// Negative means pulling the ends together: with constant 10 and free length 2, a length of 5
// gives -10 * (5 - 2) = -30, and a length of 1 gives +10.
SymScalar Spring::Force(const SymScalar& length) const
{
    return SymNegate(SymMultiply(k_, SymSubtract(length, freeLength_)));
}


Damper::Damper(const SymScalar& c) : c_(c) {}

SymScalar Damper::Force(const SymScalar& rate) const { return SymNegate(SymMultiply(c_, rate)); }


Actuator::Actuator(const SymScalar& force, const SymScalar& length, const SymScalar& rate)
    : force_(force), length_(length), rate_(rate)
{
}

// length_ and rate_ are placeholder variables inside force_, replaced here by the element's actual
// length and rate. A null placeholder is skipped, and then the force keeps whatever it says about
// that quantity.
SymScalar Actuator::Force(const SymScalar& length, const SymScalar& rate) const
{
    SymScalar f = force_;
    if (!length_.IsNull())
        f = f.SubstituteVariable(length_, length, true);
    if (!rate_.IsNull())
        f = f.SubstituteVariable(rate_, rate, true);
    return f;
}

void Actuator::BindValueVariables(VariableEngine& engine)
{
    vertices_.clear();
    if (force_.IsNull())
        return;
    engine.ConsolidateExpression(force_);
    // Both placeholders are set to zero before binding, so they are not bound as if they were
    // parameters. For a force 3*L + 5 with placeholder L, the bound value is 5.
    SymScalar rest = Force(Zero(), Zero());
    rest.ReevaluateNumeric();
    gexpression* vertex = engine.BindExpression(rest);
    if (vertex != nullptr)
        VariableEngine::SetBoundValue(vertex, rest.GetValue());
    vertices_.emplace_back(vertex);
}

SpringDamperActuator::SpringDamperActuator(std::shared_ptr<Spring> spring, std::shared_ptr<Damper> damper,
                                           std::shared_ptr<Actuator> actuator)
    : spring_(std::move(spring)), damper_(std::move(damper)), actuator_(std::move(actuator))
{
}

// Changes flags only. A part that is switched off keeps its object and parameters, so switching it
// on again brings back its former values.
void SpringDamperActuator::SetPresence(bool spring, bool damper, bool actuator)
{
    present_[0] = spring;
    present_[1] = damper;
    present_[2] = actuator;
    ++revision_;
}

// Sums the signed forces of the parts that are present; positive pushes the ends apart. With none
// present the result is zero.
SymScalar SpringDamperActuator::ElementForce(const SymScalar& length, const SymScalar& rate) const
{
    SymScalar sum = Zero();
    if (IsSpringPresent())
        sum = SymAdd(sum, spring_->Force(length));
    if (IsDamperPresent())
        sum = SymAdd(sum, damper_->Force(rate));
    if (IsActuatorPresent())
        sum = SymAdd(sum, actuator_->Force(length, rate));
    return sum;
}

void SpringDamperActuator::SetSpringConstant(const SymScalar& k)
{
    // The test is for the part, not its presence flag, so a switched-off spring still takes the
    // new constant. Without a spring the call does nothing. The three setters below work alike.
    if (spring_)
        spring_->SetConstant(k);
}

void SpringDamperActuator::SetFreeLength(const SymScalar& l0)
{
    if (spring_)
        spring_->SetFreeLength(l0);
}

void SpringDamperActuator::SetDampingCoefficient(const SymScalar& c)
{
    if (damper_)
        damper_->SetCoefficient(c);
}

void SpringDamperActuator::SetActuatorExpression(const SymScalar& force)
{
    if (actuator_)
        actuator_->SetExpression(force);
}

std::uint64_t SpringDamperActuator::Revision() const
{
    // Absent parts count too: a presence change never cancels out.
    std::uint64_t sum = revision_;
    for (const MechanicsObject* part : {static_cast<const MechanicsObject*>(spring_.get()),
                                        static_cast<const MechanicsObject*>(damper_.get()),
                                        static_cast<const MechanicsObject*>(actuator_.get())})
        if (part != nullptr)
            sum += part->Revision();
    return sum;
}

// The order spring, damper, actuator is fixed, and ParameterSlots inherits it.
std::vector<MechanicsObject*> SpringDamperActuator::Parts() const
{
    std::vector<MechanicsObject*> parts;
    MechanicsObject* held[3] = {spring_.get(), damper_.get(), actuator_.get()};
    for (int i = 0; i < 3; ++i)
        if (held[i] != nullptr && present_[i])
            parts.push_back(held[i]);
    return parts;
}

// The pointers lead into the parts, so writing through them edits the parts directly. A presence
// change shifts the positions, so indices from an earlier call no longer hold.
std::vector<SymScalar*> SpringDamperActuator::ParameterSlots()
{
    std::vector<SymScalar*> out;
    for (MechanicsObject* part : Parts())
        for (SymScalar* p : part->ParameterSlots())
            out.push_back(p);
    return out;
}

// Each part fills its own vertices_; the list of this object is not touched.
void SpringDamperActuator::BindValueVariables(VariableEngine& engine)
{
    for (MechanicsObject* part : Parts())
        part->BindValueVariables(engine);
}

ElementForceObject::ElementForceObject(SCGObject a, SCGObject b, std::shared_ptr<SpringDamperActuator> element)
    : ForceObject(std::move(a)), second_(std::move(b)), element_(std::move(element))
{
    // An empty element replaces null, so the other methods can dereference element_ unchecked.
    // SetElement preserves this by ignoring null.
    if (!element_)
        element_ = std::make_shared<SpringDamperActuator>(nullptr, nullptr);
}

void ElementForceObject::SetElement(std::shared_ptr<SpringDamperActuator> element)
{
    if (!element)
        return;
    // The sum of the revisions moves on, so the system finds its results stale.
    revision_ += element_->Revision() + 1;
    element_ = std::move(element);
}

bool ElementForceObject::IsAttachedTo(const gobject* object) const
{
    return object != nullptr && (attached_.Get() == object || second_.Get() == object);
}

bool ElementForceObject::AttachmentsLive(const FigureEngine& engine) const
{
    // Both ends have to be live; the base version's allowance for an empty attachment does not
    // apply.
    return engine.IsLive(attached_) && engine.IsLive(second_);
}

std::vector<SymScalar*> ElementForceObject::ParameterSlots()
{
    return static_cast<MechanicsObject&>(*element_).ParameterSlots();
}

// The element can be shared, in which case its other holders see the refreshed values too.
void ElementForceObject::ReevaluateParameters() { element_->EvaluateNumeric(); }

void ElementForceObject::CapturePosition(FigureEngine& engine) { captured_ = Measure(engine); }

SymScalar ElementForceObject::GetForce(const MechanicsContext& c) const
{
    // The captured measure supplies both the length and, through its time derivative, the rate. It
    // stays as it was until CapturePosition runs again.
    return element_->ElementForce(captured_, c.TimeRate(captured_));
}

SymScalar ElementForceObject::VirtualWork(const SymScalar& q, const MechanicsContext& c) const
{
    // The force uses the captured measure, but the variation with q is taken from the current one.
    // A force of -30 on a measure of 2q contributes -60.
    return SymMultiply(GetForce(c), c.D(CurrentMeasure(c), q));
}

bool SpringDamperActuatorForceObject::ForceAtPoint(const MechanicsContext& c, const gobject* point,
                                                   const gobject* body, SymPair& out) const
{
    if (point == nullptr || (point != attached_.Get() && point != second_.Get()))
        return false;
    const SCGObject& other = point == attached_.Get() ? second_ : attached_;
    // If the body also contains the other end, the element acts within the body and its two end
    // forces cancel, so none is reported.
    if (BodyContains(body, other.Get()))
        return false;
    // Along the unit vector from the other point towards this one.
    const SCGObject& self = point == attached_.Get() ? attached_ : second_;
    const SymPair p = c.Point(self), o = c.Point(other);
    const SymPair d{SymSubtract(p[0], o[0]), SymSubtract(p[1], o[1])};
    const SymScalar length = SymSqrt(Dot(d, d));
    // The force is signed, and dividing by the length makes d a unit vector. With this point at
    // (3, 4), the other at the origin and a force of -10, out is -2 * (3, 4) = (-6, -8), a pull
    // towards the other end.
    out = Scaled(SymDivide(GetForce(c), length), d);
    return true;
}

// ---- motor -------------------------------------------------------------------------------------

Motor::Motor(SCGObject dimension, const SymScalar& speed, const SymScalar& acceleration)
    : MechanicsObject(std::move(dimension)), speed_(speed), acceleration_(acceleration)
{
}

// Dimension value after time t: d0 + speed*t + acceleration*t^2/2. With d0 = 1, speed 2,
// acceleration 4 and t = 3 it is 1 + 6 + 18 = 25. When released, the acceleration term is dropped
// and the result is 7.
SymScalar Motor::MotionLaw(const SymScalar& d0, const SymScalar& t, bool released) const
{
    SymScalar v = d0;
    // Exactly zero terms are skipped, so a motor at rest returns d0 itself, free of t.
    if (!speed_.IsExactZero())
        v = SymAdd(v, SymMultiply(speed_, t));
    if (!released && !acceleration_.IsExactZero())
        v = SymAdd(v, SymDivide(SymMultiply(acceleration_, SymMultiply(t, t)), SymScalar::ConstructInt(2)));
    return v;
}


// ---- applied velocity --------------------------------------------------------------------------

AppliedVelocity::AppliedVelocity(SCGObject pairEdge, const SymPair& velocity, const SymPair& acceleration)
    : MechanicsObject(std::move(pairEdge)), v_(velocity), a_(acceleration)
{
}

void AppliedVelocity::SetVelocity(int component, const SymScalar& value)
{
    if (component == 0 || component == 1)
        v_[static_cast<std::size_t>(component)] = value;
    ++revision_;
}

void AppliedVelocity::SetAcceleration(int component, const SymScalar& value)
{
    if (component == 0 || component == 1)
        a_[static_cast<std::size_t>(component)] = value;
    ++revision_;
}

SymPair AppliedVelocity::MotionLaw(const SymPair& p0, const SymScalar& t, bool released) const
{
    SymPair p = p0;
    const bool moving = !v_[0].IsExactZero() || !v_[1].IsExactZero();
    // Releasing drops the acceleration but keeps the velocity term, as in Motor::MotionLaw. The
    // zero tests cover both components together, so motion along x alone also adds a zero term to
    // y.
    const bool accelerating = !released && (!a_[0].IsExactZero() || !a_[1].IsExactZero());
    const SymScalar halfSquare = SymDivide(SymMultiply(t, t), SymScalar::ConstructInt(2));
    for (std::size_t i = 0; i < 2; ++i) {
        if (moving)
            p[i] = SymAdd(p[i], SymMultiply(v_[i], t));
        if (accelerating)
            p[i] = SymAdd(p[i], SymMultiply(a_[i], halfSquare));
    }
    return p;
}

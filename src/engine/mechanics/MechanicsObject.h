#pragma once
// Mechanics objects ride on a figure's points, lines and constraints: masses,
// moments of inertia, applied forces and torques, spring-damper elements,
// motors that drive a constraint's value in time, and released constraints
// whose accelerations the system finds.
//
// They hold counted handles to the graph objects they are attached to, so an
// object removed from the figure stays readable until the system drops the
// members attached to it.
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/facade/FigureEngine.h"
#include "symbolic/nodes/SymScalar.h"

class MechanicsSystem;

// A plane vector of exact components, the shape every force and position
// takes inside the analysis.
using SymPair = std::array<SymScalar, 2>;

// Time, the scale of masses and the weight of a mass.
class MechanicsSettings {
public:
    MechanicsSettings();

    // The time variable; its name is chosen by the system so that it never
    // is a user's variable.
    SymScalar time;
    // Gravitational acceleration and the inclination of the figure's plane
    // (π/2: the plane stands upright and y points up; 0: it lies flat).
    SymScalar gravity;
    SymScalar inclination;
    // Masses entered as weights are divided by g.
    bool massesAsWeights = false;

    SymScalar MassScale(const SymScalar& mass) const;
    SCReal NumericMassScale(SCReal mass) const;
    // (0, s·sin θ) with s = −m·g, or −m for a weight; zero for a flat plane.
    SymPair GravityForce(const SymScalar& mass) const;
    std::array<SCReal, 2> NumericGravityForce(SCReal mass) const;
};

// Positions and their rates, each taken once per state of the figure: the
// generalised masses ask for the same ones many times.
struct MechanicsCache {
    // Keyed by the kind of measure and the objects measured.
    std::map<std::tuple<int, const gobject*, const gobject*>, SymPair> measures;
    std::map<std::pair<const RValue*, std::u16string>, std::pair<SymScalar, SymScalar>> rates;
    void Clear()
    {
        measures.clear();
        rates.clear();
    }
};

// A value of the figure driven in time: x(t) = x0 + speed·t +
// acceleration·t²/2, x a variable that only that value holds.
struct MechanicsDrive {
    SymScalar variable, speed, acceleration;
};

// What every question works with: the facade for positions, the settings,
// the cache of the current state, and how the figure moves in time.
struct MechanicsContext {
    FigureEngine& engine;
    const MechanicsSettings& settings;
    MechanicsCache& cache;
    // The drives when every driven value is a variable of its own: rates
    // in time then follow by the chain rule from rates in those variables,
    // at t = 0. Null when the motion laws stand in the figure, written in
    // the time variable.
    const std::vector<MechanicsDrive>* drives = nullptr;

    // d e/dt and d²e/dt² at the instant the questions are read.
    SymScalar TimeRate(const SymScalar& e) const;
    SymScalar SecondTimeRate(const SymScalar& e) const;
    SymPair SecondTimeRate(const SymPair& p) const { return {SecondTimeRate(p[0]), SecondTimeRate(p[1])}; }

    SymPair Point(const SCGObject& point) const;
    SymScalar Direction(const SCGObject& line) const;
    SymScalar Distance(const SCGObject& a, const SCGObject& b) const;
    SymScalar Angle(const SCGObject& a, const SCGObject& b) const;
    SymScalar D(const SymScalar& e, const SymScalar& x) const;
    SymPair D(const SymPair& p, const SymScalar& x) const { return {D(p[0], x), D(p[1], x)}; }
};

class MechanicsObject {
public:
    // Type ids shared with the rest of the program.
    enum : int {
        kMotor = 100, kSpring = 101, kDamper = 102, kActuator = 103, kSpringDamperActuator = 104,
        kPointForce = 106, kLineTorque = 107, kAppliedForce = 108, kAppliedTorque = 109, kTwoPointForce = 110,
        kTwoLineTorque = 111, kSpringDamperActuatorForce = 115, kRotationalSpringDamperActuatorForce = 119,
        kMass = 120, kMoment = 121, kAppliedVelocity = 122, kFreeConstraint = 123
    };
    explicit MechanicsObject(SCGObject attached = SCGObject()) : attached_(std::move(attached)) {}
    virtual ~MechanicsObject() = default;
    virtual int GetTypeId() const = 0;
    bool IsMechanicsObject() const { return true; }

    const SCGObject& GetAttached() const { return attached_; }
    // Rides on the object in place of the attached one (a constraint the
    // figure replaced by its equivalent); the results follow the revision.
    void Reattach(SCGObject object)
    {
        attached_ = std::move(object);
        ++revision_;
    }
    // Whether the object hangs on the given graph object (dependent removal).
    virtual bool IsAttachedTo(const gobject* object) const { return attached_.Get() == object && object; }
    // Whether every object it hangs on is still in the figure.
    virtual bool AttachmentsLive(const FigureEngine& engine) const;

    // The parameters, in order; each is a user's expression.
    std::vector<SymScalar> Parameters() const;
    // Registers the parameters with the variable engine: each is
    // consolidated, so that its variables are the engine's own and follow
    // the user's values, and one that holds variables gets an expression
    // vertex valued with the parameter's value.
    virtual void BindValueVariables(VariableEngine& engine);
    // The parameters' numeric values evaluated again (after the user's
    // variables changed).
    void EvaluateNumeric();

    std::u16string name;
    // Marked for removal with the figure's marked objects.
    bool IsMarked() const { return marked_; }
    void SetMarked(bool marked) { marked_ = marked; }
    // Counts the changes of the parameters (with those of the parts): the
    // system finds its results stale when the count moved.
    virtual std::uint64_t Revision() const { return revision_; }

    // The stored parameters, in order, for registration and evaluation.
    virtual std::vector<SymScalar*> ParameterSlots() { return {}; }

protected:
    virtual void ReevaluateParameters();
    SCGObject attached_;
    // One expression vertex per parameter (null for a constant one).
    std::vector<SCGObject> vertices_;
    bool marked_ = false;
    std::uint64_t revision_ = 0;
};

// ---- forces ------------------------------------------------------------------------------------

class ForceObject : public MechanicsObject {
public:
    using MechanicsObject::MechanicsObject;
    // Stores the position of what it acts on, with the motion imposed.
    virtual void CapturePosition(FigureEngine& engine) = 0;
    // Virtual work per unit change of the coordinate q.
    virtual SymScalar VirtualWork(const SymScalar& q, const MechanicsContext& c) const = 0;
    // Generalised-mass term of the pair of coordinates (0 for forces
    // without inertia).
    virtual SymScalar InertiaTerm(const SymScalar&, const SymScalar&, const MechanicsContext&) const
    {
        return SymScalar::ConstructInt(0);
    }
    // The force this object exerts on the given point of the given body.
    virtual bool ForceAtPoint(const MechanicsContext&, const gobject*, const gobject*, SymPair&) const
    {
        return false;
    }
};

// Forces acting at one point.
class PointForce : public ForceObject {
public:
    using ForceObject::ForceObject;
    int GetTypeId() const override { return kPointForce; }
    void CapturePosition(FigureEngine& engine) override;
    SymScalar VirtualWork(const SymScalar& q, const MechanicsContext& c) const override;
    SymScalar InertiaTerm(const SymScalar& qi, const SymScalar& qj, const MechanicsContext& c) const override;
    bool ForceAtPoint(const MechanicsContext& c, const gobject* point, const gobject* body,
                      SymPair& out) const override;
    virtual SymPair GetForce(const MechanicsContext& c) const = 0;
    virtual SymPair InertialForce(const SymScalar& q, const MechanicsContext& c) const;

protected:
    SymPair captured_;
};

// Torques acting on one line.
class LineTorque : public ForceObject {
public:
    using ForceObject::ForceObject;
    int GetTypeId() const override { return kLineTorque; }
    void CapturePosition(FigureEngine& engine) override;
    SymScalar VirtualWork(const SymScalar& q, const MechanicsContext& c) const override;
    SymScalar InertiaTerm(const SymScalar& qi, const SymScalar& qj, const MechanicsContext& c) const override;
    virtual SymScalar GetForce(const MechanicsContext& c) const = 0;
    virtual SymScalar InertialForce(const SymScalar& q, const MechanicsContext& c) const;

protected:
    SymScalar captured_;
};

class AppliedForce : public PointForce {
public:
    AppliedForce(SCGObject point, const SymScalar& fx, const SymScalar& fy);
    int GetTypeId() const override { return kAppliedForce; }
    SymPair GetForce(const MechanicsContext&) const override { return force_; }
    void SetForce(int component, const SymScalar& value);

private:
    std::vector<SymScalar*> ParameterSlots() override { return {&force_[0], &force_[1]}; }
    SymPair force_;
};

class MassObject : public PointForce {
public:
    MassObject(SCGObject point, const SymScalar& mass);
    int GetTypeId() const override { return kMass; }
    // Weight plus the inertial force of the imposed acceleration.
    SymPair GetForce(const MechanicsContext& c) const override;
    SymPair InertialForce(const SymScalar& q, const MechanicsContext& c) const override;
    const SymScalar& GetMass() const { return mass_; }
    void SetMass(const SymScalar& mass);

private:
    std::vector<SymScalar*> ParameterSlots() override { return {&mass_}; }
    SymScalar mass_;
};

class AppliedTorque : public LineTorque {
public:
    AppliedTorque(SCGObject line, const SymScalar& torque);
    int GetTypeId() const override { return kAppliedTorque; }
    SymScalar GetForce(const MechanicsContext&) const override { return torque_; }
    void SetTorque(const SymScalar& torque);

private:
    std::vector<SymScalar*> ParameterSlots() override { return {&torque_}; }
    SymScalar torque_;
};

class MomentObject : public LineTorque {
public:
    MomentObject(SCGObject line, const SymScalar& moment);
    int GetTypeId() const override { return kMoment; }
    SymScalar GetForce(const MechanicsContext& c) const override;
    SymScalar InertialForce(const SymScalar& q, const MechanicsContext& c) const override;
    void SetMoment(const SymScalar& moment);

private:
    std::vector<SymScalar*> ParameterSlots() override { return {&moment_}; }
    SymScalar moment_;
};

// ---- spring, damper and the element that joins them ------------------------------------------

class Spring : public MechanicsObject {
public:
    Spring(const SymScalar& k, const SymScalar& freeLength);
    int GetTypeId() const override { return kSpring; }
    void SetConstant(const SymScalar& k)
    {
        k_ = k;
        ++revision_;
    }
    void SetFreeLength(const SymScalar& l0)
    {
        freeLength_ = l0;
        ++revision_;
    }
    SymScalar Force(const SymScalar& length) const;
    const SymScalar& GetConstant() const { return k_; }
    const SymScalar& GetFreeLength() const { return freeLength_; }

private:
    friend class SpringDamperActuator;
    std::vector<SymScalar*> ParameterSlots() override { return {&k_, &freeLength_}; }
    SymScalar k_, freeLength_;
};

class Damper : public MechanicsObject {
public:
    explicit Damper(const SymScalar& c);
    int GetTypeId() const override { return kDamper; }
    void SetCoefficient(const SymScalar& c)
    {
        c_ = c;
        ++revision_;
    }
    SymScalar Force(const SymScalar& rate) const;
    const SymScalar& GetCoefficient() const { return c_; }

private:
    friend class SpringDamperActuator;
    std::vector<SymScalar*> ParameterSlots() override { return {&c_}; }
    SymScalar c_;
};

// A force given by an expression in the element's length and its rate,
// which stand in it as two variables of the user's choice.
class Actuator : public MechanicsObject {
public:
    Actuator(const SymScalar& force, const SymScalar& length, const SymScalar& rate);
    int GetTypeId() const override { return kActuator; }
    void SetExpression(const SymScalar& force)
    {
        force_ = force;
        ++revision_;
    }
    SymScalar Force(const SymScalar& length, const SymScalar& rate) const;
    const SymScalar& GetExpression() const { return force_; }
    // The variables that stand for the length and its rate in the force.
    const SymScalar& GetLengthVariable() const { return length_; }
    const SymScalar& GetRateVariable() const { return rate_; }
    // The stand-ins are no user's variables: only the rest is registered.
    void BindValueVariables(VariableEngine& engine) override;

private:
    friend class SpringDamperActuator;
    std::vector<SymScalar*> ParameterSlots() override { return {&force_}; }
    SymScalar force_, length_, rate_;
};

class SpringDamperActuator : public MechanicsObject {
public:
    // Each part given is present; a part may be held and yet absent (it then
    // keeps its values and adds no force).
    SpringDamperActuator(std::shared_ptr<Spring> spring, std::shared_ptr<Damper> damper,
                         std::shared_ptr<Actuator> actuator = nullptr);
    void SetPresence(bool spring, bool damper, bool actuator);
    bool IsSpringPresent() const { return spring_ && present_[0]; }
    bool IsDamperPresent() const { return damper_ && present_[1]; }
    bool IsActuatorPresent() const { return actuator_ && present_[2]; }
    int GetTypeId() const override { return kSpringDamperActuator; }
    // The sum of the present parts at length L and rate L̇; 0 with none.
    SymScalar ElementForce(const SymScalar& length, const SymScalar& rate) const;
    Spring* GetSpring() const { return spring_.get(); }
    Damper* GetDamper() const { return damper_.get(); }
    Actuator* GetActuator() const { return actuator_.get(); }
    // Setters of the parts; nothing for an absent part.
    void SetSpringConstant(const SymScalar& k);
    void SetFreeLength(const SymScalar& l0);
    void SetDampingCoefficient(const SymScalar& c);
    void SetActuatorExpression(const SymScalar& force);
    void BindValueVariables(VariableEngine& engine) override;
    std::uint64_t Revision() const override;

private:
    // The present parts.
    std::vector<MechanicsObject*> Parts() const;
    std::vector<SymScalar*> ParameterSlots() override;
    std::shared_ptr<Spring> spring_;
    std::shared_ptr<Damper> damper_;
    std::shared_ptr<Actuator> actuator_;
    bool present_[3] = {true, true, true};
};

// An element between two objects: its force acts along a measure of the
// pair (the distance of two points, the angle between two lines), and a
// positive force opens that measure.
class ElementForceObject : public ForceObject {
public:
    ElementForceObject(SCGObject a, SCGObject b, std::shared_ptr<SpringDamperActuator> element);
    bool IsAttachedTo(const gobject* object) const override;
    bool AttachmentsLive(const FigureEngine& engine) const override;
    void CapturePosition(FigureEngine& engine) override;
    SymScalar VirtualWork(const SymScalar& q, const MechanicsContext& c) const override;
    void BindValueVariables(VariableEngine& engine) override { element_->BindValueVariables(engine); }
    std::uint64_t Revision() const override { return revision_ + element_->Revision(); }
    SymScalar GetForce(const MechanicsContext& c) const;
    const SpringDamperActuator& GetElement() const { return *element_; }
    // A new element in place of the held one; the object keeps its place.
    void SetElement(std::shared_ptr<SpringDamperActuator> element);
    const SCGObject& GetSecond() const { return second_; }

protected:
    // The measure of the pair in the figure's current terms.
    virtual SymScalar Measure(FigureEngine& engine) const = 0;
    virtual SymScalar CurrentMeasure(const MechanicsContext& c) const = 0;
    SCGObject second_;

private:
    std::vector<SymScalar*> ParameterSlots() override;
    void ReevaluateParameters() override;
    std::shared_ptr<SpringDamperActuator> element_;
    SymScalar captured_;
};

// An element between two points.
class SpringDamperActuatorForceObject : public ElementForceObject {
public:
    using ElementForceObject::ElementForceObject;
    int GetTypeId() const override { return kSpringDamperActuatorForce; }
    bool ForceAtPoint(const MechanicsContext& c, const gobject* point, const gobject* body,
                      SymPair& out) const override;

private:
    SymScalar Measure(FigureEngine& engine) const override { return engine.MeasureDistance(attached_, second_); }
    SymScalar CurrentMeasure(const MechanicsContext& c) const override { return c.Distance(attached_, second_); }
};

// An element between two lines: a torque on the angle from the first to
// the second.
class RotationalSpringDamperActuatorForceObject : public ElementForceObject {
public:
    using ElementForceObject::ElementForceObject;
    int GetTypeId() const override { return kRotationalSpringDamperActuatorForce; }

private:
    SymScalar Measure(FigureEngine& engine) const override { return engine.MeasureAngle(attached_, second_); }
    SymScalar CurrentMeasure(const MechanicsContext& c) const override { return c.Angle(attached_, second_); }
};

// ---- motions and released constraints -------------------------------------------------------

// Drives a dimension constraint: its value becomes d0 + ω·t + α·t²/2.
class Motor : public MechanicsObject {
public:
    Motor(SCGObject dimension, const SymScalar& speed, const SymScalar& acceleration);
    int GetTypeId() const override { return kMotor; }
    void SetSpeed(const SymScalar& speed)
    {
        speed_ = speed;
        ++revision_;
    }
    const SymScalar& GetSpeed() const { return speed_; }
    const SymScalar& GetAcceleration() const { return acceleration_; }
    void SetAcceleration(const SymScalar& acceleration)
    {
        acceleration_ = acceleration;
        ++revision_;
    }
    // The motion law for the captured value d0; the acceleration term is
    // left out for a released constraint.
    SymScalar MotionLaw(const SymScalar& d0, const SymScalar& t, bool released) const;

private:
    std::vector<SymScalar*> ParameterSlots() override { return {&speed_, &acceleration_}; }
    SymScalar speed_, acceleration_;
};

// Moves the value of a coordinates or vector-difference edge: it becomes
// p0 + v·t + a·t²/2.
class AppliedVelocity : public MechanicsObject {
public:
    AppliedVelocity(SCGObject pairEdge, const SymPair& velocity, const SymPair& acceleration);
    int GetTypeId() const override { return kAppliedVelocity; }
    void SetVelocity(int component, const SymScalar& value);
    const SymPair& GetVelocity() const { return v_; }
    const SymPair& GetAcceleration() const { return a_; }
    void SetAcceleration(int component, const SymScalar& value);
    // The motion law for the captured pair p0; the acceleration term is
    // left out for a released edge.
    SymPair MotionLaw(const SymPair& p0, const SymScalar& t, bool released) const;

private:
    std::vector<SymScalar*> ParameterSlots() override { return {&v_[0], &v_[1], &a_[0], &a_[1]}; }
    SymPair v_, a_;
};

// Releases a dimension constraint (one value) or a coordinates or
// vector-difference edge (a pair); holds the acceleration found for it.
class FreeConstraint : public MechanicsObject {
public:
    explicit FreeConstraint(SCGObject constraint) : MechanicsObject(std::move(constraint)) {}
    int GetTypeId() const override { return kFreeConstraint; }
    // The acceleration of a one-value constraint, the x part of a pair's.
    const SymScalar& GetAcceleration() const { return acceleration_[0]; }
    const SymPair& GetAccelerationVector() const { return acceleration_; }
    bool HasAcceleration() const { return solved_; }

private:
    friend class MechanicsSystem;
    SymPair acceleration_;
    bool solved_ = false;
};

// d e / d x of an expression whose intermediates are substituted.
SymScalar Rate(const SymScalar& e, const SymScalar& x);
// The part-of test of a body: the body itself, or an end of a segment.
bool BodyContains(const gobject* body, const gobject* object);
// Whether the edge carries one exact value a motor or a release can work on:
// a distance, angle, direction or radius, or the parameter at which a point
// runs along a curve.
bool IsDimensionEdge(const gobject* edge);
// Whether the edge ties a point to a line or a circle (an incidence).
bool IsIncidence(const gobject* edge);
// Whether the edge carries an exact pair of values (coordinates, vector
// difference).
bool IsPairEdge(const gobject* edge);
// The values of a pair edge; false for other edges.
bool PairValue(const gobject* edge, SymPair& value);

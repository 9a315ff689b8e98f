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
#include <map>
#include <utility>
#include <memory>
#include <string>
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
    std::map<std::pair<const gobject*, const gobject*>, SymPair> measures;
    std::map<std::pair<const RValue*, std::u16string>, std::pair<SymScalar, SymScalar>> rates;
    void Clear()
    {
        measures.clear();
        rates.clear();
    }
};

// What every question works with: the facade for positions, the settings,
// and the cache of the current state.
struct MechanicsContext {
    FigureEngine& engine;
    const MechanicsSettings& settings;
    MechanicsCache& cache;

    SymPair Point(const SCGObject& point) const;
    SymScalar Direction(const SCGObject& line) const;
    SymScalar Distance(const SCGObject& a, const SCGObject& b) const;
    SymScalar D(const SymScalar& e, const SymScalar& x) const;
    SymPair D(const SymPair& p, const SymScalar& x) const { return {D(p[0], x), D(p[1], x)}; }
};

class MechanicsObject {
public:
    // Type ids shared with the rest of the program.
    enum : int {
        kMotor = 100, kSpring = 101, kDamper = 102, kSpringDamperActuator = 104, kPointForce = 106,
        kLineTorque = 107, kAppliedForce = 108, kAppliedTorque = 109, kTwoPointForce = 110,
        kSpringDamperActuatorForce = 115, kMass = 120, kMoment = 121, kFreeConstraint = 123
    };
    explicit MechanicsObject(SCGObject attached = SCGObject()) : attached_(std::move(attached)) {}
    virtual ~MechanicsObject() = default;
    virtual int GetTypeId() const = 0;
    bool IsMechanicsObject() const { return true; }

    const SCGObject& GetAttached() const { return attached_; }
    // Whether the object hangs on the given graph object (dependent removal).
    virtual bool IsAttachedTo(const gobject* object) const { return attached_.Get() == object && object; }
    // Whether every object it hangs on is still in the figure.
    virtual bool AttachmentsLive(const FigureEngine& engine) const;

    // The parameters, in order; each is a user's expression.
    virtual std::vector<SymScalar> Parameters() const { return {}; }
    // The parameters' numeric values evaluated again (after the user's
    // variables changed).
    void EvaluateNumeric();

    std::u16string name;

protected:
    virtual void ReevaluateParameters() {}
    SCGObject attached_;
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
    std::vector<SymScalar> Parameters() const override { return {force_[0], force_[1]}; }
    void SetForce(int component, const SymScalar& value);

private:
    void ReevaluateParameters() override;
    SymPair force_;
};

class MassObject : public PointForce {
public:
    MassObject(SCGObject point, const SymScalar& mass);
    int GetTypeId() const override { return kMass; }
    // Weight plus the inertial force of the imposed acceleration.
    SymPair GetForce(const MechanicsContext& c) const override;
    SymPair InertialForce(const SymScalar& q, const MechanicsContext& c) const override;
    std::vector<SymScalar> Parameters() const override { return {mass_}; }
    const SymScalar& GetMass() const { return mass_; }
    void SetMass(const SymScalar& mass);

private:
    void ReevaluateParameters() override;
    SymScalar mass_;
};

class AppliedTorque : public LineTorque {
public:
    AppliedTorque(SCGObject line, const SymScalar& torque);
    int GetTypeId() const override { return kAppliedTorque; }
    SymScalar GetForce(const MechanicsContext&) const override { return torque_; }
    std::vector<SymScalar> Parameters() const override { return {torque_}; }
    void SetTorque(const SymScalar& torque);

private:
    void ReevaluateParameters() override;
    SymScalar torque_;
};

class MomentObject : public LineTorque {
public:
    MomentObject(SCGObject line, const SymScalar& moment);
    int GetTypeId() const override { return kMoment; }
    SymScalar GetForce(const MechanicsContext& c) const override;
    SymScalar InertialForce(const SymScalar& q, const MechanicsContext& c) const override;
    std::vector<SymScalar> Parameters() const override { return {moment_}; }
    void SetMoment(const SymScalar& moment);

private:
    void ReevaluateParameters() override;
    SymScalar moment_;
};

// ---- spring, damper and the element that joins them ------------------------------------------

class Spring : public MechanicsObject {
public:
    Spring(const SymScalar& k, const SymScalar& freeLength);
    int GetTypeId() const override { return kSpring; }
    std::vector<SymScalar> Parameters() const override { return {k_, freeLength_}; }
    void SetConstant(const SymScalar& k) { k_ = k; }
    void SetFreeLength(const SymScalar& l0) { freeLength_ = l0; }
    SymScalar Force(const SymScalar& length) const;

private:
    void ReevaluateParameters() override;
    SymScalar k_, freeLength_;
};

class Damper : public MechanicsObject {
public:
    explicit Damper(const SymScalar& c);
    int GetTypeId() const override { return kDamper; }
    std::vector<SymScalar> Parameters() const override { return {c_}; }
    void SetCoefficient(const SymScalar& c) { c_ = c; }
    SymScalar Force(const SymScalar& rate) const;

private:
    void ReevaluateParameters() override;
    SymScalar c_;
};

class SpringDamperActuator : public MechanicsObject {
public:
    SpringDamperActuator(std::shared_ptr<Spring> spring, std::shared_ptr<Damper> damper);
    int GetTypeId() const override { return kSpringDamperActuator; }
    // The sum of the present parts at length L and rate L̇; 0 with none.
    SymScalar ElementForce(const SymScalar& length, const SymScalar& rate) const;
    Spring* GetSpring() const { return spring_.get(); }
    Damper* GetDamper() const { return damper_.get(); }

private:
    std::shared_ptr<Spring> spring_;
    std::shared_ptr<Damper> damper_;
};

// An element between two points; a positive force pushes them apart.
class SpringDamperActuatorForceObject : public ForceObject {
public:
    SpringDamperActuatorForceObject(SCGObject a, SCGObject b, std::shared_ptr<SpringDamperActuator> element);
    int GetTypeId() const override { return kSpringDamperActuatorForce; }
    bool IsAttachedTo(const gobject* object) const override;
    bool AttachmentsLive(const FigureEngine& engine) const override;
    void CapturePosition(FigureEngine& engine) override;
    SymScalar VirtualWork(const SymScalar& q, const MechanicsContext& c) const override;
    bool ForceAtPoint(const MechanicsContext& c, const gobject* point, const gobject* body,
                      SymPair& out) const override;
    SymScalar GetForce(const MechanicsContext& c) const;
    const SpringDamperActuator& GetElement() const { return *element_; }

private:
    SCGObject second_;
    std::shared_ptr<SpringDamperActuator> element_;
    SymScalar captured_;
};

// ---- motions and released constraints -------------------------------------------------------

// Drives a dimension constraint: its value becomes d0 + ω·t + α·t²/2.
class Motor : public MechanicsObject {
public:
    Motor(SCGObject dimension, const SymScalar& speed, const SymScalar& acceleration);
    int GetTypeId() const override { return kMotor; }
    std::vector<SymScalar> Parameters() const override { return {speed_, acceleration_}; }
    void SetSpeed(const SymScalar& speed) { speed_ = speed; }
    void SetAcceleration(const SymScalar& acceleration) { acceleration_ = acceleration; }
    // The motion law for the captured value d0; the acceleration term is
    // left out for a released constraint.
    SymScalar MotionLaw(const SymScalar& d0, const SymScalar& t, bool released) const;

private:
    void ReevaluateParameters() override;
    SymScalar speed_, acceleration_;
};

// Releases a dimension constraint; holds the acceleration found for it.
class FreeConstraint : public MechanicsObject {
public:
    explicit FreeConstraint(SCGObject dimension) : MechanicsObject(std::move(dimension)) {}
    int GetTypeId() const override { return kFreeConstraint; }
    const SymScalar& GetAcceleration() const { return acceleration_; }
    bool HasAcceleration() const { return solved_; }

private:
    friend class MechanicsSystem;
    SymScalar acceleration_;
    bool solved_ = false;
};

// d e / d x of an expression whose intermediates are substituted.
SymScalar Rate(const SymScalar& e, const SymScalar& x);
// The part-of test of a body: the body itself, or an end of a segment.
bool BodyContains(const gobject* body, const gobject* object);
// Whether the edge carries one exact value a motor or a release can work on.
bool IsDimensionEdge(const gobject* edge);

// Spring-damper-actuator elements: a linear one between two points, a
// rotational one between two lines, each made of up to three parts (spring,
// damper, actuator) that may be present or absent. The engine's force object
// holds the parts; the item shows it and draws one label per part, placed by
// a composite attachment that keeps one behaviour per part (1 actuator, 2
// damper, 3 spring). The parameters travel between the item, its dialog and
// the engine in one plain record. GUI thread.
#pragma once

#include <map>
#include <memory>

#include "items/vxAttachedItemBehavior.h"
#include "items/vxMechanicsInputs.h"

class FigureEngine;

class vxSpringDamperActuatorParameters {
public:
    void SetSpring(const SymScalar& constant, const SymScalar& length, bool present);
    bool GetSpring(SymScalar& constant, SymScalar& length) const;
    void SetDamper(const SymScalar& coefficient, bool present);
    bool GetDamper(SymScalar& coefficient) const;
    void SetActuator(const SymScalar& force, const SymScalar& distance, const SymScalar& velocity, bool present);
    bool GetActuator(SymScalar& force, SymScalar& distance, SymScalar& velocity) const;

    // Fresh defaults named by the engine (names reserved), each valued 1;
    // the actuator's distance and velocity are the variables _d and _v,
    // valued 0. Nothing without an engine.
    void InitSpring(FigureEngine* engine, bool present);
    void InitDamper(FigureEngine* engine, bool present);
    void InitActuator(FigureEngine* engine, bool present);
    // All three, each absent.
    void InitAll(FigureEngine* engine);

    bool springPresent = false;
    bool damperPresent = false;
    bool actuatorPresent = false;
    SymScalar springConstant;
    SymScalar springLength;
    SymScalar damperCoefficient;
    SymScalar actuatorForce;
    SymScalar actuatorDistance;
    SymScalar actuatorVelocity;
};

// The engine element of the record: all three parts are made, whatever the
// flags say, and marked present or absent by them. Empty scalars become 0
// (the mechanics never computes with an empty value).
std::shared_ptr<SpringDamperActuator> BuildSpringDamperActuator(const vxSpringDamperActuatorParameters& record);

// One behaviour per part. Every copy owns its own part behaviours.
class vxSpringDamperActuatorAttachment : public vxAttachedItemBehavior {
public:
    using PartMap = std::map<int, std::shared_ptr<vxAttachedItemBehavior>>;

    std::shared_ptr<vxAttachedItemBehavior> Clone() const override;
    void MoveBy(vxAttachedItem& item, const s_vector& delta) override;
    void EndMove(vxAttachedItem& item) override;
    void GetPoint(s_point& out, vxAttachedItem& item, bool ignoreLabelSize) override;
    void SetPoint(vxAttachedItem& item, const s_point& p, bool ignoreLabelSize) override;
    void Scale(SCReal factor) override;
    void CopySettingsFrom(const std::shared_ptr<vxAttachedItemBehavior>& other) override;

    // With the part given instead of the item's current part; the origin
    // (or nothing) for a part without a behaviour.
    void GetPartPoint(s_point& out, vxAttachedItem& item, int part, bool ignoreLabelSize);
    void SetPartPoint(vxAttachedItem& item, const s_point& p, int part, bool ignoreLabelSize);
    // The part's behaviour, null when the map has none (never added here).
    vxAttachedItemBehavior* Part(int part) const;
    const PartMap& GetParts() const noexcept { return parts_; }

protected:
    PartMap parts_;
};

class vxSpringDamperActuatorLinearAttachment : public vxSpringDamperActuatorAttachment {
public:
    vxSpringDamperActuatorLinearAttachment();
};

class vxSpringDamperActuatorRotationalAttachment : public vxSpringDamperActuatorAttachment {
public:
    vxSpringDamperActuatorRotationalAttachment();
};

class vxSpringDamperActuator : public vxMechanicsItem {
public:
    static constexpr int kActuatorPart = 1, kDamperPart = 2, kSpringPart = 3;

    wxString GetTypeName() const override;
    // The part's label point; through the behaviour's own point when the
    // behaviour is no composite one, the origin without a behaviour.
    virtual void GetPartPoint(s_point& out, int part, bool ignoreLabelSize);
    virtual void SetPartPoint(const s_point& p, int part, bool ignoreLabelSize);
    // A new element built from the record replaces the held one; false
    // (nothing changed) for a missing member or one of the other kind.
    virtual bool SetParameters(const vxSpringDamperActuatorParameters& record);
    // Each part the element holds and marks present is written with its
    // flag set; absent parts leave the record's fields alone.
    virtual void GetParameters(vxSpringDamperActuatorParameters& record) const;
    // The force object when it is of this item's kind, else null.
    ElementForceObject* GetForceObject() const;

protected:
    vxSpringDamperActuator(std::shared_ptr<MechanicsObject> member, const vxItemWeak& a, const vxItemWeak& b);
    virtual int MemberType() const = 0;
};

class vxSpringDamperActuatorLinear : public vxSpringDamperActuator {
public:
    vxSpringDamperActuatorLinear(std::shared_ptr<MechanicsObject> member, const vxItemWeak& a, const vxItemWeak& b);
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;

private:
    int MemberType() const override { return MechanicsObject::kSpringDamperActuatorForce; }
};

class vxSpringDamperActuatorRotational : public vxSpringDamperActuator {
public:
    vxSpringDamperActuatorRotational(std::shared_ptr<MechanicsObject> member, const vxItemWeak& a,
                                     const vxItemWeak& b);
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;

private:
    int MemberType() const override { return MechanicsObject::kRotationalSpringDamperActuatorForce; }
};

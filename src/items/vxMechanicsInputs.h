// Mechanics inputs on a figure: a mass or an applied force on a point, an
// applied torque or a moment of inertia on a straight object, an imposed
// velocity and acceleration on a constraint (a motor). Each item shows one
// member of the document's mechanics model, which holds the value; the item
// keeps the member, the item it hangs on (parent 0, followed through a point
// attachment) and a copy of the value as last read.
//
// The members are no graph objects: GetEngineObject answers empty, and the
// item tells the model to drop its member when the item goes (the model is
// held weakly, so an item outliving the model does nothing). GUI thread.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "document/vxResult.h"
#include "document/vxValue.h"
#include "engine/mechanics/MechanicsObject.h"
#include "items/vxAttachedItem.h"

class MechanicsSystem;

// What every mechanics item shares: its member, the model that holds it, the
// selection flag and the part selector.
class vxMechanicsItem : public vxAttachedItem {
public:
    ~vxMechanicsItem() override;
    int GetDisplayKind() const override { return 33; }
    bool IsSelected() const override { return selected_; }
    bool SetSelected(bool flag) override
    {
        selected_ = flag;
        return true;
    }

    const std::shared_ptr<MechanicsObject>& GetMechanicsMember() const noexcept { return member_; }
    // The model the member was handed to; the item's end drops it there.
    void SetMechanicsSystem(const std::shared_ptr<MechanicsSystem>& system) { system_ = system; }
    std::shared_ptr<MechanicsSystem> GetMechanicsSystem() const { return system_.lock(); }

    // A complete result of the value as last read (empty until then).
    virtual void GetCurrentResult(vxResult& out) const;

    // Which value the image edits in place (velocity 1 or acceleration 2;
    // for spring-damper-actuators the current part).
    std::int32_t partSelector = 0;

protected:
    explicit vxMechanicsItem(std::shared_ptr<MechanicsObject> member) : member_(std::move(member)) {}
    // The member as its class when it reports the type, else null.
    template <class T>
    T* MemberAs(int type) const
    {
        return member_ && member_->GetTypeId() == type ? dynamic_cast<T*>(member_.get()) : nullptr;
    }

    vxValue value_;
    std::shared_ptr<MechanicsObject> member_;
    std::weak_ptr<MechanicsSystem> system_;
    bool selected_ = false;
};

// The four inputs with one value on one parent.
class vxMechanicsValueInput : public vxMechanicsItem {
public:
    // The member's current value, copied; the copy unchanged when the member
    // is missing or of another kind.
    vxValue GetValue();
    // The value's linear text (15 digits) for editing in place, and 0.
    std::pair<std::u16string, int> GetValueText();

protected:
    vxMechanicsValueInput(std::shared_ptr<MechanicsObject> member, const vxItemWeak& parent);
    // The member's value; empty when it is missing or of another kind.
    virtual SymExpression ReadMemberValue() const = 0;
};

class vxAppliedForce : public vxMechanicsValueInput {
public:
    vxAppliedForce(std::shared_ptr<MechanicsObject> member, const vxItemWeak& point);
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
    AppliedForce* GetMechanicsObject() const { return MemberAs<AppliedForce>(MechanicsObject::kAppliedForce); }

private:
    SymExpression ReadMemberValue() const override;
};

class vxAppliedTorque : public vxMechanicsValueInput {
public:
    vxAppliedTorque(std::shared_ptr<MechanicsObject> member, const vxItemWeak& line);
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
    AppliedTorque* GetMechanicsObject() const { return MemberAs<AppliedTorque>(MechanicsObject::kAppliedTorque); }

private:
    SymExpression ReadMemberValue() const override;
};

class vxMass : public vxMechanicsValueInput {
public:
    vxMass(std::shared_ptr<MechanicsObject> member, const vxItemWeak& point);
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
    MassObject* GetMechanicsObject() const { return MemberAs<MassObject>(MechanicsObject::kMass); }

private:
    SymExpression ReadMemberValue() const override;
};

class vxMoment : public vxMechanicsValueInput {
public:
    vxMoment(std::shared_ptr<MechanicsObject> member, const vxItemWeak& line);
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
    MomentObject* GetMechanicsObject() const { return MemberAs<MomentObject>(MechanicsObject::kMoment); }

private:
    SymExpression ReadMemberValue() const override;
};

// A motor (scalar velocity and acceleration of a dimension constraint) or an
// applied velocity (vectors, of a coordinate or vector constraint).
class vxVelocityAcceleration : public vxMechanicsItem {
public:
    vxVelocityAcceleration(std::shared_ptr<MechanicsObject> member, const vxItemWeak& constraint);
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
    Motor* GetMotor() const { return MemberAs<Motor>(MechanicsObject::kMotor); }
    AppliedVelocity* GetAppliedVelocity() const
    {
        return MemberAs<AppliedVelocity>(MechanicsObject::kAppliedVelocity);
    }
    // Scalars for a motor, vectors for an applied velocity; false (outputs
    // alone) otherwise.
    bool GetVelocityAndAcceleration(SymExpression& velocity, SymExpression& acceleration) const;
    // The reverse; false, nothing changed, for another member or values of
    // the wrong shape (a motor takes scalars, an applied velocity vectors or
    // points).
    bool SetVelocityAndAcceleration(const SymExpression& velocity, const SymExpression& acceleration);
};

// Which constraints a motion can be imposed on; false for an expired item.
bool IsAngularMotionConstraint(const vxItemWeak& item);
bool IsLinearMotionConstraint(const vxItemWeak& item);
bool IsVectorMotionConstraint(const vxItemWeak& item);

// Standard gravity in the length unit of the unit system per second squared:
// codes 0 and 4 metres, 1 centimetres, 2 feet and 3 inches (the last two
// imperial); any other code leaves both outputs alone.
void GetStandardGravity(int unitSystem, SCReal& value, bool& imperial);

// The two components of a vector or point expression; false otherwise.
bool SplitMechanicsVector(const SymExpression& e, SymScalar& x, SymScalar& y);
// The expression of a vector of the two scalars.
SymExpression MechanicsVector(const SymScalar& x, const SymScalar& y);

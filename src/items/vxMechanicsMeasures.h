// Mechanics measures: the force at a pin, the reaction of a constraint, the
// resultant acceleration at a released constraint, and the velocity and
// acceleration of a distance, angle, direction, line or point. In symbolic
// mode the exact answer of the document's mechanics model is simplified in
// the background; in real mode the same answer is evaluated at the figure's
// current values, from the model the last real-mode update found (held
// weakly: without it, or with a parent gone, the values are 0).
// GUI thread; only the simplification runs on a worker.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "document/vxItemSymbolicResult.h"
#include "engine/mechanics/MechanicsObject.h"
#include "items/vxAttachedItem.h"

class MechanicsSystem;

// What the three families share: the value mode, the selection flag, the
// weakly held model and turning the model's answers into values.
class vxMechanicsResultItem : public vxAttachedItem {
public:
    int GetValueType() const override { return valueMode_; }
    bool IsSelected() const override { return selected_; }
    bool SetSelected(bool flag) override
    {
        selected_ = flag;
        return true;
    }
    // The model a real-mode update stored (empty before one).
    std::shared_ptr<MechanicsSystem> GetStoredMechanicsSystem() const { return system_.lock(); }

    // The exact components of the measured quantity from the model: one
    // scalar, a vector's two, or for the velocity measure the velocity's
    // then the acceleration's (one or two each). False when a parent or an
    // engine object is missing or the model finds no answer.
    virtual bool AskModel(MechanicsSystem& system, std::vector<SymScalar>& out) const = 0;
    // Whether the quantity is a vector.
    virtual bool IsVectorResult() const = 0;

protected:
    explicit vxMechanicsResultItem(int valueMode) : valueMode_(valueMode) {}
    // The numbers of the exact components at the figure's current values,
    // from the stored model; zeros without one.
    std::vector<SCReal> RealComponents(std::size_t count) const;
    // Real mode without a stored model: the numbers shown would be zeros.
    bool LacksRealModel() const { return valueMode_ == 1 && system_.expired(); }
    // A real-mode measurement that holds its value (read from a file or an
    // undo record) takes only the model its numbers come from: no update.
    // False when it lacks none or holds no value.
    bool TakeRealModel(vxDoc& doc, bool holdsValue);

    std::int32_t valueMode_ = 0;
    bool selected_ = false;
    std::weak_ptr<MechanicsSystem> system_;
};

// One result (pin force, reaction force, resultant acceleration).
class vxMechanicsMeasure : public vxMechanicsResultItem, public vxItemSymbolicResult {
public:
    int GetDisplayKind() const override { return 34; }
    int GetCategory() const override { return 9; }
    void GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const override;
    int GetResultCount() const override { return 1; }
    void GetResult(vxResult& out) const override { GetCurrentResult(out); }
    void GetResultAt(vxResult& out, int index) const override;
    bool GetResultSettings(vxResultSettings& out) const override;
    bool SetResultSettings(const vxResultSettings& settings) override;
    void GetCurrentResult(vxResult& out) const override;
    int GetMeasurementType() const override { return valueMode_; }
    Source GetSource() const override { return Source::Mechanics; }
    bool HasNoConstraintForm() const override { return true; }
    bool CanConvertToConstraint() const override { return false; }
    // The number of a scalar quantity from the stored model; 0 for a vector.
    SCReal GetRealValue() const override;
    // Also in real mode while no model is stored (a measurement read from a
    // file or an undo record holds the value it was saved with, but its
    // numbers come from the model).
    bool NeedsSymbolicUpdate() const override;
    bool UpdateSymbolicResult(vxDoc& doc) override;
    // The update the document's symbolic update drives with its model.
    bool UpdateMechanicsResult(const std::shared_ptr<MechanicsSystem>& system);

protected:
    vxMechanicsMeasure(const ManagerShared& manager, const HandlerShared& handler, const vxResultSettings& settings,
                       int valueMode, const vxValue* initial);
    bool ComputeSymbolicValue(vxDoc& doc, vxValue& value) override;
    // The value of the model's answer (or of its numbers in real mode).
    bool ValueFrom(const std::shared_ptr<MechanicsSystem>& system, vxValue& value);
};

class vxPinReactionMeasure : public vxMechanicsMeasure {
public:
    // Placed by a point-body attachment relative to the point.
    vxPinReactionMeasure(const ManagerShared& manager, const HandlerShared& handler, const vxResultSettings& settings,
                         const vxItemWeak& point, const vxItemWeak& body, int valueMode,
                         const vxValue* initial = nullptr);
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
    bool AskModel(MechanicsSystem& system, std::vector<SymScalar>& out) const override;
    bool IsVectorResult() const override { return true; }
};

class vxReactionForceMeasure : public vxMechanicsMeasure {
public:
    vxReactionForceMeasure(const ManagerShared& manager, const HandlerShared& handler,
                           const vxResultSettings& settings, const vxItemWeak& constraint, int valueMode,
                           const vxValue* initial = nullptr);
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
    bool AskModel(MechanicsSystem& system, std::vector<SymScalar>& out) const override;
    bool IsVectorResult() const override { return IsVectorReaction(); }
    // A vector unless the constraint is a dimension (one value) or an
    // incidence; false when the constraint or its object is gone.
    bool IsVectorReaction() const;
};

// Releases its constraint through a free constraint of the model, which it
// holds; the item's end drops that member from the model again.
class vxResultantAcceleration : public vxMechanicsMeasure {
public:
    vxResultantAcceleration(std::shared_ptr<FreeConstraint> free, const ManagerShared& manager,
                            const HandlerShared& handler, const vxResultSettings& settings,
                            const vxItemWeak& constraint, int valueMode, const vxValue* initial = nullptr);
    ~vxResultantAcceleration() override;
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 4; }
    int GetCategory() const override { return 99; }
    void GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const override;
    wxString GetTypeName() const override;
    bool AskModel(MechanicsSystem& system, std::vector<SymScalar>& out) const override;
    bool IsVectorResult() const override { return IsVectorConstraint(); }
    // The released constraint is a coordinate or vector coefficient one.
    bool IsVectorConstraint() const;
    const std::shared_ptr<FreeConstraint>& GetFreeConstraint() const noexcept { return free_; }
    // The model the free constraint was handed to.
    void SetMechanicsSystem(const std::shared_ptr<MechanicsSystem>& system) { owner_ = system; }

private:
    std::shared_ptr<FreeConstraint> free_;
    std::weak_ptr<MechanicsSystem> owner_;
};

// Velocity (result 0) and acceleration (result 1), each with its own
// evaluation, settings and output name.
class vxVelocityAccelerationMeasure : public vxMechanicsResultItem, public vxItemSymbolicResult {
public:
    vxVelocityAccelerationMeasure(const ManagerShared& manager, const HandlerShared& handler,
                                  const vxResultSettings& velocitySettings,
                                  const vxResultSettings& accelerationSettings, const vxItemWeak& item,
                                  int valueMode, const vxValue* initialVelocity = nullptr,
                                  const vxValue* initialAcceleration = nullptr);
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 4; }
    wxString GetTypeName() const override;
    int GetResultCount() const override { return 2; }
    void GetResult(vxResult& out) const override { GetResultAt(out, 0); }
    void GetResultAt(vxResult& out, int index) const override;
    bool GetResultSettings(vxResultSettings& out) const override { return GetResultSettingsAt(out, 0); }
    bool SetResultSettings(const vxResultSettings& settings) override;
    bool GetResultSettingsAt(vxResultSettings& out, int index) const override;
    bool SetResultSettingsAt(const vxResultSettings& settings, int index) override;
    // The velocity's result (the mixin's own).
    void GetCurrentResult(vxResult& out) const override;
    void GetCurrentResults(vxResult& velocity, vxResult& acceleration) const;
    // The two numbers of a scalar quantity (0 for a vector one).
    void GetRealValues(SCReal& velocity, SCReal& acceleration) const;
    int GetMeasurementType() const override { return valueMode_; }
    Source GetSource() const override { return Source::Mechanics; }
    bool HasNoConstraintForm() const override { return true; }
    bool CanConvertToConstraint() const override { return false; }
    // Also when the acceleration's evaluation needs it.
    bool NeedsRecompute() const override;
    // Also in real mode while no model is stored.
    bool NeedsSymbolicUpdate() const override;
    bool UpdateSymbolicResult(vxDoc& doc) override;
    bool AskModel(MechanicsSystem& system, std::vector<SymScalar>& out) const override;
    bool IsVectorResult() const override { return IsVectorQuantity(); }
    // The measured item is a coordinate measure or a point.
    bool IsVectorQuantity() const;
    bool UpdateMechanicsResult(const std::shared_ptr<MechanicsSystem>& system);
    // The acceleration's result, the item's second (its own is the velocity's).
    vxItemSymbolicResult& GetAccelerationResult() { return acceleration_; }

    // The label last opened for editing (1 velocity, 2 acceleration).
    std::int32_t partSelector = 0;

protected:
    bool ComputeSymbolicValue(vxDoc& doc, vxValue& value) override;

private:
    // The acceleration's evaluation: a second result part fed by the
    // velocity's update.
    class Acceleration : public vxItemSymbolicResult {
    public:
        Acceleration(const HandlerShared& handler, const ManagerShared& manager, const vxResultSettings& settings,
                     const vxValue* initial, const vxVelocityAccelerationMeasure& owner)
            : vxItemSymbolicResult(handler, manager, settings, initial), owner_(owner)
        {
        }
        void GetCurrentResult(vxResult& out) const override { out = EvaluationResult(); }
        int GetMeasurementType() const override { return owner_.valueMode_; }
        using vxItemSymbolicResult::CheckedSettings;
        // Takes the value as the velocity's update hands it over.
        void Take(const vxValue& value, bool recompute);

    protected:
        bool ComputeSymbolicValue(vxDoc&, vxValue& value) override;

    private:
        const vxVelocityAccelerationMeasure& owner_;
        vxValue pending_;
    };

    // Velocity and acceleration values of the model's answer (numbers in
    // real mode); false without one.
    bool ValuesFrom(const std::shared_ptr<MechanicsSystem>& system, vxValue& velocity, vxValue& acceleration);
    vxResult RealResult(int index) const;

    Acceleration acceleration_;
};

// Whether parent 0 of the item is alive and a point.
bool IsParentPoint(const vxAttachedItem& item);
// Sets the highlight-shown flag of the item's parent 0 (so that highlighting
// a reaction highlights its constraint) and answers the flag it had; false,
// nothing set, when the parent has gone.
bool SetParentHighlight(const vxAttachedItem& item, bool flag);

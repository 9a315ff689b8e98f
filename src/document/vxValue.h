// Values: the symbolic content of measurements, expression items, constraint
// values and results, in a radians form (0) and a degrees form (1), held
// through shared handles; and their serialised form, the only one in which
// values cross threads.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "symbolic/core/RefCountObject.h"
#include "symbolic/core/SCBufObject.h"
#include "symbolic/nodes/SymExpression.h"

// Told the id of a value object when the object is destroyed (the caches of
// drawn values drop their entry for it).
class vxValueObserver {
public:
    virtual ~vxValueObserver() = default;
    virtual void ValueReleased(std::int32_t id) = 0;
};

// A value as two buffers of the binary expression format and its angle flag.
// Copying shares the buffers; whoever hands one to another thread makes
// private copies first (vxSerializedValue::MakePrivate).
struct vxSerializedValue {
    bool angle = false;
    RefHandle<SCBufObject> form0;
    RefHandle<SCBufObject> form1;

    bool HasForm() const noexcept { return !form0.IsNull() || !form1.IsNull(); }
    // Replaces both buffers by byte copies that share nothing with anyone.
    void MakePrivate();
};

// The weight of a scalar expression, by node type; an intermediate variable
// adds 5 and its definition the first time one walk meets it. The walk stops
// once the weight passes kLargestResultWeight: a value heavier than that is
// too large to simplify, show or hand to another thread, whatever the
// user's limit, and weighing it all would cost as much as it.
constexpr std::int32_t kLargestResultWeight = 1 << 20;
std::int32_t ExpressionSizeNumber(const SymScalar& expression);

// The shared object behind a vxValue. Once other holders can see it, it
// changes only by gaining derived forms (under its own lock) and observers.
class vxValueObject {
public:
    vxValueObject(SymExpression form0, SymExpression form1, bool angle, bool parsed = true);
    virtual ~vxValueObject();
    vxValueObject(const vxValueObject&) = delete;
    vxValueObject& operator=(const vxValueObject&) = delete;

private:
    friend class vxValue;

    // Form 0 or 1, derived from the other one when missing.
    SymExpression GetForm(int form);
    void ComputeSize();

    bool angle_ = false;
    std::vector<std::weak_ptr<vxValueObserver>> observers_;
    SymExpression form0_;
    bool form0Derived_ = false;
    SymExpression form1_;
    bool form1Derived_ = false;
    std::int32_t id_ = -1;
    std::int32_t size_ = 0;
    // Guards the lazy derivation and the observer list.
    std::mutex lock_;
};

// Shared handle of a value; an empty handle means no value.
class vxValue {
public:
    vxValue() = default;

    static vxValue ConstructCopy(const vxValue& other) { return other; }
    void Assign(const vxValue& other) { object_ = other.object_; }
    static vxValue ConstructExpression(const SymExpression& expression, int form);
    static vxValue ConstructFromSerialized(const vxSerializedValue& serialized);
    // Parses the text; a parse error gives an object with no form, id -1.
    static vxValue ConstructFromText(std::u16string_view text, int form);

    bool IsEmpty() const noexcept { return object_ == nullptr; }
    bool HasExpression() const;
    std::int32_t GetId() const { return object_ ? object_->id_ : -1; }
    bool GetIsAngle() const { return object_ && object_->angle_; }
    // Holders of the old object keep it: a changed flag gives this handle a
    // new object (new id) with the given forms, whose missing form is then
    // derived under the new flag.
    void SetIsAngle(bool angle);
    std::int32_t GetSize() const { return object_ ? object_->size_ : 0; }
    SymExpression GetExpression(int form) const;
    // The forms the value was given; a form derived from the other is left
    // empty.
    void GetStoredForms(SymExpression& form0, SymExpression& form1) const;
    // Only while a figure file is read, before anyone else holds the value.
    void SetStoredForms(const SymExpression& form0, const SymExpression& form1);
    void SetExpression(const SymExpression& expression, int form);
    void SetExpressionSimple(const SymExpression& expression) { SetExpression(expression, 0); }
    void SetExpressionObject(const SymExpressionObject& object) { SetExpression(SymExpression(object), 0); }
    void AddObserver(const std::weak_ptr<vxValueObserver>& observer);
    vxSerializedValue ToSerialized() const;

    // Two handles of the same object.
    bool SharesObjectWith(const vxValue& other) const noexcept { return object_ == other.object_; }

private:
    std::shared_ptr<vxValueObject> object_;
};

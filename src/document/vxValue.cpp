#include "document/vxValue.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/symgeom/SymVector.h"
#include "symbolic/nodes/RValue.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/TreeFunctionals.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

// Shared by the GUI thread and the workers, which both make values.
std::atomic<std::int32_t> gNextValueId{0};

// What one node adds to a value's size, by its type.
std::int32_t NodeWeight(int type)
{
    switch (type) {
    case 1: case 2: case 5: case 6: case 8: case 10: case 20: case 25: case 40: case 51: case 52:
        return 1;
    case 3: case 17: case 22: case 46:
        return 5;
    case 23: case 41: case 42: case 43:
        return 3;
    default:
        return type >= 26 && type <= 39 ? 3 : 0;
    }
}

std::int32_t FormSize(const SymExpression& form)
{
    switch (form.GetKind()) {
    case SymExpressionKind::Scalar:
        return ExpressionSizeNumber(form.AsSymScalar());
    case SymExpressionKind::Vector:
    case SymExpressionKind::Point: {
        const auto* vector = dynamic_cast<const SymVector*>(form.GetObject());
        return vector == nullptr ? 0 : ExpressionSizeNumber(vector->GetX()) + ExpressionSizeNumber(vector->GetY());
    }
    default:
        return 0;
    }
}

// The other form converted: radians to degrees (toDegrees) or back; an angle
// scalar is converted as a whole, then the trigonometric arguments.
SymExpression ConvertForm(const SymExpression& from, bool angle, bool toDegrees)
{
    SymExpression copy = from;
    if (angle && copy.GetKind() == SymExpressionKind::Scalar) {
        const SymScalar x = copy.AsSymScalar();
        copy = SymExpression((toDegrees ? SymRadiansToDegrees(x) : SymDegreesToRadians(x)).Simplify());
    }
    if (copy.GetObject() == nullptr)
        return copy;
    return SymExpression(toDegrees ? copy.GetObject()->ToDegreeTrigs() : copy.GetObject()->ToRadianTrigs());
}

SymExpression ReadForm(const RefHandle<SCBufObject>& buffer)
{
    SymExpression form;
    if (!buffer.IsNull())
        form.ReadFromBuffer(*buffer);
    return form;
}

RefHandle<SCBufObject> PrivateCopy(const RefHandle<SCBufObject>& buffer)
{
    RefHandle<SCBufObject> copy = buffer;
    if (!copy.IsNull())
        DuplicateBuffer(copy);
    return copy;
}

} // namespace

std::int32_t ExpressionSizeNumber(const SymScalar& expression)
{
    return SharedTreeWeight(expression, {NodeWeight, 5, false, kLargestResultWeight});
}

void vxSerializedValue::MakePrivate()
{
    form0 = PrivateCopy(form0);
    form1 = PrivateCopy(form1);
}

// --- vxValueObject ---

vxValueObject::vxValueObject(SymExpression form0, SymExpression form1, bool angle, bool parsed)
    : angle_(angle), form0_(std::move(form0)), form1_(std::move(form1))
{
    if (parsed) {
        id_ = gNextValueId.fetch_add(1, std::memory_order_relaxed);
        ComputeSize();
    }
}

vxValueObject::~vxValueObject()
{
    for (const auto& weak : observers_) {
        if (auto observer = weak.lock())
            observer->ValueReleased(id_);
    }
}

void vxValueObject::ComputeSize()
{
    const std::int32_t a = FormSize(form0_);
    const std::int32_t b = FormSize(form1_);
    size_ = a != 0 && b != 0 ? std::min(a, b) : (a != 0 ? a : b);
}

SymExpression vxValueObject::GetForm(int form)
{
    std::lock_guard<std::mutex> guard(lock_);
    if (form == 1 && form1_.IsEmpty() && !form0_.IsEmpty()) {
        form1_ = ConvertForm(form0_, angle_, true);
        form1Derived_ = true;
    } else if (form == 0 && form0_.IsEmpty() && !form1_.IsEmpty()) {
        form0_ = ConvertForm(form1_, angle_, false);
        form0Derived_ = true;
    }
    return form == 0 ? form0_ : form1_;
}

// --- vxValue ---

vxValue vxValue::ConstructExpression(const SymExpression& expression, int form)
{
    vxValue value;
    value.object_ = std::make_shared<vxValueObject>(form == 0 ? expression : SymExpression(),
                                                    form == 1 ? expression : SymExpression(), false);
    return value;
}

vxValue vxValue::ConstructFromSerialized(const vxSerializedValue& serialized)
{
    vxValue value;
    value.object_ = std::make_shared<vxValueObject>(ReadForm(serialized.form0), ReadForm(serialized.form1),
                                                    serialized.angle);
    return value;
}

vxValue vxValue::ConstructFromText(std::u16string_view text, int form)
{
    AlgebraParser parser(true);
    SymExpression parsed = parser.Parse(text, true);
    if (parser.GetLastErrorCode() != 0 || parsed.IsEmpty()) {
        vxValue failed;
        failed.object_ = std::make_shared<vxValueObject>(SymExpression(), SymExpression(), false, false);
        return failed;
    }
    return ConstructExpression(parsed, form);
}

bool vxValue::HasExpression() const
{
    if (!object_)
        return false;
    std::lock_guard<std::mutex> guard(object_->lock_);
    return !object_->form0_.IsEmpty() || !object_->form1_.IsEmpty();
}

void vxValue::SetIsAngle(bool angle)
{
    if (!object_ || object_->angle_ == angle)
        return;
    SymExpression form0, form1;
    {
        std::lock_guard<std::mutex> guard(object_->lock_);
        if (!object_->form0Derived_)
            form0 = object_->form0_;
        if (!object_->form1Derived_)
            form1 = object_->form1_;
    }
    object_ = std::make_shared<vxValueObject>(std::move(form0), std::move(form1), angle);
}

SymExpression vxValue::GetExpression(int form) const
{
    if (!object_ || (form != 0 && form != 1))
        return SymExpression();
    return object_->GetForm(form);
}

void vxValue::GetStoredForms(SymExpression& form0, SymExpression& form1) const
{
    if (!object_) {
        form0.Clear();
        form1.Clear();
        return;
    }
    std::lock_guard<std::mutex> guard(object_->lock_);
    // A derived form is no part of the value: it is derived again, by the
    // same rule, wherever the value is read back. Written out, a degree form
    // would not even come back as it was (no text keeps a trigonometric
    // function's degree mode: it is written for radian arguments).
    form0 = object_->form0Derived_ ? SymExpression() : object_->form0_;
    form1 = object_->form1Derived_ ? SymExpression() : object_->form1_;
}

void vxValue::SetStoredForms(const SymExpression& form0, const SymExpression& form1)
{
    if (!object_) {
        object_ = std::make_shared<vxValueObject>(form0, form1, false);
        return;
    }
    std::lock_guard<std::mutex> guard(object_->lock_);
    object_->form0_ = form0;
    object_->form1_ = form1;
    object_->form0Derived_ = object_->form1Derived_ = false;
}

void vxValue::SetExpression(const SymExpression& expression, int form)
{
    const bool angle = GetIsAngle();
    *this = ConstructExpression(expression, form);
    object_->angle_ = angle;  // the new object is not shared yet
}

void vxValue::AddObserver(const std::weak_ptr<vxValueObserver>& observer)
{
    if (!object_)
        return;
    std::lock_guard<std::mutex> guard(object_->lock_);
    // Kept in the order of their blocks, each once: a cache that drops its
    // entry and takes the value again (every zoom step) would otherwise add
    // itself over and over.
    auto& list = object_->observers_;
    const auto byBlock = [](const auto& a, const auto& b) { return a.owner_before(b); };
    // Expired observers whose blocks sort first go; the others are skipped
    // at notification.
    auto firstLive = std::find_if(list.begin(), list.end(), [](const auto& w) { return !w.expired(); });
    list.erase(list.begin(), firstLive);
    if (observer.expired())
        return;
    const auto at = std::lower_bound(list.begin(), list.end(), observer, byBlock);
    if (at == list.end() || observer.owner_before(*at))
        list.insert(at, observer);
}

vxSerializedValue vxValue::ToSerialized() const
{
    vxSerializedValue serialized;
    if (!object_)
        return serialized;
    std::lock_guard<std::mutex> guard(object_->lock_);
    serialized.angle = object_->angle_;
    if (!object_->form0_.IsEmpty())
        serialized.form0 = object_->form0_.WriteToBuffer();
    if (!object_->form1_.IsEmpty())
        serialized.form1 = object_->form1_.WriteToBuffer();
    return serialized;
}

// Transform items.
#include "items/vxTransform.h"

#include <wx/intl.h>

#include "document/vxItemHandles.h"
#include "document/vxLine.h"
#include "engine/graph/TransformationConstructions.h"
#include "engine/graph/SymbolicEdges.h"
#include "items/vxAttachedItemBehavior.h"
#include "items/vxLineSegment.h"
#include "items/vxValueItem.h"

namespace {

// A null object matches no type, so callers need no null check of their own.
bool IsType(const SCGObject& object, int type) { return object.Get() != nullptr && object->GetTypeId() == type; }

// Whether the item is alive, of the kind and built on the object.
template <class Kind>
bool IsParentOn(const vxItemWeak& parent, const SCGObject& object)
{
    // The lock keeps the item alive through the tests. The null test on the object matters because
    // an item without an engine object would otherwise equal an empty object.
    const vxItemShared item = parent.lock();
    return item && dynamic_cast<const Kind*>(item.get()) != nullptr && object.Get() != nullptr &&
           item->GetEngineObject().Get() == object.Get();
}

} // namespace

// ---- the common part ----

void vxTransform::AddPair(const TransformedChild& source, const TransformedChild& image)
{
    // Sources left without images form no pairs; dropping them lets both lists grow from index 0
    // together.
    if (images_.empty())
        sources_.clear();
    // A point both chosen and the end of a chosen segment is reported for
    // each: the engine ties it once, and a figure read back ties each pair.
    const vxItemShared from = source.item.lock(), to = image.item.lock();
    // A pair is a duplicate only when both ends match at the same index, so one source may have
    // several images. If either end has expired the loop is skipped and the pair is appended.
    for (std::size_t i = 0; from && to && i < sources_.size() && i < images_.size(); ++i)
        if (sources_[i].item.lock() == from && images_[i].item.lock() == to) {
            // The flag can only be raised here: false followed by true gives true, and a later
            // false leaves it true. HasLivePair counts explicit ends only.
            sources_[i].explicitPair = sources_[i].explicitPair || source.explicitPair;
            images_[i].explicitPair = images_[i].explicitPair || image.explicitPair;
            return;
        }
    sources_.push_back(source);
    images_.push_back(image);
}

// Both lists are replaced as they come, without the duplicate check of AddPair; entries at the
// same index belong together.
void vxTransform::SetPairs(TransformedChildList sources, TransformedChildList images)
{
    sources_ = std::move(sources);
    images_ = std::move(images);
}

bool vxTransform::HasLivePair(const std::function<bool(const vxItemShared&)>& alive) const
{
    // An end counts when it is explicit, its item still exists and the predicate accepts it. An
    // empty predicate accepts every existing item.
    auto live = [&alive](const TransformedChild& child) {
        const vxItemShared item = child.item.lock();
        return child.explicitPair && item && (!alive || alive(item));
    };
    // With three sources and two images only indexes 0 and 1 are compared.
    const std::size_t n = std::min(sources_.size(), images_.size());
    for (std::size_t i = 0; i < n; ++i)
        if (live(sources_[i]) && live(images_[i]))
            return true;
    return false;
}

// The parent goes into slot 0, where IsMirrorLine and IsTranslationVector look for it.
void vxTransform::Attach(const vxItemShared& parent, const s_vector& offset)
{
    SetParent(parent, 0);
    auto behavior = std::make_shared<vxPointAttachment>();
    behavior->offset = offset;
    SetBehavior(std::move(behavior));
}

// ---- rotation and dilation ----

void vxCentralTransform::Construct(const SCGObject& object, const vxItemShared& centre, const vxValue& value)
{
    // Attaching comes first because it sets value_ from the engine object; done later, it would
    // overwrite the caller's expression taken below. Without such an expression the engine's value
    // stays.
    AttachEngineObject(object);
    Attach(centre, s_vector(-0.2, 0.2));
    if (!value.IsEmpty() && value.HasExpression()) {
        // The caller and the item share one value object from here on.
        value_ = value;
        if (angle_)
            value_.SetIsAngle(true);
    }
}

bool vxCentralTransform::AttachEngineObject(const SCGObject& object)
{
    // An object of another type, or none, leaves object_ and value_ untouched.
    if (!IsType(object, type_))
        return true;
    object_ = object;
    const auto* edge = dynamic_cast<const SymEdge*>(object.Get());
    // An object that is not a SymEdge yields a value made from a default SymScalar.
    value_ = ScalarValue(edge != nullptr ? edge->GetSymbolicValue() : SymScalar(), angle_);
    return true;
}

vxResult vxCentralTransform::GetValueResult() const
{
    vxValue value = value_;
    // Mode 1 reports the amount the engine object holds now as a real number, or 0.0 when the
    // object is no central transform. Other modes report value_ as stored.
    if (valueMode_ == 1) {
        const auto* central = dynamic_cast<const gcentral_transform*>(object_.Get());
        value = ScalarValue(SymScalar::ConstructReal(central != nullptr ? central->amount : SCReal(0.0)), false);
    }
    // Done after the choice because the value made for mode 1 is built without the angle mark.
    if (angle_ && !value.IsEmpty())
        value.SetIsAngle(true);
    return vxResult::ConstructValue(value, vxResultComplete);
}

std::pair<std::u16string, int> vxCentralTransform::GetValueText() const
{
    const vxResult result = GetValueResult();
    // An empty value gives empty text; the second member is 0 in either case.
    return {result.GetLatestValue().IsEmpty() ? std::u16string() : ValueLinearText(result.GetLatestValue()), 0};
}

// The base gets its type and angle flag before Construct runs, since AttachEngineObject compares
// the object with type_ and builds the value with angle_.
vxRotation::vxRotation(const SCGObject& object, const vxItemShared& centre, const vxValue& value)
    : vxCentralTransform(GType::Rotation, true)
{
    Construct(object, centre, value);
}

wxString vxRotation::GetTypeName() const { return wxGetTranslation("rotation"); }

// The false keeps the value from being marked as an angle.
vxDilation::vxDilation(const SCGObject& object, const vxItemShared& centre, const vxValue& value)
    : vxCentralTransform(GType::Dilation, false)
{
    Construct(object, centre, value);
}

wxString vxDilation::GetTypeName() const { return wxGetTranslation("dilation"); }

// ---- reflection and translation ----

vxReflection::vxReflection(const SCGObject& object, const vxItemShared& mirror)
{
    AttachEngineObject(object);
    Attach(mirror, s_vector(0.0, 0.0));
}

wxString vxReflection::GetTypeName() const { return wxGetTranslation("reflection"); }

bool vxReflection::AttachEngineObject(const SCGObject& object)
{
    // A mismatch is refused before object_ is assigned, so the object held earlier stays.
    if (!IsType(object, GType::Reflection))
        return false;
    object_ = object;
    return true;
}

// False once the mirror item is gone, is not a vxLine, or is built on a different engine object.
bool vxReflection::IsMirrorLine(const SCGObject& object) const { return IsParentOn<vxLine>(GetParent(0), object); }

vxTranslation::vxTranslation(const SCGObject& object, const vxItemShared& vector)
{
    AttachEngineObject(object);
    Attach(vector, s_vector(0.0, 0.0));
}

wxString vxTranslation::GetTypeName() const { return wxGetTranslation("translation"); }

bool vxTranslation::AttachEngineObject(const SCGObject& object)
{
    if (!IsType(object, GType::Translation))
        return false;
    object_ = object;
    return true;
}

// The same test as for a mirror, but the parent has to be a vxVector.
bool vxTranslation::IsTranslationVector(const SCGObject& object) const
{
    return IsParentOn<vxVector>(GetParent(0), object);
}

void MarkEngineObjects(const vxItemWeakList& items, bool mark)
{
    // Expired items and items without an engine object are skipped. Two items sharing one object
    // pass it twice with the same mark.
    for (const vxItemWeak& weak : items)
        if (const vxItemShared item = weak.lock())
            if (const SCGObject object = item->GetEngineObject(); object.Get() != nullptr)
                GObjectRefSetFlag400(object, mark);
}

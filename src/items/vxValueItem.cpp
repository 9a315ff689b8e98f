// What the value families share: the family base and its helpers.
#include "items/vxValueItem.h"

#include <algorithm>

#include "document/vxDoc.h"
#include "engine/graph/SymbolicEdges.h"

// ---- family base ----

void vxValueItem::GetValueExpression(SymExpression& out) const { GetValueExpression(out, 0); }

void vxValueItem::GetValueExpression(SymExpression& out, int index) const
{
    // Cleared first, so an early return hands back an empty expression and not the caller's old
    // one. Annotations end here, because they answer false to IsValueItem.
    out = SymExpression();
    if (index != 0 || !IsValueItem())
        return;
    vxResult r;
    GetCurrentResult(r);
    out = r.GetLatestValue().GetExpression(0);
}

std::uint64_t vxValueItem::FamilyAddedProperties() const
{
    return vxPropertyBit(vxDisplayProperties::kDecimalDigitsBit) | vxPropertyBit(vxDisplayProperties::kHideSymbolBit);
}

void vxValueItem::GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const
{
    vxAttachedItem::GetDisplayPropertyMasks(added, kept);
    added |= FamilyAddedProperties();
    // Removal comes after the base class has filled the masks, and it clears bits in kept only; a
    // bit set in added stays there.
    kept &= ~FamilyRemovedProperties();
}

vxValue vxValueItem::ReadEdgeValue(const SCGObject& edge) const
{
    // A null edge, or one that is no SymEdge, yields an empty value. Families whose edge carries
    // more than one scalar override this.
    const auto* symbolic = dynamic_cast<const SymEdge*>(edge.Get());
    return symbolic == nullptr ? vxValue() : ScalarValue(symbolic->GetSymbolicValue(), IsAngleValue());
}

vxValue vxValueItem::RealModeValue() const
{
    // Left unmarked even for angle families; vxMeasureOf sets the angle flag on the result itself.
    return ScalarValue(SymScalar::ConstructReal(ComputeRealValue()), false);
}

FigureEngine* FigureEngineOf(vxDoc& doc) { return doc.GetFigureEngine(); }

vxValue ScalarValue(const SymScalar& scalar, bool angle)
{
    if (scalar.IsNull())
        return vxValue();
    vxValue value = vxValue::ConstructExpression(SymExpression(scalar), 0);
    if (angle)
        value.SetIsAngle(true);
    return value;
}

std::u16string ValueLinearText(const vxValue& value) { return value.GetExpression(0).ToText(15); }

// Cheap tests run first and serialization last. vxMeasureOf relies on this to keep its real-mode
// value object while the content is unchanged, so a false "different" costs cached drawings and a
// false "same" would show an old number.
bool HaveSameContent(const vxValue& a, const vxValue& b)
{
    if (a.IsEmpty() || b.IsEmpty())
        return a.IsEmpty() == b.IsEmpty();
    if (a.SharesObjectWith(b))
        return true;
    if (a.GetIsAngle() != b.GetIsAngle())
        return false;
    const SymExpression x = a.GetExpression(0), y = b.GetExpression(0);
    if (x.IsEmpty() || y.IsEmpty())
        return x.IsEmpty() && y.IsEmpty();
    const RefHandle<SCBufObject> p = x.WriteToBuffer(), q = y.WriteToBuffer();
    if (p.IsNull() || q.IsNull())
        return p.IsNull() && q.IsNull();
    // The sizes must be compared first: std::equal takes its length from p alone and would read
    // past the end of a shorter q.
    return p->GetSize() == q->GetSize() && std::equal(p->GetData(), p->GetData() + p->GetSize(), q->GetData());
}

// Vector coefficient items.
#include "items/vxVectorCoefficient.h"

#include <wx/intl.h>

#include "engine/graph/CoordinateEdges.h"
#include "engine/symgeom/SymVector.h"
#include "items/vxAngleAttachment.h"
#include "items/vxLineSegment.h"

namespace {

vxValue VectorValue(const SymScalar& x, const SymScalar& y)
{
    // Both components travel as one vector expression in form 0, so code that handles
    // single-valued items works on the pair unchanged.
    return vxValue::ConstructExpression(SymExpression(SymVector(x, y)), 0);
}

} // namespace

vxVectorCoefficient::vxVectorCoefficient(const vxItemWeak& vector)
{
    SetParent(vector, 0);
    SetBehavior(std::make_shared<vxLineAngleAttachment>(0));
}

wxString vxVectorCoefficient::GetTypeName() const { return wxGetTranslation("coefficient"); }

wxString vxVectorCoefficientMeasure::GetTypeName() const { return wxGetTranslation("Coefficient measure"); }

int vxVectorCoefficient::GetValueEdgeType() const { return GType::VectorDifference; }

// Replaces the base version, which reads one scalar from the edge, because this edge holds two
// components. Any other kind of edge gives an empty value.
vxValue vxVectorCoefficient::ReadEdgeValue(const SCGObject& edge) const
{
    const auto* difference = dynamic_cast<const SymVectorDifference*>(edge.Get());
    if (difference == nullptr)
        return vxValue();
    return VectorValue(difference->GetComponent(0), difference->GetComponent(1));
}

vxValue vxVectorCoefficient::RealModeValue() const
{
    // Stays (0,0) when the parent is gone, is no vector or lacks an end position, so real mode
    // shows a zero vector and not an empty value. From (1,2) to (4,6) the result is (3,4).
    s_vector d(0.0, 0.0);
    s_point start, end;
    if (const std::shared_ptr<vxVector> vector = GetVector();
        vector && vector->GetPoint1Position(start) && vector->GetPoint2Position(end))
        d = s_vector::Difference(end, start);
    return VectorValue(SymScalar::ConstructReal(d.x), SymScalar::ConstructReal(d.y));
}

bool vxVectorCoefficient::MeasureSymbolic(FigureEngine& engine, vxValue& out)
{
    // The parent is taken as a plain item, without the vector cast used in real mode; having an
    // engine object is the only condition. On failure out is left untouched.
    const vxItemShared parent = GetParent(0).lock();
    const SCGObject object = parent ? parent->GetEngineObject() : SCGObject();
    if (object.Get() == nullptr)
        return false;
    SymScalar x = SymScalar::ConstructInt(0), y = SymScalar::ConstructInt(0);
    engine.MeasureCoordinates(object, x, y);
    out = VectorValue(x, y);
    return true;
}

std::shared_ptr<vxVector> vxVectorCoefficient::GetVector() const
{
    return std::dynamic_pointer_cast<vxVector>(GetParent(0).lock());
}

bool vxVectorCoefficient::IsVectorEngineObject(const SCGObject& object) const
{
    const std::shared_ptr<vxVector> vector = GetVector();
    // The null test matters: without it, a vector that has no engine object would match a null
    // argument.
    return vector && object.Get() != nullptr && vector->GetEngineObject().Get() == object.Get();
}

std::uint64_t vxVectorCoefficient::FamilyAddedProperties() const
{
    // Replaces the base set and does not call it, so the hide-symbol property that other families
    // add is not added here.
    return vxPropertyBit(vxDisplayProperties::kDecimalDigitsBit);
}

std::uint64_t vxVectorCoefficient::FamilyRemovedProperties() const { return vxDisplayProperties::kLineGroup; }

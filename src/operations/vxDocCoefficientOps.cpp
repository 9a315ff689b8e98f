// A vector's coefficients measured, annotated or fixed, and the parallel and
// congruence marks of one straight object: the shapes of the other value
// operations, with the vector's end points given to the engine.
#include "operations/vxDocOperationSteps.h"
#include "engine/symgeom/SymVector.h"
#include "items/vxLineSegment.h"
#include "items/vxMultiConstraintBase.h"
#include "items/vxVectorCoefficient.h"
#include "symbolic/layout/MUIObject.h"

using namespace vxDocSteps;



// Returns early with whatever GoesOn left in found. It starts empty, so a stop that sets nothing
// gives the caller an expired handle; the other methods here follow the same pattern.
vxItemWeak vxDoc::AddCoefficientMeasure(const vxItemWeak& vector, int type, const vxValue* initial,
                                        const vxResultSettings* settings, bool stale)
{
    vxItemWeak found;
    if (!GoesOn(*this, {vector}, Selection(vector, vxSelectionType::IsSingleVector),
                On1<FindEquivalentVectorVisitor>(this), found))
        return found;
    // The item is built from the settings and value AddMeasurement passes to the lambda, not
    // straight from the two pointers. The lambda captures by reference, so it must run before this
    // method returns.
    return AddMeasurement(*this, "Add Coefficient Measure", initial, settings, stale,
                          [&](const vxResultSettings& s, const vxValue& v) {
                              return std::make_shared<vxVectorCoefficientMeasure>(resultManager_, evaluateHandler_,
                                                                                  s, vector, type, v);
                          });
}

// Uses the same search as the measurement but another selection test, and makes no engine
// relation: the item only takes the line and the symbol.
vxItemWeak vxDoc::AddCoefficientAnnotation(const vxItemWeak& line, const MUIObjectHandle& symbol)
{
    vxItemWeak found;
    if (!GoesOn(*this, {line}, Selection(line, vxSelectionType::CanAddVectorCoefficient),
                On1<FindEquivalentVectorVisitor>(this), found))
        return found;
    return AddRelation(*this, "Add Coefficient Annotation",
                        [&] { return std::make_shared<vxVectorCoefficientAnnotation>(line, symbol); });
}

vxItemWeak vxDoc::AddCoefficientConstraint(const vxItemWeak& vector, const vxValue& value)
{
    // Coefficients are a pair: any other value is refused before anything changes.
    const SymExpression e = value.GetExpression(0);
    // The pointer looks into the object e holds, so e has to stay in scope until the lambda below
    // has read both coefficients. An expression without an object fails the cast too.
    const auto* pair = dynamic_cast<const SymVector*>(e.GetObject());
    if (pair == nullptr)
        return vxItemWeak();
    // The strong pointer keeps the vector alive while the lambda reads its end points. It is null
    // for an expired handle or another kind of item, and the test below then returns the empty
    // handle without calling GoesOn.
    const auto item = std::dynamic_pointer_cast<vxVector>(vector.lock());
    // The search finds measurements and annotations only: a second
    // constraint is the engine's to accept or refuse.
    vxItemWeak found;
    if (!item || !GoesOn(*this, {vector}, Selection(vector, vxSelectionType::CanAddVectorCoefficient),
                         On1<FindEquivalentVectorVisitor>(this), found))
        return found;
    return AddRelation(*this, "Add Coefficient Constraint", [&]() -> vxItemShared {
        // The engine relation comes first because the item is built around its edge; for a pair
        // (3, 4), 3 goes in as x and 4 as y. A null edge yields a null item.
        const SCGObject edge = AddVectorDifference(item->GetFirstVertex(), item->GetSecondVertex(), pair->GetX(),
                                                   pair->GetY());
        return edge.Get() ? std::make_shared<vxVectorCoefficientConstraint>(edge, vector, value) : nullptr;
    });
}

// Marks one line alone, with no engine relation made here, unlike AddParallelConstraint, which
// hands a pair to its manager.
vxItemWeak vxDoc::AddParallelAnnotation(const vxItemWeak& line)
{
    vxItemWeak found;
    if (!GoesOn(*this, {line}, Selection(line, vxSelectionType::CanAddParallelAnnotation),
                On1<FindEquivalentParallelVisitor>(this), found))
        return found;
    return AddRelation(*this, "Add Parallel Annotation", [&] { return std::make_shared<vxParallelAnnotation>(line); });
}

// Has its own selection test and search, separate from those of the parallel mark.
vxItemWeak vxDoc::AddCongruenceAnnotation(const vxItemWeak& segment)
{
    vxItemWeak found;
    if (!GoesOn(*this, {segment}, Selection(segment, vxSelectionType::CanAddCongruenceAnnotation),
                On1<FindEquivalentCongruenceVisitor>(this), found))
        return found;
    return AddRelation(*this, "Add Congruence Annotation",
                        [&] { return std::make_shared<vxCongruenceAnnotation>(segment); });
}

// Registration of vectors and points with the expression layer below: the
// binary reader makes them by kind, expression lists build and split them,
// and so the parser's "(a, b)" becomes a vector.
#include "engine/symgeom/SymVector.h"
#include "mathlayout/ContentMathMLReader.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

std::unique_ptr<SymExpressionObject> MakeEmptyVector() { return std::make_unique<SymVector>(); }

std::unique_ptr<SymExpressionObject> MakeEmptyPoint() { return std::make_unique<SymPoint>(); }

std::unique_ptr<SymExpressionObject> MakePoint(const SymScalar& x, const SymScalar& y)
{
    return std::make_unique<SymPoint>(x, y);
}

std::unique_ptr<SymExpressionObject> MakeVector(const SymScalar& x, const SymScalar& y)
{
    return std::make_unique<SymVector>(x, y, false);
}

// Only our own classes carry kinds 2 and 5 in a program that links this
// library; anything else splits into nothing rather than being misread.
void SplitVector(const SymExpressionObject& object, SymScalar& x, SymScalar& y)
{
    if (const auto* vector = dynamic_cast<const SymVector*>(&object)) {
        x = vector->GetX();
        y = vector->GetY();
    }
}

const bool kVectorKindsRegistered = [] {
    SymExpression::RegisterKind(SymExpressionKind::Vector, &MakeEmptyVector);
    SymExpression::RegisterKind(SymExpressionKind::Point, &MakeEmptyPoint);
    SymScalarList::RegisterVectorConversions(&MakeVector, &SplitVector);
    SetContentMathMLPointMaker(&MakePoint);
    return true;
}();

}  // namespace

// Named in the library's link options (--undefined), so that every program
// linking the library keeps this file and its registration.
extern "C" const bool pl_vector_kinds_registered = kVectorKindsRegistered;

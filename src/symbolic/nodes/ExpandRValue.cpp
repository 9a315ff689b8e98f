#include "symbolic/nodes/ExpandRValue.h"

#include "symbolic/nodes/MorpherHook.h"

// expand(x) -> x multiplied out
SymScalar ExpandRValue::SimplifyExact() const
{
    SymScalar x = Operand();
    return x.Expand();
}

SymScalar ExpandRValue::CreateLike(const SymScalar& operand) const { return SymScalar(new ExpandRValue(operand)); }

// simplify(x) -> x through the full substitute-and-simplify passes
SymScalar SimplifyRValue::SimplifyExact() const
{
    // Without the algebra the operand, simplified already, is all there is.
    const MorpherHook* morpher = GetMorpherHook();
    if (morpher == nullptr)
        return Operand();
    return morpher->substituteAndSimplify(Operand());
}

SymScalar SimplifyRValue::CreateLike(const SymScalar& operand) const { return SymScalar(new SimplifyRValue(operand)); }

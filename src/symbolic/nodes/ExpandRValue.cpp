#include "symbolic/nodes/ExpandRValue.h"

// expand(x) -> x multiplied out
SymScalar ExpandRValue::SimplifyExact() const
{
    SymScalar x = Operand();
    return x.Expand();
}

SymScalar ExpandRValue::CreateLike(const SymScalar& operand) const { return SymScalar(new ExpandRValue(operand)); }

// simplify(x) -> x, simplified already as the operand
SymScalar SimplifyRValue::SimplifyExact() const { return Operand(); }

SymScalar SimplifyRValue::CreateLike(const SymScalar& operand) const { return SymScalar(new SimplifyRValue(operand)); }

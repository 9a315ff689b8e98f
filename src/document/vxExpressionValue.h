// What the document asks of an expression item beside its result: the value
// it holds (its formula read as an expression, form 0) and a new value taken
// in place, with no step and no re-solve (the caller records the change).
#pragma once

#include "document/vxValue.h"

class vxExpressionValue {
public:
    virtual ~vxExpressionValue() = default;
    // Empty when the formula reads as no expression.
    virtual vxValue GetExpressionValue() const = 0;
    // False (nothing changed) when the item refuses the value.
    virtual bool SetExpressionValue(const vxValue& value) = 0;
};

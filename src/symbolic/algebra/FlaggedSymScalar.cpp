// Flagged angle values.
#include "symbolic/algebra/FlaggedSymScalar.h"

SCReal FlaggedSymScalar::NumericAngle() const
{
    SCReal v = value_.GetValue();
    if ((flags_ & Degrees) != 0)
        v = SCRealMultiply(SCRealMultiply(v, SCReal(SCReal::Pi)), SCReal(180.0).Reciprocal());
    if ((flags_ & Supplement) != 0)
        v = SCRealSubtract(SCReal(SCReal::Pi), v);
    return v;
}

SymScalar FlaggedSymScalar::InRadians() const
{
    if ((flags_ & Degrees) == 0)
        return value_;
    return SymDivide(SymMultiply(value_, SymPi()), SymScalar::ConstructInt(180));
}

SymScalar FlaggedSymScalar::Angle() const
{
    const SymScalar radians = InRadians();
    return (flags_ & Supplement) != 0 ? SymSubtract(SymPi(), radians) : radians;
}

// The exact value of a plane curve x = x(t), y = y(t) in one parameter: the
// data the symbolic curve objects hold and the implicitisation works on.
#pragma once

#include "symbolic/algebra/NameGenerator.h"
#include "symbolic/nodes/SymGeometry.h"
#include "symbolic/nodes/SymScalar.h"

// Holds its three expressions (shared nodes) and a generator of fresh
// auxiliary names with the stem "___" and no name space. A copy or an
// assignment takes the expressions only: each curve has a generator of its
// own, so the generator's state is never copied. One thread at a time.
class SymParametricCurve : public SymGeometry {
public:
    static constexpr char16_t kAuxiliaryStem[] = u"___";

    SymParametricCurve(SymScalar x, SymScalar y, SymScalar t);
    SymParametricCurve(const SymParametricCurve& other);
    SymParametricCurve& operator=(const SymParametricCurve& other);
    ~SymParametricCurve() override = default;

    SymScalar xExpression;
    SymScalar yExpression;
    SymScalar parameter;
    SimpleNameGenerator nameGenerator;
};

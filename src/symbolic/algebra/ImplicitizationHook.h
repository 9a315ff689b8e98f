// The implicit equation of a parametric curve, as the staged passes ask for
// it. The curve algorithms live with the symbolic geometry, above this
// library, which registers them at start-up; until then no equation is found
// and implicitize(...) nodes stay as they are.
#pragma once

class SymParametricCurve;
class SymScalar;

// True with the implicit equation of the curve in equation; false (equation
// untouched) when none was found. The curve's name generator may be used for
// auxiliary variables.
using ImplicitizeCurveFunction = bool (*)(SymParametricCurve& curve, SymScalar& equation);

// Installs the implementation (null removes it); callable from a static
// initializer. Readers on any thread see the old or the new function.
void SetImplicitizationHook(ImplicitizeCurveFunction function) noexcept;
// The registered implementation, or null.
ImplicitizeCurveFunction GetImplicitizationHook() noexcept;

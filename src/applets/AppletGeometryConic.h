// The applet conic: one figure conic kept as its implicit equation, drawn
// by the JavaScript and Lua runtimes from the six coefficients, which it
// hands to the writers as identifier + "A" to "F" in the order the
// symbolic conic gives them. Conics write nothing for Java or Mathematica
// and add nothing to the bounds.
//
// As the path of a draggable point a conic is `parametric`: its
// declarations then define identifier + "X" and "Y", the conic's point at
// the parameter identifier + "T", taken from its source figure conic.
//
// Ownership: `source` is the engine's (not owned). Exporting thread only.
#pragma once

#include <string>

#include "applets/AppletGeometryObject.h"

class AppletGeometryConic : public AppletGeometryObject {};

class SymScalarAppletGeometryConic : public AppletGeometryConic {
public:
    SymScalarAppletGeometryConic(const SymScalar& a, const SymScalar& b, const SymScalar& c, const SymScalar& d,
                                 const SymScalar& e, const SymScalar& f)
        : a(a), b(b), c(c), d(d), e(e), f(f)
    {
    }

    // A to F defined as the six coefficients; the parameter is not a value.
    void CollectValues(SymScalarList& values) const override;
    // The parameter functions when parametric and the source is a
    // symbolic central conic; nothing otherwise.
    void JavaScriptDeclare(CodeBuffer& buffer, CCodeGenerator& generator) const override;
    void JavaScriptDraw(CodeBuffer& buffer, const std::u16string& context) const override;
    void LuaDeclare(CodeBuffer& buffer, CCodeGenerator& generator) const override;
    void LuaDraw(CodeBuffer& buffer, const std::u16string& context) const override;

    std::u16string GetAName() const { return identifier + u"A"; }
    std::u16string GetBName() const { return identifier + u"B"; }
    std::u16string GetCName() const { return identifier + u"C"; }
    std::u16string GetDName() const { return identifier + u"D"; }
    std::u16string GetEName() const { return identifier + u"E"; }
    std::u16string GetFName() const { return identifier + u"F"; }
    std::u16string GetTName() const { return identifier + u"T"; }
    std::u16string GetXName() const { return identifier + u"X"; }
    std::u16string GetYName() const { return identifier + u"Y"; }

    SymScalar a, b, c, d, e, f;
    bool parametric = false;

private:
    // "A, B, C, D, E, F" of the drawing calls.
    std::u16string CoefficientNames() const;
};

#pragma once
// The animation edge: a point moving along a curve as a parameter runs over
// a range; the symbolic form lets the parameter be a user expression.
#include <string>

#include "engine/graph/ConicVertices.h"
#include "engine/graph/SymbolicEdges.h"

namespace GType {
constexpr int Animation = 75;
}

// An on-curve relation whose place along the curve is given.
class ganimation : public gon_curve {
public:
    ganimation(gobject* point, gobject* curve, SCReal parameter, SCReal from, SCReal to);
    int GetTypeId() const override { return GType::Animation; }
    int GetKindCode() const override { return GKind::Animation; }
    bool IsDefined() const override { return end1 && end2 && end1->IsDefined() && end2->IsDefined(); }
    bool IsSatisfied(SCReal) const override { return false; }
    gobject* ReplicateInto(gob_list&) override { return nullptr; }
    SCGObject NewLike(gobject* a, gobject* b) const override
    {
        return SCGObject(new ganimation(a, b, projection, from, to));
    }
    // The curve parameter, which the animation step places the point at.
    SCReal GetValue() const override { return parameter; }
    void SetParameter(SCReal x) { parameter = x; }
    virtual std::u16string GetFromText(int digits) const;
    virtual std::u16string GetToText(int digits) const;
    // False, range unchanged, when a text is not wholly a number (the
    // parser would read it as 0 or cut it short), a value is not finite,
    // or a value is ignored for being 1,000,000 or more in size.
    bool SetRange(std::u16string_view fromText, std::u16string_view toText);
    void Reseat();
    // The curve's point at t and the projection searched from *t, on every
    // curve kind (lines, circles, conics); the point itself on anything else.
    s_point CurvePointAt(SCReal t) const;
    s_point ProjectOntoCurve(const s_vector& p, SCReal* t) const;

    SCReal parameter;
    SCReal projection;
    SCReal from;
    SCReal to;
};

class SymAnimation : public QuantitativeEdgeOf<ganimation> {
public:
    SymAnimation(gobject* point, gobject* curve, const SymScalar& parameterExpression);
    SymScalar GetSymbolicValue() const override { return SymScalar::ConstructInt(0); }
    SymScalar GetParameter() const { return value_expression; }
    void SetSymbolicValue(const SymScalar& e) override { value_expression = e; }
    void SetNumericValue(SCReal x) override;
    SCReal MeasureValue() const override;
    std::u16string GetFromText(int digits) const override;
    std::u16string GetToText(int digits) const override;
    void Accept(gobjectVisitor& v) override { v.VisitAnimation(*this); }
    SymScalar symbolic_from;
    SymScalar symbolic_to;
};

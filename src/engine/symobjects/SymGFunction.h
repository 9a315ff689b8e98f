#pragma once
// Function graphs y = f(x) (graph type id 18): a parametric curve read as
// x(t) = t, y(t) = f(t), whose free variables besides x can be dragged. A
// translated or dilated graph stays a function graph; any other image is a
// draggable parametric curve in a new parameter "T".
//
// Ownership: a graph object living by its reference count; the expressions
// are members. One thread; no locks.
#include <initializer_list>
#include <vector>

#include "engine/graph/CurveEquationEdges.h"
#include "engine/graph/SymDraggableCurve.h"
#include "engine/symobjects/SymGParametricCurve.h"
#include "symbolic/nodes/SymScalarFunctional.h"

// Replaces every application of a function by an application of the
// function it currently stands for (a generic function by its definition),
// so that evaluation and derivatives see the definition.
class ReplaceGenericFunctionsFunctional : public RecurseFirstSymScalarFunctional {
public:
    void Apply(SymScalar& h) override;
};

// f made unique, its generic functions replaced, simplified: the form the
// drag solves and the numeric services evaluate.
SymScalar WorkingForm(const SymScalar& f);
// The variables of the expressions other than the parameter, in the order
// of one ordered set over all of them.
std::vector<SymScalar> VariablesExcept(std::initializer_list<SymScalar> expressions, const SymScalar& parameter);

class SymGFunction : public SymGAbstractParametricCurve, public SymDraggableCurve {
public:
    SymGFunction(SolvingContext* context, const SymScalar& f, const SymScalar& x, SCReal start, SCReal end);
    SymGFunction(SolvingContext* context, const SymScalar& f, const SymScalar& x);

    int GetTypeId() const override { return GType::FunctionGraph; }

    const SymScalar& GetExpression() const { return expression_; }
    const SymScalar& GetVariable() const { return variable_; }
    const SymScalar& GetWorkingExpression() const { return working_; }
    // Both rebuild the working expression and the free variables; an
    // expression too large to work with throws AlgebraException and leaves
    // the graph unchanged.
    void SetExpression(const SymScalar& f);
    void SetDefinition(const SymScalar& x, const SymScalar& f);
    // The working expression and the free variables rebuilt from f.
    void Update();

    SymScalar GetSymX() const override { return variable_; }
    SymScalar GetSymY() const override { return expression_; }
    SymScalar GetSymParameter() const override { return variable_; }

    // y = f(x - v.x) + v.y.
    SymScalar TranslatedExpression(const SymVector& v) const;
    // The graph mapped by p -> q + k (p - q).
    SymScalar DilatedExpression(const SymVector& q, const SymScalar& k) const;
    void TranslateInto(SymGFunction& image, const SymVector& v, bool inverse) const;
    void DilateInto(SymGFunction& image, const SymVector& q, const SymScalar& k, bool inverse) const;
    void TransformInto(SymGParametricCurve& image, const SymTransform& t, bool inverse) const;
    bool HasProperRange() const { return SCRealGreater(end_ - start_, SCReal(0.0)); }
    // The range's ends (start, 0) and (end, 0) mapped, in increasing order.
    std::pair<SCReal, SCReal> TransformRange(const transform& t) const;

    // ---- numeric services ----
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    s_point PointAt(SCReal u) const override;
    // The vertical projection (p.x, f(p.x)) when it is finite, else the
    // search over the range.
    s_point ProjectPoint(const s_vector& p, SCReal* t) const override;
    // The chord from u to u + 0.00001.
    s_line TangentAt(const s_vector& p, SCReal u) const override;
    gobject* MakeImageInEngine(constraint_engine& engine, gtransform& t,
                               TransformedObjectCreationHandler* handler) override;

    // ---- the curve part ----
    SymVector PointAt(const SymScalar& t) const override;
    SymLine TangentLineAt(const SymScalar& t) const override;
    // "Y" = f, with a new variable "Y" of value 0.
    bool ImplicitEquation(SymScalar& out, bool symbolic) const override;

    // ---- the draggable part ----
    // f(X) - Y in the working expression.
    SymScalar Residual(SCReal x, SCReal y) const override;

protected:
    std::vector<SymScalar*> DefiningExpressions() override { return {&expression_}; }
    void RebuildFromDefinition() override { Update(); }

private:
    // f with x replaced by a, simplified.
    SymScalar At(const SymScalar& a) const;
    // The image under p -> k p + s: k f((x - s.x) / k) + s.y.
    SymScalar ScaledShiftedExpression(const SymVector& s, const SymScalar& k) const;

    SymScalar working_;
    SymScalar expression_;
    SymScalar variable_;
};

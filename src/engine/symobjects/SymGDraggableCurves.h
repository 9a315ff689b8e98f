#pragma once
// The two draggable curves built on a parametric curve: the polar function
// graph r = r(theta) (graph type id 19) and the draggable parametric curve
// x = x(t), y = y(t) with free variables besides t (graph type id 26).
//
// Ownership: graph objects living by their reference count. One thread.
#include "engine/graph/CurveEquationEdges.h"
#include "engine/graph/SymDraggableCurve.h"
#include "engine/symobjects/SymGParametricCurve.h"

// A new variable node of that name and value 0, never one of the user's.
SymScalar NewFixedVariable(const char16_t* name);

class SymGPolarFunction : public SymGParametricCurve, public SymDraggableCurve {
public:
    // r as entered, in degrees or radians; theta is taken in degrees inside
    // sine and cosine when degrees is set.
    SymGPolarFunction(SolvingContext* context, const SymScalar& r, const SymScalar& theta, SCReal start, SCReal end,
                      bool degrees);

    int GetTypeId() const override { return GType::PolarFunctionGraph; }

    bool IsInDegrees() const { return degrees_; }
    const SymScalar& GetDegreeForm() const { return rDegrees_; }
    const SymScalar& GetRadianForm() const { return rRadians_; }
    const SymScalar& GetWorkingExpression() const { return working_; }
    // The curve, both forms of r and the free variables rebuilt, in the
    // stored angle mode.
    // An expression too large to work with throws AlgebraException and
    // leaves the graph unchanged.
    void SetDefinition(const SymScalar& theta, const SymScalar& r);
    void Update();

    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;

    // ---- the draggable part: the mouse point is read as (theta, rho) ----
    SymScalar Residual(SCReal theta, SCReal r) const override;
    SCReal SolveFrom(int i, SCReal w, SCReal x, SCReal y, int& status) override;
    SCReal SolveFresh(int i, SCReal x, SCReal y, int& status) override;

protected:
    // r as entered: the curve and the other form are made from it.
    std::vector<SymScalar*> DefiningExpressions() override { return {degrees_ ? &rDegrees_ : &rRadians_}; }
    void RebuildFromDefinition() override { Update(); }

private:
    // The parameter of the nearest curve point and the distance from the
    // origin.
    std::pair<SCReal, SCReal> PolarTarget(SCReal x, SCReal y) const;

    SymScalar working_;
    SymScalar rDegrees_;
    SymScalar rRadians_;
    bool degrees_;
};

class SymGDraggableParametricCurve : public SymGParametricCurve, public SymDraggableCurve {
public:
    SymGDraggableParametricCurve(SolvingContext* context, const SymScalar& x, const SymScalar& y, const SymScalar& t,
                                 SCReal start, SCReal end);

    int GetTypeId() const override { return GType::DraggableParametricCurve; }

    const SymParametricCurve& GetWorkingCurve() const { return working_; }
    // As the polar graph's SetDefinition.
    void SetCurve(const SymScalar& x, const SymScalar& y, const SymScalar& t);
    void Update();

    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;

    // ---- the draggable part ----
    // Newton's method on x(t, v) = X, y(t, v) = Y from the nearest point's
    // parameter and w.
    SCReal SolveFrom(int i, SCReal w, SCReal x, SCReal y, int& status) override;
    SCReal SolveFresh(int i, SCReal x, SCReal y, int& status) override;
    // The variable that moves the curve point at u most across the curve.
    int ChooseVariable(SCReal u, const SymScalarList& excluded) override;

protected:
    void RebuildFromDefinition() override { Update(); }

private:
    SymParametricCurve working_;
};

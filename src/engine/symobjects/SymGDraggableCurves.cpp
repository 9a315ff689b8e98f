// Polar function graphs and draggable parametric curves.
#include "engine/symobjects/SymGDraggableCurves.h"

#include <cmath>

#include "engine/graph/StepChoice.h"
#include "engine/symconstruct/NoTwinSteps.h"
#include "engine/symobjects/SymGFunction.h"
#include "numeric/LinearSystems.h"
#include "numeric/SCApproximateDerivative.h"
#include "symbolic/algebra/SymScalarMVEvaluator.h"
#include "symbolic/nodes/SymScalarFunction.h"

namespace {

// Newton's method of the parametric drag: iterations and both tolerances.
constexpr int kNewtonIterations = 10;
constexpr double kNewtonTolerance = 1e-8;
constexpr int kPolishIterations = 3;
constexpr double kPolishTolerance = 1e-13;

// The function-equation rule shared by both classes: count 1 and an
// equation edge first.
bool FunctionEquationRule(const gobject& self, SolvingContext* context, std::unique_ptr<construction>* out,
                          bool make)
{
    const gobject* e[1] = {nullptr};
    if (self.open_equations != 1 || self.OpenEdges(e, 1) < 1 || e[0]->GetConstructionKindCode() != GKind::Equation)
        return false;
    return step_choice::Make<SymConstructFunctionEquation>(out, make, context, step_choice::G(&self),
                                                           step_choice::G(e[0]));
}

// The node's own value, which the numeric solvers overwrite.
SCReal NodeValue(SymScalar v)
{
    v.ReevaluateNumeric();
    return v.GetValue();
}

SCReal DerivativeAt(const SymScalar& e, const SymScalar& v, SCReal at)
{
    SymScalarFunction f(e, v);
    SCApproximateDerivative d(&f, 1);
    return d.Evaluate(at);
}

}  // namespace

// ---- SymGPolarFunction -----------------------------------------------------------

SymGPolarFunction::SymGPolarFunction(SolvingContext* context, const SymScalar& r, const SymScalar& theta, SCReal start,
                                     SCReal end, bool degrees)
    : SymGParametricCurve(context, theta, start, end), degrees_(degrees)
{
    SetDefinition(theta, r);
}

// Everything that may fail on a tree too large is computed before anything
// is replaced, so that a failed definition leaves the graph as it was.
void SymGPolarFunction::SetDefinition(const SymScalar& theta, const SymScalar& r)
{
    const SymScalar a = degrees_ ? SymMultiply(theta, SymDivide(SymPi(), SymScalar::ConstructInt(180))) : theta;
    SymParametricCurve curve(SymMultiply(r, SymCos(a, false)), SymMultiply(r, SymSin(a, false)), theta);
    SymScalar inDegrees = degrees_ ? r : r.RadianTrigsToDegreeTrigs();
    SymScalar inRadians = degrees_ ? r.DegreeTrigsToRadianTrigs() : r;
    SymScalar working = WorkingForm(degrees_ ? inDegrees : inRadians);
    std::vector<SymScalar> variables = VariablesExcept({working}, theta);
    SetSymCurve(curve);
    rDegrees_ = std::move(inDegrees);
    rRadians_ = std::move(inRadians);
    working_ = std::move(working);
    SetFreeVariables(std::move(variables));
}

void SymGPolarFunction::Update() { SetDefinition(GetSymParameter(), degrees_ ? rDegrees_ : rRadians_); }

bool SymGPolarFunction::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    // Count 0: the curve keeps its expression (the base's null step).
    if (open_equations == 1)
        return FunctionEquationRule(*this, CurveContext(), out, make);
    return SymGParametricCurve::GetConstruction(out, make);
}

SymScalar SymGPolarFunction::Residual(SCReal theta, SCReal r) const
{
    return SymSubtract(working_.SubstituteVariable(GetSymParameter(), SymScalar::ConstructReal(theta), false),
                       SymScalar::ConstructReal(r));
}

// The curve is solved to pass through the mouse point at the mouse's own
// angle (or the opposite one with a negative radius) on the winding nearest
// to the nearest curve point's parameter, inside the drawn range when the
// range holds one. The nearest point's parameter itself would leave the
// curve off the mouse wherever the two angles differ.
std::pair<SCReal, SCReal> SymGPolarFunction::PolarTarget(SCReal x, SCReal y) const
{
    SCReal nearest(0.0);
    ProjectPoint(s_vector(x, y), &nearest);
    const double turn = degrees_ ? 360.0 : 2.0 * M_PI;
    const double phi = std::atan2(y.value, x.value) * (turn / (2.0 * M_PI));
    const double rho = std::hypot(x.value, y.value);
    const double n = nearest.value;
    auto wrap = [turn](double d) { return d - turn * std::round(d / turn); };
    const bool ranged = SCRealLess(start_, end_);
    auto inside = [&](double a) { return !ranged || (a >= start_.value && a <= end_.value); };
    double bestAngle = n + wrap(phi - n), bestRadius = rho;
    bool bestInside = inside(bestAngle);
    for (const double half : {0.0, turn / 2.0})
        for (const double k : {-1.0, 0.0, 1.0}) {
            const double a = n + wrap(phi + half - n) + k * turn;
            const bool in = inside(a);
            if ((in && !bestInside) || (in == bestInside && std::fabs(a - n) < std::fabs(bestAngle - n))) {
                bestAngle = a;
                bestRadius = half == 0.0 ? rho : -rho;
                bestInside = in;
            }
        }
    return {SCReal(bestAngle), SCReal(bestRadius)};
}

SCReal SymGPolarFunction::SolveFrom(int i, SCReal w, SCReal x, SCReal y, int& status)
{
    const auto [theta, rho] = PolarTarget(x, y);
    return SymDraggableCurve::SolveFrom(i, w, theta, rho, status);
}

SCReal SymGPolarFunction::SolveFresh(int i, SCReal x, SCReal y, int& status)
{
    const auto [theta, rho] = PolarTarget(x, y);
    return SymDraggableCurve::SolveFresh(i, theta, rho, status);
}

// ---- SymGDraggableParametricCurve ----------------------------------------------

SymGDraggableParametricCurve::SymGDraggableParametricCurve(SolvingContext* context, const SymScalar& x,
                                                           const SymScalar& y, const SymScalar& t, SCReal start,
                                                           SCReal end)
    : SymGParametricCurve(context, x, y, t, start, end), working_(x, y, t)
{
    SetCurve(x, y, t);
}

void SymGDraggableParametricCurve::SetCurve(const SymScalar& x, const SymScalar& y, const SymScalar& t)
{
    SymParametricCurve working(WorkingForm(x), WorkingForm(y), t);
    std::vector<SymScalar> variables = VariablesExcept({working.xExpression, working.yExpression}, t);
    SetSymCurve(SymParametricCurve(x, y, t));
    working_ = std::move(working);
    SetFreeVariables(std::move(variables));
}

void SymGDraggableParametricCurve::Update() { SetCurve(GetSymX(), GetSymY(), GetSymParameter()); }

bool SymGDraggableParametricCurve::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    if (open_equations == 1)
        return FunctionEquationRule(*this, CurveContext(), out, make);
    return SymGParametricCurve::GetConstruction(out, make);
}

SCReal SymGDraggableParametricCurve::SolveFrom(int i, SCReal w, SCReal x, SCReal y, int& status)
{
    status = kNotFound;
    if (!InRange(i))
        return w;
    SCReal t0(0.0);
    ProjectPoint(s_vector(x, y), &t0);
    const SymScalar t = working_.parameter;
    const SymScalar v = GetFreeVariable(i);
    const SCReal keptT = NodeValue(t), keptV = NodeValue(v);
    SymScalarList expressions, unknowns;
    expressions.AppendCopy(working_.xExpression);
    expressions.AppendCopy(working_.yExpression);
    unknowns.AppendCopy(t);
    unknowns.AppendCopy(v);
    SymScalarMVEvaluator system(expressions, unknowns);
    NewtonSolver newton(&system);
    const SCReal target[2] = {x, y};
    SCReal point[2] = {t0, w};
    const int answer = newton.Solve(target, point, kNewtonIterations, SCReal(kNewtonTolerance),
                                    SCReal(kNewtonTolerance));
    if (answer == NewtonSolver::Converged) {
        // A converged solve may stop up to 1e-8 off the mouse; a few more
        // steps bring the curve onto it, kept only when they converge.
        SCReal sharper[2] = {point[0], point[1]};
        if (newton.Solve(target, sharper, kPolishIterations, SCReal(kPolishTolerance), SCReal(kPolishTolerance)) ==
            NewtonSolver::Converged) {
            point[0] = sharper[0];
            point[1] = sharper[1];
        }
    }
    // The solver leaves its last trial in the nodes; the curve stays as it was.
    SymScalar(t).SetNumericValue(keptT);
    SymScalar(v).SetNumericValue(keptV);
    if (answer != NewtonSolver::Converged)
        return w;
    status = kFound;
    return point[1];
}

SCReal SymGDraggableParametricCurve::SolveFresh(int i, SCReal x, SCReal y, int& status)
{
    return SolveFrom(i, GetFreeVariableValue(i), x, y, status);
}

int SymGDraggableParametricCurve::ChooseVariable(SCReal u, const SymScalarList& excluded)
{
    const SymScalar& t = working_.parameter;
    const SCReal xt = DerivativeAt(working_.xExpression, t, u);
    const SCReal yt = DerivativeAt(working_.yExpression, t, u);
    const SymScalar exact = SymScalar::ConstructReal(u);
    const SymScalar xu = working_.xExpression.SubstituteVariable(t, exact, false);
    const SymScalar yu = working_.yExpression.SubstituteVariable(t, exact, false);
    int best = 0;
    SCReal bestSensitivity(0.0);
    for (int i = 0; i < GetFreeVariableCount(); ++i) {
        const SymScalar v = GetFreeVariable(i);
        if (excluded.ContainsEqual(v))
            continue;
        const SCReal at = GetFreeVariableValue(i);
        const SCReal s = SCRealAbs(DerivativeAt(xu, v, at) * yt - DerivativeAt(yu, v, at) * xt);
        if (SCRealGreater(s, bestSensitivity)) {
            bestSensitivity = s;
            best = i;
        }
    }
    return best;
}

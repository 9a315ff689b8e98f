#include "engine/graph/SymDraggableCurve.h"

#include "numeric/NumericTolerances.h"
#include "numeric/RootFinder.h"
#include "numeric/SCApproximateDerivative.h"
#include "symbolic/nodes/SymScalarFunction.h"

namespace {

// The root search of a drag: both tolerances, the number of widened ranges
// tried and their growth.
constexpr double kRootTolerance = 0.0001;
constexpr int kRootTries = 3;
constexpr double kRootGrowth = 100.0;
// A derivative below this gives no usable Newton-like start bracket.
constexpr double kFlatDerivative = 1e-8;
// Roots closer than this are taken to lie on the same branch.
constexpr double kSameBranch = 0.001;
constexpr int kMaxRefineDepth = 4;

// Most Newton steps that sharpen a bracketed root.
constexpr int kPolishSteps = 6;

// The bisection stops within 0.0001 of the root, which leaves the curve
// visibly short of the mouse at a large scale: Newton steps from there, each
// kept only when it brings f nearer to 0.
SCReal Polish(SCFunction& f, SCReal root)
{
    SCApproximateDerivative derivative(&f, 1);
    const SCReal slope = derivative.Evaluate(root);
    if (!slope.IsBoundedFinite() || SCRealAbs(slope) < SCReal(kFlatDerivative))
        return root;
    SCReal value = f.Evaluate(root);
    for (int k = 0; k < kPolishSteps && IsFiniteNumber(value) && value.value != 0.0; ++k) {
        const SCReal next = root - value / slope;
        const SCReal nextValue = f.Evaluate(next);
        if (!IsFiniteNumber(nextValue) || !(SCRealAbs(nextValue) < SCRealAbs(value)))
            break;
        root = next;
        value = nextValue;
    }
    return root;
}

// Searches a root of f in [lo, hi], widening the range when needed.
SCReal FindRoot(SCFunction& f, SCReal lo, SCReal hi, SCReal fallback, int& status)
{
    UnknownDomainBisectionRootFinder finder(&f, lo, hi, SCReal(kRootTolerance), SCReal(kRootTolerance), kRootTries,
                                            SCReal(kRootGrowth), 0);
    SCReal root(0.0);
    status = finder.FindRoot(root);
    return status == SymDraggableCurve::kFound ? Polish(f, root) : fallback;
}

}  // namespace

SymScalar SymDraggableCurve::GetFreeVariable(int i) const
{
    return InRange(i) ? freeVariables_[static_cast<std::size_t>(i)] : SymScalar();
}

SCReal SymDraggableCurve::GetFreeVariableValue(int i) const
{
    if (!InRange(i))
        return SCReal(0.0);
    // The node's own value: the variable engine sets it, not this handle.
    SymScalar v = freeVariables_[static_cast<std::size_t>(i)];
    v.ReevaluateNumeric();
    return v.GetValue();
}

void SymDraggableCurve::SetFreeVariableValue(int i, SCReal value)
{
    if (InRange(i))
        freeVariables_[static_cast<std::size_t>(i)].SetNumericValue(value);
}

int SymDraggableCurve::FindFreeVariable(const SymScalar& v) const
{
    for (int i = 0; i < GetFreeVariableCount(); ++i)
        if (freeVariables_[static_cast<std::size_t>(i)].Equals(v))
            return i;
    return -1;
}

void SymDraggableCurve::InitFreeVariables()
{
    for (int i = 0; i < GetFreeVariableCount(); ++i)
        if (SCRealEqual(GetFreeVariableValue(i), SCReal(0.0)))
            SetFreeVariableValue(i, SCReal(1.0));
}

void SymDraggableCurve::SetFreeVariables(const OrderedSymScalarList& variables)
{
    std::vector<SymScalar> list;
    for (const SymScalar* v : variables)
        list.push_back(*v);
    freeVariables_ = std::move(list);
}

SymScalar SymDraggableCurve::Residual(SCReal, SCReal) const { return SymScalar::ConstructInt(0); }

SCReal SymDraggableCurve::SolveFrom(int i, SCReal w, SCReal x, SCReal y, int& status)
{
    status = kNotFound;
    if (!InRange(i))
        return w;
    SymScalarFunction f(Residual(x, y), freeVariables_[static_cast<std::size_t>(i)]);
    SCApproximateDerivative derivative(&f, 1);
    const SCReal d0 = derivative.Evaluate(w);
    const SCReal f0 = f.Evaluate(w);
    SCReal lo(-1.0), hi(1.0);
    if (d0.IsBoundedFinite() && !(SCRealAbs(d0) < SCReal(kFlatDerivative))) {
        // A bracket from w past the Newton step, so the nearer root is met.
        const SCReal k = w - SCReal(1.5) * f0 / d0;
        lo = SCRealLess(k, w) ? k : w;
        hi = SCRealLess(k, w) ? w : k;
    }
    return FindRoot(f, lo, hi, w, status);
}

SCReal SymDraggableCurve::SolveFresh(int i, SCReal x, SCReal y, int& status)
{
    status = kNotFound;
    if (!InRange(i))
        return SCReal(0.0);
    SymScalarFunction f(Residual(x, y), freeVariables_[static_cast<std::size_t>(i)]);
    return FindRoot(f, SCReal(-1.0), SCReal(1.0), SCReal(0.0), status);
}

int SymDraggableCurve::ChooseVariable(SCReal u, const SymScalarList& excluded)
{
    const SymScalar e = Residual(u, SCReal(0.0));
    int best = 0;
    SCReal bestSensitivity(0.0);
    for (int i = 0; i < GetFreeVariableCount(); ++i) {
        const SymScalar& v = freeVariables_[static_cast<std::size_t>(i)];
        if (excluded.ContainsEqual(v))
            continue;
        SymScalarFunction f(e, v);
        SCApproximateDerivative derivative(&f, 1);
        const SCReal s = SCRealAbs(derivative.Evaluate(GetFreeVariableValue(i)));
        if (SCRealGreater(s, bestSensitivity)) {
            bestSensitivity = s;
            best = i;
        }
    }
    return best;
}

SCReal SymDraggableCurve::Drag(int i, SCReal w, SCReal x0, SCReal y0, SCReal x1, SCReal y1, int& status)
{
    const SCReal r = SolveFrom(i, w, x1, y1, status);
    if (status != kFound)
        return r;
    return Refine(i, w, x0, y0, x1, y1, r, 0);
}

SCReal SymDraggableCurve::Refine(int i, SCReal w, SCReal ax, SCReal ay, SCReal bx, SCReal by, SCReal root, int depth)
{
    if (depth >= kMaxRefineDepth)
        return root;
    const SCReal mx = (ax + bx) * SCReal(0.5), my = (ay + by) * SCReal(0.5);
    int status = kNotFound;
    const SCReal m = SolveFrom(i, w, mx, my, status);
    if (status != kFound)
        return root;
    const SCReal e = SolveFrom(i, m, bx, by, status);
    if (status != kFound)
        return root;
    if (!SCRealGreater(SCRealAbs(e - root), SCReal(kSameBranch)))
        return root;
    const SCReal m2 = Refine(i, w, ax, ay, mx, my, m, depth + 1);
    return Refine(i, m2, mx, my, bx, by, e, depth + 1);
}

// The exact solver of solve nodes: normalising, factoring, solving factors as
// polynomials, inverting elementary functions, choosing the shown root.
#include "symbolic/algebra/SolveWorklist.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "numeric/NumericTolerances.h"
#include "symbolic/algebra/Polynomial.h"
#include "symbolic/core/AlgebraCancel.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/ExpressionValueFunction.h"
#include "symbolic/nodes/NaryRValue.h"
#include "symbolic/nodes/SolveRValue.h"

namespace {

// A candidate is the shown root when it lies this close, relative to the
// root's size (absolute below 1).
constexpr double kAcceptRelative = 1e-6;
// The numeric solve stops at about 1e-4; the refinement looks for the sign
// change this far on either side, relative to the root's size.
constexpr double kRefineReach = 1e-3;
// Halvings of the refinement: far more than a double's 52 bits need.
constexpr int kMaxHalvings = 200;

SymScalar NewEquation(const SymScalar& left, const SymScalar& right)
{
    return EqualRValue::ConstructSides(left, right, false, true);
}

// The inverse of the function at the root of the left side, if it has one.
std::optional<SymScalar> Inverse(int typeId, const SymScalar& b)
{
    switch (typeId) {
    case NodeType::Log: return SymExp(b);
    case NodeType::Exp: return SymLog(b);
    case NodeType::Sin: return SymASin(b);
    case NodeType::Cos: return SymACos(b);
    case NodeType::Tan: return SymATan(b);
    case NodeType::ASin: return SymSin(b, false);
    case NodeType::ACos: return SymCos(b, false);
    case NodeType::ATan: return SymTan(b, false);
    case NodeType::ASinh: return SymSinh(b);
    case NodeType::ACosh: return SymCosh(b);
    case NodeType::ATanh: return SymTanh(b);
    default: return std::nullopt;
    }
}

// A NaN fails both comparisons and gives 0, so it never counts as a sign change in a product of
// signs.
double Sign(SCReal v) { return v.value < 0.0 ? -1.0 : (v.value > 0.0 ? 1.0 : 0.0); }

// Bisection of a sign change in [lo, hi] down to neighbouring doubles.
bool Bisect(SCFunction& f, double lo, double hi, double& root)
{
    // The loop keeps flo as the value at lo and the sign change between lo and hi. For x^2 - 2 on
    // [1, 2], the midpoint 1.5 gives 0.25, opposite to -1, so hi becomes 1.5; then 1.25 gives a
    // negative value and becomes lo.
    SCReal flo = f.Evaluate(SCReal(lo));
    for (int i = 0; i < kMaxHalvings; ++i) {
        const double mid = 0.5 * (lo + hi);
        // The midpoint rounds onto an end once no double lies between the two, and no further
        // halving is possible.
        if (mid <= lo || mid >= hi)
            break;
        const SCReal fmid = f.Evaluate(SCReal(mid));
        // A pole or a gap in the domain inside the interval ends the search, and Refine then keeps
        // its starting value.
        if (!IsFiniteNumber(fmid))
            return false;
        if (fmid.value == 0.0) {
            root = mid;
            return true;
        }
        if (Sign(fmid) == Sign(flo)) {
            lo = mid;
            flo = fmid;
        } else {
            hi = mid;
        }
    }
    // Neither end need be an exact zero, so the one with the smaller residual is taken.
    root = std::abs(flo.value) <= std::abs(f.Evaluate(SCReal(hi)).value) ? lo : hi;
    return true;
}

// r refined to the sign change next to it; r itself when there is none on
// exactly one side (a double root, or roots on both sides).
double Refine(SCFunction& f, double r)
{
    const SCReal fr = f.Evaluate(SCReal(r));
    if (!IsFiniteNumber(fr) || fr.value == 0.0)
        return r;
    // A root of 50 is searched 0.05 to each side, and a root of 0.2 by 0.001.
    const double reach = kRefineReach * std::max(1.0, std::abs(r));
    const SCReal below = f.Evaluate(SCReal(r - reach));
    const SCReal above = f.Evaluate(SCReal(r + reach));
    // A side whose value is not finite counts as having no sign change, so the other side can
    // still be used.
    const bool left = IsFiniteNumber(below) && Sign(below) * Sign(fr) < 0.0;
    const bool right = IsFiniteNumber(above) && Sign(above) * Sign(fr) < 0.0;
    if (left == right)
        return r;
    double root = r;
    // The root itself serves as one end of the bracket, on the side where the sign differs.
    if (!(left ? Bisect(f, r - reach, r, root) : Bisect(f, r, r + reach, root)))
        return r;
    return root;
}

SCReal CandidateValue(const SymScalar& candidate)
{
    SymScalar copy = candidate;
    copy.ReevaluateNumeric();
    return copy.GetValue();
}

}  // namespace

// ---------------------------------------------------------------------------

SCReal NumericSolveRoot(const SymScalar& equation, const SymScalar& variable, SCReal lastRoot, int signCode)
{
    SolveRValue node(equation, variable, lastRoot);
    node.SetSignCode(signCode);
    // The numeric solve starts from the last root held by the node; its result is only
    // approximate, and Refine sharpens it on the same equation written as a single expression.
    const SCReal root = node.EvaluateNumeric(SCReal(), SCReal());
    if (!IsFiniteNumber(root))
        return SCReal::ConstructFromKind(SCReal::Indeterminate);
    ExpressionValueFunction f(node.EquationAsExpression(), variable);
    return SCReal(Refine(f, root.value));
}

SolveWorklist::SolveWorklist(const SymScalar& equation, const SymScalar& variable)
    : variable_(variable), equation_(equation)
{
}

template <class Step>
bool SolveWorklist::Drain(int list, Step step, int& steps)
{
    bool any = false;
    SymScalar item;
    // The item is moved out of the list before the step runs, so a step may append to any list,
    // including this one. The count is shared by all lists and bounds the whole run, not each
    // drain.
    while (steps < kMaxSteps && lists_[list].PopLastInto(item)) {
        AlgebraCancel::ThrowIfCancelled();
        ++steps;
        any = true;
        step(item);
    }
    return any;
}

// Equations pass through normalising, factoring and polynomial solving, and end as candidates or
// as equations to invert, which return to the first list. For ln(x) = 2 the first round finds
// ln(x) as the atom with root 2 and inverts to x = exp(2); the second round stores exp(2) as a
// candidate. The run ends after a round in which every list was empty, or at the step limit.
void SolveWorklist::Run()
{
    lists_[kToNormalise].AppendCopy(equation_);
    int steps = 0;
    bool finished = false;
    while (!finished && steps < kMaxSteps) {
        finished = true;
        // The &= operator does not short-circuit, so every list is drained in each round even
        // after an earlier one had work.
        finished &= !Drain(kToNormalise, [this](const SymScalar& i) { NormaliseEquation(i); }, steps);
        finished &= !Drain(kToFactor, [this](const SymScalar& i) { FactorExpression(i); }, steps);
        finished &= !Drain(kToSolve, [this](const SymScalar& i) { SolveAsPolynomial(i); }, steps);
        finished &= !Drain(kToInvert, [this](const SymScalar& i) { InvertFunction(i); }, steps);
        // Items with several atoms are taken off and dropped, as no step here solves them.
        finished &= !Drain(kManyAtoms, [](const SymScalar&) {}, steps);
    }
}

void SolveWorklist::NormaliseEquation(const SymScalar& item)
{
    SymScalar e = item;
    if (item.GetTypeId() == NodeType::Equal) {
        const auto& equation = static_cast<const EqualRValue&>(*item);
        // From here on an item stands for an expression equal to zero.
        e = SymSubtract(equation.First(), equation.Second()).Simplify();
    }
    e.MakeUnique();
    e = e->ClearDenominators();
    SymScalar numerator;
    SymScalar denominator;
    e->SplitNumeratorDenominator(numerator, denominator, false);
    // A fraction vanishes only where its numerator does, so the denominator is left out.
    PushFactors(numerator, kToFactor);
}

void SolveWorklist::PushFactors(const SymScalar& x, int list)
{
    // A product is zero where one of its factors is, and a power is reduced to its base. One call
    // strips one level: a power inside a product is pushed whole.
    const auto* product = dynamic_cast<const NaryRValue*>(x.GetNode());
    if (x.GetTypeId() == NodeType::Product && product != nullptr) {
        for (const SymScalar& factor : product->Operands())
            lists_[list].AppendCopy(factor);
    } else if (x.GetTypeId() == NodeType::Power) {
        lists_[list].AppendCopy(x->GetFirstOperand());
    } else {
        lists_[list].AppendCopy(x);
    }
}

void SolveWorklist::FactorExpression(const SymScalar& item) { PushFactors(item.Factor(false, false), kToSolve); }

void SolveWorklist::SolveAsPolynomial(const SymScalar& item)
{
    OrderedSymScalarSet atoms;
    item.CollectPolynomialVariablesContaining(atoms, variable_);
    // A factor without the variable, such as a constant 3, contributes no root.
    if (atoms.GetCount() == 0)
        return;
    // In x + ln(x) both x and ln(x) are atoms, so the item is not a polynomial in a single one.
    if (atoms.GetCount() > 1) {
        lists_[kManyAtoms].AppendCopy(item);
        return;
    }
    const SymScalar p = *atoms.FrontItem();
    const Polynomial polynomial = Polynomial::ConstructFromExpression(item, p);
    SymScalarList roots;
    if (!polynomial.RootsReducingPowers(roots)) {
        lists_[kNoRoots].AppendCopy(item);
        return;
    }
    // Roots for the variable itself are finished candidates; roots for an atom such as ln(x) still
    // need that function undone.
    const bool isVariable = SymScalar::CompareCanonically(p, variable_) == 0;
    for (const SymScalar* r : roots) {
        if (isVariable)
            lists_[kCandidates].AppendCopy(r->Simplify());
        else
            lists_[kToInvert].AppendCopy(NewEquation(p, *r));
    }
}

// f(u) = b -> u = f^-1(b)   principal value only
void SolveWorklist::InvertFunction(const SymScalar& item)
{
    if (item.GetTypeId() != NodeType::Equal)
        return;
    const auto& equation = static_cast<const EqualRValue&>(*item);
    const SymScalar& left = equation.First();
    const std::optional<SymScalar> inverse = Inverse(left.GetTypeId(), equation.Second());
    // An atom whose function has no listed inverse ends this branch without a candidate.
    if (!inverse)
        return;
    lists_[kToNormalise].AppendCopy(NewEquation(left->GetFirstOperand(), *inverse));
}

SymScalar SolveWorklist::ChooseSolution(SCReal lastRoot, int signCode) const
{
    // The numeric root decides which solution is meant, and the exact candidates only supply its
    // form. For sin(x) = 0.5 with a numeric root near 2.618, the principal value 0.524 is too far
    // off, so the solve node is returned instead.
    const SCReal root = NumericSolveRoot(equation_, variable_, lastRoot, signCode);
    if (IsFiniteNumber(root)) {
        // A root of 200 accepts a distance of 2e-4, and a root of 0.5 accepts 1e-6.
        const double tolerance = kAcceptRelative * std::max(1.0, std::abs(root.value));
        const SymScalar* best = nullptr;
        double bestDistance = tolerance;
        for (const SymScalar* q : lists_[kCandidates]) {
            const SCReal value = CandidateValue(*q);
            if (!IsFiniteNumber(value))
                continue;
            const double distance = std::abs(value.value - root.value);
            // Strictly nearer wins: ties keep the earlier candidate.
            if (distance < bestDistance || (best == nullptr && distance <= tolerance)) {
                best = q;
                bestDistance = distance;
            }
        }
        if (best != nullptr)
            return *best;
    }
    // Without a matching candidate the result stays a solve node, which keeps the last root and
    // the sign code for later numeric evaluation.
    auto* node = new SolveRValue(equation_, variable_, lastRoot);
    node->SetSignCode(signCode);
    return SymScalar(node);
}

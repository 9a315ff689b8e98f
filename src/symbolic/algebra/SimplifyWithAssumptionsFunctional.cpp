// Resolution of sign-dependent nodes under assumptions.
#include "symbolic/algebra/SimplifyWithAssumptionsFunctional.h"

#include <numbers>

#include "symbolic/nodes/PiecewiseRValue.h"
#include "symbolic/nodes/RVAssumption.h"

namespace {

constexpr double kHalfPi = std::numbers::pi / 2;
constexpr double kThreeHalvesPi = 3 * std::numbers::pi / 2;

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }
// n pi / d, exactly.
SymScalar PiTimes(int n, int d) { return SymDivide(SymMultiply(Int(n), SymPi()), Int(d)); }

SCReal ValueOf(const SymScalar& x) { return x->GetNumericValue(); }
bool IsBelowZero(const SymScalar& x) { return SCRealLess(ValueOf(x), SCReal(0.0)); }

SymScalar Unique(const SymScalar& x)
{
    // Callers go on to change the result or store it, and a copy of its own keeps that away from
    // nodes shared with other trees.
    SymScalar copy = x;
    copy.MakeUnique();
    return copy;
}

// Two assumptions are the same when they state the same kind of the same
// expression. (The nodes' canonical order tells assumptions apart by kind
// only, which would drop x > 0 once y > 0 is kept.)
bool SameAssumption(const SymScalar& a, const SymScalar& b)
{
    // Both casts below need this check, since a list can also hold conditions that are not
    // assumption nodes; those fall back to plain equality.
    if (a.GetTypeId() == NodeType::Assumption && b.GetTypeId() == NodeType::Assumption) {
        const auto& p = static_cast<const RVAssumption&>(*a);
        const auto& q = static_cast<const RVAssumption&>(*b);
        return p.GetKind() == q.GetKind() && p.GetFirstOperand().Equals(q.GetFirstOperand());
    }
    return a.Equals(b);
}

bool ContainsSameAssumption(const SymScalarList& list, const SymScalar& a)
{
    for (const SymScalar* kept : list) {
        if (SameAssumption(*kept, a))
            return true;
    }
    return false;
}

}  // namespace

bool SimplifyWithAssumptionsFunctional::ShouldVisit(SymScalar& h)
{
    // A sign found at the present value need not hold over a whole range of integration.
    const int type = h.GetTypeId();
    return type != NodeType::Integral && type != NodeType::IndefiniteIntegral;
}

void SimplifyWithAssumptionsFunctional::Assume(const SymScalar& e, int kind)
{
    assumptions_.AppendCopy(SymScalar(new RVAssumption(Unique(e), kind)));
}

void SimplifyWithAssumptionsFunctional::Apply(SymScalar& h)
{
    // The address is taken before h is reassigned, because it is the key under which OnRevisit
    // looks up the replacement. An unchanged node address means that no rule applied, and nothing
    // is stored.
    const RValue* original = h.GetNode();
    const SymScalar resolved = Resolve(h);
    if (resolved.GetNode() != original) {
        replaced_[original] = resolved;
        h = resolved;
    }
}

void SimplifyWithAssumptionsFunctional::OnRevisit(SymScalar& h)
{
    if (const auto found = replaced_.find(h.GetNode()); found != replaced_.end()) {
        const SymScalar replacement = found->second;
        h = replacement;
    }
}

SymScalar SimplifyWithAssumptionsFunctional::Resolve(const SymScalar& h)
{
    SymScalar x = h;
    // An expression with assumptions: its assumptions join the list.
    if (x.GetTypeId() == NodeType::ExpressionWithAssumptions) {
        for (const SymScalar* a : static_cast<const RVExpressionWithAssumptions&>(*x).GetAssumptions())
            assumptions_.AppendCopy(*a);
        // Unwrapping alone already gives a different node, so Apply drops the wrapper even when no
        // rule below fits the inner expression.
        x = x->GetFirstOperand();
    }
    switch (x.GetTypeId()) {
    case NodeType::Power: {
        // 0^e -> 0   when e > 0 now
        const SymScalar exponent = x->GetSecondOperand();
        // The exponent's present value decides: 0^x with x = 3 becomes 0 under x > 0, while with x
        // = -1 the power stays as it is.
        if (x->GetFirstOperand().IsZero() && SCRealGreater(ValueOf(exponent), SCReal(0.0))) {
            Assume(exponent, RVAssumption::Positive);
            return Int(0);
        }
        return x;
    }
    case NodeType::ATan:
        return ResolveArcTangent(x);
    case NodeType::Fabs: {
        // |u| -> -u  when u < 0 now;   |u| -> u  otherwise
        const SymScalar u = x->GetFirstOperand();
        // For |x - 5| with x = 2 the operand is -3, so x - 5 is recorded as negative and the
        // result is -(x - 5), simplified.
        if (IsBelowZero(u)) {
            Assume(u, RVAssumption::Negative);
            return SymNegate(u).Simplify();
        }
        Assume(u, RVAssumption::Positive);
        return u.Simplify();
    }
    case NodeType::Signum: {
        // sign(u) -> -1  when u < 0 now;   sign(u) -> 1  otherwise
        const SymScalar u = x->GetFirstOperand();
        const bool negative = IsBelowZero(u);
        Assume(u, negative ? RVAssumption::Negative : RVAssumption::Positive);
        return Int(negative ? -1 : 1);
    }
    case NodeType::Piecewise: {
        // piecewise -> the value of the piece that holds now, under its condition
        SymScalar value;
        SymScalar condition;
        // When no piece can be selected the node stays as it is and no condition is recorded.
        if (!static_cast<const PiecewiseRValue&>(*x).SelectPiece(value, condition))
            return x;
        assumptions_.AppendCopy(condition);
        return Unique(value).Simplify();
    }
    default:
        return x;
    }
}

SymScalar SimplifyWithAssumptionsFunctional::ResolveArcTangent(const SymScalar& h)
{
    // Converting first lets a quotient that QuotientToTan turns into a tangent match as well as a
    // tangent written out.
    const SymScalar argument = h->GetFirstOperand().QuotientToTan();
    if (argument.GetTypeId() != NodeType::Tan)
        return h;
    const SymScalar w = argument->GetFirstOperand();
    // The value of w picks which multiple of pi brings it back into the range of arctan. One
    // period on either side of the central one is handled; further out the node is returned
    // unchanged.
    const SCReal v = ValueOf(w);
    if (SCRealGreater(v, SCReal(kHalfPi))) {
        // arctan(tan w) -> w - pi   for pi/2 < w < 3 pi/2
        if (!SCRealLess(v, SCReal(kThreeHalvesPi)))
            return h;
        // The open interval is stated as two positive differences with exact multiples of pi. For
        // w = 2 they are w - pi/2 and 3 pi/2 - w, and the result w - pi is about -1.14.
        Assume(SymSubtract(w, PiTimes(1, 2)), RVAssumption::Positive);
        Assume(SymSubtract(PiTimes(3, 2), w), RVAssumption::Positive);
        return SymSubtract(w, SymPi()).Simplify();
    }
    if (!SCRealLess(v, SCReal(-kHalfPi))) {
        // arctan(tan w) -> w   for -pi/2 < w < pi/2
        Assume(SymAdd(w, PiTimes(1, 2)), RVAssumption::Positive);
        Assume(SymSubtract(PiTimes(1, 2), w), RVAssumption::Positive);
        return w.Simplify();
    }
    // arctan(tan w) -> w + pi   for -3 pi/2 < w < -pi/2
    if (!SCRealGreater(v, SCReal(-kThreeHalvesPi)))
        return h;
    // The mirror case: w = -2 lies between -3 pi/2 and -pi/2, so the result is w + pi, about 1.14.
    Assume(SymAdd(w, PiTimes(3, 2)), RVAssumption::Positive);
    Assume(SymSubtract(SymNegate(PiTimes(1, 2)), w), RVAssumption::Positive);
    return SymAdd(w, SymPi()).Simplify();
}

SymScalar AssumptionPass(const SymScalar& x, bool& found)
{
    found = false;
    // The walk replaces handles inside the tree, so it runs on a copy and leaves x intact.
    SymScalar s = Unique(x);
    SimplifyWithAssumptionsFunctional resolve;
    resolve.Visit(s);
    s = s.Simplify();
    SymScalarList kept;
    const SymScalarList& made = resolve.GetAssumptions();
    // Walking backwards puts the latest assumption first. Made in the order x > 0, y > 0, x > 0,
    // the kept list is x > 0, y > 0.
    for (auto cell = made.end(); cell != made.begin();) {
        --cell;
        SymScalar a = Unique(**cell);
        // Entries taken from a piecewise condition or a wrapper may be other nodes, for which the
        // cast would be invalid. Normalising precedes the duplicate check so that different
        // spellings of one assumption can match.
        if (a.GetTypeId() == NodeType::Assumption)
            static_cast<RVAssumption&>(*a).Normalize();
        OrderedSymScalarList variables;
        a.CollectVariables(variables);
        if (!variables.IsEmpty() && !ContainsSameAssumption(kept, a))
            kept.AppendCopy(a);
    }
    // The result may still differ from x here, for instance when |-2| was resolved, but there is
    // no condition worth attaching.
    if (kept.IsEmpty())
        return s;
    found = true;
    return SymScalar(new RVExpressionWithAssumptions(s, kept));
}

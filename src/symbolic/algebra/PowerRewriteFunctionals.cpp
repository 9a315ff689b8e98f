// Power and root rewrites.
#include "symbolic/algebra/PowerRewriteFunctionals.h"

#include <cstdlib>
#include <vector>

#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/NaryRValue.h"
#include "symbolic/nodes/RVNumeric.h"

namespace {

// Rewrites powers, roots and products, one visited expression node at a time. Each Apply first
// tests the node's type and returns with the handle untouched when the pattern does not fit;
// otherwise it builds a replacement from the operands and assigns it to h as its last step. The
// product rewrites share one scheme: walk the factors, gather the matching ones, multiply the
// others into a rest, and give up when too few matched. The Apply methods write no members, so one
// node's result does not depend on another's through them.
SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

// The cast is unchecked, so callers test for NodeType::Product first. They also finish their loop
// before assigning h, because the list belongs to the node that h holds.
const std::vector<SymScalar>& FactorsOf(const SymScalar& product)
{
    return static_cast<const NaryRValue&>(*product).Operands();
}

bool IsDegreeTrig(const SymScalar& b)
{
    switch (b.GetTypeId()) {
    case NodeType::Sin:
        return static_cast<const SinRValue&>(*b).IsDegrees();
    case NodeType::Cos:
        return static_cast<const CosRValue&>(*b).IsDegrees();
    default:
        return false;
    }
}

// The Pythagorean replacement of b^2 for b = f(u).
SymScalar SquareReplacement(const SymScalar& b)
{
    const SymScalar u = b->GetFirstOperand();
    // The unit flag is carried over to the replacement function, so sin^2 of a degree argument
    // becomes a cosine that is also in degrees. Hyperbolic kinds have no such flag and yield
    // false.
    const bool degrees = IsDegreeTrig(b);
    const SymScalar two = Int(2);
    switch (b.GetTypeId()) {
    case NodeType::Sin:  // sin^2 u -> 1 - cos^2 u
        return SymSubtract(Int(1), SymPower(SymCos(u, degrees), two));
    case NodeType::Cos:  // cos^2 u -> 1 - sin^2 u
        return SymSubtract(Int(1), SymPower(SymSin(u, degrees), two));
    case NodeType::Sinh:  // sinh^2 u -> -1 + cosh^2 u
        return SymAdd(Int(-1), SymPower(SymCosh(u), two));
    // The default stands for cosh, so b must be one of the four kinds: any other type would be
    // rewritten as if it were cosh.
    default:  // cosh^2 u -> 1 + sinh^2 u
        return SymAdd(Int(1), SymPower(SymSinh(u), two));
    }
}

// The integer value of e when it is an integer fitting 16 signed bits.
bool SmallIntegerValue(const SymScalar& e, int& value)
{
    if (e.GetTypeId() != NodeType::Integer)
        return false;
    const SCBigInteger& v = static_cast<const RVInteger&>(*e).GetValue();
    // Accepts magnitudes up to 32767 on either side of zero, so -32768 is refused. The digit count
    // is tested before digit 0 is read, and value stays unwritten on failure.
    if (v.GetCount() != 1 || v.GetDigit(0) > 0x7FFF)
        return false;
    value = v.IsNegative() ? -static_cast<int>(v.GetDigit(0)) : v.GetDigit(0);
    return true;
}

}  // namespace

void SinSquaredRemovalFunctional::Apply(SymScalar& h)
{
    if (h.GetTypeId() != NodeType::Power)
        return;
    const SymScalar b = h->GetFirstOperand();
    int e = 0;
    // The |e| < 2 test is needed for correctness: for e = 1 the halved exponent is 0, yet p would
    // still hold the replacement of b^2. The 16-bit limit on e keeps std::abs from overflowing.
    if (b.GetTypeId() != trigKind_ || !SmallIntegerValue(h->GetSecondOperand(), e) || std::abs(e) < 2)
        return;
    const int m = std::abs(e);
    SymScalar p = SquareReplacement(b);
    if (m / 2 > 1)
        p = SymPower(p, Int(m / 2));
    // An odd exponent leaves one factor b over. For sin(u)^5, m / 2 = 2 and m % 2 = 1, giving (1 -
    // cos^2 u)^2 sin u; for e = -5 the whole product is then inverted below.
    if (m % 2 == 1)
        p = SymMultiply(p, b);
    if (e < 0)
        p = SymPower(p, Int(-1));
    h = p.Simplify();
}

void SpecificAngleTanHalfAngleSubstitutionFunctional::Apply(SymScalar& h)
{
    const int type = h.GetTypeId();
    const bool circular = type == NodeType::Sin || type == NodeType::Cos;
    const bool hyperbolic = type == NodeType::Sinh || type == NodeType::Cosh;
    if (!circular && !hyperbolic)
        return;
    const SymScalar u = h->GetFirstOperand();
    if (!u.Contains(angle_, false))
        return;
    const SymScalar half = SymDivide(u, Int(2));
    const SymScalar t = circular ? SymTan(half, false) : SymTanh(half);
    const SymScalar t2 = SymPower(t, Int(2));
    const SymScalar twoT = SymMultiply(Int(2), t);
    SymScalar result;
    // All four forms are rational in t. At t = 1 the sine form gives 2/2 = 1 and the cosine form
    // 0/2 = 0, the values at u = pi/2. The hyperbolic forms differ in the sign of t^2.
    switch (type) {
    case NodeType::Sin:  // 2t / (1 + t^2)
        result = SymDivide(twoT, SymAdd(Int(1), t2));
        break;
    case NodeType::Cos:  // (1 - t^2) / (1 + t^2)
        result = SymDivide(SymSubtract(Int(1), t2), SymAdd(Int(1), t2));
        break;
    case NodeType::Sinh:  // 2t / (1 - t^2)
        result = SymDivide(twoT, SymSubtract(Int(1), t2));
        break;
    default:  // cosh: (1 + t^2) / (1 - t^2)
        result = SymDivide(SymAdd(Int(1), t2), SymSubtract(Int(1), t2));
        break;
    }
    h = result.Simplify();
}

void ExpandFractionalPowersFunctional::Apply(SymScalar& h)
{
    if (h.GetTypeId() != NodeType::Power)
        return;
    const SymScalar b = h->GetFirstOperand();
    const SymScalar e = h->GetSecondOperand();
    if (b.GetTypeId() != NodeType::Sum || e.GetTypeId() != NodeType::Rational)
        return;
    std::int16_t p = 0;
    std::int16_t q = 0;
    // Exponents of 1 or less, negative ones included, stay as they are. Past this test p > q > 0,
    // so r and w cannot be negative, and r < q fits back into 16 bits.
    if (!static_cast<const RVRational&>(*e).GetSmallParts(p, q) || !(q < p) || q <= 0)
        return;
    // b^(p/q) -> b^(r/q) * expand(b^w)
    const int r = p % q;
    const int w = p / q;
    // For (x + 1)^(5/2), r = 1 and w = 2: f is (x + 1)^(1/2), g is x^2 + 2x + 1, and the result
    // has the root multiplied into each term of g.
    const SymScalar f = SymPower(b, SymScalar(RVRational::ConstructFromInts(static_cast<std::int16_t>(r), q)));
    const SymScalar g = SymPower(b, Int(w))->Expand();
    h = f->MultiplyOut(g);
}

void CombineNegativeRootsFunctional::Apply(SymScalar& h)
{
    if (h.GetTypeId() != NodeType::Product)
        return;
    std::vector<SymScalar> roots;
    SymScalar rest = Int(1);
    for (const SymScalar& factor : FactorsOf(h)) {
        const bool root = factor.GetTypeId() == NodeType::Power &&
                          (factor->GetSecondOperand()->IsOneHalf() || factor->GetSecondOperand()->IsMinusOneHalf()) &&
                          SCRealLess(factor->GetFirstOperand().GetValue(), SCReal(0.0));
        if (root)
            roots.push_back(factor);
        else
            rest = SymMultiply(rest, factor);
    }
    // An odd number of roots would leave a single factor i over, which a real sign cannot express.
    if (roots.size() < 2 || roots.size() % 2 != 0)
        return;
    // sqrt(b) = i sqrt(-b): every pair of i's is a factor -1.
    SymScalar r = Int(1);
    // n is the net power of i: +1 for a root above the line, -1 for one below. It is even here
    // because the number of roots is even.
    int n = 0;
    for (const SymScalar& root : roots) {
        const SymScalar positive = SymSqrt(SymNegate(root->GetFirstOperand()));
        if (root->GetSecondOperand()->IsMinusOneHalf()) {
            r = SymDivide(r, positive);
            --n;
        } else {
            r = SymMultiply(r, positive);
            ++n;
        }
    }
    SymScalar d = SymMultiply(rest, r);
    // i^n is -1 when n is 2 more than a multiple of 4, and 1 otherwise. Two roots sqrt(-2)
    // sqrt(-3) give n = 2 and a minus sign; sqrt(-2) / sqrt(-3) gives n = 0 and none. The
    // remainder keeps the sign of n, hence the test for -2 as well.
    if (n % 4 == 2 || n % 4 == -2)
        d = SymNegate(d);
    h = d.Simplify();
}

void CombineAbsoluteValuesFunctional::Apply(SymScalar& h)
{
    if (h.GetTypeId() != NodeType::Product)
        return;
    SymScalar inside = Int(1);
    SymScalar rest = Int(1);
    int count = 0;
    for (const SymScalar& factor : FactorsOf(h)) {
        if (factor.GetTypeId() == NodeType::Fabs) {
            inside = SymMultiply(inside, factor->GetFirstOperand());
            ++count;
        } else if (factor.GetTypeId() == NodeType::Power && factor->GetFirstOperand().GetTypeId() == NodeType::Fabs &&
                   factor->GetSecondOperand()->IsMinusOne()) {
            inside = SymDivide(inside, factor->GetFirstOperand()->GetFirstOperand());
            ++count;
        } else {
            rest = SymMultiply(rest, factor);
        }
    }
    // A lone absolute value has nothing to merge with, so the product is left alone.
    if (count < 2)
        return;
    // |a| |b| / |c| -> |a b / c|
    h = SymMultiply(SymAbs(inside), rest).Simplify();
}

void CombineSqrtFunctional::Apply(SymScalar& h)
{
    if (h.GetTypeId() != NodeType::Product)
        return;
    SymScalar radicand = Int(1);
    SymScalar rest = Int(1);
    int count = 0;
    for (const SymScalar& factor : FactorsOf(h)) {
        if (factor.GetTypeId() != NodeType::Power || !factor.IsEvenRoot()) {
            rest = SymMultiply(rest, factor);
            continue;
        }
        // Each matched factor goes under the common root as its own square: b for b^(1/2), 1/b for
        // b^(-1/2), and b^(2e) for other exponents, so e = 3/2 would contribute b^3.
        ++count;
        const SymScalar b = factor->GetFirstOperand();
        const SymScalar e = factor->GetSecondOperand();
        if (e->IsOneHalf())
            radicand = SymMultiply(radicand, b);
        else if (e->IsMinusOneHalf())
            radicand = SymDivide(radicand, b);
        else
            radicand = SymMultiply(radicand, SymPower(b, SymMultiply(e, Int(2))));
    }
    if (count < 2)
        return;
    // sqrt(a) sqrt(b) / sqrt(c) -> sqrt(a b / c); the radicand keeps its
    // unsimplified expansion.
    radicand.Expand();
    h = SymMultiply(SymSqrt(radicand), rest).Simplify();
}

void PowersOfRootsFunctional::Apply(SymScalar& h)
{
    if (h.GetTypeId() != NodeType::Power || h->GetSecondOperand().GetTypeId() != NodeType::Integer)
        return;
    const SymScalar base = h->GetFirstOperand();
    if (base.GetTypeId() != NodeType::Power)
        return;
    // The exponents are multiplied without looking at the sign of s: (s^(1/2))^4 becomes s^2.
    h = SymPower(base->GetFirstOperand(), SymMultiply(base->GetSecondOperand(), h->GetSecondOperand())).Simplify();
}

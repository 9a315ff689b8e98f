// The three term decomposers of the canonical collection and the order of
// collection by powers of an expression.
#include "symbolic/nodes/TermDecomposer.h"

#include "symbolic/nodes/NaryRValue.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/RVNumeric.h"

namespace {

// Tells which operands of a sum or product may be merged and splits each into a part that is added
// up and a part that is kept once. Likeness is tested in two stages: a hash key can only rule a
// pair out, and a comparison settles those whose keys agree or are missing. Sums key on the
// factors that are not numbers, products on the base under a numeric exponent. Collection by
// powers of x has no key and relies on the power standing last in each product.
bool IsProduct(const RValue& n) { return n.GetTypeId() == NodeType::Product; }
bool IsPower(const RValue& n) { return n.GetTypeId() == NodeType::Power; }

bool CanonicallyEqual(const SymScalar& a, const SymScalar& b) { return SymScalar::CompareCanonically(a, b) == 0; }

}  // namespace

// ---------------------------------------------------------------------------
// Sums: numeric coefficient times an expression

SymScalar NumberTimesExpressionDecomposer::SplitFirst(const SymScalar& operand, SymScalar& rest) const
{
    return operand->SplitNumericCoefficient(rest);
}

SymScalar NumberTimesExpressionDecomposer::CoefficientOf(const SymScalar& operand) const
{
    return operand->NumericCoefficient();
}

SymScalar TermDecomposer::MergeCanonicalPair(const SymScalar&, const SymScalar&) const { return SymScalar(nullptr); }
std::uint32_t TermDecomposer::LikeKey(const SymScalar&) const { return 0; }

std::uint32_t NumberTimesExpressionDecomposer::LikeKey(const SymScalar& operand) const
{
    // The common case, a marked product whose hash is kept, read at once.
    const RValue& node = *operand;
    if (node.GetTypeId() == NodeType::Product && node.IsMarkedCanonical())
        if (const std::uint32_t kept = static_cast<const NaryRValue&>(node).GetKeptLikeHash(); kept != 0)
            return kept;
    // An operand not known to be canonical may hash differently from an equal one, so it gets 0,
    // which sends the pair to AreLike instead of ruling it out.
    return ProductRValue::IsCanonicalOperand(operand) ? LikeHash(operand) : 0;
}

namespace {

bool IsExactNumber(const SymScalar& x)
{
    const int id = x.GetTypeId();
    return id == NodeType::Integer || id == NodeType::Rational;
}

}  // namespace

// Reads only the coefficient of the second operand and takes its other factors to equal those of
// the first, so the caller must already have found the pair alike.
SymScalar NumberTimesExpressionDecomposer::MergeCanonicalPair(const SymScalar& first, const SymScalar& second) const
{
    if (!IsProduct(*first) || !first->IsMarkedCanonical())
        return SymScalar(nullptr);
    return MergedWithCoefficient(first, CoefficientOf(second));
}

SymScalar NumberTimesExpressionDecomposer::MergedWithCoefficient(const SymScalar& first, const SymScalar& theirs)
{
    if (!IsProduct(*first) || !first->IsMarkedCanonical())
        return SymScalar(nullptr);
    const auto& factors = static_cast<const NaryRValue&>(*first).Operands();
    // Only the last factor is examined: this relies on a canonical product keeping its number at
    // the end.
    const bool numbered = factors.back()->IsNumber();
    if ((numbered && !IsExactNumber(factors.back())) || !IsExactNumber(theirs))
        return SymScalar(nullptr);
    // A product without a number counts as having coefficient 1: x*y merged with a coefficient of
    // 3 gives 1 + 3 = 4.
    SymScalar total = numbered ? static_cast<const RVNumeric&>(*factors.back()).Add(theirs)
                               : static_cast<const RVNumeric&>(*SymScalar::ConstructInt(1)).Add(theirs);
    if (total.IsExactZero())
        return total;
    // With coefficients 3 and -2 the sum is 1 and the number would have to vanish, perhaps leaving
    // a single factor and no product. Null leaves such cases to the general collection.
    if (total.IsOne() || !IsExactNumber(total))
        return SymScalar(nullptr);
    NaryRValue::OperandList merged;
    merged.reserve(numbered ? factors.size() : factors.size() + 1);
    // The old number is left out and the total takes its place at the end, so the factors stay in
    // canonical order and the new product can be marked without sorting.
    merged.assign(factors.begin(), numbered ? factors.end() - 1 : factors.end());
    merged.push_back(std::move(total));
    auto* product = new ProductRValue(std::move(merged));
    product->MarkCanonical();
    // The same factors besides the number: the same like hash.
    product->KeepLikeHash(static_cast<const NaryRValue&>(*first).GetKeptLikeHash());
    return SymScalar(product);
}

namespace {

// The like hash over a product's factors in order, numbers skipped.
template <class Factors, class Factor>
std::uint32_t LikeHashOver(const Factors& factors, Factor factorAt)
{
    std::uint32_t hash = 0;
    const SymScalar* single = nullptr;
    int others = 0;
    for (const auto& entry : factors) {
        const SymScalar& factor = factorAt(entry);
        if (factor->IsNumber())
            continue;
        single = &factor;
        ++others;
        // The multiplication makes the hash depend on the order of the factors, so products match
        // only if their factors are sorted alike.
        hash = hash * 0x9e3779b1u + factor->GetStructuralHash();
    }
    // A lone factor gives its own hash, so 5*x gets the same key as a bare x. Otherwise the lowest
    // bit is forced on, because a kept hash of 0 means that none has been computed.
    return others == 1 ? (*single)->GetStructuralHash() : (hash ^ 0x5bd1e995u) | 1u;  // never 0
}

}  // namespace

std::uint32_t NumberTimesExpressionDecomposer::LikeHash(const SymScalar& term)
{
    if (!IsProduct(*term))
        return term->GetStructuralHash();
    const auto& product = static_cast<const NaryRValue&>(*term);
    if (const std::uint32_t kept = product.GetKeptLikeHash(); kept != 0)
        return kept;
    // The lambda spells out its reference return type because LikeHashOver keeps the address of a
    // factor past the loop step; a returned copy would be gone by then.
    const std::uint32_t hash = LikeHashOver(product.Operands(), [](const SymScalar& f) -> const SymScalar& { return f; });
    product.KeepLikeHash(hash);
    return hash;
}

// Works on pointers to factors, so the hash can be had before any product node is built, and
// shares LikeHashOver with LikeHash so that the two agree.
std::uint32_t NumberTimesExpressionDecomposer::LikeHashOfFactors(std::span<const SymScalar* const> factors)
{
    return LikeHashOver(factors, [](const SymScalar* f) -> const SymScalar& { return *f; });
}

// Products are compared with their numbers skipped; everything else by
// canonical equality.
bool NumberTimesExpressionDecomposer::AreLike(const SymScalar& a, const SymScalar& b) const
{
    const CanonicalComparison comparison;
    if (IsProduct(*a))
        return static_cast<const NaryRValue&>(*a).CompareIgnoringNumbers(*b, comparison) == 0;
    // Swapping the sides is harmless here, since only a result of 0 matters and not which side
    // comes first.
    if (IsProduct(*b))
        return static_cast<const NaryRValue&>(*b).CompareIgnoringNumbers(*a, comparison) == 0;
    return a.CompareWith(b, comparison) == 0;
}

// ---------------------------------------------------------------------------
// Products: one base with numeric exponents

SymScalar NumericPowerDecomposer::SplitFirst(const SymScalar& operand, SymScalar& rest) const
{
    return operand->SplitNumericExponent(rest);
}

SymScalar NumericPowerDecomposer::CoefficientOf(const SymScalar& operand) const
{
    return operand->NumericExponent();
}

// Alike factors have one base (x and x^2, 2^(1/2) and 2^(1/3)) or are equal
// (x^y and x^y), and canonically equal canonical nodes hash alike.
std::uint32_t NumericPowerDecomposer::LikeKey(const SymScalar& operand) const
{
    if (!ProductRValue::IsCanonicalOperand(operand))
        return 0;
    if (IsPower(*operand)) {
        const auto& power = static_cast<const PowerRValue&>(*operand);
        // x^2 takes the key of x and so can meet a plain x, while x^y is hashed whole. Equal keys
        // prove nothing: 2^(1/2) and 2 share one, and AreLike keeps them apart.
        if (power.Exponent()->IsNumber())
            return ProductRValue::IsCanonicalOperand(power.Base()) ? power.Base()->GetStructuralHash() : 0;
    }
    return operand->GetStructuralHash();
}

bool NumericPowerDecomposer::AreLike(const SymScalar& a, const SymScalar& b) const
{
    const CanonicalComparison comparison;
    if (IsPower(*a)) {
        // 2^(1/2) * 2 stays: an integer is never merged into a power.
        if (b.GetTypeId() == NodeType::Integer)
            return false;
        return static_cast<const PowerRValue&>(*a).CompareIgnoringNumericExponent(*b, comparison) == 0;
    }
    // Here `a` is no power, so the swapped call takes the branch above and does not recurse again.
    // It also applies the integer rule when `a` is the integer.
    if (IsPower(*b))
        return AreLike(b, a);
    return a.CompareWith(b, comparison) == 0;
}

// ---------------------------------------------------------------------------
// Collection by powers of x

bool CollectComparison::IsPowerOfX(const RValue& node) const { return node.IsPositivePowerOf(x_); }

// Returns 0 for a tie, 1 when `a` comes after `b` and 2 when it comes before. Nested products are
// followed down through their last operands.
int CollectComparison::Compare(const RValue& a, const RValue& b) const
{
    // A product is placed by its last factor.
    if (IsProduct(a)) {
        const SymScalar last = a.GetLastOperand();
        if (IsProduct(b)) {
            const SymScalar otherLast = b.GetLastOperand();
            return Compare(*last, *otherLast);
        }
        return Compare(*last, b);
    }
    // `a` is not a product at this point, so the swapped call goes through the first branch; its 1
    // or 2 must then be mirrored back.
    if (IsProduct(b))
        return MirrorOrder(Compare(b, a));
    const bool aIsPower = IsPowerOfX(a);
    const bool bIsPower = IsPowerOfX(b);
    if (aIsPower && bIsPower)
        return a.CompareWith(b, CanonicalComparison());
    if (aIsPower)
        return 1;
    if (bIsPower)
        return 2;
    // Free of x: all equal, except that x itself comes after the others.
    const CanonicalComparison canonical;
    const bool aIsX = canonical.Compare(a, *x_) == 0;
    const bool bIsX = canonical.Compare(b, *x_) == 0;
    if (aIsX && !bIsX)
        return 1;
    if (bIsX && !aIsX)
        return 2;
    // Terms such as y and 3 tie here, so a 0 from this order does not by itself make two terms
    // alike.
    return 0;
}

std::unique_ptr<SymScalarComparison> CollectComparison::Clone() const
{
    return std::make_unique<CollectComparison>(x_);
}

SymScalar CollectDecomposer::SplitFirst(const SymScalar& operand, SymScalar& rest) const
{
    // For a*x^2 the rest is x^2 and the returned coefficient is a.
    rest = operand->LastFactor();
    return operand->WithoutLastOperand();
}

SymScalar CollectDecomposer::CoefficientOf(const SymScalar& operand) const { return operand->WithoutLastOperand(); }

bool CollectDecomposer::AreLike(const SymScalar& a, const SymScalar& b) const
{
    if (comparison_.Compare(a, b) != 0)
        return false;
    // A tie may also mean that both terms are free of x, so the last factor is tested too. Testing
    // `a` is enough, because a tie with a power of x puts the same power in `b`.
    const SymScalar last = a->LastFactor();
    return CanonicallyEqual(last, x_) || last->IsPositivePowerOf(x_);
}

SymScalar CollectDecomposer::CoefficientAndDegree(const SymScalar& term, std::uint16_t& degree) const
{
    const SymScalar rest = term->LastFactor();
    if (CanonicallyEqual(rest, x_)) {
        degree = 1;
        return term->WithoutLastOperand();
    }
    if (rest->IsPositivePowerOf(x_)) {
        const SymScalar exponent = rest->GetSecondOperand();
        // The cast relies on IsPositivePowerOf accepting integer exponents only. `e` refers into
        // the node, so `exponent` must stay in scope while it is read.
        const SCBigInteger& e = static_cast<const RVInteger&>(*exponent).GetValue();
        if (e.GetCount() == 1) {
            degree = e.GetDigit(0);
            return term->WithoutLastOperand();
        }
    }
    // x^65536 needs two digits and ends here along with terms like y, so degree 0 does not prove
    // that a term is free of x.
    degree = 0;
    return term;
}

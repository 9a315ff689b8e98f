// Multivariate polynomials on FLINT: conversion from and to expressions and
// the operations the expression layer asks for.
#include "symbolic/algebra/MultiPolynomial.h"

#include <gmp.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <iterator>
#include <math.h>  // lgamma_r
#include <map>

#include <flint/fmpz_mpoly_factor.h>
#include <flint/fmpz_vec.h>

#include "symbolic/core/AlgebraCancel.h"
#include "symbolic/core/AlgebraException.h"
#include "symbolic/nodes/CanonicalComparison.h"
#include "symbolic/nodes/NaryRValue.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/SumRValue.h"

using OperandList = NaryRValue::OperandList;

namespace {

// A canonical sum holds at most this many terms (the expansion cap).
constexpr double kMaxTerms = 20000.0;
// Term products one multiplication may take; beyond, the work is refused.
constexpr double kMaxTermProducts = 16.0 * 1024 * 1024;
// Estimated size of a result in coefficient bits (about 8 MB), unless an
// ExpansionSizeLimit on the thread asks for less.
constexpr double kMaxResultBits = 64.0 * 1024 * 1024;
thread_local double g_resultBitsLimit = kMaxResultBits;
// Powers are 16-bit wherever they are stored.
constexpr unsigned long kMaxExponent = 0xFFFF;

constexpr int kDegreeCode = 1;

// --- big integers ---

void ToFmpz(fmpz_t out, const SCBigInteger& n)
{
    const auto& digits = n.GetDigits();
    if (digits.size() == 1) {
        fmpz_set_ui(out, digits[0]);
    } else {
        mpz_t z;
        mpz_init(z);
        mpz_import(z, digits.size(), -1, sizeof(SCBigInteger::Digit), 0, 0, digits.data());
        fmpz_set_mpz(out, z);
        mpz_clear(z);
    }
    if (n.IsNegative())
        fmpz_neg(out, out);
}

SCBigInteger FromFmpz(const fmpz_t n)
{
    if (fmpz_fits_si(n)) {
        const slong v = fmpz_get_si(n);
        if (v >= INT32_MIN && v <= INT32_MAX)
            return SCBigInteger::ConstructFromInt(static_cast<std::int32_t>(v));
    }
    mpz_t z;
    mpz_init(z);
    fmpz_get_mpz(z, n);
    const bool negative = mpz_sgn(z) < 0;
    std::size_t count = 0;
    std::vector<SCBigInteger::Digit> digits((mpz_sizeinbase(z, 2) + 15) / 16 + 1);
    mpz_export(digits.data(), &count, -1, sizeof(SCBigInteger::Digit), 0, 0, z);
    mpz_clear(z);
    const std::span<const SCBigInteger::Digit> exported(digits.data(), count);
    return SCBigInteger::ConstructFromDigits(exported, negative);
}

SymScalar NumberNode(const fmpz_t numerator, const fmpz_t denominator)
{
    if (fmpz_is_one(denominator)) {
        // A machine integer: the same node, built without the digit copy.
        if (fmpz_fits_si(numerator)) {
            const slong v = fmpz_get_si(numerator);
            if (v >= INT32_MIN && v <= INT32_MAX)
                return SymScalar::ConstructInt(static_cast<std::int32_t>(v));
        }
        return SymScalar(new RVInteger(FromFmpz(numerator)));
    }
    fmpz_t g, n, d;
    fmpz_init(g);
    fmpz_init(n);
    fmpz_init(d);
    fmpz_gcd(g, numerator, denominator);
    fmpz_divexact(n, numerator, g);
    fmpz_divexact(d, denominator, g);
    SymScalar r = fmpz_is_one(d) ? SymScalar(new RVInteger(FromFmpz(n))) : RVRational::MakeReduced(FromFmpz(n), FromFmpz(d));
    fmpz_clear(g);
    fmpz_clear(n);
    fmpz_clear(d);
    return r;
}

const SCBigInteger* IntegerOf(const SymScalar& e)
{
    return e.GetTypeId() == NodeType::Integer ? &static_cast<const RVInteger&>(*e).GetValue() : nullptr;
}

// A node of the power type, read without copying its operands.
const PowerRValue& PowerOf(const SymScalar& power) { return static_cast<const PowerRValue&>(*power); }

// A non-negative integer exponent (the power is then polynomial structure).
bool NonNegativeExponent(const SymScalar& power, unsigned long& n)
{
    const SCBigInteger* e = IntegerOf(PowerOf(power).Exponent());
    if (e == nullptr || e->IsSpecial() || e->IsNegative())
        return false;
    if (e->GetCount() > 2)
        n = ~0UL;
    else
        n = e->GetDigit(0) + (e->GetCount() == 2 ? (static_cast<unsigned long>(e->GetDigit(1)) << 16) : 0UL);
    return true;
}

bool IsRejected(const SymScalar& e)
{
    switch (e.GetTypeId()) {
    case NodeType::Real:
    case NodeType::InfiniteNumber:
    case NodeType::NegativeInfinity:
    case NodeType::Indeterminate:
    case NodeType::List:
    case NodeType::Difference:
    case NodeType::Divide:
    case NodeType::BinarySum:
    case NodeType::BinaryProduct:
    case NodeType::Equal:
    case NodeType::Inequality:
    case NodeType::UMinus:
        return true;
    case NodeType::Pi:
        return false;
    default:
        return e->IsNumber();
    }
}

// The gcd of the coefficients, non-negative.
void IntegerContent(fmpz_t out, const fmpz_mpoly_struct* p) { _fmpz_vec_content(out, p->coeffs, p->length); }

const OperandList& OperandsOf(const SymScalar& e) { return static_cast<const NaryRValue&>(*e).Operands(); }

bool IsNegativePower(const SymScalar& e)
{
    if (e.GetTypeId() != NodeType::Power)
        return false;
    const SCBigInteger* n = IntegerOf(e->GetSecondOperand());
    return n != nullptr && n->IsNegative();
}

// Canonical comparisons answer 2 for "a before b".
struct CanonicalLess {
    bool operator()(const SymScalar& a, const SymScalar& b) const { return SymScalar::CompareCanonically(a, b) == 2; }
};

}  // namespace

// ---------------------------------------------------------------------------
// MultiPolynomial

MultiPolynomial::MultiPolynomial(const MultiPolynomialRing& ring) : ring_(&ring)
{
    fmpz_mpoly_init(numerator_, ring.Context());
    fmpz_init_set_ui(denominator_, 1);
}

MultiPolynomial::MultiPolynomial(MultiPolynomial&& other) noexcept : ring_(other.ring_)
{
    fmpz_mpoly_init(numerator_, ring_->Context());
    fmpz_init_set_ui(denominator_, 1);
    fmpz_mpoly_swap(numerator_, other.numerator_, ring_->Context());
    fmpz_swap(denominator_, other.denominator_);
}

MultiPolynomial& MultiPolynomial::operator=(MultiPolynomial&& other) noexcept
{
    fmpz_mpoly_swap(numerator_, other.numerator_, ring_->Context());
    fmpz_swap(denominator_, other.denominator_);
    return *this;
}

MultiPolynomial::~MultiPolynomial()
{
    fmpz_mpoly_clear(numerator_, ring_->Context());
    fmpz_clear(denominator_);
}

bool MultiPolynomial::IsZero() const { return fmpz_mpoly_is_zero(numerator_, ring_->Context()) != 0; }

long MultiPolynomial::TermCount() const { return fmpz_mpoly_length(numerator_, ring_->Context()); }

unsigned long MultiPolynomial::MaxDegree() const
{
    const int n = std::max(1, ring_->AtomCount());
    std::vector<slong> degrees(static_cast<std::size_t>(n), 0);
    fmpz_mpoly_degrees_si(degrees.data(), numerator_, ring_->Context());
    slong m = 0;
    for (slong d : degrees)
        m = std::max(m, d);
    return static_cast<unsigned long>(m);
}

void MultiPolynomial::Canonicalise()
{
    fmpz_t c;
    fmpz_init(c);
    IntegerContent(c, numerator_);
    fmpz_gcd(c, c, denominator_);
    if (!fmpz_is_one(c) && !fmpz_is_zero(c)) {
        fmpz_mpoly_scalar_divexact_fmpz(numerator_, numerator_, c, ring_->Context());
        fmpz_divexact(denominator_, denominator_, c);
    }
    fmpz_clear(c);
}

// ---------------------------------------------------------------------------
// MultiPolynomialRing

namespace {

// The atoms found so far, each once.
using AtomSet = std::map<SymScalar, int, CanonicalLess>;

// Nodes met before whose next meeting would add no atom: an atom recurs as
// the same node in every term, and a pointer test is cheaper than the set's
// canonical search. Short: only the first few distinct nodes are kept.
struct KnownAtomNodes {
    static constexpr std::size_t kCapacity = 16;
    std::vector<const RValue*> nodes;
    bool Contains(const RValue* node) const { return std::find(nodes.begin(), nodes.end(), node) != nodes.end(); }
    void Add(const RValue* node)
    {
        if (nodes.size() < kCapacity)
            nodes.push_back(node);
    }
};

bool GatherAtoms(const SymScalar& e, std::vector<SymScalar>& atoms, AtomSet& seen, KnownAtomNodes& known)
{
    if (known.Contains(e.GetNode()))
        return true;
    switch (e.GetTypeId()) {
    case NodeType::Integer:
        return !static_cast<const RVInteger&>(*e).GetValue().IsSpecial();
    case NodeType::Rational: {
        const RVRational& r = static_cast<const RVRational&>(*e);
        return !r.GetNumerator().IsSpecial() && !r.GetDenominator().IsSpecial() && !r.GetDenominator().IsZero();
    }
    case NodeType::Sum:
    case NodeType::Product:
        for (const SymScalar& operand : OperandsOf(e)) {
            if (!GatherAtoms(operand, atoms, seen, known))
                return false;
        }
        return true;
    case NodeType::Power: {
        unsigned long n = 0;
        if (NonNegativeExponent(e, n)) {
            if (n > kMaxExponent)
                throw AlgebraException(kDegreeCode);
            return GatherAtoms(PowerOf(e).Base(), atoms, seen, known);
        }
        break;
    }
    default:
        if (IsRejected(e))
            return false;
        break;
    }
    // An atom the ordering takes as equivalent but that is not equal still
    // gets a variable of its own (and again at each meeting).
    const auto [at, inserted] = seen.emplace(e, 0);
    const bool equal = SymScalar::CompareCanonically(at->first, e) == 0;
    if (inserted || !equal)
        atoms.push_back(e);
    // Met again, the node finds the same entry of the set.
    if (equal)
        known.Add(e.GetNode());
    return true;
}

}  // namespace

namespace {

// FLINT's context of n variables in lexicographic order depends on n alone,
// and setting one up costs about as much as converting a small polynomial:
// each thread keeps those it made for up to kSharedContexts variables.
// Contexts are only read once made.
constexpr slong kSharedContexts = 32;

class SharedContexts {
public:
    SharedContexts() = default;
    SharedContexts(const SharedContexts&) = delete;
    SharedContexts& operator=(const SharedContexts&) = delete;
    ~SharedContexts()
    {
        for (auto& context : contexts_) {
            if (context != nullptr)
                fmpz_mpoly_ctx_clear(context.get());
        }
    }
    fmpz_mpoly_ctx_struct* For(slong variables)
    {
        auto& context = contexts_[static_cast<std::size_t>(variables - 1)];
        if (context == nullptr) {
            context = std::make_unique<fmpz_mpoly_ctx_struct>();
            fmpz_mpoly_ctx_init(context.get(), variables, ORD_LEX);
        }
        return context.get();
    }

private:
    std::unique_ptr<fmpz_mpoly_ctx_struct> contexts_[kSharedContexts];
};

}  // namespace

MultiPolynomialRing::MultiPolynomialRing() = default;

MultiPolynomialRing::~MultiPolynomialRing()
{
    if (ownsContext_)
        fmpz_mpoly_ctx_clear(ownContext_);
}

bool MultiPolynomialRing::AddAtomsOf(const SymScalar& e)
{
    AtomSet seen;
    for (const SymScalar& a : atoms_)
        seen.emplace(a, 0);
    KnownAtomNodes known;
    return GatherAtoms(e, atoms_, seen, known);
}

void MultiPolynomialRing::FreezeWith(std::vector<SymScalar> atoms)
{
    atoms_ = std::move(atoms);
    Freeze();
}

void MultiPolynomialRing::Freeze()
{
    std::sort(atoms_.begin(), atoms_.end(), CanonicalLess());
    // FLINT wants at least one variable; an unused one costs nothing.
    const slong variables = std::max<slong>(1, static_cast<slong>(atoms_.size()));
    if (variables <= kSharedContexts) {
        thread_local SharedContexts shared;
        context_ = shared.For(variables);
    } else {
        fmpz_mpoly_ctx_init(ownContext_, variables, ORD_LEX);
        ownsContext_ = true;
        context_ = ownContext_;
    }
}

bool MultiPolynomialRing::HasNegativePowerAtom() const
{
    return std::any_of(atoms_.begin(), atoms_.end(), IsNegativePower);
}

int MultiPolynomialRing::AtomIndex(const SymScalar& atom) const
{
    // The same node recurs in every term: its index is looked up once.
    for (const auto& [node, index] : indexOfNode_) {
        if (node.GetNode() == atom.GetNode())
            return index;
    }
    const int index = SearchAtomIndex(atom);
    if (indexOfNode_.size() < kIndexCacheSize) {
        if (indexOfNode_.empty())
            indexOfNode_.reserve(std::min(kIndexCacheSize, std::max<std::size_t>(1, atoms_.size())));
        indexOfNode_.emplace_back(atom, index);
    }
    return index;
}

int MultiPolynomialRing::SearchAtomIndex(const SymScalar& atom) const
{
    // The found atom is checked for equality: a wrong index would be a
    // wrong result, so a search that misses falls back to the full walk.
    const auto at = std::lower_bound(atoms_.begin(), atoms_.end(), atom, CanonicalLess());
    if (at != atoms_.end() && SymScalar::CompareCanonically(*at, atom) == 0)
        return static_cast<int>(at - atoms_.begin());
    for (std::size_t i = 0; i < atoms_.size(); ++i) {
        if (SymScalar::CompareCanonically(atoms_[i], atom) == 0)
            return static_cast<int>(i);
    }
    // Every atom was gathered before the ring was frozen.
    throw AlgebraException(2);
}

ExpansionSizeLimit::ExpansionSizeLimit(double bits) : previous_(g_resultBitsLimit)
{
    g_resultBitsLimit = std::min(previous_, bits);
}

ExpansionSizeLimit::~ExpansionSizeLimit() { g_resultBitsLimit = previous_; }

namespace {

double BitsOf(const fmpz_mpoly_t p, const fmpz_mpoly_ctx_t)
{
    return static_cast<double>(std::labs(fmpz_mpoly_max_bits(p)));
}

// Work of a gcd or square-free factorisation, measured as terms times
// degree times coefficient words of an operand. FLINT's interpolating gcd
// grows with about the fourth power of the degree on dense operands:
// (x + y)^1000 expanded (1001 terms of degree 1000, 1000-bit coefficients,
// about 1.6e7) takes most of a minute, degree 300 (about 5e5) a fraction of
// a second.
constexpr double kMaxFactorWork = 1.0e6;

// Refuses (AlgebraException, as for an expansion too large) a gcd or
// factorisation whose operand is beyond kMaxFactorWork: the strategies then
// keep the expression as it is.
void CheckFactorWork(const MultiPolynomial& p, const fmpz_mpoly_ctx_t ctx)
{
    const double words = std::max(1.0, BitsOf(p.Numerator(), ctx) / 64.0);
    if (static_cast<double>(p.TermCount()) * static_cast<double>(p.MaxDegree()) * words > kMaxFactorWork)
        throw AlgebraException(0);
}

void CheckDegrees(const MultiPolynomial& p)
{
    if (p.MaxDegree() > kMaxExponent)
        throw AlgebraException(kDegreeCode);
}

void AddInto(MultiPolynomial& acc, const MultiPolynomial& b, const fmpz_mpoly_ctx_t ctx)
{
    if (fmpz_equal(acc.Denominator(), b.Denominator())) {
        fmpz_mpoly_add(acc.Numerator(), acc.Numerator(), b.Numerator(), ctx);
        return;
    }
    fmpz_t l, fa, fb;
    fmpz_init(l);
    fmpz_init(fa);
    fmpz_init(fb);
    fmpz_lcm(l, acc.Denominator(), b.Denominator());
    fmpz_divexact(fa, l, acc.Denominator());
    fmpz_divexact(fb, l, b.Denominator());
    fmpz_mpoly_t t;
    fmpz_mpoly_init(t, ctx);
    fmpz_mpoly_scalar_mul_fmpz(t, b.Numerator(), fb, ctx);
    fmpz_mpoly_scalar_mul_fmpz(acc.Numerator(), acc.Numerator(), fa, ctx);
    fmpz_mpoly_add(acc.Numerator(), acc.Numerator(), t, ctx);
    fmpz_swap(acc.Denominator(), l);
    fmpz_mpoly_clear(t, ctx);
    fmpz_clear(l);
    fmpz_clear(fa);
    fmpz_clear(fb);
}

void MultiplyInto(MultiPolynomial& acc, const MultiPolynomial& b, const fmpz_mpoly_ctx_t ctx)
{
    const double ta = static_cast<double>(acc.TermCount());
    const double tb = static_cast<double>(b.TermCount());
    if (ta * tb > kMaxTermProducts || std::min(ta * tb, kMaxTerms * 4) * (BitsOf(acc.Numerator(), ctx) + BitsOf(b.Numerator(), ctx)) > g_resultBitsLimit)
        throw AlgebraException(0);
    fmpz_mpoly_mul(acc.Numerator(), acc.Numerator(), b.Numerator(), ctx);
    fmpz_mul(acc.Denominator(), acc.Denominator(), b.Denominator());
    if (static_cast<double>(acc.TermCount()) > kMaxTerms)
        throw AlgebraException(0);
    CheckDegrees(acc);
}

// lgamma writes the process-wide signgam, a race between the workers that
// simplify at once; the reentrant form keeps the sign to itself.
double LogGamma(double x)
{
    int sign = 0;
    return lgamma_r(x, &sign);
}

// Upper bound of the terms of p^n: the multinomial count of monomials of
// degree n in p's terms, and the box of the degrees.
double PowerTermBound(const MultiPolynomial& p, unsigned long n, int atomCount, const fmpz_mpoly_ctx_t ctx)
{
    const double t = static_cast<double>(p.TermCount());
    // C(n + t - 1, t - 1) in logarithms
    const double multinomial = std::exp(LogGamma(static_cast<double>(n) + t) - LogGamma(static_cast<double>(n) + 1.0) - LogGamma(t));
    std::vector<slong> degrees(static_cast<std::size_t>(std::max(1, atomCount)), 0);
    fmpz_mpoly_degrees_si(degrees.data(), p.Numerator(), ctx);
    double box = 1.0;
    for (slong d : degrees)
        box *= static_cast<double>(d) * static_cast<double>(n) + 1.0;
    return std::min(multinomial, box);
}

// The terms of a power written in order by the multinomial theorem (see
// DisjointTermsPower): term j of the base taken k times for k = left, ..., 0,
// the terms after it sharing the rest; the last term takes what is left, so
// the terms before it write the monomials (j < last).
struct MultinomialTerms {
    const ulong* packed;    // the base's packed exponents, `words` each
    std::size_t words;
    const slong* powers;    // c_j^k, `stride` per term
    std::size_t stride;
    std::size_t last;       // index of the base's last term
    ulong* scratch;         // a packed exponent per level
    fmpz* coeffs;           // the result's terms, written in turn
    ulong* exps;

    void Emit(std::size_t j, ulong left, slong coefficient, const ulong* exponent)
    {
        const ulong* pe = packed + j * words;
        const slong* pw = powers + j * stride;
        ulong* next = scratch + j * words;
        ulong binomial = 1;  // C(left, k)
        const bool beforeLast = j + 1 == last;
        const ulong* lastExponent = pe + words;
        const slong* lastPower = pw + stride;
        for (ulong k = left;; --k) {
            const slong c = coefficient * static_cast<slong>(binomial) * pw[k];
            if (beforeLast) {
                fmpz_set_si(coeffs++, c * lastPower[left - k]);
                for (std::size_t w = 0; w < words; ++w)
                    *exps++ = exponent[w] + k * pe[w] + (left - k) * lastExponent[w];
            } else {
                for (std::size_t w = 0; w < words; ++w)
                    next[w] = exponent[w] + k * pe[w];
                Emit(j + 1, left - k, c, next);
            }
            if (k == 0)
                break;
            // C(left, k - 1) = C(left, k) k / (left - k + 1); C(left, k) k
            // = left C(left - 1, k - 1) stays below 62 * 2^61 for n <= 62.
            binomial = binomial * k / (left - k + 1);
        }
    }
};

// p^n when no two terms of p share a variable (x + y + z + 1, 2a^2 - 3b)
// and the coefficients stay machine words: by the multinomial theorem each
// way of sharing n among the terms, k_1 + ... + k_m = n, gives a monomial of
// its own, with coefficient n! / (k_1! ... k_m!) c_1^k_1 ... c_m^k_m. Each
// term of p holds variables the others lack, so p's lex order ranks its
// terms by their first variable (the constant last), and choosing k_1 from
// n down, then k_2 from what is left down, and so on, meets the monomials
// in descending lex order: the result is written in place, with nothing to
// sort or merge. False, result untouched, when two terms share a variable,
// a coefficient of p^n could pass 62 bits (|c_1| + ... + |c_m| bounds
// every coefficient of the power by its n-th power, and every partial
// product on the way by its coefficient), or an exponent field would not fit
// one machine word.
bool DisjointTermsPower(fmpz_mpoly_t result, const fmpz_mpoly_t p, unsigned long n, const fmpz_mpoly_ctx_t ctx)
{
    const mpoly_ctx_struct* mctx = ctx->minfo;
    const slong m = p->length;
    const slong nvars = mctx->nvars;
    if (m < 2 || n < 2 || n > 62 || p->bits > FLINT_BITS || nvars == 0)
        return false;
    unsigned __int128 norm = 0;
    for (slong j = 0; j < m; ++j) {
        const fmpz c = p->coeffs[j];
        if (COEFF_IS_MPZ(c))
            return false;
        norm += static_cast<unsigned __int128>(c < 0 ? -c : c);
    }
    int normBits = 0;
    for (unsigned __int128 r = norm; r != 0; r >>= 1)
        ++normBits;
    if (static_cast<unsigned long>(normBits) * n > 62)
        return false;
    const std::size_t vars = static_cast<std::size_t>(nvars);
    const std::size_t terms = static_cast<std::size_t>(m);
    std::vector<ulong> exps(terms * vars);
    std::vector<slong> owner(vars, -1);
    const slong baseWords = mpoly_words_per_exp_sp(p->bits, mctx);
    slong previousFirst = -1;
    for (slong j = 0; j < m; ++j) {
        ulong* e = exps.data() + static_cast<std::size_t>(j) * vars;
        mpoly_get_monomial_ui_sp(e, p->exps + j * baseWords, p->bits, mctx);
        slong first = nvars;
        for (slong v = nvars - 1; v >= 0; --v) {
            if (e[v] == 0)
                continue;
            if (owner[static_cast<std::size_t>(v)] >= 0)
                return false;
            owner[static_cast<std::size_t>(v)] = j;
            first = v;
        }
        // The order the enumeration relies on (lex order gives it).
        if (first <= previousFirst)
            return false;
        previousFirst = first;
    }
    // Exponents of the result reach n times those of the base.
    std::vector<ulong> top(vars, 0);
    for (std::size_t v = 0; v < vars; ++v) {
        if (owner[v] >= 0)
            top[v] = n * exps[static_cast<std::size_t>(owner[v]) * vars + v];
    }
    flint_bitcnt_t bits = std::max<flint_bitcnt_t>(MPOLY_MIN_BITS, mpoly_exp_bits_required_ui(top.data(), mctx));
    bits = mpoly_fix_bits(bits, mctx);
    if (bits > FLINT_BITS)
        return false;
    const std::size_t words = static_cast<std::size_t>(mpoly_words_per_exp_sp(bits, mctx));
    // Packed exponents add field by field (no field overflows, so no carry
    // leaves a field): k times a term's packed exponent is its k-th power's.
    std::vector<ulong> packed(terms * words);
    for (std::size_t j = 0; j < terms; ++j)
        mpoly_set_monomial_ui(packed.data() + j * words, exps.data() + j * vars, bits, mctx);
    // C(n + m - 1, m - 1) terms.
    unsigned __int128 count = 1;
    for (slong i = 1; i < m; ++i) {
        count = count * (n + static_cast<unsigned long>(i)) / static_cast<unsigned long>(i);
        if (count > (1u << 30))
            return false;
    }
    const std::size_t stride = n + 1;
    std::vector<slong> powers(terms * stride);
    for (std::size_t j = 0; j < terms; ++j) {
        slong* row = powers.data() + j * stride;
        row[0] = 1;
        for (std::size_t k = 1; k <= n; ++k)
            row[k] = row[k - 1] * p->coeffs[j];
    }
    fmpz_mpoly_fit_length_reset_bits(result, static_cast<slong>(count), bits, ctx);
    std::vector<ulong> scratch((terms + 1) * words, 0);
    MultinomialTerms out{packed.data(), words, powers.data(), stride, terms - 1, scratch.data() + words, result->coeffs,
                         result->exps};
    out.Emit(0, n, 1, scratch.data());
    _fmpz_mpoly_set_length(result, static_cast<slong>(count), ctx);
    return true;
}

void PowerInPlace(MultiPolynomial& p, unsigned long n, int atomCount, const fmpz_mpoly_ctx_t ctx)
{
    if (n == 1)
        return;
    if (n == 0) {
        fmpz_mpoly_one(p.Numerator(), ctx);
        fmpz_one(p.Denominator());
        return;
    }
    if (p.TermCount() > 1) {
        const double terms = PowerTermBound(p, n, atomCount, ctx);
        if (terms > kMaxTerms)
            throw AlgebraException(0);
        // Coefficients grow to at most n * log2 of the sum of the base's
        // coefficients' sizes.
        fmpz_t norm;
        fmpz_init(norm);
        const long length = p.TermCount();
        for (long i = 0; i < length; ++i) {
            fmpz_t c;
            fmpz_init(c);
            fmpz_mpoly_get_term_coeff_fmpz(c, p.Numerator(), i, ctx);
            fmpz_abs(c, c);
            fmpz_add(norm, norm, c);
            fmpz_clear(c);
        }
        const double bits = static_cast<double>(n) * static_cast<double>(fmpz_bits(norm)) + 1.0;
        fmpz_clear(norm);
        if (terms * bits > g_resultBitsLimit)
            throw AlgebraException(0);
    }
    // Each variable's degree in p^n is n times its degree in p: the check
    // of the result, made on the (smaller) base.
    if (static_cast<double>(p.MaxDegree()) * static_cast<double>(n) > static_cast<double>(kMaxExponent))
        throw AlgebraException(kDegreeCode);
    fmpz_mpoly_t power;
    fmpz_mpoly_init(power, ctx);
    if (DisjointTermsPower(power, p.Numerator(), n, ctx))
        fmpz_mpoly_swap(p.Numerator(), power, ctx);
    else
        fmpz_mpoly_pow_ui(p.Numerator(), p.Numerator(), n, ctx);
    fmpz_mpoly_clear(power, ctx);
    fmpz_pow_ui(p.Denominator(), p.Denominator(), n);
}

// The integer monomials of a sum, gathered before they become a polynomial:
// packed, sorted and merged here in one pass each, instead of growing the
// polynomial term by term and sorting it after.
class MonomialTerms {
public:
    MonomialTerms(std::size_t capacity, std::size_t variables)
        : variables_(variables), coefficients_(_fmpz_vec_init(static_cast<slong>(capacity + 1))),
          capacity_(capacity + 1), exponents_((capacity + 1) * variables, 0)
    {
        fmpz_one(coefficients_);
    }
    ~MonomialTerms() { _fmpz_vec_clear(coefficients_, static_cast<slong>(capacity_)); }
    MonomialTerms(const MonomialTerms&) = delete;
    MonomialTerms& operator=(const MonomialTerms&) = delete;

    // The next term's slots: coefficient 1, exponents 0 until written.
    fmpz* NextCoefficient() { return coefficients_ + count_; }
    ulong* NextExponents() { return exponents_.data() + count_ * variables_; }
    // Keeps the next term, or clears its slots for the one after.
    void Keep()
    {
        ++count_;
        fmpz_one(coefficients_ + count_);
    }
    void Discard()
    {
        fmpz_one(coefficients_ + count_);
        std::fill_n(NextExponents(), variables_, 0);
    }
    // The kept terms as p (p zero before): FLINT's lex order, like terms
    // merged, zero terms dropped.
    void MoveInto(fmpz_mpoly_t p, const fmpz_mpoly_ctx_t ctx)
    {
        if (count_ == 0)
            return;
        const mpoly_ctx_struct* mctx = ctx->minfo;
        std::vector<ulong> top(variables_, 0);
        for (std::size_t i = 0; i < count_; ++i) {
            const ulong* e = exponents_.data() + i * variables_;
            for (std::size_t v = 0; v < variables_; ++v)
                top[v] = std::max(top[v], e[v]);
        }
        flint_bitcnt_t bits = std::max<flint_bitcnt_t>(MPOLY_MIN_BITS, mpoly_exp_bits_required_ui(top.data(), mctx));
        bits = mpoly_fix_bits(bits, mctx);
        if (bits > FLINT_BITS || mpoly_words_per_exp_sp(bits, mctx) != 1) {
            // Exponents beyond one word: FLINT's own way.
            for (std::size_t i = 0; i < count_; ++i)
                fmpz_mpoly_push_term_fmpz_ui(p, coefficients_ + i, exponents_.data() + i * variables_, ctx);
            fmpz_mpoly_sort_terms(p, ctx);
            fmpz_mpoly_combine_like_terms(p, ctx);
            return;
        }
        ulong cmpmask = 0;
        mpoly_get_cmpmask(&cmpmask, 1, bits, mctx);
        std::vector<slong> word(variables_), shift(variables_);
        for (std::size_t v = 0; v < variables_; ++v)
            mpoly_gen_offset_shift_sp(&word[v], &shift[v], static_cast<slong>(v), bits, mctx);
        // (packed exponent, term): the exponent word in FLINT's order
        // (cmpmask flips what the order reads reversed), ties by the term.
        std::vector<std::pair<ulong, std::size_t>> order(count_);
        for (std::size_t i = 0; i < count_; ++i) {
            const ulong* e = exponents_.data() + i * variables_;
            ulong packed = 0;
            for (std::size_t v = 0; v < variables_; ++v)
                packed |= e[v] << shift[v];
            order[i] = {packed ^ cmpmask, i};
        }
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        fmpz_mpoly_fit_length_reset_bits(p, static_cast<slong>(count_), bits, ctx);
        slong length = 0;
        for (std::size_t i = 0; i < count_;) {
            const ulong key = order[i].first;
            fmpz* c = p->coeffs + length;
            fmpz_swap(c, coefficients_ + order[i].second);
            for (++i; i < count_ && order[i].first == key; ++i)
                fmpz_add(c, c, coefficients_ + order[i].second);
            if (fmpz_is_zero(c))
                continue;
            p->exps[length] = key ^ cmpmask;
            ++length;
        }
        _fmpz_mpoly_set_length(p, length, ctx);
    }

private:
    std::size_t variables_;
    fmpz* coefficients_;
    std::size_t capacity_;
    std::vector<ulong> exponents_;
    std::size_t count_ = 0;
};

}  // namespace

// A term c * atom^k * ... with an integer c (the common case of an expanded
// sum) adds its coefficient and exponents without a polynomial of its own.
bool MultiPolynomialRing::AddMonomial(const SymScalar& e, fmpz_t coefficient, ulong* exponents) const
{
    switch (e.GetTypeId()) {
    case NodeType::Integer: {
        const SCBigInteger& n = static_cast<const RVInteger&>(*e).GetValue();
        if (n.GetCount() == 1) {
            fmpz_mul_ui(coefficient, coefficient, n.GetDigit(0));
            if (n.IsNegative())
                fmpz_neg(coefficient, coefficient);
            return true;
        }
        fmpz_t c;
        fmpz_init(c);
        ToFmpz(c, n);
        fmpz_mul(coefficient, coefficient, c);
        fmpz_clear(c);
        return true;
    }
    case NodeType::Rational:
    case NodeType::Sum:
        return false;
    case NodeType::Product:
        for (const SymScalar& factor : OperandsOf(e)) {
            if (!AddMonomial(factor, coefficient, exponents))
                return false;
        }
        return true;
    case NodeType::Power: {
        unsigned long n = 0;
        if (NonNegativeExponent(e, n)) {
            const SymScalar& base = PowerOf(e).Base();
            const int kind = base.GetTypeId();
            if (kind == NodeType::Sum || kind == NodeType::Product || kind == NodeType::Power || kind == NodeType::Integer ||
                kind == NodeType::Rational)
                return false;
            ulong& k = exponents[static_cast<std::size_t>(AtomIndex(base))];
            k += n;
            if (k > kMaxExponent)
                throw AlgebraException(kDegreeCode);
            return true;
        }
        break;
    }
    default:
        break;
    }
    exponents[static_cast<std::size_t>(AtomIndex(e))] += 1;
    return true;
}

MultiPolynomial MultiPolynomialRing::ConvertNode(const SymScalar& e) const
{
    MultiPolynomial p(*this);
    switch (e.GetTypeId()) {
    case NodeType::Integer: {
        fmpz_t c;
        fmpz_init(c);
        ToFmpz(c, static_cast<const RVInteger&>(*e).GetValue());
        fmpz_mpoly_set_fmpz(p.Numerator(), c, context_);
        fmpz_clear(c);
        return p;
    }
    case NodeType::Rational: {
        const RVRational& r = static_cast<const RVRational&>(*e);
        fmpz_t c;
        fmpz_init(c);
        ToFmpz(c, r.GetNumerator());
        ToFmpz(p.Denominator(), r.GetDenominator());
        if (fmpz_sgn(p.Denominator()) < 0) {
            fmpz_neg(c, c);
            fmpz_neg(p.Denominator(), p.Denominator());
        }
        fmpz_mpoly_set_fmpz(p.Numerator(), c, context_);
        fmpz_clear(c);
        return p;
    }
    case NodeType::Sum: {
        AlgebraCancel::ThrowIfCancelled();
        // Integer monomials are gathered as terms, sorted and merged once.
        const OperandList& terms = OperandsOf(e);
        std::vector<const SymScalar*> others;
        MonomialTerms monomials(terms.size(), std::max<std::size_t>(1, atoms_.size()));
        for (const SymScalar& operand : terms) {
            if (AddMonomial(operand, monomials.NextCoefficient(), monomials.NextExponents())) {
                monomials.Keep();
            } else {
                monomials.Discard();
                others.push_back(&operand);
            }
        }
        monomials.MoveInto(p.Numerator(), context_);
        for (const SymScalar* operand : others) {
            AddInto(p, ConvertNode(*operand), context_);
            if (static_cast<double>(p.TermCount()) > kMaxTerms)
                throw AlgebraException(0);
        }
        if (static_cast<double>(p.TermCount()) > kMaxTerms)
            throw AlgebraException(0);
        return p;
    }
    case NodeType::Product: {
        AlgebraCancel::ThrowIfCancelled();
        fmpz_mpoly_one(p.Numerator(), context_);
        for (const SymScalar& operand : OperandsOf(e))
            MultiplyInto(p, ConvertNode(operand), context_);
        return p;
    }
    case NodeType::Power: {
        unsigned long n = 0;
        if (NonNegativeExponent(e, n)) {
            AlgebraCancel::ThrowIfCancelled();
            if (n > kMaxExponent)
                throw AlgebraException(kDegreeCode);
            p = ConvertNode(PowerOf(e).Base());
            PowerInPlace(p, n, AtomCount(), context_);
            return p;
        }
        break;
    }
    default:
        break;
    }
    fmpz_mpoly_gen(p.Numerator(), AtomIndex(e), context_);
    return p;
}

MultiPolynomial MultiPolynomialRing::Convert(const SymScalar& e) const { return ConvertNode(e); }

namespace {

// The order of the terms' keys (stride words each, see ToExpression) by one
// sort of machine words, when they fit: at most three atoms, exponents
// below 2^12, at most 2^16 terms. Each key's entries (its last word is
// always 0) become 16 bits each, the atom above the exponent, which keeps
// the lexicographic order; the term's index fills the low 16 bits. False
// (order untouched) when they do not fit.
bool SortPackedKeys(const std::vector<std::uint64_t>& keys, std::size_t stride, const std::vector<ulong>& exponents,
                    std::vector<long>& order)
{
    constexpr std::size_t kEntries = 3;
    const std::size_t length = order.size();
    if (stride - 1 > kEntries || length > (1u << 16))
        return false;
    for (const ulong e : exponents) {
        if (e >= (1u << 12))
            return false;
    }
    // The words are sorted in place of the order (the atom field stays below
    // 2^14, so they are positive longs).
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint64_t* key = keys.data() + i * stride;
        std::uint64_t word = 0;
        for (std::size_t j = 0; j < kEntries; ++j) {
            const std::uint64_t entry = j + 1 < stride ? ((key[j] >> 32) << 12) | (key[j] & 0xFFFu) : 0;
            word = (word << 16) | entry;
        }
        order[i] = static_cast<long>((word << 16) | i);
    }
    std::sort(order.begin(), order.end());
    for (long& i : order)
        i &= 0xFFFF;
    return true;
}

// The same order by counting sorts, when the factor order is the atoms'
// own order reversed (atoms gathered in canonical order): each key lists its
// atoms from the last down, the atom above the exponent in each entry, so
// the keys rank the terms as their exponent vectors read from the last atom
// to the first (`top` holds each atom's largest exponent). FLINT's lex order
// reads them from the first atom down, so reversed it is sorted by the first
// atom's exponent, the least significant here (checked); stable counting
// sorts by the other atoms, the less significant first, finish the order,
// several small exponents combined into one count where the buckets stay
// few. False (order untouched) when some exponent is more than a few times
// the term count.
bool SortByExponents(const std::vector<ulong>& exponents, std::size_t width, const std::vector<ulong>& top,
                     std::vector<long>& order)
{
    const std::size_t length = order.size();
    const std::size_t atoms = top.size();
    const ulong limit = 4 * static_cast<ulong>(length) + 64;
    for (const ulong t : top) {
        if (t > limit)
            return false;
    }
    std::vector<long> sorted(length);
    std::vector<std::size_t> digit(length);
    std::vector<std::size_t> start;
    // One stable counting sort of the order by each term's digit.
    const auto pass = [&](std::size_t buckets) {
        start.assign(buckets + 1, 0);
        for (const long i : order)
            ++start[digit[static_cast<std::size_t>(i)] + 1];
        for (std::size_t d = 1; d <= buckets; ++d)
            start[d] += start[d - 1];
        for (const long i : order)
            sorted[start[digit[static_cast<std::size_t>(i)]]++] = i;
        order.swap(sorted);
    };
    bool firstInOrder = true;
    for (std::size_t i = 0; i < length; ++i) {
        order[i] = static_cast<long>(length - 1 - i);
        if (i > 0 && exponents[static_cast<std::size_t>(order[i]) * width] <
                         exponents[static_cast<std::size_t>(order[i - 1]) * width])
            firstInOrder = false;
    }
    const std::size_t budget = std::max<std::size_t>(256, 2 * length);
    for (std::size_t k = firstInOrder ? 1 : 0; k < atoms;) {
        // Atoms k .. j - 1 make one digit, the later atom more significant;
        // an atom with more exponents than the budget makes one alone.
        std::size_t j = k + 1;
        std::size_t buckets = top[k] + 1;
        while (j < atoms && buckets * (top[j] + 1) <= budget) {
            buckets *= top[j] + 1;
            ++j;
        }
        if (buckets > 1) {
            for (std::size_t i = 0; i < length; ++i) {
                const ulong* e = exponents.data() + i * width;
                std::size_t d = 0;
                for (std::size_t m = j; m-- > k;)
                    d = d * (top[m] + 1) + e[m];
                digit[i] = d;
            }
            pass(buckets);
        }
        k = j;
    }
    return true;
}

// Reads handles through pointers to them: an operand list built from a
// range of these is allocated at its size once and filled in one loop.
class HandleThrough {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = SymScalar;
    using difference_type = std::ptrdiff_t;
    using pointer = const SymScalar*;
    using reference = const SymScalar&;

    HandleThrough() = default;
    explicit HandleThrough(const SymScalar* const* at) : at_(at) {}
    reference operator*() const { return **at_; }
    HandleThrough& operator++()
    {
        ++at_;
        return *this;
    }
    HandleThrough operator++(int)
    {
        HandleThrough before = *this;
        ++at_;
        return before;
    }
    friend bool operator==(const HandleThrough& a, const HandleThrough& b) { return a.at_ == b.at_; }

private:
    const SymScalar* const* at_ = nullptr;
};

bool IsReversal(const std::vector<std::size_t>& factorOrder)
{
    for (std::size_t j = 0; j < factorOrder.size(); ++j) {
        if (factorOrder[j] != factorOrder.size() - 1 - j)
            return false;
    }
    return !factorOrder.empty();
}

// Each atom's largest exponent.
std::vector<ulong> TopExponents(const std::vector<ulong>& exponents, std::size_t width, std::size_t atoms, std::size_t length)
{
    std::vector<ulong> top(atoms, 0);
    for (std::size_t i = 0; i < length; ++i) {
        const ulong* e = exponents.data() + i * width;
        for (std::size_t k = 0; k < atoms; ++k)
            top[k] = std::max(top[k], e[k]);
    }
    return top;
}

}  // namespace

// The common case of ToExpression in one pass: free variables in strictly
// increasing order, whole coefficients, exponents packed in machine words,
// canonical marks on. Every power is then the builder's marked power of its
// variable and every coefficient keeps its plain form, so the general path
// would build the same products and sum, all marked, in the same order.
SymScalar MultiPolynomialRing::ToPlainExpression(const MultiPolynomial& p) const
{
    const fmpz_mpoly_struct* numerator = p.Numerator();
    const std::size_t atomCount = atoms_.size();
    const std::size_t length = static_cast<std::size_t>(numerator->length);
    const flint_bitcnt_t bits = numerator->bits;
    if (atomCount == 0 || bits > FLINT_BITS || fmpz_is_one(p.Denominator()) == 0 || !CanonicalMarks::Enabled())
        return SymScalar(nullptr);
    for (std::size_t k = 0; k < atomCount; ++k) {
        const SymScalar& atom = atoms_[k];
        if (atom.GetTypeId() != NodeType::Variable || static_cast<const RVVariable&>(*atom).IsBound() ||
            (k > 0 && SymScalar::CompareCanonically(atoms_[k - 1], atom) != 2))
            return SymScalar(nullptr);
    }
    // Each atom's exponent field, read from the packed words.
    const mpoly_ctx_struct* mctx = context_->minfo;
    const std::size_t words = static_cast<std::size_t>(mpoly_words_per_exp_sp(bits, mctx));
    const ulong mask = ~0UL >> (FLINT_BITS - bits);
    std::vector<slong> fieldWord(atomCount), fieldShift(atomCount);
    for (std::size_t k = 0; k < atomCount; ++k)
        mpoly_gen_offset_shift_sp(&fieldWord[k], &fieldShift[k], static_cast<slong>(k), bits, mctx);
    std::vector<ulong> exponents(length * atomCount);
    std::vector<ulong> top(atomCount, 0);
    for (std::size_t i = 0; i < length; ++i) {
        const ulong* word = numerator->exps + i * words;
        ulong* e = exponents.data() + i * atomCount;
        for (std::size_t k = 0; k < atomCount; ++k) {
            e[k] = (word[fieldWord[k]] >> fieldShift[k]) & mask;
            top[k] = std::max(top[k], e[k]);
        }
    }
    // Atoms in increasing order: the factors of a product come from the
    // last atom down (their product order), and the terms sort by counting.
    std::vector<long> order(length);
    if (!SortByExponents(exponents, atomCount, top, order))
        return SymScalar(nullptr);
    // Each power of an atom is built once: powers[start[k] + e].
    std::vector<std::size_t> start(atomCount + 1, 0);
    for (std::size_t k = 0; k < atomCount; ++k)
        start[k + 1] = start[k] + top[k] + 1;
    std::vector<SymScalar> powers(start[atomCount], SymScalar(nullptr));
    OperandList terms;
    terms.reserve(length);
    // A term's factors, found first and then copied into its list at once.
    std::vector<const SymScalar*> chosen(atomCount + 1);
    // Whole coefficients repeat across the terms (a multinomial has few
    // distinct ones): each value is built once and shared, as the powers are.
    // Open addressing on the value, the table at least twice the terms.
    const std::size_t slots = std::bit_ceil(2 * length);
    std::vector<std::pair<std::int64_t, int>> coefficientSlot(slots, {0, -1});
    const int shift = 64 - std::countr_zero(slots);
    std::vector<SymScalar> coefficientNodes;
    const auto sharedCoefficient = [&](std::int64_t c) -> const SymScalar& {
        std::size_t at = static_cast<std::size_t>((static_cast<std::uint64_t>(c) * 0x9E3779B97F4A7C15ULL) >> shift);
        while (coefficientSlot[at].second >= 0 && coefficientSlot[at].first != c)
            at = (at + 1) & (slots - 1);
        if (coefficientSlot[at].second < 0) {
            coefficientSlot[at] = {c, static_cast<int>(coefficientNodes.size())};
            coefficientNodes.push_back(SymScalar::ConstructInt(static_cast<int>(c)));
        }
        return coefficientNodes[static_cast<std::size_t>(coefficientSlot[at].second)];
    };
    for (const long i : order) {
        const ulong* e = exponents.data() + static_cast<std::size_t>(i) * atomCount;
        std::size_t count = 0;
        for (std::size_t k = atomCount; k-- > 0;) {
            if (e[k] == 1) {
                chosen[count++] = &atoms_[k];
            } else if (e[k] > 1) {
                SymScalar& power = powers[start[k] + e[k]];
                if (power.IsNull())
                    power = SymPower(atoms_[k], SymScalar::ConstructInt(static_cast<int>(e[k])));
                chosen[count++] = &power;
            }
        }
        const fmpz c = numerator->coeffs[i];
        SymScalar wide(nullptr);
        if (COEFF_IS_MPZ(c) || c < INT32_MIN || c > INT32_MAX) {
            wide = NumberNode(numerator->coeffs + i, p.Denominator());
            chosen[count++] = &wide;
        } else if (c != 1 || count == 0) {
            chosen[count++] = &sharedCoefficient(c);
        }
        if (count == 1) {
            terms.push_back(*chosen[0]);
        } else {
            OperandList factors(HandleThrough(chosen.data()), HandleThrough(chosen.data() + count));
            terms.push_back(SymScalar(new ProductRValue(std::move(factors))));
            terms.back()->MarkCanonical();
        }
    }
    if (terms.size() == 1)
        return terms.front().Simplify();
    SymScalar sum(new SumRValue(std::move(terms)));
    sum->MarkCanonical();
    return sum;
}

// The terms and each term's factors are built in the order the canonical
// sort presumes (atoms are sorted canonically: a factor is ranked by its
// atom, then its exponent; a term by its factors in product order), so the
// sorts of the simplifications find their lists in order in one pass. The
// simplifications still run: a presumption that misses costs a sort, never
// a different result.
SymScalar MultiPolynomialRing::ToExpression(const MultiPolynomial& p) const
{
    const long length = p.TermCount();
    if (length == 0)
        return SymScalar::ConstructInt(0);
    if (SymScalar plain = ToPlainExpression(p); !plain.IsNull())
        return plain;
    const std::size_t atomCount = atoms_.size();
    const std::size_t width = std::max<std::size_t>(1, atomCount);
    // The factor order of products over the atoms alone (a few comparisons).
    std::vector<std::size_t> factorOrder(atomCount);
    for (std::size_t k = 0; k < atomCount; ++k)
        factorOrder[k] = k;
    const ReverseCanonicalComparison reverse;
    std::stable_sort(factorOrder.begin(), factorOrder.end(), [&](std::size_t a, std::size_t b) {
        return reverse.Compare(atoms_[a], atoms_[b]) == 2;
    });
    // Each term's key: (atom rank, exponent) of its factors in product
    // order, closed by 0, which sorts a proper prefix first.
    const std::size_t stride = atomCount + 1;
    std::vector<ulong> exponents(static_cast<std::size_t>(length) * width, 0);
    std::vector<std::uint64_t> keys(static_cast<std::size_t>(length) * stride, 0);
    const fmpz_mpoly_struct* numerator = p.Numerator();
    // Exponents packed in machine words are read from their fields directly.
    const flint_bitcnt_t bits = numerator->bits;
    const bool packed = bits <= FLINT_BITS && atomCount > 0;
    std::vector<slong> fieldWord(packed ? atomCount : 0), fieldShift(packed ? atomCount : 0);
    const std::size_t words = packed ? static_cast<std::size_t>(mpoly_words_per_exp_sp(bits, context_->minfo)) : 0;
    const ulong mask = packed ? (~0UL >> (FLINT_BITS - bits)) : 0;
    for (std::size_t k = 0; k < fieldWord.size(); ++k)
        mpoly_gen_offset_shift_sp(&fieldWord[k], &fieldShift[k], static_cast<slong>(k), bits, context_->minfo);
    for (long i = 0; i < length; ++i) {
        ulong* e = exponents.data() + static_cast<std::size_t>(i) * width;
        if (packed) {
            const ulong* word = numerator->exps + static_cast<std::size_t>(i) * words;
            for (std::size_t k = 0; k < atomCount; ++k)
                e[k] = (word[fieldWord[k]] >> fieldShift[k]) & mask;
        } else {
            fmpz_mpoly_get_term_exp_ui(e, numerator, i, context_);
        }
        std::uint64_t* key = keys.data() + static_cast<std::size_t>(i) * stride;
        for (const std::size_t k : factorOrder) {
            if (e[k] > 0)
                *key++ = ((static_cast<std::uint64_t>(k) + 1) << 32) | e[k];
        }
    }
    std::vector<long> order(static_cast<std::size_t>(length));
    // The monomials differ, and so do their keys: any sort gives this order.
    const bool counted = IsReversal(factorOrder) &&
                         SortByExponents(exponents, width, TopExponents(exponents, width, atomCount, order.size()), order);
    if (!counted && !SortPackedKeys(keys, stride, exponents, order)) {
        for (long i = 0; i < length; ++i)
            order[static_cast<std::size_t>(i)] = i;
        std::sort(order.begin(), order.end(), [&](long a, long b) {
            const std::uint64_t* ka = keys.data() + static_cast<std::size_t>(a) * stride;
            const std::uint64_t* kb = keys.data() + static_cast<std::size_t>(b) * stride;
            // Lexicographic; the closing 0 of the shorter key decides a prefix.
            for (std::size_t j = 0; j < stride; ++j) {
                if (ka[j] != kb[j])
                    return ka[j] < kb[j];
            }
            return false;
        });
    }
    // Free variables in strictly increasing order: then the presumed order is
    // the canonical one, products and the sum need no simplification (no
    // nesting, no like operands, numbers in place) and they are marked, as
    // simplifying them would mark them. Anything else, or a power or
    // coefficient that does not keep its plain form, takes the general path.
    bool plain = true;
    for (std::size_t k = 0; k < atomCount && plain; ++k) {
        const SymScalar& atom = atoms_[k];
        plain = atom.GetTypeId() == NodeType::Variable && !static_cast<const RVVariable&>(*atom).IsBound() &&
                (k == 0 || SymScalar::CompareCanonically(atoms_[k - 1], atom) == 2);
    }
    // Powers of one atom recur across terms: each is built once. With few
    // atoms, a table by atom and small exponent finds the built ones.
    std::map<std::pair<std::size_t, ulong>, SymScalar> powers;
    constexpr std::size_t kTabledAtoms = 8;
    constexpr ulong kTabledExponents = 32;
    std::vector<const SymScalar*> tabled(atomCount <= kTabledAtoms ? atomCount * kTabledExponents : 0, nullptr);
    std::vector<OperandList> termFactors;
    termFactors.reserve(static_cast<std::size_t>(length));
    const bool whole = fmpz_is_one(p.Denominator()) != 0;
    for (const long i : order) {
        const fmpz* c = numerator->coeffs + i;
        const ulong* e = exponents.data() + static_cast<std::size_t>(i) * width;
        OperandList& factors = termFactors.emplace_back();
        // The key holds the term's factors; one more for the coefficient.
        const std::uint64_t* key = keys.data() + static_cast<std::size_t>(i) * stride;
        factors.reserve(static_cast<std::size_t>(std::find(key, key + stride, 0) - key) + 1);
        for (const std::size_t k : factorOrder) {
            if (e[k] == 1) {
                factors.push_back(atoms_[k]);
            } else if (e[k] > 1) {
                const SymScalar** cell =
                    !tabled.empty() && e[k] < kTabledExponents ? &tabled[k * kTabledExponents + e[k]] : nullptr;
                if (cell != nullptr && *cell != nullptr) {
                    factors.push_back(**cell);
                    continue;
                }
                auto at = powers.find({k, e[k]});
                if (at == powers.end()) {
                    // The builder marks a free variable's power: it is its own
                    // simplified form (and the value SimplifyExact gives it).
                    SymScalar power = SymPower(atoms_[k], SymScalar::ConstructInt(static_cast<int>(e[k])));
                    if (!power->IsMarkedCanonical())
                        power = power->SimplifyExact();
                    plain = plain && power.GetTypeId() == NodeType::Power &&
                            static_cast<const PowerRValue&>(*power).Base().GetNode() == atoms_[k].GetNode() &&
                            static_cast<const PowerRValue&>(*power).Exponent().GetTypeId() == NodeType::Integer;
                    at = powers.emplace(std::make_pair(k, e[k]), std::move(power)).first;
                }
                if (cell != nullptr)
                    *cell = &at->second;
                factors.push_back(at->second);
            }
        }
        // A whole coefficient of 32 bits is the integer node NumberNode builds.
        if (whole && !COEFF_IS_MPZ(*c) && *c >= INT32_MIN && *c <= INT32_MAX) {
            if (*c != 1 || factors.empty())
                factors.push_back(SymScalar::ConstructInt(static_cast<int>(*c)));
            continue;
        }
        const bool unit = fmpz_is_one(c) && whole;
        if (!unit || factors.empty()) {
            factors.push_back(NumberNode(c, p.Denominator()));
            // A coefficient that reduces to 1 is dropped by the product.
            plain = plain && (factors.size() == 1 || !factors.back()->IsOne());
        }
    }
    const bool mark = plain && CanonicalMarks::Enabled();
    if (mark) {
        for (auto& [k, power] : powers)
            power->MarkCanonical();
    }
    OperandList terms;
    terms.reserve(static_cast<std::size_t>(length));
    for (OperandList& factors : termFactors) {
        if (factors.size() == 1) {
            terms.push_back(std::move(factors.front()));
        } else if (plain) {
            terms.push_back(SymScalar(new ProductRValue(std::move(factors))));
            if (mark)
                terms.back()->MarkCanonical();
        } else {
            // Atoms and numbers are simplified already: each product and
            // the sum need only their own ordering and merging.
            terms.push_back(SymScalar(new ProductRValue(std::move(factors)))->SimplifyExact());
        }
    }
    if (terms.size() == 1)
        return terms.front().Simplify();
    if (!plain)
        return SymScalar(new SumRValue(std::move(terms)))->SimplifyExact();
    SymScalar sum(new SumRValue(std::move(terms)));
    if (mark)
        sum->MarkCanonical();
    return sum;
}

SymScalar MultiPolynomialRing::ToExpressionInRingOrder(const MultiPolynomial& p) const
{
    const long length = p.TermCount();
    if (length == 0)
        return SymScalar::ConstructInt(0);
    const std::size_t atomCount = atoms_.size();
    std::vector<ulong> exponents(std::max<std::size_t>(1, atomCount), 0);
    OperandList terms;
    terms.reserve(static_cast<std::size_t>(length));
    fmpz_t c;
    fmpz_init(c);
    for (long i = 0; i < length; ++i) {
        fmpz_mpoly_get_term_coeff_fmpz(c, p.Numerator(), i, context_);
        fmpz_mpoly_get_term_exp_ui(exponents.data(), p.Numerator(), i, context_);
        OperandList factors;
        for (std::size_t k = 0; k < atomCount; ++k) {
            if (exponents[k] == 1)
                factors.push_back(atoms_[k]);
            else if (exponents[k] > 1)
                factors.push_back(SymPower(atoms_[k], SymScalar::ConstructInt(static_cast<int>(exponents[k])))->SimplifyExact());
        }
        const bool unit = fmpz_is_one(c) && fmpz_is_one(p.Denominator());
        if (!unit || factors.empty())
            factors.push_back(NumberNode(c, p.Denominator()));
        // Atoms and numbers are simplified already: each product and the
        // sum need only their own ordering and merging.
        if (factors.size() == 1)
            terms.push_back(std::move(factors.front()));
        else
            terms.push_back(SymScalar(new ProductRValue(std::move(factors)))->SimplifyExact());
    }
    fmpz_clear(c);
    if (terms.size() == 1)
        return terms.front().Simplify();
    return SymScalar(new SumRValue(std::move(terms)))->SimplifyExact();
}

// ---------------------------------------------------------------------------
// Operations

namespace {

// q = a / b when b divides a exactly. The dense array method first (a
// fraction of the heap division's work on dense operands); where it declines
// (an array too large) or finds a remainder, the heap division decides.
bool DividesExactly(fmpz_mpoly_t q, const fmpz_mpoly_t a, const fmpz_mpoly_t b, const fmpz_mpoly_ctx_t ctx)
{
    if (fmpz_mpoly_divides_array(q, a, b, ctx) == 1)
        return true;
    return fmpz_mpoly_divides(q, a, b, ctx) != 0;
}

// A result beyond the expansion cap is refused like any expansion.
void CheckTermCap(const MultiPolynomial& p)
{
    if (static_cast<double>(p.TermCount()) > kMaxTerms)
        throw AlgebraException(0);
}

// True when the only atoms of e are variables: sums, products, numbers and
// whole powers are collected by the ring's own arithmetic, whatever their
// form, so such an operand needs no simplifying first.
bool AtomsArePlainVariables(const SymScalar& e)
{
    std::vector<const SymScalar*> pending{&e};
    while (!pending.empty()) {
        const SymScalar& x = *pending.back();
        pending.pop_back();
        switch (x.GetTypeId()) {
        case NodeType::Integer:
        case NodeType::Rational:
        case NodeType::Variable:
            break;
        case NodeType::Sum:
        case NodeType::Product:
            for (const SymScalar& operand : OperandsOf(x))
                pending.push_back(&operand);
            break;
        case NodeType::Power: {
            unsigned long n = 0;
            if (!NonNegativeExponent(x, n))
                return false;
            pending.push_back(&static_cast<const PowerRValue&>(*x).Base());
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

// The ring's variables are the operands' atoms compared canonically: an atom
// left in a raw form (2^(-1) beside 1/2, sin(y + x) beside sin(x + y)) would
// be a variable of its own and never cancel, so operands with atoms other
// than variables are simplified before they are taken apart.
SymScalar CanonicalOperand(const SymScalar& given) { return AtomsArePlainVariables(given) ? given : given.Simplify(); }

// A ring over the atoms of the operands; false when one is not polynomial.
bool PrepareRing(MultiPolynomialRing& ring, std::initializer_list<const SymScalar*> operands)
{
    for (const SymScalar* e : operands) {
        if (!ring.AddAtomsOf(*e))
            return false;
    }
    ring.Freeze();
    return true;
}

}  // namespace

bool MultiPolynomialAlgebra::Expand(const SymScalar& given, SymScalar& result)
{
    const SymScalar e = CanonicalOperand(given);
    const int kind = e.GetTypeId();
    if (kind != NodeType::Sum && kind != NodeType::Product && kind != NodeType::Power)
        return false;
    try {
        MultiPolynomialRing ring;
        if (!PrepareRing(ring, {&e}))
            return false;
        const MultiPolynomial p = ring.Convert(e);
        result = ring.ToExpression(p);
        return true;
    } catch (const AlgebraException& error) {
        // Exponents beyond 16 bits: the nodes multiply such powers out
        // themselves (x^40000 * x^40000 is not a sum to expand).
        if (error.GetCode() == kDegreeCode)
            return false;
        throw;
    }
}

bool MultiPolynomialAlgebra::Gcd(const SymScalar& givenA, const SymScalar& givenB, SymScalar& g, SymScalar* aOverG,
                                  SymScalar* bOverG, const std::vector<SymScalar>* plainAtoms)
{
    const SymScalar a = plainAtoms != nullptr ? givenA : CanonicalOperand(givenA);
    const SymScalar b = plainAtoms != nullptr ? givenB : CanonicalOperand(givenB);
    MultiPolynomialRing ring;
    if (plainAtoms != nullptr)
        ring.FreezeWith(*plainAtoms);
    else if (!PrepareRing(ring, {&a, &b}))
        return false;
    const fmpz_mpoly_ctx_struct* ctx = ring.Context();
    MultiPolynomial pa = ring.Convert(a);
    MultiPolynomial pb = ring.Convert(b);
    CheckFactorWork(pa, ctx);
    CheckFactorWork(pb, ctx);
    AlgebraCancel::ThrowIfCancelled();
    MultiPolynomial pg(ring);
    MultiPolynomial qa(ring);
    MultiPolynomial qb(ring);
    // Verified: both operands divide exactly by the gcd; a failed gcd or
    // check leaves the trivial common factor 1.
    const bool found = fmpz_mpoly_gcd(pg.Numerator(), pa.Numerator(), pb.Numerator(), ctx) != 0 && !pg.IsZero() &&
                       DividesExactly(qa.Numerator(), pa.Numerator(), pg.Numerator(), ctx) &&
                       DividesExactly(qb.Numerator(), pb.Numerator(), pg.Numerator(), ctx);
    if (!found) {
        g = SymScalar::ConstructInt(1);
        if (aOverG != nullptr)
            *aOverG = a;
        if (bOverG != nullptr)
            *bOverG = b;
        return true;
    }
    CheckTermCap(qa);
    CheckTermCap(qb);
    g = ring.ToExpression(pg);
    if (aOverG != nullptr) {
        fmpz_set(qa.Denominator(), pa.Denominator());
        *aOverG = ring.ToExpression(qa);
    }
    if (bOverG != nullptr) {
        fmpz_set(qb.Denominator(), pb.Denominator());
        *bOverG = ring.ToExpression(qb);
    }
    return true;
}

bool MultiPolynomialAlgebra::Quotient(const SymScalar& givenA, const SymScalar& givenB, SymScalar& quotient, bool& exact)
{
    const SymScalar a = CanonicalOperand(givenA);
    const SymScalar b = CanonicalOperand(givenB);
    MultiPolynomialRing ring;
    if (!PrepareRing(ring, {&a, &b}))
        return false;
    const fmpz_mpoly_ctx_struct* ctx = ring.Context();
    MultiPolynomial pa = ring.Convert(a);
    MultiPolynomial pb = ring.Convert(b);
    if (pb.IsZero())
        return false;
    AlgebraCancel::ThrowIfCancelled();
    // a/b = (na/da) / (cb pb/db) with pb primitive: pb divides na over the
    // rationals exactly when it does over the integers (Gauss).
    fmpz_t cb;
    fmpz_init(cb);
    IntegerContent(cb, pb.Numerator());
    if (fmpz_sgn(pb.Numerator()->coeffs + 0) < 0)
        fmpz_neg(cb, cb);
    fmpz_mpoly_scalar_divexact_fmpz(pb.Numerator(), pb.Numerator(), cb, ctx);
    MultiPolynomial q(ring);
    exact = fmpz_mpoly_divides(q.Numerator(), pa.Numerator(), pb.Numerator(), ctx) != 0;
    if (exact && static_cast<double>(q.TermCount()) > kMaxTerms) {
        fmpz_clear(cb);
        throw AlgebraException(0);
    }
    if (exact) {
        fmpz_mpoly_scalar_mul_fmpz(q.Numerator(), q.Numerator(), pb.Denominator(), ctx);
        fmpz_mul(q.Denominator(), cb, pa.Denominator());
        if (fmpz_sgn(q.Denominator()) < 0) {
            fmpz_neg(q.Denominator(), q.Denominator());
            fmpz_mpoly_neg(q.Numerator(), q.Numerator(), ctx);
        }
        q.Canonicalise();
        quotient = ring.ToExpression(q);
    }
    fmpz_clear(cb);
    return true;
}

bool MultiPolynomialAlgebra::SquareFreeFactor(const SymScalar& given, SymScalar& result)
{
    const SymScalar e = CanonicalOperand(given);
    MultiPolynomialRing ring;
    if (!PrepareRing(ring, {&e}))
        return false;
    const fmpz_mpoly_ctx_struct* ctx = ring.Context();
    MultiPolynomial p = ring.Convert(e);
    if (p.IsZero() || fmpz_mpoly_is_fmpz(p.Numerator(), ctx)) {
        result = ring.ToExpression(p);
        return true;
    }
    CheckFactorWork(p, ctx);
    AlgebraCancel::ThrowIfCancelled();
    fmpz_mpoly_factor_t f;
    fmpz_mpoly_factor_init(f, ctx);
    if (fmpz_mpoly_factor_squarefree(f, p.Numerator(), ctx) == 0) {
        fmpz_mpoly_factor_clear(f, ctx);
        return false;
    }
    // Bases of one multiplicity multiplied together: the decomposition is
    // then unique up to units.
    std::map<ulong, MultiPolynomial> byMultiplicity;
    for (slong i = 0; i < f->num; ++i) {
        const ulong k = fmpz_get_ui(f->exp + i);
        auto at = byMultiplicity.find(k);
        if (at == byMultiplicity.end()) {
            MultiPolynomial base(ring);
            fmpz_mpoly_set(base.Numerator(), f->poly + i, ctx);
            byMultiplicity.emplace(k, std::move(base));
        } else {
            fmpz_mpoly_mul(at->second.Numerator(), at->second.Numerator(), f->poly + i, ctx);
        }
    }
    fmpz_t constant;
    fmpz_init(constant);
    fmpz_mpoly_factor_get_constant_fmpz(constant, f, ctx);
    fmpz_mpoly_factor_clear(f, ctx);
    // Each base with a positive leading coefficient, the sign in the constant.
    for (auto& [k, base] : byMultiplicity) {
        if (fmpz_sgn(base.Numerator()->coeffs + 0) < 0) {
            fmpz_mpoly_neg(base.Numerator(), base.Numerator(), ctx);
            if (k % 2 == 1)
                fmpz_neg(constant, constant);
        }
    }
    SymScalar r = NumberNode(constant, p.Denominator());
    fmpz_clear(constant);
    for (const auto& [k, base] : byMultiplicity) {
        const SymScalar b = ring.ToExpression(base);
        r = SymMultiply(r, k == 1 ? b : SymPower(b, SymScalar::ConstructInt(static_cast<int>(k))));
    }
    result = r.Simplify();
    return true;
}

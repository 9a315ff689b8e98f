// The polynomial algebra on integer polynomials: the reported failures as a
// table, SymPy's gcds and square-free factorisations (committed tables in
// data/), and properties over random input (seeds printed).
#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "AlgebraTestSupport.h"
#include "symbolic/algebra/MultiPolynomial.h"
#include "symbolic/algebra/PolynomialOperations.h"
#include "symbolic/core/AlgebraException.h"
#include "symbolic/nodes/NaryRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/SumRValue.h"

using namespace algebratest;

namespace {

class MultiPolynomialTest : public ::testing::Test {
protected:
    SymScalar x = Var("x", 0.37);
    SymScalar y = Var("y", -1.21);
    SymScalar z = Var("z", 0.83);

    // "c:i,j,k;..." (see data/make_polynomial_tables.py)
    SymScalar Parse(const std::string& text) const
    {
        OperandList terms;
        std::stringstream in(text);
        std::string term;
        while (std::getline(in, term, ';')) {
            const auto colon = term.find(':');
            SymScalar t = SymScalar(new RVInteger(SCBigInteger::ConstructFromText(WideFromText(term.substr(0, colon).c_str()))));
            int e[3] = {0, 0, 0};
            std::sscanf(term.c_str() + colon + 1, "%d,%d,%d", &e[0], &e[1], &e[2]);
            const SymScalar* vars[3] = {&x, &y, &z};
            for (int i = 0; i < 3; ++i) {
                if (e[i] > 0)
                    t = Mul(t, Pow(*vars[i], e[i]));
            }
            terms.push_back(t);
        }
        return SymScalar(new SumRValue(std::move(terms))).Simplify();
    }

    // a = u * b for a unit u (1 or -1).
    ::testing::AssertionResult EqualUpToUnit(const SymScalar& a, const SymScalar& b) const
    {
        SymScalar difference = Sub(a, b);
        SymScalar sum = Add(a, b);
        if (difference.Expand().IsZero() || sum.Expand().IsZero())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << Text(a) << " is not +-" << Text(b);
    }

    // The value at a point (x, y, z) given as integers.
    static double ValueAt(const SymScalar& e, const SymScalar* vars, const double* values, int n)
    {
        SymScalar s = e;
        for (int i = 0; i < n; ++i)
            s = s.SubstituteVariable(vars[i], SymScalar::ConstructReal(SCReal(values[i])), false);
        return Value(s.Simplify());
    }

    using OperandList = NaryRValue::OperandList;
};

std::vector<std::vector<std::string>> ReadTable(const std::string& name)
{
    std::ifstream in(std::string(PL_ALGEBRA_TEST_DATA) + "/" + name);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (;;) {
            const auto bar = line.find(" | ", start);
            fields.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
            if (bar == std::string::npos)
                break;
            start = bar + 3;
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

}  // namespace

// The failures reported against the coefficient-list algebra, with the right
// answers.
TEST_F(MultiPolynomialTest, ReportedFailures)
{
    // SymGCD(x^2, x^2 + (x + x^2) y) is x, not x^2.
    EXPECT_TRUE(EqualUpToUnit(SymGCD(Pow(x, 2).Simplify(), Add(Pow(x, 2), Mul(Add(x, Pow(x, 2)), y)).Simplify()), x));
    // gcd(x z^2 + y z^2, x y z^2 + x y z - x z^2 + y^2 z^2 + y^2 z - y z^2) is z (x + y).
    {
        const SymScalar a = Parse("1:1,0,2;1:0,1,2");
        const SymScalar b = Parse("1:1,1,2;1:1,1,1;-1:1,0,2;1:0,2,2;1:0,2,1;-1:0,1,2");
        EXPECT_TRUE(EqualUpToUnit(a.PolynomialGCD(b), Mul(z, Add(x, y))));
    }
    // Factor of y^4 (x + y)^2 (y + 1)^2 expanded keeps its value: 1296 at (1, 2).
    {
        SymScalar f = Mul(Mul(Pow(y, 4), Pow(Add(x, y), 2)), Pow(Add(y, Int(1)), 2));
        f = f.Expand();
        const SymScalar factored = f.Factor(true, false);
        SymScalar at = factored.SubstituteVariable(x, Int(1), false).SubstituteVariable(y, Int(2), false).Simplify();
        EXPECT_TRUE(SameExpression(at, Int(1296))) << Text(factored);
    }
    // gcd(x^70000 - 1, x - 1) with simplification: refused, no stack overflow.
    {
        const SymScalar a = Sub(SymPower(x, SymScalar(new RVInteger(SCBigInteger::ConstructFromInt(70000)))), Int(1)).Simplify();
        EXPECT_THROW(SymGCD(a, Sub(x, Int(1)).Simplify()), AlgebraException);
        EXPECT_THROW(a.PolynomialGCD(Sub(x, Int(1)).Simplify()), AlgebraException);
    }
    // PolynomialQuotient(x^65535 + 1, x + 1): 65535 terms, beyond the cap, at once.
    {
        const auto start = std::chrono::steady_clock::now();
        const SymScalar a = Add(Pow(x, 65535), Int(1)).Simplify();
        EXPECT_THROW(a.PolynomialQuotient(Add(x, Int(1)).Simplify()), AlgebraException);
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
    }
    // A remainder is reported, never dropped: x^2 + 1 over x - 1 is the fraction.
    {
        const SymScalar a = Add(Pow(x, 2), Int(1)).Simplify();
        const SymScalar b = Sub(x, Int(1)).Simplify();
        SymScalar q;
        EXPECT_FALSE(PolynomialQuotientIfExact(a, b, q));
        EXPECT_TRUE(SameValue(a.PolynomialQuotient(b), Div(a, b)));
        EXPECT_TRUE(PolynomialQuotientIfExact(Sub(Pow(x, 2), Int(1)).Simplify(), b, q));
        EXPECT_TRUE(SameExpression(q, Add(x, Int(1))));
    }
    // Degrees saturate at 65535 instead of wrapping: x^65537 + 2x is not linear.
    {
        const SymScalar big = SymPower(x, SymScalar(new RVInteger(SCBigInteger::ConstructFromInt(65537))));
        EXPECT_FALSE(Add(big, Mul(Int(2), x)).Simplify().IsLinearIn(x));
    }
    // A power whose result passes the 16-bit degrees, of a sum and of a
    // monomial: the nodes expand it.
    {
        const SymScalar big = SymPower(x, SymScalar(new RVInteger(SCBigInteger::ConstructFromInt(40000))));
        EXPECT_EQ(Text(Pow(Add(big, Int(1)), 2).Simplify().Expand()), "(1+((x)^(40000)*2)+(x)^(80000))");
        EXPECT_EQ(Text(Pow(Mul(Int(3), big), 2).Simplify().Expand()), "((x)^(80000)*9)");
    }
    // Expansion is bounded by the work it would take, not only by terms.
    EXPECT_THROW(Pow(Add(x, Int(1)), 19999).Simplify().Expand(), AlgebraException);
}

// Expansion through the polynomial type: rationals, atoms, negative powers,
// and the canonical sum it builds equal to the nodes' own.
TEST_F(MultiPolynomialTest, ExpansionTable)
{
    const SymScalar s = SymSin(x, false);
    const SymScalar r2 = SymSqrt(Int(2));
    struct Case {
        SymScalar e;
        SymScalar expected;
    };
    const Case cases[] = {
        {Pow(Add(x, Int(1)), 2), Add(Add(Pow(x, 2), Mul(Int(2), x)), Int(1))},
        {Pow(Add(Div(x, Int(2)), Int(1)), 2), Add(Add(Div(Pow(x, 2), Int(4)), x), Int(1))},
        {Pow(Add(s, r2), 2), Add(Add(Pow(s, 2), Mul(Mul(Int(2), r2), s)), Int(2))},
        {Mul(Add(x, Pow(x, -1)), Add(x, Pow(x, -1))), Add(Add(Pow(x, 2), Int(2)), Pow(x, -2))},
        {Mul(Add(x, y), Sub(x, y)), Sub(Pow(x, 2), Pow(y, 2))},
    };
    for (const Case& c : cases) {
        SymScalar e = c.e.Simplify();
        const SymScalar expanded = e.Expand();
        EXPECT_TRUE(SameExpression(expanded, c.expected)) << Text(c.e);
        EXPECT_TRUE(SameValue(expanded, c.e));
    }
    SymScalar a = Pow(Add(Add(Add(x, y), z), Int(1)), 8).Simplify();
    const SymScalar e = a.Expand();
    ASSERT_EQ(e.GetTypeId(), NodeType::Sum);
    EXPECT_EQ(e->GetOperandCount(), 165);
    EXPECT_TRUE(e.Equals(e.Simplify()));
    EXPECT_TRUE(SameValue(e, a));
}

// The gcd's answer before any polynomial work: operands without a common
// variable (by name: a second variable named x is x), and operands the
// quick variable scan must leave to the general walks (a bound variable, a
// power that is not a positive whole power, an indeterminate, a function).
TEST_F(MultiPolynomialTest, GcdWithAndWithoutCommonVariables)
{
    const SymScalar otherX = Var("x", 0.9);
    const SymScalar b = Var("b", 0.0);
    b->Bind(Int(3));
    struct Case {
        SymScalar a;
        SymScalar b;
        const char* gcd;
    };
    const Case cases[] = {
        {Mul(Int(2), x), Mul(Int(4), y), "1"},
        {Add(Mul(Int(2), x), Int(2)), Add(Mul(Int(4), y), Int(4)), "1"},
        {Mul(Int(2), x), Mul(Int(4), x), "(x*2)"},
        {Add(Mul(x, y), x), Mul(otherX, y), "x"},
        {Add(Mul(x, y), y), Mul(Pow(y, 2), z), "y"},
        {Add(x, b), Mul(x, b), "1"},
        {Add(Pow(x, 2), Mul(b, x)), Mul(x, y), "x"},
        {Add(Pow(x, -1), Int(1)), Add(x, Int(1)), "1"},
        {Add(Mul(SymSin(y, false), x), x), Mul(x, y), "x"},
        {Add(x, SymScalar(new RVIndeterminate())), x, "1"},
    };
    for (const Case& c : cases) {
        const SymScalar a = c.a.Simplify();
        const SymScalar other = c.b.Simplify();
        EXPECT_EQ(Text(a.PolynomialGCD(other)), c.gcd) << "gcd(" << Text(a) << ", " << Text(other) << ")";
        EXPECT_EQ(Text(other.PolynomialGCD(a)), c.gcd) << "gcd(" << Text(other) << ", " << Text(a) << ")";
    }
    // Of two variables named x, the gcd is in the first operand's (its value).
    {
        const SymScalar a = Add(Mul(x, y), Mul(Int(2), x)).Simplify();
        const SymScalar b = Add(Mul(Pow(otherX, 2), y), Mul(otherX, z)).Simplify();
        EXPECT_EQ(a.PolynomialGCD(b).GetValue().value, x.GetValue().value);
        EXPECT_EQ(b.PolynomialGCD(a).GetValue().value, otherX.GetValue().value);
        // Both names in one operand: the node its walk meets first.
        const SymScalar mixed = Add(Mul(otherX, z), Mul(Pow(x, 2), Int(3))).Simplify();
        EXPECT_EQ(mixed.PolynomialGCD(a).GetValue().value, x.GetValue().value);
        EXPECT_EQ(a.PolynomialGCD(mixed).GetValue().value, x.GetValue().value);
    }
    // The gcd's variable is the operand's own handle, with the value it
    // holds (0.25 when the operands were made), not the variable's value of
    // now: the same cached value as the gcd built from the operands' atoms.
    {
        const SymScalar u = Var("u", 0.25);
        const SymScalar a = Mul(Add(u, Int(1)), y).Simplify().Expand();
        const SymScalar b = Mul(Add(u, Int(1)), z).Simplify().Expand();
        u->SetNumericValue(SCReal(4.0));
        const SymScalar g = a.PolynomialGCD(b);
        EXPECT_EQ(Text(g), "(1+u)");
        EXPECT_EQ(g.GetValue().value, 1.25);
    }
}

// SymPy's integer gcds: ours equal up to a unit.
TEST_F(MultiPolynomialTest, GcdsMatchTheReferenceTable)
{
    const auto rows = ReadTable("gcd_table.txt");
    ASSERT_GE(rows.size(), 300u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SymScalar a = Parse(rows[i][0]);
        const SymScalar b = Parse(rows[i][1]);
        const SymScalar expected = Parse(rows[i][2]);
        EXPECT_TRUE(EqualUpToUnit(a.PolynomialGCD(b), expected)) << "row " << i + 1;
        if (a.GetTypeId() == NodeType::Sum && b.GetTypeId() == NodeType::Sum) {
            EXPECT_TRUE(EqualUpToUnit(SymGCD(a, b), expected)) << "SymGCD, row " << i + 1;
        }
    }
}

// SymPy's factorisations grouped by multiplicity: our square-free factors
// equal up to a unit, and the value kept.
TEST_F(MultiPolynomialTest, FactorsMatchTheReferenceTable)
{
    const auto rows = ReadTable("factor_table.txt");
    ASSERT_GE(rows.size(), 300u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SymScalar f = Parse(rows[i][0]);
        std::map<int, SymScalar> expected;
        for (std::size_t k = 1; k < rows[i].size(); ++k) {
            const auto eq = rows[i][k].find(" = ");
            expected[std::stoi(rows[i][k].substr(0, eq))] = Parse(rows[i][k].substr(eq + 3));
        }
        const SymScalar factored = f.Factor(true, false);
        EXPECT_TRUE(SameExpanded(factored, f)) << "row " << i + 1;
        // Group our factors by multiplicity (powers of monomials split).
        std::map<int, SymScalar> ours;
        const auto take = [&ours](const SymScalar& factor) {
            int k = 1;
            SymScalar base = factor;
            if (factor.GetTypeId() == NodeType::Power && factor->GetSecondOperand().GetTypeId() == NodeType::Integer) {
                k = static_cast<int>(std::lround(factor->GetSecondOperand().GetValue().value));
                base = factor->GetFirstOperand();
            }
            if (factor->IsNumber()) {
                k = 0;
                base = factor;
            }
            auto at = ours.find(k);
            ours[k] = at == ours.end() ? base : Mul(at->second, base);
        };
        if (factored.GetTypeId() == NodeType::Product) {
            for (const SymScalar& factor : static_cast<const NaryRValue&>(*factored).Operands())
                take(factor);
        } else {
            take(factored);
        }
        for (const auto& [k, part] : expected) {
            if (k == 0)
                continue;
            auto at = ours.find(k);
            ASSERT_TRUE(at != ours.end()) << "row " << i + 1 << ": no factor of multiplicity " << k << " in "
                                          << Text(factored);
            EXPECT_TRUE(EqualUpToUnit(at->second, part)) << "row " << i + 1 << ", multiplicity " << k;
        }
        for (const auto& [k, part] : ours)
            EXPECT_TRUE(k == 0 || expected.count(k) == 1) << "row " << i + 1 << ": extra multiplicity " << k;
    }
}

// For every gcd g of a and b: a/g and b/g exact and coprime; Factor keeps the
// value of random rational functions.
TEST_F(MultiPolynomialTest, RandomGcdsDivideAndLeaveCoprimeCofactors)
{
    const SymScalar vars[3] = {x, y, z};
    for (unsigned seed = 1; seed <= 120; ++seed) {
        std::mt19937 rng(seed);
        const auto poly = [&](int terms, int degree) {
            SymScalar p = Int(0);
            std::uniform_int_distribution<int> coef(-6, 6), var(0, 2), exp(0, degree);
            for (int t = 0; t < terms; ++t) {
                SymScalar m = Int(coef(rng));
                for (int v = 0; v < 3; ++v)
                    m = Mul(m, Pow(vars[var(rng)], exp(rng)));
                p = Add(p, m);
            }
            return p.Simplify();
        };
        const SymScalar c = poly(3, 2);
        SymScalar a = Mul(poly(3, 2), c);
        SymScalar b = Mul(poly(2, 2), c);
        a = a.Expand();
        b = b.Expand();
        if (a.IsZero() || b.IsZero())
            continue;
        const SymScalar g = a.PolynomialGCD(b);
        SymScalar qa, qb;
        ASSERT_TRUE(PolynomialQuotientIfExact(a, g, qa)) << "seed " << seed << ": " << Text(g) << " does not divide " << Text(a);
        ASSERT_TRUE(PolynomialQuotientIfExact(b, g, qb)) << "seed " << seed;
        const SymScalar h = qa.PolynomialGCD(qb);
        EXPECT_TRUE(h.IsOne() || h->IsMinusOne()) << "seed " << seed << ": cofactors share " << Text(h);

        // Factor of a rational function keeps its value at the variables' values.
        const SymScalar fraction = Div(a, Add(b, Int(1))).Simplify();
        const SymScalar factored = fraction.Factor(false, false);
        EXPECT_TRUE(SameValue(factored, fraction, 1e-7)) << "seed " << seed;
        // So does the sum of two fractions brought over one denominator.
        const SymScalar sum = Add(Div(Int(1), a), Div(Int(1), b));
        EXPECT_TRUE(SameValue(sum.Simplify(), sum, 1e-7)) << "seed " << seed;
    }
}

// The canonical sum of a polynomial is built in presumed canonical order
// (without simplifying, over free variables); it must be exactly the sum
// built from the terms in the ring's own order: over variables alone, with
// atoms that collapse (sqrt(x)^2 beside x, sqrt(2)^2 a number, x^-1 beside
// x), with rational coefficients, coefficients that reduce to 1 over an
// unreduced denominator, and with the canonical marks on and off.
TEST_F(MultiPolynomialTest, OrderedBuilderMatchesTheRingOrderBuilder)
{
    const SymScalar w = Var("w", 2.5);
    // A second variable of the same name.
    const SymScalar otherX = Var("x", 0.9);
    const SymScalar variables[] = {x, y, z, w, otherX};
    // At most three atoms: the keys are sorted as packed words.
    const SymScalar fewVariables[] = {x, y, z};
    const SymScalar atoms[] = {x,
                               y,
                               z,
                               SymSin(Add(x, y), false),
                               SymSqrt(y),
                               SymSqrt(x),
                               SymSqrt(Int(2)),
                               Div(Int(1), x),
                               Div(Int(1), SymSin(z, false)),
                               Pow(SymSqrt(z), 3)};
    for (unsigned seed = 1; seed <= 400; ++seed) {
        const bool variablesOnly = seed % 2 == 0;
        const bool few = seed % 4 == 0;
        const SymScalar* pool = few ? fewVariables : variablesOnly ? variables : atoms;
        const int poolSize = few             ? static_cast<int>(std::size(fewVariables))
                             : variablesOnly ? static_cast<int>(std::size(variables))
                                             : static_cast<int>(std::size(atoms));
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> numerator(-9, 9), denominator(1, 4), pick(0, poolSize - 1), exp(0, 3),
            count(1, 4), length(1, 6), scale(1, 3);
        const auto poly = [&]() {
            SymScalar p = Int(0);
            const int terms = length(rng);
            for (int t = 0; t < terms; ++t) {
                SymScalar m = Rat(numerator(rng), denominator(rng));
                const int factors = count(rng);
                for (int f = 0; f < factors; ++f)
                    m = Mul(m, Pow(pool[pick(rng)], exp(rng)));
                p = Add(p, m);
            }
            return p;
        };
        const SymScalar e = (seed % 3 == 0 ? Pow(poly(), 3) : Mul(poly(), poly())).Simplify();
        const int k = scale(rng);
        for (const bool marks : {true, false}) {
            CanonicalMarks::SetEnabled(marks);
            MultiPolynomialRing ring;
            if (!ring.AddAtomsOf(e))
                continue;
            ring.Freeze();
            MultiPolynomial p = ring.Convert(e);
            // An unreduced denominator, as quotients leave them.
            fmpz_mpoly_scalar_mul_si(p.Numerator(), p.Numerator(), k, ring.Context());
            fmpz_mul_si(p.Denominator(), p.Denominator(), k);
            const SymScalar ordered = ring.ToExpression(p);
            const SymScalar reference = ring.ToExpressionInRingOrder(p);
            CanonicalMarks::SetEnabled(true);
            ASSERT_EQ(Text(ordered), Text(reference)) << "seed " << seed << " marks " << marks << ": " << Text(e);
            ASSERT_EQ(SymScalar::CompareCanonically(ordered, reference), 0) << "seed " << seed;
            // Simplifying the result (returned at once when marked) changes nothing.
            ASSERT_EQ(Text(ordered.Simplify()), Text(reference.Simplify())) << "seed " << seed;
        }
    }
    // Long sums whose exponents pass the counting sorts' bucket budget (an
    // atom sorted alone) or their limit (the general sort), and of many atoms.
    for (const int step : {3, 9, 40}) {
        OperandList terms;
        for (int i = 0; i <= 150; ++i)
            terms.push_back(Mul(Mul(Int(i % 7 - 3 == 0 ? 5 : i % 7 - 3), Pow(x, step == 40 ? step * i : step * i % 451)),
                                Mul(Pow(y, i % 5), Pow(variables[3], i % 3))));
        const SymScalar e = SymScalar(new SumRValue(std::move(terms))).Simplify();
        MultiPolynomialRing ring;
        ASSERT_TRUE(ring.AddAtomsOf(e));
        ring.Freeze();
        const MultiPolynomial p = ring.Convert(e);
        EXPECT_EQ(Text(ring.ToExpression(p)), Text(ring.ToExpressionInRingOrder(p))) << "step " << step;
    }
    // Whole coefficients are built once per value: every term distinct (the
    // value table probes past collisions), repeated, of both signs and at
    // the ends of the machine-integer range.
    for (const bool distinct : {true, false}) {
        OperandList terms;
        for (int i = 0; i <= 200; ++i) {
            const long c = i == 0 ? INT32_MAX : i == 1 ? INT32_MIN : distinct ? (i % 2 ? -1L : 1L) * (i * 4096L + 2) : i % 5 - 2;
            terms.push_back(Mul(Int(static_cast<int>(c == 0 ? 7 : c)), Mul(Pow(x, i % 13 + 1), Pow(y, i / 13))));
        }
        const SymScalar e = SymScalar(new SumRValue(std::move(terms))).Simplify();
        MultiPolynomialRing ring;
        ASSERT_TRUE(ring.AddAtomsOf(e));
        ring.Freeze();
        const MultiPolynomial p = ring.Convert(e);
        const SymScalar built = ring.ToExpression(p);
        EXPECT_EQ(Text(built), Text(ring.ToExpressionInRingOrder(p))) << "distinct " << distinct;
        EXPECT_EQ(Text(built), Text(e)) << "distinct " << distinct;
    }
}

// Powers whose base terms share no variable are written by the multinomial
// theorem instead of FLINT's power: the polynomial must be FLINT's own p^n,
// term for term, over variables and other atoms, with a constant term or
// none, rational and large coefficients (beyond machine words the FLINT
// power is taken), and bases whose terms do share a variable.
TEST_F(MultiPolynomialTest, PowersOfBasesWithSeparateVariablesAreFlintsPowers)
{
    const SymScalar w = Var("w", 2.5);
    const SymScalar atoms[] = {x, y, z, w, SymSin(x, false), SymSqrt(y)};
    int refused = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> coef(-9, 9), exp(1, 3), power(2, seed % 5 == 0 ? 40 : 9), count(1, 4),
            denominator(1, 3);
        // Each term takes atoms of its own, unless the case shares them.
        std::vector<int> order(std::size(atoms));
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i);
        std::shuffle(order.begin(), order.end(), rng);
        const bool shared = seed % 7 == 0;
        const bool big = seed % 11 == 0;
        const bool constant = seed % 2 == 0;
        const int terms = count(rng);
        std::size_t next = 0;
        SymScalar base = constant ? Rat(coef(rng) == 0 ? 1 : 5, seed % 3 == 0 ? denominator(rng) : 1) : Int(0);
        for (int t = 0; t < terms && next < order.size(); ++t) {
            int c = coef(rng);
            SymScalar m = big ? SymScalar(new RVInteger(SCBigInteger::ConstructFromText(u"123456789012345678901"))) : Int(c == 0 ? 3 : c);
            const int factors = std::min<int>(1 + static_cast<int>(rng() % 2), static_cast<int>(order.size() - next));
            for (int f = 0; f < factors; ++f)
                m = Mul(m, Pow(atoms[order[next++]], exp(rng)));
            if (shared && t > 0)
                m = Mul(m, atoms[order[0]]);
            base = Add(base, m);
        }
        base = base.Simplify();
        const int n = power(rng);
        MultiPolynomialRing ring;
        ASSERT_TRUE(ring.AddAtomsOf(base));
        ring.Freeze();
        MultiPolynomial reference = ring.Convert(base);
        fmpz_mpoly_pow_ui(reference.Numerator(), reference.Numerator(), static_cast<unsigned long>(n), ring.Context());
        fmpz_pow_ui(reference.Denominator(), reference.Denominator(), static_cast<unsigned long>(n));
        MultiPolynomial ours(ring);
        try {
            ours = ring.Convert(SymPower(base, Int(n)));
        } catch (const AlgebraException&) {
            // Beyond the expansion's bounds (both ways refuse alike).
            ++refused;
            continue;
        }
        ASSERT_TRUE(fmpz_mpoly_equal(ours.Numerator(), reference.Numerator(), ring.Context()) != 0)
            << "seed " << seed << ": (" << Text(base) << ")^" << n;
        ASSERT_TRUE(fmpz_mpoly_is_canonical(ours.Numerator(), ring.Context()) != 0) << "seed " << seed;
        ASSERT_TRUE(fmpz_equal(ours.Denominator(), reference.Denominator()) != 0) << "seed " << seed;
    }
    EXPECT_LT(refused, 30);
}

// A sum's integer monomials are packed, sorted and merged by the ring
// itself: the polynomial must be the sum of its terms' own polynomials
// (each term converted alone, added by FLINT), for raw sums with like terms,
// terms that cancel, large coefficients, other atoms, non-monomial terms,
// and exponents that need more than one machine word.
TEST_F(MultiPolynomialTest, SumsConvertToTheSumOfTheirTerms)
{
    const SymScalar u = Var("u", 0.4);
    const SymScalar v = Var("v", -0.6);
    const SymScalar w = Var("w", 2.5);
    const SymScalar atoms[] = {x, y, z, u, v, w, SymSin(x, false)};
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 rng(seed);
        const int maxExponent = seed % 5 == 0 ? 5000 : seed % 3 == 0 ? 200 : 4;
        std::uniform_int_distribution<int> coef(-9, 9), pick(0, static_cast<int>(std::size(atoms)) - 1),
            exp(0, maxExponent), factors(0, 4), length(1, 12);
        OperandList terms;
        const int count = length(rng);
        for (int t = 0; t < count; ++t) {
            OperandList product{seed % 4 == 0 ? SymScalar(new RVInteger(SCBigInteger::ConstructFromText(u"-98765432109876543210")))
                                              : Int(coef(rng))};
            const int n = factors(rng);
            for (int f = 0; f < n; ++f)
                product.push_back(Pow(atoms[pick(rng)], exp(rng)));
            SymScalar term = n == 0 ? product.front() : SymScalar(new ProductRValue(std::move(product)));
            terms.push_back(term);
            // A like term again, and now and then its negation or a sum term.
            if (rng() % 3 == 0)
                terms.push_back(term);
            if (rng() % 5 == 0)
                terms.push_back(Mul(Int(-1), term));
            if (rng() % 7 == 0)
                terms.push_back(Add(x, Int(2)));
        }
        const SymScalar sum(new SumRValue(terms));
        MultiPolynomialRing ring;
        ASSERT_TRUE(ring.AddAtomsOf(sum));
        ring.Freeze();
        MultiPolynomial reference(ring);
        for (const SymScalar& term : terms) {
            const MultiPolynomial t = ring.Convert(term);
            ASSERT_TRUE(fmpz_is_one(t.Denominator()));
            fmpz_mpoly_add(reference.Numerator(), reference.Numerator(), t.Numerator(), ring.Context());
        }
        const MultiPolynomial ours = ring.Convert(sum);
        ASSERT_TRUE(fmpz_mpoly_is_canonical(ours.Numerator(), ring.Context()) != 0) << "seed " << seed;
        ASSERT_TRUE(fmpz_mpoly_equal(ours.Numerator(), reference.Numerator(), ring.Context()) != 0)
            << "seed " << seed << ": " << Text(sum);
    }
}

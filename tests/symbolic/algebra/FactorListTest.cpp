/*
 * Checks how an integer is split into prime powers by a limited search through small primes, and
 * how a fractional power is then put together from the result. Factor lists are flattened into
 * pairs of decimal text and multiplicity, so that expected results can be written as plain tables
 * and compared in order. Zero and one give a single term of their own, and a remainder without a
 * small prime factor stays whole even if it is composite.
 */
#include "symbolic/algebra/FactorList.h"

#include <cmath>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "symbolic/core/WideString.h"
#include "symbolic/nodes/RVNumeric.h"

namespace {

// (prime or rest, multiplicity) of each term, in list order.
std::vector<std::pair<std::u16string, int>> Terms(const FactorList& list)
{
    std::vector<std::pair<std::u16string, int>> terms;
    // The cast relies on every coefficient in these lists being an integer node.
    for (const CoefficientTerm& term : list.List())
        terms.emplace_back(static_cast<const RVInteger&>(*term.coefficient).GetValue().ToDecimalText(), term.power);
    return terms;
}

// Only 32-bit values fit here, which is why the table builds 2^32 by multiplying 65536 by itself.
SCBigInteger Big(std::int32_t n) { return SCBigInteger::ConstructFromInt(n); }

}  // namespace

TEST(FactorListTest, FactorsBySmallPrimes)
{
    using Terms_ = std::vector<std::pair<std::u16string, int>>;
    struct Case {
        SCBigInteger n;
        Terms_ expected;
    } const cases[] = {
        {Big(360), {{u"2", 3}, {u"3", 2}, {u"5", 1}}},
        {Big(1), {{u"1", 1}}},
        {Big(0), {{u"0", 1}}},
        // 547 is the 101st prime: the search stops at 29 (547 < 29^2).
        {Big(547), {{u"547", 1}}},
        // Both factors above the table: one unsplit term.
        {Big(547 * 557), {{u"304679", 1}}},
        {Big(2 * 547 * 557), {{u"2", 1}, {u"304679", 1}}},
        {SCBigMultiply(Big(65536), Big(65536)), {{u"2", 32}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Terms(FactorList::ConstructFromInteger(c.n)), c.expected) << wide_string_detail::ToUtf8(c.n.ToDecimalText());
}

TEST(FactorListTest, RationalPowerExtractsWholePowers)
{
    // 12^(1/2) = 2 * 3^(1/2)
    const SymScalar root = FactorList::ConstructFromInteger(Big(12)).RationalPower(1, 2);
    EXPECT_NEAR(root.GetValue().value, std::sqrt(12.0), 1e-12);
    ASSERT_EQ(root.GetTypeId(), NodeType::Product);
    // The extracted whole factor is expected as the last operand of the product.
    EXPECT_EQ(root->GetLastOperand().GetTypeId(), NodeType::Integer);
    // 8^(2/3) = 2^2, which simplifies to 4.
    const SymScalar four = FactorList::ConstructFromInteger(Big(8)).RationalPower(2, 3).Simplify();
    ASSERT_EQ(four.GetTypeId(), NodeType::Integer);
    EXPECT_EQ(static_cast<const RVInteger&>(*four).GetValue().ToDecimalText(), u"4");
}

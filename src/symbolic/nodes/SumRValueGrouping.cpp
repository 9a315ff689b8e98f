// The first collection pass of a long sum by groups of like terms: each term
// is put with its like terms (found through the structural hash) instead of
// sorting all of them, and only the groups are sorted. It gives exactly the
// list the sort and the run collection give, or declines.
#include <cstdint>
#include <vector>

#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/SumRValue.h"
#include "symbolic/nodes/TermDecomposer.h"

namespace {

// Below this many terms sorting them is as cheap.
constexpr std::size_t kMinGroupedTerms = 32;

// Numbers whose sums do not depend on the order of adding.
bool IsExactNumber(const SymScalar& x)
{
    const int id = x.GetTypeId();
    return id == NodeType::Integer || id == NodeType::Rational;
}

struct Group {
    std::size_t first;  // the first member met, the one compared with
    std::size_t least;  // where the stable sort puts the group's start
    std::size_t most;   // and its end
    std::size_t last;   // the last member met (members are chained through next)
    std::size_t size;
};

}  // namespace

bool SumRValue::CollectFirstPassByGroups(const SymScalarComparison& comparison, SymScalar& result,
                                         OperandList& merged, std::size_t& count) const
{
    result = SymScalar(nullptr);
    if (Operands().size() < kMinGroupedTerms)
        return false;
    OperandList terms(Operands());
    FlattenList(terms, NodeType::Sum);
    count = terms.size();
    // A list in order already costs the general pass one walk.
    std::size_t firstOutOfOrder = 1;
    while (firstOutOfOrder < terms.size() && comparison.Compare(terms[firstOutOfOrder - 1], terms[firstOutOfOrder]) != 1)
        ++firstOutOfOrder;
    if (firstOutOfOrder == terms.size())
        return false;

    const NumberTimesExpressionDecomposer decomposer;
    OperandList numbers;
    std::vector<Group> groups;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> next(terms.size(), kNone);
    // Open addressing over (hash, group) pairs: a table at least twice the
    // number of terms, so every probe ends at an empty slot.
    std::size_t tableSize = 64;
    while (tableSize < 2 * terms.size())
        tableSize *= 2;
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t group = 0;
        bool used = false;
    };
    std::vector<Slot> table(tableSize);

    for (std::size_t i = 0; i < terms.size(); ++i) {
        const SymScalar& term = terms[i];
        if (term->IsNumber()) {
            if (!IsExactNumber(term))
                return false;
            numbers.push_back(term);
            continue;
        }
        const std::uint32_t hash = NumberTimesExpressionDecomposer::LikeHash(term);
        std::size_t slot = hash & (tableSize - 1);
        std::size_t found = kNone;
        for (; table[slot].used; slot = (slot + 1) & (tableSize - 1)) {
            if (table[slot].hash == hash && decomposer.AreLike(terms[groups[table[slot].group].first], term)) {
                found = table[slot].group;
                break;
            }
        }
        if (found == kNone) {
            table[slot] = {hash, static_cast<std::uint32_t>(groups.size()), true};
            groups.push_back({i, i, i, i, 1});
            continue;
        }
        Group& group = groups[found];
        next[group.last] = i;
        group.last = i;
        ++group.size;
        // Equal terms keep their order in a stable sort: the first of the
        // least stays least, the last of the most becomes most.
        if (comparison.Compare(term, terms[group.least]) == 2)
            group.least = i;
        else if (comparison.Compare(term, terms[group.most]) != 2)
            group.most = i;
    }
    // Few merges: the groups would cost a sort of about as many.
    if (groups.empty() || 2 * groups.size() > terms.size())
        return false;

    // The groups in the order of their least members. Ties cannot occur
    // between groups of unlike terms; a stable sort keeps the meeting order
    // should the comparison say otherwise.
    std::vector<std::size_t> order(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g)
        order[g] = g;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return comparison.Compare(terms[groups[a].least], terms[groups[b].least]) == 2;
    });
    // The sort of all terms would keep each group together only when every
    // group ends before the next begins, and the run collection would merge
    // exactly the groups only when neighbouring groups are not alike.
    for (std::size_t k = 0; k + 1 < order.size(); ++k) {
        const SymScalar& end = terms[groups[order[k]].most];
        const SymScalar& start = terms[groups[order[k + 1]].least];
        if (comparison.Compare(end, start) != 2 || decomposer.AreLike(end, start))
            return false;
    }
    // The numbers, added up, lead the list (as CombineNumberOperands puts
    // them), and must not be alike to the first term.
    SymScalar number(nullptr);
    for (const SymScalar& n : numbers)
        number = number.IsNull() ? n : static_cast<const RVNumeric&>(*number).Add(n);
    if (!number.IsNull() && number.IsExactZero())
        number = SymScalar(nullptr);
    if (!number.IsNull() && decomposer.AreLike(number, terms[groups[order.front()].least]))
        return false;
    // Each group's coefficient, exact so that the order of adding does not
    // matter.
    std::vector<SymScalar> totals(groups.size(), SymScalar(nullptr));
    bool anyMerge = false;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (groups[g].size < 2)
            continue;
        anyMerge = true;
        // Integers are added up in place, one node made at the end.
        SCBigInteger integers = SCBigInteger::ConstructSmall(0);
        SymScalar total(nullptr);
        for (std::size_t i = groups[g].first; i != kNone; i = next[i]) {
            const SymScalar c = decomposer.CoefficientOf(terms[i]);
            if (c.GetTypeId() == NodeType::Integer)
                integers = SCBigAdd(integers, static_cast<const RVInteger&>(*c).GetValue());
            else if (c.GetTypeId() == NodeType::Rational)
                total = total.IsNull() ? c : static_cast<const RVNumeric&>(*total).Add(c);
            else
                return false;
        }
        const SymScalar integerTotal(new RVInteger(std::move(integers)));
        totals[g] = total.IsNull() ? integerTotal : static_cast<const RVNumeric&>(*total).Add(integerTotal);
    }

    OperandList list;
    list.reserve(groups.size() + numbers.size());
    if (!anyMerge) {
        // The list CombineNumberOperands is given after the sort, but for
        // the numbers' places, which do not matter for exact numbers.
        list.insert(list.end(), numbers.begin(), numbers.end());
        for (const std::size_t g : order)
            list.push_back(terms[groups[g].least]);
        result = CombineNumberOperandsTaking(std::move(list));
        return true;
    }
    // What the run collection makes of the combined list: the number, then
    // each group's term, or its merged term unless it is zero.
    if (!number.IsNull())
        list.push_back(number);
    for (const std::size_t g : order) {
        const Group& group = groups[g];
        if (group.size < 2) {
            list.push_back(terms[group.least]);
            continue;
        }
        SymScalar rest(nullptr);
        static_cast<void>(decomposer.SplitFirst(terms[group.least], rest));
        const SymScalar repeated = MakeRepeated(totals[g], rest)->SimplifyExact();
        if (!(repeated.IsExactZero() && IsIdentityNumber(repeated)))
            list.push_back(repeated);
    }
    merged = std::move(list);
    return true;
}

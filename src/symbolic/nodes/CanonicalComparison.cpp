#include "symbolic/nodes/CanonicalComparison.h"

#include "symbolic/nodes/TreeDepthGuard.h"

#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/RValue.h"
#include "symbolic/nodes/NaryRValue.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/RVNumeric.h"

namespace {

// Numbers and pi are placed by their kind and value alone: before every
// other node in the canonical order, after every other node in the factor
// order, also against products and powers led by one of them. Pi must be
// among them: placed by the first-operand rule it would sit after the
// power (-1/3)^x while infinity sits before that power and after pi.
// (By type id: integer, rational, real, pi, infinity, indeterminate; one
// virtual call in the hottest comparison.)
bool PlacedAsNumber(int typeId) { return typeId >= NodeType::Integer && typeId <= NodeType::Indeterminate; }

// Two nodes of one kind whose class-level order is equal: operand by operand
// under the comparison, then the class's own fields.
int CompareSameKind(const RValue& a, const RValue& b, const SymScalarComparison& comparison)
{
    // Comparing operands descends one level of both trees.
    const TreeDepthGuard level;
    const int r = a.CompareOperands(b, comparison);
    return r != 0 ? r : a.CompareOwnFields(b, comparison);
}

// Two nodes of one kind among integers, products and powers, the kinds that
// fill the sorts of terms and factors: the same outcome as CompareCanonical
// followed by CompareSameKind (none of these classes has own fields or a
// class-level order of its own beyond the integer's value), read without
// the virtual calls. Sets `handled` to false for every other pair.
int CompareCommonSameKind(const RValue& a, const RValue& b, int kind, const SymScalarComparison& comparison,
                          bool& handled)
{
    handled = true;
    if (kind == NodeType::Integer) {
        const int r =
            static_cast<const RVInteger&>(a).GetValue().Compare(static_cast<const RVInteger&>(b).GetValue());
        if (r == 0) {
            // The level the operand walk would have opened.
            const TreeDepthGuard level;
        }
        return r;
    }
    if (kind == NodeType::Product) {
        const TreeDepthGuard level;
        return NaryRValue::CompareOperandSequences(comparison, static_cast<const ProductRValue&>(a).Operands(),
                                                   static_cast<const ProductRValue&>(b).Operands());
    }
    if (kind == NodeType::Power) {
        const TreeDepthGuard level;
        const auto& p = static_cast<const PowerRValue&>(a);
        const auto& q = static_cast<const PowerRValue&>(b);
        const int r = comparison.Compare(p.First(), q.First());
        return r != 0 ? r : comparison.Compare(p.Second(), q.Second());
    }
    handled = false;
    return 0;
}

}  // namespace

// Every order holds a node equal to itself: shared nodes (the variables above
// all) are told without the virtual call.
int SymScalarComparison::Compare(const SymScalar& a, const SymScalar& b) const
{
    if (a.GetNode() == b.GetNode())
        return 0;
    return Compare(*a.GetNode(), *b.GetNode());
}

int CanonicalComparison::CompareFirst(const RValue& p, const RValue& q, int equalAs) const
{
    const TreeDepthGuard level;
    const SymScalar first = q.GetFirstOperand();
    const int r = Compare(p, *first.GetNode());
    return r == 0 ? equalAs : r;
}

int CanonicalComparison::Compare(const RValue& a, const RValue& b) const
{
    // One node is equal to itself: shared sub-trees (the variables above all)
    // need no walk.
    if (&a == &b)
        return 0;
    // Kinds read once: this runs in every sort and merge of terms.
    const int kindA = a.GetTypeId();
    const int kindB = b.GetTypeId();
    if (kindA == kindB) {
        bool handled = false;
        const int same = CompareCommonSameKind(a, b, kindA, *this, handled);
        if (handled)
            return same;
    }
    const int r = a.CompareCanonical(b);
    if (r == 0)
        return CompareSameKind(a, b, *this);
    if (PlacedAsNumber(kindA) || PlacedAsNumber(kindB))
        return r;
    // A product or power is placed by its first operand; a term equal to that
    // operand comes before it.
    if (kindB == NodeType::Product)
        return CompareFirst(a, b, 2);
    if (kindB == NodeType::Power)
        return kindA == NodeType::Product ? MirrorOrder(CompareFirst(b, a, 2)) : CompareFirst(a, b, 2);
    if (kindA == NodeType::Product || kindA == NodeType::Power)
        return MirrorOrder(CompareFirst(b, a, 2));
    return r;
}

std::unique_ptr<SymScalarComparison> CanonicalComparison::Clone() const
{
    return std::make_unique<CanonicalComparison>();
}

int ReverseCanonicalComparison::Compare(const RValue& a, const RValue& b) const
{
    if (&a == &b)
        return 0;
    const int kindA = a.GetTypeId();
    const int kindB = b.GetTypeId();
    // Integers of one kind are placed by value, unlike numbers of two kinds.
    if (kindA == kindB && kindA != NodeType::Integer) {
        bool handled = false;
        const int same = CompareCommonSameKind(a, b, kindA, *this, handled);
        if (handled)
            return same;
    }
    const int r = a.CompareCanonical(b);
    if (r == 0)
        return CompareSameKind(a, b, *this);
    // A number is placed by its kind alone, after every other node, as a
    // power or product placed against it finds it: without this step 1/3
    // would come before 3^(1/2) and after (-1)^(1/2) while (-1)^(1/2) comes
    // after 3^(1/2), and sorting factors would depend on their first order.
    if (PlacedAsNumber(kindA) || PlacedAsNumber(kindB))
        return MirrorOrder(r);
    if (kindB == NodeType::Product)
        return CompareFirst(a, b, 1);
    if (kindB == NodeType::Power)
        return kindA == NodeType::Product ? MirrorOrder(CompareFirst(b, a, 1)) : CompareFirst(a, b, 1);
    if (kindA == NodeType::Product || kindA == NodeType::Power)
        return MirrorOrder(CompareFirst(b, a, 1));
    return MirrorOrder(r);
}

std::unique_ptr<SymScalarComparison> ReverseCanonicalComparison::Clone() const
{
    return std::make_unique<ReverseCanonicalComparison>();
}

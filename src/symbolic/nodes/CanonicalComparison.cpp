#include "symbolic/nodes/CanonicalComparison.h"

#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/RValue.h"

int SymScalarComparison::Compare(const SymScalar& a, const SymScalar& b) const
{
    return Compare(*a.GetNode(), *b.GetNode());
}

int CanonicalComparison::CompareFirst(const RValue& p, const RValue& q, int equalAs) const
{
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
    const int r = a.CompareCanonical(b);
    if (r == 0)
        return a.CompareOperands(b, *this);
    if (a.IsNumber())
        return r;
    // Kinds read once: this runs in every sort and merge of terms.
    const int kindA = a.GetTypeId();
    const int kindB = b.GetTypeId();
    // A product or power is placed by its first operand; a term equal to that
    // operand comes before it.
    if (kindB == NodeType::Product)
        return CompareFirst(a, b, 2);
    if (kindB == NodeType::Power)
        return kindA == NodeType::Product ? MirrorOrder(CompareFirst(b, a, 2)) : CompareFirst(a, b, 2);
    if ((kindA == NodeType::Product || kindA == NodeType::Power) && !b.IsNumber())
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
    const int r = a.CompareCanonical(b);
    if (r == 0)
        return a.CompareOperands(b, *this);
    // A number is placed by its kind alone, after every other node, as a
    // power or product placed against it finds it: without this step 1/3
    // would come before 3^(1/2) and after (-1)^(1/2) while (-1)^(1/2) comes
    // after 3^(1/2), and sorting factors would depend on their first order.
    if (a.IsNumber())
        return MirrorOrder(r);
    const int kindA = a.GetTypeId();
    const int kindB = b.GetTypeId();
    if (kindB == NodeType::Product)
        return CompareFirst(a, b, 1);
    if (kindB == NodeType::Power)
        return kindA == NodeType::Product ? MirrorOrder(CompareFirst(b, a, 1)) : CompareFirst(a, b, 1);
    if ((kindA == NodeType::Product || kindA == NodeType::Power) && !b.IsNumber())
        return MirrorOrder(CompareFirst(b, a, 1));
    return MirrorOrder(r);
}

std::unique_ptr<SymScalarComparison> ReverseCanonicalComparison::Clone() const
{
    return std::make_unique<ReverseCanonicalComparison>();
}

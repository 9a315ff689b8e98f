// The expression lists used by all symbolic code, over the SymScalar handle
// and the canonical order.
#pragma once

#include <memory>

#include "symbolic/core/BasicSymScalarList.h"
#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/CanonicalComparison.h"

template <>
struct SymScalarListTraits<SymScalar> {
    // A new error node without a message.
    static SymScalar MakeError();
};

// Counting lists hold counter nodes (RVScalarPlusCount); only counting lists
// reach these, so every element given is a counter node.
template <>
struct SymScalarCounting<SymScalar> {
    // A new counter node of h with count 1.
    static SymScalar MakeCounted(const SymScalar& h);
    static SymScalar CountedOperand(const SymScalar& c);
    static int GetCount(const SymScalar& c);
    // Counts in the node itself, so a copy of the list shares the counts.
    static void IncrementCount(SymScalar& c);
};

class SymExpression;
class SymExpressionObject;
class MUIObjectHandle;
struct LayoutOptions;

// Expressions in the order they are added; owns heap copies of the handles.
class SymScalarList : public BasicSymScalarList<SymScalar, SymScalarComparison, CanonicalComparison> {
public:
    SymScalarList() = default;

    // A scalar gives a one-element list, a vector or a point its x and y,
    // the empty expression an empty list. The cursor is on the first element.
    static SymScalarList ConstructFromExpression(const SymExpression& expression)
    {
        return SymScalarList(expression);
    }
    // Empty list: the empty expression; one element: that scalar; more: the
    // vector of the first two. Leaves the cursor on the first element.
    SymExpression ToExpression();
    // For a list of intermediate variables: a one-column grid with each
    // one's definition line; an empty string for an empty list.
    MUIObjectHandle CreateDefinitionsLayout(const LayoutOptions& options) const;

    // How vectors are built from and split into scalars. The geometric values
    // register both once, before any conversion; a null function leaves the
    // vector conversions unavailable (see SymScalarList.cpp).
    using VectorMaker = std::unique_ptr<SymExpressionObject> (*)(const SymScalar& x, const SymScalar& y);
    using VectorSplitter = void (*)(const SymExpressionObject& vector, SymScalar& x, SymScalar& y);
    static void RegisterVectorConversions(VectorMaker maker, VectorSplitter splitter);

private:
    // Built in place, so that the cursor set here stays valid.
    explicit SymScalarList(const SymExpression& expression);
};

// Expressions in the order of the list's comparison object (canonical by
// default), without duplicates.
class OrderedSymScalarList : public BasicOrderedSymScalarList<SymScalarList> {
public:
    using BasicOrderedSymScalarList<SymScalarList>::BasicOrderedSymScalarList;
};

// An ordered list standing for a set of distinct expressions (variables,
// intermediate variables, polynomial variables).
class OrderedSymScalarSet : public OrderedSymScalarList {
public:
    using OrderedSymScalarList::OrderedSymScalarList;
};

using SymScalarListIterator = SCListIterator<SymScalar>;
using IgnoreNumbersListIterator = BasicIgnoreNumbersListIterator<SymScalar>;

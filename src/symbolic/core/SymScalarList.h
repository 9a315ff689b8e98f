// The expression lists used by all symbolic code, over the SymScalar handle
// and the canonical order.
#pragma once

#include "symbolic/core/BasicSymScalarList.h"
#include "symbolic/core/SymScalar.h"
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

// Expressions in the order they are added; owns heap copies of the handles.
class SymScalarList : public BasicSymScalarList<SymScalar, SymScalarComparison, CanonicalComparison> {};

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

// Small helpers shared by the bodies of the elementary function nodes.
// Private to src/symbolic/nodes: include only from those .cpp files.
#pragma once

#include <string>

#include "symbolic/nodes/SymScalar.h"

namespace elementary_detail {

inline SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

// -(e) simplified exactly
inline SymScalar NegatedExactly(const SymScalar& e) { return SymNegate(e)->SimplifyExact(); }

// "(" text ")": the wrapping of a rewritten form.
inline std::u16string Parenthesized(const std::u16string& text) { return u"(" + text + u")"; }

// The result of a rule that found nothing: the original node itself when x
// is still its operand (no new node), else a new node of the class on x.
template <class Node>
SymScalar PlainNode(const SymScalar& x, const RValue* original)
{
    if (original != nullptr && original->GetFirstOperand().GetNode() == x.GetNode())
        return original->Self();
    return SymScalar(new Node(x));
}

}  // namespace elementary_detail

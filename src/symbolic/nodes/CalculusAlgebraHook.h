// The calculus of the algebra that the nodes call while expanding: the
// antiderivative of an integral node and the closed form of a sum node. It
// is implemented by the algebra library, one layer above the nodes, which
// registers it once at start-up (every program that links pl_symalgebra
// does so before main). Without it an indefinite integral of a sum stays as
// it is and a sum over a sum splits into unevaluated sums: weaker results,
// never wrong ones.
#pragma once

class IndefiniteIntegralRValue;
class SymScalar;
class UnevaluatedSumRValue;

// Each entry is the node operation of the same name; none may be null.
struct CalculusAlgebraHook {
    // node.Integrate(depth).
    SymScalar (*integrate)(const IndefiniteIntegralRValue& node, int depth);
    // node.EvaluateClosedForm().
    SymScalar (*evaluateClosedForm)(const UnevaluatedSumRValue& node);
};

// Installs the implementation (static storage; null removes it). Called from
// a static initializer; readers on any thread see either the old or the new
// table, never a partial one.
void SetCalculusAlgebraHook(const CalculusAlgebraHook* hook) noexcept;
// The registered implementation, or null.
const CalculusAlgebraHook* GetCalculusAlgebraHook() noexcept;

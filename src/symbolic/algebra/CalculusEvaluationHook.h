// Where the staged passes hand integrals and sums to the integration and
// summation rules: each entry evaluates one node, or gives it back
// unevaluated when it finds no closed form. The rules register themselves
// once at start-up; until then (or for an entry left null) integrals and
// sums stay unevaluated, never wrong.
#pragma once

class SymScalar;

// Each takes a handle on a node of the kind named and returns its value or
// the node itself.
struct CalculusEvaluationHook {
    // integrate(f, x, a, b) evaluated by an antiderivative.
    SymScalar (*definiteIntegral)(const SymScalar& integral);
    // integrate(f, x): the antiderivative (recursion depth 0).
    SymScalar (*indefiniteIntegral)(const SymScalar& integral);
    // sum(f, k = a, b) in closed form.
    SymScalar (*closedFormSum)(const SymScalar& sum);
};

// Installs the rules (static storage; null removes them); callable from a
// static initializer. Readers on any thread see the old or the new table.
void SetCalculusEvaluationHook(const CalculusEvaluationHook* hook) noexcept;
// The registered rules, or null.
const CalculusEvaluationHook* GetCalculusEvaluationHook() noexcept;

// The reduce actions of the expression grammar: one function per production,
// each building the production's value from the values of its right-hand
// side with the expression-node builders.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "numeric/SCReal.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/parser/AlgebraGrammarParser.h"

class AlgebraParser;
struct AlgebraSumChain;

// A value on the parse stack: an expression, or a sum still being collected
// along a chain a + b - c + ... . Building each partial sum with the builders
// would copy all earlier terms at every "+" (quadratic in the length), so the
// chain keeps the operands the builders would give and builds the sum once,
// when something other than the next "+" or "-" reads it.
class AlgebraParserValue {
public:
    AlgebraParserValue() = default;
    AlgebraParserValue(SymExpression expression) : expression_(std::move(expression)) {}

    // The expression; a collected sum is built on first use.
    const SymExpression& Expression() const;

private:
    friend class AlgebraParserActions;

    // The value of the chain: its operands up to these counts, of which the
    // last tails_ prepended ones are subtracted terms not yet merged.
    SCReal Value() const;

    mutable SymExpression expression_;  // empty while a chain is not yet built
    std::shared_ptr<AlgebraSumChain> chain_;
    std::size_t front_ = 0;
    std::size_t back_ = 0;
    std::size_t tails_ = 0;
    SCReal flatValue_;  // the value of the flat sum, before the tails
};

class AlgebraParserActions {
public:
    using Value = AlgebraParserValue;
    using Reduction = AlgebraReduction<AlgebraParserValue>;

    // The parser builds function applications for the call productions.
    explicit AlgebraParserActions(const AlgebraParser& parser) : parser_(parser) {}

    // May raise code 13 for a call that cannot be built.
    AlgebraParserValue Reduce(const Reduction& r) const;

private:
    AlgebraParserValue CopyFirst(const Reduction& r) const;
    AlgebraParserValue CopySecond(const Reduction& r) const;
    AlgebraParserValue Vector(const Reduction& r) const;
    AlgebraParserValue Or(const Reduction& r) const;
    AlgebraParserValue And(const Reduction& r) const;
    AlgebraParserValue Not(const Reduction& r) const;
    AlgebraParserValue Equal(const Reduction& r) const;
    AlgebraParserValue Inequality(const Reduction& r) const;
    AlgebraParserValue DoubleInequality(const Reduction& r) const;
    AlgebraParserValue Add(const Reduction& r) const;
    AlgebraParserValue Subtract(const Reduction& r) const;
    AlgebraParserValue Multiply(const Reduction& r) const;
    AlgebraParserValue Divide(const Reduction& r) const;
    AlgebraParserValue Negate(const Reduction& r) const;
    AlgebraParserValue Power(const Reduction& r) const;
    AlgebraParserValue Call(const Reduction& r) const;
    AlgebraParserValue PrimedCall(const Reduction& r) const;
    AlgebraParserValue SqrtCall(const Reduction& r) const;
    AlgebraParserValue InverseCall(const Reduction& r) const;
    AlgebraParserValue DiffCall(const Reduction& r) const;
    AlgebraParserValue Subscripted(const Reduction& r) const;
    AlgebraParserValue Identifier(const Reduction& r) const;
    AlgebraParserValue PrimedAgain(const Reduction& r) const;
    AlgebraParserValue PrimedIdentifier(const Reduction& r) const;
    AlgebraParserValue Real(const Reduction& r) const;
    AlgebraParserValue Integer(const Reduction& r) const;
    AlgebraParserValue E(const Reduction& r) const;
    AlgebraParserValue EmptyList(const Reduction& r) const;
    AlgebraParserValue MakeList(const Reduction& r) const;
    AlgebraParserValue AppendToList(const Reduction& r) const;

    SymExpression Apply(std::u16string_view name, const SymExpression& arguments) const;

    // The chain steps; none when the term needs the builders' general path.
    static std::optional<AlgebraParserValue> ChainAdd(const AlgebraParserValue& chain, const SymScalar& term);
    static AlgebraParserValue ChainSubtract(const AlgebraParserValue& chain, const SymScalar& term);
    // A chain from a flat sum; any other value as it is.
    static AlgebraParserValue StartChain(SymExpression value);

    using Action = AlgebraParserValue (AlgebraParserActions::*)(const Reduction&) const;
    static Action ActionOf(AlgebraProduction production);

    const AlgebraParser& parser_;
};

// The parser classes of the grammar with these actions.
using AlgebraParserYaccClass = AlgebraGrammarParser<AlgebraParserActions>;
using AlgebraParserStackElement = AlgebraGrammarStackElement<AlgebraParserValue>;

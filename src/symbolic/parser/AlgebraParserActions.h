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

// A value on the parse stack: an expression, or a sum or product still being
// collected along a chain a + b - c + ... or a * b / c * ... . Building each
// partial result with the builders would copy all earlier operands at every
// step (quadratic in the length), so the chain keeps the operands and builds
// the node once, when something other than the next step of the chain reads
// it.
class AlgebraParserValue {
public:
    AlgebraParserValue() = default;
    AlgebraParserValue(SymExpression expression) : expression_(std::move(expression)) {}

    // The expression; a collected chain is built on first use.
    const SymExpression& Expression() const;

private:
    friend class AlgebraParserActions;

    mutable SymExpression expression_;  // empty while a chain is not yet built
    // The chain's operands up to these counts make the value.
    std::shared_ptr<AlgebraSumChain> chain_;
    std::size_t front_ = 0;
    std::size_t back_ = 0;
    SCReal value_;  // the value of the collected node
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

    // The chain of the kind (NodeType::Sum or Product) grown by the term;
    // none when the term needs the builders' general path.
    static std::optional<AlgebraParserValue> ChainAdd(const AlgebraParserValue& chain, const SymScalar& term, int kind);
    // A chain of the kind from a flat node of it; any other value as it is.
    static AlgebraParserValue StartChain(SymExpression value, int kind);
    // left combined with termOf(right) in a chain of the kind; op builds
    // what is not a chain of scalars.
    using ExpressionOperator = SymExpression (*)(const SymExpression&, const SymExpression&);
    static AlgebraParserValue Collect(const AlgebraParserValue& left, const SymExpression& right, int kind,
                                      SymScalar (*termOf)(const SymScalar&), ExpressionOperator op);

    using Action = AlgebraParserValue (AlgebraParserActions::*)(const Reduction&) const;
    static Action ActionOf(AlgebraProduction production);

    const AlgebraParser& parser_;
};

// The parser classes of the grammar with these actions.
using AlgebraParserYaccClass = AlgebraGrammarParser<AlgebraParserActions>;
using AlgebraParserStackElement = AlgebraGrammarStackElement<AlgebraParserValue>;

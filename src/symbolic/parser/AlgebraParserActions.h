// The reduce actions of the expression grammar: one function per production,
// each building the production's value from the values of its right-hand
// side with the expression-node builders.
#pragma once

#include "symbolic/nodes/SymExpression.h"
#include "symbolic/parser/AlgebraGrammarParser.h"

class AlgebraParser;

class AlgebraParserActions {
public:
    using Value = SymExpression;
    using Reduction = AlgebraReduction<SymExpression>;

    // The parser builds function applications for the call productions.
    explicit AlgebraParserActions(const AlgebraParser& parser) : parser_(parser) {}

    // May raise code 13 for a call that cannot be built.
    SymExpression Reduce(const Reduction& r) const;

private:
    SymExpression CopyFirst(const Reduction& r) const;
    SymExpression CopySecond(const Reduction& r) const;
    SymExpression Vector(const Reduction& r) const;
    SymExpression Or(const Reduction& r) const;
    SymExpression And(const Reduction& r) const;
    SymExpression Not(const Reduction& r) const;
    SymExpression Equal(const Reduction& r) const;
    SymExpression Inequality(const Reduction& r) const;
    SymExpression DoubleInequality(const Reduction& r) const;
    SymExpression Add(const Reduction& r) const;
    SymExpression Subtract(const Reduction& r) const;
    SymExpression Multiply(const Reduction& r) const;
    SymExpression Divide(const Reduction& r) const;
    SymExpression Negate(const Reduction& r) const;
    SymExpression Power(const Reduction& r) const;
    SymExpression Call(const Reduction& r) const;
    SymExpression PrimedCall(const Reduction& r) const;
    SymExpression SqrtCall(const Reduction& r) const;
    SymExpression InverseCall(const Reduction& r) const;
    SymExpression DiffCall(const Reduction& r) const;
    SymExpression Subscripted(const Reduction& r) const;
    SymExpression Identifier(const Reduction& r) const;
    SymExpression PrimedAgain(const Reduction& r) const;
    SymExpression PrimedIdentifier(const Reduction& r) const;
    SymExpression Real(const Reduction& r) const;
    SymExpression Integer(const Reduction& r) const;
    SymExpression E(const Reduction& r) const;
    SymExpression EmptyList(const Reduction& r) const;
    SymExpression MakeList(const Reduction& r) const;
    SymExpression AppendToList(const Reduction& r) const;

    SymExpression Apply(std::u16string_view name, const SymExpression& arguments) const;

    using Action = SymExpression (AlgebraParserActions::*)(const Reduction&) const;
    static Action ActionOf(AlgebraProduction production);

    const AlgebraParser& parser_;
};

// The parser classes of the grammar with these actions.
using AlgebraParserYaccClass = AlgebraGrammarParser<AlgebraParserActions>;
using AlgebraParserStackElement = AlgebraGrammarStackElement<SymExpression>;

// The driver of the linear expression syntax: runs the generated tables over
// a text and hands each reduction to an action layer, the one place where
// values are built. AlgebraParser plugs in the expression-node builders; a
// recognizer or a test can plug in its own layer.
//
// An action layer is a class with
//     using Value = ...;   // copyable, default-constructible
//     Value Reduce(const AlgebraReduction<Value>& reduction);
// Reduce may raise an SSException (code 13 for a call it refuses).
#pragma once

#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "symbolic/parser/AlgebraGrammar.h"
#include "symbolic/parser/AlgebraParserLexClass.h"
#include "symbolic/parser/SSLexConsumer.h"
#include "symbolic/parser/SSLexTable.h"
#include "symbolic/parser/SSYacc.h"
#include "symbolic/parser/SSYaccTable.h"

// The two tables of the grammar, loaded from the generated blocks under the
// name "parser". Read-only once built; one set serves any number of parses.
class AlgebraGrammarTables {
public:
    AlgebraGrammarTables();

    const SSLexTable& lexTable() const noexcept { return lex_; }
    const SSYaccTable& parseTable() const noexcept { return parse_; }

private:
    SSLexTable lex_;
    SSYaccTable parse_;
};

// Productions the grammar recognises only to refuse them precisely: a
// three-component tuple is a syntax error (code 16), an empty argument list
// an invalid call (code 13) whose message names the function (name, the
// text of the production's first symbol; empty for a primed name). Raises
// for those, returns for every other one.
void AlgebraRefuseProduction(AlgebraProduction production, std::u16string_view name);

// A stack element with a value of the action layer; reading it gives a copy.
template <class Value>
class AlgebraGrammarStackElement : public SSYaccStackElement {
public:
    Value value() const { return value_; }
    void setValue(const Value& value) { value_ = value; }

private:
    Value value_{};
};

// What an action layer sees of one reduction.
template <class Value>
class AlgebraReduction {
public:
    AlgebraReduction(SSYacc& parser, AlgebraProduction production, std::uint32_t size)
        : parser_(parser), production_(production), size_(size)
    {
    }

    AlgebraProduction production() const noexcept { return production_; }
    // Number of right-hand-side symbols.
    std::uint32_t size() const noexcept { return size_; }
    // The value of the i-th right-hand-side symbol (e0, e1, ...), a copy;
    // default for a token. Code 19 outside 0 to size() - 1.
    Value value(std::uint32_t i) const
    {
        auto* element = dynamic_cast<AlgebraGrammarStackElement<Value>*>(&parser_.elementFromProduction(i));
        return element ? element->value() : Value{};
    }
    // The text of the i-th symbol when it is a token; empty for a nonterminal.
    std::u16string text(std::uint32_t i) const
    {
        const SSRef<SSLexLexeme>& lexeme = parser_.elementFromProduction(i).lexeme();
        return lexeme ? lexeme->text() : std::u16string();
    }

private:
    SSYacc& parser_;
    AlgebraProduction production_;
    std::uint32_t size_;
};

template <class Actions>
class AlgebraGrammarParser : public SSYacc {
public:
    using Value = typename Actions::Value;
    using Element = AlgebraGrammarStackElement<Value>;

    AlgebraGrammarParser(SSLex* lex, const SSYaccTable* table, Actions& actions)
        : SSYacc(lex, table), actions_(actions)
    {
    }

    // The value of the last reduction (that of the whole input once accepted).
    const std::optional<Value>& lastValue() const noexcept { return lastValue_; }

protected:
    SSRef<SSYaccStackElement> stackElement() override { return SSRef<SSYaccStackElement>(new Element); }

    SSRef<SSYaccStackElement> reduce(std::uint32_t production, std::uint32_t length) override
    {
        auto which = static_cast<AlgebraProduction>(production);
        AlgebraRefuseProduction(which, AlgebraReduction<Value>(*this, which, length).text(0));
        lastValue_ = actions_.Reduce(AlgebraReduction<Value>(*this, which, length));
        auto element = SSRef<Element>::make();
        element->setValue(*lastValue_);
        return element;
    }

private:
    Actions& actions_;
    std::optional<Value> lastValue_;
};

template <class Value>
struct AlgebraGrammarOutcome {
    std::int32_t code = 0;      // 0 on success, else the runtime's error code
    std::string message;        // the numbered message (UTF-8) on failure
    std::optional<Value> value; // the last value; none on failure or when nothing was reduced
};

// Parses text with the action layer. Runtime errors are caught and returned
// as code and message; nothing is thrown.
template <class Actions>
AlgebraGrammarOutcome<typename Actions::Value> RunAlgebraGrammar(std::u16string_view text,
                                                                 const AlgebraGrammarTables& tables,
                                                                 Actions& actions)
{
    AlgebraGrammarOutcome<typename Actions::Value> outcome;
    try {
        SSLexStringConsumer consumer(text);
        AlgebraParserLexClass lex(&consumer, &tables.lexTable());
        AlgebraGrammarParser<Actions> parser(&lex, &tables.parseTable(), actions);
        parser.parse();
        outcome.value = parser.lastValue();
    } catch (const SSException& error) {
        outcome.code = error.code();
        outcome.message = error.message();
    } catch (const std::bad_alloc&) {
        SSExceptionOutOfStorage error;
        outcome.code = error.code();
        outcome.message = error.message();
    }
    return outcome;
}

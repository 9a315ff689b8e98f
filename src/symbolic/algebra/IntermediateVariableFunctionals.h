// Functionals over intermediate variables: simplify their definitions once,
// substitute them back (all, the trivial, listed, containing or specific
// ones), merge identical ones, count their uses, list and rename them.
//
// Intermediate-variable nodes are shared: MakeUnique does not copy them, so
// a rewrite inside a definition reaches every expression that uses it; that
// is how a definition simplified once serves all its uses. Walks that
// replace handles expect a unique copy of the root. Nothing fails here;
// AlgebraCancel::Exception passes, and definitions already rewritten stay.
// Every functional lives for one walk; one thread.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "symbolic/algebra/ExpressionMorpher.h"
#include "symbolic/nodes/SymScalarFunctional.h"
#include "symbolic/nodes/SymScalarList.h"

class RVIntermediateVariable;

// Intermediate variables with this creator tag or above are never replaced
// by the tag-based substitutions.
inline constexpr std::int32_t kSubstitutableTagLimit = 100;

// The intermediate variable h holds, or null.
RVIntermediateVariable* AsIntermediateVariable(const SymScalar& h);

// True when the expression reaches the node: through operands, variable
// bindings and intermediate-variable definitions (each node once).
bool ExpressionReaches(const SymScalar& expression, const RValue* node);
// definition := the given expression, unless that would make the
// definition reach the intermediate variable itself (a cycle, on which
// every later walk would recurse without end): then nothing changes and
// the result is false.
bool SetDefinitionWithoutCycle(RVIntermediateVariable& v, const SymScalar& definition);
// definition := its Simplify, respectively morpher.Morph of it.
void SimplifyDefinition(RVIntermediateVariable& v);
void MorphDefinition(RVIntermediateVariable& v, const ExpressionMorpher& morpher);

// The intermediate variables already worked on in one walk, by node
// identity; the handles keep the nodes alive, so identities stay unique.
class HandledIntermediates {
public:
    bool Contains(const SymScalar& h) const { return nodes_.contains(h.GetNode()); }
    void Insert(const SymScalar& h);

private:
    std::unordered_set<const RValue*> nodes_;
    std::vector<SymScalar> holds_;
};

// Each reached definition simplified once.
class EvaluateIVFunctional : public ConservativeRecurseFirstSymScalarFunctional {
public:
    bool DescendIntoIVDefinitions() const override { return true; }
    bool VisitIVVariables() const override { return true; }
    void Apply(SymScalar& h) override;

private:
    HandledIntermediates handled_;
};

// Each reached definition replaced once by the morpher's Morph of it.
class SimplifyIVFunctional : public RecurseFirstSymScalarFunctional {
public:
    explicit SimplifyIVFunctional(const ExpressionMorpher& morpher) : morpher_(morpher) {}
    bool DescendIntoIVDefinitions() const override { return true; }
    bool VisitIVVariables() const override { return true; }
    void Apply(SymScalar& h) override;

private:
    const ExpressionMorpher& morpher_;
    HandledIntermediates handled_;
};

// Every occurrence of an intermediate variable that ShouldSubstitute picks
// is replaced by its definition (also where the walk meets the node again).
// The default picks creator tags below kSubstitutableTagLimit.
class SubstituteIVFunctional : public ConservativeRecurseFirstSymScalarFunctional {
public:
    bool DescendIntoIVDefinitions() const override { return true; }
    bool VisitIVVariables() const override { return true; }
    void Apply(SymScalar& h) override;
    void OnRevisit(SymScalar& h) override { Apply(h); }
    virtual bool ShouldSubstitute(const RVIntermediateVariable& v) const;

    int GetCount() const noexcept { return count_; }

private:
    int count_ = 0;
};

// The intermediate variables of the caller's list (the same nodes).
class SubstituteIVListFunctional : public SubstituteIVFunctional {
public:
    explicit SubstituteIVListFunctional(const SymScalarList& list) : list_(list) {}
    bool ShouldSubstitute(const RVIntermediateVariable& v) const override;

private:
    const SymScalarList& list_;
};

// Those whose definition has at most limit nodes.
class SubstituteSimpleIVFunctional : public SubstituteIVFunctional {
public:
    explicit SubstituteSimpleIVFunctional(int limit) : limit_(limit) {}
    bool ShouldSubstitute(const RVIntermediateVariable& v) const override;

private:
    int limit_;
};

// Those whose definition contains the sought expression (not searching
// through further definitions).
class SubstituteIVContainingFunctional : public SubstituteIVFunctional {
public:
    explicit SubstituteIVContainingFunctional(SymScalar sought) : sought_(std::move(sought)) {}
    bool ShouldSubstitute(const RVIntermediateVariable& v) const override;

private:
    SymScalar sought_;
};

// As SubstituteIVFunctional without entering definitions: only the
// intermediate variables outside every definition are replaced.
class NonRecursiveSubstituteIVFunctional : public SubstituteIVFunctional {
public:
    bool DescendIntoIVDefinitions() const override { return false; }
};

// Picked ones (creator tag below kSubstitutableTagLimit): the definition is
// morphed once, then every occurrence replaced by it.
class SimplifyAndSubstituteIVFunctional : public RecurseFirstSymScalarFunctional {
public:
    explicit SimplifyAndSubstituteIVFunctional(const ExpressionMorpher& morpher) : morpher_(morpher) {}
    bool DescendIntoIVDefinitions() const override { return true; }
    bool VisitIVVariables() const override { return true; }
    void Apply(SymScalar& h) override;
    virtual bool ShouldSubstitute(const RVIntermediateVariable& v) const;

private:
    const ExpressionMorpher& morpher_;
    HandledIntermediates handled_;
};

// Node first: a selected intermediate variable's definition is morphed
// once and every occurrence replaced by it. Nothing is selected by default.
class SelectivelySimplifyAndSubstituteIVFunctional : public RecurseLastSymScalarFunctional {
public:
    explicit SelectivelySimplifyAndSubstituteIVFunctional(const ExpressionMorpher& morpher) : morpher_(morpher) {}
    bool DescendIntoIVDefinitions() const override { return true; }
    bool VisitIVVariables() const override { return true; }
    void Apply(SymScalar& h) override;
    virtual bool IsSelected(const SymScalar& v) const;

private:
    const ExpressionMorpher& morpher_;
    HandledIntermediates handled_;
};

// Selects the intermediate variables canonically equal to the target.
class SimplifyAndSubstituteSpecificIVFunctional : public SelectivelySimplifyAndSubstituteIVFunctional {
public:
    SimplifyAndSubstituteSpecificIVFunctional(const ExpressionMorpher& morpher, SymScalar target)
        : SelectivelySimplifyAndSubstituteIVFunctional(morpher), target_(std::move(target)) {}
    bool IsSelected(const SymScalar& v) const override;

private:
    SymScalar target_;
};

// Node first: a definition that ShouldSimplifyInto picks is rewritten once
// by SimplifyInto. Nothing is picked by default.
class SelectivelySimplifyAndSubstituteIntoIVFunctional : public RecurseLastSymScalarFunctional {
public:
    explicit SelectivelySimplifyAndSubstituteIntoIVFunctional(const ExpressionMorpher& morpher)
        : morpher_(morpher) {}
    bool DescendIntoIVDefinitions() const override { return true; }
    bool VisitIVVariables() const override { return true; }
    void Apply(SymScalar& h) override;
    virtual bool ShouldSimplifyInto(const SymScalar& e) const;
    // A unique copy of e; when picked, its top-level intermediate variables
    // (creator tag below kSubstitutableTagLimit) replaced by their
    // definitions and the whole morphed.
    SymScalar SimplifyInto(const SymScalar& e) const;

private:
    const ExpressionMorpher& morpher_;
    HandledIntermediates handled_;
};

// Picks expressions that hold an intermediate variable and have fewer than
// limit nodes.
class SubstituteIntoTooSimpleIVFunctional : public SelectivelySimplifyAndSubstituteIntoIVFunctional {
public:
    SubstituteIntoTooSimpleIVFunctional(const ExpressionMorpher& morpher, int limit)
        : SelectivelySimplifyAndSubstituteIntoIVFunctional(morpher), limit_(limit) {}
    bool ShouldSimplifyInto(const SymScalar& e) const override;

private:
    int limit_;
};

// Each intermediate variable whose definition is canonically equal to that
// of one met before takes that one's definition node and goes into the
// caller's output set.
class FindIdenticalIVsFunctional : public RecurseFirstSymScalarFunctional {
public:
    explicit FindIdenticalIVsFunctional(OrderedSymScalarSet& output) : output_(output) {}
    bool DescendIntoIVDefinitions() const override { return true; }
    bool VisitIVVariables() const override { return true; }
    void Apply(SymScalar& h) override;

private:
    OrderedSymScalarSet& output_;
    HandledIntermediates seenNodes_;
    std::vector<SymScalar> seen_;  // in the order met
};

// Uses of each intermediate variable, shared occurrences included; each
// definition is walked once.
class IVUseCountFunctional : public ConservativeRecurseFirstSymScalarFunctional {
public:
    bool DescendIntoIVDefinitions() const override { return true; }
    bool VisitIVVariables() const override { return true; }
    void Apply(SymScalar& h) override;
    void OnRevisit(SymScalar& h) override { Apply(h); }

    // Over the entries in order, with size = node count of the definition
    // and cost = size * uses: the first of least size and the first of
    // least cost. False when no intermediate variable was met.
    bool FindCheapest(SymScalar& smallest, int& size, SymScalar& weightedCheapest, int& weightedCost);
    // The uses counted for the intermediate variable (0 when never met).
    int GetUses(const SymScalar& v);
    SymScalarList& GetEntries() noexcept { return entries_; }

private:
    SymScalarList entries_;  // counter nodes (RVScalarPlusCount)
};

// Each intermediate variable once, unless a canonically equal expression is
// already in the caller's list.
class IntermediateVarListNoDupsFunctional : public OnceIntoEachIVRecurseFirstSymScalarFunctional {
public:
    explicit IntermediateVarListNoDupsFunctional(SymScalarList& list) : list_(list) {}
    bool DescendIntoIVDefinitions() const override { return true; }
    bool VisitIVVariables() const override { return true; }
    void Apply(SymScalar& h) override;

private:
    SymScalarList& list_;
};

// Variables (and, with the flag, intermediate variables), definitions
// included, each node once in the caller's list.
class DeepVarListFunctional : public ConservativeRecurseFirstSymScalarFunctional {
public:
    DeepVarListFunctional(SymScalarList& list, bool includeIntermediates)
        : list_(list), includeIntermediates_(includeIntermediates) {}
    bool DescendIntoIVDefinitions() const override { return true; }
    bool VisitIVVariables() const override { return false; }
    void Apply(SymScalar& h) override;

private:
    SymScalarList& list_;
    bool includeIntermediates_;
};

// Renames every intermediate variable to a new variable named by its Java
// text followed by the suffix (cached value 0).
class AppendToJavaIVNameFunctional : public ConservativeRecurseFirstSymScalarFunctional {
public:
    explicit AppendToJavaIVNameFunctional(std::u16string suffix) : suffix_(std::move(suffix)) {}
    bool DescendIntoIVDefinitions() const override { return true; }
    bool VisitIVVariables() const override { return true; }
    void Apply(SymScalar& h) override;

private:
    std::u16string suffix_;
};

// Dependency marks cleared everywhere; intermediate variables also forget
// the substitution of the last pass.
class ClearDependenciesAndCorrespondinIVFunctional : public ConservativeRecurseFirstSymScalarFunctional {
public:
    bool DescendIntoIVDefinitions() const override { return true; }
    bool VisitIVVariables() const override { return true; }
    void Apply(SymScalar& h) override;
};

// Replaces the too simple intermediate variables inside definitions: Morph
// of x is SimplifyInto of x followed by a walk of a
// SubstituteIntoTooSimpleIVFunctional(morpher, limit).
class SubstituteIntoMorpher : public ExpressionMorpher {
public:
    SubstituteIntoMorpher(const ExpressionMorpher& morpher, int limit) : morpher_(morpher), limit_(limit) {}
    SymScalar Morph(const SymScalar& x) const override;

private:
    const ExpressionMorpher& morpher_;
    int limit_;
};

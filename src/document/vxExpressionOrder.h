// Expressions refer to one another by output name: before they are brought
// up to date the document marks the ones caught in circular references, then
// takes them in dependency order (an expression after every expression it
// uses). Expression items derive from vxExpressionReferences beside vxItem and
// vxItemSymbolicResult (whose output name names them); the document reaches
// it by a cast.
//
// GUI thread only. Graphs and searches live for one update.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "document/vxItem.h"

class vxDoc;
class SymExpression;
class SymScalar;

// A variable's name as output names are written ("z[0]", where the linear
// text says "z_0"), so that results are found by it; the linear text of any
// other scalar.
std::u16string VariableNameText(const SymScalar& variable);
// The names of the free variables of a scalar, vector or point expression,
// each once, in name order; none for an empty one.
std::set<std::u16string> ExpressionVariableNames(const SymExpression& expression);

class vxExpressionReferences {
public:
    virtual ~vxExpressionReferences() = default;
    // The names the expression's value uses (the linear texts of its
    // variables), in name order.
    virtual void GetUsedNames(std::set<std::u16string>& names) const = 0;
    // Set when the expression lies on a cycle of names or uses one that
    // does; rewritten at every update of the expressions.
    virtual void SetCircular(bool circular) = 0;
};

// Sets every expression's circular flag: an expression is circular when its
// name lies on a cycle of uses (itself included) or it uses, directly or
// through others, an expression on one.
void MarkCircularReferences(vxDoc& doc);

// The names of the document's expressions and of everything they use, as a
// directed graph from each expression's name to the names it uses (an
// adjacency list whose vertices are the names' indices in order of first
// mention, out-edges in the order added).
class vxExpressionDependencyGraph {
public:
    vxExpressionDependencyGraph();
    virtual ~vxExpressionDependencyGraph();

    // Built over the expressions in walk order; without a facade the graph
    // stays absent (nothing is evaluated before the figure has an engine).
    void Build(vxDoc& doc);
    // The index of the name, registered now when it is new.
    int GetVertex(const std::u16string& name);
    // Empty when the index is out of range.
    std::u16string GetName(int index) const;
    // The expression registered under the name; empty when none.
    vxItemWeak FindExpression(const std::u16string& name) const;
    // Every expression after the expressions it uses (a depth-first
    // topological sort from the names in order of first mention, uses in
    // the order given). When the names form a cycle no such order exists
    // for the names on it or using it: those come last, in ascending name
    // order, after all the others in their order.
    void GetEvaluationOrder(vxItemWeakList& out) const;

private:
    void AppendOrderAroundCycles(vxItemWeakList& out) const;

    struct Graph;
    std::unique_ptr<Graph> graph_;
    std::vector<std::u16string> names_;
    std::map<std::u16string, int> index_;
    std::map<std::u16string, vxItemWeak> expressions_;
};

// Circular references among expressions and the order in which they are
// brought up to date.
#include "document/vxExpressionOrder.h"

#include "document/vxDoc.h"
#include "document/vxItemSymbolicResult.h"
#include "document/vxKindVisitor.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/nodes/SymScalarList.h"

#include <iterator>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/strong_components.hpp>
#include <boost/graph/topological_sort.hpp>

namespace {

struct ExpressionParts {
    vxItemShared item;
    vxItemSymbolicResult* result;
    vxExpressionReferences* references;
};

// f on every live expression that offers both parts, in walk order.
template <class F>
void WalkExpressions(vxDoc& doc, F f)
{
    vxWalkKind<vxExpression>(doc, [&f](const vxItemWeak& self) {
        const vxItemShared item = self.lock();
        auto* result = dynamic_cast<vxItemSymbolicResult*>(item.get());
        auto* references = dynamic_cast<vxExpressionReferences*>(item.get());
        if (result != nullptr && references != nullptr)
            f(ExpressionParts{item, result, references});
    });
}

std::u16string NameOf(const ExpressionParts& e) { return e.result->GetOutputName().GetText(); }

// A depth-first search over names for the ones on or behind a cycle.
class CircularReferencesFinder {
public:
    explicit CircularReferencesFinder(std::map<std::u16string, std::set<std::u16string>> uses)
        : uses_(std::move(uses))
    {
    }

    bool CheckName(const std::u16string& name)
    {
        if (path_.count(name) != 0) {
            circular_.insert(name);
            return true;
        }
        path_.insert(name);
        bool found = false;
        const auto entry = uses_.find(name);
        if (entry != uses_.end()) {
            for (const std::u16string& used : entry->second) {
                if (found)
                    break;
                if (free_.count(used) != 0)
                    continue;
                found = circular_.count(used) != 0 || CheckName(used);
            }
        }
        path_.erase(name);
        (found ? circular_ : free_).insert(name);
        return found;
    }

    void ClearPath() { path_.clear(); }
    bool IsCircular(const std::u16string& name) const { return circular_.count(name) != 0; }

private:
    std::map<std::u16string, std::set<std::u16string>> uses_;
    std::set<std::u16string> path_, free_, circular_;
};

} // namespace

void MarkCircularReferences(vxDoc& doc)
{
    std::map<std::u16string, std::set<std::u16string>> uses;
    WalkExpressions(doc, [&uses](const ExpressionParts& e) {
        std::set<std::u16string> names;
        e.references->GetUsedNames(names);
        if (!names.empty())
            uses[NameOf(e)] = std::move(names);
    });
    CircularReferencesFinder finder(std::move(uses));
    WalkExpressions(doc, [&finder](const ExpressionParts& e) {
        finder.ClearPath();
        finder.CheckName(NameOf(e));
    });
    WalkExpressions(doc, [&finder](const ExpressionParts& e) { e.references->SetCircular(finder.IsCircular(NameOf(e))); });
}

// ---- the dependency graph ----

struct vxExpressionDependencyGraph::Graph {
    // vecS out-edge lists keep the order in which edges were added.
    boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS> g;
};

vxExpressionDependencyGraph::vxExpressionDependencyGraph() = default;
vxExpressionDependencyGraph::~vxExpressionDependencyGraph() = default;

void vxExpressionDependencyGraph::Build(vxDoc& doc)
{
    graph_.reset();
    if (!doc.HasFigureEngine())
        return;
    names_.clear();
    index_.clear();
    expressions_.clear();
    std::vector<ExpressionParts> expressions;
    WalkExpressions(doc, [&expressions](const ExpressionParts& e) { expressions.push_back(e); });
    graph_ = std::make_unique<Graph>();
    for (const ExpressionParts& e : expressions) {
        const std::u16string name = NameOf(e);
        expressions_[name] = e.item;
        const int u = GetVertex(name);
        std::set<std::u16string> used;
        e.references->GetUsedNames(used);
        for (const std::u16string& usedName : used)
            boost::add_edge(static_cast<std::size_t>(u), static_cast<std::size_t>(GetVertex(usedName)), graph_->g);
    }
}

int vxExpressionDependencyGraph::GetVertex(const std::u16string& name)
{
    const auto found = index_.find(name);
    if (found != index_.end())
        return found->second;
    const int index = static_cast<int>(names_.size());
    names_.push_back(name);
    index_.emplace(name, index);
    // A name without edges is a vertex all the same.
    if (graph_ && boost::num_vertices(graph_->g) < names_.size())
        boost::add_vertex(graph_->g);
    return index;
}

std::u16string vxExpressionDependencyGraph::GetName(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < names_.size() ? names_[static_cast<std::size_t>(index)]
                                                                         : std::u16string();
}

vxItemWeak vxExpressionDependencyGraph::FindExpression(const std::u16string& name) const
{
    const auto found = expressions_.find(name);
    return found != expressions_.end() ? found->second : vxItemWeak();
}

void vxExpressionDependencyGraph::GetEvaluationOrder(vxItemWeakList& out) const
{
    if (!graph_)
        return;
    // The sort writes each vertex when it is finished, that is after every
    // vertex it reaches: a name comes after the names it uses. Boost's
    // depth-first search keeps its own stack, so long chains are safe.
    std::vector<std::size_t> finished;
    try {
        boost::topological_sort(graph_->g, std::back_inserter(finished));
    } catch (const boost::not_a_dag&) {
        AppendOrderAroundCycles(out);
        return;
    }
    for (const std::size_t vertex : finished)
        out.push_back(FindExpression(GetName(static_cast<int>(vertex))));
}

void vxExpressionDependencyGraph::AppendOrderAroundCycles(vxItemWeakList& out) const
{
    // A cycle leaves no order for the names on it or behind it (those that
    // reach one); the others still have theirs, and taking them in name
    // order instead would compute them from results not yet updated. So:
    // the names that reach no cycle in dependency order, then the rest in
    // ascending name order.
    using Graph = decltype(graph_->g);
    const Graph& g = graph_->g;
    const std::size_t n = boost::num_vertices(g);
    std::vector<std::size_t> component(n);
    const std::size_t components = boost::strong_components(g, component.data());
    std::vector<std::size_t> size(components, 0);
    for (const std::size_t c : component)
        ++size[c];
    std::vector<bool> blocked(n, false);
    for (std::size_t v = 0; v < n; ++v)
        blocked[v] = size[component[v]] > 1 || boost::edge(v, v, g).second;
    // Strong components come numbered in reverse topological order: every
    // component a vertex reaches has a smaller number, so one pass in
    // increasing component order spreads the mark to all who reach a cycle.
    std::vector<std::vector<std::size_t>> members(components);
    for (std::size_t v = 0; v < n; ++v)
        members[component[v]].push_back(v);
    for (const std::vector<std::size_t>& group : members)
        for (const std::size_t v : group)
            for (auto [e, end] = boost::out_edges(v, g); e != end; ++e)
                if (blocked[boost::target(*e, g)])
                    for (const std::size_t w : group)
                        blocked[w] = true;
    // Finishing order of a depth-first search over the unblocked names (none
    // of them reaches a blocked one).
    std::vector<int> state(n, 0);  // 0 new, 1 open, 2 done
    for (std::size_t root = 0; root < n; ++root) {
        if (blocked[root] || state[root] != 0)
            continue;
        std::vector<std::pair<std::size_t, Graph::out_edge_iterator>> stack;
        state[root] = 1;
        stack.emplace_back(root, boost::out_edges(root, g).first);
        while (!stack.empty()) {
            auto& [v, next] = stack.back();
            if (next == boost::out_edges(v, g).second) {
                state[v] = 2;
                out.push_back(FindExpression(GetName(static_cast<int>(v))));
                stack.pop_back();
                continue;
            }
            const std::size_t w = boost::target(*next++, g);
            if (state[w] == 0) {
                state[w] = 1;
                stack.emplace_back(w, boost::out_edges(w, g).first);
            }
        }
    }
    for (const auto& [name, expression] : expressions_)
        if (blocked[static_cast<std::size_t>(index_.at(name))])
            out.push_back(expression);
}

// ---- the document's side ----

bool vxDoc::UpdateExpressionsInDependencyOrder(bool markStale)
{
    MarkCircularReferences(*this);
    vxExpressionDependencyGraph graph;
    graph.Build(*this);
    vxItemWeakList order;
    graph.GetEvaluationOrder(order);
    bool found = false;
    for (const vxItemWeak& expression : order)
        found = UpdateSymbolicResultOfItem(expression, markStale) || found;
    return found;
}

std::u16string VariableNameText(const SymScalar& variable)
{
    if (const auto* named = dynamic_cast<const RVVariable*>(&*variable))
        return named->Name().GetText();
    return variable.ToLinearText(15);
}

std::set<std::u16string> ExpressionVariableNames(const SymExpression& expression)
{
    std::set<std::u16string> names;
    if (expression.GetObject() == nullptr)
        return names;
    OrderedSymScalarList list;
    expression.GetObject()->CollectVariables(list);
    for (std::int32_t i = 0; i < list.GetCount(); ++i)
        names.insert(VariableNameText(*list.ItemAt(static_cast<std::size_t>(i))));
    return names;
}

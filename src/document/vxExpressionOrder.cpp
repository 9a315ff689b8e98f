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
        for (const auto& [name, expression] : expressions_)
            out.push_back(expression);
        return;
    }
    for (const std::size_t vertex : finished)
        out.push_back(FindExpression(GetName(static_cast<int>(vertex))));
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

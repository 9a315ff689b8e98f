// The line cache of sampled curves and the small helpers the curve items
// share for building their graphs.
#include "items/vxLineCacheItem.h"

#include "symbolic/nodes/RValue.h"

std::unique_ptr<Graph> vxLineCacheItem::CreateGraphForValue(const vxCurveViewRanges&, const SymScalar&, SCReal)
{
    return nullptr;
}

void vxLineCacheItem::SetLineCache(const vxLineCache& pieces)
{
    // An empty list is stored as valid too; IsVisible relies on that to tell a curve out of view
    // from one not sampled yet.
    cacheValid_ = true;
    if (&pieces != &cache_)
        cache_ = pieces;
}

bool vxLineCacheItem::IsVisible(const std::shared_ptr<ItemLookup>& lookup, bool showHidden) const
{
    // An invalid cache says nothing about the curve, so it must not hide the item. With forceShown
    // set, the decision passes to the base rule even for an empty curve.
    if (cacheValid_ && cache_.empty() && !forceShown)
        return false;
    return vxItem::IsVisible(lookup, showHidden);
}

bool vxLineCacheItem::RefreshLineCache(const vxCurveViewRanges& view, vxLineCacheCollector& collector)
{
    std::unique_ptr<Graph> graph = CreateGraph(view);
    if (!graph)
        return false;
    // Cleared only once a graph exists: pieces left from an earlier use of the collector would
    // otherwise be stored as part of this curve.
    collector.pieces.clear();
    graph->Draw(collector);
    SetLineCache(collector.pieces);
    return true;
}

SymScalar NewCurveParameter() { return SymScalar::ConstructVariableText(u"T", SCReal(0.0)); }

bool IsVariableNode(const SymScalar& expression)
{
    return !expression.IsNull() && expression.GetTypeId() == NodeType::Variable;
}

SymScalar WithVariableAt(const SymScalar& expression, const SymScalar& variable, SCReal value)
{
    if (expression.IsNull() || !IsVariableNode(variable))
        return expression;
    return expression.SubstituteVariable(variable, SymScalar::ConstructReal(value), true);
}

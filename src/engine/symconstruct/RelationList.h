#pragma once
// An owned, ordered list of relation edges that never join the graph (the
// manager's known relations, the notifier's stored reports). Edges do not
// count their ends; the list does, so that no relation it holds ever points
// at an object the engine has let go of since.
//
// The relations are also indexed by their unordered pair of ends, each
// pair's relations in list order, so that a lookup between two objects
// reads only the relations of that pair: a pass looks relations up in
// nearly every step and must not grow quadratic with the figure.
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/graph/gobject.h"

class RelationList {
public:
    void Append(edge* relation)
    {
        list_.Append(relation);
        for (gobject* end : {relation->end1, relation->end2})
            if (end != nullptr)
                ends_.emplace_back(end);
        byPair_[Key(relation->end1, relation->end2)].push_back(relation);
    }
    // An intersection relation: a vertex over the two objects and the
    // object that stands for their intersection.
    void AppendIntersection(gobject* relation) { intersections_.emplace_back(relation); }
    const std::vector<SCGObject>& Intersections() const { return intersections_; }
    void Clear()
    {
        intersections_.clear();
        byPair_.clear();
        list_.ReleaseAll();
        ends_.clear();
    }
    const gob_list& Items() const { return list_; }
    // The relations joining a and b in either order, in list order.
    const std::vector<edge*>& Between(const gobject* a, const gobject* b) const
    {
        static const std::vector<edge*> none;
        const auto found = byPair_.find(Key(a, b));
        return found != byPair_.end() ? found->second : none;
    }

private:
    using PairKey = std::pair<const gobject*, const gobject*>;
    struct PairHash {
        std::size_t operator()(const PairKey& k) const
        {
            const std::size_t h1 = std::hash<const gobject*>()(k.first);
            return h1 ^ (std::hash<const gobject*>()(k.second) + 0x9e3779b97f4a7c15ull + (h1 << 6) + (h1 >> 2));
        }
    };
    static PairKey Key(const gobject* a, const gobject* b)
    {
        return std::less<const gobject*>()(a, b) ? PairKey(a, b) : PairKey(b, a);
    }

    gob_list list_;
    std::vector<SCGObject> ends_;
    std::unordered_map<PairKey, std::vector<edge*>, PairHash> byPair_;
    std::vector<SCGObject> intersections_;
};

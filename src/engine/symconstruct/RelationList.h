#pragma once
// An owned, ordered list of relation edges that never join the graph (the
// manager's known relations, the notifier's stored reports). Edges do not
// count their ends; the list does, so that no relation it holds ever points
// at an object the engine has let go of since.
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
    }
    void Clear()
    {
        list_.ReleaseAll();
        ends_.clear();
    }
    const gob_list& Items() const { return list_; }

private:
    gob_list list_;
    std::vector<SCGObject> ends_;
};

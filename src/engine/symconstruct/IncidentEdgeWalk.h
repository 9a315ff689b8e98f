#pragma once
// The active incident edges of a vertex, read in place: the exact pass
// walks them in nearly every step, and copying each list cost an
// allocation per walk. The walks add relations to the variable manager,
// never graph edges; should one ever add an edge, reading by index stays
// in bounds, and each edge is held while the walk looks at it.
#include <cstddef>
#include <vector>

#include "engine/graph/gobject.h"

class ActiveIncidentEdges {
public:
    explicit ActiveIncidentEdges(const gobject* v) : edges_(v != nullptr ? v->IncidentEdges() : nullptr) {}

    class Iterator {
    public:
        Iterator(const std::vector<SCGObject>* edges, std::size_t i) : edges_(edges), i_(i) { Skip(); }
        SCGObject operator*() const { return (*edges_)[i_]; }
        Iterator& operator++()
        {
            ++i_;
            Skip();
            return *this;
        }
        // Any iterator that has run off the list's end equals the end.
        bool operator!=(const Iterator&) const { return edges_ != nullptr && i_ < edges_->size(); }

    private:
        void Skip()
        {
            while (edges_ != nullptr && i_ < edges_->size() && !IsActiveEdge(*(*edges_)[i_]))
                ++i_;
        }
        static bool IsActiveEdge(const gobject& e) { return e.IsActive() && e.IsEdge(); }
        const std::vector<SCGObject>* edges_;
        std::size_t i_;
    };

    Iterator begin() const { return Iterator(edges_, 0); }
    Iterator end() const { return Iterator(nullptr, 0); }

private:
    const std::vector<SCGObject>* edges_;
};

// Curvilinear polygons built from points, and their numeric measures.
#include "engine/graph/CurvilinearPolygon.h"

#include <cmath>
#include <vector>

#include "engine/graph/Edges.h"
#include "engine/graph/Vertices.h"

SCReal gpolygon_segment::AreaTerm() const
{
    const s_point s = start->as_point();
    const s_point e = end->as_point();
    return SCReal(0.5) * (e.x - s.x) * (s.y + e.y);
}

SCReal gpolygon_segment::Length() const { return PointDistance(start->as_point(), end->as_point()); }

bool gcurvilinear_polygon::IsDefined() const
{
    if (!gobject::IsDefined())
        return false;
    for (const SCGObject& p : pieces.Items())
        if (!p->IsDefined())
            return false;
    return true;
}

void gcurvilinear_polygon::VisitCorners(const std::function<void(gobject*)>& visitor) const
{
    for (const SCGObject& p : pieces.Items())
        if (p->IsActive())
            visitor(static_cast<gpolygon_segment*>(p.Get())->start.Get());
}

SCReal gcurvilinear_polygon::Area() const
{
    double sum = 0.0;
    for (const SCGObject& p : pieces.Items())
        sum += static_cast<gpolygon_segment*>(p.Get())->AreaTerm().value;
    return SCReal(std::fabs(sum));
}

SCReal gcurvilinear_polygon::Perimeter() const
{
    double sum = 0.0;
    for (const SCGObject& p : pieces.Items())
        sum += static_cast<gpolygon_segment*>(p.Get())->Length().value;
    return SCReal(std::fabs(sum));
}

gobject* FindSegmentJoining(const gobject* p, const gobject* q)
{
    const auto* list = p->IncidentEdges();
    if (!list)
        return nullptr;
    for (const SCGObject& e : *list) {
        if (e->GetTypeId() != GType::Incidence)
            continue;
        auto* s = dynamic_cast<gsegment*>(static_cast<edge*>(e.Get())->end2);
        if (!s || s->GetTypeId() != GType::Segment)
            continue;
        if ((s->start.Get() == p && s->end.Get() == q) || (s->start.Get() != p && s->end && s->start.Get() == q))
            return s;
    }
    return nullptr;
}

gobject* FindJoiningLine(const gobject* p, const gobject* q)
{
    const auto* list = p->IncidentEdges();
    if (!list)
        return nullptr;
    for (const SCGObject& e : *list) {
        if (e->GetTypeId() != GType::Incidence)
            continue;
        gobject* l = static_cast<edge*>(e.Get())->end2;
        const int t = l ? l->GetTypeId() : 0;
        if ((t == GType::Line || t == GType::Segment) && q->IsIncidentTo(l))
            return l;
    }
    return nullptr;
}

bool BuildFromPoints(const gob_list& list, gcurvilinear_polygon& polygon, bool create)
{
    std::vector<gobject*> pts;
    for (const SCGObject& o : list.Items()) {
        if (!o->IsActive() || !o->IsSelected())
            continue;
        if (o->GetTypeId() != GType::Point)
            return false;
        pts.push_back(o.Get());
    }
    if (pts.size() <= 2)
        return false;
    if (pts.size() > 3) {
        for (std::size_t j = 1; j < pts.size(); ++j) {
            std::size_t k = j;
            while (k < pts.size() && !FindJoiningLine(pts[j - 1], pts[k]))
                ++k;
            if (k == pts.size())
                return false;
            std::swap(pts[j], pts[k]);
        }
        if (!FindJoiningLine(pts.back(), pts.front()))
            return false;
    }
    if (create)
        for (std::size_t i = 0; i < pts.size(); ++i)
            polygon.pieces.Append(polygon.NewSegment(pts[i], pts[(i + 1) % pts.size()]).Get());
    return true;
}

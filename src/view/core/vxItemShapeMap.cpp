/*
 * Files recorded shapes under their item's creation index and answers lookups and hit queries from
 * them. Both Store calls end in the moving one, which also grows the overall bounds. The Find
 * calls look up one live item, while the point and rectangle queries walk the entries and skip
 * expired items. Fresh shapes for an item need Clear or Remove first, because Store never replaces
 * an entry.
 */
#include "view/core/vxItemShapeMap.h"

#include <utility>

namespace {

// The union of two rectangles where an empty one adds nothing.
wxRect Union(const wxRect& a, const wxRect& b)
{
    if (b.width <= 0 || b.height <= 0)
        return a;
    // The map's bounds start as (0, 0, 0, 0), so a first entry of (50, 60, 10, 10) becomes the
    // union as it is.
    if (a.width <= 0 || a.height <= 0)
        return b;
    return a.Union(b);
}

}  // namespace

void vxItemShapeMap::Clear()
{
    m_entries.clear();
    m_bounds = wxRect(0, 0, 0, 0);
}

void vxItemShapeMap::Store(const vxItemWeak& item, const ktShapeRecorder& shapes)
{
    ktShapeRecorder copy = shapes;
    Store(item, std::move(copy));
}

void vxItemShapeMap::Store(const vxItemWeak& item, ktShapeRecorder&& shapes)
{
    // Emptied before any test, so the caller's recorder ends up empty on the early returns too.
    ktShapeRecorder taken = std::move(shapes);
    shapes = ktShapeRecorder();
    const vxItemShared live = item.lock();
    if (!live)
        return;
    // One search of the map: the hint is where a new entry goes.
    const auto at = m_entries.lower_bound(live->GetCreationIndex());
    if (at != m_entries.end() && at->first == live->GetCreationIndex())
        return;
    // Read before the shapes are moved into the entry; a refused duplicate returns earlier and
    // leaves the total bounds alone.
    const wxRect bounds = taken.GetBounds();
    m_bounds = Union(m_bounds, bounds);
    m_entries.emplace_hint(at, live->GetCreationIndex(), Entry{item, std::move(taken), bounds});
}

void vxItemShapeMap::Remove(const vxItemWeak& item)
{
    // An expired handle gives no index to look up, so its entry stays until Clear and the queries
    // pass over it.
    if (const vxItemShared live = item.lock())
        m_entries.erase(live->GetCreationIndex());
}

bool vxItemShapeMap::GetShapes(const vxItemWeak& item, ktShapeRecorder& shapes) const
{
    const ktShapeRecorder* found = Find(item);
    if (found == nullptr)
        return false;
    shapes = *found;
    return true;
}

const ktShapeRecorder* vxItemShapeMap::Find(const vxItemWeak& item) const
{
    wxRect bounds;
    return Find(item, bounds);
}

const ktShapeRecorder* vxItemShapeMap::Find(const vxItemWeak& item, wxRect& bounds) const
{
    const vxItemShared live = item.lock();
    if (!live)
        return nullptr;
    const auto found = m_entries.find(live->GetCreationIndex());
    if (found == m_entries.end())
        return nullptr;
    // Written only on success: the caller's rectangle is unchanged when null is returned.
    bounds = found->second.bounds;
    return &found->second.shapes;
}

std::vector<vxItemShapeMap::Hit> vxItemShapeMap::FindAtPoint(const wxPoint& point) const
{
    std::vector<Hit> hits;
    const wxRect pixel(point.x, point.y, 1, 1);
    for (const auto& [index, entry] : m_entries) {
        if (entry.item.expired() || !entry.bounds.Contains(point))
            continue;
        for (const int part : entry.shapes.GetPartsHit(pixel))
            hits.push_back({entry.item, part});
    }
    return hits;
}

std::vector<vxItemShapeMap::Hit> vxItemShapeMap::FindInRect(const wxRect& rect) const
{
    std::vector<Hit> hits;
    for (const auto& [index, entry] : m_entries) {
        if (entry.item.expired())
            continue;
        // The entry's own bounds are not tested first: an item that sticks out of the rectangle
        // can still have a part wholly inside.
        for (const int part : entry.shapes.GetPartKeys()) {
            const wxRect bounds = entry.shapes.GetPartBounds(part);
            if (bounds.width > 0 && bounds.height > 0 && rect.Contains(bounds))
                hits.push_back({entry.item, part});
        }
    }
    return hits;
}

std::vector<vxItemShapeMap::Hit> vxItemShapeMap::FindPartsInRect(const wxRect& rect, int selector) const
{
    if (rect.width <= 0 || rect.height <= 0)
        return {};
    if (selector == 1)
        return FindInRect(rect);
    std::vector<Hit> hits;
    for (const auto& [index, entry] : m_entries) {
        if (entry.item.expired() || !entry.bounds.Intersects(rect))
            continue;
        for (const int part : entry.shapes.GetPartsHit(rect))
            hits.push_back({entry.item, part});
    }
    return hits;
}

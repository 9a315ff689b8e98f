#pragma once

// The shapes each item drew in the last full drawing of a view, in device
// pixels: what picking, snapping, extents and highlights read instead of
// drawing again. Filed as each item is drawn or recorded; an item drawn
// twice in one drawing keeps the shapes of its first drawing. Entries hold
// their item weakly, so a deleted item never answers; they are kept in the
// order the items were made, so the answers of the queries do not depend on
// where items happen to live in memory. GUI thread only.

#include <cstdint>
#include <map>
#include <vector>

#include <wx/gdicmn.h>

#include "document/vxItem.h"
#include "drawing/shapes/ktShapeRecorder.h"

class vxItemShapeMap {
public:
    struct Hit {
        vxItemWeak item;
        int part;
    };

    // Every entry goes; the bounds become (0, 0, 0, 0).
    void Clear();
    // Keeps a copy of the shapes under a live item; an existing entry of the
    // same live item stays as it is.
    void Store(const vxItemWeak& item, const ktShapeRecorder& shapes);
    // The same, taking the shapes over (left empty whether kept or not).
    void Store(const vxItemWeak& item, ktShapeRecorder&& shapes);
    void Remove(const vxItemWeak& item);
    // A copy of the item's shapes; false when it is gone or has none.
    bool GetShapes(const vxItemWeak& item, ktShapeRecorder& shapes) const;
    // The item's shapes in place (valid until the map changes); null when
    // it is gone or has none.
    const ktShapeRecorder* Find(const vxItemWeak& item) const;
    // The same with the union of the item's shapes' bounds.
    const ktShapeRecorder* Find(const vxItemWeak& item, wxRect& bounds) const;
    // The parts whose shapes are hit at the device point, of every entry
    // whose bounds hold it.
    std::vector<Hit> FindAtPoint(const wxPoint& point) const;
    // The parts whose bounds lie inside the device rectangle.
    std::vector<Hit> FindInRect(const wxRect& rect) const;
    // The rubber band's query, one entry per part, items in the map's order
    // and parts in ascending key order: selector 1 the parts lying wholly
    // inside the rectangle, any other the parts whose shapes meet it.
    // Nothing for an empty rectangle.
    std::vector<Hit> FindPartsInRect(const wxRect& rect, int selector) const;

    // The union of the entries' bounds.
    wxRect GetBounds() const { return m_bounds; }
    std::size_t GetCount() const { return m_entries.size(); }

private:
    struct Entry {
        vxItemWeak item;
        ktShapeRecorder shapes;
        wxRect bounds;
    };

    wxRect m_bounds{0, 0, 0, 0};
    std::map<std::uint64_t, Entry> m_entries;
};

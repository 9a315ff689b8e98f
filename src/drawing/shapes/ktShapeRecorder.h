#pragma once

// Files the shapes a drawing context draws under the item part being drawn.
// An image announces each clickable piece of its item with BeginPart before
// drawing it; afterwards the recorder tells which parts lie under a
// rectangle, what a part covers, and draws a part again as a highlight.
// Key -1 holds what was drawn before any part was announced, and in the
// queries stands for all parts (except GetPartBounds, which looks it up).
//
// A value: copies share the shape objects. The queries read only the filed
// parts, never the set still being drawn. GUI thread only.

#include <set>
#include <utility>
#include <vector>

#include "drawing/shapes/ktShapeSet.h"

class ktShapeRecorder {
public:
    // Forgets every part, makes partKey current and starts recording.
    void Start(int partKey);
    // Files the current set when it holds shapes; stops recording.
    void Stop();
    // Files the current set (even empty) and continues partKey with what
    // it already holds. Nothing while idle or for the current key.
    void BeginPart(int partKey);
    // The current set becomes one filled rectangle of its extent, so a
    // click between the glyphs of a text block still hits it.
    void CollapseToBounds();

    // Images that draw without recording clear this and set it back.
    bool IsRecording() const { return m_recording; }
    void SetRecording(bool recording) { m_recording = recording; }
    int GetCurrentPart() const { return m_currentPart; }

    // Appended to the current set while recording, else dropped.
    void AddSolidRect(const wxRect& rect);
    void AddSegment(int x1, int y1, int x2, int y2, int width);
    void AddCircle(int cx, int cy, int r, int width);
    void AddSolidCircle(int cx, int cy, int r, int width);
    void AddArc(int x1, int y1, int x2, int y2, int xc, int yc, int width);
    void AddEllipticalArc(int x, int y, int w, int h, int x1, int y1, int x2, int y2, double startAngle,
                          double endAngle, int width);
    void AddPolygon(std::size_t count, const wxPoint* points, int dx, int dy, int width);
    void AddPolygon(const wxPointList& points, int dx, int dy, int width);
    void AddPolyLine(std::size_t count, const wxPoint* points, int dx, int dy, int width);
    void AddPolyLine(const wxPointList& points, int dx, int dy, int width);
    void AddSolidPolygon(std::size_t count, const wxPoint* points, int dx, int dy, int width);
    void AddSolidPolygon(const wxPointList& points, int dx, int dy, int width);

    wxRect GetBounds() const;
    // Empty when the key has no set.
    wxRect GetPartBounds(int partKey) const;
    // Area tests; -1 tests every part.
    bool Intersects(const wxRect& query, int partKey) const;
    // Outline tests for one part; -1 is Intersects over every part.
    bool IntersectsOutline(const wxRect& query, int partKey) const;
    std::set<int> GetPartKeys() const;
    // Calls visit(key) for every filed part in the order of GetPartKeys.
    template <class Visit>
    void ForEachPartKey(Visit visit) const
    {
        for (const auto& part : m_parts)
            visit(part.first);
    }
    std::set<int> GetPartsHit(const wxRect& query) const;
    void Move(int dx, int dy);
    void DrawAll(ktDC& dc, wxColour colour, int extra) const;
    // -1 draws every part.
    void DrawPart(ktDC& dc, wxColour colour, int extra, int partKey) const;
    // The filed set of a part, or null.
    const ktShapeSet* GetPart(int partKey) const;

private:
    // Moved, not copied: every caller replaces the current set or stops.
    void FileCurrent();
    bool TestParts(const wxRect& query, int partKey, bool outlineOnly) const;
    // The filed part of the key, or the end.
    std::vector<std::pair<int, ktShapeSet>>::const_iterator FindPart(int partKey) const;

    bool m_recording = false;
    int m_currentPart = -1;
    ktShapeSet m_current;
    // In ascending key order. An item has a handful of parts: a vector
    // holds them in one allocation where a map would take one per part,
    // and every paint records and drops the shapes of every item.
    std::vector<std::pair<int, ktShapeSet>> m_parts;
};

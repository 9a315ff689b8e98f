// Filing drawn shapes under item parts, and the queries on the filed parts.
#include "drawing/shapes/ktShapeRecorder.h"

#include <algorithm>

#include "toolkit/PixelGeometry.h"

void ktShapeRecorder::Start(int partKey)
{
    m_current.Clear();
    // Clearing keeps the vector's capacity, so recording again reuses its memory.
    m_parts.clear();
    m_currentPart = partKey;
    m_recording = true;
}

void ktShapeRecorder::Stop()
{
    // An empty current set is not filed, so a new part begun last without drawing gets no entry,
    // whereas BeginPart files even an empty set on leaving a part.
    if (!m_current.IsEmpty())
        FileCurrent();
    m_recording = false;
}

void ktShapeRecorder::FileCurrent()
{
    // Most items file one to three parts.
    if (m_parts.capacity() == 0)
        m_parts.reserve(4);
    // Finds the first key not below the current one, which is also where a new key belongs: with 1
    // and 4 filed, key 3 goes in before 4 and the ascending order holds.
    const auto at = std::lower_bound(m_parts.begin(), m_parts.end(), m_currentPart,
                                     [](const auto& part, int key) { return part.first < key; });
    if (at != m_parts.end() && at->first == m_currentPart) {
        // Replacing loses nothing from an earlier stretch of the same part, because BeginPart
        // loaded those shapes into the current set.
        at->second = std::move(m_current);
    } else {
        m_parts.emplace(at, m_currentPart, std::move(m_current));
    }
    // A moved-from set has no promised contents; clearing makes it empty for certain.
    m_current.Clear();
}

std::vector<std::pair<int, ktShapeSet>>::const_iterator ktShapeRecorder::FindPart(int partKey) const
{
    // The binary search relies on the key order kept by FileCurrent.
    const auto at = std::lower_bound(m_parts.begin(), m_parts.end(), partKey,
                                     [](const auto& part, int key) { return part.first < key; });
    return at != m_parts.end() && at->first == partKey ? at : m_parts.end();
}

void ktShapeRecorder::BeginPart(int partKey)
{
    if (!m_recording || partKey == m_currentPart)
        return;
    // Filing comes before the search because it may insert into the vector, which would invalidate
    // the iterator. After Start(-1), BeginPart(2) and BeginPart(-1), parts -1 and 2 are filed and
    // the current set goes on from the shapes of -1.
    FileCurrent();
    const auto filed = FindPart(partKey);
    m_current = filed != m_parts.end() ? filed->second : ktShapeSet();
    m_currentPart = partKey;
}

void ktShapeRecorder::CollapseToBounds()
{
    if (!m_recording || m_current.IsEmpty())
        return;
    // The extent has to be taken before clearing. For a part taken up again it also covers the
    // shapes loaded by BeginPart.
    const wxRect bounds = m_current.GetBoundingRect();
    m_current.Clear();
    m_current.AddSolidRect(bounds);
}

void ktShapeRecorder::AddSolidRect(const wxRect& rect)
{
    if (m_recording)
        m_current.AddSolidRect(rect);
}

void ktShapeRecorder::AddSegment(int x1, int y1, int x2, int y2, int width)
{
    if (m_recording)
        m_current.AddSegment(x1, y1, x2, y2, width);
}

void ktShapeRecorder::AddCircle(int cx, int cy, int r, int width)
{
    if (m_recording)
        m_current.AddCircle(cx, cy, r, width);
}

void ktShapeRecorder::AddSolidCircle(int cx, int cy, int r, int width)
{
    if (m_recording)
        m_current.AddSolidCircle(cx, cy, r, width);
}

void ktShapeRecorder::AddArc(int x1, int y1, int x2, int y2, int xc, int yc, int width)
{
    if (m_recording)
        m_current.AddArc(x1, y1, x2, y2, xc, yc, width);
}

void ktShapeRecorder::AddEllipticalArc(int x, int y, int w, int h, int x1, int y1, int x2, int y2,
                                       double startAngle, double endAngle, int width)
{
    if (m_recording)
        m_current.AddEllipticalArc(x, y, w, h, x1, y1, x2, y2, startAngle, endAngle, width);
}

void ktShapeRecorder::AddPolygon(std::size_t count, const wxPoint* points, int dx, int dy, int width)
{
    if (m_recording)
        m_current.AddPolygon(count, points, dx, dy, width);
}

void ktShapeRecorder::AddPolygon(const wxPointList& points, int dx, int dy, int width)
{
    if (m_recording)
        m_current.AddPolygon(points, dx, dy, width);
}

void ktShapeRecorder::AddPolyLine(std::size_t count, const wxPoint* points, int dx, int dy, int width)
{
    if (m_recording)
        m_current.AddPolyLine(count, points, dx, dy, width);
}

void ktShapeRecorder::AddPolyLine(const wxPointList& points, int dx, int dy, int width)
{
    if (m_recording)
        m_current.AddPolyLine(points, dx, dy, width);
}

void ktShapeRecorder::AddSolidPolygon(std::size_t count, const wxPoint* points, int dx, int dy, int width)
{
    if (m_recording)
        m_current.AddSolidPolygon(count, points, dx, dy, width);
}

void ktShapeRecorder::AddSolidPolygon(const wxPointList& points, int dx, int dy, int width)
{
    if (m_recording)
        m_current.AddSolidPolygon(points, dx, dy, width);
}

wxRect ktShapeRecorder::GetBounds() const
{
    // With no filed parts the answer is this empty box at the origin.
    wxRect box(0, 0, 0, 0);
    for (const auto& [key, set] : m_parts)
        BoundingBoxAddRect(box, set.GetBoundingRect());
    return box;
}

wxRect ktShapeRecorder::GetPartBounds(int partKey) const
{
    const ktShapeSet* set = GetPart(partKey);
    return set ? set->GetBoundingRect() : wxRect(0, 0, 0, 0);
}

bool ktShapeRecorder::TestParts(const wxRect& query, int partKey, bool outlineOnly) const
{
    // Key -1 is taken as all parts before any lookup, so the part filed under -1 cannot be tested
    // alone here.
    if (partKey == -1) {
        for (const auto& [key, set] : m_parts)
            if (set.Intersects(query, false))
                return true;
        return false;
    }
    const ktShapeSet* set = GetPart(partKey);
    return set && set->Intersects(query, outlineOnly);
}

bool ktShapeRecorder::Intersects(const wxRect& query, int partKey) const { return TestParts(query, partKey, false); }

bool ktShapeRecorder::IntersectsOutline(const wxRect& query, int partKey) const
{
    return TestParts(query, partKey, true);
}

std::set<int> ktShapeRecorder::GetPartKeys() const
{
    std::set<int> keys;
    for (const auto& [key, set] : m_parts)
        keys.insert(key);
    return keys;
}

std::set<int> ktShapeRecorder::GetPartsHit(const wxRect& query) const
{
    std::set<int> keys;
    // Overlapping parts are all reported, the one filed under -1 included.
    for (const auto& [key, set] : m_parts)
        if (set.Intersects(query, false))
            keys.insert(key);
    return keys;
}

void ktShapeRecorder::Move(int dx, int dy)
{
    // The shapes are moved in place, so recorders copied from this one, which share them, see the
    // move too.
    for (auto& [key, set] : m_parts)
        set.Move(dx, dy);
}

void ktShapeRecorder::DrawAll(ktDC& dc, wxColour colour, int extra) const
{
    // Ascending key order, so a part with a higher key paints over one with a lower key.
    for (const auto& [key, set] : m_parts)
        set.Draw(dc, colour, extra);
}

void ktShapeRecorder::DrawPart(ktDC& dc, wxColour colour, int extra, int partKey) const
{
    if (partKey == -1) {
        DrawAll(dc, colour, extra);
        return;
    }
    if (const ktShapeSet* set = GetPart(partKey))
        set->Draw(dc, colour, extra);
}

const ktShapeSet* ktShapeRecorder::GetPart(int partKey) const
{
    // The pointer leads into the vector: Start, or a filing that inserts a part, can make it
    // invalid.
    const auto found = FindPart(partKey);
    return found != m_parts.end() ? &found->second : nullptr;
}

// Polygons rebuilt from their vertices or boundary segments ("Add Polygon"),
// and the temporary incidence the view draws while the pointer hovers.
#include <wx/intl.h>

#include "operations/vxExpressionUtilities.h"
#include "document/vxDoc.h"
#include "document/vxSelectionType.h"
#include "engine/graph/CurveApproximation.h"
#include "engine/graph/CurvilinearPolygon.h"
#include "engine/graph/Edges.h"
#include "engine/graph/NgonVertices.h"
#include "items/vxIncidence.h"
#include "items/vxPolygon.h"

namespace {

bool IsOfType(const SCGObject& object, int type) { return object.Get() != nullptr && object->GetTypeId() == type; }

// Drawn just before the first of the placement items in the draw order (at
// the end when none is there).
void AddPlaced(vxDoc& doc, const vxItemShared& item, const vxItemWeakList& placement)
{
    if (placement.empty())
        doc.AddItem(item);
    else if (doc.GetItemSet()->AddBeforeAny(item, placement))
        doc.Modify(true);
}

// The polygon item made on the engine polygon joins the figure (placed as
// asked) and the step commits; empty when none was made.
vxItemWeak AddPolygonItem(vxDoc& doc, vxDocUndo& undo, const SCGObject& polygon, const vxItemWeakList& placement)
{
    const auto item = std::make_shared<vxPolygon>(polygon);
    AddPlaced(doc, item, placement);
    doc.Modify(true);
    undo.Commit();
    return item;
}

// The boundary piece one record asks for; empty when a test fails.
SCGObject MakePiece(const gcurvilinear_polygon& polygon, const vxDoc::PolygonSegmentRecord& record)
{
    const SCGObject start = GetWeakItemEngineObject(record.start), end = GetWeakItemEngineObject(record.end);
    if (!IsOfType(start, GType::Point) || !IsOfType(end, GType::Point))
        return SCGObject();
    const SCGObject carrier = GetWeakItemEngineObject(record.carrier);
    switch (record.kind) {
    case 0:
        return polygon.NewSegment(start.Get(), end.Get());
    case 1:
        return IsOfType(carrier, GTypeApprox::Approximation)
                   ? polygon.NewApproximationSegment(start.Get(), end.Get(), carrier.Get())
                   : SCGObject();
    case 2:
        return IsOfType(carrier, GTypeNgon::Ngon) ? polygon.NewNgonSegment(start.Get(), end.Get(), carrier.Get())
                                                  : SCGObject();
    default:
        return SCGObject();
    }
}

} // namespace

vxItemWeak vxDoc::AddPolygonFromVertices(const std::vector<SCGObject>& vertices, const vxItemWeakList& placement)
{
    if (!GetItemSet())
        return vxItemWeak();
    vxDocUndo undo(this, _("Add Polygon"));
    vxDocResolveConstraints hold(this);
    // Entries that are no points stay as empty places.
    std::vector<SCGObject> list;
    for (const SCGObject& vertex : vertices)
        list.push_back(IsOfType(vertex, GType::Point) ? vertex : SCGObject());
    bool ok = false;
    const SCGObject polygon = GetFigureEngine()->AddPolygon(list, ok);
    if (!ok || polygon.Get() == nullptr)
        return vxItemWeak();
    return AddPolygonItem(*this, undo, polygon, placement);
}

vxItemWeak vxDoc::AddPolygonFromSegments(const std::vector<PolygonSegmentRecord>& segments,
                                         const vxItemWeakList& placement)
{
    if (!GetItemSet())
        return vxItemWeak();
    vxDocUndo undo(this, _("Add Polygon"));
    vxDocResolveConstraints hold(this);
    const SCGObject polygon = GetFigureEngine()->AddEmptyPolygon();
    auto* boundary = dynamic_cast<gcurvilinear_polygon*>(polygon.Get());
    if (boundary == nullptr || polygon->GetTypeId() != GType::CurvilinearPolygon)
        return vxItemWeak();
    for (const PolygonSegmentRecord& record : segments)
        if (const SCGObject piece = MakePiece(*boundary, record); piece.Get() != nullptr)
            boundary->pieces.Append(piece.Get());
    return AddPolygonItem(*this, undo, polygon, placement);
}

std::shared_ptr<vxItem> vxDoc::MakeTemporaryIncidence(const vxItemWeak& a, const vxItemWeak& b, const s_line& line)
{
    const vxItemShared first = a.lock(), second = b.lock();
    if (!first || !second)
        return nullptr;
    vxSelectionType type;
    FindSelectionTypeOfPair(type, a, b);
    if (!vxSelectionType::CanAddIncidence(type))
        return nullptr;
    const SCGObject pa = first->GetEngineObject(), pb = second->GetEngineObject();
    if (pa.Get() == nullptr || pb.Get() == nullptr)
        return nullptr;
    // Never added to the engine: it only tells the view how to draw.
    const SCGObject incidence(new gincidence(pa.Get(), pb.Get()));
    return std::make_shared<vxTempIncidence>(incidence, line, GetItemLookup());
}

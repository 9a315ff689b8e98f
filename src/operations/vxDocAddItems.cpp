// Adding points, segments, infinite lines and points at a position: each one
// undo step under its label (or part of the step of the operation it runs
// in), with one re-solve when the outermost hold ends; and the axes and image
// points that other operations make inside their own steps.
#include <cmath>

#include <wx/intl.h>

#include "document/vxDocEquivalence.h"
#include "items/vxItemsRegistration.h"
#include "items/vxLabel.h"
#include "items/vxLineInfinite.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"
#include "numeric/s_line.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

bool Finite(const SCReal& x) { return x.kind == SCReal::Finite && std::isfinite(x.value); }

bool IsOfType(const SCGObject& object, int type) { return object.Get() != nullptr && object->GetTypeId() == type; }

// Drawn just before the first of the placement items in the draw order (at
// the end when none is there).
void AddPlaced(vxDoc& doc, const vxItemShared& item, const vxItemWeakList& placement)
{
    if (placement.empty())
        doc.GetItemSet()->Add(item);
    else
        doc.GetItemSet()->AddBeforeAny(item, placement);
}

} // namespace

vxItemWeak vxDoc::AddPointItem(const SCGObject& point)
{
    if (!IsOfType(point, GType::Point) || !GetItemSet())
        return vxItemWeak();
    vxDocUndo undo(this, _("Add Point"));
    vxDocResolveConstraints hold(this);
    const vxItemShared item = AddItem(std::make_shared<vxPoint>(point));
    AddItem(MakePointLabel(item));
    Modify(true);
    undo.Commit();
    return item;
}

vxItemWeak vxDoc::AddLineSegmentItem(const SCGObject& segment, const vxItemWeakList& parents)
{
    if (!IsOfType(segment, GType::Segment) || !GetItemSet())
        return vxItemWeak();
    vxDocUndo undo(this, _("Add Line Segment"));
    vxDocResolveConstraints hold(this);
    const auto item = std::make_shared<vxLineSegment>(segment);
    AddPlaced(*this, item, parents);
    Modify(true);
    undo.Commit();
    return item;
}

vxItemWeak vxDoc::AddLineInfinite(const s_line& line, const vxItemWeakList& placement)
{
    if (!Finite(line.normal.x) || !Finite(line.normal.y) || !Finite(line.constant))
        return vxItemWeak();
    vxDocUndo undo(this, _("Add Line Infinite"));
    vxDocResolveConstraints hold(this);
    const SCGObject object =
        GetFigureEngine()->AddLine(SymScalar::ConstructReal(line.normal.x), SymScalar::ConstructReal(line.normal.y),
                                   SymScalar::ConstructReal(line.constant), false);
    if (object.Get() == nullptr || !GetItemSet())
        return vxItemWeak();
    const auto item = std::make_shared<vxLineInfinite>(object);
    AddPlaced(*this, item, placement);
    Modify(true);
    undo.Commit();
    return item;
}

vxItemWeak vxDoc::AddPointAtPosition(const s_point& position, SCReal tolerance)
{
    if (!GetItemSet() || !Finite(position.x) || !Finite(position.y))
        return vxItemWeak();
    FindEquivalentHiddenPointVisitor search(position, tolerance);
    WalkItems(search, 0);
    const vxItemWeak found = search.GetFoundEquivalentItem();
    if (!found.expired()) {
        SetItemHidden(found, false);
        return found;
    }
    vxDocUndo undo(this, _("Add Point"));
    vxDocResolveConstraints hold(this);
    const SCGObject point = GetFigureEngine()->AddPoint(SymScalar::ConstructReal(position.x), SymScalar::ConstructReal(position.y), true);
    const vxItemWeak item = AddPointItem(point);
    // The new point is a change of its own: left unrecorded, the next undo
    // would lose it with the step before.
    if (!item.expired())
        undo.Commit();
    return item;
}

vxItemWeak vxDoc::AddAxis(SCReal u, SCReal v, SCReal w, int axisKind)
{
    const bool modified = IsModified();
    FindEquivalentAxisVisitor search(axisKind);
    WalkItems(search, 0);
    vxItemWeak result = search.GetFoundEquivalentItem();
    if (result.expired() && Finite(u) && Finite(v) && Finite(w)) {
        FigureEngine* engine = GetFigureEngine();
        const SCGObject line =
            engine->AddLine(SymScalar::ConstructReal(u), SymScalar::ConstructReal(v), SymScalar::ConstructReal(w), false);
        if (line.Get() != nullptr && GetItemSet()) {
            result = AddItem(std::make_shared<vxLineAxis>(line, axisKind));
            AlgebraParser parser;
            const SymScalar equation = parser.Parse(axisKind == 1 ? u"X=0" : u"Y=0", false).AsSymScalar();
            bool ok = false;
            engine->AddLineEquation(line, equation, ok, true);
        }
    }
    Modify(modified);
    return result;
}

vxItemWeak vxDoc::AddImagePoint(const SCGObject& object, const vxItemWeak& sourcePoint)
{
    if (!IsOfType(object, GType::Point) || !GetItemSet())
        return vxItemWeak();
    const vxItemShared point = AddItem(std::make_shared<vxPoint>(object));
    const std::shared_ptr<vxLabel> label = MakePointLabel(point);
    if (const vxItemShared sourceLabel = FindLabelForPoint(sourcePoint).lock())
        label->SetDisplayProperties(sourceLabel->GetDisplayProperties());
    AddItem(label);
    Modify(true);
    return point;
}

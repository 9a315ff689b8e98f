// Editing operations as the document's operations make them (argument check,
// undo step under the label, deferred-update hold, facade calls, items,
// modified mark, commit), for the tests until the real operations land.
#pragma once

#include <cmath>
#include <string>

#include "document/vxDoc.h"
#include "document/vxDocXmlCommand.h"
#include "items/vxAttachedItemBehavior.h"
#include "items/vxCircle.h"
#include "items/vxAngle.h"
#include "items/vxCircleRadius.h"
#include "items/vxCoordinate.h"
#include "items/vxDirection.h"
#include "items/vxDistance.h"
#include "items/vxItemsRegistration.h"
#include "items/vxLabel.h"
#include "items/vxLineInfinite.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"

namespace ops {

inline vxDocXmlCommandProcessor& History(vxDoc& doc)
{
    return *static_cast<vxDocXmlCommandProcessor*>(doc.GetCommandProcessor());
}

inline vxItemShared AddPoint(vxDoc& doc, double x, double y)
{
    vxDocUndo undo(&doc, "Add Point");
    vxDocResolveConstraints hold(&doc);
    const SCGObject point = doc.GetFigureEngine()->AddPoint(x, y);
    if (point.Get() == nullptr)
        return vxItemShared();
    const vxItemShared item = doc.AddItem(std::make_shared<vxPoint>(point));
    undo.Commit();
    return item;
}

// A point with its label, as the document adds points.
inline vxItemShared AddPointWithLabel(vxDoc& doc, double x, double y)
{
    vxDocUndo undo(&doc, "Add Point");
    const vxItemShared point = AddPoint(doc, x, y);
    if (!point)
        return vxItemShared();
    doc.AddItem(MakePointLabel(point));
    undo.Commit();
    return point;
}

// The item's label moves to the point, as a drag of the label alone ends.
inline bool MoveLabel(vxDoc& doc, const vxItemShared& point, const s_point& to)
{
    const auto label = std::dynamic_pointer_cast<vxLabel>(doc.FindLabelForPoint(point).lock());
    if (!label)
        return false;
    vxDocUndo undo(&doc, "Drag Selected Items");
    s_point from;
    label->GetAttachmentPoint(from, false);
    label->MoveFromTo(from, to, 1);
    label->OnAttachmentEvent(1);
    doc.Modify(true);
    undo.Commit();
    return true;
}

// A circle about a through b.
inline vxItemShared AddCircle(vxDoc& doc, const vxItemShared& a, const vxItemShared& b)
{
    vxDocUndo undo(&doc, "Add Circle");
    if (!a || !b || a == b)
        return vxItemShared();
    vxDocResolveConstraints hold(&doc);
    const SCGObject circle = doc.GetFigureEngine()->AddCircle(a->GetEngineObject(), b->GetEngineObject());
    if (circle.Get() == nullptr)
        return vxItemShared();
    const vxItemShared item = doc.AddItem(std::make_shared<vxCircle>(circle));
    undo.Commit();
    return item;
}

// The style record given to one item in a step of its own.
inline bool SetStyle(vxDoc& doc, const vxItemShared& item, const vxDisplayProperties& style)
{
    if (!item)
        return false;
    vxDocUndo undo(&doc, "Set Display Properties");
    item->SetDisplayProperties(style);
    doc.Modify(true);
    undo.Commit();
    return true;
}

inline vxItemShared AddSegment(vxDoc& doc, const vxItemShared& a, const vxItemShared& b)
{
    vxDocUndo undo(&doc, "Add Line Segment");
    if (!a || !b || a == b)
        return vxItemShared();
    vxDocResolveConstraints hold(&doc);
    const SCGObject segment = doc.GetFigureEngine()->AddSegment(a->GetEngineObject(), b->GetEngineObject());
    if (segment.Get() == nullptr)
        return vxItemShared();
    const vxItemShared item = doc.AddItem(std::make_shared<vxLineSegment>(segment));
    undo.Commit();
    return item;
}

// A distance constraint between two points, valued by a new variable at the
// points' current distance, with its item.
inline SCGObject AddDistance(vxDoc& doc, const vxItemShared& a, const vxItemShared& b)
{
    vxDocUndo undo(&doc, "Add Distance Constraint");
    if (!a || !b || a == b)
        return SCGObject();
    vxDocResolveConstraints hold(&doc);
    FigureEngine& f = *doc.GetFigureEngine();
    const double d = f.MeasureDistanceValue(a->GetEngineObject(), b->GetEngineObject()).value;
    if (!std::isfinite(d) || d < 1e-6)
        return SCGObject();
    const SymScalar value = SymScalar::ConstructVariable(f.NewObjectName(0, false), SCReal(d));
    const SCGObject edge = doc.AddDistance(a->GetEngineObject(), b->GetEngineObject(), value);
    if (edge.Get() == nullptr)
        return SCGObject();
    doc.AddItem(std::make_shared<vxDistanceConstraint>(edge, a, b));
    doc.Modify(true);
    undo.Commit();
    return edge;
}

inline bool SetDistanceValue(vxDoc& doc, const SCGObject& edge, double value)
{
    vxDocUndo undo(&doc, "Set Distance Value");
    vxDocResolveConstraints hold(&doc);
    if (!doc.GetFigureEngine()->SetConstraintValue(edge, SymScalar::ConstructReal(SCReal(value))))
        return false;
    // The constraint item reads its value back from the edge.
    if (const vxItemShared item = doc.FindItemForObject(edge, false).lock())
        item->AttachEngineObject(edge);
    doc.Modify(true);
    undo.Commit();
    return true;
}

// A user variable takes a new value, in the engine and in the container.
inline bool SetVariableValue(vxDoc& doc, const std::u16string& name, double value)
{
    vxDocUndo undo(&doc, "Set Variable Value");
    vxDocResolveConstraints hold(&doc);
    FigureEngine& f = *doc.GetFigureEngine();
    SymScalar v;
    if (!f.variableEngine.FindVariableByText(name, &v))
        return false;
    v.SetNumericValue(SCReal(value));
    SymVariableArray array;
    array.Append(SCName::ConstructText(name), v, 1);
    if (!f.SetVariableValues(array))
        return false;
    vxVariable& entry = doc.GetVariables().FindOrInsert(name);
    entry.name = SCName::ConstructText(name);
    entry.value = SymScalar::ConstructReal(SCReal(value));
    doc.Modify(true);
    undo.Commit();
    return true;
}

inline bool SetItemHidden(vxDoc& doc, const vxItemShared& item, bool hide)
{
    if (!item || item->GetDisplayProperties().GetVisible(item->GetDisplayKind()) != hide)
        return false;
    vxDocUndo undo(&doc, hide ? "Hide Item" : "Show Item");
    vxDisplayProperties style = item->GetDisplayProperties();
    style.SetVisible(!hide);
    item->SetDisplayProperties(style);
    doc.Modify(true);
    undo.Commit();
    return true;
}

} // namespace ops

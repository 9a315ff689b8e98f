/*
 * Shows, on the drawing, the system variables that occur in the values of the selected
 * measurements. CollectFromSelection puts the variables of one value at a time into watched and
 * has the figure engine replay its records into this handler. The record methods turn what they
 * receive into marks, stored in shown by category; except for parameter records, they first walk
 * the document and drop a record that a measurement there already shows. Draw later paints the
 * stored marks and computes nothing symbolic, so the marks stay as they are until the next
 * collection or Reset.
 */
#include "view/modes/vxSystemVariables.h"

#include <cmath>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "document/vxResult.h"
#include "drawing/dc/ktDC.h"
#include "engine/facade/FigureEngine.h"
#include "engine/graph/Vertices.h"
#include "items/vxCircle.h"
#include "items/vxCircleRadius.h"
#include "items/vxCoordinate.h"
#include "items/vxCurveMeasures.h"
#include "items/vxDirection.h"
#include "items/vxDistance.h"
#include "items/vxEquation.h"
#include "items/vxLineInfinite.h"
#include "items/vxPoint.h"
#include "items/vxVectorCoefficient.h"
#include "items/vxAngle.h"
#include "items/vxViewTransform.h"
#include "numeric/LinePlacement.h"
#include "symbolic/core/SCName.h"
#include "toolkit/WxText.h"
#include "view/core/vxDrawView.h"

namespace {

// The system-variable display kind.
constexpr int kSystemVariableKind = 24;

// The comparison is exact, without tolerance: x values of 1.0 and 1.0000001 make two different
// points.
bool SamePoint(const s_point& p, const s_point& q) { return p.x.value == q.x.value && p.y.value == q.y.value; }

// A null item yields a default-constructed point, so callers that need a real position must test
// the item first.
s_point PositionOf(const vxItemShared& item)
{
    s_point p;
    if (item)
        item->GetPosition(p);
    return p;
}

// The parent of index i as a point item's position; false for other parents.
bool ParentPoint(const vxItem& item, std::size_t i, s_point& out)
{
    vxItemWeakList parents;
    item.GetParents(parents);
    const vxItemShared parent = i < parents.size() ? parents[i].lock() : nullptr;
    // An index past the end, an expired parent and a parent of another type all end here, because
    // the cast of a null pointer is null too. The output is left untouched in that case.
    if (dynamic_cast<vxPoint*>(parent.get()) == nullptr)
        return false;
    out = PositionOf(parent);
    return true;
}

vxItemShared FirstParent(const vxItem& item)
{
    vxItemWeakList parents;
    item.GetParents(parents);
    return parents.empty() ? nullptr : parents.front().lock();
}

// Whether two pairs hold the same two positions, in either order.
bool SamePair(const s_point& p, const s_point& q, const s_point& a, const s_point& b)
{
    return (SamePoint(p, a) && SamePoint(q, b)) || (SamePoint(p, b) && SamePoint(q, a));
}

// The searches for a measurement of the document that already shows a
// record: each visits only the measurements that could.
class FindEquivalentDistanceMeasureVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    // The positions are read once, here; the search keeps no hold on the two items.
    FindEquivalentDistanceMeasureVisitor(const vxItemShared& a, const vxItemShared& b)
        : a_(PositionOf(a)), b_(PositionOf(b))
    {
    }
    void Visit(vxDistanceMeasure& item, const vxItemWeak&) override
    {
        s_point p, q;
        // A match is never reset by a later item: the walk goes on after a hit, and found must
        // still be true at its end.
        if (ParentPoint(item, 0, p) && ParentPoint(item, 1, q))
            found = found || SamePair(p, q, a_, b_);
    }
    // A radius measured on a circle through its centre and radius point
    // shows the distance between those two points.
    void Visit(vxCircleRadiusMeasure& item, const vxItemWeak&) override
    {
        const vxItemShared parent = FirstParent(item);
        const auto* circle = dynamic_cast<const vxCircle*>(parent.get());
        // Both vertices must exist, since a circle without a centre or radius point object offers
        // no pair of points to compare with.
        if (circle != nullptr && circle->GetCentreVertex().Get() != nullptr &&
            circle->GetRadiusVertex().Get() != nullptr)
            found = found || SamePair(circle->GetCenter(), circle->GetRadiusPoint(), a_, b_);
    }
    bool found = false;

private:
    s_point a_, b_;
};

class FindEquivalentDirectionMeasureVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    // The line through the two points.
    FindEquivalentDirectionMeasureVisitor(const vxItemShared& a, const vxItemShared& b)
        : line_(LineThroughPoints(PositionOf(a), PositionOf(b), s_line()))
    {
    }
    void Visit(vxDirectionMeasure& item, const vxItemWeak&) override
    {
        // Only the lines are compared, not the points that define them. A direction measured on a
        // line built from other points can therefore match, if its normal and constant are exactly
        // equal.
        const vxItemShared parent = FirstParent(item);
        const SCGObject line = parent ? parent->GetEngineObject() : SCGObject();
        if (line.Get() == nullptr)
            return;
        const s_line measured = line->as_line();
        found = found || (measured.normal.x.value == line_.normal.x.value &&
                          measured.normal.y.value == line_.normal.y.value &&
                          measured.constant.value == line_.constant.value);
    }
    bool found = false;

private:
    s_line line_;
};

class FindEquivalentRadiusMeasureVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    explicit FindEquivalentRadiusMeasureVisitor(gobject* circle) : circle_(circle) {}
    void Visit(vxCircleRadiusMeasure& item, const vxItemWeak&) override
    {
        const vxItemShared parent = FirstParent(item);
        // Unlike the point searches, this one goes by the identity of the engine object: another
        // circle with the same centre and radius does not match.
        found = found || (parent && parent->GetEngineObject().Get() == circle_);
    }
    bool found = false;

private:
    gobject* circle_;
};

class FindEquivalentCoordinateMeasureVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    explicit FindEquivalentCoordinateMeasureVisitor(const vxItemShared& point) : point_(PositionOf(point)) {}
    void Visit(vxCoordinateMeasure& item, const vxItemWeak&) override
    {
        s_point p;
        found = found || (ParentPoint(item, 0, p) && SamePoint(p, point_));
    }
    bool found = false;

private:
    s_point point_;
};

// Wraps an engine point in an item of its own, which is not added to the document here and lives
// as long as the marks or locals that share it. Null for anything but a point, which the callers
// use to drop a record.
vxItemShared TemporaryPoint(gobject* object)
{
    if (object == nullptr || object->GetTypeId() != GType::Point)
        return nullptr;
    return std::make_shared<vxPoint>(SCGObject(object));
}

bool StartsName(char16_t c)
{
    // ASCII letters and the Greek block; θ is 0x03B8 and passes. Digits and the underscore can
    // continue a name but not start one.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= 0x0370 && c <= 0x03FF);
}

bool InName(char16_t c) { return StartsName(c) || (c >= u'0' && c <= u'9') || c == u'_'; }

// The value's text with every subscripted name in it written as the figure
// writes it ("d_0" and "θ[0]" as d₀ and θ₀), the rest as it is.
std::u16string LabelOf(const SymScalar& value)
{
    // In "2*d_0+x" the characters 2 and * are copied singly, d_0 goes to NameDisplayText as one
    // name, + is copied, and x is again a name.
    const std::u16string text = SymExpression(value).ToText(0);
    std::u16string shown;
    shown.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (!StartsName(text[i])) {
            shown += text[i++];
            continue;
        }
        // The scan moves at least one character, because InName accepts whatever StartsName
        // accepts; the outer loop depends on that to finish.
        std::size_t end = i;
        while (end < text.size() && InName(text[end]))
            ++end;
        // For "θ[0]" the scan stops at index 1, the bracket closes at 3 and end becomes 4, so the
        // index belongs to the name. Without a closing bracket the name ends before the "[", which
        // is then copied as plain text.
        if (end < text.size() && text[end] == u'[') {
            const std::size_t close = text.find(u']', end);
            if (close != std::u16string::npos)
                end = close + 1;
        }
        shown += NameDisplayText(std::u16string_view(text).substr(i, end - i));
        i = end;
    }
    return shown;
}

}  // namespace

void vxSystemVariableHandler::Reset()
{
    for (auto& [category, marks] : shown)
        marks.clear();
    shown.clear();
    watched = OrderedSymScalarList();
}

void vxSystemVariableHandler::SetExpressionVariables(const SymScalar& expression)
{
    // The list is replaced, not extended: after the call it holds the variables of this expression
    // alone.
    watched = OrderedSymScalarList();
    expression.CollectVariables(watched);
}

void vxSystemVariableHandler::SetExpressionVariables(const SymVector& expression)
{
    watched = OrderedSymScalarList();
    expression.CollectVariables(watched);
}

void vxSystemVariableHandler::CollectFromSelection(vxDoc* doc)
{
    // Runs before the test below, so that marks of an earlier selection also disappear when there
    // is no document or engine.
    Reset();
    if (doc == nullptr || !doc->HasFigureEngine())
        return;
    vxItemWeakList selection;
    doc->GetSelection(selection);
    for (const vxItemWeak& weak : selection) {
        const vxItemShared item = weak.lock();
        // An expired entry gives a null pointer, on which each cast below fails; the last branch
        // then skips it before the item is used.
        vxItem* measured = item.get();
        // Scalars: distances, radii, angles, directions, areas, perimeters
        // and an equation in form 1; vectors: coordinates, coefficients and
        // other equations.
        bool scalar = false;
        if (dynamic_cast<vxDistanceMeasure*>(measured) || dynamic_cast<vxCircleRadiusMeasure*>(measured) ||
            dynamic_cast<vxAngleMeasure*>(measured) || dynamic_cast<vxDirectionMeasure*>(measured) ||
            dynamic_cast<vxAreaMeasure*>(measured) || dynamic_cast<vxPerimeterMeasure*>(measured))
            scalar = true;
        else if (auto* equation = dynamic_cast<vxEquationMeasure*>(measured))
            scalar = equation->GetForm() == 1;
        else if (!dynamic_cast<vxCoordinateMeasure*>(measured) && !dynamic_cast<vxVectorCoefficientMeasure*>(measured))
            continue;
        vxResult result;
        item->GetResult(result);
        // A measurement whose result is not complete contributes no variables.
        if (result.status != vxResultComplete)
            continue;
        const SymExpression expression = result.GetLatestValue().GetExpression(0);
        const auto* vector = dynamic_cast<const SymVector*>(expression.GetObject());
        // A value that turns out not to be a vector is read as a scalar even if its measurement
        // belongs to the vector group.
        if (scalar || vector == nullptr)
            SetExpressionVariables(expression.AsSymScalar());
        else
            SetExpressionVariables(*vector);
        // Has to stay inside the loop: the next measurement replaces watched, so one replay after
        // the loop would find only the last one's variables. The marks of all replays add up in
        // shown.
        doc->GetFigureEngine()->ReplayAddedVariables(*this);
    }
}

// A record between two points, kept under the category unless a
// measurement of the document shows it.
template <class Search>
void KeepTwoPointRecord(vxSystemVariableHandler& handler, const char* category, gobject* a, gobject* b,
                        const SymScalar& value)
{
    // Search is one of the visitors above: it is built from the two point items and reports
    // through found. The record is dropped when either object is not a point.
    vxDoc* doc = handler.view != nullptr ? handler.view->GetDoc() : nullptr;
    const vxItemShared pa = TemporaryPoint(a), pb = TemporaryPoint(b);
    if (doc == nullptr || !pa || !pb)
        return;
    Search search(pa, pb);
    doc->WalkItems(search, 0);
    if (!search.found)
        handler.shown[category].push_back({pa, pb, LabelOf(value)});
}

void vxSystemVariableHandler::Distance(gobject* a, gobject* b, const SymScalar& value)
{
    KeepTwoPointRecord<FindEquivalentDistanceMeasureVisitor>(*this, "distance", a, b, value);
}

void vxSystemVariableHandler::DirectionBetweenPoints(gobject* a, gobject* b, const SymScalar& value)
{
    KeepTwoPointRecord<FindEquivalentDirectionMeasureVisitor>(*this, "angle", a, b, value);
}

void vxSystemVariableHandler::Radius(gobject* circle, const SymScalar& value)
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    if (doc == nullptr || circle == nullptr)
        return;
    FindEquivalentRadiusMeasureVisitor search(circle);
    doc->WalkItems(search, 0);
    // The circle goes into the second slot and the first stays null; Draw reads radius marks that
    // way round.
    if (!search.found)
        shown["radius"].push_back({nullptr, std::make_shared<vxCircle>(SCGObject(circle)), LabelOf(value)});
}

void vxSystemVariableHandler::Coordinates(gobject* point, const SymVector& value)
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    const vxItemShared p = TemporaryPoint(point);
    if (doc == nullptr || !p)
        return;
    FindEquivalentCoordinateMeasureVisitor search(p);
    doc->WalkItems(search, 0);
    // The empty second slot makes Draw write the label at the point without a line. The label has
    // the form "(x, y)", each part passed through LabelOf separately.
    if (!search.found)
        shown["coordinate"].push_back(
            {p, nullptr, u"(" + LabelOf(value.GetX()) + u", " + LabelOf(value.GetY()) + u")"});
}

// A parameter record without a point object is dropped.
void vxSystemVariableHandler::Animation(gobject* point, gobject* curve, const SymScalar& parameter)
{
    if (view == nullptr || view->GetDoc() == nullptr)
        return;
    // The second object stands in when the first is not a point but the second is. No search for
    // an equivalent measurement is made for these records.
    vxItemShared p = TemporaryPoint(point);
    if (!p)
        p = TemporaryPoint(curve);
    if (p)
        shown["point_proportional"].push_back({p, nullptr, LabelOf(parameter)});
}

bool vxSystemVariableHandler::Draw(ktDC& dc, const vxViewTransform& transform)
{
    // With the system setting off nothing is painted, but the collected marks are kept and appear
    // again once it is on.
    if (!vxResultSettings::GetDefaults().system)
        return false;
    const vxDisplayProperties style;
    wxPen pen = style.MakePen(kSystemVariableKind);
    const wxColour text = style.GetTextColour(kSystemVariableKind);
    bool drawn = false;
    const auto label = [&](const std::u16string& name, const wxPoint& at) {
        dc.SetTextForeground(text);
        dc.DrawDeviceText(ToWxString(name), at.x + 4, at.y + 2);
    };
    const auto device = [&](const vxItemShared& item) { return transform.WorldToDevice(PositionOf(item)); };
    // The list fixes the painting order and also decides what is painted: marks filed under a new
    // category stay invisible until its name is added here.
    for (const char* category : {"coordinate", "distance", "radius", "point_proportional", "angle"}) {
        const auto found = shown.find(category);
        if (found == shown.end())
            continue;
        for (const Mark& mark : found->second) {
            const std::string kind = category;
            if (kind == "radius") {
                const SCGObject circle = mark.b ? mark.b->GetEngineObject() : SCGObject();
                // A skipped mark does not count as drawn, so the return value tells whether at
                // least one mark was really painted.
                if (circle.Get() == nullptr)
                    continue;
                const s_circle c = circle->as_circle();
                const wxPoint centre = transform.WorldToDevice(c.center);
                // The radius is drawn horizontally to the right: centre (2, 3) with radius 5 gives
                // the rim point (7, 3). The label starts from the middle of that line.
                const wxPoint rim = transform.WorldToDevice(s_point(c.center.x + c.radius, c.center.y));
                dc.SetPen(pen);
                dc.DrawLine(centre, rim);
                label(mark.label, wxPoint((centre.x + rim.x) / 2, (centre.y + rim.y) / 2));
            } else if (mark.b) {
                const wxPoint a = device(mark.a), b = device(mark.b);
                // A copy, so that the dashes set for a distance do not carry over to the marks
                // drawn after it.
                wxPen line = pen;
                // A dimension line for a distance, the line itself for a
                // direction.
                if (kind == "distance")
                    line.SetStyle(wxPENSTYLE_SHORT_DASH);
                dc.SetPen(line);
                dc.DrawLine(a, b);
                // A distance and a direction of the same two points share the
                // line: the distance's label goes above the direction's.
                const int lift = kind == "distance" ? -16 : 0;
                // Device y grows downwards, so a negative lift moves up. For ends (100, 200) and
                // (200, 300) the middle is (150, 250); with the label offset, a distance is
                // written at (154, 236) and a direction at (154, 252).
                label(mark.label, wxPoint((a.x + b.x) / 2, (a.y + b.y) / 2 + lift));
            } else {
                label(mark.label, device(mark.a));
            }
            drawn = true;
        }
    }
    return drawn;
}

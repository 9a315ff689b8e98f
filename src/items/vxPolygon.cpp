// Polygons, n-gons and curve approximations: positions, the outline with
// its curved sides, the count label and its side, selection and detaching
// selected points.
#include "items/vxPolygon.h"

#include <cmath>
#include <cstdio>

#include <wx/intl.h>

#include "document/vxDoc.h"
#include "document/vxItemHandles.h"
#include "engine/facade/FigureEngine.h"
#include "engine/symobjects/SymGCurveApproximation.h"
#include "engine/symobjects/SymGCurvilinearPolygon.h"
#include "engine/symobjects/SymGNgon.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "items/vxPoint.h"
#include "items/vxLineSegment.h"
#include "symbolic/nodes/RValue.h"
#include "symbolic/nodes/SymScalarFunction.h"

namespace {

// Like the two helpers after it, tests the type id and then the C++ type, and answers null if
// either fails. Callers therefore need one null check for a missing, replaced or foreign engine
// object.
const gcurvilinear_polygon* AsPolygon(const SCGObject& object)
{
    return object.Get() != nullptr && object->GetTypeId() == GType::CurvilinearPolygon
               ? dynamic_cast<const gcurvilinear_polygon*>(object.Get())
               : nullptr;
}

const SymGNgon* AsNgon(const SCGObject& object)
{
    return object.Get() != nullptr && object->GetTypeId() == GTypeNgon::Ngon
               ? dynamic_cast<const SymGNgon*>(object.Get())
               : nullptr;
}

const SymGCurveApproximation* AsApproximation(const SCGObject& object)
{
    return object.Get() != nullptr && object->GetTypeId() == GTypeApprox::Approximation
               ? dynamic_cast<const SymGCurveApproximation*>(object.Get())
               : nullptr;
}

// The exact curve portion a piece follows, with its parameter range; null
// for straight pieces and chords.
const SymGCurveApproximation* CurvedPortion(const gobject& piece, SCReal& t0, SCReal& t1)
{
    // The type id is what makes the static_cast below valid.
    if (piece.GetTypeId() != SymGCurveApproximationPolygonSegment::TypeId)
        return nullptr;
    const SymGCurveApproximation* a =
        static_cast<const SymGCurveApproximationPolygonSegment&>(piece).GetApproximation();
    if (a == nullptr || !a->boundary_piece)
        return nullptr;
    t0 = a->GetStart().GetValue();
    // A portion without a defined end spans one step: start 1 and step 0.5 end at 1.5. On a circle
    // the end may then be raised by a full turn, so 5.5 to 0.5 becomes 5.5 to about 6.78 and the
    // range covers the short way through 0 instead of running backwards.
    t1 = a->IsEndDefined() ? a->GetEnd().GetValue() : (a->GetStart().GetValue() + a->GetStep().GetValue());
    // Round a circle the portion runs on through the start of the parameter.
    if (a->source.Get() != nullptr && a->source->GetTypeId() == GType::Circle && SCRealLess(t1, t0))
        t1 = t1 + SCReal(SCReal::TwoPi);
    // With a non-finite end there is nothing to sample, and the null answer makes BuildOutline
    // treat the piece as straight.
    if (!IsFiniteNumber(t0) || !IsFiniteNumber(t1))
        return nullptr;
    return a;
}

} // namespace

// ---- polygons ----

wxString vxPolygon::GetTypeName() const { return wxGetTranslation("polygon"); }

bool vxPolygon::GetPosition(s_point& out) const
{
    const gcurvilinear_polygon* polygon = AsPolygon(polygon_);
    if (polygon == nullptr)
        return false;
    // The position is the mean of the corners, not the centroid of the area, and curved sides do
    // not affect it. Corners (0, 0), (4, 0), (4, 2) and (0, 2) give (2, 1).
    s_vector sum(0.0, 0.0);
    int count = 0;
    polygon->VisitCorners([&](gobject* corner) {
        sum = sum + GetVertexPosition(SCGObject(corner));
        ++count;
    });
    // Guards the division below; out is left unchanged.
    if (count == 0)
        return false;
    out = s_point(SCReal(1.0 / count) * sum);
    return true;
}

bool vxPolygon::GetCornersForValue(std::vector<s_point>& out, const SymScalar& variable, SCReal value) const
{
    // All or nothing: out holds one corner for each active piece, in piece order, or is empty with
    // the answer false. The closing corner is not repeated.
    out.clear();
    const gcurvilinear_polygon* polygon = AsPolygon(polygon_);
    if (polygon == nullptr)
        return false;
    for (const SCGObject& p : polygon->pieces.Items()) {
        if (!p->IsActive())
            continue;
        const auto& piece = static_cast<const gpolygon_segment&>(*p);
        SCReal t0, t1;
        const auto* corner = dynamic_cast<const SymGPoint*>(piece.start.Get());
        s_vector at;
        // A curved piece cannot be given by its corners alone, so one such piece fails the whole
        // polygon. The null test must stay ahead of EvaluateAt.
        if (CurvedPortion(piece, t0, t1) != nullptr || corner == nullptr || !corner->EvaluateAt(variable, value, at)) {
            out.clear();
            return false;
        }
        out.emplace_back(at.x, at.y);
    }
    return !out.empty();
}

void vxPolygon::BuildOutline(std::vector<s_point>& out, vxLineCacheCollector& collector) const
{
    out.clear();
    const gcurvilinear_polygon* polygon = AsPolygon(polygon_);
    if (polygon == nullptr)
        return;
    for (const SCGObject& p : polygon->pieces.Items()) {
        if (!p->IsActive())
            continue;
        const auto& piece = static_cast<const gpolygon_segment&>(*p);
        const s_point a = GetVertexPosition(piece.start), b = GetVertexPosition(piece.end);
        SCReal t0, t1;
        const SymGCurveApproximation* portion = CurvedPortion(piece, t0, t1);
        if (portion == nullptr) {
            // A straight piece adds its first vertex only; its second is the first vertex of the
            // next piece.
            out.push_back(a);
            continue;
        }
        // The curve point is built once as an expression in a fresh parameter T and then evaluated
        // at numbers, both for the ends here and for the sampling below.
        const SymScalar T = NewCurveParameter();
        const SymPoint c = portion->SymCurvePointAt(T);
        auto at = [&](SCReal t) { return s_point(c.GetX().EvaluateAt(T, t), c.GetY().EvaluateAt(T, t)); };
        s_point p0 = at(t0), p1 = at(t1);
        // The outline runs from the piece's first vertex to its second.
        if (SCRealLess(PointDistance(p0, b), PointDistance(p0, a))) {
            // The portion's parameter may run against the piece. With a = (0, 1), b = (1, 0) and a
            // unit circle portion from 0 to a quarter turn, p0 is (1, 0), nearer to b, so
            // parameters and points are exchanged together.
            std::swap(t0, t1);
            std::swap(p0, p1);
        }
        bool reversed = false;
        // The graph is given an ascending range, so the parameters are put back in order and the
        // flag remembers to walk the samples backwards. p0 and p1 are not exchanged here: they
        // must remain the first and last points of the piece.
        if (SCRealLess(t1, t0)) {
            std::swap(t0, t1);
            reversed = true;
        }
        // The collector is scratch space shared by the pieces; without clearing, the samples of an
        // earlier side would be added again.
        collector.pieces.clear();
        ParametricGraph(SymScalarFunction::Construct(c.GetX(), T), SymScalarFunction::Construct(c.GetY(), T), {t0, t1})
            .Draw(collector);
        std::vector<s_point> sampled;
        for (std::size_t i = 0; i < collector.pieces.size(); ++i) {
            const vxLineCachePiece& s = collector.pieces[i];
            // Adjoining line pieces share a point, which is added once; after a gap both points
            // are kept. The index test comes first because back() must not be called on an empty
            // vector.
            if (i == 0 || SCRealGreater(PointDistance(s.from, sampled.back()), SCReal(0.0)))
                sampled.push_back(s.from);
            sampled.push_back(s.to);
        }
        // The evaluated ends enclose the samples, so the side reaches both of its ends even if the
        // sampling yields nothing. A sample equal to an end appears twice.
        out.push_back(p0);
        if (reversed)
            out.insert(out.end(), sampled.rbegin(), sampled.rend());
        else
            out.insert(out.end(), sampled.begin(), sampled.end());
        out.push_back(p1);
    }
}

// ---- polyline collections ----

namespace {

// The zero-based index of the side that carries the label, about halfway round: a count of 7 gives
// 3, the fourth side. A null, non-finite or smaller count than 2 gives 1. The index is not checked
// against the sides that exist, so each use must do that.
int LabelSideFor(const SymScalar& count)
{
    const double v = count.IsNull() ? 0.0 : count.GetValue().value;
    if (!std::isfinite(v) || v < 2.0)
        return 1;
    // The limit comes before the cast, since converting a double beyond the range of int is
    // undefined.
    return v > 1e9 ? 500000000 : static_cast<int>(v) / 2;
}

void SetPermanent(const vxItemWeak& weak, bool permanent)
{
    // Items that no longer exist are skipped. The style is copied, changed and written back, so
    // its other settings survive.
    if (const vxItemShared item = weak.lock()) {
        vxDisplayProperties style = item->GetDisplayProperties();
        style.SetPermanent(permanent);
        item->SetDisplayProperties(style);
    }
}

} // namespace

vxPolyLineCollection::vxPolyLineCollection(const SCGObject& object, const SCGObject& countObject,
                                           const SymScalar& count)
    : labelSide_(LabelSideFor(count)), object_(object), count_(count), countObject_(countObject)
{
}

vxPolyLineCollection::~vxPolyLineCollection()
{
    // The collection holds its vertices and sides weakly and they may outlive it, so the permanent
    // mark is taken off them here.
    for (const vxItemWeak& v : vertices_)
        SetPermanent(v, false);
    for (const vxItemWeak& s : sides_)
        SetPermanent(s, false);
}

void vxPolyLineCollection::MoveFromTo(const s_point& from, const s_point& to, int mode)
{
    // Moves nothing but the label, in mode 1 and with the count selected. The flag on the count
    // object is not cleared here, unlike selected_.
    if (mode != 1 || !IsCountSelected())
        return;
    selected_ = false;
    MoveBy(to - from, mode);
}

void vxPolyLineCollection::OnAttachmentEvent(int mode)
{
    if (mode == 1 && IsCountSelected())
        vxAttachedItem::OnAttachmentEvent(mode);
}

bool vxPolyLineCollection::IsSelected() const
{
    // Any one of three marks counts as selected: the count's flag, the item's own and the engine
    // object's. SetSelected writes all three, because a single one left set would keep the
    // collection selected.
    return IsCountSelected() || selected_ || GObjectRefGetFlag400(object_);
}

bool vxPolyLineCollection::SetSelected(bool flag)
{
    // Vertices and sides are permanent while the collection is unselected and lose the mark while
    // it is selected.
    for (const vxItemWeak& v : vertices_)
        SetPermanent(v, !flag);
    for (const vxItemWeak& s : sides_)
        SetPermanent(s, !flag);
    GObjectRefSetFlag400(object_, flag);
    GObjectRefSetFlag400(countObject_, flag);
    selected_ = flag;
    return true;
}

bool vxPolyLineCollection::AttachEngineObject(const SCGObject& object)
{
    // The kind is not checked here. The derived classes check it at each use and fall back to the
    // count given at construction.
    object_ = object;
    return true;
}

vxResult vxPolyLineCollection::GetCountResult() const
{
    return vxResult::ConstructValue(vxValue::ConstructExpression(SymExpression(GetCount()), 0), vxResultComplete);
}

std::u16string vxPolyLineCollection::GetLabelText() const
{
    const SymScalar count = GetCount();
    if (count.IsNull())
        return std::u16string();
    // A count that is not an integer node, such as a symbolic n, is shown as its expression; an
    // integer is printed as plain digits.
    if (count.GetTypeId() != NodeType::Integer)
        return count.ToLinearText(15);
    char digits[32];
    std::snprintf(digits, sizeof digits, "%d", static_cast<int>(count.GetValue().value));
    // The digits are ASCII, so widening them one by one gives valid UTF-16.
    return std::u16string(digits, digits + std::char_traits<char>::length(digits));
}

void vxPolyLineCollection::GetLabelSide(s_point& first, s_point& second) const
{
    if (labelSide_ < 0 || labelSide_ >= static_cast<int>(sides_.size()))
        return;
    // The points are written together or not at all: with an index out of range, a side that is
    // gone or an end without a position, the caller's values stay.
    const vxLockedItem<vxLineSegment> side(sides_[labelSide_]);
    if (!side)
        return;
    s_point a, b;
    if (side->GetPoint1Position(a) && side->GetPoint2Position(b)) {
        first = a;
        second = b;
    }
}

void vxPolyLineCollection::SetCountSelected(bool flag) { GObjectRefSetFlag400(countObject_, flag); }

bool vxPolyLineCollection::IsCountSelected() const { return GObjectRefGetFlag400(countObject_); }

void vxPolyLineCollection::DeleteSelectedParts(vxDoc& doc) { doc.DeleteSelection(); }

bool vxPolyLineCollection::CreateLabelBehavior(const vxItemWeak&)
{
    // An existing behavior is kept along with its settings, such as a label gap; false tells that
    // nothing was created.
    if (GetBehavior())
        return false;
    SetBehavior(std::make_shared<AttachmentBehavior>());
    return true;
}

bool vxPolyLineCollection::HasSameVertices(const vxItemWeakList& items) const
{
    // The order of the items does not matter. Items are compared by identity, and one that no
    // longer exists matches nothing, not even a vertex that is gone too.
    if (items.size() != vertices_.size())
        return false;
    for (const vxItemWeak& weak : items) {
        const vxItemShared item = weak.lock();
        bool found = false;
        for (const vxItemWeak& v : vertices_)
            found = found || (item && v.lock() == item);
        if (!found)
            return false;
    }
    return true;
}

void vxPolyLineCollection::SetLabelSideShown(bool shown)
{
    const SymScalar count = GetCount();
    // With an integer count nothing is done; for a symbolic count the side that carries the label
    // is shown and selected, or hidden and deselected, together.
    if (count.IsNull() || count.GetTypeId() == NodeType::Integer || labelSide_ < 0 ||
        labelSide_ >= static_cast<int>(sides_.size()))
        return;
    if (const vxItemShared side = sides_[labelSide_].lock()) {
        side->SetSelected(shown);
        vxDisplayProperties style = side->GetDisplayProperties();
        style.SetVisible(shown);
        side->SetDisplayProperties(style);
    }
}

void vxPolyLineCollection::SetLabelGap(SCReal gap)
{
    if (auto* behavior = dynamic_cast<vxTwoPointAttachment*>(GetBehavior().get()))
        behavior->extraGap = gap;
}

void vxPolyLineCollection::DetachSelectedPointsFrom(vxDoc& doc)
{
    FigureEngine* engine = doc.GetFigureEngine();
    if (engine == nullptr)
        return;
    // The selection is copied before the engine is called, because the removal disturbs the marks
    // it is read from. The points detached are held by shared pointers until the end, so they are
    // still there when the selection is restored.
    vxItemWeakList selection;
    doc.GetSelection(selection);
    std::vector<vxItemShared> detached;
    for (const vxItemWeak& weak : selection)
        if (const vxLockedItem<vxPoint> point(weak); point && object_.Get() != nullptr)
            if (engine->RemoveEdgesBetween(object_, point->GetEngineObject(), &doc))
                detached.push_back(point.shared);
    // The engine marks the edges it removes with the selection bit and
    // clears every mark first: the user's selection is put back.
    for (const vxItemWeak& weak : selection)
        if (const vxItemShared item = weak.lock())
            item->SetSelected(true);
    // Listeners hear of a change only if at least one point was detached.
    if (!detached.empty())
        doc.SelectionChanged();
}

std::shared_ptr<vxAttachedItemBehavior> vxPolyLineCollection::AttachmentBehavior::Clone() const
{
    return std::make_shared<AttachmentBehavior>(*this);
}

bool vxPolyLineCollection::AttachmentBehavior::GetParentPoint(vxAttachedItem& item, s_point& out, int index)
{
    const auto* collection = dynamic_cast<const vxPolyLineCollection*>(&item);
    if (collection == nullptr || index < 0 || index > 1)
        return false;
    // Both points start at the origin because GetLabelSide may leave them unwritten; a collection
    // without a usable side thus still answers true, with both points at the origin.
    s_point first(0.0, 0.0), second(0.0, 0.0);
    collection->GetLabelSide(first, second);
    out = index == 0 ? first : second;
    return true;
}

bool vxPolyLineCollection::AttachmentBehavior::GetBasePoints(vxAttachedItem& item, vxAttachmentFrame& out)
{
    if (!vxTwoPointAttachment::GetBasePoints(item, out))
        return false;
    // The label stands on the outer side of a side walked in the engine's
    // (clockwise) vertex order.
    out.v = s_vector(out.v.x.Negated(), out.v.y.Negated());
    return true;
}

// ---- n-gons ----

vxNgon::vxNgon(const SCGObject& ngon, const SCGObject& countObject, const SymScalar& count, const vxItemWeak& centre,
               const vxItemWeak& vertex)
    : vxPolyLineCollection(ngon, countObject, count), vertex_(vertex), centre_(centre)
{
}

wxString vxNgon::GetTypeName() const { return wxGetTranslation("N-gon"); }

void vxNgon::GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const
{
    vxPolyLineCollection::GetDisplayPropertyMasks(added, kept);
    added |= vxDisplayProperties::kFillGroup;
}

SymScalar vxNgon::GetCount() const
{
    const SymGNgon* ngon = AsNgon(object_);
    // The engine's current count wins over the one kept from construction, so the label follows a
    // changed n-gon.
    return ngon != nullptr ? ngon->GetSideCount() : count_;
}

// The label stands on the side between vertex 0 and the last vertex, points 0 and 4 in a pentagon,
// so the index chosen at construction is not used here. If either point is missing, the caller's
// values stay.
void vxNgon::GetLabelSide(s_point& first, s_point& second) const
{
    const SymGNgon* ngon = AsNgon(object_);
    if (ngon == nullptr)
        return;
    int lo = 0, hi = 0;
    ngon->GetIndexRange(lo, hi);
    const std::vector<gobject*> points = ngon->CollectVertexPoints();
    if (points.empty() || hi < 0 || hi >= static_cast<int>(points.size()) || points[0] == nullptr ||
        points[hi] == nullptr)
        return;
    first = GetVertexPosition(SCGObject(points[0]));
    second = GetVertexPosition(SCGObject(points[hi]));
}

std::vector<s_point> vxNgon::GetVertexPositions() const
{
    std::vector<s_point> out;
    const SymGNgon* ngon = AsNgon(object_);
    if (ngon == nullptr)
        return out;
    int lo = 0, hi = -1;
    ngon->GetIndexRange(lo, hi);
    const std::vector<gobject*> points = ngon->CollectVertexPoints();
    // A vertex without a point is filled in with the origin, so that entry i remains vertex i. If
    // the last index is still -1, the list is empty.
    for (int i = 0; i <= hi; ++i)
        out.push_back(i < static_cast<int>(points.size()) && points[i] != nullptr
                          ? GetVertexPosition(SCGObject(points[i]))
                          : s_point(0.0, 0.0));
    return out;
}

void vxNgon::DeleteSelectedParts(vxDoc& doc)
{
    // Detaching comes before the deletion, so that the selected points are cut loose from the
    // n-gon first.
    DetachSelectedPoints(doc);
    doc.DeleteSelection();
}

namespace {

// The handle is empty if the item is gone, is not a point item or holds no engine point, which
// lets callers test a single condition.
SCGObject PointObjectOf(const vxItemWeak& weak)
{
    const vxLockedItem<vxPoint> point(weak);
    if (!point)
        return SCGObject();
    const SCGObject object = point->GetEngineObject();
    return object.Get() != nullptr && object->GetTypeId() == GType::Point ? object : SCGObject();
}

} // namespace

SCGObject vxNgon::GetCentreObject() const { return PointObjectOf(centre_); }

SCGObject vxNgon::GetVertexObject() const { return PointObjectOf(vertex_); }

bool vxNgon::IsBuiltOn(const SCGObject& centre, const SCGObject& vertex) const
{
    const SCGObject c = GetCentreObject(), v = GetVertexObject();
    // Centre and vertex are compared by identity and in their roles: the same two points the other
    // way round do not match. A missing point never matches.
    return c.Get() != nullptr && v.Get() != nullptr && c.Get() == centre.Get() && v.Get() == vertex.Get();
}

// ---- curve approximations ----

vxCurveApproximation::vxCurveApproximation(const SCGObject& approximation, const SCGObject& countObject,
                                           const SymScalar& count, const vxItemWeak& curve, SCReal start,
                                           SCReal end, const vxItemWeak& first, const vxItemWeak& last)
    : vxPolyLineCollection(approximation, countObject, count), curve_(curve), start_(start), end_(end),
      first_(first), last_(last)
{
}

wxString vxCurveApproximation::GetTypeName() const { return wxGetTranslation("Curve Approximate"); }

SymScalar vxCurveApproximation::GetCount() const
{
    const SymGCurveApproximation* a = AsApproximation(object_);
    return a != nullptr ? a->GetCount() : count_;
}

bool vxCurveApproximation::IsClosed() const
{
    const SymGCurveApproximation* a = AsApproximation(object_);
    // Without an engine approximation the curve counts as open.
    return a != nullptr && a->closed;
}

void vxCurveApproximation::GetLabelSide(s_point& first, s_point& second) const
{
    const SymGCurveApproximation* a = AsApproximation(object_);
    if (a == nullptr)
        return;
    gobject* p = a->FindPoint(a->GetLastIndex());
    // A closed approximation with last index 5 takes the side from point 5 back to point 0. An
    // open one pairs its last point with the one at index -1. If either is not found, the caller's
    // values stay.
    gobject* q = a->FindPoint(a->closed ? 0 : -1);
    if (p == nullptr || q == nullptr)
        return;
    first = GetVertexPosition(SCGObject(p));
    second = GetVertexPosition(SCGObject(q));
}

// The elements of arcs (pass 5), n-gons and curve approximations (pass 6),
// incidences and tangencies (pass 9) and of
// polygons with their boundary segments (pass 7): written from the item's engine objects
// and read back through the document's own adding operations, which answer
// an equivalent item the document already has.
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "document/vxDoc.h"
#include "operations/vxExpressionUtilities.h"
#include "document/vxDocUndo.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/CurveApproximation.h"
#include "engine/graph/CurvilinearPolygon.h"
#include "engine/graph/NgonVertices.h"
#include "engine/symobjects/SymGCurveApproximation.h"
#include "engine/symobjects/SymGCurvilinearPolygon.h"
#include "engine/symobjects/SymGNgon.h"
#include "fileformat/vxDocXmlOutputVisitor.h"
#include "fileformat/vxDocXmlParser.h"
#include "fileformat/vxFigureElementKinds.h"
#include "fileformat/wxXmlOutputStream.h"
#include "items/vxArc.h"
#include "items/vxIncidence.h"
#include "items/vxPolygon.h"

// ---- writing ----

namespace {

// R4: in a copy of the selection a relation goes along only when the items
// of both its objects are selected.
void IncludeRelation(vxDocXmlOutputVisitor& v, vxItem& item, const vxItemWeak& self, const SCGObject& first,
                     const SCGObject& second)
{
    // With nothing selected a copy takes everything, relations too.
    if (!v.IncludeIfSelected(item, self) || !v.IsSelectionOnly() || v.GetDocument() == nullptr ||
        v.GetDocument()->GetSelectionCount() == 0)
        return;
    auto selected = [&](const SCGObject& object) {
        const vxItemShared of = v.ItemOf(object).lock();
        return of && of->IsSelected();
    };
    v.SetIncluded(self, selected(first) && selected(second), false);
}

void WriteRelationStart(vxDocXmlOutputVisitor& v, const char16_t* element, const vxItemWeak& self)
{
    wxXmlOutputStream& w = v.GetWriter();
    w.StartElement(element);
    w.WriteAttribute(u"id", v.ItemId(self));
    w.WriteAttribute(u"draw_index", v.DrawIndex(self));
    w.WriteAttribute(u"index", v.EngineIndex(self));
}

// One boundary piece: its ends, its carrier and the type text.
struct PieceRecord {
    SCGObject start, end, carrier;
    const char16_t* type = u"segment";
};

PieceRecord DescribePiece(vxDocXmlOutputVisitor& v, const SCGObject& piece)
{
    PieceRecord record;
    const auto* segment = dynamic_cast<const gpolygon_segment*>(piece.Get());
    if (segment == nullptr)
        return record;
    record.start = segment->start;
    record.end = segment->end;
    if (const auto* curved = dynamic_cast<const SymGCurveApproximationPolygonSegment*>(piece.Get())) {
        if (SymGCurveApproximation* carrier = curved->GetApproximation()) {
            record.carrier = SCGObject(carrier);
            record.type = carrier->boundary_piece ? u"arc" : u"curve";
        }
    } else if (const auto* side = dynamic_cast<const SymGNgonPolygonSegment*>(piece.Get())) {
        if (SymGNgon* ngon = side->GetNgon(); ngon != nullptr && !v.ItemOf(SCGObject(ngon)).expired()) {
            record.carrier = SCGObject(ngon);
            record.type = u"ngon";
        }
    }
    return record;
}

} // namespace

void vxDocXmlOutputVisitor::Visit(vxIncidence& item, const vxItemWeak& self)
{
    if (pass_ == 0)
        return IncludeRelation(*this, item, self, item.GetPointVertex(), item.GetObjectVertex());
    if (!ShouldWrite(9, self) || document_ == nullptr)
        return;
    WriteRelationStart(*this, u"incidence", self);
    writer_.WriteAttribute(u"point", ItemId(ItemOf(item.GetPointVertex())));
    writer_.WriteAttribute(u"curve", ItemId(ItemOf(item.GetObjectVertex())));
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer_.EndElement();
}

void vxDocXmlOutputVisitor::Visit(vxTangency& item, const vxItemWeak& self)
{
    if (pass_ == 0)
        return IncludeRelation(*this, item, self, item.GetFirstObject(), item.GetSecondObject());
    if (!ShouldWrite(9, self) || document_ == nullptr)
        return;
    WriteRelationStart(*this, u"tangency", self);
    writer_.WriteAttribute(u"object1", ItemId(ItemOf(item.GetFirstObject())));
    writer_.WriteAttribute(u"object2", ItemId(ItemOf(item.GetSecondObject())));
    writer_.WriteAttribute(u"point", ItemId(item.GetTangentPointItem()));
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer_.EndElement();
}

void vxDocXmlOutputVisitor::Visit(vxPolygon& item, const vxItemWeak& self)
{
    const auto* polygon = dynamic_cast<const gcurvilinear_polygon*>(item.GetEngineObject().Get());
    if (pass_ == 0) {
        // R7: the vertices of the pieces come along with a selected polygon.
        if (!IncludeIfSelected(item, self) || !selectionOnly_ || polygon == nullptr || document_ == nullptr)
            return;
        for (const SCGObject& piece : polygon->pieces.Items())
            if (const auto* segment = dynamic_cast<const gpolygon_segment*>(piece.Get()))
                for (const SCGObject& point : {segment->start, segment->end}) {
                    const vxItemWeak pointItem = ItemOf(point);
                    SetIncluded(pointItem, true, false);
                    SetIncluded(LabelOf(pointItem), true, false);
                }
        return;
    }
    if (!ShouldWrite(7, self) || document_ == nullptr)
        return;
    writer_.StartElement(u"polygon");
    writer_.WriteAttribute(u"id", ItemId(self));
    // The engine place too, so that a whole read puts the polygon back where
    // it was (readers without it give the polygon a new place).
    writer_.WriteAttribute(u"index", EngineIndex(self));
    writer_.WriteAttribute(u"draw_index", DrawIndex(self));
    // Only a polygon that has a name (the image of a named one) writes it,
    // so that a read gives it back; others read as before, unnamed.
    if (const SCGObject object = item.GetEngineObject(); object.Get() != nullptr && !object->GetName().empty())
        writer_.WriteAttribute(u"name", object->GetName());
    if (polygon != nullptr)
        for (const SCGObject& piece : polygon->pieces.Items()) {
            const PieceRecord record = DescribePiece(*this, piece);
            writer_.StartElement(u"polygon_segment");
            writer_.WriteAttribute(u"pt1", ItemId(ItemOf(record.start)));
            writer_.WriteAttribute(u"pt2", ItemId(ItemOf(record.end)));
            writer_.WriteAttribute(u"segment_object", ItemId(ItemOf(record.carrier)));
            writer_.WriteAttribute(u"type", record.type);
            writer_.EndElement();
        }
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer_.EndElement();
}

void vxDocXmlOutputVisitor::Visit(vxArc& item, const vxItemWeak& self)
{
    if (!WritesNow(item, self, 5))
        return;
    writer_.StartElement(u"arc");
    writer_.WriteAttribute(u"id", ItemId(self));
    writer_.WriteAttribute(u"index", EngineIndex(self));
    writer_.WriteAttribute(u"curve", ItemId(item.GetCurve()));
    writer_.WriteAttribute(u"pt1", ItemId(item.GetPoint1()));
    writer_.WriteAttribute(u"pt2", ItemId(item.GetPoint2()));
    writer_.WriteAttribute(u"draw_index", DrawIndex(self));
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer_.EndElement();
}

void vxDocXmlOutputVisitor::Visit(vxCurveApproximation& item, const vxItemWeak& self)
{
    if (pass_ == 0)
        return IncludeWithParents(item, self);
    if (!ShouldWrite(6, self) || document_ == nullptr)
        return;
    const auto* approximation = dynamic_cast<const SymGCurveApproximation*>(item.GetEngineObject().Get());
    writer_.StartElement(u"curve_approximation");
    writer_.WriteAttribute(u"id", ItemId(self));
    writer_.WriteAttribute(u"index", EngineIndex(self));
    writer_.WriteAttribute(u"curve", ItemId(item.GetCurve()));
    if (approximation != nullptr) {
        writer_.WriteAttribute(u"closed", static_cast<std::int32_t>(approximation->closed ? 1 : 0));
        writer_.WriteAttribute(u"max_index", static_cast<std::int32_t>(approximation->GetHighestCreatedIndex()));
        writer_.WriteAttribute(u"max_vertex", static_cast<std::int32_t>(approximation->GetLastIndex()));
        writer_.WriteAttribute(u"indeterminate_seg",
                               static_cast<std::int32_t>(approximation->IsClosingSegmentRemoved() ? 1 : 0));
        // A chain that is an exact portion of its curve (as an arc is) is
        // told apart from the sampled ones.
        if (approximation->boundary_piece)
            writer_.WriteAttribute(u"exact_portion", std::int32_t{1});
    }
    const s_point p = WriteAttachModeAndPosition(item);
    writer_.WriteAttribute(u"x", p.x.value);
    writer_.WriteAttribute(u"y", p.y.value);
    writer_.WriteAttribute(u"draw_index", DrawIndex(self));
    if (approximation != nullptr) {
        WriteSymScalar(writer_, u"n", SymExpression(approximation->GetCount()), true);
        // Vertices 0 to the last, then an open one's end vertex (index -1).
        const int last = approximation->GetLastIndex();
        for (int i = 0; i <= last + (approximation->closed ? 0 : 1); ++i) {
            gobject* vertex = approximation->FindPoint(i <= last ? i : -1);
            writer_.StartElement(u"curve_approximation_item");
            writer_.WriteAttribute(u"id", ItemId(vertex != nullptr ? ItemOf(SCGObject(vertex)) : vxItemWeak()));
            writer_.WriteAttribute(u"type", u"point");
            writer_.EndElement();
        }
    }
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer_.EndElement();
}

void vxDocXmlOutputVisitor::Visit(vxNgon& item, const vxItemWeak& self)
{
    if (pass_ == 0)
        return IncludeWithParents(item, self);
    if (!ShouldWrite(6, self) || document_ == nullptr)
        return;
    const auto* ngon = dynamic_cast<const SymGNgon*>(item.GetEngineObject().Get());
    int first = 0, last = 0;
    if (ngon != nullptr)
        ngon->GetIndexRange(first, last);
    writer_.StartElement(u"ngon");
    writer_.WriteAttribute(u"id", ItemId(self));
    writer_.WriteAttribute(u"index", EngineIndex(self));
    const SCGObject centre = ngon != nullptr ? SCGObject(ngon->centre.Get()) : item.GetCentreObject();
    const SCGObject corner = ngon != nullptr ? SCGObject(ngon->corner.Get()) : item.GetVertexObject();
    writer_.WriteAttribute(u"center_pt", ItemId(ItemOf(centre)));
    writer_.WriteAttribute(u"radius_pt", ItemId(ItemOf(corner)));
    writer_.WriteAttribute(u"symbol_index", std::uint32_t{0});
    if (ngon != nullptr) {
        writer_.WriteAttribute(u"max_index", static_cast<std::int32_t>(ngon->GetHighestCreatedIndex()));
        writer_.WriteAttribute(u"max_vertex", static_cast<std::int32_t>(last));
        writer_.WriteAttribute(u"last_seg_exists", static_cast<std::int32_t>(ngon->HasClosingSide() ? 1 : 0));
    }
    const s_point p = WriteAttachModeAndPosition(item);
    writer_.WriteAttribute(u"x", p.x.value);
    writer_.WriteAttribute(u"y", p.y.value);
    writer_.WriteAttribute(u"draw_index", DrawIndex(self));
    WriteSymScalar(writer_, u"sides", SymExpression(item.GetCount()), true);
    for (int i = 0; ngon != nullptr && i <= last; ++i) {
        gobject* vertex = ngon->FindVertexPointEdge(i);
        writer_.StartElement(u"ngon_item");
        writer_.WriteAttribute(u"id", ItemId(vertex != nullptr ? ItemOf(SCGObject(vertex)) : vxItemWeak()));
        writer_.WriteAttribute(u"type", u"point");
        writer_.EndElement();
    }
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer_.EndElement();
}

// ---- reading ----

namespace {

using Handler = vxDocXmlParser::vxDocXmlHandler;

vxDoc* DocumentOf(vxDocXmlParser* parser) { return parser == nullptr ? nullptr : parser->GetDocument(); }

// The immediate relations: made at the start tag through the document's
// operation and made current for their property children.
class RelationHandler : public Handler {
public:
    using Handler::Handler;
    void StartElement(const std::u16string& name, XmlAttributeMap& a) override
    {
        vxDoc* doc = DocumentOf(parser_);
        if (doc == nullptr)
            return;
        parser_->RegisterItem(name, vxItemWeak(), -1);
        const vxItemWeak item = Make(*doc, a);
        parser_->RegisterItem(a.Get(u"id"), item, ParseIndex(a.Get(u"index")));
        parser_->SetDrawIndex(ParseIndex(a.Get(u"draw_index")));
    }

protected:
    virtual vxItemWeak Make(vxDoc& doc, XmlAttributeMap& a) = 0;
    vxItemWeak Find(XmlAttributeMap& a, const char16_t* key) const { return parser_->FindItemById(a.Get(key)); }
};

class DXH_Incidence : public RelationHandler {
public:
    using RelationHandler::RelationHandler;
    vxItemWeak Make(vxDoc& doc, XmlAttributeMap& a) override
    {
        const vxItemWeak point = parser_->FindPointById(a.Get(u"point"));
        const vxItemWeak curve = parser_->FindCurveById(a.Get(u"curve"));
        if (point.expired() || curve.expired())
            return vxItemWeak();
        if (const vxItemWeak made = doc.AddIncidence(point, curve); !made.expired())
            return made;
        return AdoptTie(doc, GetWeakItemEngineObject(point), GetWeakItemEngineObject(curve));
    }

private:
    // An arc read before the incidences of its end points has tied them to
    // its curve already, with no item: the incidence takes that tie.
    static vxItemWeak AdoptTie(vxDoc& doc, const SCGObject& point, const SCGObject& curve)
    {
        SCGObject tie;
        doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
            const auto* e = dynamic_cast<const edge*>(o.Get());
            if (e != nullptr && o->IsActive() && e->end1 == point.Get() && e->end2 == curve.Get() &&
                (o->GetTypeId() == GType::Incidence || o->GetKindCode() == GKind::OnCurve))
                tie = o;
        });
        if (tie.Get() == nullptr || doc.GetItemSet() == nullptr)
            return vxItemWeak();
        for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
            if (item->GetEngineObject().Get() == tie.Get())
                return vxItemWeak();
        vxDocUndo undo(&doc, "Add Incidence");
        const vxItemShared item = doc.AddItem(std::make_shared<vxIncidence>(tie, doc.GetItemLookup()));
        undo.Commit();
        return item;
    }
};

class DXH_Tangency : public RelationHandler {
public:
    using RelationHandler::RelationHandler;
    vxItemWeak Make(vxDoc& doc, XmlAttributeMap& a) override
    {
        const vxItemWeak first = Find(a, u"object1"), second = Find(a, u"object2");
        if (first.expired() || second.expired())
            return vxItemWeak();
        // A point of tangency that is 0, unknown or gone: none.
        return doc.AddTangency(first, second, parser_->FindPointById(a.Get(u"point")));
    }
};

// The objects the engine holds now, to tell the ones a reading step makes.
std::unordered_set<const gobject*> EngineObjects(vxDoc& doc)
{
    std::unordered_set<const gobject*> objects;
    doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) { objects.insert(o.Get()); });
    return objects;
}

// The ties of the point to the curve made since older was taken.
std::vector<SCGObject> NewTies(const SCGObject& point, const gobject* curve,
                               const std::unordered_set<const gobject*>& older)
{
    std::vector<SCGObject> ties;
    if (const std::vector<SCGObject>* edges = point.Get() != nullptr ? point->IncidentEdges() : nullptr)
        for (const SCGObject& t : *edges)
            if (const auto* tie = dynamic_cast<const edge*>(t.Get());
                tie != nullptr && t->IsActive() && tie->end1 == point.Get() && tie->end2 == curve &&
                (t->GetTypeId() == GType::Incidence || t->GetKindCode() == GKind::OnCurve) &&
                older.count(t.Get()) == 0)
                ties.push_back(t);
    return ties;
}

// The ties to their curves that the arcs read so far made for their ends,
// with the place each arc had in the engine: a chain made before such an arc
// had made the tie itself. Shared by the arc and chain handlers of a read.
using ArcTies = std::unordered_map<const gobject*, std::int32_t>;

// An arc of a circle or conic between two points on it; a missing end
// point is made on the curve at parameter 0 (for a circle its point on the
// positive x side of its centre). The engine ties both ends to the curve.
class DXH_Arc : public RelationHandler {
public:
    DXH_Arc(vxDocXmlParser* parser, std::shared_ptr<ArcTies> made) : RelationHandler(parser), made_(std::move(made)) {}
    vxItemWeak Make(vxDoc& doc, XmlAttributeMap& a) override
    {
        const vxItemShared curve = Find(a, u"curve").lock();
        const SCGObject circle = curve ? curve->GetEngineObject() : SCGObject();
        if (circle.Get() == nullptr ||
            (circle->GetTypeId() != GType::Circle && circle->GetTypeId() != GType::CentralConic))
            return vxItemWeak();
        FigureEngine& engine = *doc.GetFigureEngine();
        vxDocUndo undo(&doc, "Add Arc");
        vxDocResolveConstraints hold(&doc);
        vxItemWeak ends[2] = {parser_->FindPointById(a.Get(u"pt1")), parser_->FindPointById(a.Get(u"pt2"))};
        for (vxItemWeak& end : ends)
            if (const vxItemShared point = end.lock(); !point || point->GetEngineObject().Get() == nullptr) {
                s_point at;
                if (circle->GetTypeId() == GType::Circle) {
                    const s_circle shape = circle->as_circle();
                    at = s_point(shape.center.x.value + std::fabs(shape.radius.value), shape.center.y.value);
                } else if (!CurvePointAt(circle.Get(), SCReal(0.0), &at)) {
                    return vxItemWeak();
                }
                end = doc.AddPointItem(engine.AddPoint(at.x.value, at.y.value));
            }
        bool ok = false;
        const std::unordered_set<const gobject*> older = EngineObjects(doc);
        const SCGObject arc = engine.AddArc(circle, ok);
        if (!ok || arc.Get() == nullptr)
            return vxItemWeak();
        engine.AddCurveApproximationPoint(GetWeakItemEngineObject(ends[0]), arc, 0);
        engine.AddCurveApproximationPoint(GetWeakItemEngineObject(ends[1]), arc, -1);
        // The document ties the ends to the curve by their incidences before
        // it makes the arc. Once those are read (a later pass), a tie made
        // here that one of them takes goes there too, so that the arc's own
        // edges follow it in the engine as they did.
        std::vector<SCGObject> ties;
        for (const vxItemWeak& end : ends)
            for (const SCGObject& tie : NewTies(GetWeakItemEngineObject(end), circle.Get(), older)) {
                ties.push_back(tie);
                (*made_)[tie.Get()] = ParseIndex(a.Get(u"index"));
            }
        if (parser_ != nullptr && !ties.empty())
            parser_->AddFinishStep([d = &doc, arc, ties](vxDocXmlParser&) {
                for (const SCGObject& tie : ties)
                    if (tie->IsActive() && !d->FindItemForObject(tie, false).expired())
                        vxMoveObjectNextTo(*d, tie, arc, false);
            });
        const vxItemShared item = doc.AddItem(std::make_shared<vxArc>(arc, curve, ends[0], ends[1]));
        doc.Modify(true);
        undo.Commit();
        return item;
    }

private:
    std::shared_ptr<ArcTies> made_;
};

// The engine keeps the edges of an n-gon or chain where it made them: those
// of its first and last points (a chain's start first, each with the tie to
// the curve it made for it) and then its count just after the object and
// its first edge (to the centre, or to the curve it follows), each point
// between with its own edges just after it. Tied again by the reader they
// go back there, so that a whole read gives the engine the order it had.
// older holds the objects there before the reader made the collection.
void PlaceCollectionEdges(vxDoc& doc, const SCGObject& collection, const std::unordered_set<const gobject*>& older)
{
    const std::vector<SCGObject>* edges = collection->IncidentEdges();
    if (edges == nullptr)
        return;
    const auto* chain = dynamic_cast<const gcurve_approximation*>(collection.Get());
    const gobject* curve = chain != nullptr ? chain->source.Get() : nullptr;
    // The incident edges are kept by kind, not in the order they were made.
    std::vector<SCGObject> around = *edges;
    if (chain != nullptr)
        std::stable_partition(around.begin(), around.end(), [](const SCGObject& e) {
            const auto* sample = dynamic_cast<const gcurve_approximation_point*>(e.Get());
            return sample == nullptr || sample->index != -1;
        });
    SCGObject count, lastEnd, start = collection;
    for (const SCGObject& e : around)
        if (e->GetTypeId() == GType::Dependency || e->GetTypeId() == GTypeNgon::Centre)
            start = e;
    for (const SCGObject& e : around) {
        if (e->GetTypeId() == GType::Count)
            count = e;
        int index = 0;
        if (const auto* sample = dynamic_cast<const gcurve_approximation_point*>(e.Get()))
            index = sample->index;
        else if (const auto* vertex = dynamic_cast<const gngon_point*>(e.Get()))
            index = vertex->index;
        else
            continue;
        const SCGObject point(AsEdge(e.Get())->end1);
        const bool end = index == 0 || index == -1;
        std::vector<SCGObject> own{e};
        // The first and last points were there before the collection: their
        // ties to the curve may be older than it, and only one the chain
        // made follows its edge.
        if (const std::vector<SCGObject>* ties = curve == nullptr ? nullptr : point->IncidentEdges())
            for (const SCGObject& t : *ties)
                if (const auto* tie = dynamic_cast<const edge*>(t.Get());
                    tie != nullptr && t.Get() != e.Get() && (tie->end1 == curve || tie->end2 == curve) &&
                    doc.FindItemForObject(t, false).expired() && (!end || older.count(t.Get()) == 0))
                    own.push_back(t);
        SCGObject anchor = end ? (lastEnd.Get() != nullptr ? lastEnd : start) : point;
        for (const SCGObject& o : own) {
            vxMoveObjectNextTo(doc, o, anchor, true);
            anchor = o;
        }
        if (end)
            lastEnd = anchor;
    }
    if (count.Get() != nullptr && lastEnd.Get() != nullptr)
        vxMoveObjectNextTo(doc, count, lastEnd, true);
}

class DXH_CurveApproximation : public Handler {
public:
    DXH_CurveApproximation(vxDocXmlParser* parser, std::shared_ptr<ArcTies> arcTies)
        : Handler(parser), arcTies_(std::move(arcTies))
    {
    }
    void StartElement(const std::u16string& name, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        id_ = a.Get(u"id");
        index_ = ParseIndex(a.Get(u"index"));
        curve_ = a.Get(u"curve");
        position_ = ParsePoint(a.Get(u"x"), a.Get(u"y"));
        state_ = FigureEngine::CurveApproximationState();
        state_.closed = ParseBool(a.Get(u"closed"));
        state_.highestCreated = ParseIndex(a.Get(u"max_index"));
        state_.last = ParseIndex(a.Get(u"max_vertex"));
        state_.closingRemoved = ParseBool(a.Get(u"indeterminate_seg"));
        state_.exactPortion = a.Get(u"exact_portion") == u"1";
        drawIndex_ = ParseIndex(a.Get(u"draw_index"));
        parser_->RegisterItem(name, vxItemWeak(), -1);
        parser_->ClearExpressions();
        parser_->ClearChildValues();
    }
    void EndElement(const std::u16string&, std::u16string) override
    {
        vxDoc* doc = DocumentOf(parser_);
        if (doc == nullptr)
            return;
        const SymExpression count = parser_->GetExpression(u"n");
        const vxItemShared curve = parser_->FindItemById(curve_).lock();
        if (count.GetKind() != SymExpressionKind::Scalar || !curve)
            return;
        vxItemWeakList vertices;
        for (std::size_t i = 0; i < parser_->CountChildValues(u"point"); ++i)
            vertices.push_back(parser_->FindPointById(parser_->GetChildValue(u"point", i)));
        // A tie an arc read earlier made is older than the chain only when
        // that arc came before the chain in the engine.
        std::unordered_set<const gobject*> before = EngineObjects(*doc);
        for (const auto& [tie, place] : *arcTies_)
            if (index_ >= 0 && place > index_)
                before.erase(tie);
        auto older = std::make_shared<const std::unordered_set<const gobject*>>(std::move(before));
        const vxItemWeak item =
            doc->AddCurveApproximationItem(curve->GetEngineObject(), count.AsSymScalar(), vertices, state_);
        if (item.expired())
            return;
        // Once the incidences are read (a later pass): a tie to the curve
        // that one of them takes was not the chain's own.
        parser_->AddFinishStep([doc, item, older](vxDocXmlParser&) {
            if (const vxItemShared made = item.lock(); made && made->GetEngineObject().Get() != nullptr)
                PlaceCollectionEdges(*doc, made->GetEngineObject(), *older);
        });
        SetAttachmentPosition(item, position_);
        ApplyDisplayProperties(item, parser_->GetCurrentDisplayProperties());
        parser_->RegisterItem(id_, item, index_);
        parser_->SetDrawIndex(drawIndex_);
    }

private:
    std::shared_ptr<ArcTies> arcTies_;
    std::u16string id_, curve_;
    std::int32_t index_ = -1, drawIndex_ = -1;
    s_point position_;
    FigureEngine::CurveApproximationState state_;
};

// A regular n-gon restored with its stored counters, its vertex points tied
// again by index and its count edge.
class DXH_Ngon : public Handler {
public:
    using Handler::Handler;
    void StartElement(const std::u16string& name, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        id_ = a.Get(u"id");
        index_ = ParseIndex(a.Get(u"index"));
        centre_ = a.Get(u"center_pt");
        radius_ = a.Get(u"radius_pt");
        position_ = ParsePoint(a.Get(u"x"), a.Get(u"y"));
        highestCreated_ = ParseIndex(a.Get(u"max_index"));
        last_ = ParseIndex(a.Get(u"max_vertex"));
        closingSide_ = ParseBool(a.Get(u"last_seg_exists"));
        drawIndex_ = ParseIndex(a.Get(u"draw_index"));
        parser_->RegisterItem(name, vxItemWeak(), -1);
        parser_->ClearExpressions();
        parser_->ClearChildValues();
    }
    void EndElement(const std::u16string&, std::u16string) override
    {
        vxDoc* doc = DocumentOf(parser_);
        if (doc == nullptr)
            return;
        const SymExpression sides = parser_->GetExpression(u"sides");
        const vxItemWeak centre = parser_->FindPointById(centre_), corner = parser_->FindPointById(radius_);
        const SCGObject centreObject = GetWeakItemEngineObject(centre), cornerObject = GetWeakItemEngineObject(corner);
        if (sides.GetKind() != SymExpressionKind::Scalar || centreObject.Get() == nullptr ||
            cornerObject.Get() == nullptr)
            return;
        vxItemWeakList vertices;
        for (std::size_t i = 0; i < parser_->CountChildValues(u"point"); ++i)
            vertices.push_back(parser_->FindPointById(parser_->GetChildValue(u"point", i)));
        FigureEngine& engine = *doc->GetFigureEngine();
        vxDocUndo undo(doc, "Add N-gon");
        vxDocResolveConstraints hold(doc);
        FigureEngine::NgonState state;
        state.vertex = cornerObject;
        state.highestCreated = highestCreated_;
        state.last = last_;
        state.closingSide = closingSide_;
        bool ok = false;
        const SymScalar count = sides.AsSymScalar();
        const SCGObject ngon = engine.AddNgonFrom(centreObject, count, state, ok);
        if (!ok || ngon.Get() == nullptr)
            return;
        for (std::size_t i = 0; i < vertices.size(); ++i)
            if (const SCGObject point = GetWeakItemEngineObject(vertices[i]); point.Get() != nullptr)
                engine.AddNgonPoint(point, ngon, static_cast<int>(i));
        bool counted = false;
        const SCGObject countEdge = engine.AddCountConstraint(ngon, count, counted);
        const auto item = std::make_shared<vxNgon>(ngon, countEdge, count, centre, corner);
        doc->AddItem(item);
        // The vertices are tied to the n-gon above, not listed with it: an
        // n-gon made in the figure lists none either, and a listed vertex
        // would be marked permanent whenever the n-gon is not selected.
        item->CreateLabelBehavior(item);
        doc->Modify(true);
        undo.Commit();
        PlaceCollectionEdges(*doc, ngon, {});
        SetAttachmentPosition(item, position_);
        ApplyDisplayProperties(item, parser_->GetCurrentDisplayProperties());
        parser_->RegisterItem(id_, item, index_);
        parser_->SetDrawIndex(drawIndex_);
    }

private:
    std::u16string id_, centre_, radius_;
    std::int32_t index_ = -1, drawIndex_ = -1, highestCreated_ = 1, last_ = 0;
    bool closingSide_ = false;
    s_point position_;
};

// The boundary pieces read so far for the polygon being read; shared by
// the polygon's handler and its segments' handler.
struct PolygonPieces {
    std::vector<vxDoc::PolygonSegmentRecord> records;
};

class DXH_PolygonSegment : public Handler {
public:
    DXH_PolygonSegment(vxDocXmlParser* parser, std::shared_ptr<PolygonPieces> pieces)
        : Handler(parser), pieces_(std::move(pieces))
    {
    }
    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        const std::u16string& type = a.Get(u"type");
        vxDoc::PolygonSegmentRecord record;
        record.start = parser_->FindPointById(a.Get(u"pt1"));
        record.end = parser_->FindPointById(a.Get(u"pt2"));
        record.carrier = parser_->FindItemById(a.Get(u"segment_object"));
        record.kind = type == u"arc" || type == u"curve" ? 1 : type == u"ngon" ? 2 : 0;
        pieces_->records.push_back(record);
    }

private:
    std::shared_ptr<PolygonPieces> pieces_;
};

class DXH_Polygon : public Handler {
public:
    DXH_Polygon(vxDocXmlParser* parser, std::shared_ptr<PolygonPieces> pieces)
        : Handler(parser), pieces_(std::move(pieces))
    {
    }
    void StartElement(const std::u16string& name, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        id_ = a.Get(u"id");
        index_ = ParseIndex(a.Get(u"index"));
        drawIndex_ = ParseIndex(a.Get(u"draw_index"));
        name_ = a.Get(u"name");
        parser_->RegisterItem(name, vxItemWeak(), -1);
        pieces_->records.clear();
        parser_->ClearChildValues();
    }
    void EndElement(const std::u16string&, std::u16string) override
    {
        vxDoc* doc = DocumentOf(parser_);
        if (doc == nullptr)
            return;
        doc->ClearSelection();
        // A side or vertex the file names but the read has not made (one
        // written after the polygon, or dropped) leaves no polygon, as a
        // segment without its end leaves no segment: made without it, the
        // polygon would not be the one the file holds, and one without any
        // side would save as an element that reads back as nothing.
        vxItemWeak item;
        if (!pieces_->records.empty()) {
            const bool whole =
                std::all_of(pieces_->records.begin(), pieces_->records.end(), [](const vxDoc::PolygonSegmentRecord& r) {
                    return !r.start.expired() && !r.end.expired() && (r.kind == 0 || !r.carrier.expired());
                });
            if (whole)
                item = doc->AddPolygonFromSegments(pieces_->records, {});
        } else {
            std::vector<SCGObject> vertices;
            bool whole = true;
            for (std::size_t i = 0; i < parser_->CountChildValues(u"parent"); ++i)
                if (const vxItemShared point = parser_->FindItemById(parser_->GetParentId(i)).lock())
                    vertices.push_back(point->GetEngineObject());
                else
                    whole = false;
            if (whole && vertices.size() >= 3)
                item = doc->AddPolygonFromVertices(vertices, {});
        }
        pieces_->records.clear();
        if (item.expired())
            return;
        parser_->RecordDrawIndex(drawIndex_, item);
        doc->ClearSelection();
        ApplyDisplayProperties(item, parser_->GetCurrentDisplayProperties());
        Rename(*doc, item.lock()->GetEngineObject());
        parser_->RegisterItem(id_, item, index_);
    }

private:
    // The written name, unless another object has it already.
    void Rename(vxDoc& doc, const SCGObject& object) const
    {
        if (name_.empty() || object.Get() == nullptr || object->GetName() == name_)
            return;
        FigureEngine& engine = *doc.GetFigureEngine();
        bool used = false;
        engine.VisitObjects([&](const SCGObject& o) { used = used || (!o->IsRemoved() && o->GetName() == name_); });
        if (!used)
            engine.RenameObject(object, SCName::ConstructText(name_));
    }

    std::shared_ptr<PolygonPieces> pieces_;
    std::u16string id_, name_;
    std::int32_t index_ = -1, drawIndex_ = -1;
};

} // namespace

void RegisterPolygonHandlers(vxDocXmlParser& parser)
{
    const auto arcTies = std::make_shared<ArcTies>();
    parser.RegisterHandler(u"arc", std::make_shared<DXH_Arc>(&parser, arcTies));
    parser.RegisterHandler(u"curve_approximation", std::make_shared<DXH_CurveApproximation>(&parser, arcTies));
    // Vertex ids are collected under their role ("point").
    parser.RegisterHandler(u"curve_approximation_item", std::make_shared<vxChildIdHandler>(&parser, nullptr));
    RegisterDocHandler<DXH_Ngon>(parser, u"ngon");
    parser.RegisterHandler(u"ngon_item", std::make_shared<vxChildIdHandler>(&parser, nullptr));
    RegisterDocHandler<DXH_Incidence>(parser, u"incidence");
    RegisterDocHandler<DXH_Tangency>(parser, u"tangency");
    const auto pieces = std::make_shared<PolygonPieces>();
    parser.RegisterHandler(u"polygon", std::make_shared<DXH_Polygon>(&parser, pieces));
    parser.RegisterHandler(u"polygon_segment", std::make_shared<DXH_PolygonSegment>(&parser, pieces));
}

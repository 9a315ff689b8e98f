// The elements of incidences and tangencies (pass 9) and of polygons with
// their boundary segments (pass 7): written from the item's engine objects
// and read back through the document's own adding operations, which answer
// an equivalent item the document already has.
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "engine/graph/CurveApproximation.h"
#include "engine/graph/CurvilinearPolygon.h"
#include "engine/symobjects/SymGCurveApproximation.h"
#include "engine/symobjects/SymGCurvilinearPolygon.h"
#include "engine/symobjects/SymGNgon.h"
#include "fileformat/vxDocXmlOutputVisitor.h"
#include "fileformat/vxDocXmlParser.h"
#include "fileformat/vxFigureElementKinds.h"
#include "fileformat/wxXmlOutputStream.h"
#include "items/vxIncidence.h"
#include "items/vxPolygon.h"

// ---- writing ----

namespace {

// R4: in a copy of the selection a relation goes along only when the items
// of both its objects are selected.
void IncludeRelation(vxDocXmlOutputVisitor& v, vxItem& item, const vxItemWeak& self, const SCGObject& first,
                     const SCGObject& second)
{
    if (!v.IncludeIfSelected(item, self) || !v.IsSelectionOnly())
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
                    SetIncluded(document_->FindLabelForPoint(pointItem), true, false);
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
        const vxItemWeak point = Find(a, u"point"), curve = Find(a, u"curve");
        if (point.expired() || curve.expired())
            return vxItemWeak();
        return doc.AddIncidence(point, curve);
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
        return doc.AddTangency(first, second, Find(a, u"point"));
    }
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
        record.start = parser_->FindItemById(a.Get(u"pt1"));
        record.end = parser_->FindItemById(a.Get(u"pt2"));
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
        vxItemWeak item;
        if (!pieces_->records.empty()) {
            item = doc->AddPolygonFromSegments(pieces_->records, {});
        } else {
            std::vector<SCGObject> vertices;
            for (std::size_t i = 0; i < parser_->CountChildValues(u"parent"); ++i)
                if (const vxItemShared point = parser_->FindItemById(parser_->GetParentId(i)).lock())
                    vertices.push_back(point->GetEngineObject());
            if (vertices.size() >= 3)
                item = doc->AddPolygonFromVertices(vertices, {});
        }
        pieces_->records.clear();
        if (item.expired())
            return;
        parser_->RecordDrawIndex(drawIndex_, item);
        doc->ClearSelection();
        ApplyDisplayProperties(item, parser_->GetCurrentDisplayProperties());
        parser_->RegisterItem(id_, item, index_);
    }

private:
    std::shared_ptr<PolygonPieces> pieces_;
    std::u16string id_;
    std::int32_t index_ = -1, drawIndex_ = -1;
};

} // namespace

void RegisterPolygonHandlers(vxDocXmlParser& parser)
{
    RegisterDocHandler<DXH_Incidence>(parser, u"incidence");
    RegisterDocHandler<DXH_Tangency>(parser, u"tangency");
    const auto pieces = std::make_shared<PolygonPieces>();
    parser.RegisterHandler(u"polygon", std::make_shared<DXH_Polygon>(&parser, pieces));
    parser.RegisterHandler(u"polygon_segment", std::make_shared<DXH_PolygonSegment>(&parser, pieces));
}

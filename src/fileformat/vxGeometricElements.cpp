// The elements of the geometric objects: points, segments, vectors, infinite
// lines, axes, circles and conics, written in passes 1 and 2 and read back by
// making the engine object and its item in the target document; and the
// labels of points (pass 16), which restore the label a point comes with.
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include <wx/intl.h>

#include "engine/graph/Edges.h"
#include "engine/graph/Vertices.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "fileformat/vxDocXmlOutputVisitor.h"
#include "fileformat/vxDocXmlParser.h"
#include "fileformat/vxFigureElementKinds.h"
#include "fileformat/wxXmlOutputStream.h"
#include "items/vxCircle.h"
#include "items/vxItemsRegistration.h"
#include "items/vxLabel.h"
#include "items/vxLineInfinite.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"
#include "numeric/s_line.h"
#include "toolkit/WxText.h"

// ---- writing ----

vxItemWeak vxDocXmlOutputVisitor::ItemOf(const SCGObject& object)
{
    return document_ != nullptr && object.Get() != nullptr ? document_->FindItemForObject(object, false)
                                                            : vxItemWeak();
}

vxItemWeak vxDocXmlOutputVisitor::LabelOf(const vxItemWeak& point)
{
    const vxItemShared shared = point.lock();
    if (document_ == nullptr || !shared)
        return vxItemWeak();
    if (!labelsMapped_) {
        labels_ = vxMapPointLabels(*document_);
        labelsMapped_ = true;
    }
    const auto it = labels_.find(shared.get());
    return it != labels_.end() ? it->second : vxItemWeak();
}

void vxDocXmlOutputVisitor::IncludeDefiningPoints(vxItem& item, const vxItemWeak& self,
                                                  std::initializer_list<SCGObject> points)
{
    if (!IncludeIfSelected(item, self) || !selectionOnly_ || document_ == nullptr)
        return;
    for (const SCGObject& point : points) {
        const vxItemWeak pointItem = ItemOf(point);
        SetIncluded(pointItem, true, false);
        SetIncluded(LabelOf(pointItem), true, false);
    }
}

namespace {

// id, index and draw_index in the order most elements write them.
void WriteCommon(vxDocXmlOutputVisitor& v, const vxItemWeak& self)
{
    wxXmlOutputStream& w = v.GetWriter();
    w.WriteAttribute(u"id", v.ItemId(self));
    w.WriteAttribute(u"index", v.EngineIndex(self));
    w.WriteAttribute(u"draw_index", v.DrawIndex(self));
}

// The engine object's name, so that a read gives the object its name back
// (a new object would take the next free one; a deleted one's gap moved the
// names of those after it). Empty for an object without a name (a chain's
// side), which a read leaves without one.
void WriteName(vxDocXmlOutputVisitor& v, const vxItem& item)
{
    const SCGObject object = item.GetEngineObject();
    v.GetWriter().WriteAttribute(u"name", object.Get() != nullptr ? object->GetName() : std::u16string());
}

void WriteEnds(vxDocXmlOutputVisitor& v, const vxLine& line)
{
    v.GetWriter().WriteAttribute(u"pt1", v.ItemId(v.ItemOf(line.GetFirstVertex())));
    v.GetWriter().WriteAttribute(u"pt2", v.ItemId(v.ItemOf(line.GetSecondVertex())));
}

} // namespace

void vxDocXmlOutputVisitor::Visit(vxPoint& item, const vxItemWeak& self)
{
    if (pass_ == 0) {
        IncludeIfSelected(item, self);
        // A point always comes with its label.
        SetIncluded(LabelOf(self), true, false);
        return;
    }
    if (!ShouldWrite(1, self) || document_ == nullptr)
        return;
    s_point p;
    item.GetPosition(p);
    const SCGObject object = item.GetEngineObject();
    writer_.StartElement(u"point");
    writer_.WriteAttribute(u"name", object.Get() != nullptr ? object->GetName() : std::u16string());
    writer_.WriteAttribute(u"id", ItemId(self));
    writer_.WriteAttribute(u"index", EngineIndex(self));
    writer_.WriteAttribute(u"x", p.x.value);
    writer_.WriteAttribute(u"y", p.y.value);
    writer_.WriteAttribute(u"draw_index", DrawIndex(self));
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer_.EndElement();
}

void vxDocXmlOutputVisitor::Visit(vxLineSegment& item, const vxItemWeak& self)
{
    if (pass_ == 0)
        return IncludeDefiningPoints(item, self, {item.GetFirstVertex(), item.GetSecondVertex()});
    if (!ShouldWrite(2, self) || document_ == nullptr)
        return;
    writer_.StartElement(u"line_segment");
    writer_.WriteAttribute(u"id", ItemId(self));
    writer_.WriteAttribute(u"index", EngineIndex(self));
    WriteEnds(*this, item);
    writer_.WriteAttribute(u"draw_index", DrawIndex(self));
    WriteName(*this, item);
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer_.EndElement();
}

void vxDocXmlOutputVisitor::Visit(vxVector& item, const vxItemWeak& self)
{
    if (pass_ == 0)
        return IncludeDefiningPoints(item, self, {item.GetFirstVertex(), item.GetSecondVertex()});
    if (!ShouldWrite(2, self) || document_ == nullptr)
        return;
    writer_.StartElement(u"vector");
    WriteCommon(*this, self);
    WriteEnds(*this, item);
    WriteName(*this, item);
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer_.EndElement();
}

void vxDocXmlOutputVisitor::Visit(vxLineInfinite& item, const vxItemWeak& self)
{
    if (!WritesNow(item, self, 2))
        return;
    const s_line line = item.GetNumericLine();
    writer_.StartElement(u"line_infinite");
    WriteCommon(*this, self);
    writer_.WriteAttribute(u"a", line.normal.x.value);
    writer_.WriteAttribute(u"b", line.normal.y.value);
    writer_.WriteAttribute(u"c", line.constant.value);
    WriteName(*this, item);
    // Where its label goes, once the label was moved off the origin's foot.
    if (s_point anchor; item.GetAnchorPosition(anchor) && (anchor.x.value != 0 || anchor.y.value != 0)) {
        writer_.WriteAttribute(u"anchor_x", anchor.x.value);
        writer_.WriteAttribute(u"anchor_y", anchor.y.value);
    }
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer_.EndElement();
}

namespace {

// Whether the axis is held by the equation the document gives an axis (an
// edge no item stands for).
bool HasOwnEquation(vxDoc& doc, const vxItem& axis)
{
    const SCGObject object = axis.GetEngineObject();
    if (const std::vector<SCGObject>* edges = object.Get() != nullptr ? object->IncidentEdges() : nullptr)
        for (const SCGObject& edge : *edges)
            if (edge->GetTypeId() == GType::LineEquation && doc.FindItemForObject(edge, false).expired())
                return true;
    return false;
}

} // namespace

void vxDocXmlOutputVisitor::Visit(vxLineAxis& item, const vxItemWeak& self)
{
    if (!WritesNow(item, self, 2))
        return;
    writer_.StartElement(u"line_axis");
    WriteCommon(*this, self);
    writer_.WriteAttribute(u"type", item.GetAxis());
    WriteName(*this, item);
    // An axis without its equation is a free line: its place and direction
    // are its own.
    if (!HasOwnEquation(*document_, item)) {
        const s_line line = item.GetNumericLine();
        writer_.WriteAttribute(u"equation", std::int32_t{0});
        writer_.WriteAttribute(u"a", line.normal.x.value);
        writer_.WriteAttribute(u"b", line.normal.y.value);
        writer_.WriteAttribute(u"c", line.constant.value);
    }
    WriteAxisProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer_.EndElement();
}

void vxDocXmlOutputVisitor::Visit(vxCircle& item, const vxItemWeak& self)
{
    if (pass_ == 0)
        return IncludeDefiningPoints(item, self, {item.GetCentreVertex(), item.GetRadiusVertex()});
    if (!ShouldWrite(2, self) || document_ == nullptr)
        return;
    writer_.StartElement(u"circle");
    WriteCommon(*this, self);
    if (item.GetCentreVertex().Get() != nullptr)
        writer_.WriteAttribute(u"center", ItemId(ItemOf(item.GetCentreVertex())));
    if (item.GetRadiusVertex().Get() != nullptr)
        writer_.WriteAttribute(u"radius", ItemId(ItemOf(item.GetRadiusVertex())));
    WriteName(*this, item);
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer_.EndElement();
}

void vxDocXmlOutputVisitor::Visit(vxConic& item, const vxItemWeak& self)
{
    const int type = item.GetStoredConicType();
    if (pass_ == 0) {
        if (type == 2)
            return IncludeDefiningPoints(item, self, {item.GetVertex1(), item.GetVertex2()});
        return IncludeDefiningPoints(item, self, {item.GetVertex1(), item.GetVertex2(), item.GetVertex3()});
    }
    if (!ShouldWrite(2, self) || document_ == nullptr)
        return;
    writer_.StartElement(u"conic");
    writer_.WriteAttribute(u"id", ItemId(self));
    writer_.WriteAttribute(u"index", EngineIndex(self));
    writer_.WriteAttribute(u"draw_index", DrawIndex(self));
    writer_.WriteAttribute(u"type", static_cast<std::int32_t>(type));
    auto reference = [&](const char16_t* name, const SCGObject& object) {
        if (object.Get() != nullptr)
            writer_.WriteAttribute(name, ItemId(ItemOf(object)));
    };
    if (type == 2) {
        reference(u"parabola_focus", item.GetVertex2());
        reference(u"vertex", item.GetVertex1());
    } else {
        reference(u"focus0", item.GetVertex1());
        reference(u"focus1", item.GetVertex2());
        reference(u"perimeter0", item.GetVertex3());
    }
    WriteName(*this, item);
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer_.EndElement();
}

void vxDocXmlOutputVisitor::Visit(vxLabel& item, const vxItemWeak& self)
{
    if (pass_ == 0)
        return IncludeWithParents(item, self);
    if (!ShouldWrite(16, self) || document_ == nullptr)
        return;
    writer_.StartElement(u"label");
    const s_point p = WriteAttachModeAndPosition(item);
    writer_.WriteAttribute(u"x", p.x.value);
    writer_.WriteAttribute(u"y", p.y.value);
    writer_.WriteAttribute(u"draw_index", DrawIndex(self));
    // A label keeps its selection through undo, as it had before.
    if (item.IsSelected())
        writer_.WriteAttribute(u"selected", std::int32_t{1});
    WriteParents(item);
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer_.EndElement();
}

// ---- reading ----

namespace {

using Handler = vxDocXmlParser::vxDocXmlHandler;

// The names in use while a text is read: those the target had when the
// read began and those of the objects made since (points and lines come
// first in a text, so a name can clash only with these). A written name
// another object has stays with it: the new object keeps the engine's.
class NameBook {
public:
    void Made(FigureEngine& engine, const SCGObject& object)
    {
        if (!filled_) {
            engine.VisitObjects([&](const SCGObject& o) {
                if (!o->IsRemoved() && o.Get() != object.Get())
                    ++count_[o->GetName()];
            });
            filled_ = true;
        }
        ++count_[object->GetName()];
    }
    void Rename(FigureEngine& engine, const SCGObject& object, const std::u16string& name)
    {
        if (object->GetName() == name || (!name.empty() && count_[name] != 0))
            return;
        --count_[object->GetName()];
        engine.RenameObject(object, SCName::ConstructText(name));
        ++count_[name];
    }

private:
    std::unordered_map<std::u16string, int> count_;
    bool filled_ = false;
};

// The immediate elements: the item is made at the start tag, registered and
// made current, so the property children act on it directly.
class GeometricHandler : public Handler {
public:
    GeometricHandler(vxDocXmlParser* parser, std::shared_ptr<NameBook> names)
        : Handler(parser), names_(std::move(names))
    {
    }
    void StartElement(const std::u16string& name, XmlAttributeMap& a) override
    {
        vxDoc* doc = parser_ == nullptr ? nullptr : parser_->GetDocument();
        if (doc == nullptr)
            return;
        parser_->RegisterItem(name, vxItemWeak(), -1);
        vxDocResolveConstraints hold(doc);
        const vxItemWeak item = Make(*doc, a);
        if (item.expired())
            return;
        // A point names itself as it is made (before its label takes the
        // name). A text without names (an older one) leaves the engine's.
        const SCGObject object = item.lock()->GetEngineObject();
        const bool named = a.count(u"name") != 0;
        if (object.Get() != nullptr && object->GetTypeId() != GType::Point) {
            names_->Made(*doc->GetFigureEngine(), object);
            if (named)
                names_->Rename(*doc->GetFigureEngine(), object, a.Get(u"name"));
        }
        parser_->RegisterItem(a.Get(u"id"), item, ParseIndex(a.Get(u"index")));
        parser_->SetDrawIndex(ParseIndex(a.Get(u"draw_index")));
    }

protected:
    virtual vxItemWeak Make(vxDoc& doc, XmlAttributeMap& a) = 0;
    std::shared_ptr<NameBook> names_;

    // The engine object of the point registered under the id's text.
    SCGObject Object(XmlAttributeMap& a, const char16_t* key) const
    {
        const vxItemShared item = parser_->FindPointById(a.Get(key)).lock();
        return item ? item->GetEngineObject() : SCGObject();
    }
    static double Real(XmlAttributeMap& a, const char16_t* key, double fallback)
    {
        return vxReadReal(a, key, fallback);
    }
    // A new item on the engine object, or nothing when there is none.
    template <class Item, class... Rest>
    static vxItemWeak Add(vxDoc& doc, const SCGObject& object, Rest... rest)
    {
        if (object.Get() == nullptr)
            return vxItemWeak();
        return doc.AddItem(std::make_shared<Item>(object, rest...));
    }
};

// The labels the points of this read came with, and those a `label`
// element restored: a whole text writes the label of every point that has
// one, so after a whole read a label no element restored belonged to a point
// that had none, and goes.
struct PointLabels {
    std::unordered_map<const vxItem*, vxItemWeak> ofPoint;
    std::vector<vxItemWeak> made;
    std::unordered_set<const vxItem*> restored;
};

class DXH_Point : public GeometricHandler {
public:
    DXH_Point(vxDocXmlParser* parser, std::shared_ptr<NameBook> names, std::shared_ptr<PointLabels> labels)
        : GeometricHandler(parser, std::move(names)), labels_(std::move(labels))
    {
    }
    vxItemWeak Make(vxDoc& doc, XmlAttributeMap& a) override
    {
        FigureEngine* engine = doc.GetFigureEngine();
        const s_point at = ParsePoint(a.Get(u"x"), a.Get(u"y"));
        const SCGObject point = engine->AddPoint(at.x.value, at.y.value);
        if (point.Get() == nullptr)
            return vxItemWeak();
        // Solved within tolerance of where the file put it, it stays there:
        // the figure saves again to the bytes it was read from.
        if (auto* stored = dynamic_cast<gbasic_geomobj*>(point.Get()))
            stored->KeepStoredPlace();
        names_->Made(*engine, point);
        if (const auto name = a.find(u"name"); name != a.end() && !name->second.empty())
            names_->Rename(*engine, point, name->second);
        const vxItemWeak item = doc.AddPointItem(point);
        // The label is made with the point, just after it.
        const vxItemShared shared = item.lock();
        vxItemShared label = shared ? doc.GetItemSet()->drawOrder.Items().back() : vxItemShared();
        const auto* asLabel = dynamic_cast<const vxLabel*>(label.get());
        if (asLabel == nullptr || asLabel->GetParentCount() != 1 || asLabel->GetParent(0).lock() != shared)
            label = doc.FindLabelForPoint(item).lock();
        if (shared && label)
            labels_->ofPoint[shared.get()] = label;
        labels_->made.push_back(label);
        return item;
    }

private:
    std::shared_ptr<PointLabels> labels_;
};

class DXH_LineSegment : public GeometricHandler {
public:
    using GeometricHandler::GeometricHandler;
    vxItemWeak Make(vxDoc& doc, XmlAttributeMap& a) override
    {
        const SCGObject p = Object(a, u"pt1"), q = Object(a, u"pt2");
        if (p.Get() == nullptr || q.Get() == nullptr)
            return vxItemWeak();
        return doc.AddLineSegmentItem(doc.GetFigureEngine()->AddSegment(p, q),
                                      {parser_->FindPointById(a.Get(u"pt1")), parser_->FindPointById(a.Get(u"pt2"))});
    }
};

class DXH_Vector : public GeometricHandler {
public:
    using GeometricHandler::GeometricHandler;
    vxItemWeak Make(vxDoc& doc, XmlAttributeMap& a) override
    {
        const SCGObject p = Object(a, u"pt1"), q = Object(a, u"pt2");
        if (p.Get() == nullptr || q.Get() == nullptr)
            return vxItemWeak();
        return Add<vxVector>(doc, doc.GetFigureEngine()->AddVector(p, q));
    }
};

class DXH_LineInfinite : public GeometricHandler {
public:
    using GeometricHandler::GeometricHandler;
    vxItemWeak Make(vxDoc& doc, XmlAttributeMap& a) override
    {
        const double na = Real(a, u"a", 1.0), nb = Real(a, u"b", 0.0), c = Real(a, u"c", 0.0);
        // The engine scales the normal to length 1: its square must be a
        // normal number, and the offset must stay finite once scaled.
        const double square = na * na + nb * nb;
        if (!std::isnormal(square) || !(std::fabs(c / std::sqrt(square)) <= kFigureNumericRange)) {
            parser_->Refuse(wxString::Format(_("The figure holds a line whose coefficients (%s, %s, %s) give no line."),
                                             ToWxString(a.Get(u"a")), ToWxString(a.Get(u"b")),
                                             ToWxString(a.Get(u"c"))));
            return vxItemWeak();
        }
        const vxItemWeak item = doc.AddLineInfinite(s_line(s_vector(na, nb), SCReal(c)), {});
        // Solved within tolerance of the stored line, it keeps its numbers.
        if (const vxItemShared made = item.lock())
            if (auto* stored = dynamic_cast<gbasic_geomobj*>(made->GetEngineObject().Get()))
                stored->KeepStoredPlace();
        double x = 0, y = 0;
        if (auto* made = dynamic_cast<vxLineInfinite*>(item.lock().get());
            made != nullptr && ParseNumber(a.Get(u"anchor_x"), x) && ParseNumber(a.Get(u"anchor_y"), y))
            made->SetReferencePoint(ParsePoint(a.Get(u"anchor_x"), a.Get(u"anchor_y")));
        return item;
    }
};

class DXH_LineAxis : public GeometricHandler {
public:
    using GeometricHandler::GeometricHandler;
    vxItemWeak Make(vxDoc& doc, XmlAttributeMap& a) override
    {
        // A missing type is the horizontal axis; a type of neither axis adds
        // nothing.
        const std::u16string& text = a.Get(u"type");
        const std::int32_t type = text.empty() ? 0 : ParseIndex(text);
        if (a.Get(u"equation") == u"0") {
            if (type != 0 && type != 1)
                return vxItemWeak();
            const SCGObject line = doc.GetFigureEngine()->AddLine(
                SymScalar::ConstructReal(SCReal(Real(a, u"a", type == 0 ? 0.0 : 1.0))),
                SymScalar::ConstructReal(SCReal(Real(a, u"b", type == 0 ? 1.0 : 0.0))),
                SymScalar::ConstructReal(SCReal(Real(a, u"c", 0.0))), false);
            return Add<vxLineAxis>(doc, line, type);
        }
        // The document's own axes: a y-axis of the other direction would
        // turn every angle measured on it into its supplement.
        if (type == 0)
            return doc.AddXAxis();
        if (type == 1)
            return doc.AddYAxis();
        return vxItemWeak();
    }
};

class DXH_Circle : public GeometricHandler {
public:
    using GeometricHandler::GeometricHandler;
    vxItemWeak Make(vxDoc& doc, XmlAttributeMap& a) override
    {
        const SCGObject centre = Object(a, u"center"), rim = Object(a, u"radius");
        if (centre.Get() == nullptr || rim.Get() == nullptr)
            return vxItemWeak();
        return Add<vxCircle>(doc, doc.GetFigureEngine()->AddCircle(centre, rim));
    }
};

class DXH_Conic : public GeometricHandler {
public:
    using GeometricHandler::GeometricHandler;
    vxItemWeak Make(vxDoc& doc, XmlAttributeMap& a) override
    {
        const std::int32_t type = ParseIndex(a.Get(u"type"));
        FigureEngine* engine = doc.GetFigureEngine();
        if (type == 2) {
            const SCGObject vertex = Object(a, u"vertex"), focus = Object(a, u"parabola_focus");
            if (vertex.Get() == nullptr || focus.Get() == nullptr)
                return vxItemWeak();
            return Add<vxConic>(doc, engine->AddParabola(vertex, focus));
        }
        const SCGObject f0 = Object(a, u"focus0"), f1 = Object(a, u"focus1"), p = Object(a, u"perimeter0");
        if (type < 0 || type > 4 || f0.Get() == nullptr || f1.Get() == nullptr || p.Get() == nullptr)
            return vxItemWeak();
        return Add<vxConic>(doc, engine->AddCentralConic(f0, f1, p, type));
    }
};

// The label its point came with takes the file's place, attach mode, draw
// order and style; only another label of the same item is made here.
class DXH_Label : public Handler {
public:
    DXH_Label(vxDocXmlParser* parser, std::shared_ptr<PointLabels> labels)
        : Handler(parser), labels_(std::move(labels))
    {
    }
    void StartElement(const std::u16string& name, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        position_ = ParsePoint(a.Get(u"x"), a.Get(u"y"));
        ReadAttachMode(a);
        drawIndex_ = ParseIndex(a.Get(u"draw_index"));
        selected_ = a.Get(u"selected") == u"1";
        parser_->RegisterItem(name, vxItemWeak(), -1);
        parser_->ClearChildValues();
    }
    void EndElement(const std::u16string&, std::u16string) override
    {
        vxDoc* doc = parser_ == nullptr ? nullptr : parser_->GetDocument();
        if (doc == nullptr || parser_->CountChildValues(u"parent") != 1)
            return;
        const vxItemShared point = parser_->FindItemById(parser_->GetParentId(0)).lock();
        if (!point || !doc->GetItemSet())
            return;
        const auto known = labels_->ofPoint.find(point.get());
        vxItemShared label = (known != labels_->ofPoint.end() ? known->second : doc->FindLabelForPoint(point)).lock();
        // A label beside the one its point came with (or on an item that
        // comes without one) is made here.
        if (!label || labels_->restored.count(label.get()) != 0) {
            label = MakePointLabel(point);
            doc->AddItem(label);
        }
        labels_->restored.insert(label.get());
        parser_->RecordDrawIndex(drawIndex_, label);
        ApplyAttachMode(label);
        SetAttachmentPosition(label, position_);
        ApplyDisplayProperties(label, parser_->GetCurrentDisplayProperties());
        if (selected_)
            label->SetSelected(true);
    }

private:
    std::shared_ptr<PointLabels> labels_;
    s_point position_;
    std::int32_t drawIndex_ = -1;
    bool selected_ = false;
};

void RemoveLabelsNotRestored(vxDocXmlParser& parser, PointLabels& labels)
{
    vxDoc* doc = parser.GetDocument();
    if (doc != nullptr && !parser.IsMerging())
        for (const vxItemWeak& weak : labels.made)
            if (const vxItemShared label = weak.lock(); label && labels.restored.count(label.get()) == 0)
                doc->RemoveItem(label);
    labels.made.clear();
    labels.restored.clear();
    labels.ofPoint.clear();
}

} // namespace

void RegisterGeometricHandlers(vxDocXmlParser& parser)
{
    const auto labels = std::make_shared<PointLabels>();
    const auto names = std::make_shared<NameBook>();
    parser.RegisterHandler(u"label", std::make_shared<DXH_Label>(&parser, labels));
    parser.RegisterHandler(u"point", std::make_shared<DXH_Point>(&parser, names, labels));
    parser.AddFinishStep([labels](vxDocXmlParser& p) { RemoveLabelsNotRestored(p, *labels); });
    parser.RegisterHandler(u"line_segment", std::make_shared<DXH_LineSegment>(&parser, names));
    parser.RegisterHandler(u"vector", std::make_shared<DXH_Vector>(&parser, names));
    parser.RegisterHandler(u"line_infinite", std::make_shared<DXH_LineInfinite>(&parser, names));
    parser.RegisterHandler(u"line_axis", std::make_shared<DXH_LineAxis>(&parser, names));
    parser.RegisterHandler(u"circle", std::make_shared<DXH_Circle>(&parser, names));
    parser.RegisterHandler(u"conic", std::make_shared<DXH_Conic>(&parser, names));
}

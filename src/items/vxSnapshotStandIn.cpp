#include "items/vxSnapshotStandIn.h"

#include <charconv>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/Vertices.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"
#include "toolkit/Base64.h"
#include "toolkit/WxText.h"
#include "xml/vxXMLParser.h"

namespace {

// Name kinds of the facade's object names: points and straight objects.
constexpr int kPointNameKind = 2;
constexpr int kLineNameKind = 3;

std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::u16string Escape(const std::u16string& s)
{
    std::u16string out;
    for (char16_t c : s) {
        switch (c) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'"': out += u"&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::u16string Number(double x)
{
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
    return Ascii(std::string(buffer, end));
}

std::optional<double> ParseNumber(const std::u16string& text)
{
    std::string narrow;
    for (char16_t c : text) {
        if (c > 0x7f)
            return std::nullopt;
        narrow += static_cast<char>(c);
    }
    double x = 0;
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), x);
    if (narrow.empty() || error != std::errc() || end != narrow.data() + narrow.size())
        return std::nullopt;
    return x;
}

std::optional<long> ParseIndex(const std::u16string& text)
{
    const std::optional<double> x = ParseNumber(text);
    if (!x || *x < 0 || *x != static_cast<double>(static_cast<long>(*x)))
        return std::nullopt;
    return static_cast<long>(*x);
}

std::u16string EncodeValue(const SymScalar& value)
{
    const RefHandle<SCBufObject> buffer = SymExpression(value).WriteToBuffer();
    if (buffer.IsNull())
        return std::u16string();
    return ToU16String(Base64EncodeBytes(buffer->GetData(), buffer->GetSize()));
}

std::optional<SymScalar> DecodeValue(const std::u16string& text)
{
    const wxString encoded = ToWxString(text);
    std::size_t capacity = Base64DecodedSize(encoded.length());
    std::vector<std::uint8_t> bytes(capacity + 1);
    if (!Base64Decode(encoded, bytes.data(), &capacity))
        return std::nullopt;
    SymExpression expression;
    if (!expression.ReadFromBuffer(bytes.data(), capacity) || expression.IsEmpty())
        return std::nullopt;
    return expression.AsSymScalar();
}

struct Attr {
    std::u16string name, value;
};

void Element(std::u16string& out, const char* name, const std::vector<Attr>& attributes)
{
    out += u"<" + Ascii(name);
    for (const Attr& a : attributes)
        out += u" " + a.name + u"=\"" + Escape(a.value) + u"\"";
    out += u"/>\n";
}

std::u16string Flag(bool b) { return b ? u"1" : u"0"; }

// The style properties the stand-in record holds, as attributes.
void StyleAttributes(const vxItem& item, std::vector<Attr>& attributes)
{
    const vxDisplayProperties& style = item.GetDisplayProperties();
    const int kind = item.GetDisplayKind();
    auto has = [&](int bit) { return style.HasAnyOf(std::uint64_t{1} << bit); };
    if (has(vxDisplayProperties::kVisibleBit))
        attributes.push_back({u"visible", Flag(style.GetVisible(kind))});
    if (has(vxDisplayProperties::kPinnedBit))
        attributes.push_back({u"pinned", Flag(style.GetPinned(kind))});
    if (has(vxDisplayProperties::kDecimalDigitsBit))
        attributes.push_back({u"decimal_digits", Number(style.GetDecimalDigits(kind))});
    if (has(vxDisplayProperties::kShowArrowheadsBit))
        attributes.push_back({u"show_arrowheads", Flag(style.GetShowArrowheads(kind))});
}

} // namespace

// ---- writing ----

void vxStandInSnapshotIO::Write(vxDoc& doc, std::u16string& out)
{
    out = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n";
    out += u"<figure_snapshot type=\"" + std::u16string(doc.documentMode == 1 ? u"graph" : u"geometry") + u"\">\n";

    std::unordered_map<const gobject*, long> index;
    if (doc.HasFigureEngine()) {
        // The incidences that tie a segment to its ends come with the segment.
        std::unordered_map<const gobject*, bool> owned;
        doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
            if (const auto* segment = dynamic_cast<const gsegment*>(o.Get()))
                owned[segment->start_edge.Get()] = owned[segment->end_edge.Get()] = true;
        });
        long next = 0;
        doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
            if (o->IsRemoved() || owned.count(o.Get()) != 0)
                return;
            const long at = next++;
            index[o.Get()] = at;
            std::vector<Attr> a{{u"index", Number(at)}, {u"type", Number(o->GetTypeId())}, {u"name", o->GetName()}};
            const auto* segment = dynamic_cast<const gsegment*>(o.Get());
            const auto* distance = dynamic_cast<const SymDistance*>(o.Get());
            if (!o->IsActive()) {
                a.push_back({u"unsupported", u"1"});
            } else if (o->GetTypeId() == GType::Point) {
                const s_point p = o->as_point();
                a.push_back({u"x", Number(p.x.value)});
                a.push_back({u"y", Number(p.y.value)});
            } else if (o->GetTypeId() == GType::Segment && segment != nullptr) {
                a.push_back({u"start", Number(index.count(segment->start.Get()) ? index[segment->start.Get()] : -1)});
                a.push_back({u"end", Number(index.count(segment->end.Get()) ? index[segment->end.Get()] : -1)});
            } else if (o->GetTypeId() == GType::Distance && distance != nullptr) {
                a.push_back({u"a", Number(index.count(distance->end1) ? index[distance->end1] : -1)});
                a.push_back({u"b", Number(index.count(distance->end2) ? index[distance->end2] : -1)});
                a.push_back({u"value", EncodeValue(distance->ValueExpression())});
            } else {
                a.push_back({u"unsupported", u"1"});
            }
            Element(out, "object", a);
        });
    }

    std::map<const vxItem*, int> draw;
    doc.GetDrawOrderIndices(draw);
    if (vxDoc::ItemSet* items = doc.GetItemSet()) {
        for (const vxItemShared& item : items->priority.Items()) {
            std::vector<Attr> a;
            if (dynamic_cast<vxPoint*>(item.get()))
                a.push_back({u"kind", u"point"});
            else if (dynamic_cast<vxLineSegment*>(item.get()))
                a.push_back({u"kind", u"segment"});
            else
                a.push_back({u"kind", u"unsupported"});
            const auto object = index.find(item->GetEngineObject().Get());
            a.push_back({u"object", Number(object == index.end() ? -1 : object->second)});
            if (const auto d = draw.find(item.get()); d != draw.end())
                a.push_back({u"draw_index", Number(d->second)});
            StyleAttributes(*item, a);
            Element(out, "item", a);
        }
    }

    for (const auto& [name, v] : doc.GetVariables().entries)
        Element(out, "variable",
                {{u"name", name}, {u"value", EncodeValue(v.value)}, {u"min", Number(v.minimum.value)},
                 {u"max", Number(v.maximum.value)}, {u"flag", Flag(v.flag)},
                 {u"animation", Number(v.animationMode)}, {u"steps", Number(v.stepsDivisor)}});
    for (const auto& [name, f] : doc.GetFunctions().entries)
        Element(out, "function", {{u"name", name}, {u"value", EncodeValue(f.value)}});
    out += u"</figure_snapshot>\n";
}

// ---- reading ----

namespace {

// Collects the elements of one snapshot; any element it cannot use marks the
// whole read as failed.
class SnapshotCollector : public vxXMLHandler {
public:
    void StartElement(const std::u16string& name, XmlAttributeMap& attributes) override
    {
        if (name == u"figure_snapshot") {
            ++roots;
            graph = attributes.Get(u"type") == u"graph";
        } else if (name == u"object") {
            objects.push_back(attributes);
        } else if (name == u"item") {
            items.push_back(attributes);
        } else if (name == u"variable") {
            variables.push_back(attributes);
        } else if (name == u"function") {
            functions.push_back(attributes);
        }
    }
    int roots = 0;
    bool graph = false;
    std::vector<XmlAttributeMap> objects, items, variables, functions;
};

bool ReadObjects(SnapshotCollector& in, FigureEngine& engine, std::vector<SCGObject>& made)
{
    for (XmlAttributeMap& a : in.objects) {
        const std::optional<long> at = ParseIndex(a.Get(u"index"));
        const std::optional<double> type = ParseNumber(a.Get(u"type"));
        if (!at || *at != static_cast<long>(made.size()) || !type || a.Get(u"unsupported") == u"1")
            return false;
        auto object = [&](const std::u16string& key) -> SCGObject {
            const std::optional<long> i = ParseIndex(a.Get(key));
            return i && *i < static_cast<long>(made.size()) ? made[static_cast<std::size_t>(*i)] : SCGObject();
        };
        const SCName name = SCName::ConstructText(a.Get(u"name"));
        SCGObject result;
        if (*type == GType::Point) {
            const std::optional<double> x = ParseNumber(a.Get(u"x")), y = ParseNumber(a.Get(u"y"));
            if (!x || !y)
                return false;
            result = engine.AddPoint(*x, *y, false);
            engine.objectNameGenerator.GetGenerator(kPointNameKind).AddName(name);
        } else if (*type == GType::Segment) {
            result = engine.AddSegment(object(u"start"), object(u"end"), false);
            engine.objectNameGenerator.GetGenerator(kLineNameKind).AddName(name);
        } else if (*type == GType::Distance) {
            const std::optional<SymScalar> value = DecodeValue(a.Get(u"value"));
            bool ok = false;
            if (value)
                result = engine.AddDistance(object(u"a"), object(u"b"), *value, ok);
            if (!ok)
                return false;
        } else {
            return false;
        }
        if (result.Get() == nullptr)
            return false;
        if (!name.GetText().empty())
            engine.SetObjectName(result, name);
        made.push_back(result);
    }
    return true;
}

bool ReadStyle(XmlAttributeMap& a, vxItem& item)
{
    vxDisplayProperties style = item.GetDisplayProperties();
    if (a.count(u"visible"))
        style.SetVisible(a.Get(u"visible") == u"1");
    if (a.count(u"pinned"))
        style.SetPinned(a.Get(u"pinned") == u"1");
    if (a.count(u"decimal_digits")) {
        const std::optional<long> digits = ParseIndex(a.Get(u"decimal_digits"));
        if (!digits)
            return false;
        style.SetDecimalDigits(static_cast<std::int32_t>(*digits));
    }
    if (a.count(u"show_arrowheads"))
        style.SetShowArrowheads(a.Get(u"show_arrowheads") == u"1");
    item.SetDisplayProperties(style);
    return true;
}

bool ReadItems(SnapshotCollector& in, const std::vector<SCGObject>& objects, vxDocItemSet& items)
{
    std::map<const vxItem*, int> draw;
    for (XmlAttributeMap& a : in.items) {
        const std::optional<long> at = ParseIndex(a.Get(u"object"));
        if (!at || *at >= static_cast<long>(objects.size()))
            return false;
        const SCGObject& object = objects[static_cast<std::size_t>(*at)];
        vxItemShared item;
        if (a.Get(u"kind") == u"point" && object->GetTypeId() == GType::Point)
            item = std::make_shared<vxPoint>(object);
        else if (a.Get(u"kind") == u"segment" && object->GetTypeId() == GType::Segment)
            item = std::make_shared<vxLineSegment>(object);
        if (!item || !ReadStyle(a, *item))
            return false;
        if (a.count(u"draw_index")) {
            const std::optional<long> index = ParseIndex(a.Get(u"draw_index"));
            if (!index)
                return false;
            draw[item.get()] = static_cast<int>(*index);
        }
        items.Add(item);
    }
    items.SortDrawOrder(draw);
    return true;
}

bool ReadVariables(SnapshotCollector& in, vxDocSnapshotIO::Contents& into)
{
    for (XmlAttributeMap& a : in.variables) {
        const std::optional<SymScalar> value = DecodeValue(a.Get(u"value"));
        const std::optional<double> low = ParseNumber(a.Get(u"min")), high = ParseNumber(a.Get(u"max"));
        const std::optional<double> animation = ParseNumber(a.Get(u"animation")),
                                    steps = ParseNumber(a.Get(u"steps"));
        if (!value || !low || !high || !animation || !steps)
            return false;
        vxVariable& v = into.variables.FindOrInsert(a.Get(u"name"));
        v.name = SCName::ConstructText(a.Get(u"name"));
        v.value = *value;
        v.minimum = SCReal(*low);
        v.maximum = SCReal(*high);
        v.flag = a.Get(u"flag") == u"1";
        v.animationMode = static_cast<std::int32_t>(*animation);
        v.stepsDivisor = static_cast<std::int32_t>(*steps);
    }
    for (XmlAttributeMap& a : in.functions) {
        const std::optional<SymScalar> value = DecodeValue(a.Get(u"value"));
        if (!value)
            return false;
        vxFunctionVariable& f = into.functions.FindOrInsert(a.Get(u"name"));
        f.name = SCName::ConstructText(a.Get(u"name"));
        f.value = *value;
    }
    return true;
}

} // namespace

bool vxStandInSnapshotIO::Read(vxDoc& doc, std::u16string_view text, Contents& into)
{
    auto collector = std::make_shared<SnapshotCollector>();
    vxXMLParser parser;
    for (const char16_t* name : {u"figure_snapshot", u"object", u"item", u"variable", u"function"})
        parser.RegisterHandler(name, collector);
    if (!parser.ParseString(text) || collector->roots != 1)
        return false;
    into.engine = std::make_unique<FigureEngine>();
    std::vector<SCGObject> objects;
    if (!ReadObjects(*collector, *into.engine, objects) || !ReadVariables(*collector, into) ||
        !ReadItems(*collector, objects, *into.items))
        return false;
    // Variables no object uses any more stay the engine's all the same.
    for (const auto& [name, entry] : into.variables.entries) {
        SymScalar known;
        if (!into.engine->variableEngine.FindVariableByText(name, &known))
            into.engine->variableEngine.FindOrAddVariable(
                SymScalar::ConstructVariable(SCName::ConstructText(name), entry.value.GetValue()));
    }
    // The engine's variables take the values the user had.
    SymVariableArray variables;
    into.engine->variableEngine.ExportAllVariables(variables);
    into.variables.MergeInto(variables);
    if (variables.GetCount() > 0)
        into.engine->SetVariableValues(variables);
    doc.documentMode = collector->graph ? 1 : 0;
    return true;
}

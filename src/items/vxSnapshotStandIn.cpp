/*
 * Turns a figure document into XML text and builds its contents again from that text. Writing goes
 * through engine objects, items, variables and functions, and replaces pointers by position
 * numbers. Reading first collects the elements, then rebuilds the objects in a new engine, the
 * variables, and last the items, which stand on the objects. The writing and reading helpers share
 * attribute names, so a key changed in one must change in the other. What the writer cannot
 * express it marks as unsupported, and the reader refuses a whole snapshot that holds such a mark.
 */
#include "items/vxSnapshotStandIn.h"

#include <charconv>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "engine/graph/ConicVertices.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/Vertices.h"
#include "items/vxAttachedItemBehavior.h"
#include "items/vxCircle.h"
#include "items/vxAngle.h"
#include "items/vxCircleRadius.h"
#include "items/vxCoordinate.h"
#include "items/vxDirection.h"
#include "items/vxDistance.h"
#include "items/vxLabel.h"
#include "items/vxLineInfinite.h"
#include "items/vxLineSegment.h"
#include "items/vxExpression.h"
#include "items/vxPicture.h"
#include "items/vxText.h"
#include "items/vxPoint.h"
#include "items/vxTwoPointAttachment.h"
#include "toolkit/Base64.h"
#include "toolkit/WxText.h"
#include "xml/vxXMLParser.h"

#include <wx/log.h>

namespace {

// Name kinds of the facade's object names, by engine type.
int NameKindOf(int type)
{
    // Segments and lines share one kind and so one name generator. A type that gives 0, such as a
    // distance, has no generator, and ReadObjects then skips registering its name.
    switch (type) {
    case GType::Vector: return 1;
    case GType::Point: return 2;
    case GType::Segment:
    case GType::Line: return 3;
    case GType::Circle: return 4;
    case GType::CentralConic: return 5;
    default: return 0;
    }
}

// Widens byte by byte, which is right for 7-bit text only. Numbers and element names meet that;
// picture data has to as well, because ReadPicture refuses a character above 0x7f.
std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::u16string Escape(const std::u16string& s)
{
    // One pass over the input, so an ampersand that starts a reference written here is not escaped
    // again: a<b becomes a&lt;b, and a literal &lt; in the input becomes &amp;lt;. Other
    // characters pass unit by unit, which keeps surrogate pairs whole.
    std::u16string out;
    for (char16_t c : s) {
        switch (c) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'"': out += u"&quot;"; break;
        // Kept as references: a reader turns white space in attributes into spaces.
        case u'\n': out += u"&#10;"; break;
        case u'\r': out += u"&#13;"; break;
        case u'\t': out += u"&#9;"; break;
        default: out += c;
        }
    }
    return out;
}

// Without a format, to_chars gives the shortest text that from_chars reads back to the same
// double, whatever the locale, so repeated writing and reading does not drift. The shortest form
// can be scientific: 100000 comes out as 1e+05, also for integers, which pass through here as
// doubles. 64 characters are more than any double needs in this form.
std::u16string Number(double x)
{
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
    return Ascii(std::string(buffer, end));
}

// Accepts a number only when it fills the whole text: "12px", an empty text, a leading space and a
// leading plus sign are all refused. Characters above 0x7f are turned away before the narrowing,
// which could otherwise fold them into digits.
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

// For positions in a list. A negative number gives nothing, so the -1 that the writer uses for "no
// object" comes out as a missing reference rather than as an index; a fraction such as 2.5 is
// refused too.
std::optional<long> ParseIndex(const std::u16string& text)
{
    const std::optional<double> x = ParseNumber(text);
    if (!x || *x < 0 || *x != static_cast<double>(static_cast<long>(*x)))
        return std::nullopt;
    return static_cast<long>(*x);
}

// The binary form of the expression as Base64, so that it fits into an attribute and keeps more
// than a decimal number could. A null buffer gives empty text.
std::u16string EncodeExpression(const SymExpression& value)
{
    const RefHandle<SCBufObject> buffer = value.WriteToBuffer();
    if (buffer.IsNull())
        return std::u16string();
    return ToU16String(Base64EncodeBytes(buffer->GetData(), buffer->GetSize()));
}

std::u16string EncodeValue(const SymScalar& value) { return EncodeExpression(SymExpression(value)); }

std::optional<SymExpression> DecodeExpression(const std::u16string& text)
{
    const wxString encoded = ToWxString(text);
    std::size_t capacity = Base64DecodedSize(encoded.length());
    // The extra byte keeps the vector from being empty, so that data() can be handed on even for a
    // size of 0.
    std::vector<std::uint8_t> bytes(capacity + 1);
    if (!Base64Decode(encoded, bytes.data(), &capacity))
        return std::nullopt;
    // After the decoding, capacity is taken as the number of bytes to read, no longer as the size
    // of the buffer. An expression that reads but is empty counts as a failure, so callers need no
    // check of their own.
    SymExpression expression;
    if (!expression.ReadFromBuffer(bytes.data(), capacity) || expression.IsEmpty())
        return std::nullopt;
    return expression;
}

std::optional<SymScalar> DecodeValue(const std::u16string& text)
{
    const std::optional<SymExpression> expression = DecodeExpression(text);
    return expression ? std::optional<SymScalar>(expression->AsSymScalar()) : std::nullopt;
}

struct Attr {
    std::u16string name, value;
};

// Writes one childless element on its own line, with the attributes in the order given. Only the
// values are escaped; the names come from literals and style bit numbers in this code and must
// stay valid XML names.
void Element(std::u16string& out, const char* name, const std::vector<Attr>& attributes)
{
    out += u"<" + Ascii(name);
    for (const Attr& a : attributes)
        out += u" " + a.name + u"=\"" + Escape(a.value) + u"\"";
    out += u"/>\n";
}

std::u16string Flag(bool b) { return b ? u"1" : u"0"; }

// Goes through ParseNumber because Number may write an integer in scientific form: 1e+05 has to
// come back as 100000. Unlike ParseIndex it lets negative values through, and it keeps the result
// within 32 bits, since callers narrow it to int.
std::optional<long> ParseInteger(const std::u16string& text)
{
    const std::optional<double> x = ParseNumber(text);
    if (!x || *x != static_cast<double>(static_cast<long>(*x)) || *x < INT32_MIN || *x > INT32_MAX)
        return std::nullopt;
    return static_cast<long>(*x);
}

std::u16string Colour(const wxColour& c)
{
    return Number(c.Red()) + u"," + Number(c.Green()) + u"," + Number(c.Blue()) + u"," + Number(c.Alpha());
}

// Comma-separated integers, exactly count of them.
std::optional<std::vector<long>> Integers(const std::u16string& text, std::size_t count)
{
    // The loop runs while start is at most the size, so an empty last part is still looked at: in
    // "1,2," the third part is empty, fails to parse and refuses the text. An empty text fails in
    // the same way. After the last real part start is size + 1, which ends the loop.
    std::vector<long> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(u',', start), text.size());
        const std::optional<long> v = ParseInteger(text.substr(start, comma - start));
        if (!v)
            return std::nullopt;
        out.push_back(*v);
        start = comma + 1;
    }
    if (out.size() != count)
        return std::nullopt;
    return out;
}

std::optional<wxColour> ReadColour(const std::u16string& text)
{
    const auto v = Integers(text, 4);
    if (!v)
        return std::nullopt;
    // wxColour takes its channels as bytes, so a value such as 256 would wrap to 0 unless it were
    // refused here.
    for (long c : *v)
        if (c < 0 || c > 255)
            return std::nullopt;
    return wxColour((*v)[0], (*v)[1], (*v)[2], (*v)[3]);
}

// A font as size, family, style, weight, underline and encoding, then its
// face name in an attribute of its own.
std::u16string FontParts(const wxFont& f)
{
    return Number(f.GetPointSize()) + u"," + Number(f.GetFamily()) + u"," + Number(f.GetStyle()) + u"," +
           Number(f.GetWeight()) + u"," + Number(f.GetUnderlined() ? 1 : 0) + u"," + Number(f.GetEncoding());
}

// One display property of a style record as an attribute "style_<bit>",
// written only when the record sets it.
struct StyleField {
    int bit;
    std::u16string (*write)(const vxDisplayProperties& style, int kind);
    bool (*read)(vxDisplayProperties& style, const std::u16string& text);
};

// Each macro makes one table row: the bit, a writer that asks the getter with the item's display
// kind, and a reader that calls the setter only after the text has parsed. The lambdas capture
// nothing, which is what lets them become the plain function pointers of StyleField.
#define PL_COLOUR_FIELD(bit, Name)                                                                         \
    StyleField{bit, [](const vxDisplayProperties& s, int k) { return Colour(s.Get##Name(k)); },            \
               [](vxDisplayProperties& s, const std::u16string& t) {                                       \
                   const std::optional<wxColour> c = ReadColour(t);                                         \
                   if (c)                                                                                   \
                       s.Set##Name(*c);                                                                     \
                   return c.has_value();                                                                    \
               }}
#define PL_INT_FIELD(bit, Name)                                                                            \
    StyleField{bit, [](const vxDisplayProperties& s, int k) { return Number(s.Get##Name(k)); },            \
               [](vxDisplayProperties& s, const std::u16string& t) {                                       \
                   const std::optional<long> v = ParseInteger(t);                                           \
                   if (v)                                                                                   \
                       s.Set##Name(static_cast<std::int32_t>(*v));                                          \
                   return v.has_value();                                                                    \
               }}
// Stricter than the other flags of a snapshot, which take anything but "1" as false: here a text
// other than "0" or "1" fails the read.
#define PL_BOOL_FIELD(bit, Name)                                                                           \
    StyleField{bit, [](const vxDisplayProperties& s, int k) { return Flag(s.Get##Name(k)); },              \
               [](vxDisplayProperties& s, const std::u16string& t) {                                       \
                   if (t != u"0" && t != u"1")                                                              \
                       return false;                                                                        \
                   s.Set##Name(t == u"1");                                                                  \
                   return true;                                                                             \
               }}

// The bit numbers are part of the stored text, through keys such as style_11, so renumbering a
// property would make older snapshots set the wrong one. Bits 10, 22 and 23 have no row. A new
// property needs a row here, or special handling like the font's, before items that set it can be
// written.
const StyleField kStyleFields[] = {
    PL_COLOUR_FIELD(0, FillColour), PL_INT_FIELD(1, FillStyle), PL_COLOUR_FIELD(2, LineColour),
    PL_INT_FIELD(3, LineStyle), PL_INT_FIELD(4, LineWidth), PL_INT_FIELD(5, ArrowPlacement),
    PL_INT_FIELD(6, ArrowheadStyle), PL_COLOUR_FIELD(7, PointColour), PL_INT_FIELD(8, PointSize),
    PL_COLOUR_FIELD(9, TextColour), PL_BOOL_FIELD(11, Visible), PL_INT_FIELD(12, AxisSubdivisions),
    PL_INT_FIELD(13, AngleMode), PL_INT_FIELD(14, LineEquationStyle), PL_BOOL_FIELD(15, Pinned),
    PL_INT_FIELD(16, IvComplexity), PL_INT_FIELD(17, DecimalDigits), PL_INT_FIELD(18, AngleDegrees),
    PL_INT_FIELD(19, Transparency), PL_BOOL_FIELD(20, HideDuringDrag), PL_BOOL_FIELD(21, Permanent),
    PL_BOOL_FIELD(24, Smartboard), PL_INT_FIELD(25, TicCount), PL_BOOL_FIELD(26, HideSymbol),
    PL_BOOL_FIELD(27, ShowArrowheads), PL_INT_FIELD(28, AngleCongruenceStyle), PL_INT_FIELD(29, AxisUnits),
    PL_BOOL_FIELD(30, AxisLabels), PL_INT_FIELD(31, PrecisionType),
};
#undef PL_COLOUR_FIELD
#undef PL_INT_FIELD
#undef PL_BOOL_FIELD

std::u16string StyleKey(int bit) { return u"style_" + Number(bit); }

// The properties set on the item's own record. False when the record sets
// one the stand-in cannot write (the plot and table parts, the editor's bits).
bool StyleAttributes(const vxItem& item, std::vector<Attr>& attributes)
{
    // Walks the table and records in written each bit it has put out; the last line compares that
    // with what the record sets. A property that the record leaves unset adds no attribute and is
    // unset again after reading.
    const vxDisplayProperties& style = item.GetDisplayProperties();
    const int kind = item.GetDisplayKind();
    vxPropertySet written = 0;
    for (const StyleField& field : kStyleFields) {
        if (style.HasAnyOf(vxPropertyBit(field.bit))) {
            attributes.push_back({StyleKey(field.bit), field.write(style, kind)});
            written |= vxPropertyBit(field.bit);
        }
    }
    // The font takes two attributes, so it does not fit the one-text rows of the table. The face
    // name stands apart because it is free text and could hold a comma, which would upset the
    // split of the numeric parts.
    if (style.HasAnyOf(vxPropertyBit(vxDisplayProperties::kTextFontBit))) {
        const wxFont font = style.GetTextFont(kind);
        attributes.push_back({StyleKey(vxDisplayProperties::kTextFontBit), FontParts(font)});
        attributes.push_back({u"font_face", ToU16String(font.GetFaceName())});
        written |= vxPropertyBit(vxDisplayProperties::kTextFontBit);
    }
    // Anything set but not written makes the item unsupported, rather than letting the property
    // vanish without notice on the next read.
    return !style.HasAnyOf(kAllDisplayProperties & ~written);
}

} // namespace

// ---- writing ----

namespace {

// The edges a segment, circle or conic makes to tie itself to its points:
// they come with it.
void CollectOwnedEdges(const SCGObject& o, std::unordered_map<const gobject*, bool>& owned)
{
    // The map serves as a set of addresses; only the presence of a key matters to Write. An edge
    // that is null merely adds a null key, which matches no visited object.
    if (const auto* segment = dynamic_cast<const gsegment*>(o.Get()))
        owned[segment->start_edge.Get()] = owned[segment->end_edge.Get()] = true;
    if (const auto* circle = dynamic_cast<const gcircle*>(o.Get()))
        owned[circle->centre_edge.Get()] = owned[circle->rim_edge.Get()] = true;
    if (const auto* conic = dynamic_cast<const gcentral_conic*>(o.Get()))
        owned[conic->focus_edge[0].Get()] = owned[conic->focus_edge[1].Get()] = owned[conic->on_curve_edge.Get()] =
            true;
}

// The attributes that rebuild one engine object; false for a kind the
// stand-in cannot write.
bool ObjectAttributes(const SCGObject& o, std::unordered_map<const gobject*, long>& index, std::vector<Attr>& a)
{
    // A part is named by the index it got when it was visited, so it must come before the object
    // that uses it. A null part, or one without an index so far, becomes -1, which ReadObjects
    // turns into a null object.
    auto ref = [&](const gobject* g) { return Number(index.count(g) ? index[g] : -1); };
    const auto* segment = dynamic_cast<const gsegment*>(o.Get());
    const auto* distance = dynamic_cast<const SymDistance*>(o.Get());
    const auto* circle = dynamic_cast<const gcircle*>(o.Get());
    const auto* conic = dynamic_cast<const gcentral_conic*>(o.Get());
    const auto* line = dynamic_cast<const gline*>(o.Get());
    const int type = o->GetTypeId();
    // An inactive object is reported as not writable, whatever its type, because no attribute
    // records that state.
    if (!o->IsActive())
        return false;
    if (type == GType::Point) {
        const s_point p = o->as_point();
        a.push_back({u"x", Number(p.x.value)});
        a.push_back({u"y", Number(p.y.value)});
    } else if ((type == GType::Segment || type == GType::Vector) && segment != nullptr) {
        // Vectors and segments are both held as gsegment, so the type number written by Write is
        // what tells them apart when reading.
        a.push_back({u"start", ref(segment->start.Get())});
        a.push_back({u"end", ref(segment->end.Get())});
    } else if (type == GType::Circle && circle != nullptr) {
        a.push_back({u"start", ref(circle->centre.Get())});
        a.push_back({u"end", ref(circle->rim.Get())});
    } else if (type == GType::CentralConic && conic != nullptr) {
        // All three parts are written for every conic. A parabola is rebuilt from the first two
        // alone, so a third of -1 does no harm there.
        a.push_back({u"start", ref(conic->parts[0].Get())});
        a.push_back({u"end", ref(conic->parts[1].Get())});
        a.push_back({u"third", ref(conic->parts[2].Get())});
        a.push_back({u"conic", Number(conic->conic_type)});
    } else if (type == GType::Line && line != nullptr) {
        // The coefficients fix the line as a set of points but not its reference point, so that is
        // written beside them and put back after the line is made.
        const s_line l = line->NumericLine();
        a.push_back({u"a", Number(l.normal.x.value)});
        a.push_back({u"b", Number(l.normal.y.value)});
        a.push_back({u"c", Number(l.constant.value)});
        a.push_back({u"x", Number(line->reference_point.x.value)});
        a.push_back({u"y", Number(line->reference_point.y.value)});
    } else if (type == GType::Distance && distance != nullptr) {
        a.push_back({u"a", ref(distance->end1)});
        a.push_back({u"b", ref(distance->end2)});
        // The value goes out as an encoded expression, not as a decimal number, so that it keeps
        // its symbolic form.
        a.push_back({u"value", EncodeValue(distance->ValueExpression())});
    } else {
        return false;
    }
    return true;
}

// ---- value items ----

const char16_t* FamilyOf(const vxValueItem& item)
{
    // The names returned here are the ones MakeValueItem compares with. Null stands for a value
    // item of another class, which then counts as not writable.
    if (dynamic_cast<const vxDistance*>(&item) != nullptr)
        return u"distance";
    if (dynamic_cast<const vxCircleRadius*>(&item) != nullptr)
        return u"radius";
    if (dynamic_cast<const vxCoordinate*>(&item) != nullptr)
        return u"coordinate";
    if (dynamic_cast<const vxAngle*>(&item) != nullptr)
        return u"angle";
    if (dynamic_cast<const vxDirection*>(&item) != nullptr)
        return u"direction";
    return nullptr;
}

// 0 annotation, 1 constraint, 2 measurement.
int RoleOf(const vxValueItem& item)
{
    // Constraint is what remains when the item is neither an annotation nor a symbolic result, so
    // a new sort of value item would be taken for a constraint until it gets a test here.
    if (dynamic_cast<const vxAnnotation*>(&item) != nullptr)
        return 0;
    return dynamic_cast<const vxItemSymbolicResult*>(&item) != nullptr ? 2 : 1;
}

// The parameters of the placement behaviours value items use.
void BehaviorAttributes(const vxAttachedItemBehavior* b, std::vector<Attr>& a)
{
    // The class of the behaviour is not written. The reader relies on the rebuilt item making the
    // same class by itself and picks the keys from that, so these tests must keep the same order
    // as those in ReadBehavior. A null behaviour, or one of another class, writes nothing.
    if (const auto* two = dynamic_cast<const vxTwoPointAttachment*>(b)) {
        a.push_back({u"b_side", Number(two->side)});
        a.push_back({u"b_across", Number(two->across.value)});
        a.push_back({u"b_along", Number(two->along.value)});
    } else if (const auto* angle = dynamic_cast<const vxLineLineAngleAttachment*>(b)) {
        a.push_back({u"b_offset", Number(angle->angleOffset.value)});
        a.push_back({u"b_distance", Number(angle->distance.value)});
        a.push_back({u"b_q1", Flag(angle->quadrant.first)});
        a.push_back({u"b_q2", Flag(angle->quadrant.second)});
        a.push_back({u"b_arc", Number(angle->arcRadius.value)});
        a.push_back({u"b_not_reflex", Flag(angle->notReflex)});
        a.push_back({u"b_base", Number(angle->baseRadius.value)});
        // One more value for the narrower class, tested inside the branch because all the angle
        // keys above apply to it as well.
        if (const auto* line = dynamic_cast<const vxLineAngleAttachment*>(b))
            a.push_back({u"b_on_line", Number(line->offsetAlongLine.value)});
    } else if (const auto* frame = dynamic_cast<const vxThreePointAttachment*>(b)) {
        a.push_back({u"b_first", Number(frame->first.value)});
        a.push_back({u"b_second", Number(frame->second.value)});
    } else if (const auto* offset = dynamic_cast<const vxPointAttachment*>(b)) {
        a.push_back({u"b_dx", Number(offset->offset.x.value)});
        a.push_back({u"b_dy", Number(offset->offset.y.value)});
    }
}

// The rectangle, aspect and anchor of a box, and its grabbed edges.
void BoxAttributes(const vxResizeableBox& box, std::vector<Attr>& a)
{
    // The stored rectangle is taken instead of GetRect, which would reconcile position and anchor
    // and so could change the box while it is being written. ReadBox expects these very keys; text
    // boxes use others for the ratio and the anchor.
    const wxRect2DDouble rect = box.GetStoredRect();
    a.push_back({u"x", Number(rect.m_x)});
    a.push_back({u"y", Number(rect.m_y)});
    a.push_back({u"width", Number(rect.m_width)});
    a.push_back({u"height", Number(rect.m_height)});
    a.push_back({u"edges", Number(box.GetEdgeFlags())});
    a.push_back({u"aspect_mode", Number(box.GetAspectMode())});
    a.push_back({u"aspect", Number(box.GetAspectRatio())});
    // Both coordinates or neither: ReadBox takes the first key as the sign that an anchor exists
    // and then requires the second.
    if (box.GetPlacement().IsAnchored()) {
        a.push_back({u"box_anchor_x", Number(box.GetPlacement().GetAnchor().x.value)});
        a.push_back({u"box_anchor_y", Number(box.GetPlacement().GetAnchor().y.value)});
    }
}

// Annotations, measurements and distance constraints (the other constraints'
// edges are not written yet).
bool ValueItemAttributes(vxValueItem& item, const std::map<const vxItem*, long>& items, std::vector<Attr>& a)
{
    // Refused kinds return before anything is added. A later failure leaves some attributes
    // behind, which does no harm, because Write then marks the element as unsupported and the
    // reader stops at the mark.
    const char16_t* family = FamilyOf(item);
    const int role = RoleOf(item);
    if (family == nullptr || (role == 1 && std::u16string(family) != u"distance"))
        return false;
    a.push_back({u"kind", u"value"});
    a.push_back({u"family", family});
    a.push_back({u"role", Number(role)});
    // Parents are written as positions in the item list. A parent that has expired or is not in
    // the document's list has no position, and the item cannot be rebuilt without it.
    for (int i = 0; i < item.GetParentCount(); ++i) {
        const auto parent = items.find(item.GetParent(i).lock().get());
        if (parent == items.end())
            return false;
        a.push_back({i == 0 ? u"parent" : u"parent2", Number(parent->second)});
    }
    a.push_back({u"mode", Number(item.GetValueType())});
    a.push_back({u"placement", Number(item.GetPlacementMode())});
    if (const auto* direction = dynamic_cast<const vxDirection*>(&item))
        a.push_back({u"direction_kind", Number(direction->GetDirectionKind())});
    // Constraints carry no selection in the snapshot, and MakeValueItem leaves it alone for the
    // same role.
    if (role != 1)
        a.push_back({u"selected", Flag(item.IsMarkSelected())});
    if (const auto* annotation = dynamic_cast<const vxAnnotation*>(&item)) {
        const MUIObjectHandle text = annotation->GetAnnotationObject();
        a.push_back({u"text", text.IsNull() ? std::u16string() : text->ToLinearText()});
    }
    if (const auto* measure = dynamic_cast<const vxItemSymbolicResult*>(&item))
        a.push_back({u"output", measure->GetOutputName().GetText()});
    BehaviorAttributes(item.GetBehavior().get(), a);
    return true;
}

// A world anchor of an item placed in view coordinates, when it has one.
void PlacementAttributes(const vxViewPlacement& placement, std::vector<Attr>& a)
{
    // Without these keys ReadPlacement leaves the item unanchored, which is a valid state and not
    // an error.
    if (!placement.IsAnchored())
        return;
    a.push_back({u"view_anchor_x", Number(placement.GetAnchor().x.value)});
    a.push_back({u"view_anchor_y", Number(placement.GetAnchor().y.value)});
}

// Text boxes, expressions and expression annotations: their place in view
// coordinates and what they show; false for other kinds.
bool ViewPlacedAttributes(vxItem* i, std::vector<Attr>& a)
{
    // A text box needs no flag for its selection: the edge flags hold it. They are written as they
    // are, so a single grabbed edge also survives.
    if (auto* text = dynamic_cast<vxText*>(i)) {
        const wxRect2DDouble r = text->GetStoredRect();
        a.push_back({u"kind", u"text"});
        a.push_back({u"x", Number(r.m_x)});
        a.push_back({u"y", Number(r.m_y)});
        a.push_back({u"width", Number(r.m_width)});
        a.push_back({u"height", Number(r.m_height)});
        a.push_back({u"edges", Number(text->GetEdgeFlags())});
        a.push_back({u"aspect_mode", Number(text->GetAspectMode())});
        a.push_back({u"aspect_ratio", Number(text->GetAspectRatio())});
        a.push_back({u"text", ToU16String(text->GetText())});
        PlacementAttributes(text->GetPlacement(), a);
        return true;
    }
    auto* annotation = dynamic_cast<vxExpressionAnnotation*>(i);
    if (annotation == nullptr)
        return false;
    // An expression is also an expression annotation here, so the annotation's part is written
    // first and the narrower class adds its mode, output name and typed value.
    auto* expression = dynamic_cast<vxExpression*>(i);
    a.push_back({u"kind", expression != nullptr ? u"expression" : u"annotation_expression"});
    a.push_back({u"x", Number(annotation->GetStoredPosition().x.value)});
    a.push_back({u"y", Number(annotation->GetStoredPosition().y.value)});
    a.push_back({u"text", annotation->GetText()});
    a.push_back({u"selected", Flag(annotation->IsSelected())});
    if (expression != nullptr) {
        a.push_back({u"mode", Number(expression->GetValueType())});
        a.push_back({u"output", expression->GetOutputName().GetText()});
        // The typed value itself: its shown text keeps 15 digits only.
        const SymExpression typed = expression->GetExpression().GetExpression(0);
        if (!typed.IsEmpty())
            a.push_back({u"typed", EncodeExpression(typed)});
    }
    PlacementAttributes(annotation->GetPlacement(), a);
    return true;
}

// The kind of an item and what it keeps beside its engine object; false for
// a kind the stand-in cannot write.
bool ItemAttributes(const vxItemShared& item, const std::map<const vxItem*, long>& items, std::vector<Attr>& a)
{
    vxItem* i = item.get();
    // A false result means that the item is of another kind, not that writing failed, so the tests
    // below go on.
    if (ViewPlacedAttributes(i, a))
        return true;
    if (auto* label = dynamic_cast<vxLabel*>(i)) {
        // Only a label with a point offset and a single listed parent can be written, because dx,
        // dy and one parent are all that MakeItem and ReadItems restore.
        const auto* offset = dynamic_cast<const vxPointAttachment*>(label->GetBehavior().get());
        const auto parent = items.find(label->GetParent(0).lock().get());
        if (offset == nullptr || label->GetParentCount() != 1 || parent == items.end())
            return false;
        a.push_back({u"kind", u"label"});
        a.push_back({u"parent", Number(parent->second)});
        a.push_back({u"dx", Number(offset->offset.x.value)});
        a.push_back({u"dy", Number(offset->offset.y.value)});
        a.push_back({u"placement", Number(label->GetPlacementMode())});
        a.push_back({u"selected", Flag(label->IsSelected())});
        return true;
    }
    if (auto* value = dynamic_cast<vxValueItem*>(i))
        return ValueItemAttributes(*value, items, a);
    if (auto* picture = dynamic_cast<vxPicture*>(i)) {
        // The data as well as the key: this text is also a saved file. The
        // mask is the stored picture's, so that undo gives it back.
        const vxPictureElement element = picture->GetElement(true);
        a.push_back({u"kind", u"picture"});
        a.push_back({u"key", ToU16String(element.key)});
        a.push_back({u"path", ToU16String(element.path)});
        a.push_back({u"source_width", Number(static_cast<double>(element.sourceWidth))});
        a.push_back({u"source_height", Number(static_cast<double>(element.sourceHeight))});
        if (element.mask)
            a.push_back({u"mask", ToU16String(element.mask->GetAsString(wxC2S_HTML_SYNTAX))});
        a.push_back({u"data", Ascii(element.data)});
        BoxAttributes(*picture, a);
        return true;
    }
    if (auto* axis = dynamic_cast<vxLineAxis*>(i)) {
        // The axis test comes before the one for lines, so an item that answers to both is written
        // as an axis and keeps its axis number.
        a.push_back({u"kind", u"axis"});
        a.push_back({u"axis", Number(axis->GetAxis())});
    } else if (auto* line = dynamic_cast<vxLineInfinite*>(i)) {
        s_point p;
        // The item's own point on the line, kept apart from the reference point of the engine
        // line, which ObjectAttributes writes.
        line->GetAnchorPosition(p);
        a.push_back({u"kind", u"line"});
        a.push_back({u"rx", Number(p.x.value)});
        a.push_back({u"ry", Number(p.y.value)});
    } else {
        // Here too the order decides: vector is tried before segment, so an item that is both is
        // written as a vector. MakeItem checks the kind against the type of the engine object.
        const char16_t* kind = dynamic_cast<vxPoint*>(i)        ? u"point"
                               : dynamic_cast<vxVector*>(i)     ? u"vector"
                               : dynamic_cast<vxLineSegment*>(i) ? u"segment"
                               : dynamic_cast<vxCircle*>(i)     ? u"circle"
                               : dynamic_cast<vxConic*>(i)      ? u"conic"
                                                                : nullptr;
        if (kind == nullptr)
            return false;
        a.push_back({u"kind", kind});
    }
    return true;
}

} // namespace

// Writes even what cannot be read back: an unwritable object or item stays in the text with a
// mark, so the numbering of the others does not shift, but Read will refuse the result. The
// objects come first because the items need the index map filled by that pass.
void vxStandInSnapshotIO::Write(vxDoc& doc, std::u16string& out)
{
    out = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n";
    out += u"<figure_snapshot type=\"" + std::u16string(doc.documentMode == 1 ? u"graph" : u"geometry") + u"\">\n";

    std::unordered_map<const gobject*, long> index;
    if (doc.HasFigureEngine()) {
        std::unordered_map<const gobject*, bool> owned;
        // A pass of its own, since an owned edge may be visited before the segment, circle or
        // conic that owns it. Written as objects, such edges would exist twice after reading.
        doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) { CollectOwnedEdges(o, owned); });
        long next = 0;
        doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
            if (o->IsRemoved() || owned.count(o.Get()) != 0)
                return;
            // Counts only the objects that are written, so the indices run 0, 1, 2 without gaps
            // even where removed objects or owned edges were passed over. ReadObjects insists on
            // exactly that.
            const long at = next++;
            index[o.Get()] = at;
            std::vector<Attr> a{{u"index", Number(at)}, {u"type", Number(o->GetTypeId())}, {u"name", o->GetName()}};
            if (!ObjectAttributes(o, index, a))
                a.push_back({u"unsupported", u"1"});
            Element(out, "object", a);
        });
    }

    std::map<const vxItem*, int> draw;
    doc.GetDrawOrderIndices(draw);
    if (vxDoc::ItemSet* items = doc.GetItemSet()) {
        const std::vector<vxItemShared> all = items->priority.Items();
        std::map<const vxItem*, long> itemIndex;
        // The size is taken before the insertion, so the first item gets 0, the second 1, and so
        // on: the place its element will have in the text.
        for (const vxItemShared& item : all)
            itemIndex.emplace(item.get(), static_cast<long>(itemIndex.size()));
        // A second loop, because an item may refer to a parent that comes later in the list; by
        // now every item has its number.
        for (const vxItemShared& item : all) {
            std::vector<Attr> a;
            const auto object = index.find(item->GetEngineObject().Get());
            // -1 covers two cases, an item without an engine object and one whose object was not
            // written. The reader accepts -1 and leaves it to the kind of the item whether it can
            // do without an object.
            a.push_back({u"object", Number(object == index.end() ? -1 : object->second)});
            if (const auto d = draw.find(item.get()); d != draw.end())
                a.push_back({u"draw_index", Number(d->second)});
            if (item->anchorSet) {
                a.push_back({u"anchor_x", Number(item->anchor.x.value)});
                a.push_back({u"anchor_y", Number(item->anchor.y.value)});
            }
            // When ItemAttributes fails, the style is not tried; one mark is enough to make the
            // reader give up.
            if (!ItemAttributes(item, itemIndex, a) || !StyleAttributes(*item, a))
                a.push_back({u"unsupported", u"1"});
            Element(out, "item", a);
        }
    }

    // The value is an encoded expression, while the limits are plain numbers; ReadVariables
    // decodes them in the same two ways.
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
    // Only copies the attributes and checks nothing. Keeping them in lists lets Read work through
    // objects, variables and items in the order it needs, whatever their order in the text. The
    // roots are counted so that a text with none or with two can be refused.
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

// Makes the objects in the order of their indices and appends each to made, so that index and
// place agree. It stops at the first element it cannot use; the objects made up to then remain in
// the engine, which Read's caller must then not use.
bool ReadObjects(SnapshotCollector& in, FigureEngine& engine, std::vector<SCGObject>& made)
{
    for (XmlAttributeMap& a : in.objects) {
        const std::optional<long> at = ParseIndex(a.Get(u"index"));
        const std::optional<double> type = ParseNumber(a.Get(u"type"));
        // The index must equal the number of objects made so far. A gap, a repeat or a changed
        // order would let later references point at the wrong object without any sign.
        if (!at || *at != static_cast<long>(made.size()) || !type || a.Get(u"unsupported") == u"1")
            return false;
        // Finds objects already made only, so a reference to the object itself or to a later one
        // gives a null object, as do -1 and unreadable text.
        auto object = [&](const std::u16string& key) -> SCGObject {
            const std::optional<long> i = ParseIndex(a.Get(key));
            return i && *i < static_cast<long>(made.size()) ? made[static_cast<std::size_t>(*i)] : SCGObject();
        };
        const SCName name = SCName::ConstructText(a.Get(u"name"));
        auto number = [&](const char16_t* key) { return ParseNumber(a.Get(key)); };
        SCGObject result;
        if (*type == GType::Point) {
            const std::optional<double> x = number(u"x"), y = number(u"y");
            if (!x || !y)
                return false;
            result = engine.AddPoint(*x, *y, false);
        } else if (*type == GType::Segment) {
            result = engine.AddSegment(object(u"start"), object(u"end"), false);
        } else if (*type == GType::Vector) {
            result = engine.AddVector(object(u"start"), object(u"end"), false);
        } else if (*type == GType::Circle) {
            result = engine.AddCircle(object(u"start"), object(u"end"), false);
        } else if (*type == GType::CentralConic) {
            const std::optional<double> kind = number(u"conic");
            if (!kind)
                return false;
            // A conic type of 2 takes the parabola's own call with two parts; the other types pass
            // three parts and the type itself.
            result = *kind == 2 ? engine.AddParabola(object(u"start"), object(u"end"), false)
                                : engine.AddCentralConic(object(u"start"), object(u"end"), object(u"third"),
                                                         static_cast<int>(*kind), false);
        } else if (*type == GType::Line) {
            const std::optional<double> la = number(u"a"), lb = number(u"b"), lc = number(u"c"), x = number(u"x"),
                                        y = number(u"y");
            if (!la || !lb || !lc || !x || !y)
                return false;
            result = engine.AddLine(SymScalar::ConstructReal(SCReal(*la)), SymScalar::ConstructReal(SCReal(*lb)),
                                    SymScalar::ConstructReal(SCReal(*lc)), false);
            // AddLine gets the coefficients only, so the saved reference point is stored into the
            // new line afterwards.
            if (auto* line = dynamic_cast<gline*>(result.Get()))
                line->reference_point = s_point(*x, *y);
        } else if (*type == GType::Distance) {
            const std::optional<SymScalar> value = DecodeValue(a.Get(u"value"));
            // Starts as false so that an undecodable value, for which AddDistance is never called,
            // ends in the same refusal as a distance the engine turns down.
            bool ok = false;
            if (value)
                result = engine.AddDistance(object(u"a"), object(u"b"), *value, ok);
            if (!ok)
                return false;
        } else {
            return false;
        }
        // Kind 0 has no generator to tell. For the others the name goes to the generator of its
        // kind as well as onto the object, where an empty name is left out.
        if (const int kind = NameKindOf(static_cast<int>(*type)); kind != 0)
            engine.objectNameGenerator.GetGenerator(kind).AddName(name);
        // A null result must not enter made: later objects and items would refer to it by index as
        // if it existed.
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
    // Starts from a fresh record and sets only the properties whose keys are present, so a
    // property missing from the text stays as a fresh record has it. The item gets the record only
    // once every part has been read.
    vxDisplayProperties style;
    for (const StyleField& field : kStyleFields)
        if (a.count(StyleKey(field.bit)) != 0 && !field.read(style, a.Get(StyleKey(field.bit))))
            return false;
    if (const std::u16string key = StyleKey(vxDisplayProperties::kTextFontBit); a.count(key) != 0) {
        // The six numbers must stand in the order in which FontParts writes them; the tuple only
        // gives them names before they are cast to the wxWidgets enumerations.
        const auto v = Integers(a.Get(key), 6);
        if (!v)
            return false;
        const auto [size, family, fontStyle, weight, underlined, encoding] =
            std::tuple((*v)[0], (*v)[1], (*v)[2], (*v)[3], (*v)[4], (*v)[5]);
        style.SetTextFont(wxFont(static_cast<int>(size), static_cast<wxFontFamily>(family),
                                 static_cast<wxFontStyle>(fontStyle), static_cast<wxFontWeight>(weight),
                                 underlined != 0, ToWxString(a.Get(u"font_face")),
                                 static_cast<wxFontEncoding>(encoding)));
    }
    item.SetDisplayProperties(style);
    return true;
}

// What BoxAttributes wrote; false when a part is missing or unreadable.
bool ReadBox(XmlAttributeMap& a, vxResizeableBox& box)
{
    const std::optional<double> x = ParseNumber(a.Get(u"x")), y = ParseNumber(a.Get(u"y"));
    const std::optional<double> w = ParseNumber(a.Get(u"width")), h = ParseNumber(a.Get(u"height"));
    const std::optional<long> edges = ParseInteger(a.Get(u"edges")), mode = ParseInteger(a.Get(u"aspect_mode"));
    const std::optional<double> ratio = ParseNumber(a.Get(u"aspect"));
    // Everything but the anchor is required. The edge flags must lie in 0 to 15, the combinations
    // of the four edge bits; 0 is a box that is not selected.
    if (!x || !y || !w || !h || !edges || !mode || !ratio || *edges < 0 || *edges > vxResizeableBox::kAllEdges)
        return false;
    box.SetStoredRect(wxRect2DDouble(*x, *y, *w, *h));
    box.SetEdgeFlags(static_cast<int>(*edges));
    box.SetAspect(static_cast<int>(*mode), *ratio);
    if (a.count(u"box_anchor_x") != 0) {
        const std::optional<double> ax = ParseNumber(a.Get(u"box_anchor_x")), ay = ParseNumber(a.Get(u"box_anchor_y"));
        if (!ax || !ay)
            return false;
        box.SetAnchor(s_point(*ax, *ay));
    }
    return true;
}

// A picture element; a picture that never had one (an empty key, no data)
// comes back empty.
vxItemShared ReadPicture(XmlAttributeMap& a)
{
    vxPictureElement element;
    element.key = ToWxString(a.Get(u"key"));
    element.path = ToWxString(a.Get(u"path"));
    const std::optional<long> width = ParseInteger(a.Get(u"source_width"));
    const std::optional<long> height = ParseInteger(a.Get(u"source_height"));
    // The source size is required even of an empty picture, since the writer puts it out for every
    // picture.
    if (!width || !height)
        return nullptr;
    element.sourceWidth = *width;
    element.sourceHeight = *height;
    // An empty text means that the picture has no mask. A text that is there but names no colour
    // fails the read, instead of showing the picture without its mask.
    if (const std::u16string mask = a.Get(u"mask"); !mask.empty()) {
        const wxColour colour(ToWxString(mask));
        if (!colour.IsOk())
            return nullptr;
        element.mask = colour;
    }
    // The data was widened from bytes by Ascii, so narrowing reverses it exactly as long as each
    // character is 7-bit.
    for (char16_t c : a.Get(u"data")) {
        if (c > 0x7f)
            return nullptr;
        element.data += static_cast<char>(c);
    }
    auto picture = std::make_shared<vxPicture>();
    // A picture without key and data must not go through ReadElement, for there is nothing to
    // load; its box is still restored.
    if (element.key.empty() && element.data.empty())
        return ReadBox(a, *picture) ? picture : nullptr;
    wxString problem;
    if (!picture->ReadElement(element, problem) || !ReadBox(a, *picture))
        return nullptr;
    // ReadElement can succeed and still report a problem. The picture is then kept and the problem
    // logged, so one doubtful picture does not cost the user the whole figure.
    if (!problem.empty())
        wxLogWarning("%s", problem);
    return picture;
}

// The item of one element on its engine object (labels get theirs later).
vxItemShared MakeItem(XmlAttributeMap& a, const SCGObject& object)
{
    const std::u16string kind = a.Get(u"kind");
    // -1 stands for no object. The tests below ask for kind and type together, so a "segment"
    // element on a point object matches none of them and gives null, which makes ReadItems fail.
    const int type = object.Get() != nullptr ? object->GetTypeId() : -1;
    if (kind == u"point" && type == GType::Point)
        return std::make_shared<vxPoint>(object);
    if (kind == u"segment" && type == GType::Segment)
        return std::make_shared<vxLineSegment>(object);
    if (kind == u"vector" && type == GType::Vector)
        return std::make_shared<vxVector>(object);
    if (kind == u"circle" && type == GType::Circle)
        return std::make_shared<vxCircle>(object);
    if (kind == u"conic" && type == GType::CentralConic)
        return std::make_shared<vxConic>(object);
    if (kind == u"line" && type == GType::Line) {
        const std::optional<double> x = ParseNumber(a.Get(u"rx")), y = ParseNumber(a.Get(u"ry"));
        if (!x || !y)
            return nullptr;
        auto line = std::make_shared<vxLineInfinite>(object);
        // Puts back the item's own point, which rx and ry hold, after the item has been made on
        // its engine line.
        line->SetReferencePoint(s_point(*x, *y));
        return line;
    }
    if (kind == u"axis" && type == GType::Line) {
        const std::optional<long> axis = ParseInteger(a.Get(u"axis"));
        return axis ? std::make_shared<vxLineAxis>(object, static_cast<std::int32_t>(*axis)) : nullptr;
    }
    if (kind == u"picture" && object.Get() == nullptr)
        return ReadPicture(a);
    // The label is built without a parent, because the parent may stand later in the list;
    // ReadItems connects the two once all items exist.
    if (kind == u"label" && object.Get() == nullptr) {
        const std::optional<double> dx = ParseNumber(a.Get(u"dx")), dy = ParseNumber(a.Get(u"dy"));
        const std::optional<long> placement = ParseInteger(a.Get(u"placement"));
        if (!dx || !dy || !placement)
            return nullptr;
        auto label = std::make_shared<vxLabel>();
        auto offset = std::make_shared<vxPointAttachment>();
        offset->offset = s_vector(*dx, *dy);
        label->SetBehavior(offset);
        label->SetPlacementMode(static_cast<int>(*placement), false);
        label->SetSelected(a.Get(u"selected") == u"1");
        return label;
    }
    return nullptr;
}

// The item PlacementAttributes described; false when a part is unreadable.
template <class Item>
bool ReadPlacement(XmlAttributeMap& a, Item& item)
{
    // Returns true when there is no anchor; false is kept for an anchor that is there but broken,
    // for instance one with an x but no y.
    if (a.count(u"view_anchor_x") == 0)
        return true;
    const std::optional<double> x = ParseNumber(a.Get(u"view_anchor_x")), y = ParseNumber(a.Get(u"view_anchor_y"));
    if (!x || !y)
        return false;
    item.SetAnchor(s_point(*x, *y));
    return true;
}

// The text box, expression or expression annotation ViewPlacedAttributes
// described; null for other kinds or an unreadable one.
vxItemShared MakeViewPlacedItem(vxDoc& doc, XmlAttributeMap& a)
{
    const std::u16string kind = a.Get(u"kind");
    const std::optional<double> x = ParseNumber(a.Get(u"x")), y = ParseNumber(a.Get(u"y"));
    // All three kinds have a position, so it is checked before the kind is looked at.
    if (!x || !y)
        return nullptr;
    if (kind == u"text") {
        const std::optional<double> w = ParseNumber(a.Get(u"width")), h = ParseNumber(a.Get(u"height"));
        const std::optional<double> ratio = ParseNumber(a.Get(u"aspect_ratio"));
        const std::optional<long> edges = ParseInteger(a.Get(u"edges")), mode = ParseInteger(a.Get(u"aspect_mode"));
        if (!w || !h || !ratio || !edges || !mode)
            return nullptr;
        auto text = std::make_shared<vxText>(wxRect2DDouble(*x, *y, *w, *h));
        text->SetEdgeFlags(static_cast<int>(*edges));
        text->SetAspect(static_cast<int>(*mode), *ratio);
        text->SetText(ToWxString(a.Get(u"text")));
        // SetSelected is not called for a text box: the edge flags set above already say whether
        // it is selected.
        return ReadPlacement(a, *text) ? text : nullptr;
    }
    std::shared_ptr<vxExpressionAnnotation> item;
    const MUIObjectHandle shown = MUIStringHandleFromText(a.Get(u"text"));
    if (kind == u"annotation_expression") {
        item = std::make_shared<vxExpressionAnnotation>(*x, *y, shown);
    } else if (kind == u"expression") {
        const std::optional<long> mode = ParseInteger(a.Get(u"mode"));
        if (!mode)
            return nullptr;
        vxResultSettings settings = vxResultSettings::ConstructDefault();
        settings.name = SCName::ConstructText(a.Get(u"output"));
        settings.keepRequestedName = true;
        auto expression = std::make_shared<vxExpression>(*x, *y, shown, doc.GetBackgroundEvaluateHandler(),
                                                         doc.GetResultManager(), settings, static_cast<int>(*mode),
                                                         nullptr, false);
        // Replaces what was read from the shown text by the value as typed, so digits beyond the
        // shown ones are not lost. The writer leaves the key out when there was no typed value,
        // and the shown text then stands.
        if (a.count(u"typed") != 0) {
            const std::optional<SymExpression> typed = DecodeExpression(a.Get(u"typed"));
            if (!typed)
                return nullptr;
            expression->SetExpression(*typed);
        }
        item = expression;
    } else {
        return nullptr;
    }
    item->SetSelected(a.Get(u"selected") == u"1");
    return ReadPlacement(a, *item) ? item : nullptr;
}

// The parameters BehaviorAttributes wrote, into the behaviour the item
// made; false when one is missing or unreadable.
bool ReadBehavior(XmlAttributeMap& a, vxAttachedItemBehavior* b)
{
    // Assigns only when the text parses and reports whether it did, so the calls can be chained
    // with && and the first unreadable key ends the chain. A behaviour left half filled does not
    // matter, since MakeValueItem then drops the whole item.
    auto number = [&](const char16_t* key, SCReal& out) {
        const std::optional<double> x = ParseNumber(a.Get(key));
        if (x)
            out = SCReal(*x);
        return x.has_value();
    };
    auto flag = [&](const char16_t* key) { return a.Get(key) == u"1"; };
    if (auto* two = dynamic_cast<vxTwoPointAttachment*>(b)) {
        two->side = flag(u"b_side") ? 1 : 0;
        return number(u"b_across", two->across) && number(u"b_along", two->along);
    }
    // The class of the behaviour that the item made decides which keys are required. If an item's
    // constructor came to make another class, older snapshots would lack its keys and fail here.
    if (auto* angle = dynamic_cast<vxLineLineAngleAttachment*>(b)) {
        angle->quadrant = ktAngleQuadrant(flag(u"b_q1"), flag(u"b_q2"));
        angle->notReflex = flag(u"b_not_reflex");
        auto* line = dynamic_cast<vxLineAngleAttachment*>(b);
        return number(u"b_offset", angle->angleOffset) && number(u"b_distance", angle->distance) &&
               number(u"b_arc", angle->arcRadius) && number(u"b_base", angle->baseRadius) &&
               (line == nullptr || number(u"b_on_line", line->offsetAlongLine));
    }
    if (auto* frame = dynamic_cast<vxThreePointAttachment*>(b))
        return number(u"b_first", frame->first) && number(u"b_second", frame->second);
    if (auto* offset = dynamic_cast<vxPointAttachment*>(b))
        return number(u"b_dx", offset->offset.x) && number(u"b_dy", offset->offset.y);
    // A null behaviour, or one of a class without saved parameters, is fine: BehaviorAttributes
    // wrote nothing for it.
    return true;
}

// A value item on the items already made (its parents are never value
// items) and its engine object.
vxItemShared MakeValueItem(vxDoc& doc, XmlAttributeMap& a, const std::vector<vxItemShared>& made,
                           const SCGObject& object)
{
    // A reference out of range gives an empty pointer. So does one to a value item not made yet,
    // since its entry in made is still null; both are caught by the expired() tests below.
    auto parent = [&](const char16_t* key) -> vxItemWeak {
        const std::optional<long> i = ParseIndex(a.Get(key));
        return i && *i < static_cast<long>(made.size()) ? made[static_cast<std::size_t>(*i)] : nullptr;
    };
    const std::u16string family = a.Get(u"family");
    const std::optional<long> role = ParseInteger(a.Get(u"role")), mode = ParseInteger(a.Get(u"mode"));
    const std::optional<long> placement = ParseInteger(a.Get(u"placement"));
    const std::optional<long> directionKind = ParseInteger(a.Get(u"direction_kind"));
    const vxItemWeak p = parent(u"parent"), q = parent(u"parent2");
    // Checks what each family needs before anything is built: every one has a first parent,
    // distance and angle need a second, and direction needs its kind. For instance, an angle with
    // only one readable parent is refused.
    if (!role || !mode || !placement || p.expired() || (family == u"distance" && q.expired()) ||
        (family == u"angle" && q.expired()) || (family == u"direction" && !directionKind))
        return nullptr;
    const MUIObjectHandle text = MUIStringHandleFromText(a.Get(u"text"));
    vxResultSettings settings = vxResultSettings::ConstructDefault();
    settings.name = SCName::ConstructText(a.Get(u"output"));
    settings.keepRequestedName = true;
    const auto manager = doc.GetResultManager();
    const auto handler = doc.GetBackgroundEvaluateHandler();
    const int m = static_cast<int>(*mode);
    // The quadrant is read here because the angle constructors take it; ReadBehavior later reads
    // the same two keys into the attachment, so both agree.
    const ktAngleQuadrant quadrant(a.Get(u"b_q1") == u"1", a.Get(u"b_q2") == u"1");
    const std::int32_t kind = directionKind ? static_cast<std::int32_t>(*directionKind) : 0;
    std::shared_ptr<vxValueItem> item;
    // The role numbers are those of RoleOf. A family or role that matches no branch leaves item
    // null, which the test after the switch turns into a failure.
    switch (*role) {
    case 0:
        if (family == u"distance")
            item = std::make_shared<vxDistanceAnnotation>(p, q, text);
        else if (family == u"radius")
            item = std::make_shared<vxCircleRadiusAnnotation>(p, text);
        else if (family == u"coordinate")
            item = std::make_shared<vxCoordinateAnnotation>(p, text);
        else if (family == u"angle")
            item = std::make_shared<vxAngleAnnotation>(quadrant, p, q, text);
        else if (family == u"direction")
            item = std::make_shared<vxDirectionAnnotation>(p, kind, text);
        break;
    case 1:
        // The constraint stands on an engine distance rebuilt by ReadObjects, so it needs that
        // very object; annotations and measurements take only their parents here.
        if (family == u"distance" && object.Get() != nullptr && object->GetTypeId() == GType::Distance)
            item = std::make_shared<vxDistanceConstraint>(object, p, q);
        break;
    case 2:
        if (family == u"distance")
            item = std::make_shared<vxDistanceMeasure>(manager, handler, settings, p, q, m);
        else if (family == u"radius")
            item = std::make_shared<vxCircleRadiusMeasure>(manager, handler, settings, p, m);
        else if (family == u"coordinate")
            item = std::make_shared<vxCoordinateMeasure>(manager, handler, settings, p, m);
        else if (family == u"angle")
            item = std::make_shared<vxAngleMeasure>(manager, handler, settings, quadrant, p, q, m);
        else if (family == u"direction")
            item = std::make_shared<vxDirectionMeasure>(manager, handler, settings, p, kind, m);
        break;
    default:
        break;
    }
    if (!item || !ReadBehavior(a, item->GetBehavior().get()))
        return nullptr;
    item->SetPlacementMode(static_cast<int>(*placement), false);
    // The writer puts out no selection for constraints, so reading one here would deselect them on
    // every read.
    if (*role != 1)
        item->SetMarkSelected(a.Get(u"selected") == u"1");
    return item;
}

// Works in passes: first the items that stand on objects or on nothing, then the value items that
// need those as parents, then styles, anchors and label parents. The item set is filled only after
// all of that has succeeded, so a failed read adds nothing to it.
bool ReadItems(vxDoc& doc, SnapshotCollector& in, const std::vector<SCGObject>& objects, vxDocItemSet& items)
{
    std::map<const vxItem*, int> draw;
    std::vector<vxItemShared> made;
    auto object = [&](XmlAttributeMap& a) {
        const std::optional<long> at = ParseInteger(a.Get(u"object"));
        return at && *at >= 0 && *at < static_cast<long>(objects.size()) ? objects[static_cast<std::size_t>(*at)]
                                                                         : SCGObject();
    };
    for (XmlAttributeMap& a : in.items) {
        const std::optional<long> at = ParseInteger(a.Get(u"object"));
        // -1 is allowed and means no object; with three objects, -1 to 2 pass. Other values are
        // refused here, because the lambda above would quietly turn them into "no object".
        if (!at || *at < -1 || *at >= static_cast<long>(objects.size()) || a.Get(u"unsupported") == u"1")
            return false;
        // Value items follow once the items they stand on are made.
        if (a.Get(u"kind") == u"value") {
            // The null entry keeps the place, so that made[i] still belongs to element i and the
            // parent numbers stay right.
            made.push_back(nullptr);
            continue;
        }
        // Text boxes, expressions and expression annotations are told by having both x and text
        // and no object. A picture has x but no text, and a label has dx instead of x, so both go
        // to MakeItem.
        const vxItemShared item = object(a).Get() == nullptr && a.count(u"x") != 0 && a.count(u"text") != 0
                                      ? MakeViewPlacedItem(doc, a)
                                      : MakeItem(a, object(a));
        if (!item)
            return false;
        made.push_back(item);
    }
    // A null entry can only be a value item here, since any other element without an item has
    // already ended the read. Each new one takes its own place, and the order of the elements is
    // kept.
    for (std::size_t i = 0; i < made.size(); ++i)
        if (!made[i] && !(made[i] = MakeValueItem(doc, in.items[i], made, object(in.items[i]))))
            return false;
    for (std::size_t i = 0; i < made.size(); ++i) {
        XmlAttributeMap& a = in.items[i];
        vxItem& item = *made[i];
        if (!ReadStyle(a, item))
            return false;
        // Reading the style restyles a text; the text is kept as it was written.
        if (auto* text = dynamic_cast<vxText*>(&item))
            text->SetText(ToWxString(a.Get(u"text")));
        if (a.count(u"anchor_x")) {
            const std::optional<double> x = ParseNumber(a.Get(u"anchor_x")), y = ParseNumber(a.Get(u"anchor_y"));
            if (!x || !y)
                return false;
            // Point and flag are set together: Write looks at the flag to decide whether the point
            // is worth writing.
            item.anchor = s_point(*x, *y);
            item.anchorSet = true;
        }
        // The key is missing for an item that had no draw index; it then has no entry in the map
        // given to SortDrawOrder.
        if (a.count(u"draw_index")) {
            const std::optional<long> index = ParseIndex(a.Get(u"draw_index"));
            if (!index)
                return false;
            draw[&item] = static_cast<int>(*index);
        }
        // Parents are named by their place among the items, before or after.
        if (auto* label = dynamic_cast<vxLabel*>(&item)) {
            const std::optional<long> parent = ParseIndex(a.Get(u"parent"));
            // The parent's number must lie within the list and must not be the label's own, which
            // would hang the label on itself.
            if (!parent || *parent >= static_cast<long>(made.size()) || made[*parent].get() == label)
                return false;
            label->SetParent(made[static_cast<std::size_t>(*parent)], 0);
        }
    }
    // Adding in element order keeps the order in which Write listed the items; the draw order is a
    // separate one and is sorted from the saved indices once all are in.
    for (const vxItemShared& item : made)
        items.Add(item);
    items.SortDrawOrder(draw);
    return true;
}

// Fills the document's variable and function tables only. The engine gets to know the variables
// later, in Read, once the items are made as well.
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

// Builds into contents that the caller owns; into.items must already point to a set. The document
// itself is left alone until the last step. After a failure the contents may hold a partly filled
// engine and variables, so they must not be used.
bool vxStandInSnapshotIO::Read(vxDoc& doc, std::u16string_view text, Contents& into)
{
    auto collector = std::make_shared<SnapshotCollector>();
    vxXMLParser parser;
    // One collector serves all five names, which keeps the elements in a single place. A new
    // element needs its name here and a branch in StartElement.
    for (const char16_t* name : {u"figure_snapshot", u"object", u"item", u"variable", u"function"})
        parser.RegisterHandler(name, collector);
    // Exactly one root is asked for, so well-formed XML of another sort, where the count stays 0,
    // is refused and not taken for an empty figure.
    if (!parser.ParseString(text) || collector->roots != 1)
        return false;
    into.engine = std::make_unique<FigureEngine>();
    std::vector<SCGObject> objects;
    // The order matters: the items look up their engine objects by index, so ReadObjects has to
    // finish before ReadItems starts. The first failure skips the rest.
    if (!ReadObjects(*collector, *into.engine, objects) || !ReadVariables(*collector, into) ||
        !ReadItems(doc, *collector, objects, *into.items))
        return false;
    // Variables no object uses any more stay the engine's all the same.
    for (const auto& [name, entry] : into.variables.entries) {
        // Used only for the lookup; what counts is whether the name was found. A variable that no
        // object brought into the engine is added with its saved value, so that the export below
        // includes it.
        SymScalar known;
        if (!into.engine->variableEngine.FindVariableByText(name, &known))
            into.engine->variableEngine.FindOrAddVariable(
                SymScalar::ConstructVariable(SCName::ConstructText(name), entry.value.GetValue()));
    }
    // The engine's variables take the values the user had.
    SymVariableArray variables;
    // Exports what the engine has, lays the saved values over it and sets them in one call, so the
    // figure is not brought up to date once for each variable.
    into.engine->variableEngine.ExportAllVariables(variables);
    into.variables.MergeInto(variables);
    // A figure without variables skips the call, as there is nothing to set.
    if (variables.GetCount() > 0)
        into.engine->SetVariableValues(variables);
    // The only change made to the document's own fields here, and the last step, so a snapshot
    // that fails anywhere above leaves the mode as it was.
    doc.documentMode = collector->graph ? 1 : 0;
    return true;
}

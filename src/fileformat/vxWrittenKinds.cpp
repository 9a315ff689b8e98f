/*
 * Gathers the small helpers that figure element readers and writers share: finding and changing an
 * object's place in the engine's order, mapping points to their labels, parsing numbers with
 * fallbacks, and storing view anchors and box states. The writing helpers leave out settings that
 * equal what a reader would assume, and the reading side keeps absent settings as empty optionals.
 * vxBoxState carries such settings from the attributes to the box once it exists.
 */
#include "document/vxDoc.h"
#include "engine/graph/gobject.h"
#include "fileformat/vxFigureElementKinds.h"
#include "fileformat/wxXmlOutputStream.h"
#include "items/vxResizeableBox.h"
#include "items/vxLabel.h"

int vxRawObjectPlace(vxDoc& doc, const SCGObject& object)
{
    int place = 0, found = -1;
    // The place is a count over the engine's visiting order, compared by object identity. Without
    // an engine, or if the object is not met, the result is -1.
    if (doc.HasFigureEngine())
        doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
            if (o.Get() == object.Get())
                found = place;
            ++place;
        });
    return found;
}

void vxMoveObjectNextTo(vxDoc& doc, const SCGObject& object, const SCGObject& anchor, bool after)
{
    // Objects that cannot be found, or an anchor that is the object itself, leave the order as it
    // is.
    const int from = vxRawObjectPlace(doc, object), at = vxRawObjectPlace(doc, anchor);
    if (from < 0 || at < 0 || from == at)
        return;
    // Taking the object out first shifts what follows it.
    const int to = (after ? at + 1 : at) - (from < at ? 1 : 0);
    doc.SetObjectOrder(object, to);
}

namespace {

class PointLabelVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    void Visit(vxLabel& label, const vxItemWeak& self) override
    {
        vxItemWeakList parents;
        label.GetParents(parents);
        // A label belongs to its first parent. If several labels share a point, the first one
        // visited is kept, because try_emplace does not replace an entry.
        if (const vxItemShared point = parents.empty() ? vxItemShared() : parents.front().lock())
            labels.try_emplace(point.get(), self);
    }
    std::unordered_map<const vxItem*, vxItemWeak> labels;
};

} // namespace

std::unordered_map<const vxItem*, vxItemWeak> vxMapPointLabels(vxDoc& doc)
{
    PointLabelVisitor visitor;
    doc.WalkItems(visitor, 0);
    return std::move(visitor.labels);
}

double vxReadReal(XmlAttributeMap& attributes, const char16_t* key, double fallback)
{
    double value = fallback;
    return vxDocXmlParser::vxDocXmlHandler::ParseNumber(attributes.Get(key), value) ? value : fallback;
}

std::int32_t vxParseInteger(std::u16string_view text, std::int32_t fallback)
{
    double value = 0;
    // Only whole numbers pass: "3.0" gives 3, while "2.5" is cut to 2, differs from the parsed
    // value and yields the fallback.
    if (!vxDocXmlParser::vxDocXmlHandler::ParseNumber(text, value) ||
        value != static_cast<double>(static_cast<std::int32_t>(value)))
        return fallback;
    return static_cast<std::int32_t>(value);
}

void vxChildIdHandler::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    // A fixed key of the handler takes precedence; without one the child's own "type" attribute
    // serves as the key.
    if (parser_ != nullptr)
        parser_->AddChildValue(key_ != nullptr ? std::u16string(key_) : attributes.Get(u"type"), attributes.Get(u"id"));
}

void vxWriteAnchor(wxXmlOutputStream& writer, const vxViewPlacement& placement)
{
    if (!placement.IsAnchored())
        return;
    writer.WriteAttribute(u"anchor_x", placement.GetAnchor().x.value);
    writer.WriteAttribute(u"anchor_y", placement.GetAnchor().y.value);
}

std::optional<s_point> vxReadAnchor(XmlAttributeMap& attributes)
{
    double x = 0, y = 0;
    // An anchor needs both coordinates, so one alone counts as none.
    if (!vxDocXmlParser::vxDocXmlHandler::ParseNumber(attributes.Get(u"anchor_x"), x) ||
        !vxDocXmlParser::vxDocXmlHandler::ParseNumber(attributes.Get(u"anchor_y"), y))
        return std::nullopt;
    return s_point(x, y);
}

void vxWriteBoxState(wxXmlOutputStream& writer, const vxResizeableBox& box, double readRatio)
{
    if (box.GetEdgeFlags() != 0)
        writer.WriteAttribute(u"edges", static_cast<std::int32_t>(box.GetEdgeFlags()));
    // readRatio is the ratio the caller expects a reader to arrive at unaided. Mode and ratio are
    // written as a pair, since vxBoxState accepts neither alone.
    if (box.GetAspectMode() != vxResizeableBox::kAspectDraggedEdgeLeads || box.GetAspectRatio() != readRatio) {
        writer.WriteAttribute(u"aspect_mode", static_cast<std::int32_t>(box.GetAspectMode()));
        writer.WriteAttribute(u"aspect_ratio", box.GetAspectRatio());
    }
    vxWriteAnchor(writer, box.GetPlacement());
}

double vxRectangleRatio(const vxResizeableBox& box)
{
    // A rectangle 200 wide and 100 high gives 2; zero height gives 0 instead of a division.
    const wxRect2DDouble rect = box.GetStoredRect();
    return rect.m_height != 0 ? rect.m_width / rect.m_height : 0.0;
}

vxBoxState::vxBoxState(XmlAttributeMap& attributes) : anchor(vxReadAnchor(attributes))
{
    // The fallback -1 fails the range test, so missing or out-of-range flags leave edges unset and
    // ApplyTo does not touch the box's own.
    const std::int32_t grabbed = vxParseInteger(attributes.Get(u"edges"), -1);
    if (grabbed >= 0 && grabbed <= vxResizeableBox::kAllEdges)
        edges = grabbed;
    const std::int32_t mode = vxParseInteger(attributes.Get(u"aspect_mode"), -1);
    double ratio = 0;
    if (mode >= 0 && vxDocXmlParser::vxDocXmlHandler::ParseNumber(attributes.Get(u"aspect_ratio"), ratio))
        aspect = std::make_pair(static_cast<int>(mode), ratio);
}

void vxBoxState::ApplyTo(vxResizeableBox& box) const
{
    if (edges)
        box.SetEdgeFlags(*edges);
    if (aspect)
        box.SetAspect(aspect->first, aspect->second);
    if (anchor)
        box.SetAnchor(*anchor);
}

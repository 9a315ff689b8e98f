#include "document/vxDoc.h"
#include "engine/graph/gobject.h"
#include "fileformat/vxFigureElementKinds.h"
#include "items/vxLabel.h"

int vxRawObjectPlace(vxDoc& doc, const SCGObject& object)
{
    int place = 0, found = -1;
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
    if (!vxDocXmlParser::vxDocXmlHandler::ParseNumber(text, value) ||
        value != static_cast<double>(static_cast<std::int32_t>(value)))
        return fallback;
    return static_cast<std::int32_t>(value);
}

void vxChildIdHandler::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    if (parser_ != nullptr)
        parser_->AddChildValue(key_ != nullptr ? std::u16string(key_) : attributes.Get(u"type"), attributes.Get(u"id"));
}

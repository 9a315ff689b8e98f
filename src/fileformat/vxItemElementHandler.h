// The shared start of the deferred item elements (value constraints and
// annotations, measurements): the element's own fields are read afresh at
// every start, so that nothing of an earlier element of the same name is
// used, and the parser's collected children are emptied; the item is made
// at the end element, once its `parent`, `symscalar` and `annotation`
// children and display properties have been read.
#pragma once

#include <cstdint>
#include <string>

#include "engine/facade/ktAngleQuadrant.h"
#include "engine/graph/Edges.h"
#include "fileformat/vxDocXmlOutputVisitor.h"
#include "fileformat/vxDocXmlParser.h"
#include "fileformat/wxXmlOutputStream.h"
#include "items/vxDirection.h"
#include "numeric/s_vector.h"

class vxItemElementHandler : public vxDocXmlParser::vxDocXmlHandler {
public:
    // parents: the number of `parent` children the end requires (-1: any);
    // upperCasePosition: the label position is "X", "Y".
    explicit vxItemElementHandler(vxDocXmlParser* parser, int parents = -1, bool upperCasePosition = false)
        : vxDocXmlHandler(parser), parents_(parents), upper_(upperCasePosition)
    {
    }

    // A whole decimal integer, or the fallback for anything else.
    static std::int32_t Integer(std::u16string_view text, std::int32_t fallback)
    {
        const std::int32_t value = ParseIndex(text);
        return value == -1 && text != u"-1" ? fallback : value;
    }
    static double Real(std::u16string_view text, double fallback) { return ParseFinite(text, fallback); }

protected:
    // Reads id, index, position, attach mode and draw index, makes no item
    // current and empties the collected children.
    void StartItem(const std::u16string& name, XmlAttributeMap& a)
    {
        id_ = a.Get(u"id");
        index_ = ParseIndex(a.Get(u"index"));
        position_ = ParsePoint(a.Get(upper_ ? u"X" : u"x"), a.Get(upper_ ? u"Y" : u"y"));
        ReadAttachMode(a);
        parser_->RegisterItem(name, vxItemWeak(), -1);
        drawIndex_ = ParseIndex(a.Get(u"draw_index"));
        parser_->ClearChildValues();
        parser_->ClearExpressions();
        parser_->ClearAnnotations();
    }
    // The document, when the element has the parent count required; null
    // otherwise.
    vxDoc* Document() const
    {
        if (parser_ == nullptr || parser_->GetDocument() == nullptr)
            return nullptr;
        if (parents_ >= 0 && parser_->CountChildValues(u"parent") != static_cast<std::size_t>(parents_))
            return nullptr;
        return parser_->GetDocument();
    }
    vxItemWeak Parent(std::size_t i) const { return parser_->FindItemById(parser_->GetParentId(i)); }
    // Attach mode, position and the collected display properties given to
    // the item; the item registered under the element's id and its draw
    // index recorded (an empty item registers the id with nothing).
    void FinishItem(const vxItemWeak& item, std::int32_t engineIndex)
    {
        ApplyAttachMode(item);
        SetAttachmentPosition(item, position_);
        if (!item.expired())
            ApplyDisplayProperties(item, parser_->GetCurrentDisplayProperties());
        parser_->RegisterItem(id_, item, engineIndex);
        parser_->SetDrawIndex(drawIndex_);
    }

    std::u16string id_;
    std::int32_t index_ = -1;
    s_point position_;
    std::int32_t drawIndex_ = -1;

private:
    int parents_;
    bool upper_;
};

// The quadrant flags as one number: bit 0 the first line's flag, bit 1 the
// second's; reading a missing or malformed number gives neither.
inline std::int32_t QuadrantCode(const ktAngleQuadrant& q) { return (q.first ? 1 : 0) + (q.second ? 2 : 0); }
inline ktAngleQuadrant ReadQuadrant(XmlAttributeMap& a)
{
    const std::int32_t q = vxItemElementHandler::Integer(a.Get(u"quadrant"), 0);
    return ktAngleQuadrant((q & 1) != 0, (q & 2) != 0);
}

// The direction items' own attributes: the mark's place along the line and
// the kind ("slope" exactly is a slope, anything else a direction).
inline void WriteDirectionAttributes(wxXmlOutputStream& w, const vxDirection& item)
{
    w.WriteAttribute(u"angle_slide", item.GetOffsetAlongLine().value);
    if (item.GetDirectionKind() == vxDirection::kSlope)
        w.WriteAttribute(u"direction_type", u"slope");
    else if (item.GetDirectionKind() == vxDirection::kDirection)
        w.WriteAttribute(u"direction_type", u"angle");
}

struct vxDirectionFields {
    std::int32_t kind = vxDirection::kDirection;
    double slide = 0.0;

    void Read(XmlAttributeMap& a)
    {
        kind = a.Get(u"direction_type") == u"slope" ? vxDirection::kSlope : vxDirection::kDirection;
        // A slide that would put the mark beyond what a figure holds is
        // invalid: 0, as for one absent.
        slide = vxItemElementHandler::ParseSetting(a.Get(u"angle_slide"), 0.0, kFigureNumericRange / 2);
    }
    void Apply(const vxItemWeak& item) const
    {
        if (vxLockedItem<vxDirection> direction{item})
            direction->SetOffsetAlongLine(SCReal(slide));
    }
};

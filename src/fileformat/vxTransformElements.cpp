// The elements of transformations (pass 12): rotations and dilations about a
// centre point by an angle or factor, reflections in a line, translations
// along a vector, each with the pairs of source and image items it ties.
//
// The angle or factor is written whenever the item holds one, also while
// its result is pending, so that a snapshot taken meanwhile keeps it. A
// reader without a written value takes the completed result the element
// names; without either it makes nothing: an angle or factor of 0 would
// collapse every image onto the centre.
#include <algorithm>
#include <set>
#include <utility>

#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "engine/graph/Vertices.h"
#include "fileformat/vxDocXmlOutputVisitor.h"
#include "fileformat/vxDocXmlParser.h"
#include "fileformat/vxFigureElementKinds.h"
#include "fileformat/wxXmlOutputStream.h"
#include "items/vxTransform.h"

// ---- writing ----

void vxDocXmlOutputVisitor::WriteTransformedChildren(const TransformedChildList& sources,
                                                     const TransformedChildList& images)
{
    for (const auto& [list, type] : {std::pair{&sources, u"source"}, std::pair{&images, u"transformed"}})
        for (const TransformedChild& entry : *list) {
            writer_.StartElement(u"transformed_child");
            writer_.WriteAttribute(u"id", ItemId(entry.item));
            writer_.WriteAttribute(u"type", type);
            writer_.WriteAttribute(u"explicit_transform", static_cast<std::int32_t>(entry.explicitPair ? 1 : 0));
            writer_.EndElement();
        }
}

void vxDocXmlOutputVisitor::WriteTransform(vxTransform& item, const vxItemWeak& self, const char16_t* element,
                                           const char16_t* definingKey)
{
    if (pass_ == 0)
        return IncludeWithParents(item, self);
    if (!ShouldWrite(12, self) || document_ == nullptr)
        return;
    auto* central = dynamic_cast<vxCentralTransform*>(&item);
    writer_.StartElement(element);
    writer_.WriteAttribute(u"id", ItemId(self));
    writer_.WriteAttribute(u"index", EngineIndex(self));
    writer_.WriteAttribute(definingKey, ItemId(item.GetParentCount() > 0 ? item.GetParent(0) : vxItemWeak()));
    bool withValue = false;
    if (central != nullptr) {
        const s_point p = WriteAttachModeAndPosition(item);
        writer_.WriteAttribute(u"x", p.x.value);
        writer_.WriteAttribute(u"y", p.y.value);
        writer_.WriteAttribute(u"draw_index", DrawIndex(self));
        writer_.WriteAttribute(u"type", static_cast<std::int32_t>(central->GetValueMode()));
        if (central->GetValueMode() == 0) {
            const vxResult result = central->GetValueResult();
            writer_.WriteAttribute(u"value_is_valid", static_cast<std::int32_t>(result.status == vxResultComplete));
            writer_.WriteAttribute(u"value_id", result.requestId);
            withValue = !central->GetValue().IsEmpty();
        }
    } else {
        WriteAttachMode(item);
        // The draw place too, so that a whole read puts it back where it was
        // (without it the item goes first in the draw order).
        writer_.WriteAttribute(u"draw_index", DrawIndex(self));
    }
    WriteTransformedChildren(item.GetSources(), item.GetImages());
    WriteParents(item);
    if (withValue)
        WriteValue(u"value", central->GetValue(), true);
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer_.EndElement();
}

void vxDocXmlOutputVisitor::Visit(vxRotation& item, const vxItemWeak& self)
{
    WriteTransform(item, self, u"rotation", u"point");
}
void vxDocXmlOutputVisitor::Visit(vxDilation& item, const vxItemWeak& self)
{
    WriteTransform(item, self, u"dilation", u"point");
}
void vxDocXmlOutputVisitor::Visit(vxReflection& item, const vxItemWeak& self)
{
    WriteTransform(item, self, u"reflection", u"line");
}
void vxDocXmlOutputVisitor::Visit(vxTranslation& item, const vxItemWeak& self)
{
    WriteTransform(item, self, u"translation", u"vector");
}

// ---- reading ----

namespace {

using Handler = vxDocXmlParser::vxDocXmlHandler;

enum class TransformKind { Rotation, Dilation, Reflection, Translation };

bool IsStraightType(int type)
{
    return type == GType::Line || type == GType::Segment || type == 12 || type == GType::Vector;
}

class DXH_Transform : public Handler {
public:
    DXH_Transform(vxDocXmlParser* parser, TransformKind kind, const char16_t* definingKey)
        : Handler(parser), kind_(kind), definingKey_(definingKey)
    {
    }

    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        id_ = a.Get(u"id");
        // Read to put the transformation back in its engine place.
        index_ = ParseIndex(a.Get(u"index"));
        drawIndex_ = ParseIndex(a.Get(u"draw_index"));
        defining_ = a.Get(definingKey_);
        position_ = ParsePoint(a.Get(u"x"), a.Get(u"y"));
        double id = -1;
        valueId_ = ParseNumber(a.Get(u"value_id"), id) && id == static_cast<std::int32_t>(id)
                       ? static_cast<std::int32_t>(id)
                       : -1;
        ReadAttachMode(a);
        parser_->RegisterItem(u"", vxItemWeak(), -1);
        parser_->ClearChildValues();
        parser_->ClearExpressions();
    }

    // The two lists from the collected transformed_child values; false
    // unless at least one source and one image were collected.
    bool CollectTransformedChildren(TransformedChildList& sources, TransformedChildList& images) const
    {
        for (const auto& [list, type] : {std::pair{&sources, u"source"}, std::pair{&images, u"transformed"}}) {
            const std::u16string key = std::u16string(u"transformed_child") + type;
            const std::size_t count = parser_->CountChildValues(key + u"id");
            if (count == 0)
                return false;
            for (std::size_t i = 0; i < count; ++i)
                list->push_back({parser_->FindItemById(parser_->GetChildValue(key + u"id", i)),
                                 parser_->GetChildValue(key + u"explicit_transform", i) == u"1"});
        }
        return true;
    }

    void EndElement(const std::u16string&, std::u16string) override
    {
        vxDoc* doc = parser_ == nullptr ? nullptr : parser_->GetDocument();
        if (doc == nullptr)
            return;
        TransformedChildList sources, images;
        if (!CollectTransformedChildren(sources, images) || sources.size() != images.size())
            return;
        doc->ClearSelection();
        const vxItemShared defining = parser_->FindItemById(defining_).lock();
        SCGObject object = defining ? defining->GetEngineObject() : SCGObject();
        const int type = object.Get() != nullptr ? object->GetTypeId() : -1;
        const bool central = kind_ == TransformKind::Rotation || kind_ == TransformKind::Dilation;
        if ((central && type != GType::Point) || (kind_ == TransformKind::Reflection && !IsStraightType(type)) ||
            (kind_ == TransformKind::Translation && type != GType::Vector))
            return;
        vxValue value = central ? ReadValue(*doc) : vxValue();
        const SymExpression amount = central ? value.GetExpression(0) : SymExpression();
        if (central && amount.GetKind() != SymExpressionKind::Scalar)
            return;
        FigureEngine& engine = *doc->GetFigureEngine();
        vxDocResolveConstraints hold(doc);
        SCGObject transformation;
        std::shared_ptr<vxTransform> item;
        switch (kind_) {
        case TransformKind::Rotation:
            transformation = engine.AddRotation(object, amount.AsSymScalar());
            if (transformation.Get() != nullptr)
                item = std::make_shared<vxRotation>(transformation, defining, value);
            break;
        case TransformKind::Dilation:
            transformation = engine.AddDilation(object, amount.AsSymScalar());
            if (transformation.Get() != nullptr)
                item = std::make_shared<vxDilation>(transformation, defining, value);
            break;
        case TransformKind::Reflection:
            transformation = engine.AddReflection(object);
            if (transformation.Get() != nullptr)
                item = std::make_shared<vxReflection>(transformation, defining);
            break;
        case TransformKind::Translation:
            transformation = engine.AddTranslation(object);
            if (transformation.Get() != nullptr)
                item = std::make_shared<vxTranslation>(transformation, defining);
            break;
        }
        if (!item)
            return;
        // Only the pairs the engine tied directly are tied again; the others
        // were built from the images of their parts and are only listed. A
        // pair whose source or image was deleted (written with id 0) stays
        // listed, untied, as it was; a transformation keeps its other pairs.
        // So does a centre listed as its own image: there is nothing to tie.
        // A pair is tied once, whichever way round it is listed: an image
        // reflected back on its mirror is its source, under the one tie the
        // engine made for both (a figure could list a pair twice, too).
        vxItemWeakList tiedSources, tiedImages;
        std::set<std::pair<const vxItem*, const vxItem*>> tied;
        for (std::size_t i = 0; i < sources.size(); ++i) {
            const vxItemShared source = sources[i].item.lock(), image = images[i].item.lock();
            if (!sources[i].explicitPair || !images[i].explicitPair || !source || !image || source == image ||
                !tied.insert(std::minmax(source.get(), image.get())).second)
                continue;
            tiedSources.push_back(source);
            tiedImages.push_back(image);
        }
        if (!doc->AddTransformPairs(item, transformation, tiedSources, tiedImages)) {
            engine.RemoveObject(transformation, doc, false);
            return;
        }
        item->SetPairs(sources, images);
        PlaceImageEdges(*doc, transformation, tiedImages);
        doc->ClearSelection();
        ApplyDisplayProperties(item, parser_->GetCurrentDisplayProperties());
        parser_->RegisterItem(id_, item, index_);
        parser_->RecordDrawIndex(drawIndex_, item);
        if (central)
            SetAttachmentPosition(item, position_);
        ApplyAttachMode(item);
    }

private:
    // The engine makes an image's two edges (to itself and to its source)
    // just before the image; tied again here they go back there, so that a
    // whole read gives the engine the order it had.
    static void PlaceImageEdges(vxDoc& doc, const SCGObject& transformation, const vxItemWeakList& images)
    {
        const std::vector<SCGObject>* edges = transformation->IncidentEdges();
        if (edges == nullptr)
            return;
        for (const vxItemWeak& weak : images) {
            const vxItemShared image = weak.lock();
            const SCGObject object = image ? image->GetEngineObject() : SCGObject();
            for (const SCGObject& edge : vxDocXmlParser::ImageEdges(object, transformation))
                vxMoveObjectNextTo(doc, edge, object, false);
        }
    }

    // The written angle or factor, else the completed result the element
    // names; empty when neither is there.
    vxValue ReadValue(vxDoc& doc) const
    {
        const vxValue written = parser_->GetValue(u"value");
        if (written.GetExpression(0).GetKind() == SymExpressionKind::Scalar)
            return written;
        const vxResult stored = doc.GetCompletedResult(valueId_);
        if (stored.status == vxResultComplete)
            return stored.GetValue();
        return vxValue();
    }

    TransformKind kind_;
    const char16_t* definingKey_;
    std::u16string id_, defining_;
    std::int32_t index_ = -1, drawIndex_ = -1;
    s_point position_;
    std::int32_t valueId_ = -1;
};

template <TransformKind Kind>
std::shared_ptr<vxXMLHandler> MakeTransformHandler(vxDocXmlParser& parser, const char16_t* key)
{
    return std::make_shared<DXH_Transform>(&parser, Kind, key);
}

} // namespace

void RegisterTransformHandlers(vxDocXmlParser& parser)
{
    parser.RegisterHandler(u"rotation", MakeTransformHandler<TransformKind::Rotation>(parser, u"point"));
    parser.RegisterHandler(u"dilation", MakeTransformHandler<TransformKind::Dilation>(parser, u"point"));
    parser.RegisterHandler(u"reflection", MakeTransformHandler<TransformKind::Reflection>(parser, u"line"));
    parser.RegisterHandler(u"translation", MakeTransformHandler<TransformKind::Translation>(parser, u"vector"));
}

#include <typeinfo>

#include "document/vxDoc.h"
#include "engine/graph/gobject.h"
#include "fileformat/vxFigureElementKinds.h"
#include "engine/graph/CurveApproximation.h"
#include "engine/symobjects/SymGNgon.h"
#include "items/vxArc.h"
#include "items/vxEnvelope.h"
#include "items/vxFunction.h"
#include "items/vxIncidence.h"
#include "items/vxLabel.h"
#include "items/vxLineInfinite.h"
#include "items/vxPolygon.h"
#include "items/vxTransform.h"

namespace {

// The engine object and the edges at it that no item stands for (they tie
// it to its defining objects and are made again with it).
void AddWithOwnEdges(vxDoc& doc, const SCGObject& object, std::unordered_set<const gobject*>& written)
{
    written.insert(object.Get());
    if (const std::vector<SCGObject>* edges = object->IncidentEdges())
        for (const SCGObject& edge : *edges)
            if (doc.FindItemForObject(edge, false).expired())
                written.insert(edge.Get());
}

// The edges without an item that tie the approximation's points (those its
// sample edges name) to its base curve.
void AddBaseCurveTies(vxDoc& doc, const gcurve_approximation& chain, std::unordered_set<const gobject*>& written)
{
    const gobject* curve = chain.source.Get();
    const std::vector<SCGObject>* samples = chain.IncidentEdges();
    for (std::size_t i = 0; samples != nullptr && i < samples->size(); ++i) {
        const auto* sample = dynamic_cast<const gcurve_approximation_point*>((*samples)[i].Get());
        const std::vector<SCGObject>* ties = sample != nullptr ? sample->end1->IncidentEdges() : nullptr;
        for (std::size_t k = 0; ties != nullptr && k < ties->size(); ++k) {
            const auto* tie = dynamic_cast<const edge*>((*ties)[k].Get());
            if (tie != nullptr && (tie->end1 == curve || tie->end2 == curve) &&
                doc.FindItemForObject((*ties)[k], false).expired())
                written.insert(tie);
        }
    }
}

} // namespace

bool vxAddWrittenObjects(vxDoc& doc, const vxItem& item, std::unordered_set<const gobject*>& written)
{
    const std::type_info& type = typeid(item);
    const SCGObject object = item.GetEngineObject();
    // A trace has no engine object of its own.
    if (type == typeid(vxEnvelope))
        return true;
    if (object.Get() == nullptr)
        return false;
    // The reader makes an axis with the equation that holds it and an
    // infinite line with its label's anchor at the start: others stay with
    // the older form.
    if (type == typeid(vxLineAxis)) {
        bool held = false;
        if (const std::vector<SCGObject>* edges = object->IncidentEdges())
            for (const SCGObject& edge : *edges)
                held = held || (edge->GetTypeId() == GType::LineEquation && doc.FindItemForObject(edge, false).expired());
        if (!held)
            return false;
        AddWithOwnEdges(doc, object, written);
        return true;
    }
    if (type == typeid(vxLineInfinite)) {
        s_point anchor;
        if (item.GetAnchorPosition(anchor) && (anchor.x.value != 0 || anchor.y.value != 0))
            return false;
        AddWithOwnEdges(doc, object, written);
        return true;
    }
    // An arc, and an approximation that is no exact portion (the element
    // does not tell the two apart), also bring the ties of their points to
    // the base curve.
    const auto* chain = dynamic_cast<const gcurve_approximation*>(object.Get());
    if (type == typeid(vxArc) || (type == typeid(vxCurveApproximation) && chain != nullptr && !chain->boundary_piece)) {
        AddWithOwnEdges(doc, object, written);
        if (chain != nullptr)
            AddBaseCurveTies(doc, *chain, written);
        return true;
    }
    if (type == typeid(vxNgon) && dynamic_cast<const SymGNgon*>(object.Get()) != nullptr) {
        AddWithOwnEdges(doc, object, written);
        return true;
    }
    if (type == typeid(vxIncidence) || type == typeid(vxTangency) || type == typeid(vxPolygon) ||
        type == typeid(vxCartesianFunction) || type == typeid(vxPolarFunction) ||
        type == typeid(vxParametricCurve) || type == typeid(vxLocus) || type == typeid(vxRotation) ||
        type == typeid(vxDilation) || type == typeid(vxReflection) || type == typeid(vxTranslation)) {
        AddWithOwnEdges(doc, object, written);
        return true;
    }
    return false;
}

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
    return vxDocXmlParser::vxDocXmlHandler::ParseFinite(attributes.Get(key), fallback);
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

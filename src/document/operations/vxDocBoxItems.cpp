// Items the document makes inside other steps (no step of their own): plot,
// table and text boxes, and the items of a transformation's images.
#include "document/operations/vxDocItemMakers.h"
#include "document/operations/vxExpressionUtilities.h"
#include "engine/graph/CurvilinearPolygon.h"
#include "engine/graph/Transformations.h"
#include "items/vxCircle.h"
#include "items/vxFunction.h"
#include "items/vxLineInfinite.h"
#include "items/vxLineSegment.h"
#include "items/vxPolygon.h"

namespace {

// The common end of the box makers: a maker that returned no item, or a document without an item
// set, gives an empty handle and adds nothing. Callers must test the handle before using it.
vxItemWeak AddMade(vxDoc& doc, const vxItemShared& item)
{
    return item && doc.GetItemSet() ? vxItemWeak(doc.AddItem(item)) : vxItemWeak();
}

// Engine type ids of the function graphs an image can be.
constexpr int kFunctionGraph = 18, kPolarGraph = 19, kLocus = 22, kParametricCurve = 25;

} // namespace

// Makes the item of every image the engine makes under a transformation:
// points with their labels, lines, circles, conics, polygons, graphs and
// loci.
class TransformObjectCreationHandler : public TransformedObjectCreationHandler {
public:
    TransformObjectCreationHandler(vxDoc& doc, const vxItemWeak& transformItem)
        : doc_(doc), transformItem_(transformItem)
    {
    }
    void ImageCreated(gobject* source, gobject* image, int) override
    {
        const SCGObject object(image);
        // An image that already has an item is passed over, so applying a transformation again
        // does not give it a second one. A null image or a document without an item set is ignored
        // as well.
        if (image == nullptr || !doc_.GetItemSet() || !doc_.FindItemForObject(object, false).expired())
            return;
        if (image->GetTypeId() == GType::Point) {
            // Points go through the document instead of MakeItem, together with the source's item,
            // which is looked up here because the engine hands over only its own objects.
            doc_.AddImagePoint(object, doc_.FindItemForObject(SCGObject(source), false));
            return;
        }
        // MakeItem returns null for a type it doesn't list, and that image then gets no item. A
        // new kind of image needs a case there to become visible in the document.
        if (const vxItemShared item = MakeItem(object))
            doc_.AddItem(item);
    }

private:
    vxItemShared MakeItem(const SCGObject& object) const
    {
        const SCReal none(0.0);
        // Named GType values and the plain ids declared above share this switch, so a number added
        // to one set must not repeat one from the other. The four graph kinds start with 0 for
        // both extra arguments.
        switch (object->GetTypeId()) {
        case GType::Segment: return std::make_shared<vxLineSegment>(object);
        case GType::Vector: return std::make_shared<vxVector>(object);
        case GType::Line: return std::make_shared<vxLineInfinite>(object);
        case GType::Circle: return std::make_shared<vxCircle>(object);
        case GType::CentralConic: return std::make_shared<vxConic>(object);
        case GType::CurvilinearPolygon: return std::make_shared<vxPolygon>(object);
        case kFunctionGraph: return std::make_shared<vxCartesianFunction>(object, none, none);
        case kPolarGraph: return std::make_shared<vxPolarFunction>(object, none, none);
        case kParametricCurve: return std::make_shared<vxParametricCurve>(object, none, none);
        case kLocus: return std::make_shared<vxLocus>(object, none, none);
        default: return nullptr;
        }
    }

    vxDoc& doc_;
    vxItemWeak transformItem_;
};

vxItemWeak vxDoc::AddPlotBox(const s_point& position, const vxPlotProperties& settings,
                             const std::vector<std::u16string>& values, const std::u16string& data)
{
    // The box is built by a function registered in vxDocItemMakers, so this code needs no
    // knowledge of the box's class. While none is registered, the call changes nothing and returns
    // an empty handle.
    const auto& make = vxDocItemMakers::Get().plotBox;
    return make ? AddMade(*this, make(*this, position, settings, values, data)) : vxItemWeak();
}

vxItemWeak vxDoc::AddTableBox(const s_point& position, const std::u16string& data,
                              const std::vector<std::u16string>& values)
{
    const auto& make = vxDocItemMakers::Get().tableBox;
    return make ? AddMade(*this, make(*this, position, data, values)) : vxItemWeak();
}

vxItemWeak vxDoc::AddText(const s_point& position)
{
    const auto& make = vxDocItemMakers::Get().text;
    return make ? AddMade(*this, make(*this, position)) : vxItemWeak();
}

bool vxDoc::ApplyTransformation(const SCGObject& transformation, const vxItemWeak& transformItem)
{
    // The handler lives on the stack and holds a reference to this document, so it can be used
    // only while the engine's call runs; the items are made during that call.
    TransformObjectCreationHandler handler(*this, transformItem);
    return GetFigureEngine()->ApplyTransformation(transformation, &handler);
}

bool vxDoc::TransformObject(const vxItemWeak& transformItem, const vxItemWeakList& items)
{
    const SCGObject transformation = GetWeakItemEngineObject(transformItem);
    // The check comes before any marking, so a refused call leaves the engine's selection as it
    // was.
    if (transformation.Get() == nullptr || !GetFigureEngine()->IsLive(transformation))
        return false;
    FigureEngine& engine = *GetFigureEngine();
    // Items without an engine object are skipped rather than failing the call. With an empty list
    // the transformation works on what was marked already.
    for (const vxItemWeak& item : items)
        if (const SCGObject object = GetWeakItemEngineObject(item); object.Get() != nullptr)
            engine.MarkObject(object);
    // The marks are the engine's selection: the given items join it.
    return ApplyTransformation(transformation, transformItem);
}

bool vxDoc::AddTransformPairs(const vxItemWeak& transformItem, const SCGObject& transformation,
                              const vxItemWeakList& sources, const vxItemWeakList& images)
{
    const vxItemShared item = transformItem.lock();
    // Sources and images pair up by index, so the lists must be equally long. Two empty lists
    // pass: nothing is tied, the item is added and the result is true.
    if (!item || !GetItemSet() || sources.size() != images.size())
        return false;
    FigureEngine& engine = *GetFigureEngine();
    // Every pair is looked at before the first is tied, so a bad pair from a
    // file leaves no half-tied transformation behind.
    std::vector<std::pair<SCGObject, SCGObject>> pairs;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const SCGObject source = GetWeakItemEngineObject(sources[i]), image = GetWeakItemEngineObject(images[i]);
        // Both objects must be live and different, as nothing can be its own image. If the third
        // of three pairs fails here, the first two have not been tied yet.
        if (!engine.IsLive(source) || !engine.IsLive(image) || source.Get() == image.Get())
            return false;
        pairs.emplace_back(source, image);
    }
    for (const auto& [source, image] : pairs)
        if (!engine.AddTransformImage(transformation, source, image))
            return false;
    // The transformation's item joins the document only after the engine has accepted every pair.
    AddItem(item);
    return true;
}

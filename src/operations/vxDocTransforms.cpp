// Transformations: the transform item made on the engine's transformation
// object, the images the engine makes turned into items (each in the style
// of its source and recorded as a pair in the transform item), and pairs
// read from a figure tied again.
#include <algorithm>

#include "operations/vxDocItemMakers.h"
#include "operations/vxExpressionUtilities.h"
#include "operations/vxItemManagers.h"
#include "engine/graph/CurvilinearPolygon.h"
#include "engine/graph/Transformations.h"
#include "engine/symobjects/SymGParametricCurve.h"
#include "items/vxCircle.h"
#include "items/vxFunction.h"
#include "items/vxLineInfinite.h"
#include "items/vxLineSegment.h"
#include "items/vxPolygon.h"
#include "items/vxTransform.h"
#include "document/vxKindVisitor.h"

namespace {

// Engine type ids of the curves an image can be.
constexpr int kFunctionGraph = 18, kPolarGraph = 19, kLocus = 22, kEnvelope = 23, kCircleEnvelope = 24,
              kParametricCurve = 25, kDraggableParametricCurve = 26;

// The image's interval bounds (0, 0 when it has none).
std::pair<SCReal, SCReal> Bounds(const SCGObject& object)
{
    const auto* curve = dynamic_cast<const SymGAbstractParametricCurve*>(object.Get());
    return curve == nullptr ? std::pair<SCReal, SCReal>(SCReal(0.0), SCReal(0.0))
                            : std::pair<SCReal, SCReal>(curve->GetParameterStart(), curve->GetParameterEnd());
}

template <class Curve>
std::shared_ptr<Curve> TransformedCurve(const SCGObject& object)
{
    const auto [start, end] = Bounds(object);
    auto curve = std::make_shared<Curve>(object, start, end);
    curve->SetTransform(true);
    return curve;
}

} // namespace

// Told by the engine of each image it makes while applying the transformation
// (the images of an object's parts before the object's own): makes the item,
// moves it behind the items of its parts so their points stay in front, and
// records the pair.
class TransformObjectCreationHandler : public TransformedObjectCreationHandler {
public:
    TransformObjectCreationHandler(vxDoc& doc, const std::shared_ptr<vxTransform>& transform)
        : doc_(doc), transform_(transform)
    {
    }

    void ImageCreated(gobject* source, gobject* image, int explicitPair) override
    {
        const SCGObject sourceObject(source), imageObject(image);
        const vxItemWeak sourceItem = doc_.FindItemForObject(sourceObject, false);
        vxItemShared imageItem = doc_.FindItemForObject(imageObject, false).lock();
        // An object that already has an item (one made by an earlier report)
        // keeps that one: a second item on it would draw it twice.
        if (!imageItem) {
            imageItem = MakeImageItem(imageObject, sourceItem.lock());
            if (const vxItemShared from = sourceItem.lock(); from && imageItem)
                imageItem->SetDisplayProperties(from->GetDisplayProperties());
        }
        if (transform_)
            transform_->AddPair({sourceItem, explicitPair != 0}, {imageItem, explicitPair != 0});
    }

private:
    vxItemShared MakeImageItem(const SCGObject& image, const vxItemShared& source)
    {
        if (image.Get() == nullptr || !doc_.GetItemSet())
            return nullptr;
        if (image->GetTypeId() == GType::Point)
            return doc_.AddImagePoint(image, source).lock();
        int back = 0;
        vxItemShared item;
        switch (image->GetTypeId()) {
        case GType::Circle: item = std::make_shared<vxCircle>(image), back = 4; break;
        case GType::Line: item = std::make_shared<vxLineInfinite>(image); break;
        case GType::CurvilinearPolygon:
            item = std::make_shared<vxPolygon>(image), back = 2 * PieceCount(source);
            break;
        case GType::Segment: item = std::make_shared<vxLineSegment>(image), back = 4; break;
        case GType::Vector: item = std::make_shared<vxVector>(image), back = 4; break;
        case kFunctionGraph: item = TransformedCurve<vxCartesianFunction>(image); break;
        case kPolarGraph:
        case kParametricCurve:
        case kDraggableParametricCurve: item = TransformedCurve<vxParametricCurve>(image); break;
        case GType::CentralConic:
            if (const auto* conic = dynamic_cast<const vxConic*>(source.get())) {
                item = std::make_shared<vxConic>(image);
                back = conic->GetConicType() == s_ellipse::Parabola ? 4 : 6;
            }
            break;
        case kLocus:
        case kEnvelope:
        case kCircleEnvelope: {
            const auto [start, end] = Bounds(image);
            item = std::make_shared<vxLocus>(image, start, end);
            break;
        }
        default: break;
        }
        if (!item)
            return nullptr;
        doc_.AddItem(item);
        doc_.Modify(true);
        for (int i = 0; i < back; ++i)
            doc_.GetItemSet()->drawOrder.Arrange({item}, 3);
        return item;
    }

    // The source polygon's pieces, active or not.
    static int PieceCount(const vxItemShared& source)
    {
        const auto* polygon = source ? dynamic_cast<const gcurvilinear_polygon*>(source->GetEngineObject().Get())
                                     : nullptr;
        return polygon == nullptr ? 0 : static_cast<int>(polygon->pieces.Size());
    }

    vxDoc& doc_;
    std::shared_ptr<vxTransform> transform_;
};

bool vxDoc::ApplyTransformation(const SCGObject& transformation, const vxItemWeak& transformItem)
{
    TransformObjectCreationHandler handler(*this, std::dynamic_pointer_cast<vxTransform>(transformItem.lock()));
    return GetFigureEngine()->ApplyTransformation(transformation, &handler);
}

bool vxDoc::TransformObject(const vxItemWeak& transformItem, const vxItemWeakList& items)
{
    const SCGObject transformation = GetWeakItemEngineObject(transformItem);
    if (transformation.Get() == nullptr || !GetFigureEngine()->IsLive(transformation))
        return false;
    // The marks are the engine's selection: the given items join it.
    MarkEngineObjects(items, true);
    return ApplyTransformation(transformation, transformItem);
}

vxItemWeak vxDoc::AddTransform(const vxItemWeakList& items, const vxItemWeak& defining, const vxValue& value,
                               int kind)
{
    const vxItemShared parent = defining.lock();
    if (!parent || !GetItemSet())
        return vxItemWeak();
    const SCGObject object = parent->GetEngineObject();
    FigureEngine& engine = *GetFigureEngine();
    std::shared_ptr<vxTransform> made;
    switch (kind) {
    case 0:
    case 1: {
        const SymExpression expression = value.GetExpression(0);
        if (expression.GetKind() != SymExpressionKind::Scalar)
            return vxItemWeak();
        const SCGObject transformation = kind == 0 ? engine.AddRotation(object, expression.AsSymScalar())
                                                   : engine.AddDilation(object, expression.AsSymScalar());
        if (transformation.Get() == nullptr)
            return vxItemWeak();
        if (kind == 0)
            made = std::make_shared<vxRotation>(transformation, parent, value);
        else
            made = std::make_shared<vxDilation>(transformation, parent, value);
        break;
    }
    case 2:
    case 3: {
        // The same mirror line or vector applies its item again.
        vxItemShared existing;
        vxWalkKind<vxItem>(*this, [&](const vxItemWeak& self) {
            const vxItemShared item = self.lock();
            const auto* reflection = dynamic_cast<const vxReflection*>(item.get());
            const auto* translation = dynamic_cast<const vxTranslation*>(item.get());
            if (!existing && ((kind == 3 && reflection != nullptr && reflection->IsMirrorLine(object)) ||
                              (kind == 2 && translation != nullptr && translation->IsTranslationVector(object))))
                existing = item;
        });
        if (existing) {
            TransformObject(existing, items);
            return existing;
        }
        const SCGObject transformation = kind == 3 ? engine.AddReflection(object) : engine.AddTranslation(object);
        if (transformation.Get() == nullptr)
            return vxItemWeak();
        if (kind == 3)
            made = std::make_shared<vxReflection>(transformation, parent);
        else
            made = std::make_shared<vxTranslation>(transformation, parent);
        break;
    }
    default: return vxItemWeak();
    }
    MarkEngineObjects(items, true);
    ApplyTransformation(made->GetEngineObject(), made);
    AddItem(made);
    Modify(true);
    return made;
}

vxItemWeak vxDoc::AddTransformation(const vxItemWeakList& items, const vxItemWeak& defining, const vxValue& value,
                                    int kind)
{
    // A transformation already there (applied again) is not a new one.
    GetTransformConstraintsVisitor before;
    WalkItems(before, 0);
    const vxItemShared made = AddTransform(items, defining, value, kind).lock();
    for (const vxItemWeak& existing : before.items)
        if (existing.lock() == made)
            return vxItemWeak();
    return made;
}

vxItemWeak vxDoc::AddRotation(const vxItemWeakList& items, const vxItemWeak& centre, const vxValue& angle)
{
    vxValue marked = angle;
    marked.SetIsAngle(true);
    return AddTransformation(items, centre, marked, 0);
}

vxItemWeak vxDoc::AddDilation(const vxItemWeakList& items, const vxItemWeak& centre, const vxValue& factor)
{
    return AddTransformation(items, centre, factor, 1);
}

vxItemWeak vxDoc::AddTranslation(const vxItemWeakList& items, const vxItemWeak& vector)
{
    return AddTransformation(items, vector, vxValue(), 2);
}

vxItemWeak vxDoc::AddReflection(const vxItemWeakList& items, const vxItemWeak& mirror)
{
    return AddTransformation(items, mirror, vxValue(), 3);
}

bool vxDoc::AddTransformPairs(const vxItemWeak& transformItem, const SCGObject& transformation,
                              const vxItemWeakList& sources, const vxItemWeakList& images)
{
    const vxItemShared item = transformItem.lock();
    if (!item || !GetItemSet() || sources.size() != images.size())
        return false;
    FigureEngine& engine = *GetFigureEngine();
    // Every pair is looked at before the first is tied, so a bad pair from a
    // file leaves no half-tied transformation behind.
    std::vector<std::pair<SCGObject, SCGObject>> pairs;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const SCGObject source = GetWeakItemEngineObject(sources[i]), image = GetWeakItemEngineObject(images[i]);
        if (!engine.IsLive(source) || !engine.IsLive(image) || source.Get() == image.Get())
            return false;
        pairs.emplace_back(source, image);
    }
    for (const auto& [source, image] : pairs)
        if (!engine.AddTransformImage(transformation, source, image))
            return false;
    // Tied directly through the transformation: explicit pairs.
    if (const auto transform = std::dynamic_pointer_cast<vxTransform>(item))
        for (std::size_t i = 0; i < sources.size(); ++i)
            transform->AddPair({sources[i], true}, {images[i], true});
    AddItem(item);
    return true;
}

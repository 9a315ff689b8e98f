#include <typeinfo>

#include "document/vxDoc.h"
#include "engine/graph/gobject.h"
#include "fileformat/vxFigureElementKinds.h"
#include "items/vxFunction.h"
#include "items/vxIncidence.h"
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

} // namespace

bool vxAddWrittenObjects(vxDoc& doc, const vxItem& item, std::unordered_set<const gobject*>& written)
{
    const std::type_info& type = typeid(item);
    const SCGObject object = item.GetEngineObject();
    if (object.Get() == nullptr)
        return false;
    // A line's element keeps no name: a named line stays with the older form.
    if (type == typeid(vxLineInfinite) || type == typeid(vxLineAxis)) {
        if (!object->GetName().empty())
            return false;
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

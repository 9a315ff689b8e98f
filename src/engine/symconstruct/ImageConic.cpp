// The image-conic shortcut.
#include "engine/symconstruct/ImageConic.h"

#include "engine/graph/Transformations.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symobjects/SymGCentralConic.h"
#include "engine/symobjects/SymTransformations.h"

bool ReadSymTransform(const gobject& transformation, SymTransform& out)
{
    const SymGTransform* holder = AsSymGTransform(&transformation);
    if (holder == nullptr)
        return false;
    out = holder->GetSymTransform();
    return true;
}

bool ImageConic(const gobject* imageRelation, SymEllipse& out)
{
    if (imageRelation == nullptr || imageRelation->GetTypeId() != GType::Image)
        return false;
    const auto* e = static_cast<const gimage*>(imageRelation);
    if (e->paired == nullptr || e->end1 == nullptr)
        return false;
    // The edge from the transformation to the other conic of the pair.
    const gobject* source = e->paired->GetOtherEnd(e->end1);
    if (source == nullptr || !source->Has(PlanFlag::symbolic_done))
        return false;
    const SymGBasicEllipse* conic = AsSymGBasicEllipse(source);
    SymTransform t;
    if (conic == nullptr || !ReadSymTransform(*e->end1, t))
        return false;
    // This conic is the pair's source: the other one is mapped back.
    if (e->source)
        t = t.Inverse();
    SymEllipse image = conic->GetSymEllipse();
    image.TransformBy(t);
    out = image;
    return true;
}

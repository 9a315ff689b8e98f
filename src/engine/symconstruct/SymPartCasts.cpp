// Casts from graph objects to their symbolic parts.
#include "engine/symconstruct/SymPartCasts.h"

#include "engine/graph/SymBasicGeomObj.h"
#include "engine/graph/Transformations.h"
#include "engine/symobjects/SymTransformations.h"
#include "engine/symobjects/SymGCentralConic.h"
#include "engine/symobjects/SymGCurve.h"

// Finds the symbolic part of a graph object in two stages: a test on the type id decides whether
// the part may be there, then a dynamic_cast asks the object's actual class. The const overloads
// go through the non-const ones, so each rule is held in one place. CurveOwner runs the other way,
// from a curve part back to its graph object. No state is kept between calls.
bool HasSymBasicGeomObjPart(int typeId)
{
    switch (typeId) {
    case GType::Circle:
    case GType::Point:
    case GType::Line:
    case GType::Segment:
    case GType::Vector:
    case GType::Congruence3:
    case GType::Congruence4:
        return true;
    default:
        return false;
    }
}

bool HasSymGBasicEllipsePart(int typeId)
{
    return typeId == GType::Ellipse || typeId == 3 || typeId == GType::CentralConic;
}

// Takes in all three ids of the conic test, so an object of type id 3 gets as far as the
// dynamic_cast in both AsSymGBasicEllipse and AsSymGCurve.
bool HasSymGCurvePart(int typeId)
{
    return typeId == GType::Ellipse || typeId == 3 || typeId == GType::Circle || typeId == GType::CentralConic ||
           IsCurveObjectType(typeId);
}

// Both ends count, and the test relies on the order of GType: an id placed between Transformation
// and Dilation is accepted with no change here.
bool HasSymGTransformPart(int typeId) { return typeId >= GType::Transformation && typeId <= GType::Dilation; }

SymBasicGeomObj* AsSymBasicGeomObj(gobject* object)
{
    if (object == nullptr || !HasSymBasicGeomObjPart(object->GetTypeId()))
        return nullptr;
    return dynamic_cast<SymBasicGeomObj*>(object);
}

const SymBasicGeomObj* AsSymBasicGeomObj(const gobject* object)
{
    return AsSymBasicGeomObj(const_cast<gobject*>(object));
}

SymGTransform* AsSymGTransform(gobject* object)
{
    if (object == nullptr || !HasSymGTransformPart(object->GetTypeId()))
        return nullptr;
    return dynamic_cast<SymGTransform*>(object);
}

const SymGTransform* AsSymGTransform(const gobject* object) { return AsSymGTransform(const_cast<gobject*>(object)); }
SymGBasicEllipse* AsSymGBasicEllipse(gobject* object)
{
    if (object == nullptr || !HasSymGBasicEllipsePart(object->GetTypeId()))
        return nullptr;
    return dynamic_cast<SymGBasicEllipse*>(object);
}

const SymGBasicEllipse* AsSymGBasicEllipse(const gobject* object)
{
    return AsSymGBasicEllipse(const_cast<gobject*>(object));
}

SymGCurve* AsSymGCurve(gobject* object)
{
    if (object == nullptr || !HasSymGCurvePart(object->GetTypeId()))
        return nullptr;
    return dynamic_cast<SymGCurve*>(object);
}

const SymGCurve* AsSymGCurve(const gobject* object) { return AsSymGCurve(const_cast<gobject*>(object)); }

gobject* CurveOwner(const SymGCurve* part)
{
    // The circle keeps the base answer, which names no curve object.
    if (part == nullptr || part->GetTypeId() == GType::Circle || !HasSymGCurvePart(part->GetTypeId()))
        return nullptr;
    // A cast across to the gobject side of the same object; it gives null if the part's class is
    // not also a gobject. The const is dropped, so the caller gets a writable owner.
    return dynamic_cast<gobject*>(const_cast<SymGCurve*>(part));
}

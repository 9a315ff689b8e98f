// What the item classes share about engine objects: storing an attached
// object only when it is of the item's kind, the facade's kind tests
// (IsStraightObject: lines, segments and vectors), pairs of objects.
#pragma once

#include "engine/facade/FacadeChecks.h"
#include "engine/graph/gobject.h"

// Stores the object in slot when its type id is type; false otherwise.
inline bool AttachOfType(SCGObject& slot, const SCGObject& object, int type)
{
    if (object.Get() == nullptr || object->GetTypeId() != type)
        return false;
    slot = object;
    return true;
}

// Whether {p, q} and {a, b} are the same pair of objects, in either order;
// never when p or q is empty.
inline bool IsSameObjectPair(const SCGObject& p, const SCGObject& q, const SCGObject& a, const SCGObject& b)
{
    if (p.Get() == nullptr || q.Get() == nullptr)
        return false;
    return (p.Get() == a.Get() && q.Get() == b.Get()) || (p.Get() == b.Get() && q.Get() == a.Get());
}

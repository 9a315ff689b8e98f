// What the item classes share about engine objects: storing an attached
// object only when it is of the item's kind.
#pragma once

#include "engine/graph/gobject.h"

// Stores the object in slot when its type id is type; false otherwise.
inline bool AttachOfType(SCGObject& slot, const SCGObject& object, int type)
{
    if (object.Get() == nullptr || object->GetTypeId() != type)
        return false;
    slot = object;
    return true;
}

#include "document/vxDocItemSet.h"

vxDocItemSet::~vxDocItemSet()
{
    drawOrder.Clear();
    lookup.Clear();
    priority.Clear();
}

bool vxDocItemSet::Add(const vxItemShared& item, const vxItemWeak& anchor)
{
    if (!item)
        return false;
    priority.Insert(item);
    const vxItemShared before = anchor.lock();
    if (!before || !drawOrder.InsertBefore(item, before.get()))
        drawOrder.Append(item);
    return lookup.Insert(item);
}

bool vxDocItemSet::AddBeforeAny(const vxItemShared& item, const vxItemWeakList& anchors)
{
    if (!item)
        return false;
    priority.Insert(item);
    drawOrder.InsertBeforeAny(item, anchors);
    return lookup.Insert(item);
}

bool vxDocItemSet::ReplaceEngineObject(const vxItemShared& item, const SCGObject& object)
{
    if (!item)
        return false;
    const SCGObject old = item->GetEngineObject();
    if (!item->AttachEngineObject(object))
        return false;
    if (lookup.FindWeak(old).lock() == item)
        lookup.Erase(old);
    lookup.Insert(item);
    return true;
}

bool vxDocItemSet::Remove(const vxItemShared& item)
{
    if (!item)
        return false;
    const SCGObject object = item->GetEngineObject();
    if (object.Get() != nullptr && lookup.FindWeak(object).lock() == item)
        lookup.Erase(object);
    const bool filed = priority.Erase(item.get());
    const bool drawn = drawOrder.Remove(item.get());
    return filed || drawn;
}

void vxDocItemSet::Clear()
{
    lookup.Clear();
    priority.Clear();
    drawOrder.Clear();
}

void vxDocItemSet::Walk(vxItemVisitor& visitor, int order)
{
    switch (order) {
    case 0: priority.Walk(visitor); break;
    case 1: drawOrder.Walk(visitor, false); break;
    case 2: drawOrder.Walk(visitor, true); break;
    default: break;
    }
}

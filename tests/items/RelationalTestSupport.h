// What the tests of the relational items share: the item lookup a document
// would give them, over the items a test registers.
#pragma once

#include <map>
#include <memory>

#include "document/vxItem.h"

class TestLookup : public vxItem::ItemLookup {
public:
    template <class T>
    std::shared_ptr<T> Add(std::shared_ptr<T> item)
    {
        items_[item->GetEngineObject().Get()] = item;
        return item;
    }
    vxItemWeak Lookup(SCGObject object) override
    {
        const auto found = items_.find(object.Get());
        return found == items_.end() ? vxItemWeak() : found->second;
    }

private:
    std::map<const gobject*, vxItemWeak> items_;
};

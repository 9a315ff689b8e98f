// Items of the document core's tests: a plain item that overrides only what
// it must, and a tagged item with a category, an optional engine object and
// an optional parent, which a visitor can name.
#pragma once

#include <string>
#include <vector>

#include "document/vxDoc.h"
#include "document/vxLine.h"

class PlainItem : public vxItem {
public:
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 0; }
    wxString GetTypeName() const override { return "plain"; }
};

class TaggedItem : public vxItem {
public:
    TaggedItem(std::string tag, int category, SCGObject object = SCGObject())
        : tag(std::move(tag)), category(category), object(std::move(object))
    {
    }
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 0; }
    int GetCategory() const override { return category; }
    wxString GetTypeName() const override { return "tagged"; }
    SCGObject GetEngineObject() const override { return object; }
    bool AttachEngineObject(const SCGObject& o) override
    {
        if (!acceptsObjects)
            return false;
        object = o;
        return true;
    }
    void GetParents(vxItemWeakList& parents) const override
    {
        parents.clear();
        if (hasParent)
            parents.push_back(parent);
    }
    bool HasMissingParent() const override { return hasParent && parent.expired(); }

    std::string tag;
    int category;
    SCGObject object;
    bool acceptsObjects = true;
    bool hasParent = false;
    vxItemWeak parent;
};

// The tags of the tagged items a walk meets, in order.
class TagVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    void Visit(vxItem& item, const vxItemWeak&) override
    {
        if (auto* tagged = dynamic_cast<TaggedItem*>(&item))
            tags += tagged->tag;
    }
    std::string tags;
};

inline std::shared_ptr<TaggedItem> Tagged(const std::string& tag, int category = 99, SCGObject object = SCGObject())
{
    return std::make_shared<TaggedItem>(tag, category, std::move(object));
}

// The draw order as the items' tags.
inline std::string DrawTags(const vxDocDrawOrderList& list)
{
    std::string out;
    for (const vxItemShared& item : list.Items())
        out += static_cast<TaggedItem*>(item.get())->tag;
    return out;
}

// Whether every reference the document's items hold is to something the
// document still has: each item filed in both orders, each parent an item of
// the document, each engine object live in the figure, each mechanics member
// in the model and hanging on live objects.
#pragma once

#include <algorithm>
#include <string>

#include "document/vxDoc.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "items/vxLabel.h"
#include "items/vxMechanicsInputs.h"

// What refers to a missing item or engine object, one line each; empty when
// nothing does.
inline std::string MissingReferences(vxDoc& doc)
{
    std::string out;
    vxDoc::ItemSet* items = doc.GetItemSet();
    // Without an item set there is nothing to compare, and the result is the empty text.
    if (items == nullptr)
        return out;
    // Type name and engine name, for instance "infinite line g". Characters outside ASCII become
    // '?', which keeps the report plain text.
    auto name = [](const vxItemShared& item) {
        const SCGObject object = item->GetEngineObject();
        std::string n = item->GetTypeName().ToStdString() + " ";
        if (object.Get() != nullptr)
            for (char16_t c : object->GetName())
                n += c < 0x80 ? static_cast<char>(c) : '?';
        return n;
    };
    const std::vector<vxItemShared> filed = items->priority.Items();
    const std::vector<vxItemShared>& drawn = items->drawOrder.Items();
    // The engine is asked for only if the document has one. A null engine then makes any engine
    // object held by an item count as gone.
    FigureEngine* engine = doc.HasFigureEngine() ? doc.GetFigureEngine() : nullptr;
    const std::shared_ptr<MechanicsSystem>& model = doc.PeekMechanicsSystem();
    for (const vxItemShared& item : filed) {
        if (std::find(drawn.begin(), drawn.end(), item) == drawn.end())
            out += name(item) + ": not in the draw order\n";
        // Attached items also keep parents in numbered slots, which are added to the list; a
        // parent named by both ways is checked twice.
        vxItemWeakList parents;
        item->GetParents(parents);
        if (const auto* attached = dynamic_cast<const vxAttachedItem*>(item.get()))
            for (int i = 0; i < attached->GetParentCount(); ++i)
                parents.push_back(attached->GetParent(i));
        for (const vxItemWeak& weak : parents) {
            const vxItemShared parent = weak.lock();
            // An empty reference ends up here too, as lock gives null for it just as for a
            // destroyed item.
            if (!parent)
                out += name(item) + ": a parent has gone\n";
            else if (doc.GetItemShared(parent.get()) != parent)
                out += name(item) + ": parent " + name(parent) + " is no longer in the document\n";
        }
        const SCGObject object = item->GetEngineObject();
        // Having no engine object is allowed; only a held one must be live.
        if (object.Get() != nullptr && (engine == nullptr || !engine->IsLive(object)))
            out += name(item) + ": its engine object has gone\n";
        if (const auto* mechanics = dynamic_cast<const vxMechanicsItem*>(item.get());
            mechanics != nullptr && mechanics->GetMechanicsMember()) {
            const auto& member = mechanics->GetMechanicsMember();
            // The member may be a force or another mechanics object, so both lists are searched,
            // by address. Without a model it stays false and the member is reported.
            bool inModel = false;
            if (model) {
                for (const auto& f : model->GetForces())
                    inModel = inModel || f.get() == member.get();
                for (const auto& m : model->GetMechanicsObjects())
                    inModel = inModel || m.get() == member.get();
            }
            if (!inModel)
                out += name(item) + ": its mechanics member is not in the model\n";
            // The null test has to come first, since the call dereferences the engine.
            if (engine == nullptr || !member->AttachmentsLive(*engine))
                out += name(item) + ": its mechanics member hangs on an object that has gone\n";
        }
    }
    // The reverse of the first check: an item left in the draw order after leaving the document.
    for (const vxItemShared& item : drawn)
        if (doc.GetItemShared(item.get()) != item)
            out += name(item) + ": drawn but not in the document\n";
    // Walks the model itself, because a member that no item refers to is not met in the loop over
    // the items.
    if (model && engine != nullptr) {
        for (const auto& f : model->GetForces())
            if (!f->AttachmentsLive(*engine))
                out += "a force of the model hangs on an object that has gone\n";
        for (const auto& m : model->GetMechanicsObjects())
            if (!m->AttachmentsLive(*engine))
                out += "a mechanics object of the model hangs on an object that has gone\n";
    }
    return out;
}

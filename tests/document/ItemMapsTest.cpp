// The priority and lookup maps on their own: the listed cases, and random
// sequences of edits against a sorted-vector model and a model map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>

#include "ItemTestSupport.h"
#include "TestSeed.h"
#include "engine/facade/FigureEngine.h"

namespace {

TEST(ItemMaps, WalkOrderDuplicatesLostParentsAndReplacedObjects)
{
    FigureEngine f;
    const SCGObject a = f.AddPoint(0.0, 0.0), b = f.AddPoint(1.0, 0.0), c = f.AddPoint(2.0, 0.0);
    vxItemPriorityMap priority;
    vxItemLookupMap lookup;
    // A point (1), a segment (6) and a distance measure (9), the point first.
    auto point = Tagged("p", 1, a), segment = Tagged("s", 6), measure = Tagged("m", 9);
    for (const auto& item : {point, segment, measure})
        EXPECT_TRUE(priority.Insert(item));
    TagVisitor walk;
    priority.Walk(walk);
    EXPECT_EQ(walk.tags, "msp");

    EXPECT_FALSE(priority.Insert(point));
    EXPECT_FALSE(priority.Insert(nullptr));
    EXPECT_EQ(priority.Size(), 3u);
    EXPECT_TRUE(lookup.Insert(point));
    EXPECT_FALSE(lookup.Insert(point));
    EXPECT_FALSE(lookup.Insert(segment));  // no engine object

    // A child whose parent has gone: not visited, released by the walk, and
    // the lookup then finds nothing for its object.
    auto child = Tagged("c", 4, b);
    child->hasParent = true;
    {
        auto parent = Tagged("q", 1);
        child->parent = parent;
    }
    priority.Insert(child);
    lookup.Insert(child);
    vxItem* const childAddress = child.get();
    child.reset();
    TagVisitor second;
    priority.Walk(second);
    EXPECT_EQ(second.tags, "msp");
    EXPECT_EQ(priority.Find(childAddress), nullptr);
    EXPECT_EQ(lookup.Find(b), nullptr);
    EXPECT_EQ(priority.Size(), 3u);

    // A replaced engine object: found by the new one only after erase and
    // insert.
    point->object = c;
    EXPECT_EQ(lookup.Find(c), nullptr);
    EXPECT_EQ(lookup.Find(a), point);
    EXPECT_TRUE(lookup.Erase(a));
    EXPECT_FALSE(lookup.Erase(a));
    EXPECT_TRUE(lookup.Insert(point));
    EXPECT_EQ(lookup.Find(c), point);
    EXPECT_EQ(lookup.Find(a), nullptr);
    EXPECT_TRUE(priority.Erase(point.get()));
    EXPECT_FALSE(priority.Erase(point.get()));
}

// Random inserts, erases, object replacements and parent losses over items
// of random categories: after every step the priority map equals a sorted
// vector (category descending, then creation order) and the lookup map a
// model map.
TEST(ItemMaps, RandomEditsMatchTheModels)
{
    const unsigned seed = TestSeed(531370u);
    std::printf("ItemMaps.RandomEditsMatchTheModels seed %u\n", seed);
    std::mt19937 rng(seed);
    FigureEngine f;
    std::vector<SCGObject> objects;
    for (int i = 0; i < 6; ++i)
        objects.push_back(f.AddPoint(i, 0.0));
    const int categories[] = {99, 13, 10, 9, 8, 7, 6, 5, 4, 2, 1};

    for (int run = 0; run < 20; ++run) {
        vxItemPriorityMap priority;
        vxItemLookupMap lookup;
        std::vector<std::shared_ptr<TaggedItem>> pool;  // every item made, alive
        std::vector<std::shared_ptr<TaggedItem>> parents;
        std::vector<TaggedItem*> model;                 // the priority map's items
        std::map<const gobject*, std::weak_ptr<TaggedItem>> lookupModel;
        auto inModel = [&model](TaggedItem* item) {
            return std::find(model.begin(), model.end(), item) != model.end();
        };

        for (int step = 0; step < 150; ++step) {
            const int op = static_cast<int>(rng() % 5);
            if (op == 0 || pool.empty()) {
                auto item = Tagged("x", categories[rng() % 11],
                                   rng() % 3 ? objects[rng() % objects.size()] : SCGObject());
                if (rng() % 4 == 0) {
                    parents.push_back(Tagged("p", 1));
                    item->hasParent = true;
                    item->parent = parents.back();
                }
                pool.push_back(item);
                EXPECT_TRUE(priority.Insert(item));
                model.push_back(item.get());
                const bool fresh = item->object.Get() != nullptr && lookupModel.count(item->object.Get()) == 0;
                EXPECT_EQ(lookup.Insert(item), fresh);
                if (fresh)
                    lookupModel[item->object.Get()] = item;
            } else if (op == 1) {
                // Insert again: refused.
                const auto& item = pool[rng() % pool.size()];
                EXPECT_EQ(priority.Insert(item), !inModel(item.get()));
                if (!inModel(item.get()))
                    model.push_back(item.get());
            } else if (op == 2) {
                // Erase from both maps.
                const auto item = pool[rng() % pool.size()];
                EXPECT_EQ(priority.Erase(item.get()), inModel(item.get()));
                std::erase(model, item.get());
                const gobject* key = item->object.Get();
                const bool mapped = key != nullptr && lookupModel.count(key) != 0;
                EXPECT_EQ(lookup.Erase(item->object), mapped);
                if (mapped)
                    lookupModel.erase(key);
            } else if (op == 3) {
                // Replace the engine object: erase under the old, insert under the new.
                const auto item = pool[rng() % pool.size()];
                const SCGObject old = item->object;
                item->object = objects[rng() % objects.size()];
                if (old.Get() != nullptr && lookupModel.count(old.Get()) != 0 &&
                    lookupModel[old.Get()].lock() == item) {
                    EXPECT_TRUE(lookup.Erase(old));
                    lookupModel.erase(old.Get());
                }
                const bool fresh = lookupModel.count(item->object.Get()) == 0;
                EXPECT_EQ(lookup.Insert(item), fresh);
                if (fresh)
                    lookupModel[item->object.Get()] = item;
            } else {
                // A parent goes, and the items the test held leave the pool;
                // then a plain walk.
                if (!parents.empty())
                    parents.erase(parents.begin() + static_cast<long>(rng() % parents.size()));
                pool.erase(std::remove_if(pool.begin(), pool.end(), [&](const auto& item) {
                               return item->HasMissingParent() && !inModel(item.get());
                           }),
                           pool.end());
                TagVisitor walk;
                priority.Walk(walk);
                std::string expected;
                std::vector<TaggedItem*> kept;
                std::vector<TaggedItem*> sorted = model;
                std::stable_sort(sorted.begin(), sorted.end(), [](TaggedItem* x, TaggedItem* y) {
                    return x->category != y->category ? x->category > y->category
                                                      : x->GetCreationIndex() < y->GetCreationIndex();
                });
                for (TaggedItem* item : sorted)
                    if (!item->HasMissingParent())
                        expected += item->tag, kept.push_back(item);
                EXPECT_EQ(walk.tags, expected);
                model = kept;
                // Items the map released and no one else holds are gone.
                std::erase_if(pool, [&](const auto& item) { return item->HasMissingParent(); });
            }
            // The priority map against the sorted model.
            std::vector<TaggedItem*> sorted = model;
            std::sort(sorted.begin(), sorted.end(), [](TaggedItem* x, TaggedItem* y) {
                return x->category != y->category ? x->category > y->category
                                                  : x->GetCreationIndex() < y->GetCreationIndex();
            });
            std::vector<TaggedItem*> actual;
            for (const vxItemShared& item : priority.Items())
                actual.push_back(static_cast<TaggedItem*>(item.get()));
            ASSERT_EQ(actual, sorted) << "run " << run << " step " << step;
            for (const auto& object : objects) {
                const auto it = lookupModel.find(object.Get());
                const vxItemShared expected = it == lookupModel.end() ? nullptr : it->second.lock();
                ASSERT_EQ(lookup.Find(object), expected) << "run " << run << " step " << step;
            }
        }
    }
}

} // namespace

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "engine/symconstruct/CachedCrossCast.h"

namespace {

struct Base {
    virtual ~Base() = default;
};
struct Part {
    virtual ~Part() = default;
    int mark = 0;
};
// Types whose Part lies at different distances from their Base, one with
// Part first, and one without a Part: more of them than the cache holds.
template <int N>
struct Padding {
    virtual ~Padding() = default;
    char bytes[8 * N] = {};
};
template <int N>
struct WithPart : Padding<N>, Base, Part {};
struct PartFirst : Part, Base {};
struct NoPart : Base {};

std::vector<std::unique_ptr<Base>> MixedObjects()
{
    std::vector<std::unique_ptr<Base>> objects;
    objects.push_back(std::make_unique<WithPart<1>>());
    objects.push_back(std::make_unique<WithPart<2>>());
    objects.push_back(std::make_unique<WithPart<3>>());
    objects.push_back(std::make_unique<WithPart<4>>());
    objects.push_back(std::make_unique<WithPart<5>>());
    objects.push_back(std::make_unique<WithPart<6>>());
    objects.push_back(std::make_unique<WithPart<7>>());
    objects.push_back(std::make_unique<WithPart<8>>());
    objects.push_back(std::make_unique<WithPart<9>>());
    objects.push_back(std::make_unique<PartFirst>());
    objects.push_back(std::make_unique<NoPart>());
    objects.push_back(std::make_unique<NoPart>());
    objects.push_back(std::make_unique<WithPart<1>>());
    objects.push_back(std::make_unique<PartFirst>());
    return objects;
}

// In random order, so that types leave the cache and come back: every
// answer is dynamic_cast's, for mutable and const pointers alike.
TEST(CachedCrossCastTest, AgreesWithDynamicCastOverManyTypesInRandomOrder)
{
    const unsigned seed = std::random_device{}();
    std::printf("CachedCrossCastTest seed %u\n", seed);
    std::mt19937 random(seed);
    const std::vector<std::unique_ptr<Base>> objects = MixedObjects();
    std::uniform_int_distribution<std::size_t> pick(0, objects.size() - 1);
    for (int i = 0; i < 2000; ++i) {
        Base* object = objects[pick(random)].get();
        ASSERT_EQ(CachedCrossCast<Part>(object), dynamic_cast<Part*>(object)) << "seed " << seed << " step " << i;
        const Base* constant = object;
        ASSERT_EQ(CachedCrossCast<const Part>(constant), dynamic_cast<const Part*>(constant))
            << "seed " << seed << " step " << i;
    }
    EXPECT_EQ(CachedCrossCast<Part>(static_cast<Base*>(nullptr)), nullptr);
}

}  // namespace

#pragma once
// The seed of a randomised test: the fixed one the test names, so that every
// run checks the same cases and a failure is never a matter of luck; the
// environment variable PL_TEST_SEED replaces it by a number, or by a fresh
// seed with "random" (to search further by hand). Tests print the seed used.
#include <cstdlib>
#include <cstring>
#include <random>

inline unsigned TestSeed(unsigned fixed)
{
    const char* chosen = std::getenv("PL_TEST_SEED");
    if (chosen == nullptr || *chosen == '\0')
        return fixed;
    if (std::strcmp(chosen, "random") == 0)
        return std::random_device{}();
    return static_cast<unsigned>(std::strtoul(chosen, nullptr, 10));
}

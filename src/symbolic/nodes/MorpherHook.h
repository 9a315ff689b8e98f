// The staged substitute-and-simplify passes as the nodes reach them: the
// simplify(...) node a user types runs the full morpher, and the expression's
// morpher simplification runs one level of the passes. Both are implemented
// by the algebra library, one layer above the nodes, which registers them
// once at start-up (every program that links pl_symalgebra does so before
// main). Without them simplify(...) gives its operand simplified the
// ordinary way and a level leaves its input as it was.
#pragma once

#include <cstdint>

class SymScalar;

// What one level of the staged passes is asked to do; handed by value.
struct SimplificationRequest {
    // Inline intermediate variables whose definitions have fewer nodes (the
    // partial family); also the limit of substitution into definitions.
    std::int32_t sizeLimit = 0;
    // Inline those whose nodes times uses is below this (the partial family).
    std::int32_t weightedLimit = 0;
    // Low byte: resolve under assumptions (and implicitise). Second byte
    // not zero: the full family of passes; otherwise the partial family.
    // kRootsHaveValues: the input is a measurement of a constructed figure,
    // simplified under a RootsHaveValuesScope.
    std::uint32_t flags = 0;
    static constexpr std::uint32_t kRootsHaveValues = 0x10000u;
    // 0 to 4 runs that level, -1 runs every level of the family in turn;
    // any other level returns the input.
    std::int32_t level = -1;
};

// Each entry may not be null.
struct MorpherHook {
    // The full substitute-and-simplify morpher on x (levels 1 to 4, no
    // assumptions): what simplify(x) gives.
    SymScalar (*substituteAndSimplify)(const SymScalar& x);
    // x simplified at the request's level by the family its flags choose.
    SymScalar (*morphSimplified)(const SymScalar& x, const SimplificationRequest& request);
};

// Installs the implementation (static storage; null removes it). Called from
// a static initializer; readers on any thread see either the old or the new
// table, never a partial one.
void SetMorpherHook(const MorpherHook* hook) noexcept;
// The registered implementation, or null.
const MorpherHook* GetMorpherHook() noexcept;

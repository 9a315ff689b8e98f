// Base of the symbolic geometric values.
#pragma once

#include <cstdint>

// Deleting through the base is allowed; the one field is 0 for a new value.
class SymGeometry {
public:
    SymGeometry() = default;
    SymGeometry(const SymGeometry&) = default;
    SymGeometry& operator=(const SymGeometry&) = default;
    virtual ~SymGeometry() = default;

    std::int32_t context = 0;
};

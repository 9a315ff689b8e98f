// Creates expression nodes by type id for the binary reader: every node
// class has a row, so that every expression the program builds (the parser's
// expand, simplify and gcd requests among them) can be written and read back.
#pragma once

#include <cstdint>

#include "symbolic/core/SCReadFile.h"

class RValue;

// No fields; one per read.
class RValueFactory : public SCObjectFactory {
public:
    // A new empty node of the class of that id, owned by the caller; null for
    // an id without a class (0, 9, 11, 51, 52 and above 67). Id 5 gives plus
    // infinity, id 6 minus infinity.
    static RValue* CreateNode(std::int32_t typeId);

    SCSequenceableObject* Create(std::int32_t typeId) override;
};

#pragma once
// The symbolic part of a symbolic figure object, as the graph sees it: the
// exact point and line that the symbolic edges read off their ends. The
// symbolic figure objects implement it; a graph object hands it out through
// gobject::AsSymBasicGeomObj.
#include "engine/symgeom/SymLine.h"
#include "engine/symgeom/SymVector.h"

class SymBasicGeomObj {
public:
    virtual ~SymBasicGeomObj() = default;
    // The point, or the centre of a circle.
    virtual SymPoint GetSymPoint() const = 0;
    // The line of a line-like object.
    virtual SymLine GetSymLine() const = 0;
};

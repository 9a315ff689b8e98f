#pragma once
// What the planner needs of the symbolic constructions, the symbolic figure
// objects and the engine facade, as small interfaces those layers implement
// and hand to the engine. Each default does nothing.
#include <string>

#include "engine/graph/gobject.h"
#include "engine/symgeom/SolvingContext.h"
#include "symbolic/nodes/SymScalar.h"

// The symbolic variable manager is the symbolic values' own (SolvingContext.h).

// The second base of the symbolic construction steps: the manager given at
// construction (lent, may be null).
class SymConstruction {
public:
    explicit SymConstruction(SymbolicVariableManager* manager) : manager_(manager) {}
    virtual ~SymConstruction() = default;
    SymbolicVariableManager* GetManager() const { return manager_; }

private:
    SymbolicVariableManager* manager_;
};

// Told the new placement transform whenever the engine changes it.
class transform_event_handler {
public:
    virtual ~transform_event_handler() = default;
    virtual void PlacementChanged(const transform&) {}
};

// The facade's name generator: told the name of every purged object.
class NameRegistry {
public:
    virtual ~NameRegistry() = default;
    virtual void NameReleased(const SCName&) {}
};

// The stuck hook's rewriting of edge patterns: answers whether it changed
// the graph so that planning can go on.
class EdgeReplacer {
public:
    virtual ~EdgeReplacer() = default;
    virtual bool ApplyRules(constraint_engine&) { return false; }
};

// Told each image object that the engine makes for a transformation, with
// its source.
class ObjectCreationHandler {
public:
    virtual ~ObjectCreationHandler() = default;
    virtual void ObjectCreated(gobject* /*image*/, gobject* /*source*/) {}
};

// Told every image that an object makes of itself under a transformation:
// with_edges is 1 when the image has image edges of its own, 0 when it is
// built from the images of its parts.
class TransformedObjectCreationHandler {
public:
    virtual ~TransformedObjectCreationHandler() = default;
    virtual void ImageCreated(gobject* /*source*/, gobject* /*image*/, int /*with_edges*/) {}
};

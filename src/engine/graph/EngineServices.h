#pragma once
// What the planner needs of the symbolic constructions, the symbolic figure
// objects and the engine facade, as small interfaces those layers implement
// and hand to the engine. Each default does nothing.
#include <string>

#include "engine/graph/gobject.h"
#include "engine/symgeom/SolvingContext.h"
#include "symbolic/nodes/SymScalar.h"

// The symbolic variable manager is the symbolic values' own (SolvingContext.h).

// The second base of the symbolic construction steps: the engine's solving
// context, or (for the angle engine's steps) a manager of their own; both
// lent, either may be null.
class SymConstruction {
public:
    explicit SymConstruction(SymbolicVariableManager* manager) : manager_(manager) {}
    explicit SymConstruction(SolvingContext* context) : context_(context) {}
    virtual ~SymConstruction() = default;
    // The manager given, else the context's.
    SymbolicVariableManager* GetManager() const
    {
        return manager_ != nullptr ? manager_ : context_ != nullptr ? context_->GetVariableManager() : nullptr;
    }
    SolvingContext* GetContext() const { return context_; }

private:
    SymbolicVariableManager* manager_ = nullptr;
    SolvingContext* context_ = nullptr;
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

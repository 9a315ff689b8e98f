#pragma once
// Reports of the fresh parameters a symbolic pass adds, each as the
// constraint that gives it meaning (the distance from A to B equals d). The
// variable manager keeps every report of the current pass in a
// StoreAddedVariablesNotifier and replays them into any other notifier; the
// drawing side receives them through an AddedVariableInExpressionNotifier,
// which takes only parameters occurring among the variables it watches.
//
// Objects are passed as plain pointers to graph objects that the engine
// keeps alive for the call. One thread (the engine's).
#include "engine/graph/gobject.h"
#include "engine/symconstruct/RelationList.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/SymScalarList.h"

class AddedVariableNotifier {
public:
    virtual ~AddedVariableNotifier() = default;

    virtual void Clear() {}
    virtual bool IsInteresting(const SymScalar& expression) const = 0;
    // The distance between a and b is the expression.
    virtual void Distance(gobject* a, gobject* b, const SymScalar& expression) = 0;
    // The direction angle from a to b is the expression.
    virtual void DirectionBetweenPoints(gobject* a, gobject* b, const SymScalar& expression) = 0;
    virtual void Radius(gobject* circle, const SymScalar& expression) = 0;
    virtual void Coordinates(gobject* point, const SymVector& coordinates) = 0;
    // The point lies on the curve at the parameter.
    virtual void Animation(gobject* point, gobject* curve, const SymScalar& parameter) = 0;
    virtual void LineEquation(gobject* line, const SymScalar& expression) = 0;
    virtual void ReplayTo(AddedVariableNotifier&) const {}

    // Coordinates, when x or else y is interesting.
    void CoordinatesIfInteresting(gobject* point, const SymVector& coordinates);
    void DirectionBetweenPointsIfInteresting(gobject* a, gobject* b, const SymScalar& expression);
};

// Keeps every report as a constraint edge of its kind (owned, never in the
// graph), in the order made.
class StoreAddedVariablesNotifier : public AddedVariableNotifier {
public:
    void Clear() override;
    bool IsInteresting(const SymScalar&) const override { return true; }
    void Distance(gobject* a, gobject* b, const SymScalar& expression) override;
    void DirectionBetweenPoints(gobject* a, gobject* b, const SymScalar& expression) override;
    void Radius(gobject* circle, const SymScalar& expression) override;
    void Coordinates(gobject* point, const SymVector& coordinates) override;
    void Animation(gobject* point, gobject* curve, const SymScalar& parameter) override;
    // Dropped unless the object is a line or a segment.
    void LineEquation(gobject* line, const SymScalar& expression) override;
    // Every stored report not removed, in order, that the other finds
    // interesting; other kinds are skipped.
    void ReplayTo(AddedVariableNotifier& other) const override;

    const gob_list& GetStored() const { return stored_.Items(); }

private:
    RelationList stored_;
};

// Interested only in expressions holding a watched variable; the reports
// themselves are a subclass's business (here they do nothing).
class AddedVariableInExpressionNotifier : public AddedVariableNotifier {
public:
    // A variable: it is watched. Otherwise: some variable of it is watched.
    bool IsInteresting(const SymScalar& expression) const override;
    void Distance(gobject*, gobject*, const SymScalar&) override {}
    void DirectionBetweenPoints(gobject*, gobject*, const SymScalar&) override {}
    void Radius(gobject*, const SymScalar&) override {}
    void Coordinates(gobject*, const SymVector&) override {}
    void Animation(gobject*, gobject*, const SymScalar&) override {}
    void LineEquation(gobject*, const SymScalar&) override {}

    // Filled by the owner.
    OrderedSymScalarList watched;
};

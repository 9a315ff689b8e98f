#pragma once
// What a figure object that keeps objects of its own in the figure (the
// vertex points and sides of a regular n-gon, the points and chords of a
// curve approximation) asks of the engine facade: new points, segments and
// edges added to the engine, objects removed with everything that depends
// on them, and the document told of what was made on its behalf. The facade
// implements it; the owners only call it.
//
// Called between plans only, never while a plan is being evaluated: adding
// or removing objects changes the lists the planner walks. Lent for the
// call; the owners keep no pointer to it.
class gobject;
class SymGPoint;
class SymGSegment;
class SymVector;

class FigureObjectMaker {
public:
    virtual ~FigureObjectMaker() = default;
    // A new symbolic point at the position, named as the figure's points
    // are and added to the engine; null when it cannot be added.
    virtual SymGPoint* AddPointAt(const SymVector& position) = 0;
    // A new symbolic segment from start to end, added; null when refused.
    virtual SymGSegment* AddSegment(SymGPoint* start, SymGPoint* end) = 0;
    // Adds a new edge (an index edge tying a point to its owner), taking it
    // over: the engine keeps it, or it is released when refused (false).
    virtual bool AddEdge(gobject* edge) = 0;
    // Removes the object and everything that depends on it, telling the
    // object-creation handler of each removal; no re-solve. Nothing else,
    // the user's selection included, changes.
    virtual void RemoveObject(gobject* object) = 0;
    // Tells the object-creation handler of an object made for owner.
    virtual void ObjectCreated(gobject* object, gobject* owner) = 0;
    // Whether the document listens to creations and removals; without a
    // listener nothing is removed, so that no item loses its object.
    virtual bool HasCreationHandler() const = 0;
};

#pragma once
// What the exact bodies of the line and point steps share: the context and
// manager behind a step, the kind tests of the numeric steps, and the frame
// that stores a value. A value is stored, and the output counts as solved,
// only when the numeric step placed the output: a step whose numeric twin
// failed leaves no value and no solved flag behind.
#include "engine/graph/EngineServices.h"
#include "engine/graph/gobject.h"
#include "engine/symgeom/SymLine.h"
#include "engine/symgeom/SymVector.h"

class FigureVariableManager;
class SymbolicContext;

SymbolicContext* SymbolicContextOf(const SymConstruction& step);

// Placed by its step: known and defined.
bool IsPlaced(const gobject* object);
// Point or circle (a point is a circle of radius 0), by numeric kind.
bool IsCircleOrPoint(const gobject* object);
// Line or segment, by numeric kind.
bool IsLineOrSegmentShape(const gobject* object);

SymPoint SymPointOf(const gobject* object);
SymLine SymLineOf(const gobject* object);

// Stores the value in the output's symbolic part and marks the output
// solved; an output without a symbolic part stays unsolved.
void StoreSolvedLine(gobject* output, const SymLine& line);
void StoreSolvedPoint(gobject* output, const SymVector& point);
// Stores the centre; a circle whose size is not given gets a fresh radius at
// its drawn one (reported when of interest). Marks the output solved.
void StoreSolvedCentre(FigureVariableManager& manager, gobject* output, const SymVector& centre);


// The angle edge's value: plus pi for the supplementary angle, then negated
// when asked.
SymScalar TurnOfAngleEdge(const FigureVariableManager& manager, const SCGObject& angleEdge, bool negate);

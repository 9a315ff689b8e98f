#pragma once
// From a graph object to the symbolic part its class carries, chosen by the
// object's graph type id. A cast never creates anything; an object of
// another type id, or one whose class has no such part, answers null.
#include "engine/graph/gobject.h"

class SymBasicGeomObj;
class SymGTransform;

// Type ids whose objects carry each kind of symbolic part: the point, line
// and circle part; the conic part (type id 3 is an ellipse-kind conic as
// well); the curve part; the transformation part.
bool HasSymBasicGeomObjPart(int typeId);
bool HasSymGBasicEllipsePart(int typeId);
bool HasSymGCurvePart(int typeId);
bool HasSymGTransformPart(int typeId);

// Points, circles, lines, segments, vectors and congruences.
SymBasicGeomObj* AsSymBasicGeomObj(gobject* object);
const SymBasicGeomObj* AsSymBasicGeomObj(const gobject* object);
// Rotations, dilations, reflections and translations.
SymGTransform* AsSymGTransform(gobject* object);
const SymGTransform* AsSymGTransform(const gobject* object);

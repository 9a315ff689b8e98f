#pragma once
// From a graph object to the symbolic part its class carries, chosen by the
// object's graph type id. A cast never creates anything; an object of
// another type id, or one whose class has no such part, answers null.
#include "engine/graph/gobject.h"

class SymBasicGeomObj;
class SymGTransform;
class SymGBasicEllipse;
class SymGCurve;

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

// Central conics (and ellipses, once they carry the part).
SymGBasicEllipse* AsSymGBasicEllipse(gobject* object);
const SymGBasicEllipse* AsSymGBasicEllipse(const gobject* object);
// Circles, conics, parametric curves, function graphs, loci and envelopes.
SymGCurve* AsSymGCurve(gobject* object);
const SymGCurve* AsSymGCurve(const gobject* object);
// The graph object holding the curve part, by the part's own type id; null
// for a part answering a type id of no curve object (a circle's part).
gobject* CurveOwner(const SymGCurve* part);
// Rotations, dilations, reflections and translations.
SymGTransform* AsSymGTransform(gobject* object);
const SymGTransform* AsSymGTransform(const gobject* object);

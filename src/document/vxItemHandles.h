// Small helpers on engine-object handles: names, the selected flag (the
// engine's mark), the defined test, casts to particular engine kinds and the
// numeric point or line of an object. Every helper accepts an empty handle.
#pragma once

#include <string>

#include <wx/string.h>

#include "engine/graph/gobject.h"
#include "numeric/s_line.h"
#include "numeric/s_vector.h"

namespace gobject_helpers {
// A copy of the engine object's name (empty without object).
SCName GetName(const SCGObject& object);
}

wxString GetObjectNameText(const SCGObject& object);
bool GObjectRefGetFlag400(const SCGObject& object);
void GObjectRefSetFlag400(const SCGObject& object, bool flag);
bool GObjectIsDefined(const SCGObject& object);

gobject* CastToStraightObject(const SCGObject& object);
gobject* CastToSegmentOrVector(const SCGObject& object);
gobject* CastToCongruence(const SCGObject& object);
gobject* CastToGonCurve(const SCGObject& object);
gobject* CastToLocusOrEnvelope(const SCGObject& object);
gobject* CastToCurveObject(const SCGObject& object);
gobject* CastToCurveOrPolarObject(const SCGObject& object);
gobject* CastToCircleObject(const SCGObject& object);
gobject* CastToPolarFunction(const SCGObject& object);
gobject* CastToSegment(const SCGObject& object);
gobject* CastToVector(const SCGObject& object);
gobject* CastToRotation(const SCGObject& object);
gobject* CastToDilation(const SCGObject& object);
gobject* CastToLineEquation(const SCGObject& object);
gobject* CastToCircleEquation(const SCGObject& object);
gobject* CastToEllipseEquation(const SCGObject& object);

s_point GetVertexPosition(const SCGObject& object);
s_line GetVertexLine(const SCGObject& object);

/*
 * Answers questions about an engine object through its handle without the caller testing for an
 * empty one. The cast helpers funnel through CastIf, which compares the object's type id with a
 * short list, and GObjectIsDefined builds on those casts to look at the points a shape hangs on.
 * Nothing is stored here, and the pointers returned are the handle's own.
 */
#include "document/vxItemHandles.h"

#include <initializer_list>

#include "engine/graph/Vertices.h"

namespace {

// An empty handle gives -1, which is in none of the lists below, so casting one yields null.
int TypeOf(const SCGObject& object) { return object.Get() ? object->GetTypeId() : -1; }

gobject* CastIf(const SCGObject& object, std::initializer_list<int> types)
{
    const int type = TypeOf(object);
    for (int t : types)
        if (t == type)
            return object.Get();
    return nullptr;
}

bool Defined(const gobject* object) { return object != nullptr && object->IsDefined(); }

} // namespace

SCName gobject_helpers::GetName(const SCGObject& object) { return object.Get() ? object->name : SCName(); }

wxString GetObjectNameText(const SCGObject& object)
{
    if (object.Get() == nullptr)
        return wxString();
    const std::u16string name = object->GetName();
    return wxString(std::wstring(name.begin(), name.end()));
}

bool GObjectRefGetFlag400(const SCGObject& object)
{
    return object.Get() != nullptr && object->HasShape(ShapeFlag::selected);
}

void GObjectRefSetFlag400(const SCGObject& object, bool flag)
{
    if (object.Get() != nullptr)
        object->SetShapeFlag(ShapeFlag::selected, flag);
}

// A shape counts as defined only if it and the points it rests on are.
bool GObjectIsDefined(const SCGObject& object)
{
    if (!Defined(object.Get()))
        return false;
    if (CastToSegmentOrVector(object)) {
        // A type id of 11 or 14 on an object that is not a gsegment makes the answer false.
        const auto* segment = dynamic_cast<const gsegment*>(object.Get());
        return segment != nullptr && Defined(segment->start.Get()) && Defined(segment->end.Get());
    }
    // The ends are consulted only when both are present; a circle lacking either is judged by its
    // own state alone.
    if (const auto* circle = dynamic_cast<const gcircle*>(CastToCircleObject(object)))
        if (circle->centre.Get() && circle->rim.Get())
            return Defined(circle->centre.Get()) && Defined(circle->rim.Get());
    return true;
}

gobject* CastToStraightObject(const SCGObject& o) { return CastIf(o, {7, 11, 12, 14}); }
gobject* CastToSegmentOrVector(const SCGObject& o) { return CastIf(o, {11, 14}); }
gobject* CastToCongruence(const SCGObject& o) { return CastIf(o, {42, 43, 44}); }
gobject* CastToGonCurve(const SCGObject& o) { return CastIf(o, {70}); }
gobject* CastToLocusOrEnvelope(const SCGObject& o) { return CastIf(o, {22, 23, 24}); }
// Type 18 passes here but not in CastToCurveOrPolarObject, so the two are not interchangeable.
gobject* CastToCurveObject(const SCGObject& o) { return CastIf(o, {18, 19, 22, 23, 24, 25, 26}); }
gobject* CastToCurveOrPolarObject(const SCGObject& o) { return CastIf(o, {19, 22, 23, 24, 25, 26}); }
gobject* CastToCircleObject(const SCGObject& o) { return CastIf(o, {5}); }
gobject* CastToPolarFunction(const SCGObject& o) { return CastIf(o, {19}); }
gobject* CastToSegment(const SCGObject& o) { return CastIf(o, {11}); }
gobject* CastToVector(const SCGObject& o) { return CastIf(o, {14}); }
gobject* CastToRotation(const SCGObject& o) { return CastIf(o, {32}); }
gobject* CastToDilation(const SCGObject& o) { return CastIf(o, {33}); }
gobject* CastToLineEquation(const SCGObject& o) { return CastIf(o, {82}); }
gobject* CastToCircleEquation(const SCGObject& o) { return CastIf(o, {83}); }
gobject* CastToEllipseEquation(const SCGObject& o) { return CastIf(o, {84}); }

// An empty handle gives the origin, which looks the same as a real point there.
s_point GetVertexPosition(const SCGObject& object)
{
    return object.Get() ? object->as_point() : s_point(0.0, 0.0);
}

s_line GetVertexLine(const SCGObject& object) { return object.Get() ? object->as_line() : s_line(); }

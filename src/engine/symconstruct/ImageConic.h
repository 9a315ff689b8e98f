#pragma once
// The image-conic shortcut of the steps that build a central conic from its
// foci: when the conic is the image of an already solved conic under a
// transformation of the figure, its exact value is that conic mapped.
#include "engine/symgeom/SymEllipse.h"
#include "engine/symgeom/SymTransform.h"

class gobject;

// The exact map of a transformation vertex (type ids 29 to 33); false when
// it holds none. The one place the image shortcut reads it through.
bool ReadSymTransform(const gobject& transformation, SymTransform& out);

// For an image edge (type id 60) whose source edge leads to a conic solved
// in this pass (symbolic_done): out := that conic mapped by the edge's
// transformation, or by its inverse when the edge's image is taken with the
// inverse. False, out untouched, when there is no relation, no source, no
// solved source conic or no exact map.
bool ImageConic(const gobject* imageRelation, SymEllipse& out);

#pragma once
// Transformation vertices as far as the planner needs them, and the image
// edge that ties a transformation to an object or to its image.
//
// The reflections, translations, rotations and dilations, with the steps
// that rebuild them from their defining objects, derive from gtransform in
// the symbolic figure objects. The base keeps the current and the kept
// numeric map, which its owner sets; the planner only reads the map, asks
// whether it keeps circles and which object it leaves in place.
#include "engine/graph/gobject.h"

namespace GType {
// The edge from a transformation to the object that defines it.
constexpr int TransformDefinition = 61;
}

// Function graphs, polar graphs, loci, envelopes and parametric curves: the
// images that do not outlive their transformation.
bool IsCurveObjectType(int typeId);

class gtransform : public gobject {
public:
    int GetTypeId() const override { return GType::Transformation; }
    // A copy of the current numeric map.
    transform GetTransform() const { return current; }
    // The current map := t; defined and known set.
    void SetTransform(const transform& t);
    // Recomputes the map from the stored parameters; the base stores none.
    virtual void RebuildTransform() {}
    // Whether the image of a circle stays a circle: by default, whether the
    // linear part of the current map is a similarity (with or without a
    // turn-over), within 1e-8 of its scale.
    virtual bool KeepsCircles() const;
    // The object the transformation leaves in place (a rotation's or a
    // dilation's centre), or null.
    virtual gobject* GetFixedObject() const { return nullptr; }
    // A reflection's mirror line, which is its own image; null otherwise.
    virtual gobject* GetMirror() const { return nullptr; }
    // Rotations, dilations, reflections and translations are; the base and
    // transformations without stored parameters are not.
    virtual bool IsConcrete() const { return false; }
    // The far end of its active definition edge, or null.
    gobject* GetDefiningObject() const;
    // Removed with its defining object.
    bool PropagateRemovalMark() override;
    // The map and the flag words, into and out of the kept state.
    void KeepPreviousShape() override;
    void SwapShapes() override;

    transform current, kept;
};

inline gtransform* AsTransform(gobject* g)
{
    if (!g)
        return nullptr;
    const int t = g->GetTypeId();
    return t >= GType::Transformation && t <= GType::Dilation ? static_cast<gtransform*>(g) : nullptr;
}

// Joins a transformation (end1) to a source object (source flag set) or to
// an image (flag clear). Image edges come in pairs, one per side; each pair
// member holds the other in its own incident-edge list, so committing one
// commits both. Detach unpairs both sides, which breaks the pair's cycle.
class gimage : public edge {
public:
    gimage(gobject* transformation, gobject* object, bool source_flag, int equations);
    int GetTypeId() const override { return GType::Image; }
    int GetKindCode() const override { return GKind::Image; }
    void Detach() override;
    // The mark passes from either end and on to the paired edge; the edge
    // to an image curve takes the curve with it, while points, lines and
    // the other images outlive their transformation.
    bool PropagateRemovalMark() override;
    // Records other as the paired edge and enters it into this edge's list.
    void PairWith(gimage* other);

    bool source = false;
    // The other edge of the pair; not counted (the incident list counts it).
    gimage* paired = nullptr;
};

// Ties a transformation (end1) to its centre point, mirror line or vector;
// it fixes two degrees of freedom.
class gtransform_definition : public edge {
public:
    gtransform_definition(gobject* transformation, gobject* defining) : edge(transformation, defining)
    {
        SetEquations(2);
    }
    int GetTypeId() const override { return GType::TransformDefinition; }
    int GetKindCode() const override { return GKind::TransformDefinition; }
};

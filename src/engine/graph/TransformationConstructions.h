#pragma once
// Transformation steps: rebuilding a reflection, translation, rotation or
// dilation from its defining object, placing a central transformation's
// centre, and placing images (a point or line mirrored in a line, the image
// of any object under a transformation vertex). Also the transformation
// vertices with stored parameters that these steps rebuild, and the
// finishing of images that the vertex classes make of themselves.
#include "engine/graph/Construction.h"
#include "engine/graph/Transformations.h"
#include "engine/graph/Vertices.h"

class greflection : public gtransform {
public:
    int GetTypeId() const override { return GType::Reflection; }
    bool IsConcrete() const override { return true; }
    // The mirror line object, its own image.
    gobject* GetMirror() const override { return GetDefiningObject(); }
    void SetMirrorLine(const s_line& l) { mirror_line = l; }
    s_line GetMirrorLine() const { return mirror_line; }
    void RebuildTransform() override { SetTransform(ReflectionTransform(mirror_line)); }
    void KeepPreviousShape() override;
    void SwapShapes() override;
    // Free; from its mirror line; or from a point and its mirror image.
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    s_line mirror_line, kept_mirror_line;
};

class gtranslation : public gtransform {
public:
    int GetTypeId() const override { return GType::Translation; }
    bool IsConcrete() const override { return true; }
    void SetVector(const s_vector& v) { vector = v; }
    void RebuildTransform() override { SetTransform(TranslationTransform(vector)); }
    s_vector as_vector() const override { return vector; }
    void KeepPreviousShape() override;
    void SwapShapes() override;
    // Free, or from its vector.
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    s_vector vector{0.0, 0.0}, kept_vector{0.0, 0.0};
};

// A rotation (by an angle) or a dilation (by a factor) about a centre.
class gcentral_transform : public gtransform {
public:
    gcentral_transform(bool dilation_, SCReal amount_) : dilation(dilation_), amount(amount_) {}
    int GetTypeId() const override { return dilation ? GType::Dilation : GType::Rotation; }
    int GetKindCode() const override { return dilation ? 8 : 9; }
    bool IsConcrete() const override { return true; }
    // The centre point object stays where it is.
    gobject* GetFixedObject() const override { return GetDefiningObject(); }
    void SetCentre(const s_point& c) { centre = c; }
    s_point GetCentre() const { return centre; }
    void RebuildTransform() override
    {
        SetTransform(dilation ? DilationAboutPoint(amount, centre) : RotationAboutPoint(amount, centre));
    }
    void KeepPreviousShape() override;
    void SwapShapes() override;
    // Free, or from its centre point.
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    // The angle or factor that takes the source to the image about the
    // centre (two points, or two lines); false for other pairs.
    bool ParameterFromImage(const gobject* source, const gobject* image, SCReal& value) const;
    // The mean over the source/image pairs that give one, else the stored
    // amount.
    SCReal ImpliedParameter() const;
    bool dilation;
    SCReal amount;
    s_point centre{0.0, 0.0};
    SCReal kept_amount;
    s_point kept_centre{0.0, 0.0};
};

// The far end of a transformation's first open edge when that edge is a
// definition edge and its only constraint (two open equations); else null.
gobject* OpenDefiningObject(const gobject& transformation);

// Steps run in the reverse order of planning, and a translation reads the
// displacement between its vector's ends, so those ends are planned after
// it. Whether the vertex is an end of a segment or vector that a translation
// still to be planned reads through an open definition edge: the planner
// holds such an end back until the translation is planned.
bool ReadByUnplannedTranslation(const gobject& vertex);

// The two points of a reflection placed from a point and its mirror image
// (its open edges: two image edges to points, four equations): first the
// source, then the image, whatever the order of the edges.
bool ReadReflectionPoints(const gtransform& reflection, gobject*& first, gobject*& second);

// Names the image after its source, copies the display bits, adds it with
// image edges of the given weight (none when weight is negative) and
// announces it with the flag (1: image edges of its own).
gobject* FinishImage(constraint_engine& engine, gtransform& t, gobject* source, const SCGObject& image, int weight,
                     TransformedObjectCreationHandler* handler);

// The image of a part an object is built on (an end, centre, corner or
// focus): the one already made, or a new one announced to the handler as a
// point with image edges of its own, before the object built on it is.
gobject* PartImage(constraint_engine& engine, gtransform& t, gobject* part, TransformedObjectCreationHandler* handler);

// The count-2 image rule of points, circles, lines and conics: a single
// image edge gives construct_transformation_image.
bool ImageRule(const gobject* vertex, const gobject* imageEdge, int openEdges, std::unique_ptr<construction>* out,
               bool make);
// What that rule reads: the transformation, the object at the far end of
// the partner edge and whether the edge is the source's (the step then maps
// back). False when the vertex has other open edges or the edge no partner.
struct ImageStepInputs {
    gobject* transformation = nullptr;
    gobject* other = nullptr;
    int inverse = 0;
};
bool ReadImageRule(const gobject* imageEdge, int openEdges, ImageStepInputs& inputs);

class construct_reflection : public construction {
public:
    construct_reflection(gobject* source, gobject* mirror, gobject* target)
        : source(source), mirror(mirror), target(target)
    {
    }
    bool InputsKnown() const override { return AllKnown({source.Get(), mirror.Get()}); }
    void Unmark() override { UnmarkTarget(*target); }
    void Compute() override;
    void ResetTargetState() override { target->SetEquations(0); }
    void Prepare() override;
    SCGObject GetTarget() const override { return target; }
    SCGObject source, mirror, target;
    int sign = 1;
};

class construct_transformation_image : public construction {
public:
    construct_transformation_image(gobject* transformation, gobject* source, gobject* target, int inverse)
        : transformation(transformation), source(source), target(target), inverse(inverse)
    {
    }
    bool InputsKnown() const override { return AllKnown({source.Get(), transformation.Get()}); }
    void Unmark() override { UnmarkTarget(*target); }
    void Compute() override;
    void ResetTargetState() override { target->SetEquations(0); }
    // The orientation sign is taken on the first Prepare after planning and
    // kept while the plan stands.
    void Prepare() override;
    SCGObject GetTarget() const override { return target; }
    transform Map() const;
    SCGObject transformation, source, target;
    int inverse;
    int sign = 1;
    bool sign_taken = false;
};

class construct_reflection_p_p : public construction {
public:
    construct_reflection_p_p(gobject* p, gobject* q, gobject* reflection) : p(p), q(q), target(reflection) {}
    bool InputsKnown() const override { return AllKnown({p.Get(), q.Get()}); }
    void Unmark() override { UnmarkTarget(*target); }
    void Compute() override;
    SCGObject GetTarget() const override { return target; }
    SCGObject p, q, target;
};

// The rebuilding steps of the last rows clear only their target's marks.
class construct_reflection_l : public construction {
public:
    construct_reflection_l(gobject* mirror, gobject* reflection) : mirror(mirror), target(reflection) {}
    bool InputsKnown() const override { return mirror->IsDefined(); }
    void Unmark() override;
    void Compute() override;
    SCGObject GetTarget() const override { return target; }
    SCGObject mirror, target;
};

class construct_translation_v : public construction {
public:
    construct_translation_v(gobject* vector, gobject* translation) : vector(vector), target(translation) {}
    bool InputsKnown() const override { return vector->IsDefined(); }
    void Unmark() override;
    void Compute() override;
    SCGObject GetTarget() const override { return target; }
    SCGObject vector, target;
};

class construct_central_transform_p : public construction {
public:
    construct_central_transform_p(gobject* centre, gobject* transformation) : centre(centre), target(transformation) {}
    bool InputsKnown() const override { return centre->IsDefined(); }
    void Unmark() override;
    void Compute() override;
    SCGObject GetTarget() const override { return target; }
    SCGObject centre, target;
};

class construct_p_central_transform : public construction {
public:
    construct_p_central_transform(gobject* transformation, gobject* point) : transformation(transformation), target(point)
    {
    }
    bool InputsKnown() const override { return transformation->IsDefined(); }
    void Unmark() override;
    void Compute() override;
    void ResetTargetState() override { target->SetEquations(0); }
    SCGObject GetTarget() const override { return target; }
    SCGObject transformation, target;
};

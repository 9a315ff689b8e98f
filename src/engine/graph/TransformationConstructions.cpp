// Transformation steps, image finishing and images of the vertex classes.
#include "engine/graph/TransformationConstructions.h"

#include "engine/graph/ConicVertices.h"
#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/StepChoice.h"
#include "numeric/LinePlacement.h"

#include <cmath>
#include <utility>

namespace {
// The image of source's numeric shape under t written into target; an image
// line is negated when sign is -1.
void WriteImage(const gobject& source, gobject& target, const transform& t, int inverse, int sign)
{
    // With inverse set, the vertex being written is the original and the source is its image, so
    // the map has to run backwards.
    const transform m = inverse ? t.Inverse() : t;
    const int type = source.GetTypeId();
    if (const gellipse* e = AsEllipse(&source)) {
        e->TransformInto(target, m, 0);
        return;
    }
    if (type == GType::BasicCircle || type == GType::Circle) {
        // The target's class decides the form. An ellipse target takes the circle rewritten as a
        // conic and mapped, while a circle target takes the mapped centre and radius. This works
        // on a copy of the numbers, so the source keeps its own.
        if (gellipse* e = AsEllipse(&target))
            e->SetEllipse(TransformConic(m, CircleToConic(source.as_circle())));
        else if (target.GetTypeId() == GType::BasicCircle || target.GetTypeId() == GType::Circle) {
            NumericShape s = static_cast<const gbasic_geomobj&>(source).current;
            s.TransformBy(m);
            static_cast<gbasic_circle&>(target).SetCircle(s_circle(s_point(s.v[0], s.v[1]), s.v[2]));
        }
        return;
    }
    const gbasic_geomobj* g = AsGeom(&source);
    gbasic_geomobj* out = AsGeom(&target);
    if (!g || !out)
        return;
    if (IsLineShape(&source)) {
        s_line l = TransformLine(m, source.as_line());
        // A line and its flipped copy cover the same points but have opposite normals. The sign
        // chosen in Prepare keeps the target's direction from reversing between runs.
        if (sign == -1)
            l = l.Flipped();
        out->SetNumericLine(l);
        return;
    }
    NumericShape s = g->current;
    s.TransformBy(m);
    // The old numbers are saved before the early return below, so a point that stays at its stored
    // place ends with previous equal to current.
    out->previous = out->current;
    // An image point already at its stored place keeps its numbers.
    if (s.kind == NumericShape::PointKind && out->IsAtPlace(s_vector(s.v[0], s.v[1])))
        return;
    out->LeaveStoredPlace();
    out->current = s;
}
}

// Shared last stage of the MakeImageInEngine methods that build their own object. The name and
// flags are set before the object is added, edges come after because they join objects the engine
// already has, and the handler is told last. A null image or a refused add returns null with no
// announcement.
gobject* FinishImage(constraint_engine& engine, gtransform& t, gobject* source, const SCGObject& image, int weight,
                     TransformedObjectCreationHandler* handler)
{
    if (!image)
        return nullptr;
    image->name = engine.ImageName(*source);
    // Replaces just the image_copied bits with those of the source; the image's other shape flags
    // stay as they were.
    image->shape_flags = static_cast<std::uint16_t>((image->shape_flags & ~ShapeFlag::image_copied) |
                                                    (source->shape_flags & ShapeFlag::image_copied));
    if (!engine.AddObject(image.Get(), true))
        return nullptr;
    // A negative weight is for images built on the images of their ends: those parts already
    // determine them, so image edges of their own would constrain them twice.
    if (weight >= 0)
        engine.AddImageEdges(&t, source, image.Get(), weight);
    if (handler)
        handler->ImageCreated(source, image.Get(), weight >= 0 ? 1 : 0);
    return image.Get();
}

gobject* PartImage(constraint_engine& engine, gtransform& t, gobject* part, TransformedObjectCreationHandler* handler)
{
    // A part shared by two objects, such as a common end of two segments, is found here the second
    // time and is not announced again.
    if (gobject* found = engine.FindImage(&t, part))
        return found;
    gobject* image = engine.GetOrCreateImage(&t, part, nullptr, true);
    if (image && handler)
        handler->ImageCreated(part, image, 1);
    return image;
}

// Works out which way to map from the one open image edge. If that edge is the source's, the
// vertex is the original, so its image becomes the input and inverse is 1; otherwise the input is
// the original and inverse is 0. The inputs are filled in only on success.
bool ReadImageRule(const gobject* imageEdge, int openEdges, ImageStepInputs& inputs)
{
    // Tested before the cast, which relies on the caller passing an image edge when the count is
    // one.
    if (openEdges != 1)
        return false;
    const auto* e = static_cast<const gimage*>(imageEdge);
    if (!e->paired)
        return false;
    inputs.transformation = e->end1;
    inputs.other = e->paired->GetOtherEnd(inputs.transformation);
    inputs.inverse = e->source ? 1 : 0;
    return true;
}

bool ImageRule(const gobject* vertex, const gobject* imageEdge, int openEdges, std::unique_ptr<construction>* out,
               bool make)
{
    ImageStepInputs in;
    if (!ReadImageRule(imageEdge, openEdges, in))
        return false;
    return step_choice::Make<construct_transformation_image>(out, make, in.transformation, in.other,
                                                             step_choice::G(vertex), in.inverse);
}

// ---- steps ---------------------------------------------------------------------

void construct_reflection::Prepare()
{
    if (IsLineShape(source.Get())) {
        const s_line l = TransformLine(ReflectionTransform(mirror->as_line()), source->as_line());
        // Compares the freshly mirrored normal with the one the target has now. If they are (0, 1)
        // and (0, -1), the dot product is -1, so sign becomes -1 and Compute flips the line back
        // to the target's direction. A dot product of exactly zero also gives -1.
        sign = s_vector::Dot(l.normal, target->as_line().normal) > 0.0 ? 1 : -1;
    }
    changed = false;
}

void construct_reflection::Compute()
{
    const int kind = source->GetShapeKind();
    // Kind 6 is handled as a point and kinds 7 and 11 as lines. Other kinds return before
    // Succeeded, so the step does not report success for them.
    if (kind == 6) {
        if (target->GetTypeId() == GType::Point)
            static_cast<gpoint&>(*target).SetKnownPosition(ReflectPointInLine(source->as_point(), mirror->as_line()));
    } else if (kind == 7 || kind == 11) {
        s_line l = TransformLine(ReflectionTransform(mirror->as_line()), source->as_line());
        if (sign == -1)
            l = l.Flipped();
        if (gbasic_geomobj* g = AsGeom(target.Get()))
            g->SetNumericLine(l);
    } else {
        return;
    }
    Succeeded();
}

transform construct_transformation_image::Map() const
{
    const transform t = static_cast<const gtransform*>(transformation.Get())->GetTransform();
    return inverse ? t.Inverse() : t;
}

void construct_transformation_image::Prepare()
{
    // The sign is not taken again on later runs because the target's normal is then from the
    // previous run. If a rotation's angle jumps by 120 degrees, the new and old normals have a
    // negative dot product, and a fresh comparison would reverse the line.
    if (!sign_taken) {
        sign = 1;
        if (IsLineShape(source.Get())) {
            const s_line l = TransformLine(Map(), source->as_line());
            sign = s_vector::Dot(l.normal, target->as_line().normal) > 0.0 ? 1 : -1;
        }
        sign_taken = true;
    }
    changed = false;
}

void construct_transformation_image::Compute()
{
    const transform t = static_cast<const gtransform*>(transformation.Get())->GetTransform();
    // Passes the forward transform together with inverse, since WriteImage does the inversion
    // itself. Passing Map() here would invert twice.
    WriteImage(*source, *target, t, inverse, sign);
    target->SetFlag(PlanFlag::known, true);
    target->SetShapeFlag(ShapeFlag::defined, true);
    Succeeded();
}

void construct_reflection_p_p::Compute()
{
    auto* r = static_cast<greflection*>(target.Get());
    // The current mirror line is read as an argument before it is overwritten. RebuildTransform
    // must come afterwards, because it derives the transform from the stored line.
    r->SetMirrorLine(PerpendicularBisector(p->as_point(), q->as_point(), r->GetMirrorLine()));
    r->RebuildTransform();
    Succeeded();
}

namespace {
// Takes back the two marks on the target alone; the inputs of the step are left untouched.
void ClearMarks(gobject& target)
{
    target.SetFlag(PlanFlag::known, false);
    target.SetShapeFlag(ShapeFlag::defined, false);
}
}

void construct_reflection_l::Unmark() { ClearMarks(*target); }
void construct_translation_v::Unmark() { ClearMarks(*target); }
void construct_central_transform_p::Unmark() { ClearMarks(*target); }
void construct_p_central_transform::Unmark() { ClearMarks(*target); }

void construct_reflection_l::Compute()
{
    auto* r = static_cast<greflection*>(target.Get());
    r->SetMirrorLine(mirror->as_line());
    // Setting the line changes only the stored parameter. Without this call the transform would
    // still mirror in the old line.
    r->RebuildTransform();
    Succeeded();
}

void construct_translation_v::Compute()
{
    auto* r = static_cast<gtranslation*>(target.Get());
    r->SetVector(vector->as_vector());
    r->RebuildTransform();
    Succeeded();
}

void construct_central_transform_p::Compute()
{
    auto* r = static_cast<gcentral_transform*>(target.Get());
    // Only the centre comes from the input. The stored amount stays, and the rebuild combines it
    // with the new centre.
    r->SetCentre(centre->as_point());
    r->RebuildTransform();
    Succeeded();
}

void construct_p_central_transform::Compute()
{
    // Runs the opposite way to construct_central_transform_p: the transformation is the known
    // input and its stored centre places the point.
    const auto* r = static_cast<const gcentral_transform*>(transformation.Get());
    if (target->GetTypeId() == GType::Point)
        static_cast<gpoint&>(*target).SetKnownPosition(r->GetCentre());
    Succeeded();
}

// ---- the transformation vertices ----------------------------------------------------

void greflection::KeepPreviousShape()
{
    gtransform::KeepPreviousShape();
    // The parameter is kept alongside the base class's state so that a later swap brings back a
    // mirror line that matches the transform.
    kept_mirror_line = mirror_line;
}

void greflection::SwapShapes()
{
    gtransform::SwapShapes();
    // Exchanging rather than copying means a second swap returns the line that was in use before
    // the first.
    std::swap(mirror_line, kept_mirror_line);
}

void gtranslation::KeepPreviousShape()
{
    gtransform::KeepPreviousShape();
    kept_vector = vector;
}

void gtranslation::SwapShapes()
{
    gtransform::SwapShapes();
    std::swap(vector, kept_vector);
}

void gcentral_transform::KeepPreviousShape()
{
    gtransform::KeepPreviousShape();
    kept_centre = centre;
    // Both numbers feed RebuildTransform, so keeping the centre without the amount could restore a
    // pair that never belonged together.
    kept_amount = amount;
}

void gcentral_transform::SwapShapes()
{
    gtransform::SwapShapes();
    std::swap(centre, kept_centre);
    std::swap(amount, kept_amount);
}

namespace {

using step_choice::G;
using step_choice::Make;
using step_choice::OpenEdgeKinds;
using step_choice::OtherEnd;

constexpr double kDegenerate = 1e-8;

bool IsPointObject(const gobject* o) { return o != nullptr && o->GetTypeId() == GType::Point; }

// (t . s) / (s . s), or 1 when s is (nearly) zero.
SCReal Ratio(const s_vector& s, const s_vector& t)
{
    const SCReal ss = s_vector::Dot(s, s);
    // The threshold applies to the squared length, so vectors shorter than about 1e-4 count as
    // zero and give the neutral factor 1 instead of a division by almost nothing.
    if (std::abs(ss.value) < kDegenerate)
        return SCReal(1.0);
    // Projects t on s, so the sign survives and any sideways part drops out: s = (2, 0) with t =
    // (4, 3) gives 8 / 4 = 2, and with t = (-4, 0) gives -2.
    return SCRealDivide(s_vector::Dot(t, s), ss);
}

}  // namespace

gobject* OpenDefiningObject(const gobject& transformation)
{
    const OpenEdgeKinds open(transformation, 1);
    // The count n is tested before the first entry is read, so a transformation with no open edge
    // fails here without touching it.
    if (transformation.open_equations != 2 || open.n < 1 || open.code[0] != GKind::TransformDefinition)
        return nullptr;
    return OtherEnd(open.e[0], &transformation);
}

// Walks two edges outwards: from the point to a segment or vector, then from that to a translation
// it defines. One unplanned translation is enough to return true.
bool ReadByUnplannedTranslation(const gobject& vertex)
{
    const auto* edges = vertex.IncidentEdges();
    if (vertex.GetTypeId() != GType::Point || edges == nullptr)
        return false;
    for (const SCGObject& e : *edges) {
        if (!e->IsActive() || !e->IsEdge())
            continue;
        const gobject* o = OtherEnd(e.Get(), &vertex);
        if (o == nullptr || (o->GetTypeId() != GType::Segment && o->GetTypeId() != GType::Vector))
            continue;
        const auto* segment = static_cast<const gsegment*>(o);
        // Being joined to the segment by an edge is not enough; the vertex must be its start or
        // end object, compared by identity.
        if (segment->start.Get() != &vertex && segment->end.Get() != &vertex)
            continue;
        if (const auto* list = segment->IncidentEdges())
            for (const SCGObject& d : *list) {
                // A definition edge already planned no longer holds the end back, but the scan
                // goes on because the same segment may define another translation.
                if (!d->IsActive() || d->GetTypeId() != GType::TransformDefinition || d->Has(PlanFlag::planned))
                    continue;
                const gobject* t = OtherEnd(d.Get(), segment);
                if (t != nullptr && t->GetTypeId() == GType::Translation && !t->Has(PlanFlag::planned))
                    return true;
            }
    }
    return false;
}

bool ReadReflectionPoints(const gtransform& reflection, gobject*& first, gobject*& second)
{
    const OpenEdgeKinds open(reflection, 2);
    if (reflection.open_equations != 4 || open.n < 2 || open.code[0] != GKind::Image || open.code[1] != GKind::Image)
        return false;
    gobject* a = OtherEnd(open.e[0], &reflection);
    gobject* b = OtherEnd(open.e[1], &reflection);
    if (!IsPointObject(a) || !IsPointObject(b))
        return false;
    // Only the first edge's flag is read; the second edge is taken to have the opposite role.
    // Edges in the order image, source therefore come out swapped into source, image.
    const bool firstIsSource = static_cast<const gimage*>(open.e[0])->source;
    first = firstIsSource ? a : b;
    second = firstIsSource ? b : a;
    return true;
}

bool greflection::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    gobject* self = G(this);
    if (open_equations == 0)
        return Make<null_construction>(out, make, self);
    // This case and the next cannot both apply: a defining line needs exactly two open equations,
    // a pair of points exactly four.
    if (gobject* line = OpenDefiningObject(*this))
        return Make<construct_reflection_l>(out, make, line, self);
    gobject* p1 = nullptr;
    gobject* p2 = nullptr;
    // The left side of && runs first, so p1 and p2 are filled before Make reads them.
    return ReadReflectionPoints(*this, p1, p2) && Make<construct_reflection_p_p>(out, make, p1, p2, self);
}

bool gtranslation::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    gobject* self = G(this);
    if (open_equations == 0)
        return Make<null_construction>(out, make, self);
    gobject* vector = OpenDefiningObject(*this);
    // The null test has to precede Make, because the step dereferences its vector as soon as
    // InputsKnown is called.
    return vector != nullptr && Make<construct_translation_v>(out, make, vector, self);
}

bool gcentral_transform::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    gobject* self = G(this);
    if (open_equations == 0)
        return Make<null_construction>(out, make, self);
    gobject* centre = OpenDefiningObject(*this);
    return centre != nullptr && Make<construct_central_transform_p>(out, make, centre, self);
}

bool gcentral_transform::ParameterFromImage(const gobject* source, const gobject* image, SCReal& value) const
{
    const bool points = IsPointObject(source) && IsPointObject(image);
    const bool lines = source->IsLineLike() && image->IsLineLike();
    // Starts from the amount that changes nothing, factor 1 or angle 0, so value is set even when
    // false is returned.
    value = SCReal(dilation ? 1.0 : 0.0);
    if (!points && !lines)
        return false;
    if (!dilation && lines) {
        value = SCRealSubtract(LineNormalAngle(image->as_line()), LineNormalAngle(source->as_line()));
        // Adds a full turn to a negative difference: an image normal at 0.5 and a source normal at
        // 6.0 give -5.5, which becomes about 0.78.
        if (SCRealLess(value, SCReal(0.0)))
            value.AddInPlace(SCReal(SCReal::TwoPi));
        return true;
    }
    // Points are read as they are, lines by the feet of the perpendiculars
    // from the centre.
    const s_point from = points ? source->as_point() : ProjectPointOntoLine(centre, source->as_line());
    const s_point to = points ? image->as_point() : ProjectPointOntoLine(centre, image->as_line());
    const s_vector s = s_vector::Difference(from, centre);
    const s_vector t = s_vector::Difference(to, centre);
    // For a dilation about (0, 0) taking the line y = 2 to y = 6, the feet are (0, 2) and (0, 6),
    // and Ratio gives 12 / 4 = 3. A source line through the centre has its foot there, so s is
    // zero and the factor falls back to 1.
    value = dilation ? Ratio(s, t) : AngleBetweenVectors(s, t);
    return true;
}

SCReal gcentral_transform::ImpliedParameter() const
{
    SCReal sum(0.0);
    int count = 0;
    if (const auto* list = IncidentEdges())
        for (const SCGObject& e : *list) {
            if (!e->IsActive() || e->GetTypeId() != GType::Image)
                continue;
            const auto* from = static_cast<const gimage*>(e.Get());
            // A pair has an edge at the source and one at the image, both reaching this vertex.
            // Taking the source's edge alone counts the pair once.
            if (!from->source || !from->paired)
                continue;
            const gobject* source = from->GetOtherEnd(this);
            const gobject* image = from->paired->GetOtherEnd(this);
            SCReal value;
            if (source && image && ParameterFromImage(source, image, value)) {
                sum.AddInPlace(value);
                ++count;
            }
        }
    // Two dilation pairs giving 2.0 and 2.2 yield 2.1. With no usable pair the stored amount is
    // returned, which also avoids dividing by zero.
    return count > 0 ? SCRealDivide(sum, SCReal(static_cast<double>(count))) : amount;
}

// ---- images of the vertex classes ------------------------------------------------

gobject* gpoint::MakeImageInEngine(constraint_engine& engine, gtransform& t, TransformedObjectCreationHandler* handler)
{
    gobject* image = engine.GetOrCreateImage(&t, this, nullptr, true);
    if (image && handler)
        handler->ImageCreated(this, image, 1);
    return image;
}

gobject* gline::MakeImageInEngine(constraint_engine& engine, gtransform& t, TransformedObjectCreationHandler* handler)
{
    // The line is computed directly from its own numbers rather than from part images, so it needs
    // image edges, here of weight 2, to tie it to its source.
    return FinishImage(engine, t, this, SCGObject(new gline(TransformLine(t.GetTransform(), as_line()))), 2,
                       handler);
}

gobject* gsegment::MakeImageInEngine(constraint_engine& engine, gtransform& t,
                                     TransformedObjectCreationHandler* handler)
{
    gobject* s = PartImage(engine, t, start.Get(), handler);
    gobject* e = PartImage(engine, t, end.Get(), handler);
    // The type tests guard the casts to gpoint below; an end whose image is missing or is not a
    // point means no segment image.
    if (!s || !e || s->GetTypeId() != GType::Point || e->GetTypeId() != GType::Point)
        return nullptr;
    SCGObject image = NewFromEnds(static_cast<gpoint*>(s), static_cast<gpoint*>(e));
    return FinishImage(engine, t, this, image, -1, handler);
}

gobject* gbasic_circle::MakeImageInEngine(constraint_engine& engine, gtransform& t,
                                          TransformedObjectCreationHandler* handler)
{
    const transform m = t.GetTransform();
    SCGObject image;
    // A transformation that does not keep circles yields an ellipse object instead, so callers
    // cannot assume the image has the source's class.
    if (t.KeepsCircles()) {
        NumericShape s = current;
        s.TransformBy(m);
        image = SCGObject(new gbasic_circle(s_circle(s_point(s.v[0], s.v[1]), s.v[2])));
    } else {
        image = SCGObject(new gellipse(TransformConic(m, CircleToConic(as_circle()))));
    }
    return FinishImage(engine, t, this, image, 2, handler);
}

gobject* gcircle::MakeImageInEngine(constraint_engine& engine, gtransform& t, TransformedObjectCreationHandler* handler)
{
    gobject* c = PartImage(engine, t, centre.Get(), handler);
    gobject* r = PartImage(engine, t, rim.Get(), handler);
    if (!c || !r || c->GetTypeId() != GType::Point || r->GetTypeId() != GType::Point)
        return nullptr;
    if (t.KeepsCircles())
        return FinishImage(engine, t, this, NewFromEnds(static_cast<gpoint*>(c), static_cast<gpoint*>(r)), -1,
                           handler);
    // This ellipse is computed from the circle's conic and is not built on the images c and r. It
    // therefore gets image edges of weight 2, where the circle above passes -1.
    SCGObject image(new gellipse(TransformConic(t.GetTransform(), CircleToConic(as_circle()))));
    return FinishImage(engine, t, this, image, 2, handler);
}

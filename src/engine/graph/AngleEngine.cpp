/*
 * Derives the exact angle between two lines by restating the figure as a graph of directions.
 * Lines and point pairs become vertices that hold an angle, and geometric facts become edges or
 * three-part relations between them. Build fills the graph from the main engine in stages, lines
 * first, because the later stages look them up through FindAELine and make segments on demand
 * through GetSegment. Measure then runs the plan with Update and subtracts the two line angles,
 * and ResolveStuck offers the planner a next vertex by committing an isosceles relation. The
 * vertices share one list of fresh parameters, and an answer that still contains one of them is
 * refused.
 */
#include "engine/graph/AngleEngine.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/graph/Edges.h"
#include "engine/graph/NgonVertices.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/TransformationConstructions.h"
#include "engine/graph/Transformations.h"
#include "engine/graph/Vertices.h"
#include "numeric/s_line.h"
#include "symbolic/core/AlgebraException.h"

namespace {

// Whatever is not greater than zero gives -1, so perpendicular vectors count as opposed and the
// result is never 0.
int DotSign(const s_vector& a, const s_vector& b) { return SCRealGreater(s_vector::Dot(a, b), SCReal(0.0)) ? 1 : -1; }

gobject* CircleCentre(gobject* circle)
{
    auto* c = dynamic_cast<gcircle*>(circle);
    return c ? c->centre.Get() : nullptr;
}

bool IsLineType(int t) { return t == GType::Line || t == GType::Segment || t == GType::Vector; }

// The transform-definition edge: its far end is a reflection's mirror.
constexpr int kTransformDefinitionType = 61;

bool SameEnds(const gsegment& s, const gobject* a, const gobject* b)
{
    return (s.start.Get() == a && s.end.Get() == b) || (s.start.Get() == b && s.end.Get() == a);
}

// Two congruent parallel segments are parallel by construction only when
// another congruence closes them into a parallelogram; otherwise their
// parallelism is a coincidence of the current figure.
bool ParallelogramTest(const gcongruence4& k, const std::vector<gobject*>& live)
{
    gobject* p1 = k.segments[0]->start.Get();
    gobject* q1 = k.segments[0]->end.Get();
    gobject* p2 = k.segments[1]->start.Get();
    gobject* q2 = k.segments[1]->end.Get();
    const s_vector u = s_vector::Difference(q1->as_point(), p1->as_point());
    const s_vector w = s_vector::Difference(q2->as_point(), p2->as_point());
    // Picks r and s so that p1, q1, r, s run round the outline without crossing. With p1 = (0,0),
    // q1 = (4,0), p2 = (1,2), q2 = (5,2) the dot product is 16, so r = q2 and s = p2; had the
    // second segment been stored the other way round, the two would swap and the outline stay the
    // same.
    const bool along = SCRealGreater(s_vector::Dot(w, u), SCReal(0.0));
    gobject* r = along ? q2 : p2;
    gobject* s = along ? p2 : q2;
    // The cross product is not divided by the lengths, so the tolerance is on the area the two
    // segments span and not on the angle between them.
    if (!SCRealLess(SCRealAbs(s_vector::Cross(w, u)), SCReal(1e-8)))
        return false;
    for (gobject* o : live) {
        if (o == &k || o->GetTypeId() != GType::Congruence4)
            continue;
        const auto* other = static_cast<const gcongruence4*>(o);
        const gsegment& a = *other->segments[0];
        const gsegment& b = *other->segments[1];
        // The closing congruence must pair the two remaining sides, q1-r and s-p1. Either of its
        // segments may be either side, and each may be stored in either direction.
        if ((SameEnds(a, q1, r) && SameEnds(b, s, p1)) || (SameEnds(b, q1, r) && SameEnds(a, s, p1)))
            return true;
    }
    return false;
}

// A reflection's mirror: the far end of its last definition edge, else the
// mirror the transformation names itself.
gobject* MirrorOf(gobject* x)
{
    gobject* mirror = nullptr;
    if (const auto* list = x->IncidentEdges())
        for (const SCGObject& e : *list)
            if (e->IsActive() && e->GetTypeId() == kTransformDefinitionType)
                mirror = static_cast<edge*>(e.Get())->GetOtherEnd(x);
    // The cast relies on the caller: BuildTransformation asks for a mirror only when the type is
    // Reflection.
    return mirror ? mirror : static_cast<gtransform*>(x)->GetMirror();
}

// The rotation's angle: the stored amount of a central rotation, else read
// from the current map.
SymScalar RotationAngle(gobject* x)
{
    if (auto* c = dynamic_cast<gcentral_transform*>(x))
        return SymScalar::ConstructReal(c->amount);
    const transform t = static_cast<gtransform*>(x)->GetTransform();
    // The first column of a rotation matrix is (cos, sin), so a quarter turn with column (0, 1)
    // reads as pi/2. The result lies within [-pi, pi] and is a plain real number, not a symbolic
    // expression.
    return SymScalar::ConstructReal(SCReal(std::atan2(t.matrix[1][0].value, t.matrix[0][0].value)));
}

// The (source, image) pairs under x: each pair once, by its source-side edge.
std::vector<gimage*> ImagePairs(gobject* x)
{
    std::vector<gimage*> pairs;
    if (const auto* list = x->IncidentEdges())
        for (const SCGObject& e : *list) {
            if (!e->IsActive() || e->GetTypeId() != GType::Image)
                continue;
            auto* g = static_cast<gimage*>(e.Get());
            // Both far ends are tested here because BuildTransformation uses them without a check
            // of its own.
            if (g->source && g->paired && g->paired->IsActive() && g->GetOtherEnd(x) && g->paired->GetOtherEnd(x))
                pairs.push_back(g);
        }
    return pairs;
}

}  // namespace

// ---- angle vertices ------------------------------------------------------------

AEVertex::AEVertex(SymbolicVariableManager* m, std::vector<SymScalar>* fresh)
    : manager(m), value(SymScalar::ConstructInt(0)), fresh_parameters(fresh)
{
}

// The difference is not folded into a range, and it may throw AlgebraException, which Measure
// catches.
SymScalar AEVertex::AngleFrom(const AEVertex& other) const { return SymSubtract(value, other.value); }

AELine::AELine(SymbolicVariableManager* m, std::vector<SymScalar>* fresh, gobject* l) : AEVertex(m, fresh), line(l)
{
    // A line is held by the angle of its normal, while a segment is held by the direction from
    // point1 to point2. A segment lying on a line therefore differs from it by a quarter turn, and
    // a segment perpendicular to it has the same angle up to pi. The relation kinds passed to
    // AddSameDirection depend on this: 1 for a segment on the line, 0 for one along its normal.
    value = SymScalar::ConstructReal(LineNormalAngle(l->as_line()));
}

s_vector AELine::as_vector() const { return line->as_line().normal; }

AESegment::AESegment(SymbolicVariableManager* m, std::vector<SymScalar>* fresh, gobject* p1, gobject* p2)
    : AEVertex(m, fresh), point1(p1), point2(p2)
{
    // The order of the ends is part of the value: exchanging them turns the angle by pi. Code that
    // relates two segments has to look at which end is point1.
    value = SymScalar::ConstructReal(s_vector::GetAngle(p2->as_point() - p1->as_point()));
}

s_vector AESegment::as_vector() const
{
    s_vector d = point2->as_point() - point1->as_point();
    d.Normalize();
    return d;
}

gobject* AESegment::CommonPoint(const AESegment& other) const
{
    // Two segments with the same ends share both points, and then point1 is the one returned.
    if (point1.Get() == other.point1.Get() || point1.Get() == other.point2.Get())
        return point1.Get();
    if (point2.Get() == other.point1.Get() || point2.Get() == other.point2.Get())
        return point2.Get();
    return nullptr;
}

// Gives the direction of the segment as seen from the end e; whatever is not point1 is taken to be
// point2. The numeric value only chooses between adding and subtracting pi, so the result stays
// symbolic and a value in [0, 2 pi] stays in that range: 4.0 gives about 0.858, and 1.0 gives
// about 4.142.
SymScalar AESegment::RayAngle(const gobject* e) const
{
    if (e == point1.Get())
        return value;
    if (SCRealGreater(value.GetValue(), SCReal(SCReal::Pi)))
        return SymSubtract(value, SymPi());
    return SymAdd(value, SymPi());
}

// Links the relation to its three parts by one dependency each, worth one equation. The relation
// starts as end1 and the part as end2; EdgeResolved may turn that round, and ResetPlanState puts
// it back.
void AERelation::AttachToEngine(constraint_engine& engine)
{
    for (int i = 0; i < 3; ++i) {
        auto* d = new gdependency(this, parts[i].Get());
        d->SetEquations(1);
        dependencies[i] = SCGObject(d);
        engine.InsertObject(d, true);
    }
}

void AERelation::EdgeResolved(gobject&, constraint_engine&, bool)
{
    for (const SCGObject& d : dependencies) {
        auto* e = static_cast<edge*>(d.Get());
        // A dependency that is already planned keeps its direction, because the plan was made with
        // it; the active ones still open are reversed.
        if (d && d->IsActive() && !d->Has(PlanFlag::planned))
            std::swap(e->end1, e->end2);
    }
}

// Undoes the swaps of EdgeResolved, so that a new plan starts from the relation-to-part direction.
// The slots are empty until AttachToEngine has run, hence the null test.
void AERelation::ResetPlanState()
{
    for (int i = 0; i < 3; ++i)
        if (auto* e = static_cast<edge*>(dependencies[i].Get())) {
            e->end1 = this;
            e->end2 = parts[i].Get();
        }
    AEVertex::ResetPlanState();
}

AEIsosceles::AEIsosceles(SymbolicVariableManager* m, std::vector<SymScalar>* fresh, AESegment* leg1, AESegment* leg2,
                         AESegment* base)
    : AERelation(m, fresh)
{
    parts[0] = SCGObject(leg1);
    parts[1] = SCGObject(leg2);
    parts[2] = SCGObject(base);
}

// The three signs are taken from the vectors as the figure stands at construction and are not
// recomputed here later. They record whether each pair points the same way or opposite ways, which
// the angles of undirected lines leave open.
AEBisector::AEBisector(SymbolicVariableManager* m, std::vector<SymScalar>* fresh, AEVertex* line1, AEVertex* line2,
                       AEVertex* bisector)
    : AERelation(m, fresh),
      sign_line2_bisector(DotSign(line2->as_vector(), bisector->as_vector())),
      sign_line1_bisector(DotSign(line1->as_vector(), bisector->as_vector())),
      sign_line1_line2(DotSign(line1->as_vector(), line2->as_vector()))
{
    parts[0] = SCGObject(line1);
    parts[1] = SCGObject(line2);
    parts[2] = SCGObject(bisector);
}

// ---- creators --------------------------------------------------------------------

void CircleIncidenceConstraintCreator::Create(angle_constraint_engine& engine, gobject* owner, gobject* first,
                                              gobject* second)
{
    gobject* centre = CircleCentre(owner);
    if (!centre)
        return;
    // Two points of a circle are equally far from its centre, so the radii are the legs and the
    // chord is the base. AEIsosceles expects this order, with the base last.
    engine.AddIsosceles(engine.GetSegment(centre, first), engine.GetSegment(centre, second),
                        engine.GetSegment(first, second));
}

// A segment between two points of a line runs along it, a quarter turn from the normal the line
// vertex holds, hence kind 1. The segment vertex is made even when the owner has no line vertex.
void LineIncidenceConstraintCreator::Create(angle_constraint_engine& engine, gobject* owner, gobject* first,
                                            gobject* second)
{
    AESegment* s = engine.GetSegment(first, second);
    if (AELine* l = engine.FindAELine(owner))
        engine.AddSameDirection(s, l, 1);
}

void NgonIncidenceConstraintCreator::Create(angle_constraint_engine& engine, gobject* owner, gobject* first,
                                            gobject* second)
{
    gobject* centre = static_cast<gngon*>(owner)->centre.Get();
    // With the centre as one of the two points, a leg would run from a point to itself and have no
    // direction.
    if (!centre || first == centre || second == centre)
        return;
    engine.AddIsosceles(engine.GetSegment(centre, first), engine.GetSegment(centre, second),
                        engine.GetSegment(first, second));
}

void ReflectionBasedConstraintCreator::Create(angle_constraint_engine& engine, gobject* source1, gobject* source2,
                                              gobject* image1, gobject* image2)
{
    AESegment* a = engine.GetSegment(source1, source2);
    AESegment* b = engine.GetSegment(image1, image2);
    // The mirror bisects the angle between a segment and its image. If the mirror has no line
    // vertex the two segments still exist, only unrelated.
    if (AELine* m = engine.FindAELine(mirror))
        engine.AddBisector(a, b, m);
}

void TranslationBasedConstraintCreator::Create(angle_constraint_engine& engine, gobject* source1, gobject* source2,
                                               gobject* image1, gobject* image2)
{
    // Source and image segments are parallel, hence kind 0. BuildTransformation uses this creator
    // for whatever is neither a reflection nor a rotation, dilations included.
    engine.AddSameDirection(engine.GetSegment(source1, source2), engine.GetSegment(image1, image2), 0);
}

void RotationBasedConstraintCreator::Create(angle_constraint_engine& engine, gobject* source1, gobject* source2,
                                            gobject* image1, gobject* image2)
{
    AESegment* a = engine.GetSegment(source1, source2);
    AESegment* b = engine.GetSegment(image1, image2);
    // A shared segment may run the other way: its angle is then off by pi.
    SymScalar theta = angle;
    // Only a mismatch matters: if both segments are stored reversed, the two shifts of pi cancel.
    // With theta = pi/3 and one of them reversed, the relation gets pi/3 - pi = -2 pi/3.
    if ((a->point1.Get() != source1) != (b->point1.Get() != image1))
        theta = SymSubtract(theta, SymPi());
    engine.AddAngleRelation(a, b, theta, false, true);
}

// ---- the engine ------------------------------------------------------------------

AELine* angle_constraint_engine::FindAELine(const gobject* obj) const
{
    const auto found = line_index_.find(obj);
    if (found != line_index_.end() && !found->second->IsRemoved())
        return found->second;
    // Build indexes each line vertex as it inserts it, so a missing key, a null object included,
    // means there is no vertex and the list need not be searched.
    if (found == line_index_.end())
        return nullptr;
    // A removed vertex: the next one in list order, if any.
    for (const SCGObject& o : objects.Items())
        if (!o->IsRemoved() && o->GetTypeId() == AEType::Line && static_cast<AELine*>(o.Get())->line.Get() == obj)
            return static_cast<AELine*>(o.Get());
    return nullptr;
}

AESegment* angle_constraint_engine::GetSegment(gobject* p, gobject* q)
{
    const auto key = std::minmax<const gobject*>(p, q, std::less<const gobject*>());
    const auto found = segment_index_.find(key);
    if (found != segment_index_.end())
        return found->second;
    // The call that creates the vertex fixes which point is point1; a caller that depends on
    // direction must read the ends back from the result.
    auto* s = new AESegment(manager, &fresh_parameters, p, q);
    InsertObject(s, true);
    segment_index_.emplace(key, s);
    return s;
}

void angle_constraint_engine::AddIsosceles(AESegment* leg1, AESegment* leg2, AESegment* base)
{
    InsertObject(new AEIsosceles(manager, &fresh_parameters, leg1, leg2, base), true);
}

void angle_constraint_engine::AddSameDirection(AEVertex* a, AEVertex* b, int relationKind)
{
    InsertObject(new AESameDirection(a, b, relationKind), true);
}

void angle_constraint_engine::AddAngleRelation(AEVertex* a, AEVertex* b, const SymScalar& theta, bool sameSense,
                                               bool orientation)
{
    auto* e = new SymAngle(a, b, FlaggedSymScalar(theta, 0), 1, 1);
    // The flags are packed before InsertObject, so the edge enters the engine complete.
    e->quadrant = static_cast<std::uint8_t>((sameSense ? gangle::same_sense : 0) | (orientation ? gangle::orientation : 0));
    InsertObject(e, true);
}

void angle_constraint_engine::AddBisector(AEVertex* line1, AEVertex* line2, AEVertex* bisector)
{
    InsertObject(new AEBisector(manager, &fresh_parameters, line1, line2, bisector), true);
}

void angle_constraint_engine::ApplyCreatorToPairs(gobject* owner, IncidenceBasedConstraintCreator& creator,
                                                  int edgeType)
{
    std::vector<gobject*> ends;
    if (const auto* list = owner->IncidentEdges())
        for (const SCGObject& e : *list)
            if (e->IsActive() && e->GetTypeId() == edgeType)
                ends.push_back(static_cast<edge*>(e.Get())->GetOtherEnd(owner));
    // Takes each unordered pair once, so 4 points give 6 calls. The count grows with the square of
    // the number of points on the owner.
    for (std::size_t i = 0; i < ends.size(); ++i)
        for (std::size_t j = i + 1; j < ends.size(); ++j)
            creator.Create(*this, owner, ends[i], ends[j]);
}

void angle_constraint_engine::ApplyCreatorToImagePairs(gobject* transformation, const std::vector<gobject*>& pairs,
                                                       TransformBasedConstraintCreator& creator)
{
    // Works out which edge of the linked pair is on the source side, so either one may be passed
    // in. Source and image then stay matched: the creator receives p, q and their images in the
    // same order.
    auto ends = [transformation](gobject* e, gobject*& source, gobject*& image) {
        auto* g = static_cast<gimage*>(e);
        gimage* from = g->source ? g : g->paired;
        gimage* to = g->source ? g->paired : g;
        source = from->GetOtherEnd(transformation);
        image = to->GetOtherEnd(transformation);
    };
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        gobject *p, *pImage;
        ends(pairs[i], p, pImage);
        for (std::size_t j = i + 1; j < pairs.size(); ++j) {
            gobject *q, *qImage;
            ends(pairs[j], q, qImage);
            creator.Create(*this, p, q, pImage, qImage);
        }
    }
}

// Turns one transformation into angle relations in two passes: first each source and image pair by
// itself, then each pair of transformed points, whose connecting segments are related by the
// creator for the type. Lines and segments are finished in the first pass; only points are kept
// for the second.
void angle_constraint_engine::BuildTransformation(gobject* x)
{
    const int type = x->GetTypeId();
    gobject* mirror = nullptr;
    AELine* m = nullptr;
    if (type == GType::Reflection) {
        mirror = MirrorOf(x);
        // Without a mirror a reflection says nothing about angles, so the whole transformation is
        // skipped. A mirror that has no line vertex is different: m stays null and only the
        // relations that need it are left out.
        if (!mirror)
            return;
        m = FindAELine(mirror);
    }
    const SymScalar theta = type == GType::Rotation ? RotationAngle(x) : SymScalar::ConstructInt(0);
    gobject* centre = type == GType::Rotation ? static_cast<gtransform*>(x)->GetFixedObject() : nullptr;
    std::vector<gobject*> points;
    for (gimage* g : ImagePairs(x)) {
        gobject* source = g->GetOtherEnd(x);
        gobject* image = g->paired->GetOtherEnd(x);
        const int kind = source->GetTypeId();
        if (kind == GType::Point) {
            if (type == GType::Reflection) {
                // A point and its reflection are joined by a segment perpendicular to the mirror,
                // that is along the mirror's normal, hence kind 0.
                AESegment* s = GetSegment(source, image);
                if (m)
                    AddSameDirection(s, m, 0);
            } else if (type == GType::Rotation && centre && source != centre && image != centre) {
                AESegment* s1 = GetSegment(centre, source);
                AESegment* s2 = GetSegment(centre, image);
                SymScalar t = theta;
                // The rays should both start at the centre. If just one of them is stored as
                // ending there, the angle between the stored directions is off by pi; if both are,
                // the shifts cancel. A local copy is corrected because theta is used again for the
                // other pairs.
                if ((s1->point2.Get() == centre) != (s2->point2.Get() == centre))
                    t = SymSubtract(t, SymPi());
                AddAngleRelation(s1, s2, t, false, true);
            }
            points.push_back(g);
        } else if (kind == GType::Line || kind == GType::Segment) {
            AELine* l1 = FindAELine(source);
            AELine* l2 = FindAELine(image);
            if (!l1 || !l2)
                continue;
            if (type == GType::Reflection) {
                if (m)
                    AddBisector(l1, l2, m);
            } else if (type == GType::Rotation) {
                AddAngleRelation(l1, l2, theta, false, true);
            } else {
                AddSameDirection(l1, l2, 0);
            }
        }
    }
    if (type == GType::Reflection) {
        ReflectionBasedConstraintCreator creator(mirror);
        ApplyCreatorToImagePairs(x, points, creator);
    } else if (type == GType::Rotation) {
        // The uncorrected theta is passed on, since the creator makes its own correction for each
        // pair of segments.
        RotationBasedConstraintCreator creator(theta);
        ApplyCreatorToImagePairs(x, points, creator);
    } else {
        TranslationBasedConstraintCreator creator;
        ApplyCreatorToImagePairs(x, points, creator);
    }
}

void angle_constraint_engine::Build(constraint_engine& main)
{
    // The main engine's objects, taken once: the builders walk them in order.
    std::vector<gobject*> live;
    // The snapshot holds plain pointers, so main has to keep these objects until Build returns.
    for (const SCGObject& o : main.objects.Items())
        if (!o->IsRemoved())
            live.push_back(o.Get());

    // 1. Lines.
    for (gobject* o : live)
        if (!o->IsEdge() && o->GetKindCode() == GKind::LineLike) {
            auto* l = new AELine(manager, &fresh_parameters, o);
            InsertObject(l, true);
            // The newest is the first in list order.
            line_index_[o] = l;
        }

    // 2. Given angles and directions; only symbolic values are exact.
    for (gobject* o : live) {
        if (o->GetTypeId() == GType::Angle) {
            auto* a = dynamic_cast<SymAngle*>(o);
            if (!a)
                continue;
            // An angle whose ends do not both have line vertices cannot be expressed here and is
            // dropped.
            AELine* l1 = FindAELine(a->end1);
            AELine* l2 = FindAELine(a->end2);
            if (!l1 || !l2)
                continue;
            auto* e = new SymAngle(l1, l2, FlaggedSymScalar(a->GetSymbolicValue(), 0), 1, 1);
            // The quadrant bits are copied along with the value, since the same value with other
            // bits would describe a different angle between the two lines.
            e->quadrant = a->quadrant;
            InsertObject(e, true);
        } else if (o->GetTypeId() == GType::Direction) {
            auto* d = dynamic_cast<SymDirection*>(o);
            if (!d || d->IsSlopeMode())
                continue;
            if (AELine* l = FindAELine(d->end1))
                InsertObject(new SymDirection(l, FlaggedSymScalar(d->GetSymbolicValue(), 0), false), true);
        }
    }

    // 3. Incidences.
    CircleIncidenceConstraintCreator circles;
    // Each pair of points on the same circle or line gives one relation, and this is where many of
    // the shared segment vertices are first made.
    LineIncidenceConstraintCreator lines;
    for (gobject* o : live) {
        if (o->GetTypeId() == GType::Circle)
            ApplyCreatorToPairs(o, circles, GType::Incidence);
        else if (IsLineType(o->GetTypeId()))
            ApplyCreatorToPairs(o, lines, GType::Incidence);
    }

    // 4. Tangencies: the radius to a point of contact is along the normal.
    for (gobject* o : live) {
        if (o->GetTypeId() != GType::Tangency)
            continue;
        auto* t = static_cast<edge*>(o);
        // Only a tangency with the line at end1 and the circle at end2 is used here; other
        // arrangements are passed over.
        if (!t->end1 || !t->end2 || t->end1->GetKindCode() != GKind::LineLike || t->end2->GetTypeId() != GType::Circle)
            continue;
        gobject* centre = CircleCentre(t->end2);
        const auto* list = t->end1->IncidentEdges();
        if (!centre || !list)
            continue;
        for (std::size_t i = 0; i < list->size(); ++i) {
            gobject* e = (*list)[i].Get();
            if (!e->IsActive() || e->GetTypeId() != GType::Incidence)
                continue;
            gobject* p = static_cast<edge*>(e)->GetOtherEnd(t->end1);
            // The contact point is found as a point that is incident to both the line and the
            // circle. A tangency without such a point in the figure adds no relation in this
            // stage.
            if (!p || p->GetTypeId() != GType::Point || !p->IsIncidentTo(t->end2))
                continue;
            AESegment* s = GetSegment(centre, p);
            if (AELine* l = FindAELine(t->end1))
                AddSameDirection(l, s, 0);
        }
    }

    // 5. Congruences.
    for (gobject* o : live) {
        if (o->GetTypeId() == GType::Congruence3) {
            const auto* k = static_cast<gcongruence3*>(o);
            gobject* a = k->points[0].Get();
            gobject* p = k->points[1].Get();
            gobject* q = k->points[2].Get();
            // The first point is equally far from the other two, so it is the apex and p-q is the
            // base.
            if (a && p && q)
                AddIsosceles(GetSegment(a, p), GetSegment(a, q), GetSegment(p, q));
        } else if (o->GetTypeId() == GType::Congruence4) {
            const auto* k = static_cast<gcongruence4*>(o);
            if (k->segments[0] && k->segments[1] && ParallelogramTest(*k, live))
                AddSameDirection(GetSegment(k->segments[0]->start.Get(), k->segments[0]->end.Get()),
                                 GetSegment(k->segments[1]->start.Get(), k->segments[1]->end.Get()), 0);
        }
    }

    // 6. Equal distances from one point.
    for (gobject* x : live) {
        if (x->GetTypeId() != GType::Point || !x->IncidentEdges())
            continue;
        std::vector<edge*> distances;
        for (const SCGObject& e : *x->IncidentEdges())
            if (e->IsActive() && e->GetTypeId() == GType::Distance)
                distances.push_back(static_cast<edge*>(e.Get()));
        for (std::size_t i = 0; i < distances.size(); ++i) {
            edge* q = distances[i];
            gobject* qFar = q->GetOtherEnd(x);
            auto* qs = dynamic_cast<SymEdge*>(q);
            if (!qFar || qFar->GetTypeId() != GType::Point || !qs)
                continue;
            for (std::size_t j = i + 1; j < distances.size(); ++j) {
                edge* r = distances[j];
                gobject* rFar = r->GetOtherEnd(x);
                auto* rs = dynamic_cast<SymEdge*>(r);
                if (!rFar || rFar->GetTypeId() != GType::Point || !rs)
                    continue;
                bool equal = false;
                try {
                    // Equality has to hold symbolically. Two distances a and b that both happen to
                    // be 5 in the current figure leave a - b, which is not zero, and give no
                    // relation.
                    SymScalar d = SymSubtract(qs->GetSymbolicValue(), rs->GetSymbolicValue());
                    d.MakeUnique();
                    equal = d.Simplify().IsZero();
                } catch (const AlgebraException&) {
                    equal = false;  // not shown equal: no relation
                }
                // The common point x is the apex, and the segment between the two far points is
                // the base.
                if (equal)
                    AddIsosceles(GetSegment(q->end1, q->end2), GetSegment(r->end1, r->end2), GetSegment(qFar, rFar));
            }
        }
    }

    // 7. Transformations.
    for (gobject* o : live)
        if (o->GetTypeId() >= GType::Translation && o->GetTypeId() <= GType::Dilation)
            BuildTransformation(o);

    // 8. Pairs of tangents from one point: the line to the centre bisects them.
    for (gobject* x : live) {
        if (x->GetTypeId() != GType::Circle || !x->IncidentEdges())
            continue;
        gobject* centre = CircleCentre(x);
        if (!centre)
            continue;
        std::vector<gobject*> tangents;
        for (const SCGObject& e : *x->IncidentEdges())
            if (e->IsActive() && e->GetTypeId() == GType::Tangency)
                tangents.push_back(static_cast<edge*>(e.Get())->GetOtherEnd(x));
        for (std::size_t i = 0; i < tangents.size(); ++i) {
            if (!tangents[i] || !IsLineType(tangents[i]->GetTypeId()))
                continue;
            for (std::size_t j = i + 1; j < tangents.size(); ++j) {
                if (!tangents[j] || !IsLineType(tangents[j]->GetTypeId()))
                    continue;
                // The common point is one end of the bisecting segment, so two tangents without
                // one, such as parallel tangents, give no relation.
                gpoint* common = FindCommonPoint(tangents[i], tangents[j]);
                AELine* l1 = FindAELine(tangents[i]);
                AELine* l2 = FindAELine(tangents[j]);
                if (!common || !l1 || !l2)
                    continue;
                AddBisector(l1, l2, GetSegment(common, centre));
            }
        }
    }

    // 9. N-gons: corner k is corner 0 turned about the centre by -2 pi k / n.
    NgonIncidenceConstraintCreator ngons;
    // The corners lie at equal distance from the centre, so they are paired like the points of a
    // circle. The loop after this one adds the exact central angles.
    for (gobject* o : live)
        if (o->GetTypeId() == GTypeNgon::Ngon)
            ApplyCreatorToPairs(o, ngons, GTypeNgon::Corner);
    for (gobject* o : live) {
        if (o->GetTypeId() != GTypeNgon::Corner)
            continue;
        auto* e = static_cast<gngon_point*>(o);
        gobject* ngonEnd = e->end2 && e->end2->GetTypeId() == GTypeNgon::Ngon ? e->end2 : e->end1;
        // Corner 0 is the reference the other corners are measured from, so it gets no relation to
        // itself. The type is tested again because the fallback to end1 above was taken without a
        // check.
        if (e->index == 0 || !ngonEnd || ngonEnd->GetTypeId() != GTypeNgon::Ngon)
            continue;
        auto* n = static_cast<gngon*>(ngonEnd);
        gobject* centre = n->centre.Get();
        gobject* corner = n->corner.Get();
        gobject* t = e->GetOtherEnd(n);
        // A corner that is corner 0 itself, or the centre, gives no angle.
        if (!centre || !corner || !t || t == corner || t == centre || corner == centre)
            continue;
        // The angle stays symbolic in both pi and the side count: index 2 of a pentagon gives 4
        // pi/5.
        SymScalar theta = SymDivide(SymMultiply(SymMultiply(SymPi(), SymScalar::ConstructInt(2)),
                                                SymScalar::ConstructInt(e->index)),
                                    n->GetSideCountExpression());
        AESegment* s1 = GetSegment(centre, corner);
        AESegment* s2 = GetSegment(centre, t);
        // The same correction as for rotations: a single reversed segment shifts the angle by pi,
        // so pi/3 for a hexagon's corner 1 becomes -2 pi/3.
        if ((s1->point2.Get() == centre) != (s2->point2.Get() == centre))
            theta = SymSubtract(theta, SymPi());
        // Theta is positive while the turn is negative, so the orientation flag is clear here,
        // where the rotation relations set it.
        AddAngleRelation(s1, s2, theta, false, false);
    }
}

// Finds the angle of line2 minus that of line1 as an exact expression. Build must have run first,
// as otherwise neither line has a vertex. The variable out is written only on success, so a
// caller's value survives a false return.
bool angle_constraint_engine::Measure(gobject* line1, gobject* line2, SymScalar& out)
{
    AELine* q = FindAELine(line1);
    AELine* r = FindAELine(line2);
    if (!q || !r)
        return false;
    // Both lines are marked before Update, and the loop below carries the mark across
    // same-direction edges. ResolveStuck reads it and passes over relations that have a marked
    // part.
    q->resolved = 1;
    r->resolved = 1;
    for (const SCGObject& o : objects.Items()) {
        if (o->IsRemoved() || o->GetTypeId() != AEType::SameDirection)
            continue;
        auto* e = static_cast<edge*>(o.Get());
        auto* a = static_cast<AEVertex*>(e->end1);
        auto* b = static_cast<AEVertex*>(e->end2);
        if (a->resolved)
            b->resolved = 1;
        else if (b->resolved)
            a->resolved = 1;
    }
    if (Update() != 0)
        return false;
    SymScalar result;
    try {
        result = r->AngleFrom(*q);
    } catch (const AlgebraException&) {
        return false;
    }
    // Simplifying is optional: it works on s, and result is replaced only after the last step has
    // succeeded, so an exception halfway leaves the plain difference in place.
    try {
        SymScalar s = result;
        s.MakeUnique();
        s = s.Simplify();
        s.Expand();
        result = s;
    } catch (const AlgebraException&) {
        // the unsimplified difference stands
    }
    // A fresh parameter left in the result means the known facts do not fix the angle. The test
    // follows the simplification so that cancelled parameters do no harm: (t + pi/3) - t is
    // accepted once it has been reduced to pi/3.
    for (const SymScalar& p : fresh_parameters)
        if (result.Contains(p, false))
            return false;
    out = result;
    return true;
}

gobject* angle_constraint_engine::ResolveStuck()
{
    // The bound ends the search even if committing relations never brings a vertex into the queue.
    for (std::size_t round = 0; round <= objects.Size(); ++round) {
        AEIsosceles* best = nullptr;
        int bestScore = 0;
        for (const SCGObject& o : objects.Items()) {
            if (o->IsRemoved() || o->GetTypeId() != AEType::Isosceles || o->Has(PlanFlag::planned))
                continue;
            auto* c = static_cast<AEIsosceles*>(o.Get());
            bool anyResolved = false;
            int score = 0;
            for (int i = 0; i < 3; ++i) {
                auto* part = static_cast<AEVertex*>(c->Part(i));
                anyResolved = anyResolved || part->resolved;
                // A relation is scored by its part with the fewest open equations, and the lowest
                // score wins: parts with 3, 1 and 2 score 1 and beat parts with 2, 2 and 4. On a
                // tie the earlier one in list order stays, because the comparison below is strict.
                score = i == 0 ? part->open_equations : std::min(score, part->open_equations);
            }
            if (anyResolved)
                continue;
            if (!best || score < bestScore) {
                best = c;
                bestScore = score;
            }
        }
        if (!best)
            return nullptr;
        // Committing a relation may or may not release a vertex. If the queue is still empty
        // afterwards, the next round looks for another candidate; a null return means that none
        // was left or the rounds ran out.
        Commit(best, false);
        SCGObject v;
        if (queue.PopFront(&v)) {
            // The vertex has left the queue, so its flag must go too, or it would still be marked
            // as waiting there.
            v->SetFlag(PlanFlag::queued, false);
            return v.Get();
        }
    }
    return nullptr;
}

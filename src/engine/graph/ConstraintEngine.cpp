// The planner: graph building, planning by elimination from the end,
// evaluation, trials, removal and the placement transform.
#include "engine/graph/ConstraintEngine.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/graph/Edges.h"
#include "engine/graph/TransformationConstructions.h"
#include "engine/graph/Transformations.h"
#include "engine/graph/Vertices.h"
#include "numeric/LinePlacement.h"

namespace {
// Serves as a length bound for set and measured values and shifts, and as a bound on how far a
// scale factor is from 1. Going from 5 to 5.00000001 is a factor of 1 + 2e-9, so it moves nothing.
constexpr double kPlacementTolerance = 1e-8;
// The removal protocol runs its propagate-keep-apply round this many times.
constexpr int kRemovalPasses = 3;
// Every release, seed or stuck round places at least one vertex or ends
// the loop, so a plan needs at most one round per object; this cap only
// guards against a hook that answers an already planned vertex.
constexpr int kRoundsPerObject = 4;
}

constraint_engine::constraint_engine() : constructions(std::make_unique<construction_list>()) {}

constraint_engine::~constraint_engine()
{
    // Removed objects not yet purged are detached too: image edge pairs hold
    // each other and are freed only once detached.
    for (gob_list* list : {&objects, &saved_objects})
        for (const SCGObject& o : list->Items())
            if (!o->IsActive())
                o->Detach();
    Clear();
}

// ---- building the graph ------------------------------------------------------------

bool constraint_engine::AddObject(gobject* obj, bool to_front)
{
    if (!obj)
        return false;
    // Holds a reference through the checks and the insertion. An object that no other handle holds
    // goes with this one when it is refused, so a caller passing a bare pointer must not use it
    // after false.
    SCGObject keep(obj);
    if (HasDuplicateEdge(*obj) || !obj->MayBeAdded())
        return false;
    InsertObject(obj, to_front);
    return true;
}

// Makes no duplicate or MayBeAdded check; AddObject does those first, and AddImageEdges comes here
// directly with edges it has just built.
void constraint_engine::InsertObject(gobject* obj, bool to_front)
{
    obj->life_state = LifeState::Inserted;
    // Must come before the object enters the list: with inserting true the placement is rescaled
    // only while no valued object is counted there, and a valued edge already listed would count
    // itself.
    AdjustPlacementForEdge(obj, true);
    if (to_front)
        objects.Prepend(obj);
    else
        objects.Append(obj);
    obj->AttachToEngine(*this);
    graph_changed = 1;
    const int t = obj->GetTypeId();
    if (t == GType::Congruence3 || t == GType::Congruence4)
        NumberCongruenceClasses(objects);
}

// The ends match in either order, so a tie from A to B also answers a query for B and A. Inactive
// edges are passed over, and the pointer returned carries no ownership.
gobject* constraint_engine::FindEdgeOfKind(const gobject* a, const gobject* b, int kind) const
{
    for (const SCGObject& o : objects.Items()) {
        if (!o->IsActive() || !o->IsEdge() || o->GetKindCode() != kind)
            continue;
        const edge* e = static_cast<const edge*>(o.Get());
        if ((e->end1 == a && e->end2 == b) || (e->end1 == b && e->end2 == a))
            return o.Get();
    }
    return nullptr;
}

bool constraint_engine::HasDuplicateEdge(const gobject& obj) const
{
    return obj.IsEdge() && FindDuplicate(static_cast<const edge&>(obj)) != nullptr;
}

bool constraint_engine::CanAdd(const gobject* e) const { return e && !HasDuplicateEdge(*e) && e->MayBeAdded(); }

// Swaps list entries only: the object list and, when old is an edge, the incident lists of its two
// ends. No end pointer is changed and nothing is attached or detached here, so the replacement
// must already refer to the right ends.
SCGObject constraint_engine::ReplaceObject(gobject* old, gobject* replacement)
{
    if (!old || !replacement)
        return SCGObject();
    if (const edge* e = AsEdge(old))
        for (gobject* end : {e->end1, e->end2})
            if (end && end->incident_edges)
                end->incident_edges->ReplaceElement(old, replacement);
    return objects.ReplaceElement(old, replacement);
}

// ---- images under transformations ------------------------------------------------

void constraint_engine::AddImageEdges(gtransform* transformation, gobject* source, gobject* image, int equations)
{
    // The image of a central conic is made over the images of its parts, which already settle it.
    // Its pair of edges therefore links source and image without taking any equations from either.
    const int weight = source->GetTypeId() == GType::CentralConic ? 0 : equations;
    SCGObject from(new gimage(transformation, source, true, weight));
    SCGObject to(new gimage(transformation, image, false, weight));
    InsertObject(from.Get(), true);
    InsertObject(to.Get(), true);
    // Each edge must know its partner, in both directions: FindImage goes from the object's edge
    // through paired to the other object, and skips an edge that has no partner yet.
    static_cast<gimage*>(from.Get())->PairWith(static_cast<gimage*>(to.Get()));
    static_cast<gimage*>(to.Get())->PairWith(static_cast<gimage*>(from.Get()));
}

// Primes the source's name until no object in the list bears it. Names of removed objects count as
// free even before the purge, while a switched-off object still blocks its name.
SCName constraint_engine::ImageName(const gobject& source) const
{
    SCName name = source.name.CreatePrimed();
    auto taken = [&](const std::u16string& text) {
        for (const SCGObject& o : objects.Items())
            if (!o->IsRemoved() && o->GetName() == text)
                return true;
        return false;
    };
    while (taken(name.GetText()))
        name = name.CreatePrimed();
    return name;
}

// Looks up an existing image and never makes one. The fixed object of a transformation and the
// mirror of a reflection are their own images, so they answer themselves without any image edge.
gobject* constraint_engine::FindImage(gtransform* transformation, gobject* obj) const
{
    if (!transformation || !obj)
        return nullptr;
    if (obj == transformation->GetFixedObject())
        return obj;
    const bool reflection = transformation->GetTypeId() == GType::Reflection;
    if (reflection && obj == transformation->GetMirror())
        return obj;
    if (const auto* list = obj->IncidentEdges())
        for (const SCGObject& e : *list) {
            if (!e->IsActive() || e->GetTypeId() != GType::Image)
                continue;
            // Only the source side of a pair leads to an image, except for a reflection, which
            // undoes itself. If B is the image of A, asking for the image of B gives A under a
            // reflection and finds nothing through this pair under a rotation.
            const auto* image = static_cast<const gimage*>(e.Get());
            if (image->GetOtherEnd(obj) != transformation || !(image->source || reflection) || !image->paired)
                continue;
            return image->paired->GetOtherEnd(transformation);
        }
    return nullptr;
}

gobject* constraint_engine::GetOrCreateImage(gtransform* transformation, gobject* obj, ObjectCreationHandler* handler,
                                             bool with_edges)
{
    if (gobject* found = FindImage(transformation, obj))
        return found;
    SCGObject image = obj->NewImageObject(*transformation);
    if (!image)
        return nullptr;
    image->name = ImageName(*obj);
    // Takes over just the image_copied bit from the source; the other shape flags stay as
    // NewImageObject set them.
    image->shape_flags = static_cast<std::uint16_t>((image->shape_flags & ~ShapeFlag::image_copied) |
                                                    (obj->shape_flags & ShapeFlag::image_copied));
    if (!AddObject(image.Get(), true))
        return nullptr;
    // The image edges need the image in the figure first. Without them the image is an object of
    // its own, and a later FindImage will not reach it through this transformation.
    if (with_edges)
        AddImageEdges(transformation, obj, image.Get(), 2);
    if (handler)
        handler->ObjectCreated(image.Get(), obj);
    return image.Get();
}

gobject* constraint_engine::MakeImagesOfSelected(gtransform* transformation, TransformedObjectCreationHandler* handler)
{
    // Images are added at the front while the walk goes on: walk a copy.
    const std::vector<SCGObject> items = objects.Items();
    for (const SCGObject& o : items)
        if (o->IsActive() && o->IsSelected())
            o->MakeImageInEngine(*this, *transformation, handler);
    return nullptr;
}

// Returns true only when the state really changes, so a repeated call does not force a new plan.
// Switching on always gives Settled, whatever state the object had before it was switched off.
bool constraint_engine::SwitchOff(gobject* obj, bool off)
{
    if (!obj || obj->IsRemoved())
        return false;
    const bool isOff = obj->life_state == LifeState::SwitchedOff;
    if (isOff == off)
        return false;
    obj->life_state = off ? LifeState::SwitchedOff : LifeState::Settled;
    graph_changed = 1;
    return true;
}

// ---- planning ----------------------------------------------------------------------

int constraint_engine::Update(int)
{
    if (graph_changed) {
        // This first reset drops temporary objects before holds are set. Then everything holdable
        // is held, so planning starts from a figure that stays where it is and releases only what
        // the constraints need; Solve resets once more with those holds in place.
        ResetPlan(true);
        for (const SCGObject& o : objects.Items())
            if (o->IsActive() && (o->hold_flags & HoldFlag::holdable) && !o->IsFixedObject())
                o->SetHold(HoldFlag::held, true);
        Replan(false);
        // Cleared after a failed plan too: further calls return the stored result without planning
        // again until something changes the graph.
        graph_changed = 0;
    }
    if (last_result == 0) {
        constructions->PrepareAll();
        if (variable_manager)
            variable_manager->Reset();
        for (const SCGObject& o : objects.Items())
            if (o->IsActive())
                o->SetFlag(PlanFlag::symbolic_done, false);
        constructions->EvaluateAll();
        // Runs before the check below so that ties are tried on the final positions. When that
        // check fails, 1 is returned but last_result stays 0, so the next call evaluates the same
        // plan again.
        FixUpAfterEvaluation();
        // A plan whose steps placed objects where a constraint between them
        // fails (a value beyond what the coordinates can resolve) has not
        // solved the figure.
        if (last_result == 0 && !ConstraintsHold())
            return 1;
    }
    return last_result;
}

namespace {

// The size of a placed point, circle or line (its distance from the
// origin, and a circle's radius); -1 for an end these ties do not measure
// without a choice of orientation or branch, and for one not placed. A
// congruence's ties carry lengths of its own.
double MeasurableSize(const gobject* end)
{
    // A missing end has size 0, not -1, so an edge with a single end is still tried; the caller
    // skips an edge as soon as one size is negative.
    if (end == nullptr)
        return 0.0;
    const int type = end->GetTypeId();
    if (type == GType::Congruence3 || type == GType::Congruence4 || !end->IsDefined())
        return -1.0;
    const int kind = end->GetShapeKind();
    if (kind == 6) {
        const s_point p = end->as_point();
        return std::max(std::fabs(p.x.value), std::fabs(p.y.value));
    }
    if (kind == 5) {
        const s_circle c = end->as_circle();
        // The largest magnitude counts, not a Euclidean length: centre (3, -4) with radius 10
        // gives 10, and the point (3, -4) alone gives 4.
        return std::max({std::fabs(c.center.x.value), std::fabs(c.center.y.value), std::fabs(c.radius.value)});
    }
    if (end->IsLineLike())
        return std::fabs(end->as_line().constant.value);
    return -1.0;
}

}  // namespace

// Each segment or vector of stated direction points that way, not the
// opposite one its line allows as well. The angle a placed end resolves
// shrinks with the segment's length; one too short to point is let be.
bool constraint_engine::StatedWaysHold(double scale) const
{
    for (const SCGObject& o : objects.Items()) {
        if (!o->IsActive() || !o->IsEdge() || o->temporary || o->GetTypeId() != GType::Direction)
            continue;
        const auto* e = static_cast<const gdirection*>(o.Get());
        // When several direction edges meet one segment, only the one StatedWayOf answers is tried
        // here. That test also comes before the cast to gsegment below.
        if (e->end1 == nullptr || StatedWayOf(e->end1) != e || !e->end1->IsDefined())
            continue;
        const auto* s = static_cast<const gsegment*>(e->end1);
        const double length = s->as_vector().Length().value;
        // The caller's scale is at least 1, so the -1 of an end that cannot be measured never wins
        // this maximum.
        const double resolved =
            kSolvedTolerance * std::max({scale, MeasurableSize(s->start.Get()), MeasurableSize(s->end.Get())});
        if (!std::isfinite(length))
            return false;
        if (length <= resolved)
            continue;
        // The allowed error grows as the segment gets shorter. With T for kSolvedTolerance, a
        // scale of 1000 and ends no larger than that, resolved is 1000 T; a length of 10 then gets
        // 400 T and a length of 100 gets 40 T.
        if (!e->IsSatisfied(SCReal(std::max(kSolvedTolerance, 4.0 * resolved / length))))
            return false;
    }
    return true;
}

bool constraint_engine::ConstraintsHold() const
{
    // One walk: each tie is tried against the size of the ties seen so far,
    // which only grows; the few that fail it are tried again against the
    // whole size.
    double scale = 1.0;
    std::vector<const gobject*> doubtful;
    for (const SCGObject& o : objects.Items()) {
        if (!o->IsActive() || !o->IsEdge() || o->temporary)
            continue;
        const int type = o->GetTypeId();
        if (type != GType::Distance && type != GType::Incidence && type != GType::Radius &&
            type != GType::Concentric)
            continue;
        const auto* e = static_cast<const edge*>(o.Get());
        if (!e->end1)
            continue;
        const double s1 = MeasurableSize(e->end1), s2 = MeasurableSize(e->end2);
        if (s1 < 0.0 || s2 < 0.0)
            continue;
        // An end at no finite place meets no tie.
        if (!std::isfinite(s1) || !std::isfinite(s2))
            return false;
        scale = std::max({scale, s1, s2});
        // With T for kSolvedTolerance, a tie met while the scale is 2 is tried at 2 T. If it fails
        // and a later tie raises the scale to 500, it is tried again at 500 T; one that passes
        // needs no second look, as the tolerance never shrinks.
        if (!o->IsSatisfied(SCReal(kSolvedTolerance * scale)))
            doubtful.push_back(o.Get());
    }
    const SCReal tolerance(kSolvedTolerance * scale);
    if (!std::all_of(doubtful.begin(), doubtful.end(), [&](const gobject* o) { return o->IsSatisfied(tolerance); }))
        return false;
    return StatedWaysHold(scale);
}

int constraint_engine::Replan(bool accept)
{
    // The old steps are set aside, not dropped, because Solve fills a new list and may fail. On
    // failure they come back, yet Update does not evaluate them while last_result is 1.
    std::unique_ptr<construction_list> old = std::move(constructions);
    constructions = std::make_unique<construction_list>();
    const int result = Solve(true, accept);
    if (result == 1) {
        constructions = std::move(old);
    } else {
        old.reset();
        constructions->ResetTargetStates();
    }
    last_result = result;
    return result;
}

void constraint_engine::ResetPlan(bool apply)
{
    // Objects waiting in the queue belong to the plan being dropped. Temporary objects go next,
    // and the index stays put after an erase since the next object has moved into that slot.
    queue.ReleaseAll();
    auto& items = objects.Items();
    for (std::size_t i = 0; i < items.size();) {
        gobject* o = items[i].Get();
        if (o->IsActive() && o->temporary) {
            o->Detach();
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Two separate walks: each object is cleared before any AfterPlanReset runs, so a hook that
    // looks at another object does not meet flags of the last plan.
    for (const SCGObject& o : items)
        if (o->IsActive())
            o->ResetPlanState();
    for (const SCGObject& o : items)
        if (o->IsActive())
            o->AfterPlanReset(*this, apply);
}

bool constraint_engine::WaitsForTranslation(const gobject* v) const
{
    return has_translations_ && ReadByUnplannedTranslation(*v);
}

// Queues v when its open edges give it a step; true means queued, not yet planned. Held vertices
// are refused, as only TryReleaseHold may free them.
bool constraint_engine::TryDetermine(gobject* v, bool accept)
{
    if (v->IsHeld() || WaitsForTranslation(v))
        return false;
    std::unique_ptr<construction> step;
    if (!v->GetConstruction(&step, true) || !step)
        return false;
    if (!step->PreparedWhenBuilt())
        step->Prepare();
    // Without accept, a vertex with a known position is turned down if its step has no solution
    // there; a later pass with accept may still take it. A vertex without a known position is not
    // subject to this test.
    if (!accept && v->Has(PlanFlag::known) && !step->HasSolution())
        return false;
    if (step->HasPriority())
        queue.Prepend(v);
    else
        queue.Insert(v);
    v->SetFlag(PlanFlag::queued, true);
    if (step->SameWhileEdgesOpen())
        KeepStep(v, std::move(step));
    return true;
}

namespace {
int CountOpenEdges(const gobject& v)
{
    // A capacity of 0 asks OpenEdges for the count alone. The array has one entry because C++
    // allows none of length zero.
    const gobject* none[1] = {nullptr};
    return v.OpenEdges(none, 0);
}
}  // namespace

void constraint_engine::KeepStep(gobject* v, std::unique_ptr<construction> step)
{
    const auto it = candidate_index_.find(v);
    if (it == candidate_index_.end() || it->second >= kept_steps_.size())
        return;
    // The step is stamped with the equations and edges open at this moment, so TakeKeptStep can
    // tell whether it still describes the vertex when its turn comes.
    kept_steps_[it->second] = KeptStep{std::move(step), v->open_equations, CountOpenEdges(*v)};
}

std::unique_ptr<construction> constraint_engine::TakeKeptStep(gobject* v)
{
    const auto it = candidate_index_.find(v);
    if (it == candidate_index_.end() || it->second >= kept_steps_.size())
        return nullptr;
    // The slot is emptied whether or not the step can be used. If a step was kept at 2 open
    // equations and a neighbour's planning took one while v waited, the count is now 1, the step
    // is dropped and Commit builds a new one.
    KeptStep kept = std::move(kept_steps_[it->second]);
    if (!kept.step || v->IsHeld() || kept.open_equations != v->open_equations ||
        kept.open_edges != CountOpenEdges(*v))
        return nullptr;
    return std::move(kept.step);
}

void constraint_engine::SeedQueue(bool accept)
{
    // Indexed: committing never changes the object list.
    for (std::size_t i = 0; i < objects.Size(); ++i) {
        gobject* o = objects.At(i);
        if (o->IsActive() && !o->IsEdge() && !o->Has(PlanFlag::planned) && !o->Has(PlanFlag::queued))
            TryDetermine(o, accept);
    }
}

void constraint_engine::Commit(gobject* v, bool apply)
{
    // The step has to be taken before MarkPlanned, which closes the edges it is built from. Those
    // edges lead to neighbours not yet planned: a point tied to A and B is committed first,
    // although A and B must be placed before it when the steps run.
    if (apply) {
        std::unique_ptr<construction> step = TakeKeptStep(v);
        if (step || (v->GetConstruction(&step, true) && step))
            constructions->Add(std::move(step));
    }
    MarkPlanned(v, apply);
}

void constraint_engine::MarkPlanned(gobject* x, bool apply)
{
    // Set before going on to the edges, so the recursion between a vertex and its edges never
    // returns to x.
    x->SetFlag(PlanFlag::planned, true);
    if (x->IsEdge()) {
        edge* e = static_cast<edge*>(x);
        if (e->end1 && !e->end1->Has(PlanFlag::planned))
            ConsumeEdge(e->end1, x, apply);
        // An edge with the same object at both ends is consumed once; twice would subtract its
        // equations twice.
        if (e->end2 && e->end2 != e->end1 && !e->end2->Has(PlanFlag::planned))
            ConsumeEdge(e->end2, x, apply);
    }
    if (const auto* list = x->IncidentEdges()) {
        // Consuming may queue neighbours but never changes this list.
        for (std::size_t i = 0; i < list->size(); ++i) {
            gobject* e = (*list)[i].Get();
            if (e->IsActive() && !e->Has(PlanFlag::planned))
                MarkPlanned(e, apply);
        }
    }
}

void constraint_engine::ConsumeEdge(gobject* vertex, gobject* e, bool apply)
{
    // Fewer open equations may allow a release that was refused earlier, so scans already past
    // this vertex must look at it again.
    TouchForRelease(vertex);
    vertex->open_equations -= e->Equations();
    vertex->EdgeResolved(*e, *this, apply);
    // With accept false, a step that has no solution at the present position is not queued here;
    // the vertex waits for SeedQueue(true) or a release.
    if (!vertex->Has(PlanFlag::planned) && !vertex->Has(PlanFlag::queued))
        TryDetermine(vertex, false);
}

gobject* constraint_engine::TryReleaseHold(gobject* v, bool accept)
{
    v->SetHold(HoldFlag::held, false);
    // A hold counts as two equations, one for each coordinate. A held point with two one-equation
    // distances has 4 open; released it has 2, enough to place it. On failure both flag and count
    // are restored, and on success the caller has to commit v.
    v->open_equations -= 2;
    std::unique_ptr<construction> step;
    if (v->GetConstruction(&step, true) && step) {
        if (!step->PreparedWhenBuilt())
            step->Prepare();
        if (!accept && v->Has(PlanFlag::known) && !step->HasSolution()) {
            v->SetHold(HoldFlag::held, true);
            v->open_equations += 2;
            return nullptr;
        }
        return v;
    }
    v->SetHold(HoldFlag::held, true);
    v->open_equations += 2;
    return nullptr;
}

// Looks at the first two open edges only: the point qualifies when their other ends are tangent to
// each other. Such points are offered for release ahead of the rest.
bool constraint_engine::IsTangencyPoint(const gobject* v) const
{
    if (v->GetTypeId() != GType::Point)
        return false;
    const gobject* e[2] = {nullptr, nullptr};
    if (v->OpenEdges(e, 2) < 2)
        return false;
    const gobject* a = static_cast<const edge*>(e[0])->GetOtherEnd(v);
    const gobject* b = static_cast<const edge*>(e[1])->GetOtherEnd(v);
    return a && b && a->IsTangentTo(b);
}

void constraint_engine::StartReleaseScans()
{
    release_candidates_.clear();
    candidate_index_.clear();
    for (std::size_t i = 0; i < objects.Size(); ++i) {
        gobject* v = objects.At(i);
        if (v->IsActive() && !v->IsEdge() && !v->IsFixedObject()) {
            // The position in release_candidates_ is the index used by the scans and the kept
            // steps alike, so all of them are rebuilt together here.
            candidate_index_[v] = release_candidates_.size();
            release_candidates_.push_back(v);
        }
    }
    for (ReleaseScan& scan : release_scans_) {
        // In each scan, candidates below resume have been looked at, and touched holds those among
        // them that need another look. At the start nothing has been read, so nothing can be
        // touched.
        scan.resume = 0;
        scan.touched.clear();
        scan.is_touched.assign(release_candidates_.size(), 0);
    }
    scanned_list_size_ = objects.Size();
    // Indexed as the candidates: a hook that changed the figure may have
    // renumbered them.
    kept_steps_.clear();
    kept_steps_.resize(release_candidates_.size());
}

void constraint_engine::TouchForRelease(const gobject* vertex)
{
    // Only a candidate behind some scan's reading point is touched, and a
    // planned vertex is never released: while every scan is at the start
    // (the first seeding and drain, which plans every segment through its
    // ends), and for planned neighbours, nothing is looked up.
    std::size_t behind = 0;
    for (const ReleaseScan& scan : release_scans_)
        behind = std::max(behind, scan.resume);
    if (behind == 0)
        return;
    auto touch = [this](const gobject* v) {
        if (v->Has(PlanFlag::planned))
            return;
        const auto it = candidate_index_.find(v);
        if (it == candidate_index_.end())
            return;
        for (ReleaseScan& scan : release_scans_)
            if (it->second < scan.resume)
                scan.Touch(it->second);
    };
    // Neighbours are touched as well, because a release can depend on what lies at the other end
    // of a candidate's open edges, as IsTangencyPoint does.
    touch(vertex);
    if (const auto* list = vertex->IncidentEdges())
        for (const SCGObject& e : *list)
            if (e->IsActive() && e->IsEdge())
                if (const gobject* other = static_cast<const edge*>(e.Get())->GetOtherEnd(vertex))
                    touch(other);
}

void constraint_engine::ReleaseScan::Touch(std::size_t i)
{
    // The mark keeps an index from entering the heap twice. Ordering by greater puts the smallest
    // index on top, so touched candidates come back in list order.
    if (is_touched[i])
        return;
    is_touched[i] = 1;
    touched.push_back(i);
    std::push_heap(touched.begin(), touched.end(), std::greater<>());
}

std::size_t constraint_engine::ReleaseScan::PopFirst()
{
    std::pop_heap(touched.begin(), touched.end(), std::greater<>());
    const std::size_t i = touched.back();
    touched.pop_back();
    // Clearing the mark lets the candidate be touched again by a later change. The heap must not
    // be empty on entry.
    is_touched[i] = 0;
    return i;
}

gobject* constraint_engine::TryReleaseAt(std::size_t candidate, bool accept, bool tangency_only)
{
    gobject* v = release_candidates_[candidate];
    if (v->Has(PlanFlag::planned) || !v->IsHeld())
        return nullptr;
    if (tangency_only && !IsTangencyPoint(v))
        return nullptr;
    if (WaitsForTranslation(v))
        return nullptr;
    return TryReleaseHold(v, accept);
}

gobject* constraint_engine::FindReleasable(bool accept, bool tangency_only)
{
    ++release_passes;
    // A hook that inserted objects invalidates what the scans know.
    if (scanned_list_size_ != objects.Size())
        StartReleaseScans();
    // The four scans are numbered by the two flags. Called with (false, true) and finding nothing,
    // the search goes through scans 1, 0, 3 and 2: tangency points before others, and present
    // solutions before accepted ones.
    ReleaseScan& scan = release_scans_[(accept ? 2 : 0) + (tangency_only ? 1 : 0)];
    // Touched candidates all lie below resume, so trying them first gives the same order as a walk
    // from the start of the list, without repeating refusals that nothing has changed.
    while (!scan.touched.empty()) {
        const std::size_t i = scan.PopFirst();
        if (gobject* r = TryReleaseAt(i, accept, tangency_only))
            return r;
    }
    for (; scan.resume < release_candidates_.size(); ++scan.resume)
        if (gobject* r = TryReleaseAt(scan.resume, accept, tangency_only)) {
            ++scan.resume;
            return r;
        }
    if (tangency_only)
        if (gobject* r = FindReleasable(accept, false))
            return r;
    if (!accept)
        return FindReleasable(true, true);
    return nullptr;
}

void constraint_engine::Drain(bool apply)
{
    SCGObject v;
    while (queue.PopFront(&v)) {
        // The flag goes before the commit, which may queue further vertices for this same loop. A
        // vertex planned while it waited is just dropped.
        v->SetFlag(PlanFlag::queued, false);
        if (!v->Has(PlanFlag::planned))
            Commit(v.Get(), apply);
    }
}

int constraint_engine::Solve(bool apply, bool accept)
{
    release_passes = 0;
    has_translations_ = std::any_of(objects.Items().begin(), objects.Items().end(), [](const SCGObject& o) {
        return o->IsActive() && o->GetTypeId() == GType::Translation;
    });
    ResetPlan(apply);
    StartReleaseScans();
    SeedQueue(accept);
    Drain(apply);
    const std::size_t maxRounds = kRoundsPerObject * (objects.Size() + 1);
    for (std::size_t round = 0; round < maxRounds; ++round) {
        // Each round prefers releasing a hold, then queues vertices even without a present
        // solution, and asks the edge replacer only when both give nothing. After a commit the
        // drain carries the consequences as far as they go.
        if (gobject* v = FindReleasable(false, true)) {
            Commit(v, apply);
            Drain(apply);
            continue;
        }
        SeedQueue(true);
        if (!queue.Empty()) {
            Drain(apply);
            continue;
        }
        if (gobject* v = ResolveStuck()) {
            // The hook may have changed edges anywhere.
            StartReleaseScans();
            if (!v->Has(PlanFlag::planned)) {
                Commit(v, apply);
                Drain(apply);
                continue;
            }
        }
        // No constraint managers and no soft edges exist in this system.
        break;
    }
    // No step outlives the plan it was built for.
    kept_steps_.clear();
    // The plan counts as complete only when each active object, edges included, is planned; one
    // left over gives 1.
    for (const SCGObject& o : objects.Items())
        if (o->IsActive() && !o->Has(PlanFlag::planned))
            return 1;
    return 0;
}

gobject* constraint_engine::ResolveStuck()
{
    if (edge_replacer && edge_replacer->ApplyRules(*this)) {
        SeedQueue(true);
        SCGObject v;
        // Only the first queued vertex is taken out, for Solve to commit; the others stay queued
        // for the drain that follows. The object list still holds the vertex after this local
        // handle ends.
        if (queue.PopFront(&v)) {
            v->SetFlag(PlanFlag::queued, false);
            return v.Get();
        }
    }
    return nullptr;
}

void constraint_engine::Clear()
{
    // Detaching comes before the release, since objects that hold each other would otherwise keep
    // each other alive.
    DetachAll(objects);
    objects.ReleaseAll();
    saved_objects.ReleaseAll();
    queue.ReleaseAll();
}

// ---- trials ------------------------------------------------------------------------

bool constraint_engine::BeginTrial()
{
    if (trial_active)
        return false;
    // Removes temporary objects first, so they do not enter the saved list. Trials do not nest: a
    // second call before RevertTrial returns false and leaves the saved state alone.
    ResetPlan(false);
    trial_active = true;
    objects.CopyTo(saved_objects);
    saved_constructions = std::move(constructions);
    saved_result = last_result;
    constructions = std::make_unique<construction_list>();
    return true;
}

bool constraint_engine::RevertTrial()
{
    if (!trial_active)
        return false;
    ResetPlan(false);
    trial_active = false;
    saved_objects.CopyTo(objects);
    saved_objects.ReleaseAll();
    constructions = std::move(saved_constructions);
    if (!constructions)
        constructions = std::make_unique<construction_list>();
    last_result = saved_result;
    return true;
}

void constraint_engine::ReinsertAsHeld(gobject* obj)
{
    for (const SCGObject& o : objects.Items())
        if (o->IsActive() && o->GetTypeId() != GType::Point)
            o->SetHold(HoldFlag::held, false);
    graph_changed = 1;
    // Removing the object drops the list's reference, so this handle keeps it alive until it is
    // appended again.
    SCGObject keep(obj);
    objects.Remove(obj);
    if (!obj->IsFixedObject())
        obj->SetHold(HoldFlag::held, true);
    // Release scans go through candidates in list order, so at the end of the list the object is
    // the last one each scan offers to release and tends to keep its place.
    objects.Append(obj);
    graph_changed = 1;
    obj->Reinserted(*this);
}

// ---- removal -----------------------------------------------------------------------

void constraint_engine::RemoveObject(gobject* obj)
{
    // Marks left from an earlier removal would take their objects along with this one. Removed
    // objects stay in the list until PurgeRemoved.
    ClearRemovalMarks(objects);
    obj->SetFlag(PlanFlag::removal_mark, true);
    PropagateRemoval();
}

bool constraint_engine::RemoveSelected()
{
    ClearRemovalMarks(objects);
    bool any = false;
    for (const SCGObject& o : objects.Items())
        if (!o->IsRemoved() && o->IsSelected()) {
            o->SetFlag(PlanFlag::removal_mark, true);
            any = true;
        }
    PropagateRemoval();
    return any;
}

int constraint_engine::PropagateRemoval()
{
    for (int pass = 0; pass < kRemovalPasses; ++pass) {
        // Each round marks at least one more object or ends.
        for (std::size_t round = 0; round <= objects.Size(); ++round) {
            // Both calls run in every round; joined by a short-circuit they would leave orphans
            // unmarked whenever the first one found something.
            const bool a = AnyPropagateRemovalMark(objects);
            const bool b = AnyPropagateOrphanMark(objects);
            if (!a && !b)
                break;
        }
        KeepAllEnds(objects);
        ApplyRemovalMarks(objects);
    }
    int congruence = 0;
    for (const SCGObject& o : objects.Items()) {
        // The result is the type id of the first marked congruence in list order, or 0 when none
        // was marked.
        const int t = o->GetTypeId();
        if ((t == GType::Congruence3 || t == GType::Congruence4) && o->Has(PlanFlag::removal_mark)) {
            congruence = t;
            break;
        }
    }
    graph_changed = 1;
    return congruence;
}

void constraint_engine::PurgeRemoved()
{
    for (const SCGObject& o : objects.Items())
        if (o->IsRemoved()) {
            if (name_registry)
                name_registry->NameReleased(o->name);
            // Detached while still listed: once erased, two objects that hold each other could no
            // longer be reached to part them.
            o->Detach();
        }
    auto& items = objects.Items();
    std::erase_if(items, [](const SCGObject& o) { return o->IsRemoved(); });
    SettleAll(objects);
}

// ---- placement transform -----------------------------------------------------------

void constraint_engine::AdjustPlacementForEdge(gobject* obj, bool inserting)
{
    const int t = obj->GetTypeId();
    if ((t == GType::Distance || t == GType::Radius) && obj->HasValue()) {
        const SCReal measured =
            t == GType::Distance ? static_cast<gdistance*>(obj)->Measure() : static_cast<gradius*>(obj)->MeasureRadius();
        ScalePlacementToLength(static_cast<edge*>(obj)->GetConstraintValue(), measured, inserting);
    }
    // Coordinates and equation edges shift the placement; they come with
    // their own edge kinds.
}

gobject* constraint_engine::CountAnchors(int* anchors, int* valued) const
{
    gobject* reference = nullptr;
    int a = 0, v = 0;
    for (const SCGObject& o : objects.Items()) {
        if (!o->IsActive())
            continue;
        if (o->GetTypeId() == GType::Point) {
            if (o->IsFixedObject()) {
                ++a;
                // The last fixed point wins, otherwise the first point met. For A, fixed B, C the
                // reference goes from A to B and stays there; with no active point it is null.
                reference = o.Get();
            } else if (!reference) {
                reference = o.Get();
            }
        } else if (o->HasValue()) {
            ++v;
        }
    }
    *anchors = a;
    *valued = v;
    return reference;
}

void constraint_engine::ScalePlacementToLength(SCReal set, SCReal measured, bool inserting)
{
    int anchors = 0, valued = 0;
    gobject* reference = CountAnchors(&anchors, &valued);
    // On insertion the edge is not listed yet, so 0 valued objects means it is the first;
    // otherwise it is still counted itself, so 1 means it is the only one. Two fixed points
    // already settle the scale, and scaling would move one of them.
    const bool when = inserting ? valued == 0 : valued == 1;
    if (!when || anchors > 1)
        return;
    const SCReal tol(kPlacementTolerance);
    // Keeps the division below away from a measured length near zero, and a set length near zero
    // from collapsing the figure to a point.
    if (SCRealLess(SCRealAbs(set), tol) || SCRealLess(SCRealAbs(measured), tol))
        return;
    const SCReal factor = SCRealDivide(set, measured);
    if (SCRealLess(SCRealAbs(SCRealSubtract(factor, SCReal(1.0))), tol))
        return;
    // Scaling about the reference leaves it where it is. A first distance set to 10 and measured
    // as 4 enlarges the figure 2.5 times about that point, or about the origin when there is none.
    const s_vector about = reference ? s_vector(reference->as_point()) : s_vector(0.0, 0.0);
    ApplyPlacement(DilationAboutPoint(factor, about));
}

void constraint_engine::ShiftPlacementToPosition(const s_vector& target, const s_vector& current, bool inserting)
{
    int anchors = 0, valued = 0;
    CountAnchors(&anchors, &valued);
    // Inserting wants no fixed point yet, and the other case exactly one; any further fixed point
    // would be carried off by the shift. From (2, 1) to (5, 1) the whole figure moves by (3, 0).
    if (anchors != (inserting ? 0 : 1))
        return;
    const s_vector d = target - current;
    if (SCRealLess(d.Length(), SCReal(kPlacementTolerance)))
        return;
    ApplyPlacement(TranslationTransform(d));
}

void constraint_engine::ApplyPlacement(const transform& t)
{
    // Holds the latest transform alone, not a product with earlier ones. Listeners are told after
    // the objects have moved.
    placement = t;
    ApplyPlacementTransformToAll(objects, t);
    if (transform_events)
        transform_events->PlacementChanged(placement);
}

// ---- after evaluation --------------------------------------------------------------

void constraint_engine::FixUpAfterEvaluation()
{
    for (const SCGObject& o : objects.Items()) {
        if (!o->IsActive() || !o->IsDefined())
            continue;
        if (o->GetTypeId() == GType::Circle) {
            auto* c = static_cast<gcircle*>(o.Get());
            if (c->rim->IsDefined())
                continue;
            const s_point p = c->rim->as_point();
            const s_circle circle = c->as_circle();
            if (p.x.kind != SCReal::Finite || p.y.kind != SCReal::Finite || circle.radius.kind != SCReal::Finite)
                continue;
            // A rim point no step has placed keeps its old direction from the centre and moves
            // onto the circle: centre (0, 0), radius 5 and an old rim at (6, 8) give the direction
            // (0.6, 0.8) and the new rim (3, 4).
            s_vector u = p - circle.center;
            u.Normalize();
            c->rim->SetPoint(circle.center + circle.radius * u);
        } else if (o->GetTypeId() == GType::Segment) {
            auto* s = static_cast<gsegment*>(o.Get());
            // Ends that coincide give no direction to compare (the normal
            // would be a made-up one): such a segment keeps its ends, or a
            // figure read back would flip it where the live one did not.
            const s_vector d = s->as_vector();
            if (!SCRealGreater(d.Length(), SCReal(0.0)))
                continue;
            // A segment of stated direction keeps its ends: exchanging them
            // would turn a direction the figure failed to meet into one it
            // seems to meet.
            const s_vector n = d.UnitNormal();
            // A negative product means the ends now run against the direction of the segment's own
            // line, so exchanging them brings the two into agreement again.
            if (SCRealLess(s_vector::Dot(n, s->as_line().normal), SCReal(0.0)) && StatedWayOf(s) == nullptr)
                s->Reverse();
        }
    }
}

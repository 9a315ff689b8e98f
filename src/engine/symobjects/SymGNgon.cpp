// The symbolic regular n-gon: exact vertices and measures, the choice of its
// placing step, the objects that go, stay or move with it, and the upkeep
// of its vertex points when the count changes.
#include "engine/symobjects/SymGNgon.h"

#include <cmath>
#include <cstdlib>

#include "engine/graph/CurvilinearPolygon.h"
#include "engine/graph/Edges.h"
#include "engine/graph/StepChoice.h"
#include "engine/graph/EngineServices.h"
#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/Transformations.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symconstruct/SymStepFrame.h"
#include "engine/symconstruct/SymbolicContext.h"
#include "engine/symgeom/SymDistances.h"
#include "engine/symgeom/SymTransform.h"
#include "engine/symobjects/FigureObjectMaker.h"
#include "engine/symobjects/SymPointsAndLines.h"

namespace {

using step_choice::G;
using step_choice::Make;

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

SymScalar TwoPi() { return SymMultiply(Int(2), SymPi()); }

// Null for a context that is not symbolic. Callers must test for it: GetSymRadius then falls back
// to coordinates and RecordSideLengths records nothing.
FigureVariableManager* ManagerOf(SolvingContext* context)
{
    auto* symbolic = dynamic_cast<SymbolicContext*>(context);
    return symbolic != nullptr ? symbolic->GetManager() : nullptr;
}

// The straight piece from p to q of a boundary's area, by the trapezoid
// rule: ((xq - xp) (yq + yp)) / 2.
SymScalar StraightAreaTerm(const SymVector& p, const SymVector& q)
{
    // The sign follows the direction: from (0, 0) to (4, 2) the term is 4 * 2 / 2 = 4, and
    // backwards it is -4. Pieces of one boundary must therefore all be taken in walking order.
    return SymDivide(SymMultiply(SymSubtract(q.GetX(), p.GetX()), SymAdd(q.GetY(), p.GetY())), Int(2));
}

// Reports only a mark that is new; a null object or one already marked counts as no change. The
// propagation passes rely on this to tell when they have settled.
bool GiveMark(gobject* o, std::uint16_t mark)
{
    if (o == nullptr || o->Has(mark))
        return false;
    o->SetFlag(mark, true);
    return true;
}

}  // namespace

// The count is kept in two forms: the base class gets the whole number from UsableCount, which is
// 0 for an unusable value, and count_ keeps the exact expression for the formulas.
SymGNgon::SymGNgon(SolvingContext* context, SymGPoint* centre, SymGPoint* vertex0, const SymScalar& count,
                   SCReal value)
    : gngon(centre, vertex0, UsableCount(value)), context_(context), count_(count)
{
}

// Takes over a known state of the vertex points. Nothing is created here, so the range and the
// closing side flag must match points and sides that exist or are added separately.
SymGNgon::SymGNgon(SolvingContext* context, SymGPoint* centre, SymGPoint* vertex0, const SymScalar& count,
                   SCReal value, int highestCreated, int last, bool closingSide)
    : SymGNgon(context, centre, vertex0, count, value)
{
    last_ = last;
    highestCreated_ = highestCreated;
    closingSide_ = closingSide;
}

// Rounds down to a whole side count, so 5.9 gives 5. Zero stands for a count that cannot be used,
// and the callers test for it.
int SymGNgon::UsableCount(SCReal value)
{
    // This must come before the range test: a NaN would fail both comparisons there and reach the
    // conversion to int, which is undefined for it.
    if (!IsUsableConstraintValue(value) || !value.IsBoundedFinite())
        return 0;
    const double f = std::floor(value.value);
    // The bounds are compared as doubles, so a huge value is turned away before it is narrowed to
    // int.
    if (f < gcount::MinimumCount || f > static_cast<double>(MaxSideCount))
        return 0;
    return static_cast<int>(f);
}

// ---- the planner's operations ------------------------------------------------------

bool SymGNgon::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    const step_choice::OpenEdgeKinds open(*this, 3);
    gobject* self = G(this);
    SolvingContext* k = context_;
    int fixed = open_equations;
    // With no open equations nothing is left to place, and the null construction stands for that.
    if (fixed == 0)
        return Make<null_construction>(out, make, self);
    // A count edge adds one to the placements of 2 and 4, read last.
    if (fixed == 3 || fixed == 5) {
        // The count edge must be the last one read: at position 1 after a single placement edge,
        // at position 2 after two. A count edge found earlier refuses the step.
        const int at = fixed == 3 ? 1 : 2;
        if (open.n <= at || open.code[at] != GKind::Count)
            return false;
        for (int i = 0; i < at; ++i)
            if (open.code[i] == GKind::Count)
                return false;
        // Without the count's equation, 3 becomes 2 and 5 becomes 4, so the cases below serve
        // n-gons with and without a count edge.
        --fixed;
    }
    const int c1 = open.code[0], c2 = open.code[1];
    if (fixed == 2) {
        if (c1 == GKind::NgonCentre)
            return Make<SymConstructNgonCenter>(out, make, k, self, G(open.e[0]));
        if (c1 == GKind::NgonPoint)
            return Make<SymConstructNgonP>(out, make, k, self, G(open.e[0]));
        return false;
    }
    if (fixed != 4 || open.n < 2)
        return false;
    // Pairs are matched in the order of the open edges: a centre must come first, and a point edge
    // followed by a centre edge has no step here.
    if (c1 == GKind::NgonCentre && c2 == GKind::NgonPoint)
        return Make<SymConstructNgonCenterP>(out, make, k, self, G(open.e[0]), G(open.e[1]));
    if (c1 == GKind::NgonCentre && c2 == GKind::NgonSide)
        return Make<SymConstructNgonCenterSide>(out, make, k, self, G(open.e[0]), G(open.e[1]));
    if (c1 == GKind::NgonPoint && c2 == GKind::NgonPoint)
        return Make<SymConstructNgonPP>(out, make, k, self, G(open.e[0]), G(open.e[1]));
    return false;
}

// An n-gon marked for removal takes its vertex points and sides with it, but its centre only gets
// the orphan mark. KeepEnds is the counterpart: an n-gon that stays clears that mark on its
// centre, points and sides.
bool SymGNgon::PropagateOrphanMark()
{
    if (!Has(PlanFlag::removal_mark))
        return false;
    bool changed = GiveMark(centre.Get(), PlanFlag::orphan_mark);
    // GiveMark stands left of the ||, so it runs for every visited object; the other way round,
    // the marking would stop after the first change.
    VisitDependentGeometry([&changed](gobject* o) { changed = GiveMark(o, PlanFlag::removal_mark) || changed; });
    return changed;
}

void SymGNgon::KeepEnds()
{
    // A removed n-gon must not rescue its centre, so the orphan mark set by PropagateOrphanMark
    // stays.
    if (Has(PlanFlag::removal_mark))
        return;
    centre->SetFlag(PlanFlag::orphan_mark, false);
    VisitDependentGeometry([](gobject* o) { o->SetFlag(PlanFlag::orphan_mark, false); });
}

bool SymGNgon::IsIndexInRange(int index) const { return first_ <= index && index <= last_; }

gobject* SymGNgon::MakeImageInEngine(constraint_engine& engine, gtransform& t,
                                     TransformedObjectCreationHandler* handler)
{
    if (gobject* found = engine.FindImage(&t, this))
        return found;
    // The image is defined by the images of the centre and of vertex 0 only; the other vertices
    // are built again from them below. Both images must be symbolic points, or there is no image
    // n-gon.
    gobject* c = engine.GetOrCreateImage(&t, centre.Get(), nullptr, true);
    gobject* v = engine.GetOrCreateImage(&t, corner.Get(), nullptr, true);
    auto* imageCentre = dynamic_cast<SymGPoint*>(c);
    auto* imageCorner = dynamic_cast<SymGPoint*>(v);
    if (imageCentre == nullptr || imageCorner == nullptr)
        return nullptr;
    // The image gets the same count expression, not just its number, so an open count stays open
    // in the image.
    SCGObject image(new SymGNgon(context_, imageCentre, imageCorner, count_, count_.GetValue()));
    image->name = engine.ImageName(*this);
    // Only the image_copied bit is taken from this n-gon; the other flags remain those the new
    // object was built with.
    image->shape_flags = static_cast<std::uint16_t>((image->shape_flags & ~ShapeFlag::image_copied) |
                                                    (shape_flags & ShapeFlag::image_copied));
    if (!engine.AddObject(image.Get(), true))
        return nullptr;
    auto* ngon = static_cast<SymGNgon*>(image.Get());
    engine.AddObject(new gngon_center(imageCentre, ngon));
    // The edge with index 0 has to exist before the vertex points are added, because
    // AddNgonVertexPoints starts its first side at the vertex before the first new one and does
    // nothing without it.
    engine.AddObject(new gngon_point(imageCorner, ngon, 0));
    if (handler)
        handler->ImageCreated(this, ngon, 0);
    // A cross-cast: the facade's handler is also its object maker.
    if (auto* maker = dynamic_cast<FigureObjectMaker*>(handler)) {
        // Vertex 0 is the corner's image, so for six sides only vertices 1 to 5 are made.
        AddNgonVertexPoints(*maker, *ngon, 1, ngon->n - 1);
        if (ngon->HasPlainCount()) {
            AddNgonClosingSide(*maker, *ngon);
            // AddNgonClosingSide does not touch the flag, unlike the member AddClosingSide, so it
            // is set here. Otherwise UpdateVertexPoints would add a second closing side.
            ngon->SetClosingSideFlag(true);
        }
    }
    return ngon;
}

void SymGNgon::SetImpliedSelections()
{
    if (!IsSelected())
        return;
    VisitDependentGeometry([](gobject* o) {
        // Objects the user selected directly are left alone; only the others are flagged as
        // selected through the n-gon.
        if (!o->IsSelected())
            o->SetShapeFlag(ShapeFlag::selected_by_ends, true);
    });
}

// ---- exact values -------------------------------------------------------------------

bool SymGNgon::HasPlainCount() const { return IsPlainCount(count_); }

// Negative indices count back from the end: -1 becomes count - 1, the last vertex, and this stays
// exact when the count is symbolic.
SymScalar SymGNgon::WrapIndex(int k) const { return k < 0 ? SymAdd(count_, Int(k)) : Int(k); }

SymScalar SymGNgon::WrapIndexExpression(const SymScalar& index, SCReal numericIndex) const
{
    // The sign of an expression cannot be read off its form, so its numeric value decides whether
    // the count is added.
    return numericIndex.value < 0.0 ? SymAdd(count_, index) : index;
}

// Vertex k is vertex 0 turned about the centre by -2 pi k / n. With n = 4 the index 1 gives a turn
// of -90 degrees, and -1 wraps to 3 and gives -270.
SymPoint SymGNgon::GetVertexPoint(const SymScalar& index) const
{
    const SymScalar k = WrapIndexExpression(index, index.GetValue());
    const SymPoint q = SymPointOf(centre.Get()), p0 = SymPointOf(corner.Get());
    const SymScalar angle = SymNegate(SymDivide(SymMultiply(TwoPi(), k), count_));
    return MakeSymRotation(angle, q).ApplyToPoint(p0);
}

SymScalar SymGNgon::GetSymRadius() const
{
    SymScalar known;
    // A distance the manager already knows is preferred to the root of squared coordinate
    // differences, so that side length and area build on the known expression.
    if (FigureVariableManager* manager = ManagerOf(context_))
        if (manager->GetKnownDistance(centre.Get(), corner.Get(), known))
            return known;
    return SymDistanceBetweenPoints(SymPointOf(centre.Get()), SymPointOf(corner.Get()));
}

namespace {

// (R R) sin((2 pi) / n) / 2: one of the n central triangles.
SymScalar CentralTriangle(const SymScalar& r, const SymScalar& n)
{
    // Two radii enclose the angle 2 pi / n, so this is half the product of two sides and the sine
    // between them.
    return SymDivide(SymMultiply(SymMultiply(r, r), SymSin(SymDivide(TwoPi(), n), false)), Int(2));
}

}  // namespace

// For radius 2 and n = 4 each triangle has area 2 * 2 * 1 / 2 = 2, and the four add up to 8, the
// square with diagonal 4.
SymScalar SymGNgon::GetSymArea() const { return SymMultiply(count_, CentralTriangle(GetSymRadius(), count_)); }

SymScalar SymGNgon::GetSymSideLength() const
{
    // The chord over the central angle 2 pi / n is twice the radius times the sine of half that
    // angle; radius 2 and n = 6 give 2 * 2 * 0.5 = 2.
    return SymMultiply(SymMultiply(Int(2), GetSymRadius()), SymSin(SymDivide(SymPi(), count_), false));
}

SymScalar SymGNgon::GetSymPerimeter() const { return SymMultiply(count_, GetSymSideLength()); }

// The length of the way from vertex i to vertex j that passes the closing side: all sides less the
// |j - i| between them. For n = 6, i = 1, j = 3 that is 6s - 2s = 4s. Only the indices matter, so
// the two points are unused.
SymScalar SymGNgon::GetSymArcPerimeter(const SymVector&, const SymVector&, int i, int j) const
{
    const SymScalar s = GetSymSideLength();
    return SymSubtract(SymMultiply(count_, s), SymMultiply(Int(std::abs(j - i)), s));
}

// The signed area term of the same way round as GetSymArcPerimeter. It takes n - |j - i| central
// triangles and joins them to the end points through the centre, by the straight pieces pi to z
// and z to pj.
SymScalar SymGNgon::GetSymArcArea(const SymVector& pi, const SymVector& pj, int i, int j) const
{
    const SymScalar t = CentralTriangle(GetSymRadius(), count_);
    SymScalar a = SymSubtract(SymMultiply(count_, t), SymMultiply(Int(std::abs(j - i)), t));
    // If j is greater than i, the way through the closing side runs against the vertex order: from
    // 1 to 3 with n = 6 it visits 1, 0, 5, 4, 3. Its four triangles therefore count negatively.
    if (j - i > 0)
        a = SymNegate(a);
    const SymPoint z = SymPointOf(centre.Get());
    return SymAdd(SymAdd(a, StraightAreaTerm(pi, z)), StraightAreaTerm(z, pj));
}

// ---- index range and vertex points ------------------------------------------------

int SymGNgon::GetIndexRange(int& first, int& last) const
{
    first = first_;
    last = last_;
    return last_;
}

// Succeeds only while the count is symbolic. For a plain count it returns false and leaves first
// and last untouched.
bool SymGNgon::GetOpenIndexRange(int& first, int& last) const
{
    if (HasPlainCount())
        return false;
    GetIndexRange(first, last);
    return true;
}

// With an open count the first and the last existing vertex are only the ends of a chain, not
// neighbours. The pair is recognised in either order.
bool SymGNgon::IsOpenEndPair(int a, int b) const
{
    int first = 0, last = 0;
    return GetOpenIndexRange(first, last) && ((a == first && b == last) || (a == last && b == first));
}

std::vector<gobject*> SymGNgon::CollectVertexPoints() const
{
    // The slots reach to highestCreated_ and not to last_, so points hidden by a smaller count are
    // included. The test for a negative value keeps the size from wrapping round.
    std::vector<gobject*> slots(static_cast<std::size_t>(highestCreated_ < 0 ? 0 : highestCreated_ + 1), nullptr);
    if (const auto* list = IncidentEdges())
        for (const SCGObject& e : *list) {
            // Only active corner edges count, and each places its point by its own index; an index
            // without such an edge stays null, which the users of the list must allow for.
            if (!e->IsActive() || e->GetTypeId() != GTypeNgon::Corner)
                continue;
            const int index = static_cast<const gngon_point*>(e.Get())->index;
            if (index >= 0 && static_cast<std::size_t>(index) < slots.size())
                slots[static_cast<std::size_t>(index)] = AsEdge(e.Get())->end1;
        }
    return slots;
}

void SymGNgon::RecordSideLengths() const
{
    FigureVariableManager* manager = ManagerOf(context_);
    const std::vector<gobject*> slots = CollectVertexPoints();
    if (manager == nullptr || last_ - first_ < 0)
        return;
    const auto at = [&slots](int k) {
        return k >= 0 && static_cast<std::size_t>(k) < slots.size() ? slots[static_cast<std::size_t>(k)] : nullptr;
    };
    SymScalar s = SymMultiply(SymMultiply(GetSymRadius(), Int(2)), SymSin(SymDivide(SymPi(), count_), false));
    // A side whose length is known already (one the user fixed) gives it to all.
    std::vector<bool> known(static_cast<std::size_t>(last_) + 1, false);
    // The loop looks for sides with a known length before anything is recorded. If several are
    // known, the last one found supplies s; if none is, s stays 2 r sin(pi / n).
    for (int k = first_; k < last_; ++k) {
        SymScalar d;
        if (at(k) != nullptr && at(k + 1) != nullptr && manager->GetKnownDistance(at(k), at(k + 1), d)) {
            s = d;
            known[static_cast<std::size_t>(k)] = true;
        }
    }
    // Sides already known are skipped, so only the missing lengths are added as pending distances.
    for (int k = first_; k < last_; ++k)
        if (at(k) != nullptr && at(k + 1) != nullptr && !known[static_cast<std::size_t>(k)])
            manager->AddPendingDistance(at(k), at(k + 1), s);
    // Vertices 0 and n - 1 are neighbours only in a closed n-gon. With a symbolic count the last
    // point need not be the last vertex, so no length may be recorded for that pair.
    if (HasPlainCount() && at(0) != nullptr && at(n - 1) != nullptr)
        manager->AddPendingDistance(at(0), at(n - 1), s);
}

void SymGNgon::VisitDependentGeometry(const std::function<void(gobject*)>& visit) const
{
    VisitChainGeometry(CollectVertexPoints(), visit);
}

// Judges the outermost node alone: the number 6 is plain, while a variable whose value is 6 is
// not. A plain count closes the n-gon, any other leaves it open.
bool IsPlainCount(const SymScalar& x)
{
    const int t = x.GetTypeId();
    return t == NodeType::Integer || t == NodeType::Rational || t == NodeType::Real;
}

// Visits the points first and then the segments found between neighbouring slots. A null slot
// breaks the chain there, and pairs without a segment are passed over.
void VisitChainGeometry(const std::vector<gobject*>& slots, const std::function<void(gobject*)>& visit)
{
    for (gobject* p : slots)
        if (p != nullptr)
            visit(p);
    const auto side = [&visit](const gobject* a, const gobject* b) {
        if (a != nullptr && b != nullptr)
            if (gobject* s = FindSegmentJoining(a, b))
                visit(s);
    };
    for (std::size_t i = 1; i < slots.size(); ++i)
        side(slots[i - 1], slots[i]);
    // With only two slots the first and last are the pair the loop has already handled, and its
    // segment would be visited twice.
    if (slots.size() > 2)
        side(slots.front(), slots.back());
}

// ---- the count and its upkeep -----------------------------------------------------

bool SymGNgon::SetNumericSideCount(SCReal value)
{
    const int count = UsableCount(value);
    // An unusable value is refused before anything changes, so the n-gon keeps its previous count.
    if (count == 0)
        return false;
    // The expression stays and only its cached number changes, to the rounded count: 5.9 is stored
    // as 5, in step with the sides set next.
    count_.SetCachedValue(SCReal(static_cast<double>(count)));
    SetSides(count);
    return true;
}

// Replaces the expression itself, after checking its value. As with SetNumericSideCount, the
// vertex points do not follow by themselves; UpdateVertexPoints has to be called afterwards.
bool SymGNgon::SetSideCountExpression(const SymScalar& count)
{
    const int c = UsableCount(count.GetValue());
    if (c == 0)
        return false;
    count_ = count;
    SetSides(c);
    return true;
}

void SymGNgon::SetCreatedRange(int last, int highestCreated)
{
    last_ = last;
    highestCreated_ = highestCreated;
}

// Brings points and sides into line with a count that has already been set: n is the new number,
// while last_ and highestCreated_ still describe the old points.
void SymGNgon::UpdateVertexPoints(FigureObjectMaker& maker)
{
    const int used = last_ - first_ + 1;
    const bool plain = HasPlainCount();
    // The closing side joins the old last point to vertex 0: it goes before
    // the range changes, unless the n-gon stays closed over the same points.
    if (closingSide_ && !(plain && n == used)) {
        RemoveClosingSide(maker);
        closingSide_ = false;
    }
    // Shrinking only moves the end of the range. Going from 8 sides to 5 sets last_ to 4 while
    // highestCreated_ stays 7, so an open n-gon keeps the points 5 to 7 for later.
    if (n < used) {
        last_ = n - 1;
    } else if (n > used) {
        // Growing uses points kept earlier before it makes new ones: with points up to 7, going
        // from 5 sides to 7 just sets last_ to 6.
        if (highestCreated_ < n - 1)
            AddVertexPoints(maker, n - 1);
        else
            last_ = n - 1;
    }
    if (!plain)
        return;
    // A closed n-gon keeps no hidden points: those beyond the count go,
    // also when an open count had hidden them before.
    if (highestCreated_ > last_)
        RemoveSurplusVertexPoints(maker);
    // This comes after the range has settled and the surplus is gone, so that the side joins
    // vertex 0 to the final last vertex.
    if (!closingSide_)
        AddClosingSide(maker);
}

// Starts after the highest point ever made and not after last_, so kept points are taken back into
// the range and not made twice.
void SymGNgon::AddVertexPoints(FigureObjectMaker& maker, int k) { AddNgonVertexPoints(maker, *this, highestCreated_ + 1, k); }

void SymGNgon::AddClosingSide(FigureObjectMaker& maker)
{
    AddNgonClosingSide(maker, *this);
    closingSide_ = true;
}

// The side is found through the points at first_ and last_, so this must run while last_ still
// names the old end. If a point or the segment is missing, nothing is removed.
void SymGNgon::RemoveClosingSide(FigureObjectMaker& maker)
{
    gobject* a = FindVertexPointEdge(first_);
    gobject* b = FindVertexPointEdge(last_);
    gobject* side = a != nullptr && b != nullptr ? FindSegmentJoining(b, a) : nullptr;
    if (side != nullptr)
        maker.RemoveObject(side);
}

void SymGNgon::RemoveSurplusVertexPoints(FigureObjectMaker& maker)
{
    // Without a creation handler the points stay, and so does highestCreated_, which must go on
    // covering them.
    if (!maker.HasCreationHandler())
        return;
    // The points are collected before the first removal, so the loop does not walk the n-gon's
    // edge list while objects are being removed.
    const std::vector<gobject*> slots = CollectVertexPoints();
    for (std::size_t k = static_cast<std::size_t>(last_ + 1); k < slots.size(); ++k)
        if (slots[k] != nullptr)
            maker.RemoveObject(slots[k]);
    highestCreated_ = last_;
}

// ---- the facade's makers ----------------------------------------------------------

void AddNgonVertexPoints(FigureObjectMaker& maker, SymGNgon& ngon, int first, int last)
{
    // The chain continues from the vertex before the first new one; without that point nothing is
    // made.
    auto* previous = dynamic_cast<SymGPoint*>(ngon.FindVertexPointEdge(first - 1));
    if (previous == nullptr)
        return;
    int made = first - 1;
    for (int k = first; k <= last; ++k) {
        SymGPoint* point = maker.AddPointAt(ngon.GetVertexPoint(Int(k)));
        if (point == nullptr)
            break;
        maker.ObjectCreated(point, &ngon);
        // A point that cannot be tied to the n-gon ends the loop before made advances, so the
        // range never counts it. A side that cannot be made does not stop the loop.
        if (!maker.AddEdge(new gngon_point(point, &ngon, k)))
            break;
        if (SymGSegment* side = maker.AddSegment(previous, point))
            maker.ObjectCreated(side, &ngon);
        previous = point;
        made = k;
    }
    // The range ends at the last point tied to the n-gon.
    if (made >= first)
        ngon.SetCreatedRange(made, made);
}

void AddNgonClosingSide(FigureObjectMaker& maker, SymGNgon& ngon)
{
    int first = 0, last = 0;
    ngon.GetIndexRange(first, last);
    auto* a = dynamic_cast<SymGPoint*>(ngon.FindVertexPointEdge(last));
    auto* b = dynamic_cast<SymGPoint*>(ngon.FindVertexPointEdge(first));
    // When the range holds a single vertex, both lookups give the same point and there is no side
    // to draw.
    if (a == nullptr || b == nullptr || a == b)
        return;
    if (SymGSegment* side = maker.AddSegment(a, b))
        maker.ObjectCreated(side, &ngon);
}

bool NgonCountChanged(const SymGNgon& ngon, const SymScalar& edgeCount)
{
    const int wanted = SymGNgon::UsableCount(edgeCount.GetValue());
    if (wanted == 0)
        return false;
    int first = 0, last = 0;
    ngon.GetIndexRange(first, last);
    // Three changes count: another expression, a switch between plain and symbolic, or a number
    // that no longer fits the points in use. A variable count dragged from 6 to 7 keeps its
    // expression but is caught by the last test.
    return !edgeCount.Equals(ngon.GetSideCount()) || IsPlainCount(edgeCount) != ngon.HasPlainCount() ||
           wanted != last - first + 1;
}

bool UpdateCountedNgon(FigureObjectMaker& maker, SymGNgon& ngon, const SymScalar& edgeCount)
{
    if (!NgonCountChanged(ngon, edgeCount))
        return false;
    // If the expression is the same, only its number is renewed; a different expression replaces
    // the old one.
    const bool taken = edgeCount.Equals(ngon.GetSideCount()) ? ngon.SetNumericSideCount(edgeCount.GetValue())
                                                             : ngon.SetSideCountExpression(edgeCount);
    if (!taken)
        return false;
    // The setters change only the count. This call must follow them, because it compares the new n
    // with the range of points still in place.
    ngon.UpdateVertexPoints(maker);
    return true;
}

// The symbolic curve approximation: exact points, lengths and areas, the
// choice of its placing step, what goes with it, and the upkeep of its
// points when the count changes.
#include "engine/symobjects/SymGCurveApproximation.h"

#include <algorithm>
#include <cmath>

#include "engine/graph/CurvilinearPolygon.h"
#include "engine/graph/Edges.h"
#include "engine/graph/StepChoice.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symconstruct/SymStepFrame.h"
#include "engine/symconstruct/SymbolicContext.h"
#include "engine/symobjects/FigureObjectMaker.h"
#include "engine/symobjects/SymGCurve.h"
#include "engine/symobjects/SymGCurvilinearPolygon.h"
#include "engine/symobjects/SymGNgon.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "symbolic/nodes/IntegralRValue.h"
#include "symbolic/nodes/UnevaluatedSumRValue.h"

namespace {

using step_choice::G;
using step_choice::Make;

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

FigureVariableManager* ManagerOf(SolvingContext* context)
{
    auto* symbolic = dynamic_cast<SymbolicContext*>(context);
    return symbolic != nullptr ? symbolic->GetManager() : nullptr;
}

int IndexOf(const gobject* e) { return static_cast<const gcurve_approximation_point*>(e)->index; }

bool GiveMark(gobject* o, std::uint16_t mark)
{
    if (o == nullptr || o->Has(mark))
        return false;
    o->SetFlag(mark, true);
    return true;
}

// A fresh variable to sum or integrate over: the manager's, or a plain one
// when the approximation has no manager (it is then never evaluated by it).
SymScalar FreshVariable(SolvingContext* context, const char16_t* name)
{
    if (FigureVariableManager* manager = ManagerOf(context))
        return manager->NewCurveParameter(SCReal(0.0));
    return SymScalar::ConstructVariableText(name, SCReal(0.0));
}

SymScalar Sum(const SymScalar& summand, const SymScalar& k, const SymScalar& lower, const SymScalar& upper)
{
    return SymScalar(new UnevaluatedSumRValue(summand, k, lower, upper));
}

SymScalar StraightArea(const SymVector& p, const SymVector& q)
{
    return SegmentAreaContribution().Contribution(SymPoint(p.GetX(), p.GetY()), SymPoint(q.GetX(), q.GetY()));
}

}  // namespace

SymGCurveApproximation::SymGCurveApproximation(SolvingContext* context, gobject* curve, const SymScalar& count,
                                               bool closed, bool exactPortion)
    : gcurve_approximation(curve, std::max(UsableCount(count.GetValue()), gcount::MinimumCount), closed,
                           exactPortion),
      context_(context), count_(count), start_(Int(0)), step_(Int(0)), end_(Int(0))
{
}

SymGCurveApproximation::SymGCurveApproximation(SolvingContext* context, gobject* curve, const SymScalar& count,
                                               bool closed, bool exactPortion, int highestCreated, int last,
                                               bool closingRemoved)
    : SymGCurveApproximation(context, curve, count, closed, exactPortion)
{
    highestCreated_ = highestCreated;
    last_ = last;
    closingRemoved_ = closingRemoved;
}

int SymGCurveApproximation::UsableCount(SCReal value)
{
    if (!IsUsableConstraintValue(value) || !value.IsBoundedFinite())
        return 0;
    const double f = std::floor(value.value);
    if (f > static_cast<double>(MaxPointCount))
        return 0;
    return std::max(static_cast<int>(f), gcount::MinimumCount);
}

// ---- the planner's operations ------------------------------------------------------

bool SymGCurveApproximation::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    // Chosen by the kinds of the known edges: the dependency on the curve
    // first, then up to two point edges; a count edge fixes the count, not
    // the placement, and is passed over where it stands. The point edges
    // weigh two equations in the graph, so their number, not the sum of
    // the equations, tells the step.
    const gobject* e[4] = {nullptr, nullptr, nullptr, nullptr};
    const int n = OpenEdges(e, 4);
    if (n > 4)
        return false;
    const gobject* kept[3] = {nullptr, nullptr, nullptr};
    int code[3] = {-1, -1, -1};
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const int c = e[i]->GetConstructionKindCode();
        if (c == GKind::Count)
            continue;
        if (m == 3)
            return false;
        kept[m] = e[i];
        code[m] = c;
        ++m;
    }
    gobject* self = G(this);
    SolvingContext* k = context_;
    if (m == 0 || code[0] != GKind::Dependency)
        return false;
    if (m == 1)
        return Make<SymConstructCurveApproximation>(out, make, k, self);
    if (code[1] != GKind::CurveApproximationPoint)
        return false;
    if (m == 2)
        return Make<SymConstructCurveApproximationP>(out, make, k, self, G(kept[1]));
    return code[2] == GKind::CurveApproximationPoint && !closed &&
           Make<SymConstructCurveApproximationPP>(out, make, k, self, G(kept[1]), G(kept[2]));
}

bool SymGCurveApproximation::PropagateRemovalMark()
{
    if (Has(PlanFlag::removal_mark))
        return false;
    bool hit = source && source->Has(PlanFlag::removal_mark);
    if (const auto* list = IncidentEdges())
        for (const SCGObject& e : *list)
            if (e->GetTypeId() == GTypeApprox::SamplePoint && IsIndexValid(IndexOf(e.Get())) &&
                AsEdge(e.Get())->end1->Has(PlanFlag::removal_mark))
                hit = true;
    if (hit)
        SetFlag(PlanFlag::removal_mark, true);
    return hit;
}

bool SymGCurveApproximation::PropagateOrphanMark()
{
    if (!Has(PlanFlag::removal_mark))
        return false;
    bool changed = false;
    VisitDependentGeometry([&changed](gobject* o) { changed = GiveMark(o, PlanFlag::removal_mark) || changed; });
    return changed;
}

void SymGCurveApproximation::KeepEnds()
{
    gcurve_approximation::KeepEnds();
    if (Has(PlanFlag::removal_mark))
        return;
    VisitDependentGeometry([](gobject* o) { o->SetFlag(PlanFlag::orphan_mark, false); });
}

// ---- exact parameters, indices and points -------------------------------------------

void SymGCurveApproximation::SetStartAndStep(const SymScalar& start, const SymScalar& step)
{
    start_ = start;
    step_ = step;
    endDefined_ = false;
}

void SymGCurveApproximation::SetEnd(const SymScalar& end)
{
    end_ = end;
    endDefined_ = true;
    step_ = SymSubtract(end, start_);
}

bool SymGCurveApproximation::HasPlainCount() const { return IsPlainCount(count_); }

SymScalar SymGCurveApproximation::WrapIndex(int i) const
{
    if (i >= 0)
        return Int(i);
    return closed ? SymAdd(count_, Int(i)) : SymAdd(SymAdd(count_, Int(i)), Int(1));
}

bool SymGCurveApproximation::IsIndexValid(int i) const { return i <= last_ && i >= (closed ? 0 : -1); }

bool SymGCurveApproximation::IsClosingPair(int a, int b) const
{
    if (HasPlainCount())
        return false;
    const int e = closed ? 0 : -1;
    return (a == last_ && b == e) || (a == e && b == last_);
}

SymPoint SymGCurveApproximation::SymCurvePointAt(const SymScalar& k) const
{
    const SymScalar t = boundary_piece ? k : SymAdd(start_, SymMultiply(k, step_));
    const gobject* curve = source.Get();
    if (curve != nullptr && curve->GetTypeId() != GType::Circle)
        if (const SymGCurve* part = AsSymGCurve(curve)) {
            const SymVector p = part->PointAt(t);
            return SymPoint(p.GetX(), p.GetY());
        }
    const SymBasicGeomObj* part = ::AsSymBasicGeomObj(curve);
    return part != nullptr ? part->SymPointAt(t) : SymPoint();
}

// ---- lengths and areas -----------------------------------------------------------

namespace {

// The portion's end parameter, raised by a turn on a circle when it lies
// before the start.
SymScalar PortionEnd(const SymGCurveApproximation& a, bool circle)
{
    SymScalar e = a.IsEndDefined() ? a.GetEnd() : SymAdd(a.GetStart(), a.GetStep());
    if (circle && SCRealLess(e.GetValue(), a.GetStart().GetValue()))
        e = SymAdd(e, SymMultiply(Int(2), SymPi()));
    return e;
}

}  // namespace

SymScalar SymGCurveApproximation::GetSymLengthBetween(int i, int j) const
{
    if (!boundary_piece)
        return ChordSum(SegmentPerimeterContribution(), i, j);
    const bool circle = source && source->GetTypeId() == GType::Circle;
    const SymScalar s = start_, e = PortionEnd(*this, circle);
    if (circle) {
        // The radius may be signed (the turn of the points a circle is
        // drawn through); a length is not.
        const SymBasicGeomObj* c = ::AsSymBasicGeomObj(source.Get());
        return SymMultiply(SymSubtract(e, s), c != nullptr ? SymAbs(c->GetSymRadius()) : Int(0));
    }
    const SymScalar t = FreshVariable(context_, u"t");
    const SymPoint p = SymCurvePointAt(t);
    const SymScalar dx = p.GetX().Derivative(t), dy = p.GetY().Derivative(t);
    const SymScalar speed = SymSqrt(SymAdd(SymMultiply(dx, dx), SymMultiply(dy, dy)));
    // An arc given against its curve's parameter runs from its end to its
    // start: the speed's integral the other way round would be negative.
    if (e.GetValue().value < s.GetValue().value)
        return SymScalar(new IntegralRValue(speed, t, e, s));
    return SymScalar(new IntegralRValue(speed, t, s, e));
}

SymScalar SymGCurveApproximation::GetSymAreaBetween(const SymVector& pi, const SymVector& pj, int i, int j) const
{
    if (!boundary_piece)
        return ChordSum(SegmentAreaContribution(), i, j);
    if (j < i)
        return SymNegate(GetSymAreaBetween(pj, pi, j, i));
    const bool circle = source && source->GetTypeId() == GType::Circle;
    const SymScalar s = start_, e = PortionEnd(*this, circle);
    if (circle) {
        const SymBasicGeomObj* c = ::AsSymBasicGeomObj(source.Get());
        if (c == nullptr)
            return Int(0);
        const SymScalar r = c->GetSymRadius();
        const SymPoint centre = c->GetSymPoint();
        const SymScalar sector = SymDivide(SymMultiply(SymMultiply(SymSubtract(s, e), r), r), Int(2));
        return SymAdd(SymAdd(sector, StraightArea(pi, centre)), StraightArea(centre, pj));
    }
    // The trapezoid rule along the curve: the integral of y x'.
    const SymScalar t = FreshVariable(context_, u"t");
    const SymPoint p = SymCurvePointAt(t);
    return SymScalar(new IntegralRValue(SymMultiply(p.GetY(), p.GetX().Derivative(t)), t, s, e));
}

SymScalar SymGCurveApproximation::ChordSum(const SegmentFunction& f, int a, int b) const
{
    if (a == b)
        return Int(0);
    const auto directed = [&f](const SymScalar& s) { return f.IsSigned() ? SymNegate(s) : s; };
    // The closing pair of a closed approximation joins the last point shown
    // to point 0 through the points not shown: chords last .. n - 2, then
    // the chord from point n - 1 back to point 0.
    if (closed && IsClosingPair(a, b)) {
        const SymScalar k = FreshVariable(context_, u"k");
        const SymScalar term = f.Contribution(SymCurvePointAt(k), SymCurvePointAt(SymAdd(k, Int(1))));
        const SymScalar lastPoint = WrapIndex(-1);
        const SymScalar s = SymAdd(Sum(term, k, Int(last_), SymSubtract(lastPoint, Int(1))),
                                   f.Contribution(SymCurvePointAt(lastPoint), SymCurvePointAt(Int(0))));
        return a == last_ ? s : directed(s);
    }
    if (b < a)
        return directed(ChordSum(f, b, a));
    const SymScalar k = FreshVariable(context_, u"k");
    const SymScalar term = f.Contribution(SymCurvePointAt(k), SymCurvePointAt(SymAdd(k, Int(1))));
    const SymScalar A = WrapIndex(a), B = WrapIndex(b);
    // The chords from point A to point B are chords A .. B - 1.
    if (a >= 0 || b < 0)
        return Sum(term, k, A, SymSubtract(B, Int(1)));
    // a < 0 <= b: from the end back to point b, the whole chain less the
    // chords before b and those past a.
    const SymScalar whole = closed ? count_ : WrapIndex(-1);
    SymScalar s = Sum(term, k, Int(0), SymSubtract(whole, Int(1)));
    if (b >= 1)
        s = SymSubtract(s, Sum(term, k, Int(0), SymSubtract(B, Int(1))));
    if (a < -1)
        s = SymSubtract(s, Sum(term, k, A, SymSubtract(whole, Int(1))));
    return directed(s);
}

SCReal SymGCurveApproximation::GetNumericLength() const { return GetSymLengthBetween(0, 1).GetValue(); }

// ---- index range and points -----------------------------------------------------

gobject* SymGCurveApproximation::FindPoint(int index) const
{
    if (const auto* list = IncidentEdges())
        for (const SCGObject& e : *list)
            if (e->IsActive() && e->GetTypeId() == GTypeApprox::SamplePoint && IndexOf(e.Get()) == index)
                return AsEdge(e.Get())->end1;
    return nullptr;
}

bool SymGCurveApproximation::GetEndRange(gobject** lowest, gobject** highest) const
{
    if (HasPlainCount())
        return false;
    int low = 0, high = 0;
    return GetEndSamplePoints(lowest, highest, &low, &high) && low * high < 0;
}

std::vector<gobject*> SymGCurveApproximation::CollectPoints() const
{
    const std::size_t created = static_cast<std::size_t>(highestCreated_ < 0 ? 0 : highestCreated_ + 1);
    std::vector<gobject*> slots(created + (closed ? 0 : 1), nullptr);
    if (const auto* list = IncidentEdges())
        for (const SCGObject& e : *list) {
            if (!e->IsActive() || e->GetTypeId() != GTypeApprox::SamplePoint)
                continue;
            const int index = IndexOf(e.Get());
            if (index >= 0 && static_cast<std::size_t>(index) < created)
                slots[static_cast<std::size_t>(index)] = AsEdge(e.Get())->end1;
            else if (index == -1 && !closed)
                slots.back() = AsEdge(e.Get())->end1;
        }
    return slots;
}

void SymGCurveApproximation::VisitDependentGeometry(const std::function<void(gobject*)>& visit) const
{
    VisitChainGeometry(CollectPoints(), visit);
}

// ---- the count and its upkeep ---------------------------------------------------

bool SymGCurveApproximation::SetNumericCount(SCReal value)
{
    const int c = UsableCount(value);
    if (c == 0)
        return false;
    count_.SetCachedValue(SCReal(static_cast<double>(c)));
    SetCount(c);
    return true;
}

bool SymGCurveApproximation::SetPointCount(const SymScalar& count)
{
    const int c = UsableCount(count.GetValue());
    if (c == 0)
        return false;
    count_ = count;
    SetCount(c);
    return true;
}

void SymGCurveApproximation::SetCreatedRange(int last, int highestCreated)
{
    last_ = last;
    highestCreated_ = highestCreated;
}

void SymGCurveApproximation::UpdatePoints(FigureObjectMaker& maker)
{
    const int n = count;
    const bool plain = HasPlainCount();
    if (n == last_ + 1) {
        if (plain && closingRemoved_) {
            AddClosingSegment(maker);
            closingRemoved_ = false;
        } else if (!plain && !closingRemoved_) {
            RemoveClosingSegment(maker);
            closingRemoved_ = true;
        }
        return;
    }
    // The closing segment joins the old last point: it goes before the
    // range changes.
    if (!closingRemoved_) {
        RemoveClosingSegment(maker);
        closingRemoved_ = true;
    }
    if (n < last_ + 1) {
        last_ = n - 1;
    } else if (highestCreated_ < n - 1) {
        AddPoints(maker, n - 1);
    } else {
        last_ = n - 1;
    }
    if (!plain)
        return;
    // A plain count keeps no hidden points.
    if (highestCreated_ > last_)
        RemoveSurplusPoints(maker);
    AddClosingSegment(maker);
    closingRemoved_ = false;
}

void SymGCurveApproximation::AddPoints(FigureObjectMaker& maker, int k)
{
    auto* previous = dynamic_cast<SymGPoint*>(FindPoint(highestCreated_));
    if (previous == nullptr)
        return;
    int made = highestCreated_;
    for (int i = highestCreated_ + 1; i <= k; ++i) {
        SymGPoint* point = maker.AddPointAt(SymCurvePointAt(Int(i)));
        if (point == nullptr)
            break;
        maker.ObjectCreated(point, this);
        if (!maker.AddEdge(new gcurve_approximation_point(point, this, i)))
            break;
        if (SymGSegment* chord = maker.AddSegment(previous, point))
            maker.ObjectCreated(chord, this);
        previous = point;
        made = i;
    }
    if (made > highestCreated_)
        SetCreatedRange(made, made);
}

void SymGCurveApproximation::AddClosingSegment(FigureObjectMaker& maker)
{
    auto* a = dynamic_cast<SymGPoint*>(FindPoint(last_));
    auto* b = dynamic_cast<SymGPoint*>(FindPoint(closed ? 0 : -1));
    if (a == nullptr || b == nullptr || a == b)
        return;
    if (SymGSegment* chord = maker.AddSegment(a, b))
        maker.ObjectCreated(chord, this);
}

void SymGCurveApproximation::RemoveClosingSegment(FigureObjectMaker& maker)
{
    if (!maker.HasCreationHandler())
        return;
    gobject* a = FindPoint(last_);
    gobject* b = FindPoint(closed ? 0 : -1);
    gobject* chord = a != nullptr && b != nullptr ? FindSegmentJoining(a, b) : nullptr;
    if (chord != nullptr)
        maker.RemoveObject(chord);
}

void SymGCurveApproximation::RemoveSurplusPoints(FigureObjectMaker& maker)
{
    if (!maker.HasCreationHandler())
        return;
    // Removed one by one, directly: the user's selection is not the tool.
    const std::vector<gobject*> slots = CollectPoints();
    for (int k = last_ + 1; k <= highestCreated_ && static_cast<std::size_t>(k) < slots.size(); ++k)
        if (slots[static_cast<std::size_t>(k)] != nullptr)
            maker.RemoveObject(slots[static_cast<std::size_t>(k)]);
    highestCreated_ = last_;
}

// ---- count upkeep for the facade --------------------------------------------------

bool ApproximationCountChanged(const SymGCurveApproximation& a, const SymScalar& edgeCount)
{
    const int wanted = SymGCurveApproximation::UsableCount(edgeCount.GetValue());
    if (wanted == 0)
        return false;
    return !edgeCount.Equals(a.GetCount()) || IsPlainCount(edgeCount) != a.HasPlainCount() ||
           wanted != a.GetLastIndex() + 1;
}

bool UpdateCountedApproximation(FigureObjectMaker& maker, SymGCurveApproximation& a, const SymScalar& edgeCount)
{
    if (!ApproximationCountChanged(a, edgeCount))
        return false;
    const bool taken = edgeCount.Equals(a.GetCount()) ? a.SetNumericCount(edgeCount.GetValue())
                                                      : a.SetPointCount(edgeCount);
    if (!taken)
        return false;
    a.UpdatePoints(maker);
    return true;
}

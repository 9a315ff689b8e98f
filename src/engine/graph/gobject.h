#pragma once
// Graph objects of the constraint graph: the common base of every figure
// object (vertex) and constraint (edge), its flag words, the numeric shape a
// vertex carries, and the lists that hold graph objects.
//
// Ownership: lists and incident-edge lists hold counted handles; an edge
// refers to its ends without counting them (the engine's object list keeps
// them alive). Everything runs on the document's thread; nothing is locked.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "numeric/SCReal.h"
#include "numeric/s_circle.h"
#include "numeric/s_line.h"
#include "numeric/s_vector.h"
#include "numeric/transform.h"
#include "symbolic/core/RefCountObject.h"
#include "symbolic/core/SCName.h"

class constraint_engine;
class construction;
class gobject;
class gobjectVisitor;
class gtransform;
class TransformedObjectCreationHandler;
class VariableEngine;
class SymScalar;
class SymScalarFunctional;
class SymBasicGeomObj;
class ValueExpressionCollector;
struct s_region;
class gob_list;
class sorted_by_ce_type_gob_list;

using SCGObject = RefHandle<gobject>;

// Type ids shared with the document and the GUI (answers of GetTypeId).
namespace GType {
constexpr int Base = 0, Ellipse = 2, BasicCircle = 4, Circle = 5, Point = 6, Line = 7, CurvilinearPolygon = 9,
              Segment = 11, Vector = 14, CentralConic = 27, Transformation = 29,
              Translation = 30, Reflection = 31, Rotation = 32, Dilation = 33, Incidence = 39, Tangency = 40,
              Distance = 41, Congruence3 = 43, Congruence4 = 44, Angle = 50, Direction = 51, Radius = 53,
              Concentric = 54, ConicFocus = 59, Image = 60, PerpendicularBisector = 62, Intersection = 63,
              AngleBisector = 64, Midpoint = 65, Dependency = 67, Count = 74, Coordinates = 81,
              LineEquation = 82, CircleEquation = 83, ProportionalPoint = 88;
}

// Kind codes (answers of GetKindCode): the key of incident-edge lists and of
// edge searches.
namespace GKind {
constexpr int Relation = 0, Congruence = 3, LineLike = 11, CircleLike = 12, Conic = 13, PointKind = 14,
              Intersection = 18, Concentric = 21, DistanceFamily = 25, Angle = 26, Direction = 27,
              Dependency = 28, Image = 29, TransformDefinition = 30, Radius = 31, VectorDifference = 33,
              OnCurve = 34, Animation = 35, NgonCentre = 37, NgonPoint = 38, ConicFocus = 40,
              Coordinates = 41, Equation = 42, CurveApproximationPoint = 45, Count = 46;
}

// plan_flags, bit 0 first; bits 2-5 hold the equation count.
namespace PlanFlag {
constexpr std::uint16_t known = 1u << 0, planned = 1u << 1, queued = 1u << 8, removal_mark = 1u << 10,
                        orphan_mark = 1u << 11, parameter_mark = 1u << 12, symbolic_done = 1u << 13,
                        soft = 1u << 14, dropped = 1u << 15;
constexpr int equations_shift = 2;
constexpr std::uint16_t equations_mask = 0xFu << equations_shift;
}

namespace ShapeFlag {
constexpr std::uint16_t line_like = 1u << 1, defined = 1u << 2, bit5 = 1u << 5, fixed_radius = 1u << 6,
                        selected = 1u << 10, selected_by_ends = 1u << 11, bit12 = 1u << 12, bit15 = 1u << 15;
// The display bits an image copies from its source.
constexpr std::uint16_t image_copied = (1u << 5) | (1u << 12) | (1u << 13) | (1u << 14) | (1u << 15);
}

namespace HoldFlag {
constexpr std::uint16_t fixed = 1u << 0, held = 1u << 1, holdable = 1u << 2;
}

// Lifecycle of an object in its engine. SwitchedOff is a state of its own
// (a constraint the user turned off): planning and active walks skip it, the
// removal purge keeps it, and switching it on again restores it unchanged.
enum class LifeState : std::uint16_t { Settled = 0, Removed = 1, Inserted = 2, SwitchedOff = 3 };

// The numeric value of a vertex: a kind and four reals.
struct NumericShape {
    enum Kind : std::int32_t { None = 0, CircleKind = 5, PointKind = 6, LineKind = 7, VectorKind = 14 };
    std::int32_t kind = None;
    SCReal v[4];

    void Set(const s_circle& c);
    void Set(const s_point& p);
    void Set(const s_line& l);
    void Set(const s_vector& v);
    // The first two values only; the kind stays.
    void SetPosition(const s_vector& p);
    // Kinds 5 and 7 compare three values, 6 and 14 two, each within 1e-8;
    // other kinds never compare equal.
    bool Equals(const NumericShape& other) const;
    void TransformBy(const transform& t);
};

class gobject : public RefCountObject {
public:
    gobject();
    ~gobject() override;
    gobject(const gobject&) = delete;
    gobject& operator=(const gobject&) = delete;

    // ---- flags ----
    bool Has(std::uint16_t planFlag) const { return (plan_flags & planFlag) != 0; }
    void SetFlag(std::uint16_t planFlag, bool on)
    {
        plan_flags = on ? (plan_flags | planFlag) : (plan_flags & ~planFlag);
    }
    int Equations() const { return (plan_flags & PlanFlag::equations_mask) >> PlanFlag::equations_shift; }
    void SetEquations(int n);
    bool HasShape(std::uint16_t f) const { return (shape_flags & f) != 0; }
    void SetShapeFlag(std::uint16_t f, bool on)
    {
        shape_flags = on ? (shape_flags | f) : (shape_flags & ~f);
    }
    bool IsHeld() const { return (hold_flags & HoldFlag::held) != 0; }
    bool IsFixedObject() const { return (hold_flags & HoldFlag::fixed) != 0; }
    bool IsHeldOrFixed() const { return (hold_flags & (HoldFlag::held | HoldFlag::fixed)) != 0; }
    void SetHold(std::uint16_t f, bool on) { hold_flags = on ? (hold_flags | f) : (hold_flags & ~f); }
    bool IsRemoved() const { return life_state == LifeState::Removed; }
    // Not removed and not switched off: seen by planning and active walks.
    bool IsActive() const { return life_state != LifeState::Removed && life_state != LifeState::SwitchedOff; }

    // ---- virtual operations ----
    virtual int GetShapeKind() const { return GetTypeId(); }
    virtual int GetTypeId() const { return GType::Base; }
    virtual bool IsDefined() const { return HasShape(ShapeFlag::defined); }
    virtual int FreedomHint() const { return open_equations < 5 ? 1 : -1; }
    virtual bool IsCompatible(const gobject& other) const { return other.GetTypeId() == GetTypeId(); }
    virtual void SetShape(const NumericShape&) {}
    // Numeric placement from one of the vertex's own incident edges; edges
    // it has no rule for leave it as it is.
    virtual void PlaceFromEdge(const gobject* /*edge*/) {}
    virtual bool MayBeAdded() const { return true; }
    virtual bool IsSelected() const { return HasShape(ShapeFlag::selected); }
    bool IsSelectedOrByEnds() const { return IsSelected() || HasShape(ShapeFlag::selected_by_ends); }
    virtual int GetKindCode() const { return 0; }
    virtual int GetConstructionKindCode() const { return GetKindCode(); }
    virtual bool IsQuantitative() const { return false; }
    virtual bool PropagateRemovalMark() { return false; }
    virtual void PropagateSelection() {}
    virtual bool PropagateOrphanMark() { return false; }
    virtual void KeepEnds() {}
    virtual void KeepPreviousShape() {}
    virtual void SetValue(SCReal) {}
    // Whether SetValue would take the value: one that refuses it keeps its
    // old value, and the figure would no longer be the one its values say.
    virtual bool TakesValue(SCReal) const { return true; }
    virtual void SwapShapes() {}
    virtual void Detach() {}
    virtual void MarkOrphan() {}
    virtual void Reinserted(constraint_engine&) {}
    virtual bool HasValue() const { return false; }
    virtual bool IsSatisfied(SCReal) const { return true; }
    virtual void AttachToEngine(constraint_engine&) {}
    // Whether the vertex can be constructed from its open edges; with make,
    // a new step is stored in out (the caller owns it).
    virtual bool GetConstruction(std::unique_ptr<construction>* out, bool make) const;
    virtual void EdgeResolved(gobject&, constraint_engine&, bool) {}
    virtual bool IsLineLike() const { return false; }
    virtual bool IsCurveLike() const { return false; }
    virtual void ResetPlanState();
    virtual int AfterPlanReset(constraint_engine&, bool) { return 0; }
    virtual SCReal GetRadius() const { return as_circle().radius; }
    virtual SCReal GetValue() const { return SCReal(0.0); }
    virtual s_vector as_vector() const { return s_vector(0.0, 1.0); }
    virtual s_point as_point() const { return s_point(0.0, 0.0); }
    // The default line is x = 0 (normal (1, 0)): the all-zero normal is no line.
    virtual s_line as_line() const { return s_line(); }
    virtual s_circle as_circle() const { return s_circle(); }
    virtual void TransformShape(const transform&) {}
    virtual void ApplyPlacementTransform(const transform& t) { TransformShape(t); }
    // A new, unnamed object of this kind for the image under the
    // transformation; null for kinds that build their images otherwise.
    virtual SCGObject NewImageObject(const gtransform&) const { return SCGObject(); }
    // Makes (or finds) the image under the transformation in the engine and
    // announces it; null for kinds without images.
    virtual gobject* MakeImageInEngine(constraint_engine&, gtransform&, TransformedObjectCreationHandler*)
    {
        return nullptr;
    }
    // The counterpart of this object in a copy of the graph, made on the
    // first request, appended to copy (which owns it) and remembered in
    // replica; null for kinds that are not copied.
    virtual gobject* ReplicateInto(gob_list&) { return nullptr; }
    // Whether the shape meets the axis-parallel region.
    virtual bool IntersectsRegion(const s_region&) const { return false; }
    // The box bounding the shape; false (region untouched) when there is none.
    virtual bool GetBoundingRegion(s_region&) const { return false; }
    virtual bool IsEdge() const { return false; }
    virtual std::u16string GetName() const { return name.GetText(); }
    virtual std::u16string GetDescription() const { return std::u16string(); }
    virtual void ClearReplica() { replica = nullptr; }
    // The notification a step gives a far end when it uses the edge to it.
    virtual void NoteEdgeUse(gobject&) {}
    // The exact point or line of a symbolic figure object; null for the
    // numeric kinds.
    virtual const SymBasicGeomObj* AsSymBasicGeomObj() const { return nullptr; }

    // ---- value expressions and the variable engine (symbolic edges) ----
    virtual void RegisterValueNode(VariableEngine&) {}
    virtual void BindValueVariables(VariableEngine&) {}
    virtual void UpdateFromVariables() {}
    virtual void PushMeasuredValue(VariableEngine&) {}
    virtual void ReplanBoundVariables(VariableEngine&) {}
    virtual bool IsBound() const { return false; }
    virtual void VisitValueExpressions(ValueExpressionCollector&) const {}
    virtual void ApplySymbolicValue() {}
    // The generic visit, or the visitor's operation for this object's kind.
    virtual void Accept(gobjectVisitor& visitor);
    // Runs the functional over every value expression the object keeps.
    virtual void ApplyFunctional(SymScalarFunctional&) {}
    // Re-reads the user functions the value expressions apply.
    virtual void RefreshFunctionUses(VariableEngine&) {}

    // ---- incident edges (vertices) ----
    void AddIncidentEdge(gobject* e);
    void RemoveIncidentEdge(gobject* e);
    // Active incident edges, and those of them not consumed, in list order.
    const std::vector<SCGObject>* IncidentEdges() const;
    // Up to max open edges into out; answers the total number of open edges.
    int OpenEdges(const gobject** out, int max) const;
    gobject* FindEdgeTo(const gobject* other) const;
    bool IsJoinedTo(const gobject* other) const;
    bool IsOpenlyJoinedTo(const gobject* other) const;
    gobject* FindEdgeOfType(const gobject* other, int type) const;
    gobject* FindNeighbourOfType(int type) const;
    bool IsIncidentTo(const gobject* other) const { return FindEdgeOfType(other, GType::Incidence) != nullptr; }
    bool IsTangentTo(const gobject* other) const { return FindEdgeOfType(other, GType::Tangency) != nullptr; }
    bool HasTwoLineRelations(const gobject* other) const;
    // open_equations := the equations of the active open incident edges,
    // plus 2 while held or fixed.
    void SumOpenEquations();

    std::int32_t open_equations = 0;
    std::unique_ptr<sorted_by_ce_type_gob_list> incident_edges;
    std::uint16_t plan_flags = 0;
    LifeState life_state = LifeState::Inserted;
    std::uint16_t shape_flags = 0;
    std::uint16_t hold_flags = 0;
    std::uint32_t saved_shape_flags = 0;
    SCName name;
    gobject* replica = nullptr;
    std::int32_t step_index = -1;
    gobject* partner = nullptr;
    std::uint8_t temporary = 0;

protected:
    // The last part of every ReplicateInto: the copy takes this object's
    // flag words and state, goes to the end of list and becomes the replica.
    gobject* AdoptReplica(const SCGObject& copy, gob_list& list);
    // The removal mark passes from any of the objects (nulls skipped) that
    // carries it; true only when this object takes it now.
    bool TakeRemovalMarkFrom(std::initializer_list<const gobject*> objects);
};

// An edge: one or two ends, held without counting.
class edge : public gobject {
public:
    edge(gobject* a, gobject* b);
    gobject* end1 = nullptr;
    gobject* end2 = nullptr;
    std::int32_t hardness = 0;

    gobject* GetOtherEnd(const gobject* v) const { return v == end1 ? end2 : end1; }
    bool IsEdge() const override { return true; }
    bool IsDefined() const override;
    bool PropagateRemovalMark() override;
    void PropagateSelection() override;
    void KeepEnds() override;
    void Detach() override;
    void MarkOrphan() override { SetFlag(PlanFlag::orphan_mark, true); }
    void AttachToEngine(constraint_engine&) override { AttachToEnds(); }
    void AttachToEnds();
    void ResetPlanState() override;
    virtual bool IsDistanceEdge() const { return false; }
    virtual SCReal GetConstraintValue() const { return SCReal(0.0); }
    // Copies the ends, then this edge between the copies, once.
    gobject* ReplicateInto(gob_list& copy) override;
    // A new edge of this kind between a and b with a copy of this edge's
    // value; null for kinds that are not copied.
    virtual SCGObject NewLike(gobject*, gobject*) const { return SCGObject(); }
};

inline edge* AsEdge(gobject* g) { return g && g->IsEdge() ? static_cast<edge*>(g) : nullptr; }
inline const edge* AsEdge(const gobject* g) { return g && g->IsEdge() ? static_cast<const edge*>(g) : nullptr; }

// A list of counted graph objects in order. Walks use indices (external
// iterators), so a nested walk never disturbs another.
class gob_list {
public:
    void Append(gobject* obj);
    void Prepend(gobject* obj);
    bool Remove(const gobject* obj);
    bool PopFront(SCGObject* out);
    void CopyTo(gob_list& other) const;
    int IndexOfActive(const gobject* obj) const;
    // The cell holding old gets a handle to new instead; the handle to old
    // is answered (empty when old is not in the list, which is then unchanged).
    SCGObject ReplaceElement(const gobject* old, gobject* replacement);
    void ReleaseAll() { items_.clear(); }
    // For each edge of the list: planned := on, v's open_equations changes
    // by the edge's equations (down when on, up when off).
    void SetConsumed(gobject& v, bool on);
    std::size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    gobject* At(std::size_t i) const { return items_[i].Get(); }
    const std::vector<SCGObject>& Items() const { return items_; }
    std::vector<SCGObject>& Items() { return items_; }

protected:
    std::vector<SCGObject> items_;
};

// Kept in ascending kind code; a new element goes before the first whose
// code is greater or equal, so among equal codes the newest comes first.
class sorted_by_ce_type_gob_list : public gob_list {
public:
    void Insert(gobject* obj);
};

// The planner's queue, in the order of a sorted_by_ce_type_gob_list (ascending
// kind code, the newest first among equal codes; Prepend goes before all),
// held back to front: taking the front and inserting among the newest of a
// code cost no shift, so that queueing a whole figure's worth of lines is
// linear.
class plan_queue {
public:
    void Prepend(gobject* obj);
    void Insert(gobject* obj);
    bool PopFront(SCGObject* out);
    bool Empty() const { return back_to_front_.empty(); }
    void ReleaseAll() { back_to_front_.clear(); }

private:
    std::vector<SCGObject> back_to_front_;
};

// Walks over a gob_list used by the engine and its facade.
void ClearRemovalMarks(gob_list& list);
void SetSelected(gob_list& list, bool on);
bool AnyPropagateRemovalMark(gob_list& list);
bool AnyPropagateOrphanMark(gob_list& list);
void KeepAllEnds(gob_list& list);
void DetachAll(gob_list& list);
void ApplyPlacementTransformToAll(gob_list& list, const transform& t);
void ApplyRemovalMarks(gob_list& list);
void SettleAll(gob_list& list);
// Segments joined by congruence objects share a class number (1, 2, ...).
void NumberCongruenceClasses(gob_list& list);

#pragma once
// The symbolic variable manager of one figure engine: it hands out the fresh
// parameters of a symbolic pass (free-point coordinates u and v, angles θ,
// distances d, radii r, line offsets c, curve parameters and conic
// coefficients φ, other variables x, ξ, x0 ...), each valued at the current
// numeric placement so that every exact result evaluates to the drawing;
// replaces compound expressions by named intermediate variables; keeps the
// gauge (the first free point is the anchor, the first fresh angle the
// reference angle) that measurements bind while they show a result; keeps
// the symbolic relations a pass learns; and stores the reports of the
// parameters it added (AddedVariableNotifier.h).
//
// Names come from generators over the engine's name spaces and never
// collide with names in use. A pass starts with Reset, which gives the
// names of the last pass back, so the same figure gets the same names pass
// after pass.
//
// Ownership: the engine and the name-space array are lent and must outlive
// the manager. One thread (the engine's); no locks.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/graph/gobject.h"
#include "engine/symconstruct/AddedVariableNotifier.h"
#include "engine/symconstruct/RelationList.h"
#include "engine/symgeom/SolvingContext.h"
#include "engine/symgeom/SymCircle.h"
#include "engine/symgeom/SymEllipse.h"
#include "engine/symgeom/SymLine.h"
#include "engine/symgeom/SymVector.h"
#include "numeric/s_ellipse.h"
#include "numeric/s_line.h"
#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/SymScalarList.h"

class constraint_engine;
class NameGenerator;
class NameSpaceArray;
class SymBasicGeomObj;

class FigureVariableManager : public SymbolicVariableManager {
public:
    // The generators of fresh names, in order; Symbol is the x, ξ, x0 ... one.
    enum Generator { U, V, Theta, D, R, C, Phi, Symbol, GeneratorCount };

    // Each generator gets a name space of its own in names (when there is
    // room), in which it records the names it hands out.
    FigureVariableManager(NameSpaceArray* names, constraint_engine* engine);
    ~FigureVariableManager() override;
    FigureVariableManager(const FigureVariableManager&) = delete;
    FigureVariableManager& operator=(const FigureVariableManager&) = delete;

    // ---- the abstract manager's operations ----
    // Starts a pass: when anything was added since the last reset, the
    // generators start again at subscript 0 with their names given back,
    // the known relations are dropped, the gauge released and forgotten, and
    // the notifier cleared. Nothing added: nothing changes.
    void Reset() override;
    // IntermediatePhi.
    SymScalar MakeIntermediate(const SymScalar& expression, std::int32_t flag) override
    {
        return IntermediatePhi(expression, flag);
    }
    // NewAngle.
    SymScalar NewAngleParameter(SCReal angle) override { return NewAngle(angle); }

    // ---- fresh parameters (each sets the added flag) ----
    // (u, v) valued at the point.
    SymPoint NewPointVariables(const s_vector& point);
    // A fresh θ; the first of a pass becomes the reference angle.
    SymScalar NewAngle(SCReal value);
    SymScalar NewDistance(SCReal value);
    // A fresh r whose node is known not negative.
    SymScalar NewRadius(SCReal value);
    SymScalar NewCurveParameter(SCReal value);
    SymScalar NewVariable(SCReal value);
    // Six fresh φ valued at the conic's six coefficients, in their order.
    SymEllipse NewConicVariables(SolvingContext* context, const s_ellipse& conic);
    // A free line: unit polar normal at a fresh angle, fresh offset c.
    SymLine NewLineVariables(const s_line& line);
    // Gives a free point its symbolic coordinates: its own (u, v) when it is
    // the first (the anchor), sits on the anchor or the anchor has no
    // symbolic part; else anchor + d (cos θ, sin θ) with fresh d and θ. The
    // relations are recorded and reported, and the point is stored in the
    // point's symbolic part.
    void PlaceFreePoint(gobject* point);

    // ---- intermediate variables ----
    // The expression itself when it is exactly 0 or 1, else a fresh name
    // from the generator standing for it, valued at it; the flag is kept in
    // the node. Drawing the name counts as adding.
    SymScalar IntermediateDistance(const SymScalar& expression, std::int32_t flag);
    SymScalar IntermediateAngle(const SymScalar& expression, std::int32_t flag);
    SymScalar IntermediatePhi(const SymScalar& expression, std::int32_t flag);
    // Both components replaced by intermediates from u and v, untested.
    void IntermediateVector(SymVector& vector, std::int32_t flag);
    // False exactly for 0 and 1 (a real constant within 1e-8 of them).
    static bool NeedsIntermediate(const SymScalar& expression);

    // ---- gauge ----
    bool GetAnchorPoint(SymPoint& point) const;
    bool GetReferenceAngle(SymScalar& angle) const;
    // The one fresh angle of the pass occurring in the expression becomes
    // the reference angle (none when two occur); then BindGauge.
    void SetReferenceAngleFrom(const SymScalar& expression);
    // The same from the expression's variables, collected through its
    // intermediates' definitions (SymScalar::CollectVariablesDeep): one walk
    // of the expression, not one per fresh angle.
    void SetReferenceAngleFrom(const SymScalarList& variables);
    void BindGauge();
    // Undoes every binding BindGauge made, whatever the figure has become
    // since (a constraint added after a measurement must not leave a
    // coordinate bound).
    void ReleasePending();
    // The bindings BindGauge made and ReleasePending has not undone: each
    // gauge variable with the value it is bound to.
    struct GaugeBinding {
        SymScalar variable, value;
    };
    const std::vector<GaugeBinding>& GetGaugeBindings() const { return bindings_; }
    int CountPositionConstraints() const;
    int CountAxisConstraints() const;
    bool HasAxisConstraint() const;
    void FindAxisLines(int& count, gobject* lines[2]) const;
    static bool TouchesAxisLine(const gobject* edge, int count, gobject* const lines[2]);

    // ---- known relations (each addition sets the added flag) ----
    void AddKnownRelation(gobject* edge);
    void AddPendingCoordinates(gobject* point, const SymVector& coordinates);
    void AddPendingDistance(gobject* a, gobject* b, const SymScalar& value);
    // A direction between points when a or b is a point, else an angle.
    void AddPendingDirection(gobject* a, gobject* b, const SymScalar& angle);
    // The first known relation of the edge's kind between its ends (either
    // order), or null.
    gobject* FindKnownRelation(const gobject& edge) const;
    // A distance edge between a and b: the graph's first, then a known one.
    gobject* FindDistanceEdge(gobject* a, gobject* b) const;
    // The signed distance of the object (circle, point, line) from the line.
    SymScalar DistanceToLine(gobject* object, const SymLine& line) const;
    // The distance of the object (circle, point, line) from the point, and
    // from the circle; 0 for other kinds.
    SymScalar DistanceToPoint(gobject* object, const SymVector& point) const;
    SymScalar DistanceToCircle(gobject* object, const SymCircle& circle) const;
    // By a's kind: the distance of b from a's circle, point or line.
    SymScalar DistanceBetweenObjects(gobject* a, gobject* b) const;
    // The angle turned to point from a towards b (by a half turn when it
    // points away), then AddPendingDirection.
    void AddDirection(gobject* a, gobject* b, SymScalar angle);
    // A coordinates edge of the point, and a direction between a and b (a
    // direction between points when either is a circle or point): the
    // graph's first, then a known one.
    gobject* FindCoordinatesEdge(gobject* point) const;
    gobject* FindDirectionEdge(gobject* a, gobject* b) const;
    bool GetCoordinates(gobject* point, SymVector& coordinates) const;
    // The distance between two objects (circles by their centres): known,
    // or built as an intermediate and, when both are solved this pass,
    // recorded.
    SymScalar GetDistanceBetween(gobject* a, gobject* b, bool& found);
    // The direction angle from a to b: known (either way round), or built
    // from the coordinates of two points and recorded.
    bool GetDirectionBetween(gobject* a, gobject* b, SymScalar& angle);
    // Directions derived from equal distances: the chord ab of a circle
    // about centre, and a reflected at b about apex.
    bool ChordDirection(gobject* a, gobject* b, gobject* centre, SymScalar& angle);
    bool ReflectedDirection(gobject* a, gobject* b, gobject* apex, SymScalar& angle);
    bool DirectionFromEqualDistances(gobject* a, gobject* b, SymScalar& angle);
    bool DirectionTowardsCentre(gobject* a, gobject* b, SymScalar& angle);
    bool DeriveDirection(gobject* a, gobject* b, SymScalar& angle);
    // The first of the three ways above that knows the direction.
    bool GetKnownDirection(gobject* a, gobject* b, SymScalar& angle);
    // Records a derived direction from a to b unless one is known.
    void EnsureDirection(gobject* a, gobject* b);
    void EnsureCongruenceDirections(gobject* congruence);
    // The polar normal of each line touching the circle, as the direction
    // from the circle's centre to the touching point.
    void RecordTangencyDirections(gobject* point, gobject* circle, gobject* line);
    // The foot of the anchor on the line, and the point of the line at a
    // fresh distance from that foot valued at the numeric point.
    SymPoint ProjectAnchorOntoLine(const SymLine& line);
    SymPoint PlacePointOnLine(SolvingContext* context, const SymLine& line, const s_vector& point);
    bool HasAnchor() const { return hasAnchor_; }
    // The angle at the common end of two segments from the known lengths
    // of its sides, oriented as the figure's angle between them.
    bool SegmentAngleFromSides(gobject* s1, gobject* s2, SymScalar& angle) const;
    // The same from the known length of the first segment and the known
    // distance of its far end from the second segment's line; SegmentAngle
    // tries both segments.
    bool SegmentAngleFromHeight(gobject* s1, gobject* s2, SymScalar& angle) const;
    bool SegmentAngle(gobject* s1, gobject* s2, SymScalar& angle) const;
    // Intersection relations: the object standing for where a and b meet
    // (either order), owned by the relations and released at Reset.
    void AddPendingIntersection(gobject* a, gobject* b, gobject* object);
    gobject* FindPendingIntersection(const gobject* a, const gobject* b) const;
    void ReplaceInPendingIntersections(gobject* old, gobject* replacement);
    // The symbolic line of the object standing for a and b's intersection;
    // none when no object stands for it (no line is built then).
    std::optional<SymLine> FindLineThrough(const gobject* a, const gobject* b) const;
    // An animation edge of the point on the curve, and a direction
    // constraint of the object: the graph's first, then a known one.
    gobject* FindAnimationEdge(gobject* point, gobject* curve) const;
    gobject* FindDirectionConstraint(gobject* object) const;
    // The value of the object's direction constraint, given as an angle,
    // respectively as a slope.
    bool GetKnownDirectionAngle(gobject* object, SymScalar& angle) const;
    bool GetKnownSlope(gobject* object, SymScalar& slope) const;
    // The parameter of an animation edge of the graph moving the point on
    // the curve.
    bool GetCurveParameter(gobject* point, gobject* curve, SymScalar& parameter) const;

    // ---- relations to single values, chosen by the numeric figure ----
    // The value expression of a distance, angle, direction or direction
    // between points; 0 for other edges.
    SymScalar GetEdgeValue(const gobject* edge) const;
    // (1, slope) or the unit vector at the angle (plus π when reversed) of a
    // direction; a vector difference's vector; else (0, 0).
    SymVector GetEdgeDirection(const gobject* edge) const;
    // a ± π/2, whichever points from `from` towards `to`, kept in [0, 2π).
    SymScalar FixQuadrant(const gobject* from, const gobject* to, const SymScalar& angle) const;
    // The centre-to-centre or centre-to-line distance the edge prescribes,
    // the radii added or subtracted as the figure is drawn.
    SymScalar DistanceFromEdge(const gobject* edge) const;
    // A known distance between a and b, signed by the side of a line b on
    // which a lies.
    bool GetKnownDistance(gobject* a, gobject* b, SymScalar& distance) const;
    // The signed distance of a point or circle from a line: known, or built
    // (and recorded when both are solved this pass).
    SymScalar GetDistanceFromLine(SymScalar& distance, gobject* object, gobject* line, bool& found);

    // ---- state ----
    bool HasAddedVariables() const { return added_; }
    StoreAddedVariablesNotifier& GetNotifier() { return notifier_; }
    const gob_list& GetKnownRelations() const { return known_.Items(); }
    const SymScalarList& GetAngleVariables() const { return angleVariables_; }
    constraint_engine* GetEngine() const { return engine_; }
    NameGenerator& GetGenerator(Generator g) const { return *generators_[g]; }

private:
    SymScalar Fresh(Generator g, SCReal value);
    SymScalar Intermediate(Generator g, const SymScalar& expression, std::int32_t flag);
    void GiveOwnCoordinates(gobject* point, const s_vector& at, SymPoint& result);
    // The live objects of the engine the test counts, given the axis lines.
    int CountLive(bool (*counts)(const gobject&, int, gobject* const*)) const;
    gobject* FindKnownOfKind(const gobject* a, const gobject* b, int kind) const;
    // False only when no direction between o and any object can be read:
    // o has no direction edge or recorded direction, nor, as a point,
    // coordinates.
    bool MayReadDirectionAt(gobject* o) const;

    NameSpaceArray* names_;
    std::array<std::unique_ptr<NameGenerator>, GeneratorCount> generators_;
    StoreAddedVariablesNotifier notifier_;
    RelationList known_;
    // The ends of the directions recorded in known_, in no order.
    std::vector<const gobject*> directionEnds_;
    bool added_ = false;
    bool hasAnchor_ = false;
    bool hasReferenceAngle_ = false;
    SCGObject anchor_;
    SymScalar referenceAngle_;
    SymScalarList angleVariables_;
    std::vector<GaugeBinding> bindings_;
    constraint_engine* engine_;
};

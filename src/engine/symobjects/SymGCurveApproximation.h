#pragma once
// The symbolic curve approximation: the graph's approximation vertex with
// its point count as an expression (a number such as 36, or one in the
// figure's variables such as n), the exact parameter start and step, the
// exact point at an index, the exact length and area between two of its
// points, the choice of its exact placing step, and the upkeep of the
// points and chords it keeps in the figure when the count changes.
//
// Point k lies at parameter start + k step. A closed approximation runs
// points 0 to n - 1 and back to 0; an open one runs 0 to n, its end point
// (index -1) standing for index n. A count that is a plain number shows
// every point and a closing segment; any other count shows points 0 to
// last for its current value, and the piece from the last point back to
// point 0 (closed) or on to the end point (open) stands for the points not
// shown. With the exact-portion flag the object is the exact curve between
// its points, not a chain of chords.
//
// Ownership: the solving context is lent (it outlives the engine's
// objects); the curve is a counted handle of the vertex part. The objects
// the approximation keeps in the figure belong to the engine. One thread
// (the engine's); no locks.
#include <functional>
#include <vector>

#include "engine/graph/CurveApproximation.h"
#include "engine/graph/SymBasicGeomObj.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/nodes/SymScalar.h"

class FigureObjectMaker;
class SegmentFunction;
class SolvingContext;

class SymGCurveApproximation : public gcurve_approximation, public SymGeomObj {
public:
    // The most points a count may ask for: each is a point and a segment of
    // the figure.
    static constexpr int MaxPointCount = 100000;

    // The numeric count is floor(value) raised to 3 (a count that is no
    // number at all gives 3); start, step and end 0; index range 0..0,
    // highest created index 1, the closing segment standing.
    SymGCurveApproximation(SolvingContext* context, gobject* curve, const SymScalar& count, bool closed,
                           bool exactPortion);
    // The same with the index values and the closing-segment-removed flag
    // given (an approximation recreated over existing points).
    SymGCurveApproximation(SolvingContext* context, gobject* curve, const SymScalar& count, bool closed,
                           bool exactPortion, int highestCreated, int last, bool closingRemoved);

    // ---- the planner's operations ----
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    // Deleted with its curve or with a point of a valid index (the points
    // beyond the count go without it).
    bool PropagateRemovalMark() override;
    // Marked for deletion: its points and chords go with it.
    bool PropagateOrphanMark() override;
    // Kept: its curve, points and chords are kept.
    void KeepEnds() override;

    // ---- the exact parameters (the construction steps write them) ----
    SolvingContext* GetContext() const { return context_; }
    SymScalar GetCount() const { return count_; }
    const SymScalar& GetStart() const { return start_; }
    const SymScalar& GetStep() const { return step_; }
    const SymScalar& GetEnd() const { return end_; }
    bool IsEndDefined() const { return endDefined_; }
    // Start and step; the end-defined flag is cleared.
    void SetStartAndStep(const SymScalar& start, const SymScalar& step);
    // The end parameter: the flag is set and the step becomes end - start.
    void SetEnd(const SymScalar& end);

    // ---- indices and exact points ----
    // The count is a number node (integer, rational or real).
    bool HasPlainCount() const;
    // i when i >= 0; else n + i (closed) or n + i + 1 (open).
    SymScalar WrapIndex(int i) const;
    // The same for the numeric count.
    int WrapNumericIndex(int i) const { return NormalizeIndex(i); }
    // i <= last, and i >= 0 (closed) or i >= -1 (open).
    bool IsIndexValid(int i) const;
    // A count that is not a plain number, and {a, b} = {last, 0} (closed)
    // or {last, -1} (open): the piece standing for the points not shown.
    bool IsClosingPair(int a, int b) const;
    // The curve's point at start + k step; for an exact portion k is the
    // parameter itself.
    SymPoint SymCurvePointAt(const SymScalar& k) const;

    // ---- lengths and areas ----
    // Along the curve (exact portion) or the chords (chain) from point i to
    // point j.
    SymScalar GetSymLengthBetween(int i, int j) const;
    // The area contribution of the boundary from point i (at pi) to point j
    // (at pj), with the trapezoid rule's orientation.
    SymScalar GetSymAreaBetween(const SymVector& pi, const SymVector& pj, int i, int j) const;
    // The signed sum of f over the chords from point a to point b along the
    // chain (f unsigned: the plain sum). The closing pair of a count that is
    // not a plain number sums the chords not shown.
    SymScalar ChordSum(const SegmentFunction& f, int a, int b) const;
    // The numeric value of the length from point 0 to point 1.
    SCReal GetNumericLength() const;

    // ---- index range and points ----
    int GetLastIndex() const { return last_; }
    int GetHighestCreatedIndex() const { return highestCreated_; }
    bool IsClosingSegmentRemoved() const { return closingRemoved_; }
    // A count that is not a plain number, and the points of the lowest and
    // highest index found; true when their indices have opposite signs.
    bool GetEndRange(gobject** lowest, gobject** highest) const;
    // Slot i holds the point of index i (0 <= i <= highest created); an
    // open approximation adds a last slot for its end point.
    std::vector<gobject*> CollectPoints() const;
    // The point of the index, or null.
    gobject* FindPoint(int index) const;
    // The points, the chords between neighbouring slots, the chord between
    // the first and the last slot.
    void VisitDependentGeometry(const std::function<void(gobject*)>& visit) const;

    // ---- the count and its upkeep (between plans only) ----
    // A value that gives a count up to MaxPointCount (below 3 raised to 3)
    // becomes the count (the expression's cached value follows); anything
    // else (too large, infinite, indeterminate) keeps the old count.
    bool SetNumericCount(SCReal value);
    // A new count expression, taken with its value under the same rule.
    bool SetPointCount(const SymScalar& count);
    // Brings the points and the closing segment in line with the count.
    void UpdatePoints(FigureObjectMaker& maker);
    // Creates the points up to index k with their chords.
    void AddPoints(FigureObjectMaker& maker, int k);
    void AddClosingSegment(FigureObjectMaker& maker);
    void RemoveClosingSegment(FigureObjectMaker& maker);
    // Removes the points beyond the last index (and their chords); the
    // user's selection stays as it is.
    void RemoveSurplusPoints(FigureObjectMaker& maker);
    void SetCreatedRange(int last, int highestCreated);

    // floor(value) raised to 3 when it is at most MaxPointCount, else 0.
    static int UsableCount(SCReal value);

private:
    SolvingContext* context_;
    SymScalar count_;
    SymScalar start_, step_, end_;
    bool closingRemoved_ = false;
    bool endDefined_ = false;
    int first_ = 0;
    int last_ = 0;
    int highestCreated_ = 1;
};

// Whether the approximation no longer matches its count edge's expression
// (the points in use, the expression canonically, or its being a plain
// number) and the expression's value is a count it can take.
bool ApproximationCountChanged(const SymGCurveApproximation& a, const SymScalar& edgeCount);
// The approximation half of the facade's count upkeep for its count edge:
// when a change is due the count is taken over and the points updated.
// Answers whether anything changed. The caller reverts any trial first.
bool UpdateCountedApproximation(FigureObjectMaker& maker, SymGCurveApproximation& a, const SymScalar& edgeCount);

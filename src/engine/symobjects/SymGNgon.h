#pragma once
// The symbolic regular n-gon: the graph's n-gon vertex with its side count
// as an expression (a number such as 6, or one in the figure's variables
// such as n), the exact vertex points, radius, area and perimeter, the
// choice of its exact placing step, and the upkeep of the vertex points and
// sides it keeps in the figure when the count changes.
//
// Vertex k is vertex 0 turned about the centre by -2 pi k / n, as in the
// numeric n-gon. A count that is a plain number closes the n-gon: all its
// vertex points exist and a closing side joins the last to vertex 0. Any
// other count leaves it open: points 0 to last exist for the current value,
// and the piece of boundary from the last back to vertex 0 stands for all
// the remaining sides.
//
// Ownership: the solving context is lent (it outlives the engine's
// objects); the centre and vertex 0 are counted handles of the vertex part.
// The objects the n-gon keeps in the figure belong to the engine. One
// thread (the engine's); no locks.
#include <functional>
#include <vector>

#include "engine/graph/NgonVertices.h"
#include "engine/graph/SymBasicGeomObj.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/nodes/SymScalar.h"

class FigureObjectMaker;
class SolvingContext;
class SymGPoint;

class SymGNgon : public gngon, public SymGeomObj {
public:
    // The most sides a count may ask for: every side is a point and a
    // segment of the figure, and a typed count of millions would exhaust
    // memory making them.
    static constexpr int MaxSideCount = 100000;

    // The numeric count is floor(value), or 3 when that is no usable count
    // (the facade refuses such an n-gon before making it); index range
    // 0..0, highest created index 1, no closing side.
    SymGNgon(SolvingContext* context, SymGPoint* centre, SymGPoint* vertex0, const SymScalar& count, SCReal value);
    // The same with the index values and the closing-side flag given (an
    // n-gon recreated over existing vertex points).
    SymGNgon(SolvingContext* context, SymGPoint* centre, SymGPoint* vertex0, const SymScalar& count, SCReal value,
             int highestCreated, int last, bool closingSide);

    // ---- the planner's operations ----
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    // Marked for deletion: the centre is offered for removal (it goes when
    // nothing else keeps it), the vertex points and sides go with it.
    bool PropagateOrphanMark() override;
    // Kept: the centre and every vertex point and side are kept.
    void KeepEnds() override;
    // first <= index <= last.
    bool IsIndexInRange(int index) const override;
    // Selected: every vertex point and side not selected itself is selected
    // by its n-gon (dragging the n-gon moves them with it).
    void SetImpliedSelections();
    // The image under t: the n-gon over the images of the centre and
    // vertex 0 with a copy of the count, announced to the handler. Its
    // vertex points and closing side are made when the handler is also the
    // facade's object maker (the only caller that can add them).
    gobject* MakeImageInEngine(constraint_engine& engine, gtransform& t,
                               TransformedObjectCreationHandler* handler) override;

    // ---- exact values ----
    SolvingContext* GetContext() const { return context_; }
    SymScalar GetSideCount() const { return count_; }
    SymScalar GetSideCountExpression() const override { return count_; }
    // The count is a number node (integer, rational or real).
    bool HasPlainCount() const;
    // k; when k < 0, n + k.
    SymScalar WrapIndex(int k) const;
    // The expression; when the numeric index is below 0, n plus it.
    SymScalar WrapIndexExpression(const SymScalar& index, SCReal numericIndex) const;
    // Vertex 0 turned about the centre by -((2 pi) k') / n, k' the wrapped
    // index (the index's cached value tells its sign).
    SymPoint GetVertexPoint(const SymScalar& index) const;
    // The known distance of the centre from vertex 0, else the distance of
    // their exact points.
    SymScalar GetSymRadius() const;
    // n ((R R) sin((2 pi) / n) / 2).
    SymScalar GetSymArea() const;
    // (2 R) sin(pi / n).
    SymScalar GetSymSideLength() const;
    // n s.
    SymScalar GetSymPerimeter() const;
    // The sides not between vertices i and j: n s - |j - i| s.
    SymScalar GetSymArcPerimeter(const SymVector& pi, const SymVector& pj, int i, int j) const;
    // The region swept from vertex j round the long way back to vertex i,
    // closed through the centre: n T - |j - i| T (negated when j > i), T one
    // central triangle, plus the straight pieces Pi to the centre and the
    // centre to Pj.
    SymScalar GetSymArcArea(const SymVector& pi, const SymVector& pj, int i, int j) const;

    // ---- index range and vertex points ----
    int GetIndexRange(int& first, int& last) const;
    // False for a plain count; else true with the range.
    bool GetOpenIndexRange(int& first, int& last) const;
    // Open, and {a, b} = {first, last}.
    bool IsOpenEndPair(int a, int b) const;
    int GetHighestCreatedIndex() const { return highestCreated_; }
    bool HasClosingSide() const { return closingSide_; }
    // Slot k holds the vertex point of index k (or null), for k from 0 to
    // the highest created index.
    std::vector<gobject*> CollectVertexPoints() const;
    // Each side of the current range gets the side length as its known
    // distance, or the distance one side already has (a side the user
    // fixed fixes them all); a plain count also gives it the closing side.
    void RecordSideLengths() const;
    // The vertex points, then the sides between neighbouring created
    // points, then the side from the last slot back to vertex 0.
    void VisitDependentGeometry(const std::function<void(gobject*)>& visit) const;

    // ---- the count and its upkeep (between plans only) ----
    // A value that gives a count from 3 to MaxSideCount becomes the count
    // (the expression's cached value follows); anything else (below 3, too
    // large, infinite, indeterminate) keeps the old count. Answers whether
    // it was taken.
    bool SetNumericSideCount(SCReal value);
    // A new count expression, taken with its value under the same rule.
    bool SetSideCountExpression(const SymScalar& count);
    // Brings the vertex points and the closing side in line with the count.
    void UpdateVertexPoints(FigureObjectMaker& maker);
    // Creates the vertex points up to index k with their sides.
    void AddVertexPoints(FigureObjectMaker& maker, int k);
    void AddClosingSide(FigureObjectMaker& maker);
    void RemoveClosingSide(FigureObjectMaker& maker);
    // Removes the vertex points beyond the last index (and their sides);
    // the user's selection stays as it is.
    void RemoveSurplusVertexPoints(FigureObjectMaker& maker);

    // The facade's operations behind the upkeep: what they change of the
    // n-gon's own record.
    void SetCreatedRange(int last, int highestCreated);
    void SetClosingSideFlag(bool on) { closingSide_ = on; }

    // floor(value) when that is a count from 3 to MaxSideCount, else 0.
    static int UsableCount(SCReal value);

private:
    SolvingContext* context_;
    SymScalar count_;
    int first_ = 0;
    int last_ = 0;
    int highestCreated_ = 1;
    bool closingSide_ = false;
};

// The facade's n-gon makers, over the maker's primitives. The vertex points
// first..last, each at its exact vertex position, tied by its index edge and
// joined to the point before it by a side; nothing when the point before
// first is missing. Then last and the highest created index become last.
void AddNgonVertexPoints(FigureObjectMaker& maker, SymGNgon& ngon, int first, int last);
// The side from the point of the last index to that of the first; the
// closing-side flag is left to the caller.
void AddNgonClosingSide(FigureObjectMaker& maker, SymGNgon& ngon);

// Whether the count is a number node (integer, rational or real), not an
// expression in the figure's variables.
bool IsPlainCount(const SymScalar& count);
// The points of the slots (nulls skipped), then the segment between each
// pair of neighbouring slots, then the one from the first slot to the last:
// the objects an n-gon or an approximation keeps in the figure.
void VisitChainGeometry(const std::vector<gobject*>& slots, const std::function<void(gobject*)>& visit);

// Whether the n-gon no longer matches its count edge's expression (the
// points in use, the expression canonically, or its being a plain number)
// and the expression's value is a count the n-gon can take.
bool NgonCountChanged(const SymGNgon& ngon, const SymScalar& edgeCount);
// The n-gon half of the facade's count upkeep, for the n-gon's count edge
// (whose value expression is the count the user gave): when the points in
// use, the expression (canonically) or its being a plain number no longer
// match the n-gon, the count is taken over and the points updated. Answers
// whether anything changed. The caller reverts any trial first, when
// NgonCountChanged says a change is due.
bool UpdateCountedNgon(FigureObjectMaker& maker, SymGNgon& ngon, const SymScalar& edgeCount);

/*
 * Sorts a selection of items into numeric codes that tell which kinds it holds and in what
 * combination. A visitor first counts the items, one overload per kind, where one item may raise
 * several counters. Its Classify method then turns the counts into codes, general ones first and
 * those for exactly one, two or three items after them. The functions at the end run both steps
 * for one to three weak references.
 */
#include "document/vxSelectionType.h"

#include <wx/intl.h>

#include "engine/graph/CurvilinearPolygon.h"

bool vxSelectionType::StartsWithGeometricCode() const
{
    // Only the first code added is looked at, so the order of the tests in Classify matters. A
    // single point gets 30 and then 2 and passes; a single measure starts with 35 and fails.
    return !codeOrder.empty() && codeOrder.front() >= 2 && codeOrder.front() <= 30;
}

bool vxSelectionType::HasAny(std::initializer_list<int> list) const
{
    // An empty list gives false.
    for (int code : list)
        if (Has(code))
            return true;
    return false;
}

wxString vxCreationError::GetText() const
{
    switch (code) {
    case 0: return wxGetTranslation("No error");
    case 1: return wxGetTranslation("Object not found");
    case 2: return wxGetTranslation("Over constrained");
    case 3: return wxGetTranslation("Wrong object type");
    // An unknown code gives an empty text.
    default: return wxString();
    }
}

void vxFindSelectionTypeVisitor::Count(std::initializer_list<Counter> counters)
{
    // The total rises once per item however many counters follow. Classify relies on this when it
    // compares a counter with the total to learn whether all items are of one kind.
    ++counts_[kTotal];
    for (Counter c : counters)
        ++counts_[c];
}

// An item that lands here raises the total alone: one by itself gets 35, two get 46.
void vxFindSelectionTypeVisitor::Visit(vxItem&, const vxItemWeak&) { Count({}); }
void vxFindSelectionTypeVisitor::Visit(vxPoint&, const vxItemWeak&) { Count({kPoints}); }
void vxFindSelectionTypeVisitor::Visit(vxLineSegment&, const vxItemWeak&) { Count({kSegments, kStraight}); }
// A vector is also a segment and a straight item, so two vectors are classified like two segments.
void vxFindSelectionTypeVisitor::Visit(vxVector&, const vxItemWeak&) { Count({kSegments, kStraight, kVectors}); }
void vxFindSelectionTypeVisitor::Visit(vxLine&, const vxItemWeak&) { Count({kStraight}); }
void vxFindSelectionTypeVisitor::Visit(vxLineInfinite&, const vxItemWeak&) { Count({kStraight}); }
// An axis is straight but no segment, as the codes for segments must not apply to it.
void vxFindSelectionTypeVisitor::Visit(vxLineAxis&, const vxItemWeak&) { Count({kStraight, kAxes}); }
void vxFindSelectionTypeVisitor::Visit(vxCircle&, const vxItemWeak&) { Count({kCircles}); }
void vxFindSelectionTypeVisitor::Visit(vxLocus&, const vxItemWeak&) { Count({kLoci}); }

void vxFindSelectionTypeVisitor::Visit(vxPolygon&, const vxItemWeak& self)
{
    Count({kPolygons});
    // The arcs of a curvilinear polygon's boundary count as arcs; the one
    // question this classification asks the engine.
    const vxItemShared item = self.lock();
    // If the reference has expired or there is no engine object, the polygon still counts but adds
    // no arcs.
    const SCGObject object = item ? item->GetEngineObject() : SCGObject();
    // The type id is tested first because the static_cast itself checks nothing.
    if (object.Get() != nullptr && object->GetTypeId() == GType::CurvilinearPolygon)
        counts_[kArcs] += static_cast<const gcurvilinear_polygon*>(object.Get())->CountCurvedSegments();
}

// Pictures and texts share one counter; a single one in the selection keeps code 30 away.
void vxFindSelectionTypeVisitor::Visit(vxPicture&, const vxItemWeak&) { Count({kBoxes}); }
void vxFindSelectionTypeVisitor::Visit(vxText&, const vxItemWeak&) { Count({kBoxes}); }
void vxFindSelectionTypeVisitor::Visit(vxExpression&, const vxItemWeak&) { Count({kExpressions}); }
void vxFindSelectionTypeVisitor::Visit(vxLabel&, const vxItemWeak&) { Count({kLabels}); }
void vxFindSelectionTypeVisitor::Visit(vxFunction&, const vxItemWeak&) { Count({kFunctions}); }
void vxFindSelectionTypeVisitor::Visit(vxCartesianFunction&, const vxItemWeak&) { Count({kFunctions}); }
void vxFindSelectionTypeVisitor::Visit(vxParametricCurve&, const vxItemWeak&) { Count({kFunctions}); }
void vxFindSelectionTypeVisitor::Visit(vxPolarFunction&, const vxItemWeak&) { Count({kFunctions}); }
void vxFindSelectionTypeVisitor::Visit(vxEnvelope&, const vxItemWeak&) { Count({kEnvelopes}); }
void vxFindSelectionTypeVisitor::Visit(vxConic&, const vxItemWeak&) { Count({kConics}); }
void vxFindSelectionTypeVisitor::Visit(vxAngleMeasure&, const vxItemWeak&) { Count({kMeasures}); }
void vxFindSelectionTypeVisitor::Visit(vxAreaMeasure&, const vxItemWeak&) { Count({kMeasures}); }
void vxFindSelectionTypeVisitor::Visit(vxCircleRadiusMeasure&, const vxItemWeak&) { Count({kMeasures}); }
void vxFindSelectionTypeVisitor::Visit(vxCoordinateMeasure&, const vxItemWeak&) { Count({kMeasures}); }
void vxFindSelectionTypeVisitor::Visit(vxDirectionMeasure&, const vxItemWeak&) { Count({kMeasures}); }
void vxFindSelectionTypeVisitor::Visit(vxDistanceMeasure&, const vxItemWeak&) { Count({kMeasures}); }
void vxFindSelectionTypeVisitor::Visit(vxEquationMeasure&, const vxItemWeak&) { Count({kMeasures}); }
void vxFindSelectionTypeVisitor::Visit(vxPerimeterMeasure&, const vxItemWeak&) { Count({kMeasures}); }
void vxFindSelectionTypeVisitor::Visit(vxPinReactionMeasure&, const vxItemWeak&) { Count({kMeasures}); }
void vxFindSelectionTypeVisitor::Visit(vxVectorCoefficientMeasure&, const vxItemWeak&) { Count({kMeasures}); }
void vxFindSelectionTypeVisitor::Visit(vxCurveApproximation&, const vxItemWeak&) { Count({kCurveApproximations}); }
void vxFindSelectionTypeVisitor::Visit(vxTableBox&, const vxItemWeak&) { Count({kTables}); }
void vxFindSelectionTypeVisitor::Visit(vxPlotBox&, const vxItemWeak&) { Count({kPlots}); }
void vxFindSelectionTypeVisitor::Visit(vxNgon&, const vxItemWeak&) { Count({kNgons}); }
// This counter also takes polygon boundary arcs, so it can exceed the number of items: one polygon
// with two curved sides gives a total of 1 and two arcs.
void vxFindSelectionTypeVisitor::Visit(vxArc&, const vxItemWeak&) { Count({kArcs}); }
void vxFindSelectionTypeVisitor::Visit(vxSpringDamperActuatorLinear&, const vxItemWeak&)
{
    Count({kSpringDamperActuators});
}
void vxFindSelectionTypeVisitor::Visit(vxSpringDamperActuatorRotational&, const vxItemWeak&)
{
    Count({kSpringDamperActuators});
}
// The radius, distance and proportional constraints share one counter, so code 42 does not tell
// them apart.
void vxFindSelectionTypeVisitor::Visit(vxCircleRadiusConstraint&, const vxItemWeak&) { Count({kDistanceConstraints}); }
void vxFindSelectionTypeVisitor::Visit(vxDistanceConstraint&, const vxItemWeak&) { Count({kDistanceConstraints}); }
void vxFindSelectionTypeVisitor::Visit(vxPointProportional&, const vxItemWeak&) { Count({kDistanceConstraints}); }
void vxFindSelectionTypeVisitor::Visit(vxCoordinateConstraint&, const vxItemWeak&)
{
    Count({kCoordinateConstraints});
}
void vxFindSelectionTypeVisitor::Visit(vxVectorCoefficientConstraint&, const vxItemWeak&)
{
    Count({kCoordinateConstraints});
}
void vxFindSelectionTypeVisitor::Visit(vxAngleConstraint&, const vxItemWeak&) { Count({kAngleConstraints}); }
void vxFindSelectionTypeVisitor::Visit(vxDirectionConstraint&, const vxItemWeak&) { Count({kAngleConstraints}); }
void vxFindSelectionTypeVisitor::Visit(vxIncidence&, const vxItemWeak&) { Count({kIncidences}); }

void vxFindSelectionTypeVisitor::Classify(vxSelectionType& type) const
{
    // Starts from an empty type, so one object can be reused without keeping old codes.
    type.Clear();
    type.arcCount = counts_[kArcs];
    type.ngonCount = counts_[kNgons];
    // Each code goes both into the collection used for lookup and into the order list, which keeps
    // repeats: a single axis leaves 30, 40, 39, 40 in the list.
    auto add = [&type](std::initializer_list<int> codes) {
        for (int code : codes) {
            type.codes.insert(code);
            type.codeOrder.push_back(code);
        }
    };
    const auto& n = counts_;
    const std::int32_t total = n[kTotal];
    // An empty selection must leave here, since the tests for 25 and 26 below would hold as 0 ==
    // 0.
    if (total == 0) {
        add({1});
        return;
    }
    const std::int32_t curves = n[kPoints] + n[kStraight] + n[kCircles] + n[kLoci] + n[kPolygons] + n[kFunctions];
    // Labels, measures and constraints do not prevent 30: a point with a label still gets it.
    if (curves + n[kConics] + n[kArcs] > 0 &&
        n[kBoxes] + n[kExpressions] + n[kEnvelopes] + n[kTables] + n[kPlots] == 0)
        add({30});
    if (n[kAxes] > 0)
        add({40});
    if (total == 1 &&
        curves + n[kArcs] + n[kLabels] + n[kBoxes] + n[kEnvelopes] + n[kTables] + n[kPlots] == 0) {
        add({35});
        if (n[kMeasures] == total)
            add({37});
    }
    // Holds for any number of items as long as each is a segment, a vector or a curve
    // approximation. Two segments get 30, 25, 26, 13 and 12 in all.
    if (n[kSegments] + n[kCurveApproximations] == total)
        add({25});
    if (n[kSegments] + n[kNgons] == total)
        add({26});
    if (n[kMeasures] == total && total > 1)
        add({38});

    // From here on the codes depend on the exact number of items; four or more keep only the
    // general ones above.
    if (total == 1) {
        // The first match wins, so narrow kinds come before wide ones. A vector also counts as
        // segment and straight, and testing kStraight first would leave it with 3 alone. Polygons
        // come before arcs for the same reason, as their curved sides raise the arc counter.
        if (n[kPoints] > 0)
            add({2});
        else if (n[kAxes] == 1)
            add({39, 40});
        else if (n[kVectors] > 0)
            add({3, 7, 11});
        else if (n[kSegments] > 0)
            add({3, 11});
        else if (n[kStraight] > 0)
            add({3});
        else if (n[kCircles] > 0)
            add({4});
        else if (n[kConics] > 0)
            add({5});
        else if (n[kLoci] > 0)
            add({6, 9});
        else if (n[kEnvelopes] > 0)
            add({36});
        else if (n[kPolygons] > 0)
            add({8});
        else if (n[kFunctions] > 0)
            add({9});
        else if (n[kCurveApproximations] > 0)
            add({33});
        else if (n[kNgons] > 0)
            add({34});
        else if (n[kTables] > 0)
            add({32});
        else if (n[kPlots] > 0)
            add({31});
        else if (n[kArcs] > 0)
            add({10});
        else if (n[kSpringDamperActuators] > 0)
            add({41});
        else if (n[kDistanceConstraints] > 0)
            add({42});
        else if (n[kCoordinateConstraints] > 0)
            add({43});
        else if (n[kAngleConstraints] > 0)
            add({44});
        if (n[kIncidences] > 0)
            add({45});
    } else if (total == 2) {
        if (n[kPoints] == 2) {
            add({11});
        } else if (n[kAxes] == 2) {
            // Tested before the straight pair, because two axes also count as two straight items
            // and would get 12 instead.
            add({39, 40});
        } else if (n[kSegments] == 2) {
            add({13, 12});
        } else if (n[kStraight] == 2) {
            // Reached by straight pairs that are neither two segments nor two axes. A segment with
            // an axis gets 12, 29 and 40 here.
            add({12});
            if (n[kSegments] == 1)
                add({29});
            if (n[kAxes] > 0)
                add({40});
        } else if (n[kCircles] == 2) {
            add({14});
        } else if (n[kConics] == 2) {
            add({15});
        } else if (n[kPoints] == 0) {
            // A pair without a point gets codes here only if exactly one item is straight; 24 is
            // common to the curves it may be paired with, and 27 or 28 tells circle from conic.
            if (n[kStraight] == 1) {
                if (n[kCircles] == 1)
                    add({24, 27});
                if (n[kConics] == 1)
                    add({24, 28});
                else if (n[kLoci] == 1 || n[kFunctions] == 1)
                    add({24});
                if (n[kAxes] > 0)
                    add({40});
            }
        } else if (n[kPoints] == 1 && n[kStraight] == 1) {
            // With a segment the pair also gets 16, the code of three points: the segment's two
            // ends and the point.
            add({19});
            if (n[kSegments] == 1)
                add({16});
            if (n[kAxes] > 0)
                add({40});
        } else if (n[kPoints] == 1 && n[kCircles] == 1) {
            // Code 20 is common to a point with a circle, conic, locus or function; the second
            // code narrows it for circles and conics.
            add({20, 21});
        } else if (n[kPoints] == 1 && n[kConics] == 1) {
            add({20, 22});
        } else if (n[kPoints] == 1 && (n[kLoci] == 1 || n[kFunctions] == 1)) {
            add({20});
        } else if (n[kPoints] == 1 && n[kPolygons] == 1) {
            add({23});
        }
    } else if (total == 3) {
        if (n[kPoints] == 3) {
            add({16});
        } else if (n[kSegments] == 3) {
            // The narrower code goes in first, as for two segments above.
            add({18, 17});
        } else if (n[kStraight] == 3) {
            add({17});
            if (n[kAxes] > 0)
                add({40});
        } else if (n[kPoints] == 2 && n[kSegments] == 1) {
            add({16});
        } else if (n[kPoints] == 2 && n[kStraight] == 1) {
            // Two points with an infinite line or axis get 29, like a segment with such a line,
            // whose ends take the place of the points.
            add({29});
            if (n[kAxes] > 0)
                add({40});
        } else if (n[kAxes] > 0) {
            add({40});
        }
    }
    // Reached without a code by mixtures that no test covers, such as a segment with a text: the
    // text rules out 30 and no pair test fits.
    if (type.codes.empty())
        add({46});
}

namespace {
void Classify(vxSelectionType& type, std::initializer_list<const vxItemWeak*> items)
{
    vxFindSelectionTypeVisitor visitor;
    for (const vxItemWeak* weak : items)
        if (const vxItemShared item = weak->lock())
            item->Accept(visitor, *weak);
    visitor.Classify(type);
}
} // namespace

void FindSelectionTypeOfItem(vxSelectionType& type, const vxItemWeak& item) { Classify(type, {&item}); }

void FindSelectionTypeOfPair(vxSelectionType& type, const vxItemWeak& first, const vxItemWeak& second)
{
    // Nothing checks for duplicates: the same point passed twice counts as two points and gets 11.
    Classify(type, {&first, &second});
}

void FindSelectionTypeOfTriple(vxSelectionType& type, const vxItemWeak& first, const vxItemWeak& second,
                               const vxItemWeak& third)
{
    Classify(type, {&first, &second, &third});
}
